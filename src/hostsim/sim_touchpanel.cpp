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
#include <deque>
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
    bool finger = false; // down on the line: its began report went out, its released one not yet
    int fingerX = 0, fingerY = 0;
    // The touch down had a held report read in a later frame than its began: the driver has taken
    // it as held, not only as begun.
    bool heldSeen = false;
    // The finger's reports that wait for the driver to have read the line, in order: each goes out
    // once the line holds nothing unread, so each comes in a frame of its own.
    struct Report {
        int status, x, y;
    };
    std::deque<Report> waiting;
    // Bytes sent on the line so far, and the finger's reports by the count at their end: the finger
    // as the driver has read the line.
    uint64_t sent = 0;
    struct Mark {
        uint64_t end;
        bool down;
    };
    std::deque<Mark> marks;
    bool seenDown = false;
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
    g_panel.sent += at;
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
// lift is no touch. However long the worker takes: the wait ends once the bytes are there, the
// driver has read from the line, or the line has gone. sent: the bytes written (0: none).
void AwaitOnLine(int before, int sent)
{
    if (before < 0 || sent <= 0) {
        return;
    }
    for (;;) {
        const int now = Unread();
        if (now < 0 || now >= before + sent || now < before) {
            return;
        }
        usleep(100);
    }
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
    if (!g_panel.finger || !g_panel.waiting.empty() || g_panel.slave < 0) {
        return false;
    }
    int unread = 0;
    if (ioctl(g_panel.slave, FIONREAD, &unread) == 0 && unread >= kStreamQueued * kPacket) {
        return false;
    }
    if (unread == 0) {
        g_panel.heldSeen = true; // the began (and all before) read: this one comes in a later frame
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

// A finger's report, on the driver's side of the line before it returns; the finger as the line
// has it then.
void ReportOnLine(int status, int x, int y)
{
    const int before = Unread();
    if (status != 2 && VqTouchLog()) {
        fprintf(stderr, "hostsim: panel report %d out (%d bytes unread)\n", status, before);
    }
    const uint64_t sentBefore = g_panel.sent;
    HostSim_TouchPanelTouch(status, x, y, kFingerZ);
    if (g_panel.sent != sentBefore) {
        g_panel.marks.push_back({g_panel.sent, status != 4});
    }
    AwaitOnLine(before, int(g_panel.sent - sentBefore));
    g_panel.finger = status != 4;
    g_panel.fingerX = x;
    g_panel.fingerY = y;
    // A held report on a line the driver has read comes in a later frame than the began before it.
    g_panel.heldSeen = status == 2 && (g_panel.heldSeen || before == 0);
}

// Where the finger is once the waiting reports are out: down or not, and its place.
bool DownOnceOut(int* x, int* y)
{
    if (g_panel.waiting.empty()) {
        *x = g_panel.fingerX;
        *y = g_panel.fingerY;
        return g_panel.finger;
    }
    *x = g_panel.waiting.back().x;
    *y = g_panel.waiting.back().y;
    return g_panel.waiting.back().status != 4;
}

// Whether the last touch of the finger (on the line or waiting) is held in a frame after its begin.
bool HeldOnceOut()
{
    for (auto r = g_panel.waiting.rbegin(); r != g_panel.waiting.rend(); ++r) {
        if (r->status == 2 || r->status == 1) {
            return r->status == 2; // a held report waits after its begin, or only the begin
        }
    }
    return g_panel.finger && g_panel.heldSeen;
}

} // namespace

void HostSim_TouchPanelPress(int x, int y)
{
    Guard g(g_mutex);
    if (!g_panel.waiting.empty()) {
        // Reports wait for the driver's read: the press joins them, a move of the finger when it
        // is down by then, else a new touch (the driver takes a frame's last report only, so a
        // begin in the read of a lift would be the finger held on, never begun).
        int wx = 0, wy = 0;
        g_panel.waiting.push_back({DownOnceOut(&wx, &wy) ? 2 : 1, x, y});
        return;
    }
    if (!g_panel.finger && Unread() > 0) {
        // The last lift went out but the driver has not read it: the press goes out once it is.
        g_panel.waiting.push_back({1, x, y});
        return;
    }
    ReportOnLine(g_panel.finger ? 2 : 1, x, y);
}

void HostSim_TouchPanelLift()
{
    Guard g(g_mutex);
    g_panel.waiting.clear(); // what waits never reached the line
    if (g_panel.finger) {
        ReportOnLine(4, g_panel.fingerX, g_panel.fingerY);
    }
}

void HostSim_TouchPanelLiftOnceRead()
{
    Guard g(g_mutex);
    int x = 0, y = 0;
    if (!DownOnceOut(&x, &y)) {
        return;
    }
    // A real finger's tap lasts frames: the panel reports it held before its release. A touch the
    // driver has seen only begin is held one frame more, so a screen that tests the held touch sees
    // the tap as one that tests its begin does.
    if (!HeldOnceOut()) {
        g_panel.waiting.push_back({2, x, y});
    }
    g_panel.waiting.push_back({4, x, y});
    HostSim_TouchPanelLiftIfRead();
}

bool HostSim_TouchPanelLiftIfRead()
{
    Guard g(g_mutex);
    int unread = 0;
    if (g_panel.waiting.empty() || g_panel.slave < 0 || ioctl(g_panel.slave, FIONREAD, &unread) != 0 || unread > 0) {
        return false;
    }
    const Panel::Report r = g_panel.waiting.front();
    g_panel.waiting.pop_front();
    ReportOnLine(r.status, r.x, r.y);
    return r.status == 4;
}

bool HostSim_TouchPanelFrameReport()
{
    Guard g(g_mutex);
    if (!g_panel.finger || !g_panel.waiting.empty() || Unread() != 0) {
        return false;
    }
    ReportOnLine(2, g_panel.fingerX, g_panel.fingerY);
    return true;
}

bool HostSim_TouchPanelFingerSeen()
{
    Guard g(g_mutex);
    const int unread = Unread();
    if (unread < 0) {
        return false;
    }
    const uint64_t taken = g_panel.sent - uint64_t(unread);
    while (!g_panel.marks.empty() && g_panel.marks.front().end <= taken) {
        g_panel.seenDown = g_panel.marks.front().down;
        g_panel.marks.pop_front();
    }
    return g_panel.seenDown;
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
