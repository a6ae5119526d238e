// storekit_testing.cpp -- the store kit: the store's run, its screen and its logs
#include "program/roads/storekit_testing.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/extensions/XTest.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <sys/resource.h>
#include <sys/stat.h>

#include <cctype>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <map>
#include <mutex>
#include <thread>
#include <utility>

#include "host/framecount.h"
#include "hostsim/storeframes.h"
#include "program/programrun_testing.h"
#include "program/roads/roadkit_national_testing.h"
#include "program/windowcells_testing.h"
#include "testing/paths_testing.h"
#include "testing/proctree.h"
#include "testing/stallnet.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/entrydata.h"

namespace storekit {

namespace {

// The store's screen once the script has named its X server (null when the store stalled first).
std::unique_ptr<StoreScreen> OpenScreen(Store& store, int cabinets)
{
    std::unique_ptr<StoreScreen> screen;
    // The X server and its windows come before the cabinets' first frames.
    constexpr int64_t kScreenFrames = 3600;
    // The script names its display before a connection can be tried, so there are two waits, each
    // with its own budget of 3600 frames. A stall or a spent budget in either one gives null.
    if (!store.WaitFor(cabinets, kScreenFrames, [&] { return !store.Display().empty(); })) {
        return nullptr;
    }
    // The X server is there once the script named it; its windows come with the cabinets.
    const bool open = store.WaitFor(cabinets, kScreenFrames, [&] {
        // Each look makes a new connection and drops the one before, so a display that was named
        // but did not open yet is simply tried again at the next look.
        screen = std::make_unique<StoreScreen>(store.Display());
        return screen->Open();
    });
    return open ? std::move(screen) : nullptr;
}
// The question band of the four-player quiz (the common quiz screen's sheets): its yellow question
// frames across the top of the window, an eighth of the band at least (the screens before the
// match show no yellow there).
constexpr wztest::Box kQuestionBand = {0, 0, wztest::kWindowWidth - 1, 199};
constexpr int32_t kQuestionFrameCell = 15;
// Or the four-player stage itself (the roads' reading: its podiums' main boards across the window),
// which stands through the whole round.
bool QuizShown(const wztest::Frame& f)
{
    return wztest::CellPixels(f, kQuestionBand, kQuestionFrameCell) > wztest::kWindowWidth * 200 / 8 ||
           roadkit::FourPlayerStage(f);
}

} // namespace

std::string ReadFile(const std::string& path) { return wztest::ReadWholeFile(path); }
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    // The search goes on one character after each hit, not after its end, so overlapping hits
    // count too: "aa" is in "aaa" twice.
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}
// The held store's frames: the barrier its cabinets step at, the frame count beside it, and the
// thread that gives the goes by the plan. Each go runs `every` pictures, all but the last undrawn;
// while a step reads the windows (readers), the cabinets wait at each drawn picture until the
// step has looked at it.
struct Store::Frames {
    // The barrier is given the frame count file only if that file opened; otherwise counted stays
    // false and Start refuses, since a step's budget could not be judged without a count.
    Frames(int cabinets, int step, const std::string& count) : barrier(cabinets, kJoinMs)
    {
        counted = frames.Open(count);
        if (counted) {
            barrier.CountFrames(&frames, step);
        }
    }
    ~Frames() { Stop(); }
    bool Start()
    {
        if (!counted || !barrier.Start()) {
            return false;
        }
        // The hold comes before the thread starts, so that Run gives its goes at a barrier already
        // held.
        barrier.Hold();
        thread = std::thread([this] { Run(); });
        return true;
    }
    // Stop may be called twice, by Interrupt and again by the destructor: the second call finds no
    // thread to join. The flag is set under the lock and then told, which wakes Run if it waits at
    // a picture for a reader. The join comes before the release, so Run gives no go after it.
    void Stop()
    {
        {
            std::lock_guard<std::mutex> lock(m);
            stop = true;
        }
        changed.notify_all();
        if (thread.joinable()) {
            thread.join();
        }
        barrier.Release();
    }
    // One turn of the loop is one go: wait for the cabinets to end the last one, let a reader look
    // at the drawn picture, then take the plan and give the next go. The lock is let go around
    // both barrier calls, so Draw, Pictures and Stop need not wait for a slow frame.
    void Run()
    {
        for (;;) {
            int go = 0;
            {
                std::unique_lock<std::mutex> lock(m);
                if (stop) {
                    return;
                }
            }
            if (!barrier.AwaitEnded(200)) {
                continue; // no cabinet yet, or one in a long frame
            }
            {
                std::unique_lock<std::mutex> lock(m);
                if (readers > 0) {
                    // The other half of this handshake is AtPicture, which waits for the flag, and
                    // Next, which clears it. The wait also ends when the last reader leaves or the
                    // store stops, and then the flag is still up, so it is cleared here.
                    atPicture = true;
                    changed.notify_all();
                    changed.wait(lock, [this] { return !atPicture || stop || readers == 0; });
                    atPicture = false;
                }
                if (stop) {
                    return;
                }
                // The plan is read after the reader's look, so a Draw called during that look
                // already holds for the very next go. With every at 3, all grows by 3 and drawn by
                // 1.
                go = every;
                all += go;
                ++drawn;
            }
            barrier.Go(go, false);
        }
    }

    // How long the barrier waits for the store's cabinets before its first go (the master's own).
    static constexpr int32_t kJoinMs = 120000;
    CStoreFrameBarrier barrier;
    CFrameCountFile frames;
    bool counted = false;
    std::mutex m;
    std::condition_variable changed;
    bool stop = false;
    int every = kRestPictures;
    int readers = 0;
    bool atPicture = false;
    int64_t all = 0, drawn = 0; // pictures let go, of them drawn
    std::thread thread;
};

Store::Store(const std::string& dir) : m_dir(dir) {}

Store::~Store()
{
    // A script already reaped by Interrupt left m_pid at -1 and is not signalled again. One that
    // outlasts Interrupt's wait is killed, and the blocking waitpid then reaps it so that no
    // zombie stays.
    if (m_pid > 0 && Interrupt() < 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

// Gives the port the cabinets must be told, or 0 when the store is not held: no cabinets to hold,
// no frame step, or a barrier or count file that did not start. In the last case m_frames goes
// back to null, which the other methods read as a store that runs free.
int Store::StartHeldBarrier(int step)
{
    if (m_holdCabinets <= 0 || step <= 0) {
        return 0;
    }
    m_frames = std::make_unique<Frames>(m_holdCabinets, step, m_dir + "/frames");
    if (!m_frames->Start()) {
        m_frames.reset();
        return 0;
    }
    return m_frames->barrier.Port();
}

void Store::Draw(int every)
{
    if (m_frames != nullptr) {
        std::lock_guard<std::mutex> lock(m_frames->m);
        // At least one picture a go: a go of 0 would let no picture through.
        m_frames->every = std::max(every, 1);
    }
}

// Needs a held store, which WatchWindows checks first. False means that no picture was ready
// within ms, not that the store has ended.
bool Store::AtPicture(int ms)
{
    std::unique_lock<std::mutex> lock(m_frames->m);
    return m_frames->changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return m_frames->atPicture; });
}

void Store::Next()
{
    {
        std::lock_guard<std::mutex> lock(m_frames->m);
        m_frames->atPicture = false;
    }
    m_frames->changed.notify_all();
}

// Runs done at each drawn picture with the cabinets standing still, until it holds or the store
// stalls. While readers is above 0 Run stops at each drawn picture. A store that runs free has no
// such pictures, so there done is simply asked at intervals.
bool Store::WatchWindows(int cabinets, const std::function<bool()>& done)
{
    if (m_frames == nullptr) {
        return UntilStall(cabinets, done);
    }
    {
        std::lock_guard<std::mutex> lock(m_frames->m);
        ++m_frames->readers;
    }
    // A look only at a picture drawn: none between (the store's logs still tell a stall).
    m_watching = true;
    const bool seen = UntilStall(cabinets, [&] {
        // Giving up after 200 ms returns to UntilStall, which then looks at the logs' growth; an
        // endless wait here would hide a stall.
        if (!AtPicture(200)) {
            return false;
        }
        // The look comes before Next, because Next lets the cabinets draw on and the windows would
        // change while they are read. The lock is not held here, so done may call Draw and
        // Pictures.
        const bool d = done();
        Next();
        return d;
    });
    m_watching = false;
    {
        std::lock_guard<std::mutex> lock(m_frames->m);
        --m_frames->readers;
    }
    // Run may be standing at a picture for this reader; it is woken to see that readers fell and
    // go on.
    m_frames->changed.notify_all();
    return seen;
}

int64_t Store::Pictures() const
{
    if (m_frames == nullptr) {
        return 0;
    }
    std::lock_guard<std::mutex> lock(m_frames->m);
    return m_frames->all;
}

int64_t Store::GameFrames() const
{
    // A held store's count is read from the test's own mapping, a free one's from the file the
    // script was given. A file shorter than eight bytes leaves -1.
    int64_t frames = -1;
    if (m_frames != nullptr) {
        frames = m_frames->frames.Get();
    } else if (const std::string count = ReadFile(m_dir + "/frames"); count.size() >= sizeof frames) {
        memcpy(&frames, count.data(), sizeof frames); // the count's first eight bytes (host/framecount.h)
    }
    // A count of 0 is told as -1 too, so that a budget begins at the first frame counted and not
    // while the cabinets still start.
    return frames > 0 ? frames : -1;
}

double Store::StoreSeconds() const
{
    // Every process under the script (the cabinets, the daemons, the X server), and what those
    // that ended left in their parents' counts.
    std::map<pid_t, pid_t> parents;
    std::map<pid_t, double> seconds;
    const double tick = double(sysconf(_SC_CLK_TCK));
    if (DIR* d = opendir("/proc")) {
        while (const dirent* e = readdir(d)) {
            const pid_t pid = pid_t(atoi(e->d_name));
            const std::string stat = pid > 0 ? ReadFile("/proc/" + std::to_string(pid) + "/stat") : "";
            // The command name stands in parentheses and may itself hold spaces or a ')', so the
            // fields are read from after the last one. From there come the state, the parent's pid
            // and, further on, the four times in clock ticks: at 100 ticks a second, 250 are 2.5
            // s.
            const size_t close = stat.rfind(')');
            int ppid = 0;
            unsigned long long ut = 0, st = 0;
            long long cut = 0, cst = 0;
            if (close != std::string::npos &&
                sscanf(stat.c_str() + close + 1, " %*c %d %*d %*d %*d %*d %*u %*u %*u %*u %*u %llu %llu %lld %lld",
                       &ppid, &ut, &st, &cut, &cst) == 5) {
                parents[pid] = ppid;
                seconds[pid] = double(ut + st) / tick + double(cut + cst) / tick;
            }
        }
        closedir(d);
    }
    double sum = 0.0;
    for (const auto& [pid, s] : seconds) {
        // Climbs from each process through its parents until it meets the script, which counts
        // itself too. A parent that was not read ends the climb with 0, so a process whose chain
        // no longer leads to the script is left out.
        for (pid_t p = pid; p > 1; p = parents.count(p) != 0 ? parents[p] : 0) {
            if (p == m_pid) {
                sum += s;
                break;
            }
        }
    }
    return sum;
}

// Prints what was spent since the last call, not since the start: with 9.5 s at the last call and
// 12.0 s now it tells 2.5 s. The m_figured fields keep the values for the next call, so the order
// of the calls decides which step a cost is told for.
void Store::Figure(const std::string& what)
{
    rusage self{};
    getrusage(RUSAGE_SELF, &self);
    const double test = double(self.ru_utime.tv_sec) + double(self.ru_utime.tv_usec) * 1e-6 +
                        double(self.ru_stime.tv_sec) + double(self.ru_stime.tv_usec) * 1e-6;
    const double store = StoreSeconds();
    int64_t all = 0, drawn = 0;
    if (m_frames != nullptr) {
        std::lock_guard<std::mutex> lock(m_frames->m);
        all = m_frames->all;
        drawn = m_frames->drawn;
    }
    printf("store figures: %s: %.1f s of the store's CPU, %.1f s of the test's; %lld of %lld pictures drawn; at game "
           "frame %lld\n",
           what.c_str(), store - m_figuredStore, test - m_figuredTest, static_cast<long long>(drawn - m_figuredDrawn),
           static_cast<long long>(all - m_figuredAll), static_cast<long long>(GameFrames()));
    fflush(stdout);
    m_figuredStore = store;
    m_figuredTest = test;
    m_figuredAll = all;
    m_figuredDrawn = drawn;
}

void Store::Start(const std::vector<std::string>& args)
{
    // Taken before the fork, since in the child getpid would give the child's own pid.
    const pid_t test = getpid();
    m_pid = fork();
    if (m_pid == 0) {
        wztest::TieToParent(test); // the store ends on its SIGTERM, as after a Ctrl-C
        // In a session of its own the script does not get the terminal's Ctrl-C along with the
        // test; its SIGINT comes from Interrupt.
        setsid();
        // A test started in the background of a shell inherits an ignored SIGINT, which bash
        // then cannot trap: the script's Ctrl-C must reach its trap.
        signal(SIGINT, SIG_DFL);
        unsetenv("DISPLAY");
        if (m_frames != nullptr) {
            setenv("WZ_FRAME_AHEAD", "0", 1); // each go the one of the picture the test reads
        }
        setenv("WZ_NO_BUILD", "1", 1);
        setenv("WZ_BUILD_DIR", wztest::BuildPath(".").c_str(), 1); // this test's own build
        setenv("WZ_STORE_DIR", m_dir.c_str(), 1);
        const std::string out = m_dir + "/store.out";
        if (freopen(out.c_str(), "w", stderr) == nullptr || freopen("/dev/null", "w", stdout) == nullptr) {
            // _exit and not exit: the child is a copy of the test, and exit would run the test's
            // exit handlers and flush its buffered output a second time.
            _exit(127);
        }
        const std::string script = wztest::SourcePath("scripts/store.sh");
        std::vector<char*> argv{const_cast<char*>("bash"), const_cast<char*>(script.c_str())};
        for (const std::string& a : args) {
            argv.push_back(const_cast<char*>(a.c_str()));
        }
        argv.push_back(nullptr);
        execv("/bin/bash", argv.data());
        // Reached when execv failed, as it does not return otherwise; 127 is what a shell gives
        // for a command it cannot run.
        _exit(127);
    }
}

bool Store::WaitFor(int cabinets, int64_t budget, const std::function<bool()>& done)
{
    // As a step's budget: from the first frame count of the wait (the barrier's first go may come
    // after the wait began).
    int64_t from = GameFrames();
    std::string over;
    const bool held = UntilStall(cabinets, [&] {
        from = from < 0 ? GameFrames() : from;
        // With a budget of 3600 and a first count of 1200, frame 4800 still passes and 4801 ends
        // the wait. The budget is judged before done, so a condition that comes true too late does
        // not count.
        over = roadkit::OverBudget(budget, from, GameFrames());
        return !over.empty() || done();
    });
    const int64_t now = GameFrames();
    printf("store wait: %lld of %lld frames%s\n", static_cast<long long>(from >= 0 && now >= 0 ? now - from : -1),
           static_cast<long long>(budget), over.empty() ? "" : ": over its budget");
    fflush(stdout);
    // UntilStall also returns true when the budget ran out, so only an empty text in over tells
    // that done held.
    return held && over.empty();
}

// Asks done until it holds and gives up when the watched files' total size has not changed for
// more than kStallSeconds. This limit is in real time, unlike the frame budgets, so it also ends a
// wait in which no frame is counted at all. A file not there yet counts as 0 bytes, and its first
// bytes are progress.
bool Store::UntilStall(int cabinets, const std::function<bool()>& done)
{
    size_t seen = 0;
    time_t last = time(nullptr);
    while (!done()) {
        // What the store wrote so far: its files' sizes (no copy of them at each look).
        size_t now = 0;
        std::vector<std::string> files = {m_dir + "/store.out", m_dir + "/wzfakemaster.log"};
        for (int k = 1; k <= cabinets; ++k) {
            files.push_back(m_dir + "/cabinet" + std::to_string(k) + "/program.log");
        }
        for (const std::string& file : files) {
            struct stat st;
            now += stat(file.c_str(), &st) == 0 ? size_t(st.st_size) : 0;
        }
        if (now != seen) {
            seen = now;
            last = time(nullptr);
            wztest::StallNet_Progress();
        } else if (time(nullptr) - last > wztest::ProgramRun::kStallSeconds) {
            return false;
        }
        if (!m_watching) { // watching a held store, the wait for the next picture was the pause
            struct timespec step = {0, 200 * 1000 * 1000};
            nanosleep(&step, nullptr);
        }
    }
    return true;
}

// Gives the script's exit status, 128 plus the signal if a signal ended it (137 for SIGKILL, 9),
// or -1 if it is still there after 1200 looks 100 ms apart, about two minutes. After -1 m_pid is
// kept, so the destructor can still kill it.
int Store::Interrupt()
{
    if (m_frames != nullptr) {
        m_frames->Stop(); // the cabinets' way out goes at their own pace
    }
    kill(m_pid, SIGINT);
    for (int i = 0; i < 1200; ++i) {
        int status = 0;
        if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
            // The pid is reaped and may be given to another process, so it must not be signalled
            // again.
            m_pid = -1;
            return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
        }
        struct timespec step = {0, 100 * 1000 * 1000};
        nanosleep(&step, nullptr);
    }
    return -1;
}

std::string Store::Display() const
{
    const std::string out = Out();
    const std::string key = "the store's X display: ";
    const size_t at = out.find(key);
    // The name is the rest of the key's line. If the newline is not written yet, the length comes
    // out larger than what is left and substr takes all there is.
    return at == std::string::npos ? "" : out.substr(at + key.size(), out.find('\n', at) - at - key.size());
}

StoreScreen::StoreScreen(const std::string& display) : m_d(XOpenDisplay(display.c_str())) {}

StoreScreen::~StoreScreen()
{
    m_image.reset(); // its shared memory let go while the connection is open
    if (m_d != nullptr) {
        XCloseDisplay(m_d);
    }
}

bool StoreScreen::Read(int k, wztest::Frame* f)
{
    if (m_image == nullptr) {
        m_image = std::make_unique<wztest::WindowImage>(m_d);
    }
    // The windows stand side by side on one root window, and cabinets count from 1: cabinet 3's
    // picture begins two window widths from the left.
    return m_image->Read(DefaultRootWindow(m_d), wztest::kWindowWidth * (k - 1), 0, f);
}

void StoreScreen::Touch(int k, int x, int y)
{
    // The pointer is moved first, since a button event has no place of its own and lands where the
    // pointer stands. The sync sends the buffered events and waits until the server has handled
    // them.
    XTestFakeMotionEvent(m_d, DefaultScreen(m_d), wztest::kWindowWidth * (k - 1) + x, y, CurrentTime);
    XTestFakeButtonEvent(m_d, 1, True, CurrentTime);
    XTestFakeButtonEvent(m_d, 1, False, CurrentTime);
    XSync(m_d, False);
}

void StoreScreen::TouchFound(int k, const wztest::Frame& f, const char* what,
                             const std::function<roadkit::Spot(const wztest::Frame&)>& find)
{
    roadkit::TouchFound(&f, what, find, [&](int x, int y) { Touch(k, x, y); });
}

bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const std::vector<int>& which, const StoreStep& step,
                 std::string* missing, const std::string& shots)
{
    // These lists go by the place in which, not by the cabinet: with which = {2}, seen[0] is
    // cabinet 2's.
    std::vector<bool> seen(which.size(), false);
    // Held: the picture at which each window became due and was seen (where the step's pictures go).
    std::vector<int64_t> dueAt(which.size(), -1), seenAt(which.size(), -1);
    wztest::Frame f;
    const int plan = step.Plan();
    // A step that can tell when it is due begins at the resting rate and goes over to its own plan
    // once a window is due; one that cannot may be seen at once and begins with its plan.
    store.Draw(step.due ? Store::kRestPictures : plan);
    // The budget counts from the first frame count of the step (the barrier's first go may come
    // after the step began).
    int64_t from = store.GameFrames();
    std::string over;
    const bool done = store.WatchWindows(cabinets, [&] {
        from = from < 0 ? store.GameFrames() : from;
        over = roadkit::OverBudget(step.budget, from, store.GameFrames());
        if (!over.empty()) {
            return true;
        }
        bool all = true;
        bool looking = false;
        for (size_t i = 0; i < which.size(); ++i) {
            const int k = which[i];
            // A window once seen stays seen and is not read again, so the windows may show the
            // step at different times.
            const bool due = !seen[i] && step.DueOn(store, k);
            looking = looking || due;
            dueAt[i] = due && dueAt[i] < 0 ? store.Pictures() : dueAt[i];
            // The order spares work: a window is read from the X server only when due, and judged
            // only when the read succeeded.
            if (due && screen.Read(k, &f) && step.seen(k, f)) {
                seen[i] = true;
                seenAt[i] = store.Pictures();
                if (!shots.empty()) {
                    std::string name = step.name;
                    for (char& c : name) {
                        // Makes a file name of the step's name: "the pair training, gains allowed"
                        // becomes "the_pair_training__gains_allowed", then the cabinet's number.
                        c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                    }
                    wztest::SavePng(f, shots + "/" + name + "_" + std::to_string(k) + ".png");
                }
            }
            all = all && seen[i];
        }
        store.Draw(looking ? plan : Store::kRestPictures);
        return all;
    });
    const int64_t now = store.GameFrames();
    printf("store step: %s: %lld of %lld frames\n", step.name, static_cast<long long>(from >= 0 ? now - from : -1),
           static_cast<long long>(step.budget));
    if (store.Held()) {
        std::string told;
        for (size_t i = 0; i < which.size(); ++i) {
            told += " cabinet " + std::to_string(which[i]) + " due at " + std::to_string(dueAt[i]) + ", seen at " +
                    std::to_string(seenAt[i]) + ";";
        }
        printf("store pictures: %s:%s\n", step.name, told.c_str());
    }
    // The text is made anew at each call, so one string can serve step after step. It names each
    // unseen cabinet, with its saved picture if there is one, and ends with the budget's text when
    // that ran out.
    missing->clear();
    for (size_t i = 0; i < which.size(); ++i) {
        const int k = which[i];
        if (!seen[i]) {
            *missing += " " + std::to_string(k);
            // What the window showed instead, beside the test's output.
            if (screen.Read(k, &f) &&
                wztest::SavePng(f, ::testing::TempDir() + "store_window_" + std::to_string(k) + ".png")) {
                *missing += " (" + ::testing::TempDir() + "store_window_" + std::to_string(k) + ".png)";
            }
        }
    }
    *missing += over;
    return done && over.empty();
}
bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const StoreStep& step, std::string* missing,
                 const std::string& shots)
{
    std::vector<int> all;
    for (int k = 1; k <= cabinets; ++k) {
        all.push_back(k);
    }
    return WaitWindows(store, screen, cabinets, all, step, missing, shots);
}
bool AttractShown(const wztest::Frame& f)
{
    constexpr wztest::Box kMiddle = {256, 192, 767, 575};
    // Three quarters of the middle box: 147,456 of its 512 x 384 = 196,608 pixels must be of one
    // logo's cell; the two logos are not added up.
    constexpr int kFilled = 512 * 384 * 3 / 4;
    return wztest::CellPixels(f, kMiddle, wzdev::kAttractMakerLogoCell) > kFilled ||
           wztest::CellPixels(f, kMiddle, wzdev::kAttractServiceLogoCell) > kFilled;
}
// The newline belongs to the text sought, so that a mode whose number merely begins with 2 is not
// counted.
int AttractRuns(const std::string& log) { return int(Count(log, "> Mode  2\n")); }
int QualifyingResults(const std::string& log) { return int(Count(log, "[GameMgr2] Mode RESULT\n")); }
int PlayEnds(const std::string& log)
{
    return int(Count(log, "!!!!!!!    GameEnd   !!!!!!!!") + Count(log, "!!!!!!!    ContinueStart0   !!!!!!!!"));
}
// The attract screen alone is not enough: the log must also tell more attract runs than
// attractRunsBefore, so a run from before the match does not pass for its end.
bool MatchOver(Store& store, int k, const wztest::Frame& f, int attractRunsBefore)
{
    // The mode select again: its decide circle's words, in whichever state.
    const wzdev::EntryBox d = wzdev::ModeSelectDecideBox();
    // The circle's box with 8 pixels more on each side: a centre at 512 and a width of 100 give
    // 454 to 570.
    const wztest::Box decide = {int(d.x - d.w / 2) - 8, int(d.y - d.h / 2) - 8, int(d.x + d.w / 2) + 8,
                                int(d.y + d.h / 2) + 8};
    return wztest::FindText(f, wzdev::kModeSelectDecideWords, nullptr, decide, wzdev::kModeSelectDecideScale) ||
           (AttractShown(f) && AttractRuns(store.Cabinet(k)) > attractRunsBefore);
}
bool MatchOverDue(const std::string& log, int playEndsBefore) { return PlayEnds(log) > playEndsBefore; }
StoreStep MatchOverStep(const char* name, int64_t budget, Store& store, const std::vector<int>& attractRunsBefore)
{
    // The counts are taken when the step is made, so it must be made before the play ends: an end
    // already logged would be counted in and a further one awaited. The lists are copied into the
    // step, but the store is held by reference and must outlive it.
    std::vector<int> playEndsBefore;
    for (size_t k = 1; k <= attractRunsBefore.size(); ++k) {
        playEndsBefore.push_back(PlayEnds(store.Cabinet(int(k))));
    }
    return {name,
            budget,
            [&store, attractRunsBefore, playEndsBefore](int k, const wztest::Frame& f) {
                return MatchOverDue(store.Cabinet(k), playEndsBefore[size_t(k - 1)]) &&
                       MatchOver(store, k, f, attractRunsBefore[size_t(k - 1)]);
            },
            true,
            [&store, playEndsBefore](int k) { return MatchOverDue(store.Cabinet(k), playEndsBefore[size_t(k - 1)]); },
            Store::kLongStayPictures};
}
std::string PlayLog(const std::string& dir, int k)
{
    const std::string book = dir + "/cabinet" + std::to_string(k) + "/sysroot/home/disk1/share/book";
    std::string first;
    if (DIR* d = opendir(book.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
            // readdir gives names in no set order, so the smallest is kept. The order is that of
            // text, not of numbers: "qlog_10" comes before "qlog_9".
            if (name.rfind("qlog_", 0) == 0 && (first.empty() || name < first)) {
                first = name;
            }
        }
        closedir(d);
    }
    std::string text;
    gzFile f = first.empty() ? nullptr : gzopen((book + "/" + first).c_str(), "rb"); // plain files too
    if (f != nullptr) {
        char buf[4096];
        // gzread gives 0 at the end and -1 on an error; both end the loop, and what was read until
        // then is returned.
        for (int n = gzread(f, buf, sizeof buf); n > 0; n = gzread(f, buf, sizeof buf)) {
            text.append(buf, size_t(n));
        }
        gzclose(f);
    }
    return text;
}
LoggedMatch ReadMatch(const std::string& log)
{
    LoggedMatch m;
    // Four names from the start, so a member without a "!PL" line keeps an empty one and the list
    // can be indexed by member.
    m.names.assign(4, "");
    size_t at = 0;
    while (at < log.size()) {
        size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end;
        std::string line = log.substr(at, end - at);
        at = end + 1;
        if (!line.empty() && line.back() == '\r') {
            line.pop_back();
        }
        const size_t comma = line.find(',');
        const std::string rest = comma == std::string::npos ? "" : line.substr(comma + 1);
        int member = -1;
        char name[64] = {};
        // "!PL 2,0,ABC,9" gives member 2 the name "ABC": the second number is skipped and the name
        // ends at the next comma, or after 63 characters. An empty name does not match, and a
        // member outside 0 to 3 is passed over, which keeps the index within the list.
        if (sscanf(line.c_str(), "!PL %d,%*d,%63[^,]", &member, name) == 2 && member >= 0 && member < 4) {
            m.names[size_t(member)] = name;
        } else if (line.rfind("!SC4 ", 0) == 0) {
            m.scores.push_back(rest);
            // The letters stand between the five characters of "!SC4 " and the first comma: "!SC4
            // AB,10,20" gives the letters "AB" and the scores "10,20". Both lists grow together,
            // so one index serves both.
            m.letters.push_back(line.substr(5, comma == std::string::npos ? std::string::npos : comma - 5));
        } else if (line.rfind("!RANK ", 0) == 0) {
            m.ranks.push_back(rest);
        }
    }
    return m;
}
std::string GatedStoreSkip(const std::string& what)
{
    // An empty answer means the test runs. The variable's being set is what counts, not its value,
    // so even "0" lets it play; then missing data may still give a reason to skip.
    if (getenv("WZ_STORE_MATCH") == nullptr) {
        return what + " on a fast machine: its cabinets run paced and draw every picture (not held), which for a "
                      "four-cabinet match came to about 2,300 s of CPU, beyond the test command's share of two cores: "
                      "WZ_STORE_MATCH=1 plays it";
    }
    return wztest::ProgramRun::MissingData();
}
std::unique_ptr<StoreScreen> StartScripted(Store& store, int cabinets, const std::vector<std::string>& more)
{
    std::vector<std::string> args = {std::to_string(cabinets), "--scripted", "7"};
    const char* step = getenv("WZ_STORE_FRAME_STEP");
    // Unset or empty means 3. A "0" turns off both the frame step and the held barrier.
    step = step != nullptr && *step != '\0' ? step : "3";
    if (strcmp(step, "0") != 0) {
        args.insert(args.end(), {"--frame-step", step});
    }
    args.insert(args.end(), more.begin(), more.end());
    // The barrier must be up before the script starts, since its port is among the script's
    // arguments. With port 0 the cabinets get no port and are not held.
    if (const int port = strcmp(step, "0") != 0 ? store.StartHeldBarrier(atoi(step)) : 0; port > 0) {
        args.insert(args.end(), {"--frame-barrier-port", std::to_string(port)});
    }
    store.Start(args);
    return OpenScreen(store, cabinets);
}
// From the store's start the first round began at frame 8,823 (four guests).
const StoreStep kNationalQuiz = {"the national match's quiz", 36000,
                                 [](int, const wztest::Frame& f) { return QuizShown(f); }, true};
void SeeSteps(Store& store, StoreScreen& screen, int cabinets, const std::vector<StoreStep>& steps)
{
    const char* shots = getenv("WZ_STORE_SHOTS");
    std::string late;
    for (const StoreStep& step : steps) {
        // A failed ASSERT leaves this function alone, not the test, so callers wrap it in
        // ASSERT_NO_FATAL_FAILURE to stop there as well.
        ASSERT_TRUE(WaitWindows(store, screen, cabinets, step, &late, shots != nullptr ? shots : ""))
            << step.name << ": not on the windows of cabinets" << late << "\n"
            << store.All(cabinets);
        store.Figure(step.name);
    }
}
void PlayToTheEnd(Store& store, StoreScreen& screen, int cabinets, const char* end, int64_t endBudget,
                  const StoreStep& quiz, const std::vector<StoreStep>& after)
{
    std::vector<StoreStep> steps = {quiz};
    steps.insert(steps.end(), after.begin(), after.end());
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, screen, cabinets, steps));
    // Counted after the quiz and the later steps were seen, so the attract runs from before the
    // match are in the count and a new one tells its end.
    std::vector<int> attractRuns;
    for (int k = 1; k <= cabinets; ++k) {
        attractRuns.push_back(AttractRuns(store.Cabinet(k)));
    }
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, screen, cabinets, {MatchOverStep(end, endBudget, store, attractRuns)}));
}
int32_t CellAt(const wztest::Frame& f, float x, float y)
{
    // A box of 10 x 10 pixels about the point, of which 80 of 100 must be of the cell; -1 when
    // none of the cells 0 to 15 fills it so far.
    const wztest::Box b = {int(x) - 5, int(y) - 5, int(x) + 4, int(y) + 4};
    for (int32_t c = 0; c < 16; ++c) {
        if (wztest::CellPixels(f, b, c) >= 80) {
            return c;
        }
    }
    return -1;
}
std::vector<std::string> DownReasons(const std::string& log)
{
    std::vector<std::string> reasons;
    const std::string key = "Network Down Request!! : ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        const size_t from = at + key.size();
        // The reason is the one word after the key, up to a space or the line's end; in a log that
        // stops there it is the rest. Repeated reasons are kept, in the log's order.
        const size_t end = log.find_first_of(" \n", from);
        reasons.push_back(log.substr(from, end == std::string::npos ? std::string::npos : end - from));
    }
    return reasons;
}

} // namespace storekit
