// sim_window.cpp -- the window's keys and mouse as the simulated cabinet's switches, coin and
// card slots and touch panel
#include "hostsim/sim_window.h"

#include <X11/Xlib.h>
#include <X11/keysym.h>

#include <cmath>
#include <cstdio>
#include <mutex>

#include "hostsim/internal/sim.h"
#include "hostsim/sim_icreader.h"
#include "hostsim/sim_touchpanel.h"

namespace {

constexpr uint8_t kButtonA = 0x02, kButtonB = 0x01, kService = 0x40, kTest = 0x80;

const HostSimKey kKeys[] = {
    {XK_c, "C", HOSTSIM_COIN, false, 0, "a coin into slot 1"},
    {XK_Return, "Enter", HOSTSIM_SWITCH, false, kButtonA,
     "the A button (decide, the buzzer; a touch or the card starts a game)"},
    {XK_BackSpace, "Backspace", HOSTSIM_SWITCH, false, kButtonB, "the B button"},
    {XK_1, "1", HOSTSIM_SWITCH, false, kButtonA, "the A button too (player 1's first button)"},
    {XK_2, "2", HOSTSIM_SWITCH, false, kButtonB, "the B button too (player 1's second button)"},
    {XK_i, "I", HOSTSIM_CARD, false, 0, "inserts the IC card, or takes it out"},
    {XK_F1, "F1", HOSTSIM_SWITCH, false, kService, "SERVICE"},
    {XK_F2, "F2", HOSTSIM_SWITCH, true, kTest, "TEST"},
};

// The panel's steps across the screen, as its driver reads them: 4095 steps for 1024 x 768 pixels.
constexpr float kSteps = 4095.0f;
constexpr int kScreenW = 1024, kScreenH = 768;

std::mutex g_lock; // the card name and the calibration (the program sets them before its frames)
HostSimCalibration g_calibration = nullptr;
std::string g_card = "dev";
bool g_touching = false;
// The program's frames (HostSim_WindowFrame) and the frame of the finger's press, for the log.
uint64_t g_frame = 0, g_pressedAt = 0;

const HostSimKey* Find(uint32_t keysym)
{
    for (const HostSimKey& k : kKeys) {
        if (k.keysym == keysym) {
            return &k;
        }
    }
    return nullptr;
}

void Calibrated(HostSimCalibration forward, float rx, float ry, float* x, float* y)
{
    *x = rx;
    *y = ry;
    if (forward != nullptr) {
        forward(rx, ry, x, y);
    }
}

// Screen position of the driver's report of steps (sx, sy), calibrated.
void Seen(HostSimCalibration forward, int sx, int sy, float* x, float* y)
{
    Calibrated(forward, float(sx) * float(kScreenW) / kSteps, float(sy) * float(kScreenH) / kSteps, x, y);
}

int Clamp(int v, int lo, int hi) { return v < lo ? lo : v > hi ? hi : v; }

void Switch(const HostSimKey& k, bool down)
{
    std::lock_guard<std::recursive_mutex> g(hostsim::Mutex()); // one change of the bytes the card reader also writes
    uint8_t system = 0, p1[2] = {}, p2[2] = {};
    HostSim_JvsGetSwitches(0, &system, p1, p2);
    uint8_t& byte = k.system ? system : p1[0];
    byte = uint8_t(down ? byte | k.bit : byte & ~k.bit);
    HostSim_JvsSetSwitches(0, system, p1, p2);
}

void Card()
{
    std::string name;
    {
        std::lock_guard<std::mutex> g(g_lock);
        name = g_card;
    }
    for (const std::string& in : SimIcCard_Inserted()) {
        if (in == name) {
            SimIcCard_Pull(name);
            fprintf(stderr, "hostsim: card %s taken out\n", name.c_str());
            return;
        }
    }
    if (SimIcCard_Insert(name)) {
        fprintf(stderr, "hostsim: card %s inserted\n", name.c_str());
    } else {
        fprintf(stderr, "hostsim: card %s not inserted (no such card, or the slot is full)\n", name.c_str());
    }
}

} // namespace

const HostSimKey* HostSim_WindowKeys(int* n)
{
    *n = int(sizeof kKeys / sizeof kKeys[0]);
    return kKeys;
}

void HostSim_WindowKey(uint32_t keysym, bool down)
{
    const HostSimKey* k = Find(keysym);
    if (k == nullptr) {
        return;
    }
    switch (k->control) {
    case HOSTSIM_SWITCH: Switch(*k, down); break;
    case HOSTSIM_COIN:
        if (down) {
            std::lock_guard<std::recursive_mutex> g(hostsim::Mutex());
            HostSim_JvsSetCoin(0, 0, uint16_t(HostSim_JvsGetCoin(0, 0) + 1));
        }
        break;
    case HOSTSIM_CARD:
        if (down) {
            Card();
        }
        break;
    }
}

void HostSim_WindowSetCalibration(HostSimCalibration forward)
{
    std::lock_guard<std::mutex> g(g_lock);
    g_calibration = forward;
}

void HostSim_PixelToPanel(int px, int py, int* stepX, int* stepY)
{
    HostSimCalibration forward;
    {
        std::lock_guard<std::mutex> g(g_lock);
        forward = g_calibration;
    }
    const float tx = float(Clamp(px, 0, kScreenW - 1)) + 0.5f, ty = float(Clamp(py, 0, kScreenH - 1)) + 0.5f;
    // The reported position whose calibrated image is the pixel's centre: Newton's steps with the
    // calibration's slopes taken over one pixel.
    float u = tx, v = ty;
    for (int i = 0; i < 8; ++i) {
        float fx, fy, ax, ay, bx, by;
        Calibrated(forward, u, v, &fx, &fy);
        const float ex = tx - fx, ey = ty - fy;
        if (std::fabs(ex) < 0.01f && std::fabs(ey) < 0.01f) {
            break;
        }
        Calibrated(forward, u + 1.0f, v, &ax, &ay);
        Calibrated(forward, u, v + 1.0f, &bx, &by);
        const float j11 = ax - fx, j21 = ay - fy, j12 = bx - fx, j22 = by - fy;
        const float det = j11 * j22 - j12 * j21;
        if (std::fabs(det) < 1e-6f) {
            break;
        }
        u += (ex * j22 - ey * j12) / det;
        v += (ey * j11 - ex * j21) / det;
    }
    // The steps around it, as the driver and the calibration see them: the nearest to the centre.
    const int cx = int(std::lround(u * kSteps / float(kScreenW))), cy = int(std::lround(v * kSteps / float(kScreenH)));
    float best = -1.0f;
    for (int dy = -2; dy <= 2; ++dy) {
        for (int dx = -2; dx <= 2; ++dx) {
            const int sx = Clamp(cx + dx, 0, 4095), sy = Clamp(cy + dy, 0, 4095);
            float x, y;
            Seen(forward, sx, sy, &x, &y);
            const float d = (x - tx) * (x - tx) + (y - ty) * (y - ty);
            if (best < 0.0f || d < best) {
                best = d;
                *stepX = sx;
                *stepY = sy;
            }
        }
    }
}

void HostSim_WindowPointer(int x, int y, bool down)
{
    if (!down) {
        if (g_touching) {
            fprintf(stderr, "hostsim: touch lifted in frame %lld (pressed in %lld)\n", (long long)g_frame,
                    (long long)g_pressedAt);
        }
        // A click quicker than a frame is a finger's quick tap: its reports go out as the driver
        // reads them, each in a frame of its own, held before it is released.
        if (g_touching) {
            HostSim_TouchPanelLiftOnceRead();
        }
        g_touching = false;
        return;
    }
    int sx = 0, sy = 0;
    HostSim_PixelToPanel(x, y, &sx, &sy);
    HostSim_TouchPanelPress(sx, sy);
    if (!g_touching) {
        g_pressedAt = g_frame;
        // Each touch in the log, with the frame it came in: a road that misses one shows where.
        fprintf(stderr, "hostsim: touch at %d,%d (panel %d,%d) in frame %lld\n", x, y, sx, sy, (long long)g_frame);
    }
    g_touching = true;
}

void HostSim_WindowFrame()
{
    ++g_frame;
    HostSim_TouchPanelLiftIfRead();
    HostSim_TouchPanelFrameReport();
}

bool HostSim_WindowSetCard(const std::string& name)
{
    if (!SimIcCard_IsValidName(name)) {
        return false;
    }
    std::lock_guard<std::mutex> g(g_lock);
    g_card = name;
    return true;
}

std::string HostSim_WindowCard()
{
    std::lock_guard<std::mutex> g(g_lock);
    return g_card;
}

namespace {
struct Place {
    bool set = false;
    int x = 0, y = 0;
};
Place& WindowPlace()
{
    static Place p;
    return p;
}
} // namespace

void HostSim_WindowSetPlace(int x, int y) { WindowPlace() = {true, x, y}; }

void HostSim_WindowEvent(const XEvent* e)
{
    switch (e->type) {
    case MapNotify:
        if (WindowPlace().set) {
            WindowPlace().set = false; // once: the window stays where the X server's user takes it
            XMoveWindow(e->xmap.display, e->xmap.window, WindowPlace().x, WindowPlace().y);
        }
        break;
    case KeyPress:
    case KeyRelease: {
        XKeyEvent key = e->xkey;
        HostSim_WindowKey(uint32_t(XLookupKeysym(&key, 0)), e->type == KeyPress);
        break;
    }
    case ButtonPress:
    case ButtonRelease:
        if (e->xbutton.button == Button1) {
            HostSim_WindowPointer(e->xbutton.x, e->xbutton.y, e->type == ButtonPress);
        }
        break;
    case MotionNotify:
        if ((e->xmotion.state & Button1Mask) != 0) {
            HostSim_WindowPointer(e->xmotion.x, e->xmotion.y, true);
        }
        break;
    default: break;
    }
}
