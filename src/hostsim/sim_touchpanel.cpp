// sim_touchpanel.cpp -- the simulated touch panel on a pseudo-terminal pair
#include "hostsim/sim_touchpanel.h"

#include <fcntl.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <mutex>
#include <string>
#include <thread>

#include "host/log/vqlog.h"
#include "host/sysroot.h"
#include "hostsim/internal/sim.h"

namespace {

constexpr int kPacket = 10;
constexpr const char* kLink = "/dev/tts/1";

struct Panel {
    int master = -1;
    int slave = -1; // held open so the pair stays up while the driver reopens its end
    int baudCode = 5;
    uint8_t report[2] = {};
    uint8_t mode = 0;
    uint8_t d[2] = {};
    HostSimTouchFaults faults;
    std::vector<uint8_t> heard;
    std::vector<std::vector<uint8_t>> commands;
    int garbled = 0;
    uint32_t noiseSeed = 12345;
    bool finger = false; // pressed and not lifted
    int fingerX = 0, fingerY = 0;
    bool liftWhenRead = false;  // lifted before the driver read the finger's reports
    bool pressWhenRead = false; // pressed again while that lift waited: the press waits for the lift
};

constexpr int kFingerZ = 255;
constexpr int kStreamMs = 10;
// Held reports the line may hold unread before the stream waits for the driver: the driver takes
// at most ten packets a frame and drops them all beyond that, so a slow frame must not find more.
constexpr int kStreamQueued = 4;

std::recursive_mutex g_mutex;
Panel g_panel;
std::thread g_thread;
std::atomic<bool> g_run{false};

using Guard = std::lock_guard<std::recursive_mutex>;

speed_t SpeedOf(int code) { return code == 6 ? B19200 : B9600; }

bool LineMatches()
{
    termios t = {};
    if (g_panel.slave < 0 || tcgetattr(g_panel.slave, &t) != 0) {
        return false;
    }
    return cfgetospeed(&t) == SpeedOf(g_panel.baudCode) && (t.c_cflag & CSIZE) == CS8;
}

uint8_t Sum(const uint8_t* p)
{
    uint32_t s = 0xAA;
    for (int i = 0; i < 9; ++i) {
        s += p[i];
    }
    return uint8_t(s);
}

void Send(const std::vector<uint8_t>& bytes)
{
    if (g_panel.master < 0 || bytes.empty()) {
        return;
    }
    size_t at = 0;
    while (at < bytes.size()) {
        const ssize_t n = write(g_panel.master, bytes.data() + at, bytes.size() - at);
        if (n <= 0) {
            break;
        }
        at += size_t(n);
    }
}

void Answer(uint8_t letter, const std::vector<uint8_t>& params)
{
    if (g_panel.faults.silent || !LineMatches()) {
        return;
    }
    std::vector<uint8_t> out;
    for (int i = 0; i < g_panel.faults.noise; ++i) {
        g_panel.noiseSeed = g_panel.noiseSeed * 1103515245u + 12345u;
        uint8_t b = uint8_t(g_panel.noiseSeed >> 16);
        out.push_back(b == 'U' ? uint8_t(0) : b);
    }
    const std::vector<uint8_t> p = HostSim_TouchPanelPacket(letter, params);
    out.insert(out.end(), p.begin(), p.end());
    Send(out);
}

void Ack() { Answer('A', {'0', '0', '0', '0'}); }

// Bytes on the line the driver has not read.
int Unread()
{
    int n = 0;
    return g_panel.slave >= 0 && ioctl(g_panel.slave, FIONREAD, &n) == 0 ? n : -1;
}

// A finger's press or lift is on the driver's side of the line before the call returns: the
// pseudo-terminal hands written bytes on from a kernel worker, which a loaded machine may keep
// waiting past the driver's next read, and a press whose report comes in the same read as its
// lift is no touch. At most a while (a line that never shows them is left as it is).
void AwaitOnLine(int before)
{
    constexpr int kTries = 5000; // of 0.1 ms
    if (before < 0 || g_panel.faults.silent || !LineMatches()) {
        return; // nothing was sent
    }
    const int sent = kPacket + g_panel.faults.noise;
    for (int i = 0; i < kTries; ++i) {
        const int now = Unread();
        if (now < 0 || now >= before + sent || now < before) {
            return;
        }
        usleep(100);
    }
    // Said, so that a touch the game missed on a loaded machine can be told from one it misread.
    fprintf(stderr, "hostsim: a touch report is not on the driver's line after %d tries (%d bytes unread)\n", kTries,
            Unread());
}

void Run(const uint8_t* p)
{
    g_panel.commands.emplace_back(p, p + kPacket);
    switch (p[1]) {
    case 'P':
        Ack();
        if (p[3] == 5 || p[3] == 6) {
            g_panel.baudCode = p[3];
        }
        break;
    case 'p':
        Answer('P', {0, uint8_t(g_panel.faults.checkBaudCode ? g_panel.faults.checkBaudCode : g_panel.baudCode)});
        break;
    case 'B':
        g_panel.report[0] = p[2];
        g_panel.report[1] = p[3];
        Ack();
        break;
    case 'b': Answer('B', {g_panel.report[0], g_panel.report[1]}); break;
    case 'M':
        if (!g_panel.faults.ignoreMode) {
            g_panel.mode = p[3];
            Ack();
        }
        break;
    case 'm':
        if (!g_panel.faults.ignoreMode && !g_panel.faults.ignoreMask) {
            Answer('M', {0, g_panel.mode});
        }
        break;
    case 'D':
        g_panel.d[0] = p[2];
        g_panel.d[1] = p[3];
        Ack();
        break;
    case 'd': Answer('D', {g_panel.d[0], g_panel.d[1]}); break;
    case 'a': Ack(); break;
    default: // 'R' and anything else: no answer
        break;
    }
}

} // namespace

bool HostSim_TouchPanelAttach()
{
    Guard g(g_mutex);
    HostSim_TouchPanelDetach();
    hostsim::Pty pty;
    if (!hostsim::Pty_Open(kLink, &pty)) {
        return false;
    }
    g_panel = Panel{};
    g_panel.master = pty.master;
    g_panel.slave = pty.slave;
    return true;
}

void HostSim_TouchPanelDetach()
{
    HostSim_TouchPanelStopThread();
    Guard g(g_mutex);
    hostsim::Pty pty{g_panel.master, g_panel.slave};
    hostsim::Pty_Close(kLink, &pty);
    g_panel = Panel{};
}

void HostSim_TouchPanelService()
{
    Guard g(g_mutex);
    if (g_panel.master < 0) {
        return;
    }
    uint8_t buf[256];
    for (;;) {
        const ssize_t n = read(g_panel.master, buf, sizeof(buf));
        if (n <= 0) {
            break;
        }
        // Bytes sent at another speed arrive as garbage: the panel drops them.
        if (!LineMatches()) {
            g_panel.garbled += int(n);
            continue;
        }
        g_panel.heard.insert(g_panel.heard.end(), buf, buf + n);
    }
    std::vector<uint8_t>& h = g_panel.heard;
    for (;;) {
        size_t at = 0;
        while (at < h.size() && h[at] != 'U') {
            ++at;
        }
        h.erase(h.begin(), h.begin() + long(at));
        if (h.size() < size_t(kPacket)) {
            break;
        }
        if (Sum(h.data()) == h[9]) {
            Run(h.data());
            h.erase(h.begin(), h.begin() + kPacket);
        } else {
            h.erase(h.begin());
        }
    }
}

void HostSim_TouchPanelStartThread()
{
    if (g_run.exchange(true)) {
        return;
    }
    g_thread = std::thread([] {
        for (int ms = 0; g_run.load(); ++ms) {
            HostSim_TouchPanelService();
            HostSim_TouchPanelLiftIfRead();
            if (ms % kStreamMs == 0) {
                HostSim_TouchPanelStream();
            }
            usleep(1000);
        }
    });
}

bool HostSim_TouchPanelStream()
{
    Guard g(g_mutex);
    if (!g_panel.finger || g_panel.liftWhenRead || g_panel.pressWhenRead || g_panel.slave < 0) {
        return false;
    }
    int unread = 0;
    if (ioctl(g_panel.slave, FIONREAD, &unread) == 0 && unread >= kStreamQueued * kPacket) {
        return false;
    }
    HostSim_TouchPanelTouch(2, g_panel.fingerX, g_panel.fingerY, kFingerZ);
    return true;
}

void HostSim_TouchPanelStopThread()
{
    if (g_run.exchange(false) && g_thread.joinable()) {
        g_thread.join();
    }
}

int HostSim_TouchPanelBaudCode()
{
    Guard g(g_mutex);
    return g_panel.baudCode;
}

void HostSim_TouchPanelSetBaudCode(int code)
{
    Guard g(g_mutex);
    g_panel.baudCode = code;
}

void HostSim_TouchPanelSetFaults(const HostSimTouchFaults& faults)
{
    Guard g(g_mutex);
    g_panel.faults = faults;
}

void HostSim_TouchPanelTouch(int status, int x, int y, int z)
{
    Guard g(g_mutex);
    Answer('T', {uint8_t(status), uint8_t(x), uint8_t(x >> 8), uint8_t(y), uint8_t(y >> 8), uint8_t(z)});
}

namespace {

// A finger's report, on the driver's side of the line before it returns.
void ReportOnLine(int status, int x, int y)
{
    const int before = Unread();
    if (status != 2 && VqTouchLog()) {
        fprintf(stderr, "hostsim: panel report %d out (%d bytes unread)\n", status, before);
    }
    HostSim_TouchPanelTouch(status, x, y, kFingerZ);
    AwaitOnLine(before);
}

} // namespace

void HostSim_TouchPanelPress(int x, int y)
{
    Guard g(g_mutex);
    if (g_panel.liftWhenRead || g_panel.pressWhenRead) {
        // Lifted and pressed again before the lift went out: a new touch, not the finger moving
        // (the driver would see it held on and never begin it). The lift goes out now and the
        // press once the driver has read it, as the driver takes a frame's last report only.
        if (g_panel.liftWhenRead) {
            ReportOnLine(4, g_panel.fingerX, g_panel.fingerY);
            g_panel.liftWhenRead = false;
        }
        g_panel.pressWhenRead = true;
        g_panel.fingerX = x;
        g_panel.fingerY = y;
        return;
    }
    g_panel.fingerX = x;
    g_panel.fingerY = y;
    if (!g_panel.finger && Unread() > 0) {
        // The last lift went out but the driver has not read it: a press in the same read as the
        // lift would be the finger held on, never begun. It goes out once the lift is read.
        g_panel.pressWhenRead = true;
        return;
    }
    ReportOnLine(g_panel.finger ? 2 : 1, x, y);
    g_panel.finger = true;
}

void HostSim_TouchPanelLift()
{
    Guard g(g_mutex);
    if (g_panel.finger && !g_panel.pressWhenRead) { // a press still waiting never reached the line
        ReportOnLine(4, g_panel.fingerX, g_panel.fingerY);
    }
    g_panel.finger = false;
    g_panel.liftWhenRead = false;
    g_panel.pressWhenRead = false;
}

void HostSim_TouchPanelLiftOnceRead()
{
    Guard g(g_mutex);
    if (!g_panel.finger && !g_panel.pressWhenRead) {
        return;
    }
    g_panel.liftWhenRead = true; // a press held back goes out first
    HostSim_TouchPanelLiftIfRead();
}

bool HostSim_TouchPanelLiftIfRead()
{
    Guard g(g_mutex);
    int unread = 0;
    if ((!g_panel.liftWhenRead && !g_panel.pressWhenRead) || g_panel.slave < 0 ||
        ioctl(g_panel.slave, FIONREAD, &unread) != 0 || unread > 0) {
        return false;
    }
    if (g_panel.pressWhenRead) {
        // The lift before it is read: the new touch begins (its own lift waits for this read).
        g_panel.pressWhenRead = false;
        ReportOnLine(1, g_panel.fingerX, g_panel.fingerY);
        g_panel.finger = true;
        return false;
    }
    HostSim_TouchPanelLift();
    return true;
}

bool HostSim_TouchPanelFrameReport()
{
    Guard g(g_mutex);
    if (!g_panel.finger || g_panel.liftWhenRead || g_panel.pressWhenRead || Unread() != 0) {
        return false;
    }
    ReportOnLine(2, g_panel.fingerX, g_panel.fingerY);
    return true;
}

void HostSim_TouchPanelSendRaw(const std::vector<uint8_t>& bytes)
{
    Guard g(g_mutex);
    Send(bytes);
}

std::vector<uint8_t> HostSim_TouchPanelPacket(uint8_t letter, const std::vector<uint8_t>& params)
{
    std::vector<uint8_t> p(kPacket, 0);
    p[0] = 'U';
    p[1] = letter;
    for (size_t i = 0; i < params.size() && i < 7; ++i) {
        p[2 + i] = params[i];
    }
    p[9] = Sum(p.data());
    return p;
}

std::vector<std::vector<uint8_t>> HostSim_TouchPanelCommands()
{
    Guard g(g_mutex);
    return g_panel.commands;
}

int HostSim_TouchPanelGarbled()
{
    Guard g(g_mutex);
    return g_panel.garbled;
}
