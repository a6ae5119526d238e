// programrun_testing.cpp -- the game program as the run command starts it, on the test's own X
// server, in lock-step at the test's own frame barrier
#include "program/programrun_testing.h"

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <sys/resource.h>

#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include "testing/paths_testing.h"
#include "testing/proctree.h"
#include "testing/stallnet.h"

namespace wztest {

namespace {

// How long one look at the barrier waits before the program's life is looked at again.
constexpr int32_t kLookMs = 200;

// Seconds on the monotonic clock, only to notice a program that stopped (<chrono> does not build
// with the game's execution character set).
double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

// A process's user and system seconds, its threads' together, with its group (0 when gone).
double ProcessSeconds(pid_t pid, pid_t* group)
{
    const std::string stat = ReadWholeFile("/proc/" + std::to_string(pid) + "/stat");
    // The fields after the name's closing bracket: state, ppid, pgrp, ... utime (14th), stime (15th).
    const size_t close = stat.rfind(')');
    if (close == std::string::npos) {
        return 0.0;
    }
    char state = 0;
    int ppid = 0, pgrp = 0;
    unsigned long long utime = 0, stime = 0;
    if (std::sscanf(stat.c_str() + close + 1, " %c %d %d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu", &state, &ppid,
                    &pgrp, &utime, &stime) != 5) {
        return 0.0;
    }
    if (group != nullptr) {
        *group = pgrp;
    }
    return double(utime + stime) / double(sysconf(_SC_CLK_TCK));
}

} // namespace

ProgramRun::Cpu ProgramRun::CpuSeconds() const
{
    Cpu cpu;
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    cpu.test = double(self.ru_utime.tv_sec) + double(self.ru_utime.tv_usec) * 1e-6 + double(self.ru_stime.tv_sec) +
               double(self.ru_stime.tv_usec) * 1e-6;
    if (m_server.pid > 0) {
        cpu.server = ProcessSeconds(m_server.pid, nullptr);
    }
    // The cabinet's processes: the script's process group. Those that ended are counted only while
    // they ran (a step's figure is a difference of two).
    if (m_pid > 0) {
        if (DIR* d = opendir("/proc")) {
            while (const dirent* e = readdir(d)) {
                const pid_t pid = pid_t(std::atoi(e->d_name));
                pid_t group = 0;
                const double s = pid > 0 ? ProcessSeconds(pid, &group) : 0.0;
                if (group == m_pid) {
                    cpu.cabinet += s;
                }
            }
            closedir(d);
        }
    }
    return cpu;
}

ProgramRun::ProgramRun() = default;

ProgramRun::~ProgramRun()
{
    if (m_allPictures > 0) {
        std::printf("programrun: %lld pictures, %lld of them drawn; %.1f s of the program's frames, %.1f s reading "
                    "the window, %.1f s judging\n",
                    static_cast<long long>(m_allPictures), static_cast<long long>(m_drawnPictures), m_programSeconds,
                    m_readSeconds, m_judgeSeconds);
    }
    if (m_pid > 0) {
        kill(-m_pid, SIGKILL); // the script, the program and the store master: one process group
        waitpid(m_pid, nullptr, 0);
    }
    m_barrier.reset();
    m_image.reset();
    if (m_display != nullptr) {
        XCloseDisplay(m_display);
    }
    StopXvfb(&m_server);
    if (!m_root.empty()) {
        // Beside a road's pictures, the program's whole log (WZ_ROAD_SHOTS).
        if (const char* shots = std::getenv("WZ_ROAD_SHOTS")) {
            mkdir(shots, 0755);
            if (FILE* out = std::fopen((std::string(shots) + "/program.log").c_str(), "w")) {
                const std::string log = Log();
                std::fwrite(log.data(), 1, log.size(), out);
                std::fclose(out);
            }
        }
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
    if (!XTestQueryExtension(m_display, &event, &err, &major, &minor)) {
        return "the X server has no test extension";
    }
    // One cabinet, no join time: the program's first frame end is held like every later one.
    m_barrier = std::make_unique<CStoreFrameBarrier>(1, 0);
    if (m_frameCount.Open(FrameCountPath())) {
        m_barrier->CountFrames(&m_frameCount, kFrameStep);
    }
    if (!m_barrier->Start()) {
        m_barrier.reset();
        return "no frame barrier on 127.0.0.1";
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
    m_pictures = 0;
    m_releasedAt = -1;
    m_going = 1; // the first frame's end
    m_goingDrawn = 1;
    m_atBarrier = false;
    if (m_barrier != nullptr) {
        m_barrier->Hold();
    }
    const pid_t test = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        TieToParent(test); // the script ends the program and its master on its SIGTERM
        setpgid(0, 0);
        const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
        dup2(fd, 1);
        dup2(fd, 2);
        setenv("DISPLAY", m_server.name.c_str(), 1);
        setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
        setenv("LP_NUM_THREADS", std::to_string(kRasterThreads).c_str(), 1);
        setenv("WZ_TOUCH_LOG", "1", 1);
        // Noon of today in Japan whatever the hour of the run: the closing time, the day's change
        // at 07:00 and the midnight notices must not decide what a window test sees.
        const int64_t now = int64_t(time(nullptr)), japan = now + 9 * 3600;
        const int64_t noon = japan - japan % 86400 + 12 * 3600 - 9 * 3600;
        setenv("WZ_CLOCK_OFFSET", std::to_string(noon - now).c_str(), 1);
        setenv("WZ_FRAME_STEP", ("unpaced:" + std::to_string(kFrameStep)).c_str(), 1);
        unsetenv("WZ_FRAME_AHEAD");
        if (m_barrier != nullptr) {
            setenv("WZ_FRAME_BARRIER_PORT", std::to_string(m_barrier->Port()).c_str(), 1);
        }
        for (const auto& [name, value] : env) {
            setenv(name.c_str(), value.c_str(), 1);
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
    if (m_image == nullptr) {
        m_image = std::make_unique<WindowImage>(m_display);
    }
    return m_image->Read(w, 0, 0, out);
}

// The stall is counted from the last frame that ended: a wait of many pictures (a go of several)
// moves the barrier's goes on as it runs.
bool ProgramRun::AtBarrier()
{
    if (m_atBarrier) {
        return true;
    }
    if (m_barrier == nullptr) {
        return false;
    }
    int64_t goes = m_barrier->Goes();
    const double start = Now();
    double progress = start;
    while (!m_barrier->AwaitEnded(kLookMs)) {
        if (!Running()) {
            return false;
        }
        if (m_barrier->Goes() != goes) {
            goes = m_barrier->Goes();
            progress = Now();
            StallNet_Progress();
        } else if (Now() - progress > kStallSeconds) {
            return false;
        }
    }
    m_atBarrier = true;
    StallNet_Progress();
    m_pictures += m_going;
    m_allPictures += m_going;
    m_drawnPictures += m_goingDrawn;
    m_going = 0;
    m_goingDrawn = 0;
    m_programSeconds += Now() - start;
    return true;
}

bool ProgramRun::Go(int64_t pictures, bool drawnEach)
{
    if (!AtBarrier()) {
        return false;
    }
    m_atBarrier = false;
    m_going = pictures;
    m_goingDrawn = drawnEach ? pictures : 1;
    m_barrier->Go(int32_t(pictures), drawnEach);
    return AtBarrier();
}

// A picture is read and judged while the program waits at the barrier for its next frame: its
// clocks stand still meanwhile, however long the judgement takes (the text finder over every
// question of the data), and a step's action (the buzzer after the question is seen, the touch of
// an answer) comes in the frames the picture showed.
bool ProgramRun::FineOnly()
{
    const char* fine = getenv("WZ_ROAD_FINE");
    return fine != nullptr && std::string(fine) == "1";
}

bool ProgramRun::WaitFor(int64_t budgetFrames, const std::function<bool(const Frame&)>& done, Frame* last, bool coarse)
{
    const int64_t start = Frames();
    const bool fineOnly = FineOnly();
    Frame f; // one picture's memory for every read of the wait
    for (;;) {
        if (!AtBarrier()) {
            return false;
        }
        const double before = Now();
        const bool read = Read(&f);
        const double between = Now();
        const bool ok = read && done(f);
        m_readSeconds += between - before;
        m_judgeSeconds += Now() - between;
        if (ok) {
            if (last != nullptr) {
                *last = std::move(f);
            }
            return true;
        }
        if (Frames() - start > budgetFrames) {
            return false;
        }
        if (!Go(coarse && !fineOnly ? kCoarsePictures : 1, !coarse || fineOnly)) {
            return false;
        }
    }
}

bool ProgramRun::RunFrames(int64_t frames, bool undrawn)
{
    return frames <= 0 ? AtBarrier() : Go((frames + kFrameStep - 1) / kFrameStep, !undrawn);
}

void ProgramRun::SetCalendar(int64_t seconds)
{
    if (m_barrier != nullptr) {
        m_barrier->SetCalendar(seconds * 1000000);
    }
}

bool ProgramRun::SettleRecords()
{
    if (!AtBarrier()) {
        return false;
    }
    // The program's tick counts on the time of day, not on its frames: the hold is its period.
    usleep((kRecordWriteMs + 100) * 1000);
    return RunFrames(kFrameStep, true);
}

// The program ends its last frame at the barrier and leaves it; the run then sees it gone.
bool ProgramRun::RunToEnd(int64_t budgetFrames)
{
    const int64_t start = Frames();
    while (Frames() - start <= budgetFrames) {
        if (!Go(1)) {
            return !Running();
        }
    }
    return false;
}

// A faked event must have reached the server before the program is let go: the server then has
// it in the program's queue by the program's next look at its events.
// Two round trips: the first makes the server take the fake input, the second that it has written the
// events to the program's connection too. The server may write a client's reply before another
// client's events and be put off between the two on a busy machine: the program, let go on the first
// reply alone, could read its next frame's events without the input, and a finger lifted a frame
// late and pressed again in the same frame would reach it as one press held on (a lost touch). The
// second request is read only after the server has written everything of the first.
void ProgramRun::Sync()
{
    XSync(m_display, False);
    XSync(m_display, False);
}

// A finger or a switch let go and pressed again before the program's next frame would reach it as
// one press held on: the program reads its panel and switches once a frame, and sees no new press.
// So a press right after a release lets one picture go first.
void ProgramRun::PictureSinceRelease()
{
    if (m_releasedAt == m_pictures) {
        RunFrames(kFrameStep);
    }
}

void ProgramRun::Key(uint32_t keysym, bool down)
{
    if (down) {
        PictureSinceRelease();
    } else {
        m_releasedAt = m_pictures;
    }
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
    RunFrames(kHoldPictures * kFrameStep); // the switch is read in a frame of the program's I/O
    Key(keysym, false);
}

void ProgramRun::Press(int x, int y)
{
    PictureSinceRelease();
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
    m_releasedAt = m_pictures;
}

void ProgramRun::Click(int x, int y)
{
    // Both reach the server while the program waits at the barrier: it takes them in one frame's
    // events.
    Press(x, y);
    Lift();
}

void ProgramRun::Touch(int x, int y)
{
    Press(x, y);
    RunFrames(kHoldPictures * kFrameStep); // the panel's report is read in a frame
    Lift();
}

int ProgramRun::Stop(int seconds)
{
    if (!Running()) {
        return -1;
    }
    if (m_barrier != nullptr) {
        m_barrier->Release();
        m_atBarrier = false;
    }
    kill(m_pid, SIGTERM);
    for (int i = 0; i < seconds * 10; ++i) {
        if (!Running()) {
            return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
        }
        usleep(100000);
    }
    return -1;
}

} // namespace wztest
