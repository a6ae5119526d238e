// programrun_testing.cpp -- the game program as the run command starts it, on the test's own X
// server, its frames counted by the X server's record of its image requests
#include "program/programrun_testing.h"

#include <X11/Xlib.h>
#include <X11/Xproto.h>
#include <X11/Xutil.h>
#include <X11/extensions/XTest.h>
#include <X11/extensions/record.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "testing/paths_testing.h"

namespace wztest {

namespace {

constexpr int kShmPutImage = 3;     // MIT-SHM's request
constexpr int kGlxSwapBuffers = 11; // GLX's, when the server renders
constexpr useconds_t kPollUs = 50000;

// Seconds on the monotonic clock, only to notice a program that stopped (<chrono> does not build
// with the game's execution character set).
double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

struct Counter {
    int shm, glx;
    int64_t* frames;
};

void Recorded(XPointer closure, XRecordInterceptData* d)
{
    const Counter* c = reinterpret_cast<const Counter*>(closure);
    if (d->category == XRecordFromClient && d->data != nullptr && d->data_len > 0) {
        const int major = d->data[0], minor = d->data[1];
        if (major == X_PutImage || (major == c->shm && minor == kShmPutImage) ||
            (major == c->glx && minor == kGlxSwapBuffers)) {
            ++*c->frames;
        }
    }
    XRecordFreeData(d);
}

Counter g_counter;

} // namespace

ProgramRun::ProgramRun() = default;

ProgramRun::~ProgramRun()
{
    if (m_pid > 0) {
        kill(-m_pid, SIGKILL); // the script, the program and the store master: one process group
        waitpid(m_pid, nullptr, 0);
    }
    if (m_context != 0) {
        // The data connection's endless reply ends once the context is disabled; read it out so
        // that the connection can be closed.
        XRecordDisableContext(m_display, m_context);
        XSync(m_display, False);
        XRecordProcessReplies(m_record);
        XRecordFreeContext(m_display, m_context);
        XSync(m_display, False);
    }
    if (m_record != nullptr) {
        XCloseDisplay(m_record);
    }
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
    StopXvfb(&m_server);
    if (!m_root.empty()) {
        std::system(("rm -rf '" + m_root + "'").c_str());
    }
}

std::string ProgramRun::MissingData()
{
    struct stat st;
    return stat(BuildPath("data/data/wzbininfo.bin").c_str(), &st) != 0 || !DevFontAvailable()
               ? "no glyph banks in the build's data folder (no Japanese outline font)"
               : "";
}

std::string ProgramRun::Prepare()
{
    char tmpl[] = "/tmp/wzrunXXXXXX";
    if (mkdtemp(tmpl) == nullptr) {
        return "no temporary folder";
    }
    m_root = tmpl;
    // A few tries: with several servers starting at once on a busy machine one may lose its
    // display number or refuse the first connection.
    std::string error;
    for (int attempt = 0; attempt < 3 && m_display == nullptr; ++attempt) {
        StopXvfb(&m_server);
        if (!StartXvfb("1024x768x24", &m_server, &error)) {
            continue;
        }
        for (int i = 0; i < 50 && m_display == nullptr; ++i) {
            m_display = XOpenDisplay(m_server.name.c_str());
            if (m_display == nullptr) usleep(100000);
        }
    }
    if (m_display == nullptr) {
        return "no X server of the test's own: " + error;
    }
    int event = 0, err = 0, major = 0, minor = 0;
    if (!XTestQueryExtension(m_display, &event, &err, &major, &minor) ||
        !XRecordQueryVersion(m_display, &major, &minor)) {
        return "the X server has no test or record extension";
    }
    m_record = XOpenDisplay(m_server.name.c_str());
    if (m_record == nullptr) {
        return "no second connection to the X server";
    }
    int op = -1;
    m_shmMajor = XQueryExtension(m_display, "MIT-SHM", &op, &event, &err) ? op : -1;
    m_glxMajor = XQueryExtension(m_display, "GLX", &op, &event, &err) ? op : -1;
    XRecordRange* ranges[2] = {XRecordAllocRange(), XRecordAllocRange()};
    ranges[0]->core_requests = {X_PutImage, X_PutImage};
    if (m_shmMajor >= 0) {
        ranges[0]->ext_requests = {{uint8_t(m_shmMajor), uint8_t(m_shmMajor)}, {kShmPutImage, kShmPutImage}};
    }
    int n = 1;
    if (m_glxMajor >= 0) {
        ranges[1]->ext_requests = {{uint8_t(m_glxMajor), uint8_t(m_glxMajor)}, {kGlxSwapBuffers, kGlxSwapBuffers}};
        n = 2;
    }
    XRecordClientSpec all = XRecordAllClients;
    m_context = XRecordCreateContext(m_display, 0, &all, 1, ranges, n);
    XFree(ranges[0]);
    XFree(ranges[1]);
    XSync(m_display, False);
    g_counter = {m_shmMajor, m_glxMajor, &m_frames};
    if (m_context == 0 ||
        !XRecordEnableContextAsync(m_record, m_context, Recorded, reinterpret_cast<XPointer>(&g_counter))) {
        return "the X server records no requests";
    }
    return "";
}

void ProgramRun::Start(const std::vector<std::string>& args,
                       const std::vector<std::pair<std::string, std::string>>& env)
{
    const std::string script = SourcePath("scripts/cabinet.sh");
    const std::string build = BuildPath(".");
    const std::string sysroot = m_root + "/sysroot";
    const std::string log = m_root + "/program.log";
    CountFrames();
    m_frames = 0;
    m_pid = fork();
    if (m_pid == 0) {
        setpgid(0, 0);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        setenv("DISPLAY", m_server.name.c_str(), 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        // Noon of today in Japan whatever the hour of the run: the closing time, the day's change
        // at 07:00 and the midnight notices must not decide what a window test sees.
        const int64_t now = int64_t(time(nullptr)), japan = now + 9 * 3600;
        const int64_t noon = japan - japan % 86400 + 12 * 3600 - 9 * 3600;
        setenv("WZ_CLOCK_OFFSET", std::to_string(noon - now).c_str(), 1);
        for (const auto& [name, value] : env) {
            setenv(name.c_str(), value.c_str(), 1);
        }
        if (m_barrier != nullptr) {
            setenv("WZ_FRAME_BARRIER_PORT", std::to_string(m_barrier->Port()).c_str(), 1);
        }
        std::vector<char*> argv{const_cast<char*>("bash"), const_cast<char*>(script.c_str()),
                                const_cast<char*>(build.c_str()), const_cast<char*>(sysroot.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv("/bin/bash", argv.data());
        _exit(127);
    }
    setpgid(m_pid, m_pid);
}

std::string ReadWholeFile(const std::string& path)
{
    std::string text;
    if (FILE* in = std::fopen(path.c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
            text.append(buf, n);
        std::fclose(in);
    }
    return text;
}

std::string ProgramRun::Log() const { return ReadWholeFile(m_root + "/program.log"); }

void ProgramRun::CountFrames()
{
    if (m_record != nullptr) {
        XRecordProcessReplies(m_record);
    }
}

int64_t ProgramRun::Frames()
{
    CountFrames();
    return m_frames;
}

bool ProgramRun::Running()
{
    if (m_pid > 0 && waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
        m_pid = -1;
    }
    return m_pid > 0;
}

unsigned long ProgramRun::ProgramWindow()
{
    Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
    unsigned count = 0;
    Window found = 0;
    if (XQueryTree(m_display, root, &root, &parent, &children, &count) != 0) {
        for (unsigned i = 0; i < count; ++i) {
            XWindowAttributes a;
            if (XGetWindowAttributes(m_display, children[i], &a) != 0 && a.map_state == IsViewable &&
                a.width == kWindowWidth && a.height == kWindowHeight) {
                found = children[i];
            }
        }
        XFree(children);
    }
    return found;
}

bool ProgramRun::Read(Frame* out)
{
    const Window w = ProgramWindow();
    if (w == 0) return false;
    XImage* image = XGetImage(m_display, w, 0, 0, kWindowWidth, kWindowHeight, AllPlanes, ZPixmap);
    if (image == nullptr) return false;
    out->px.resize(size_t(kWindowWidth) * kWindowHeight);
    const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
    for (int y = 0; y < kWindowHeight; ++y) {
        const auto* row = reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
        for (int x = 0; x < kWindowWidth; ++x) {
            const uint32_t p = direct ? row[x] : uint32_t(XGetPixel(image, x, y));
            out->px[size_t(y) * kWindowWidth + size_t(x)] = p & 0xFFFFFFu;
        }
    }
    XDestroyImage(image);
    return true;
}

// The cabinet's processes hold still while a picture is judged: on a busy machine the judgement
// may take longer than many of the program's frames, and a step's action (the buzzer after the
// question is seen, the touch of an answer) must come in the frames the picture showed, not after
// the CPU opponent has moved on. The frame timer gives a held program at most its frame cap (four
// frames) of game time when it goes on.
bool ProgramRun::Judge(const Frame& f, const std::function<bool(const Frame&)>& done)
{
    const bool hold = m_pid > 0 && kill(-m_pid, SIGSTOP) == 0;
    const bool ok = done(f);
    if (hold) {
        kill(-m_pid, SIGCONT);
    }
    return ok;
}

// A picture is judged only when the program has put out a new one since the last judgement, and the
// program then runs at least as long as that judgement held it: a costly check (the text finder over
// every question of the data) must not leave the program a fraction of the machine while its own
// clocks go on, or its network watches (ninety seconds a question) run out on a slow machine and the
// match takes another course.
bool ProgramRun::WaitFor(int64_t budgetFrames, const std::function<bool(const Frame&)>& done, Frame* last)
{
    const int64_t start = Frames();
    int64_t seen = start;
    int64_t judged = -1;
    double progress = Now();
    Frame f; // one picture's memory for every read of the wait
    for (;;) {
        if (!Running()) {
            return false;
        }
        double held = 0.0;
        const int64_t drawn = Frames();
        if (drawn != judged) {
            if (Read(&f)) {
                judged = drawn;
                const double before = Now();
                const bool ok = Judge(f, done);
                held = Now() - before;
                if (ok) {
                    if (last != nullptr) {
                        *last = std::move(f);
                    }
                    return true;
                }
            }
        }
        const int64_t now = Frames();
        if (now - start > budgetFrames) {
            return false;
        }
        if (now != seen) {
            seen = now;
            progress = Now();
        } else if (Now() - progress > kStallSeconds) {
            return false;
        }
        usleep(std::max(kPollUs, useconds_t(held * 1e6)));
    }
}

bool ProgramRun::StepAtBarrier()
{
    m_barrier = std::make_unique<CStoreFrameBarrier>(1, 0);
    if (!m_barrier->Start()) {
        m_barrier.reset();
        return false;
    }
    return true;
}

// At each frame's end the program waits for its go; the frame's picture is on the window once the X
// server has counted it (a frame that puts none out is let go unjudged after a short wait).
bool ProgramRun::WaitForEachFrame(int64_t budgetFrames, const std::function<bool(const Frame&)>& done, Frame* last)
{
    if (m_barrier == nullptr || m_barrier->Cabinets() == 0) {
        return WaitFor(budgetFrames, done, last);
    }
    constexpr double kPictureSeconds = 0.5;
    const int64_t start = Frames();
    int64_t judged = start;
    Frame f;
    bool ok = false;
    m_barrier->Hold();
    while (!ok && Running() && m_barrier->AwaitEnded(kStallSeconds * 1000)) {
        const double until = Now() + kPictureSeconds;
        while (Frames() == judged && Now() < until) {
            usleep(kPollUs / 50);
        }
        if (Frames() != judged && Read(&f)) {
            judged = Frames();
            ok = done(f);
        }
        if (ok || Frames() - start > budgetFrames) {
            break;
        }
        m_barrier->Go();
    }
    m_barrier->Release();
    if (ok && last != nullptr) {
        *last = std::move(f);
    }
    return ok;
}

// Only the frame count is watched: no picture is read or judged, so the program is never held.
bool ProgramRun::RunFrames(int64_t frames)
{
    const int64_t until = Frames() + frames;
    int64_t seen = Frames();
    double progress = Now();
    for (;;) {
        if (!Running()) {
            return false;
        }
        const int64_t now = Frames();
        if (now >= until) {
            return true;
        }
        if (now != seen) {
            seen = now;
            progress = Now();
        } else if (Now() - progress > kStallSeconds) {
            return false;
        }
        usleep(kPollUs);
    }
}

// A faked event must have reached the server before the frames that are to see it are counted: on a
// busy machine a flushed request may still wait in the server while the program draws those
// frames, and the press and the lift then come to the program in one frame (no touch is seen).
void ProgramRun::Sync() { XSync(m_display, False); }

void ProgramRun::Key(uint32_t keysym, bool down)
{
    // The keys go where the input focus is, as after the player's click on the window.
    if (const Window w = ProgramWindow()) {
        XSetInputFocus(m_display, w, RevertToPointerRoot, CurrentTime);
    }
    XTestFakeKeyEvent(m_display, XKeysymToKeycode(m_display, keysym), down ? True : False, CurrentTime);
    Sync();
}

void ProgramRun::Tap(uint32_t keysym)
{
    Key(keysym, true);
    RunFrames(3); // the switch is read in a frame of the program's I/O
    Key(keysym, false);
}

void ProgramRun::Press(int x, int y)
{
    int rx = x, ry = y;
    Window child = 0;
    if (const Window w = ProgramWindow()) {
        XTranslateCoordinates(m_display, w, DefaultRootWindow(m_display), x, y, &rx, &ry, &child);
    }
    XTestFakeMotionEvent(m_display, DefaultScreen(m_display), rx, ry, CurrentTime);
    XTestFakeButtonEvent(m_display, 1, True, CurrentTime);
    Sync();
}

void ProgramRun::Lift()
{
    XTestFakeButtonEvent(m_display, 1, False, CurrentTime);
    Sync();
}

void ProgramRun::Click(int x, int y)
{
    // Held while both reach the server: the program takes them in one frame's events.
    const bool hold = m_pid > 0 && kill(-m_pid, SIGSTOP) == 0;
    Press(x, y);
    Lift();
    if (hold) {
        kill(-m_pid, SIGCONT);
    }
}

void ProgramRun::Touch(int x, int y)
{
    Press(x, y);
    RunFrames(3); // the panel's report is read in a frame
    Lift();
}

int ProgramRun::Stop(int seconds)
{
    if (!Running()) {
        return -1;
    }
    kill(m_pid, SIGTERM);
    for (int i = 0; i < seconds * 10; ++i) {
        CountFrames();
        if (!Running()) {
            return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
        }
        usleep(100000);
    }
    return -1;
}

} // namespace wztest
