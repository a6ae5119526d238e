// store_display_test.cpp -- a store on one machine, end to end: scripts/store.sh as a developer
// starts it (its own Xvfb, wzmatchd, the store master with its road, scripted cabinets side by
// side), read off its logs and its X screen, and ended as a Ctrl-C ends it.
//
// The waits follow what the store puts out (log lines, each cabinet's windows); a wait fails only
// when nothing new comes for ProgramRun::kStallSeconds, so a slow or loaded machine is slower,
// never wrong.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "app/config/configrecords.h"
#include "game/player/iccarddata.h"
#include "game/player/servrecords.h"
#include "host/sysroot.h"
#include "hostsim/master/fakeplayerstore.h"
#include "hostsim/sim_icreader.h"
#include "program/programrun_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "screens/ingame/leastscreen.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/battletypeparams.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/storecarddata.h"
#include "tools/devdata/storefightdata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/trainingparams.h"

namespace {

std::string ReadFile(const std::string& path) { return wztest::ReadWholeFile(path); }

size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}

class Store {
public:
    explicit Store(const std::string& dir) : m_dir(dir) {}
    // Still running: ended as a Ctrl-C ends it (its helpers run in sessions of their own).
    ~Store()
    {
        if (m_pid > 0 && Interrupt() < 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
    }

    // scripts/store.sh with its arguments, on an X server of its own, its output in store.out.
    void Start(const std::vector<std::string>& args)
    {
        m_pid = fork();
        if (m_pid == 0) {
            setsid();
            // A test started in the background of a shell inherits an ignored SIGINT, which bash
            // then cannot trap: the script's Ctrl-C must reach its trap.
            signal(SIGINT, SIG_DFL);
            unsetenv("DISPLAY");
            setenv("WZ_NO_BUILD", "1", 1);
            setenv("WZ_BUILD_DIR", wztest::BuildPath(".").c_str(), 1); // this test's own build
            setenv("WZ_STORE_DIR", m_dir.c_str(), 1);
            const std::string out = m_dir + "/store.out";
            if (freopen(out.c_str(), "w", stderr) == nullptr || freopen("/dev/null", "w", stdout) == nullptr) {
                _exit(127);
            }
            const std::string script = wztest::SourcePath("scripts/store.sh");
            std::vector<char*> argv{const_cast<char*>("bash"), const_cast<char*>(script.c_str())};
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv("/bin/bash", argv.data());
            _exit(127);
        }
    }
    std::string Out() const { return ReadFile(m_dir + "/store.out"); }
    std::string Master() const { return ReadFile(m_dir + "/wzfakemaster.log"); }
    std::string Cabinet(int k) const { return ReadFile(m_dir + "/cabinet" + std::to_string(k) + "/program.log"); }
    std::string All(int cabinets) const
    {
        std::string all = Out() + Master();
        for (int k = 1; k <= cabinets; ++k) {
            all += Cabinet(k);
        }
        return all;
    }

    // Waits until done holds; false when nothing the store writes changes for the stall time.
    bool WaitFor(int cabinets, const std::function<bool()>& done)
    {
        size_t seen = 0;
        time_t last = time(nullptr);
        while (!done()) {
            const size_t now = All(cabinets).size();
            if (now != seen) {
                seen = now;
                last = time(nullptr);
            } else if (time(nullptr) - last > wztest::ProgramRun::kStallSeconds) {
                return false;
            }
            struct timespec step = {0, 200 * 1000 * 1000};
            nanosleep(&step, nullptr);
        }
        return true;
    }
    // The Ctrl-C of the terminal (to the script alone: its helpers run in sessions of their
    // own), then the script's exit status; -1 when it did not end.
    int Interrupt()
    {
        kill(m_pid, SIGINT);
        for (int i = 0; i < 1200; ++i) {
            int status = 0;
            if (waitpid(m_pid, &status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
            }
            struct timespec step = {0, 100 * 1000 * 1000};
            nanosleep(&step, nullptr);
        }
        return -1;
    }
    // The store's X display, as the script named it ("" before).
    std::string Display() const
    {
        const std::string out = Out();
        const std::string key = "the store's X display: ";
        const size_t at = out.find(key);
        return at == std::string::npos ? "" : out.substr(at + key.size(), out.find('\n', at) - at - key.size());
    }

private:
    std::string m_dir;
    pid_t m_pid = -1;
};

// The frame figures the script wrote for cabinet k once it had ended ("cabinet k: frames: ...";
// the program's own line, hostsim/sim_frames.h), "" when none.
std::string FrameFigures(const std::string& out, int k)
{
    const std::string key = "cabinet " + std::to_string(k) + ": frames: ";
    const size_t at = out.find(key);
    return at == std::string::npos ? "" : out.substr(at, out.find('\n', at) - at);
}

// The lit pixels of each 1024 x 768 strip of the store's screen, left to right.
std::vector<long> LitPerWindow(const std::string& display, int windows)
{
    std::vector<long> lit;
    Display* d = XOpenDisplay(display.c_str());
    if (d == nullptr) {
        return lit;
    }
    for (int k = 0; k < windows; ++k) {
        XImage* image = XGetImage(d, DefaultRootWindow(d), 1024 * k, 0, 1024, 768, AllPlanes, ZPixmap);
        long n = 0;
        for (int y = 0; image != nullptr && y < 768; y += 4) {
            for (int x = 0; x < 1024; x += 4) {
                n += (XGetPixel(image, x, y) & 0xFFFFFF) != 0 ? 1 : 0;
            }
        }
        if (image != nullptr) {
            XDestroyImage(image);
        }
        lit.push_back(n);
    }
    XCloseDisplay(d);
    return lit;
}

// Two scripted cabinets of a store: each boots in its own window beside the other, drops its
// coins and starts a game: both ask the store master to clean up their game root (request 17), each
// over its own connection, and go on through the card mode and the character select to the mode
// select, where the national match passes its entry check on both. A Ctrl-C ends the cabinets in
// their orderly shut-down, then the master.
TEST(Store, TwoScriptedCabinetsPlayACreditEachToTheNationalMatchAndACtrlCEndsTheStoreInOrder)
{
    const std::string missing = wztest::ProgramRun::MissingData();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    wztest::TempDir dir;
    Store store(dir.Path());
    store.Start({"2", "--scripted", "5"});
    ASSERT_TRUE(store.WaitFor(2, [&] { return Count(store.Master(), "request 16 from") >= 2; }))
        << "both cabinets reach the store master\n"
        << store.All(2);
    ASSERT_TRUE(store.WaitFor(2, [&] {
        return Count(store.Cabinet(1), "GameStart") == 1 && Count(store.Cabinet(2), "GameStart") == 1;
    })) << store.All(2);
    ASSERT_TRUE(store.WaitFor(2, [&] {
        const std::string m = store.Master();
        return m.find("request 17 from cabinet connection 0") != std::string::npos &&
               m.find("request 17 from cabinet connection 1") != std::string::npos;
    })) << store.All(2);
    // The mode select's national entry check passed on both.
    ASSERT_TRUE(store.WaitFor(2, [&] {
        return Count(store.Cabinet(1), "Zenkoku Entry Check 1") == 1 &&
               Count(store.Cabinet(2), "Zenkoku Entry Check 1") == 1;
    })) << store.All(2);
    // Side by side: each window's strip of the screen holds its own picture. A window can be
    // between two screens (a fade) when it is read: it is read again while the cabinets go on.
    std::vector<long> lit;
    int reads = 0;
    store.WaitFor(2, [&] {
        lit = LitPerWindow(store.Display(), 2);
        return (lit.size() == 2 && lit[0] > 1000 && lit[1] > 1000) || ++reads >= 300;
    });
    ASSERT_EQ(lit.size(), 2u) << "the store's X display " << store.Display();
    EXPECT_GT(lit[0], 1000);
    EXPECT_GT(lit[1], 1000);

    EXPECT_EQ(store.Interrupt(), 0) << store.All(2);
    for (int k = 1; k <= 2; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        EXPECT_NE(store.Cabinet(k).find("MyApp::Finalize() End"), std::string::npos) << "the orderly shut-down";
        struct stat st;
        EXPECT_EQ(
            stat((dir.Path() + "/cabinet" + std::to_string(k) + "/sysroot/var/lib/hostsim/sram.bin").c_str(), &st), 0)
            << "its own backup memory";
    }
    EXPECT_NE(store.Master().find("wzfakemaster: stopped"), std::string::npos);
    EXPECT_NE(store.Out().find("cabinet 2: CPU "), std::string::npos) << "the figures on the way out";
    // Each program's frames, printed as it ended: both were in a game (from the coins to the mode
    // select), and its frames are there.
    for (int k = 1; k <= 2; ++k) {
        const std::string figures = FrameFigures(store.Out(), k);
        EXPECT_NE(figures.find(" frames in "), std::string::npos) << "cabinet " << k << ": " << store.Out();
        EXPECT_NE(figures.find(" ms a frame"), std::string::npos) << figures;
    }
}

// ---- a whole match: every cabinet's window read in its strip of the store's screen

// Cabinet k's window (1 = left): its 1024 x 768 strip of the store's screen.
class StoreScreen {
public:
    explicit StoreScreen(const std::string& display) : m_d(XOpenDisplay(display.c_str())) {}
    ~StoreScreen()
    {
        if (m_d != nullptr) {
            XCloseDisplay(m_d);
        }
    }
    bool Open() const { return m_d != nullptr; }
    bool Read(int k, wztest::Frame* f)
    {
        XImage* image = XGetImage(m_d, DefaultRootWindow(m_d), wztest::kWindowWidth * (k - 1), 0, wztest::kWindowWidth,
                                  wztest::kWindowHeight, AllPlanes, ZPixmap);
        if (image == nullptr) {
            return false;
        }
        f->px.resize(size_t(wztest::kWindowWidth) * wztest::kWindowHeight);
        // The 24-bit screen's usual picture (32 bits a pixel, the machine's byte order) is copied
        // row by row; a pixel call each would make a round of four windows slower than a screen
        // that shows for a few seconds.
        const bool direct = image->bits_per_pixel == 32 && image->red_mask == 0xFF0000 && image->green_mask == 0xFF00 &&
                            image->blue_mask == 0xFF &&
                            image->byte_order == (__BYTE_ORDER__ == __ORDER_LITTLE_ENDIAN__ ? LSBFirst : MSBFirst);
        for (int y = 0; y < wztest::kWindowHeight; ++y) {
            uint32_t* row = &f->px[size_t(y) * wztest::kWindowWidth];
            if (direct) {
                memcpy(row, image->data + size_t(y) * size_t(image->bytes_per_line), size_t(wztest::kWindowWidth) * 4);
                for (int x = 0; x < wztest::kWindowWidth; ++x) {
                    row[x] &= 0xFFFFFFu;
                }
                continue;
            }
            for (int x = 0; x < wztest::kWindowWidth; ++x) {
                row[x] = uint32_t(XGetPixel(image, x, y)) & 0xFFFFFFu;
            }
        }
        XDestroyImage(image);
        return true;
    }

private:
    Display* m_d;
};

// The store's screen once the script has named its X server (null when the store stalled first).
std::unique_ptr<StoreScreen> OpenScreen(Store& store, int cabinets)
{
    std::unique_ptr<StoreScreen> screen;
    if (!store.WaitFor(cabinets, [&] { return !store.Display().empty(); })) {
        return nullptr;
    }
    // The X server is there once the script named it; its windows come with the cabinets.
    const bool open = store.WaitFor(cabinets, [&] {
        screen = std::make_unique<StoreScreen>(store.Display());
        return screen->Open();
    });
    return open ? std::move(screen) : nullptr;
}

// A step of the store's road: what each window shows once its cabinet has come there.
struct StoreStep {
    const char* name;
    std::function<bool(int k, const wztest::Frame&)> seen; // on cabinet k's window
};

// Reads the windows of the cabinets named (1 = left) again and again until each of them has shown
// the step (a window that showed it is not read again: the others may come later); the store
// stalls when none of its first `cabinets` writes anything new. False when the store stalled
// first; which cabinets had not come there in *missing.
bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const std::vector<int>& which, const StoreStep& step,
                 std::string* missing, const std::string& shots = "")
{
    std::vector<bool> seen(which.size(), false);
    wztest::Frame f;
    const bool done = store.WaitFor(cabinets, [&] {
        bool all = true;
        for (size_t i = 0; i < which.size(); ++i) {
            const int k = which[i];
            if (!seen[i] && screen.Read(k, &f) && step.seen(k, f)) {
                seen[i] = true;
                if (!shots.empty()) {
                    std::string name = step.name;
                    for (char& c : name) {
                        c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                    }
                    wztest::SavePng(f, shots + "/" + name + "_" + std::to_string(k) + ".png");
                }
            }
            all = all && seen[i];
        }
        return all;
    });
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
    return done;
}
bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const StoreStep& step, std::string* missing,
                 const std::string& shots = "")
{
    std::vector<int> all;
    for (int k = 1; k <= cabinets; ++k) {
        all.push_back(k);
    }
    return WaitWindows(store, screen, cabinets, all, step, missing, shots);
}

// Each window walks the steps on its own: cabinet k's window is read for its next step as soon as
// it showed the one before, whatever the other windows show (a cabinet out of the match early, the
// last two of a qualifying say, goes on through its game over and into the next game while the
// play-off's two play on). Same stall, shots and missing report as WaitWindows: *missing names the
// cabinets that did not come through, each with the step it waited for.
bool WalkWindows(Store& store, StoreScreen& screen, int cabinets, const std::vector<StoreStep>& steps,
                 std::string* missing, const std::string& shots = "")
{
    std::vector<size_t> next(size_t(cabinets) + 1, 0);
    wztest::Frame f;
    const bool done = store.WaitFor(cabinets, [&] {
        bool all = true;
        for (int k = 1; k <= cabinets; ++k) {
            size_t& at = next[size_t(k)];
            if (at < steps.size() && screen.Read(k, &f) && steps[at].seen(k, f)) {
                if (!shots.empty()) {
                    std::string name = steps[at].name;
                    for (char& c : name) {
                        c = isalnum(static_cast<unsigned char>(c)) ? c : '_';
                    }
                    wztest::SavePng(f, shots + "/" + name + "_" + std::to_string(k) + ".png");
                }
                ++at;
            }
            all = all && at >= steps.size();
        }
        return all;
    });
    missing->clear();
    for (int k = 1; k <= cabinets; ++k) {
        if (next[size_t(k)] < steps.size()) {
            *missing += " " + std::to_string(k) + " (at \"" + steps[next[size_t(k)]].name + "\"";
            if (screen.Read(k, &f) &&
                wztest::SavePng(f, ::testing::TempDir() + "store_window_" + std::to_string(k) + ".png")) {
                *missing += ", " + ::testing::TempDir() + "store_window_" + std::to_string(k) + ".png";
            }
            *missing += ")";
        }
    }
    return done;
}

// The question band of the four-player quiz (the common quiz screen's sheets): its yellow question
// frames across the top of the window, an eighth of the band at least (the screens before the
// match show no yellow there).
constexpr wztest::Box kQuestionBand = {0, 0, wztest::kWindowWidth - 1, 199};
constexpr int32_t kQuestionFrameCell = 15;
bool QuizShown(const wztest::Frame& f)
{
    return wztest::CellPixels(f, kQuestionBand, kQuestionFrameCell) > wztest::kWindowWidth * 200 / 8;
}
// The attract mode's title: its maker logo or its network-service logo fills the middle.
bool AttractShown(const wztest::Frame& f)
{
    constexpr wztest::Box kMiddle = {256, 192, 767, 575};
    constexpr int kFilled = 512 * 384 * 3 / 4;
    return wztest::CellPixels(f, kMiddle, wzdev::kAttractMakerLogoCell) > kFilled ||
           wztest::CellPixels(f, kMiddle, wzdev::kAttractServiceLogoCell) > kFilled;
}

// The attract mode's runs a cabinet's log has begun ("Mode  2" of the mode control).
int AttractRuns(const std::string& log) { return int(Count(log, "> Mode  2\n")); }

// A cabinet's match has ended: its window shows the mode select's heading when its player took
// the continue the result offered, or the attract mode's title (the game over) once its log has
// begun the attract mode more often than the runs given (those before the match): the attract's
// logo colours alone are no proof, a four-player screen's middle panel has the same blue.
// The heading is looked for on the select's first line only (a whole window's search each round
// of the windows would slow the rounds).
bool MatchOver(Store& store, int k, const wztest::Frame& f, int attractRunsBefore)
{
    constexpr wztest::Box kHeading = {LEASTSCREEN_X - 8, LEASTSCREEN_Y - 8, wztest::kWindowWidth - 1,
                                      LEASTSCREEN_Y + LEASTSCREEN_LINE - 8};
    return wztest::FindText(f, "MODE SELECT", nullptr, kHeading) ||
           (AttractShown(f) && AttractRuns(store.Cabinet(k)) > attractRunsBefore);
}
StoreStep MatchOverStep(const char* name, Store& store, const std::vector<int>& attractRunsBefore)
{
    return {name, [&store, attractRunsBefore](int k, const wztest::Frame& f) {
                return MatchOver(store, k, f, attractRunsBefore[size_t(k - 1)]);
            }};
}

// A cabinet's play log of the match: the share folder's first "qlog" file (a game that goes on
// after it starts the next), gzip-packed once the game ended, as it is delivered.
std::string PlayLog(const std::string& dir, int k)
{
    const std::string book = dir + "/cabinet" + std::to_string(k) + "/sysroot/home/disk1/share/book";
    std::string first;
    if (DIR* d = opendir(book.c_str())) {
        while (dirent* e = readdir(d)) {
            const std::string name = e->d_name;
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
        for (int n = gzread(f, buf, sizeof buf); n > 0; n = gzread(f, buf, sizeof buf)) {
            text.append(buf, size_t(n));
        }
        gzclose(f);
    }
    return text;
}

// The match as a play log holds it, told alike on every cabinet: its players by member number
// ("!PL member,position,name,kind"), its score lines by member ("!SC4 kinds,scores": the kinds
// mark the cabinet's own player "M") and its final ranks in order ("!RANK position,name,score,
// time"). Positions and kinds are each cabinet's own view; they are left out.
struct LoggedMatch {
    std::vector<std::string> names;   // by member number
    std::vector<std::string> scores;  // each score line's scores
    std::vector<std::string> letters; // each score line's kinds, by member number
    std::vector<std::string> ranks;   // name, score, time, first place first
};
LoggedMatch ReadMatch(const std::string& log)
{
    LoggedMatch m;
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
        if (sscanf(line.c_str(), "!PL %d,%*d,%63[^,]", &member, name) == 2 && member >= 0 && member < 4) {
            m.names[size_t(member)] = name;
        } else if (line.rfind("!SC4 ", 0) == 0) {
            m.scores.push_back(rest);
            m.letters.push_back(line.substr(5, comma == std::string::npos ? std::string::npos : comma - 5));
        } else if (line.rfind("!RANK ", 0) == 0) {
            m.ranks.push_back(rest);
        }
    }
    return m;
}

// The quiz kinds of the one-against-one questions in a play log, in order ("!Q kind,...,HU|CP,M|S":
// the play-off's VS; the four-player and training questions are marked "4P" and "TR").
std::vector<int> VsQuestionKinds(const std::string& log)
{
    std::vector<int> kinds;
    for (size_t at = log.find("!Q "); at != std::string::npos; at = log.find("!Q ", at + 1)) {
        const size_t end = log.find_first_of("\r\n", at);
        const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        int kind = -1;
        if ((line.find(",HU,") != std::string::npos || line.find(",CP,") != std::string::npos) &&
            sscanf(line.c_str(), "!Q %d,", &kind) == 1) {
            kinds.push_back(kind);
        }
    }
    return kinds;
}

// Why a gated store match does not run here ("" when it does): its length (what) is beyond the test
// command's time on two emulated cores unless WZ_STORE_MATCH is set, or the development data is missing.
std::string GatedStoreSkip(const std::string& what)
{
    if (getenv("WZ_STORE_MATCH") == nullptr) {
        return what + " on a fast machine, beyond the test command's time on two emulated cores: WZ_STORE_MATCH=1 "
                      "plays it";
    }
    return wztest::ProgramRun::MissingData();
}

// The store's cabinets, every one with a scripted player (seed 7), and their windows; more: the
// script's further options. The cabinets run in lock-step (--frame-step 3: three frames a frame,
// paced to a twentieth of a second, no cabinet more than a frame ahead of another), so that the
// game's timers count frames, however slowly a loaded machine runs them: three frames a step keep
// the game near its own speed where the cabinets' frames take up to 50 ms. WZ_STORE_FRAME_STEP=N
// steps N frames (1-4), 0 lets the cabinets run free.
std::unique_ptr<StoreScreen> StartScripted(Store& store, int cabinets, const std::vector<std::string>& more = {})
{
    std::vector<std::string> args = {std::to_string(cabinets), "--scripted", "7"};
    const char* step = getenv("WZ_STORE_FRAME_STEP");
    step = step != nullptr && *step != '\0' ? step : "3";
    if (strcmp(step, "0") != 0) {
        args.insert(args.end(), {"--frame-step", step});
    }
    args.insert(args.end(), more.begin(), more.end());
    store.Start(args);
    return OpenScreen(store, cabinets);
}

const StoreStep kNationalQuiz = {"the national match's quiz", [](int, const wztest::Frame& f) { return QuizShown(f); }};

// Every window of the store shows each step in turn; shots into WZ_STORE_SHOTS when set.
void SeeSteps(Store& store, StoreScreen& screen, int cabinets, const std::vector<StoreStep>& steps)
{
    const char* shots = getenv("WZ_STORE_SHOTS");
    std::string late;
    for (const StoreStep& step : steps) {
        ASSERT_TRUE(WaitWindows(store, screen, cabinets, step, &late, shots != nullptr ? shots : ""))
            << step.name << ": not on the windows of cabinets" << late << "\n"
            << store.All(cabinets);
    }
}

// Every window of the store shows the match's quiz (the national one unless given), then each of
// the steps after (the doubles result, say), then the match's end (MatchOverStep, its step named
// end).
void PlayToTheEnd(Store& store, StoreScreen& screen, int cabinets, const char* end,
                  const StoreStep& quiz = kNationalQuiz, const std::vector<StoreStep>& after = {})
{
    std::vector<StoreStep> steps = {quiz};
    steps.insert(steps.end(), after.begin(), after.end());
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, screen, cabinets, steps));
    std::vector<int> attractRuns;
    for (int k = 1; k <= cabinets; ++k) {
        attractRuns.push_back(AttractRuns(store.Cabinet(k)));
    }
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, screen, cabinets, {MatchOverStep(end, store, attractRuns)}));
}

// ---- the qualifying result's board (tools/devdata/matchresultsdata.h), read off a window

// The cell whose colour fills most (four fifths) of the 10 x 10 square at (x, y); -1 none.
int32_t CellAt(const wztest::Frame& f, float x, float y)
{
    const wztest::Box b = {int(x) - 5, int(y) - 5, int(x) + 4, int(y) + 4};
    for (int32_t c = 0; c < 16; ++c) {
        if (wztest::CellPixels(f, b, c) >= 80) {
            return c;
        }
    }
    return -1;
}

// The board's rows by placing, first place first: each its player's name and score.
struct Board {
    std::vector<std::string> names;
    std::vector<int> scores;
    bool operator==(const Board& o) const { return names == o.names && scores == o.scores; }
};
std::string Told(const Board& b)
{
    std::string t;
    for (size_t p = 0; p < b.names.size(); ++p) {
        t += (p == 0 ? "" : " ") + b.names[p] + "," + std::to_string(b.scores[p]);
    }
    return t;
}

// The board as the window shows it: its base, and on each placing's row one of the names (printed
// black on the row's plate) and the score on the row's panel (a digit's cell for each of its
// digits, the blank cell left of the highest, the sign's cell before a negative one). False while
// a row is not whole.
bool ReadBoard(const wztest::Frame& f, const std::vector<std::string>& names, Board* out)
{
    constexpr wztest::Box kBase = {172, 220, 851, 579}; // 800 x 480 at (512, 400), 60 in
    if (wztest::CellPixels(f, kBase, 5) < (kBase.x1 - kBase.x0 + 1) * (kBase.y1 - kBase.y0 + 1) / 4) {
        return false;
    }
    // The text finder reads bright strokes on a darker ground: the black name (its smoothed edges
    // too, half the plate's colour) made bright, the plate dark.
    wztest::Frame dark = f;
    for (uint32_t& px : dark.px) {
        px = (px >> 16 & 0xFF) < 140 && (px >> 8 & 0xFF) < 140 && (px & 0xFF) < 140 ? 0xFFFFFFu : 0u;
    }
    Board b;
    for (int p = 0; p < 4; ++p) {
        const float y = wzdev::kYosenRowY + wzdev::kYosenRowStep * float(p), x = wzdev::kYosenRowX;
        const wztest::Box plate = {int(x) - 176, int(y) - 28, int(x) + 176, int(y) + 28};
        std::string found;
        for (const std::string& name : names) {
            if (wztest::FindText(dark, name, nullptr, plate, 1.25f)) {
                found = name;
                break;
            }
        }
        const int32_t ones = CellAt(f, x + wzdev::kYosenOnesDx, y);
        const int32_t tens = CellAt(f, x + wzdev::kYosenOnesDx - wzdev::kYosenDigitStep, y);
        const int32_t sign = CellAt(f, x + wzdev::kYosenSignDx, y);
        const bool blankTens = tens == wzdev::kYosenDigitBlankCell;
        if (found.empty() || ones < 0 || ones > 9 || (!blankTens && (tens < 1 || tens > 9)) ||
            (sign != wzdev::kYosenDigitBlankCell && sign != wzdev::kResultSignCell)) {
            return false;
        }
        const int value = (blankTens ? 0 : tens * 10) + ones;
        b.names.push_back(found);
        b.scores.push_back(sign == wzdev::kResultSignCell ? -value : value);
    }
    *out = b;
    return true;
}

// Four scripted cabinets of a store, each with a card of its own (store.sh --scripted-cards), meet
// in one national four-player match (wzmatchd forms the party of the four): every window shows the
// match's quizzes, then its qualifying result's board, and each cabinet plays the match to its end
// and its window comes back to the attract mode's title (or a continue's mode select). All four
// windows showed the same board: the four cards' players by placing with their scores, as every
// play log ranks them ("!RANK"), the scores apart and falling with the placing. The four play logs hold the same
// players and score lines, round by round. The store master kept each card's image as its cabinet committed it: its own
// user id and name, one play more than the card had, that play's result code as its placing gives it (the board's third
// and fourth 1 and 0; its first two 3 and 2, as their play-off ended), and the same play record as the card its cabinet
// wrote back.
TEST(Store, FourScriptedCabinetsPlayANationalMatchToItsResult)
{
    if (const std::string skip = GatedStoreSkip("a whole match of four cabinets takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    std::vector<std::string> names;
    for (int k = 1; k <= kCabinets; ++k) {
        names.push_back(wzdev::ScriptedCardName(k));
    }
    // The board, read twice alike (not between two pictures); a window whose match ended first
    // (its log begun the attract again since the quiz, or the mode select) has none.
    auto attractRuns = std::make_shared<std::vector<int>>(kCabinets + 1, -1);
    auto boards = std::make_shared<std::vector<Board>>(kCabinets + 1);
    auto last = std::make_shared<std::vector<Board>>(kCabinets + 1);
    const StoreStep board = {"the qualifying result's board", [=, &store](int k, const wztest::Frame& f) {
                                 int& before = (*attractRuns)[size_t(k)];
                                 before = before < 0 ? AttractRuns(store.Cabinet(k)) : before;
                                 Board b;
                                 if (!ReadBoard(f, names, &b)) {
                                     return MatchOver(store, k, f, before);
                                 }
                                 const bool twice = b == (*last)[size_t(k)];
                                 (*last)[size_t(k)] = b;
                                 if (twice) {
                                     (*boards)[size_t(k)] = b;
                                 }
                                 return twice;
                             }};
    // Each window from its board on to its match's end on its own: the last two of the qualifying
    // are out before the play-off, and their scripted players go on through the game over into the
    // next game (the attract's title and the mode select pass) while the play-off's two play on.
    const StoreStep end = {
        "the match's end: the attract mode's title, or the mode select of a continue",
        [=, &store](int k, const wztest::Frame& f) { return MatchOver(store, k, f, (*attractRuns)[size_t(k)]); }};
    ASSERT_NO_FATAL_FAILURE(SeeSteps(store, *screen, kCabinets, {kNationalQuiz}));
    {
        const char* shots = getenv("WZ_STORE_SHOTS");
        std::string late;
        ASSERT_TRUE(WalkWindows(store, *screen, kCabinets, {board, end}, &late, shots != nullptr ? shots : ""))
            << "not through to the match's end: cabinets" << late << "\n"
            << store.All(kCabinets);
    }
    // The same match in every play log: its players, every score line and the final ranks.
    const std::string log1 = PlayLog(dir.Path(), 1);
    const LoggedMatch first = ReadMatch(log1);
    for (const std::string& name : first.names) {
        EXPECT_FALSE(name.empty()) << log1;
    }
    EXPECT_FALSE(first.scores.empty()) << log1;
    ASSERT_EQ(first.ranks.size(), 4u) << log1;
    for (int k = 2; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const LoggedMatch m = ReadMatch(PlayLog(dir.Path(), k));
        EXPECT_EQ(m.names, first.names);
        EXPECT_EQ(m.scores, first.scores);
        EXPECT_EQ(m.ranks, first.ranks);
    }
    // Every window's board: the logged ranks' names and scores ("name,score,time"), each score as
    // the panel's two digits and sign show it (beyond 99 its 99).
    Board logged;
    std::vector<int> loggedScores;
    for (const std::string& rank : first.ranks) {
        char name[64] = {};
        int score = 0;
        EXPECT_EQ(sscanf(rank.c_str(), "%63[^,],%d", name, &score), 2) << rank;
        logged.names.push_back(name);
        logged.scores.push_back(score < 0 ? -std::min(-score, 99) : std::min(score, 99));
        loggedScores.push_back(score);
    }
    // The scores tell the players apart: the development data's round points are a few a placing
    // (4, 3, 2, 1) and the final round's bonuses 2 and 1, so every score stays within the panel's
    // two digits (the windows' boards then
    // show the scores whole, not a cap), they fall with the placing, and not all four are alike
    // (the writer's fillers, hundreds a round, held all four at the cap of 999).
    for (size_t p = 0; p < loggedScores.size(); ++p) {
        EXPECT_LT(std::abs(loggedScores[p]), 100) << "placing " << p + 1 << "\n" << log1;
        if (p > 0) {
            EXPECT_LE(loggedScores[p], loggedScores[p - 1]) << "placing " << p + 1 << "\n" << log1;
        }
    }
    EXPECT_NE(std::count(loggedScores.begin(), loggedScores.end(), loggedScores.front()),
              std::ptrdiff_t(loggedScores.size()))
        << "every score alike\n"
        << log1;
    std::vector<std::string> sorted = logged.names;
    std::sort(sorted.begin(), sorted.end());
    EXPECT_EQ(sorted, names) << "the four cards' players";
    for (int k = 1; k <= kCabinets; ++k) {
        EXPECT_EQ(Told((*boards)[size_t(k)]), Told(logged)) << "cabinet " << k << "'s window";
    }
    // Every player a human, the top two of the qualifying play the play-off: the first chooses its
    // quiz type on its cabinet, the other's is sent the choice, so the two play-off cabinets (and
    // no other) ask the VS's questions of one kind, a kind the choice offers (0, 2, 4, 7, 10).
    std::vector<std::vector<int>> playOffs;
    for (int k = 1; k <= kCabinets; ++k) {
        if (std::vector<int> kinds = VsQuestionKinds(PlayLog(dir.Path(), k)); !kinds.empty()) {
            playOffs.push_back(kinds);
        }
    }
    ASSERT_EQ(playOffs.size(), 2u) << "the play-off's two cabinets\n" << log1;
    EXPECT_EQ(playOffs[0], playOffs[1]) << "both play-off cabinets' questions of the chosen kind";
    for (int kind : playOffs[0]) {
        EXPECT_TRUE(kind == 0 || kind == 2 || kind == 4 || kind == 7 || kind == 10) << kind;
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    // The figures of the store's match (each cabinet's CPU time and peak memory, its frames and the
    // longest of them, the relay's records a second), in the test's output.
    const std::string out = store.Out();
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string figures = FrameFigures(out, k);
        EXPECT_NE(figures.find(" frames in "), std::string::npos) << "cabinet " << k << ": " << out;
        const size_t cpu = out.find("cabinet " + std::to_string(k) + ": CPU ");
        printf("%s\n%s\n", cpu == std::string::npos ? "" : out.substr(cpu, out.find('\n', cpu) - cpu).c_str(),
               figures.c_str());
    }
    const std::string master = store.Master();
    const size_t count = master.rfind("battle records relayed");
    if (count != std::string::npos) {
        const size_t line = master.rfind('\n', count) == std::string::npos ? 0 : master.rfind('\n', count) + 1;
        printf("%s\n", master.substr(line, master.find('\n', count) - line).c_str()); // the count too
    }

    // Each card's commits and its written card, against its placing on the windows.
    std::vector<CFakePlayerStore::Commit> commits;
    const std::string file = ReadFile(dir.Path() + "/commits.txt");
    for (size_t at = 0; at < file.size();) {
        const size_t end = std::min(file.find('\n', at), file.size());
        CFakePlayerStore::Commit c;
        if (CFakePlayerStore::ParseCommitLine(file.substr(at, end - at), &c)) {
            commits.push_back(c);
        }
        at = end + 1;
    }
    std::vector<int> topCodes;
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::vector<uint8_t> before = wzdev::ScriptedCardImage(k, kCabinets);
        ASSERT_EQ(before.size(), size_t(IC_CARD_IMAGE_SIZE));
        CICCardData had;
        memcpy(static_cast<void*>(&had), before.data(), sizeof had);
        // The image of the match's play (a continue's next play is not committed yet).
        CICCardData sent;
        int sentImages = 0;
        for (const CFakePlayerStore::Commit& c : commits) {
            if (c.code != 104 || c.userId != wzdev::ScriptedCardUserId(k) || c.bytes.size() != sizeof sent) {
                continue;
            }
            CICCardData image;
            memcpy(static_cast<void*>(&image), c.bytes.data(), sizeof image);
            if (image.m_PlayData.PlayNum == had.m_PlayData.PlayNum + 1) {
                sent = image;
                ++sentImages;
            }
        }
        ASSERT_GE(sentImages, 1) << "the card image of the match's play committed\n" << file.substr(0, 2000);
        EXPECT_EQ(sent.m_PlayerStatus.UserId, wzdev::ScriptedCardUserId(k));
        EXPECT_EQ(std::string(sent.m_PlayerStatus.Name, strnlen(sent.m_PlayerStatus.Name, 16)), names[size_t(k - 1)]);
        const auto placing = std::find(logged.names.begin(), logged.names.end(), names[size_t(k - 1)]);
        ASSERT_NE(placing, logged.names.end());
        const int p = int(placing - logged.names.begin());
        const int code = sent.m_PlayData.GetHistory(0);
        if (p >= 2) {
            EXPECT_EQ(code, 3 - p) << "placing " << p + 1;
        } else {
            topCodes.push_back(code);
        }
        // The card its cabinet wrote back holds the same play record.
        const std::string old = SysRoot_Set((dir.Path() + "/cabinet" + std::to_string(k) + "/sysroot").c_str());
        const std::vector<uint8_t> card = SimIcCard_Data("scripted");
        SysRoot_Set(old.c_str());
        ASSERT_GE(card.size(), size_t(IC_CARD_IMAGE_SIZE));
        CICCardData written;
        memcpy(static_cast<void*>(&written), card.data(), sizeof written);
        EXPECT_EQ(memcmp(&written.m_PlayData, &sent.m_PlayData, sizeof sent.m_PlayData), 0)
            << "plays " << written.m_PlayData.PlayNum << " written, " << sent.m_PlayData.PlayNum << " committed";
        EXPECT_EQ(written.m_PlayerStatus.UserId, sent.m_PlayerStatus.UserId);
    }
    std::sort(topCodes.begin(), topCodes.end());
    EXPECT_EQ(topCodes, (std::vector<int>{2, 3})) << "the play-off's runner-up and winner";
}

// Four scripted cabinets with cards of their own (store.sh --scripted-cards) meet in one national
// four-player match. The store delivers its conditional title (tools/devdata/
// title35_etc3_store.ini: earned through a met human player whose special id is 0, as every
// scripted card's is), so the qualifying result gives it to each placing that looks at a met human:
// the first three (the last placing's result looks at nobody). Each cabinet that earned it presents
// it on its title get screen once at the match's end (the program's reveal line), and its play log,
// sent to the store master at the play's end, holds the title's record (60) once: as many records as
// cabinets that presented it, at least one and not all four.
TEST(Store, FourScriptedCardCabinetsEarnTheStoresTitleThroughTheHumansTheyMeetAtTheQualifying)
{
    if (const std::string skip = GatedStoreSkip("a whole match of four card cabinets takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen =
        StartScripted(store, kCabinets, {"--scripted-mode", "national", "--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(
        store, *screen, kCabinets, "the match's end: the attract mode's title, or the mode select of a continue"));
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);

    const std::string title = std::to_string(wzdev::kStoreMetPlayerTitle);
    int presented = 0;
    for (int k = 1; k <= kCabinets; ++k) {
        const size_t shown = Count(store.Cabinet(k), "[CV2NickNameGet]m_iNicknameID:" + title);
        EXPECT_LE(shown, 1u) << "cabinet " << k << ": presented once";
        presented += shown != 0 ? 1 : 0;
    }
    EXPECT_GE(presented, 1) << "the first placing met two humans";
    EXPECT_LE(presented, kCabinets - 1) << "the last placing's result looks at nobody";
    // The play logs' texts (wzfakemaster logs each request 68's text, its line feeds as blanks): a
    // record is its code and its four fields, one a line.
    EXPECT_EQ(int(Count(store.Master(), " 60 " + title + " 0 0 0 ")), presented) << store.Master();
}

// The network-down reasons a cabinet's log names ("Network Down Request!! : <reason>"), in order.
std::vector<std::string> DownReasons(const std::string& log)
{
    std::vector<std::string> reasons;
    const std::string key = "Network Down Request!! : ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        const size_t from = at + key.size();
        const size_t end = log.find_first_of(" \n", from);
        reasons.push_back(log.substr(from, end == std::string::npos ? std::string::npos : end - from));
    }
    return reasons;
}

// ---- a doubles match of two pairs

// The pairs of the match as a play log names them ("!PL member,position,name,kind"): the players
// at the cabinet's own places 0 and 1 are one pair, 2 and 3 the other; each pair's names in order,
// then the pairs in order, so that every cabinet tells the same pairs alike. Empty when a place is
// missing.
std::vector<std::vector<std::string>> LoggedPairs(const std::string& log)
{
    std::vector<std::string> byPlace(4);
    for (size_t at = log.find("!PL "); at != std::string::npos; at = log.find("!PL ", at + 1)) {
        int member = -1, place = -1;
        char name[64] = {};
        if (sscanf(log.c_str() + at, "!PL %d,%d,%63[^,]", &member, &place, name) == 3 && place >= 0 && place < 4) {
            byPlace[size_t(place)] = name;
        }
    }
    std::vector<std::vector<std::string>> pairs = {{byPlace[0], byPlace[1]}, {byPlace[2], byPlace[3]}};
    for (std::vector<std::string>& pair : pairs) {
        if (pair[0].empty() || pair[1].empty()) {
            return {};
        }
        std::sort(pair.begin(), pair.end());
    }
    std::sort(pairs.begin(), pairs.end());
    return pairs;
}
// The kinds of the match's players in a play log ("M" the own, "R" another human, "C" a CPU).
std::string LoggedKinds(const std::string& log)
{
    std::string kinds;
    for (size_t at = log.find("!PL "); at != std::string::npos; at = log.find("!PL ", at + 1)) {
        const size_t end = log.find_first_of("\r\n", at);
        const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        kinds += line.substr(line.rfind(',') + 1);
    }
    return kinds;
}

// Each answer round's seats as the doubles quiz logs them ("-R type,side,position,member,result,
// order,time[,text]", one line a display position, so in the cabinet's own order), by member:
// "member:order,time" for members 0 to 3. The result is left out: a partner's right half stays
// right on the others but is its own cabinet's miss once the pair missed.
std::vector<std::string> LoggedSeats(const std::string& log)
{
    std::vector<std::string> rounds;
    std::vector<std::string> byMember(4);
    int lines = 0;
    for (size_t at = log.find("\n-R "); at != std::string::npos; at = log.find("\n-R ", at + 1)) {
        char type = 0;
        int side = 0, position = 0, member = -1, result = 0, order = 0, time = 0;
        if (sscanf(log.c_str() + at + 1, "-R %c,%d,%d,%d,%d,%d,%d", &type, &side, &position, &member, &result, &order,
                   &time) != 7 ||
            member < 0 || member > 3) {
            continue;
        }
        byMember[size_t(member)] = std::to_string(member) + ":" + std::to_string(order) + "," + std::to_string(time);
        if (++lines % 4 == 0) {
            std::string round;
            for (const std::string& seat : byMember) {
                round += (round.empty() ? "" : " ") + seat;
            }
            rounds.push_back(round);
            byMember.assign(4, "");
        }
    }
    return rounds;
}

// The doubles qualifying result (the match's last round ends on it): its board across the middle
// and a placing's label at the left end of each of its four rows (tools/devdata/
// matchresultsdata.cpp: the rows 90 pixels apart from 135 above the board's middle).
bool DoublesResultBoard(const wztest::Frame& f)
{
    constexpr wztest::Box kBoard = {172, 240, 851, 559}; // 800 x 440 at (512, 400), 60 in from its edges
    if (wztest::CellPixels(f, kBoard, 5) * 100 < (kBoard.x1 - kBoard.x0 + 1) * (kBoard.y1 - kBoard.y0 + 1) * 40) {
        return false;
    }
    for (int d = 0; d < 4; ++d) {
        const int y = 265 + 90 * d;
        const wztest::Box label = {186, y - 14, 237, y + 13}; // 64 x 40 at (212, y), 6 in
        if (wztest::CellPixels(f, label, 8) * 100 < (label.x1 - label.x0 + 1) * (label.y1 - label.y0 + 1) * 60) {
            return false;
        }
    }
    return true;
}

// The four cabinets' logs of one doubles match: the store master answered each as one with the
// match server behind it, no cabinet went down, no seat is a CPU, and the four play logs name the
// same two pairs and, member by member, the same score lines and the same press orders and times
// in every answer round.
void ExpectDoublesLogsAlike(Store& store, const std::string& dir, int cabinets)
{
    std::vector<std::vector<std::string>> firstPairs;
    LoggedMatch first;
    std::vector<std::string> firstSeats;
    for (int k = 1; k <= cabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string cabinet = store.Cabinet(k);
        EXPECT_NE(cabinet.find("Current Serv 2"), std::string::npos) << "the store master's server type";
        EXPECT_EQ(DownReasons(cabinet), std::vector<std::string>{});
        const std::string log = PlayLog(dir, k);
        EXPECT_EQ(LoggedKinds(log).find('C'), std::string::npos) << "no CPU seat: " << LoggedKinds(log);
        const std::vector<std::vector<std::string>> pairs = LoggedPairs(log);
        const LoggedMatch m = ReadMatch(log);
        EXPECT_EQ(pairs.size(), 2u) << log;
        EXPECT_FALSE(m.scores.empty()) << log;
        // A score line's columns are the members, whatever the cabinet's view: its kinds are the
        // players' kinds by member (the own "M" at the own member).
        for (const std::string& letters : m.letters) {
            EXPECT_EQ(letters, LoggedKinds(log)) << "a score line in member order";
        }
        const std::vector<std::string> seats = LoggedSeats(log);
        EXPECT_FALSE(seats.empty()) << log;
        if (k == 1) {
            firstPairs = pairs;
            first = m;
            firstSeats = seats;
            continue;
        }
        EXPECT_EQ(pairs, firstPairs);
        EXPECT_EQ(m.names, first.names);
        EXPECT_EQ(m.scores, first.scores) << "every score line, member by member";
        EXPECT_EQ(seats, firstSeats) << "every answer round's press orders and times, member by member";
        // The doubles match ends on the pairs' result, not the four-player one: it logs no "!RANK".
        EXPECT_EQ(m.ranks, first.ranks);
    }
}

// Four scripted cabinets choose the doubles together (store.sh --scripted-mode doubles): the store
// master answers as one with the match server behind it (server type 2), each cabinet's partner
// search meets another cabinet of the store, both pairs ask for their rivals' pair and wzmatchd
// binds them, and the four play one doubles match: every window shows its qualifying
// result, and comes to the match's end. No cabinet went down, so no seat is a CPU; the four play
// logs name the same two pairs and, member by member, the same score lines and the same press
// orders and times in every answer round.
TEST(Store, FourScriptedCabinetsFormTwoPairsAndPlayADoublesMatchToItsResult)
{
    if (const std::string skip = GatedStoreSkip("a doubles match of four cabinets takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--scripted-mode", "doubles"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // The doubles quiz has no question band of the four-player quiz's sheets: its rounds are told by
    // the play logs below, the windows by the qualifying result's board.
    const StoreStep result = {"the doubles qualifying result",
                              [](int, const wztest::Frame& f) { return DoublesResultBoard(f); }};
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets,
                                         "the doubles match's end: the attract mode's title, or the mode select of a "
                                         "continue",
                                         result));
    ExpectDoublesLogsAlike(store, dir.Path(), kCabinets);
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

// ---- a doubles match of two card pairs

// The scripted cards' names in the order a name is looked for: the finder takes a name whose
// glyphs all have their strokes there, so "STORE1" is also found on "STORE4" (a 1's stroke is in
// the 4); each digit is looked for before those whose strokes it holds.
constexpr int kCardLookOrder[] = {4, 2, 3, 1};
// Which scripted card's name (one of the first cabinets, not own) the finder reads in the box at a
// glyph size; 0 when none.
int CardNameIn(const wztest::Frame& f, const wztest::Box& within, float size, int own, int cabinets)
{
    for (const int j : kCardLookOrder) {
        if (j != own && j <= cabinets && wztest::FindText(f, wzdev::ScriptedCardName(j), nullptr, within, size)) {
            return j;
        }
    }
    return 0;
}
// The doubles result's name plate (the standard plate, 240 x 60, centred on its base at y 575) at
// x: a card's name printed black on it at the plate's text size (26, a size around it tried too). Its glyphs' dark
// cores are the strokes; the rest of the window black for the finder. The card whose name it is (own included), 0 when
// none.
int PlateCard(const wztest::Frame& f, float x, int only, int cabinets)
{
    constexpr float kPlateY = 575.0f;
    const wztest::Box plate = {int(x) - 120, int(kPlateY) - 30, int(x) + 120, int(kPlateY) + 30};
    // The plate's ground is cell 12's blue; a glyph's pixels, its core black and its edges the
    // ground darkened, have a third less blue or more (as the roads read a card's plate).
    const uint32_t kStroke = (wzdev::QuizCellColour(12) & 0xFFu) * 2 / 3;
    wztest::Frame strokes = f;
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        const int px = int(i % wztest::kWindowWidth), py = int(i / wztest::kWindowWidth);
        strokes.px[i] = plate.Has(px, py) && (f.px[i] & 0xFFu) < kStroke ? 0x00FFFFFFu : 0u;
    }
    const wztest::Box within = {plate.x0 - 10, plate.y0 - 10, plate.x1 + 10, plate.y1 + 10};
    for (const float size : {26.0f, 27.0f, 25.0f}) {
        if (only != 0 && wztest::FindText(strokes, wzdev::ScriptedCardName(only), nullptr, within, size / 32.0f)) {
            return only;
        }
        if (const int card = only == 0 ? CardNameIn(strokes, within, size / 32.0f, 0, cabinets) : 0; card != 0) {
            return card;
        }
    }
    return 0;
}
// A development doubles item's box (tools/devdata/doublesdata.h), two thirds of it at least in
// its cell.
// Two thirds at least of the box in the cell.
bool CellBoxShown(const wztest::Frame& f, const wztest::Box& b, int32_t cell)
{
    return wztest::CellPixels(f, b, cell) * 3 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 2;
}
// A development doubles item's box, in from its edges.
wztest::Box ItemBox(const wzdev::DoublesItem& item, int in)
{
    const int hw = int(item.w / 2) - in, hh = int(item.h / 2) - in;
    return {int(item.x) - hw, int(item.y) - hh, int(item.x) + hw, int(item.y) + hh};
}
bool DoublesItemShown(const wztest::Frame& f, const wzdev::DoublesItem& item)
{
    return CellBoxShown(f, ItemBox(item, 6), item.cell);
}

// ---- the new pair's profile on a partner's window (tools/devdata/doublesdata.h)

// Which scripted card's name (own included) the finder reads in the box at one of the sizes; 0
// when none.
int CardNameAt(const wztest::Frame& f, const wztest::Box& within, const std::vector<float>& sizes, int cabinets)
{
    for (const float size : sizes) {
        for (const int j : kCardLookOrder) {
            if (j <= cabinets && wztest::FindText(f, wzdev::ScriptedCardName(j), nullptr, within, size / 32.0f)) {
                return j;
            }
        }
    }
    return 0;
}

// What a cabinet's window showed of its pair's profile.
struct ProfileSeen {
    // The selection: the profile window, the name window, the name and ok buttons and the six
    // relationship buttons in their places, all at once, none of them chosen; the card names on
    // the name window's left and right half, first read together; the two read in each other's
    // place later (the name order turned); the relationship buttons whose word was read.
    bool view = false, chosen = false;
    int left = 0, right = 0;
    bool turned = false;
    unsigned words = 0;
    // The confirmation: its window with its yes and no beside each other.
    bool confirm = false;
    // The window of the pair name without the confirmation's buttons: the final one (or the
    // confirmation's while the partner's decision comes). Its texts are text textures, whose glyphs
    // stand wider apart than the printer's: not read.
    bool last = false;
};
// Reads the profile off one window read (shots of its first sight beside the others' when asked).
void ReadProfile(const wztest::Frame& f, int cabinets, ProfileSeen* seen, const std::string& shot)
{
    using wzdev::DoublesItem;
    const DoublesItem& names = wzdev::kDoublesNameWindow;
    const DoublesItem& window = wzdev::kDoublesProfileWindow;
    // The windows' ends, beside the texts on them; a button's upper strip, above its word.
    const int nx0 = int(names.x - names.w / 2), nx1 = int(names.x + names.w / 2) - 1;
    const int ny0 = int(names.y - names.h / 2), ny1 = int(names.y + names.h / 2) - 1;
    bool view = CellBoxShown(f, {nx0 + 8, ny0 + 8, nx0 + 48, ny1 - 8}, names.cell) &&
                CellBoxShown(f, {nx1 - 48, ny0 + 8, nx1 - 8, ny1 - 8}, names.cell) &&
                CellBoxShown(f,
                             {int(window.x - window.w / 2) + 8, int(window.y) - 40, int(window.x - window.w / 2) + 40,
                              int(window.y) + 40},
                             window.cell) &&
                CellBoxShown(f, ItemBox(wzdev::kDoublesNameButton, 8), wzdev::kDoublesNameButton.cell) &&
                CellBoxShown(f, ItemBox(wzdev::kDoublesOkButton, 8), wzdev::kDoublesOkButton.cell);
    bool anyChosen = false;
    for (int32_t r = 0; r < 6; ++r) {
        const DoublesItem b = wzdev::DoublesRelationButton(r);
        const wztest::Box top = {int(b.x - b.w / 2) + 8, int(b.y - b.h / 2) + 3, int(b.x + b.w / 2) - 8,
                                 int(b.y - b.h / 2) + 10};
        view = view && (CellBoxShown(f, top, b.cell) || CellBoxShown(f, top, wzdev::kDoublesRelationChosenCell));
        anyChosen = anyChosen || CellBoxShown(f, top, wzdev::kDoublesRelationChosenCell);
    }
    if (view) {
        if (!seen->view && !shot.empty()) {
            wztest::SavePng(f, shot + "_view.png");
        }
        seen->view = true;
        seen->chosen = seen->chosen || anyChosen;
        const std::vector<float> sizes = {48.0f, 46.0f, 50.0f};
        if (seen->left == 0 || !seen->turned) {
            const int left = CardNameAt(f, {nx0 - 4, ny0 - 4, int(names.x), ny1 + 4}, sizes, cabinets);
            const int right = left != 0 ? CardNameAt(f, {int(names.x), ny0 - 4, nx1 + 4, ny1 + 4}, sizes, cabinets) : 0;
            if (seen->left == 0 && left != 0 && right != 0) {
                seen->left = left;
                seen->right = right;
            } else if (seen->left != 0 && left == seen->right && right == seen->left) {
                seen->turned = true;
                if (!shot.empty()) {
                    wztest::SavePng(f, shot + "_turned.png");
                }
            }
        }
        static const char* const kWords[6] = {"友達", "カップル", "家族", "同僚", "師弟", "Zg×Zg仲間"};
        for (int32_t r = 0; r < 6; ++r) {
            const DoublesItem b = wzdev::DoublesRelationButton(r);
            const wztest::Box on = {int(b.x - b.w / 2) - 12, int(b.y - b.h / 2) - 12, int(b.x + b.w / 2) + 12,
                                    int(b.y + b.h / 2) + 12};
            for (const float size : {34.0f, 33.0f, 35.0f}) {
                if ((seen->words & (1u << r)) == 0 && wztest::FindText(f, kWords[r], nullptr, on, size / 32.0f)) {
                    seen->words |= 1u << r;
                }
            }
        }
    }
    // The confirmation's window in its cell (the final one's place), its yes and no on theirs.
    const DoublesItem& check = wzdev::kDoublesCheckWindow;
    const int cx0 = int(check.x - check.w / 2), cx1 = int(check.x + check.w / 2) - 1;
    const int cy0 = int(check.y - check.h / 2), cy1 = int(check.y + check.h / 2) - 1;
    if (!seen->confirm && CellBoxShown(f, {cx0 + 8, cy0 + 8, cx0 + 40, cy1 - 8}, check.cell) &&
        CellBoxShown(f, {cx1 - 40, cy0 + 8, cx1 - 8, cy1 - 8}, check.cell) &&
        CellBoxShown(f, ItemBox(wzdev::kDoublesCheckYes, 8), wzdev::kDoublesCheckYes.cell) &&
        CellBoxShown(f, ItemBox(wzdev::kDoublesCheckNo, 8), wzdev::kDoublesCheckNo.cell)) {
        seen->confirm = true;
        if (!shot.empty()) {
            wztest::SavePng(f, shot + "_confirm.png");
        }
    }
    // The final window's place in its cell, no yes beside it.
    const DoublesItem& last = wzdev::kDoublesFinalWindow;
    const int fx0 = int(last.x - last.w / 2), fx1 = int(last.x + last.w / 2) - 1;
    const int fy0 = int(last.y - last.h / 2), fy1 = int(last.y + last.h / 2) - 1;
    if (!seen->last && CellBoxShown(f, {fx0 + 8, fy0 + 8, fx0 + 40, fy1 - 8}, last.cell) &&
        CellBoxShown(f, {fx1 - 40, fy0 + 8, fx1 - 8, fy1 - 8}, last.cell) &&
        !CellBoxShown(f, ItemBox(wzdev::kDoublesCheckYes, 8), wzdev::kDoublesCheckYes.cell)) {
        seen->last = true;
        if (!shot.empty()) {
            wztest::SavePng(f, shot + "_final.png");
        }
    }
}
// The profile as both partners' windows showed it: the selection with the leader's card named
// first (left) and the other second, then (the leader's player turned the order) each in the
// other's place; no relationship chosen and every word on its button; the confirmation with its yes
// and no (the leader's "ok" came with time left: the confirmation waits for its answer); then the
// window of the pair name.
void ExpectProfileSeen(const ProfileSeen& seen, int leader, int other)
{
    SCOPED_TRACE("the pair profile on the window");
    EXPECT_TRUE(seen.view) << "the profile's windows and buttons in place";
    EXPECT_FALSE(seen.chosen) << "no relationship chosen while choosing";
    EXPECT_EQ(seen.left, leader) << "the first name on the name window";
    EXPECT_EQ(seen.right, other) << "the second name";
    EXPECT_TRUE(seen.turned) << "the names in each other's place once the order turned";
    EXPECT_EQ(seen.words, 0x3Fu) << "the relationship words read on their buttons";
    EXPECT_TRUE(seen.confirm) << "the confirmation with its yes and no";
    EXPECT_TRUE(seen.last) << "the pair name's window";
}

// The commits of doubles pair records the store master logged ("pair commit by U: leader L member
// M id I value V data HEX name N"), the last of each committer.
struct PairCommit {
    uint32_t leader = 0, member = 0;
    int id = 0, value = 0;
    ServDoublesData data{};
    size_t bytes = 0;
    std::string name;
};
std::map<uint32_t, PairCommit> LastPairCommits(const std::string& master)
{
    std::map<uint32_t, PairCommit> last;
    const std::string key = "pair commit by ";
    for (size_t at = master.find(key); at != std::string::npos; at = master.find(key, at + 1)) {
        const size_t end = master.find('\n', at);
        const std::string line = master.substr(at, end == std::string::npos ? std::string::npos : end - at);
        unsigned by = 0, leader = 0, member = 0;
        int id = 0, value = 0;
        char hex[512] = {};
        if (sscanf(line.c_str(), "pair commit by %u: leader %u member %u id %d value %d data %511s", &by, &leader,
                   &member, &id, &value, hex) < 5) {
            continue;
        }
        PairCommit c;
        c.leader = leader, c.member = member, c.id = id, c.value = value;
        const std::string h = std::string(hex) == "name" ? "" : hex;
        uint8_t raw[sizeof(ServDoublesData)] = {};
        c.bytes = h.size() / 2;
        for (size_t i = 0; i < c.bytes && i < sizeof raw; ++i) {
            raw[i] = uint8_t(strtoul(h.substr(2 * i, 2).c_str(), nullptr, 16));
        }
        memcpy(&c.data, raw, sizeof raw);
        const size_t name = line.find(" name ");
        c.name = name == std::string::npos ? "" : line.substr(name + 6);
        last[by] = c;
    }
    return last;
}

// Each cabinet's profile as its window showed it, once the pairs' records went to the store (before
// their match): the pair the matching found (the user ids of the cabinet's pair load), its leader
// as the store keeps it.
void ExpectProfilesSeen(Store& store, const std::vector<ProfileSeen>& profiles, int cabinets)
{
    const std::map<uint32_t, PairCommit> commits = LastPairCommits(store.Master());
    for (int k = 1; k <= cabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string cabinet = store.Cabinet(k);
        const size_t load = cabinet.find("UpdatePairBasicData Req  : ");
        unsigned ownId = 0, mateId = 0;
        ASSERT_TRUE(load != std::string::npos &&
                    sscanf(cabinet.c_str() + load, "UpdatePairBasicData Req  : %u %u", &ownId, &mateId) == 2);
        const auto own = commits.find(ownId);
        ASSERT_TRUE(own != commits.end()) << store.Master();
        const uint32_t other = own->second.leader == ownId ? mateId : ownId;
        ExpectProfileSeen(profiles[size_t(k)], int(own->second.leader - wzdev::ScriptedCardUserId(0)),
                          int(other - wzdev::ScriptedCardUserId(0)));
    }
}

// ---- the titles of a doubles match

// The titles a doubles match gives every card of two registered pairs of humans, each presented
// once by the title get screen of the doubles result (its reveal line) and logged once (record 60 in
// the play logs the master received): the shipped doubles title 3001, which the result earns in
// every doubles game, and the store's delivered title, which the doubles versus lists through the
// human opponents of the own registered pair and the match's end grants, won or lost.
void ExpectDoublesTitlesPresented(Store& store, int cabinets)
{
    for (const int title : {3001, int(wzdev::kStoreMetPlayerTitle)}) {
        SCOPED_TRACE("title " + std::to_string(title));
        for (int k = 1; k <= cabinets; ++k) {
            EXPECT_EQ(Count(store.Cabinet(k), "[CV2NickNameGet]m_iNicknameID:" + std::to_string(title)), 1u)
                << "cabinet " << k << ": presented once by the doubles result's title get";
        }
        EXPECT_EQ(int(Count(store.Master(), " 60 " + std::to_string(title) + " 0 0 0 ")), cabinets)
            << "one record 60 for each card";
    }
}

// Four scripted cabinets with cards of their own (store.sh --scripted-cards: each its user id at
// the store, no pair yet) choose the doubles together: each partner search meets another card of
// the store, a pair never seen, so both partners go through the pair profile. The leader's player
// turns the name order and then touches "ok" (no relationship: the last word); the partner's
// touches nothing. Both confirmations wait with the time left and say yes by themselves, and the
// choice goes between them to its end. Each partner's window showed the profile in place: the
// leader's card first on the name window, then the two names in each other's place, no
// relationship chosen, every word on its button, the confirmation with its yes and no, then the
// pair name's window. The two pairs play their match (the
// logs alike, as with guests). Each cabinet's partner is from its store and has its user id, so
// its result pages bring the doubles result: its name plates (the own card left, the partner's
// right, the pair the play log names) and its pair gauge with its affinity gauge. Both partners
// wrote their pair's record back alike: one pair, the same leader and id, the relationship 5, the
// name order 1 (the leader second in the pair name), and the match counted once.
TEST(Store, FourScriptedCardCabinetsRegisterTheirNewPairsAndSeeTheDoublesResult)
{
    if (const std::string skip = GatedStoreSkip("a doubles match of four card cabinets takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen =
        StartScripted(store, kCabinets, {"--scripted-mode", "doubles", "--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // The new pair's profile: its window as a cabinet showed it a few seconds after its pair loads
    // (the 25th window read after them), beside the shots.
    auto profileReads = std::make_shared<std::vector<int>>(kCabinets + 1, 0);
    auto platePartner = std::make_shared<std::vector<int>>(kCabinets + 1, 0);
    auto profiles = std::make_shared<std::vector<ProfileSeen>>(kCabinets + 1);
    const StoreStep result = {
        "the doubles qualifying result", [&store, profileReads, profiles](int k, const wztest::Frame& f) {
            const char* shots = getenv("WZ_STORE_SHOTS");
            ReadProfile(f, kCabinets, &(*profiles)[size_t(k)],
                        shots != nullptr ? std::string(shots) + "/pair_profile_" + std::to_string(k) : "");
            if (shots != nullptr && (*profileReads)[size_t(k)] < 25 &&
                store.Cabinet(k).find("CommitPairBasicData Recv") != std::string::npos &&
                ++(*profileReads)[size_t(k)] == 25) {
                wztest::SavePng(f, std::string(shots) + "/profile_" + std::to_string(k) + ".png");
            }
            return DoublesResultBoard(f);
        }};
    // The result pages, read on every window read until the match's end (a page over the plates
    // may cover one of them for a while, and a step missed would hold the end back): the own
    // card's name on the left plate and another card's on the right one, and the gauge page.
    auto ownPlate = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    auto gaugesSeen = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    const char* shots = getenv("WZ_STORE_SHOTS");
    std::string late;
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, result, &late, shots != nullptr ? shots : ""))
        << result.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    ExpectProfilesSeen(store, *profiles, kCabinets);
    std::vector<int> attractRuns;
    for (int k = 1; k <= kCabinets; ++k) {
        attractRuns.push_back(AttractRuns(store.Cabinet(k)));
    }
    const StoreStep over = MatchOverStep("the doubles match's end: the attract mode's title, or the mode select of a "
                                         "continue",
                                         store, attractRuns);
    const StoreStep pages = {over.name, [&, ownPlate, gaugesSeen](int k, const wztest::Frame& f) {
                                 const size_t i = size_t(k);
                                 const std::string shot = shots != nullptr ? std::string(shots) + "/" : "";
                                 if (!(*ownPlate)[i] && PlateCard(f, 140.0f, k, kCabinets) == k) {
                                     (*ownPlate)[i] = true;
                                     if (!shot.empty()) {
                                         wztest::SavePng(f, shot + "own_plate_" + std::to_string(k) + ".png");
                                     }
                                 }
                                 if ((*platePartner)[i] == 0) {
                                     const int j = PlateCard(f, 880.0f, 0, kCabinets);
                                     (*platePartner)[i] = j != k ? j : 0;
                                     if (j != 0 && j != k && !shot.empty()) {
                                         wztest::SavePng(f, shot + "partner_plate_" + std::to_string(k) + ".png");
                                     }
                                 }
                                 if (!(*gaugesSeen)[i] && DoublesItemShown(f, wzdev::kDoublesPairGauge) &&
                                     DoublesItemShown(f, wzdev::kDoublesAffinityGauge)) {
                                     (*gaugesSeen)[i] = true;
                                     if (!shot.empty()) {
                                         wztest::SavePng(f, shot + "gauges_" + std::to_string(k) + ".png");
                                     }
                                 }
                                 return over.seen(k, f);
                             }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, pages, &late, shots != nullptr ? shots : ""))
        << pages.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        EXPECT_TRUE((*ownPlate)[size_t(k)]) << "cabinet " << k << ": the own card's name on the left plate";
        EXPECT_NE((*platePartner)[size_t(k)], 0) << "cabinet " << k << ": another card's name on the right plate";
        EXPECT_TRUE((*gaugesSeen)[size_t(k)]) << "cabinet " << k << ": the pair gauge and the affinity gauge";
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    ExpectDoublesLogsAlike(store, dir.Path(), kCabinets);
    ExpectDoublesTitlesPresented(store, kCabinets);

    const std::map<uint32_t, PairCommit> commits = LastPairCommits(store.Master());
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const int partner = (*platePartner)[size_t(k)];
        ASSERT_GE(partner, 1);
        // The partner the pair matching found: the user ids of the cabinet's pair loads.
        const std::string cabinet = store.Cabinet(k);
        const size_t load = cabinet.find("UpdatePairBasicData Req  : ");
        unsigned ownId = 0, mateId = 0;
        ASSERT_TRUE(load != std::string::npos &&
                    sscanf(cabinet.c_str() + load, "UpdatePairBasicData Req  : %u %u", &ownId, &mateId) == 2);
        EXPECT_EQ(ownId, wzdev::ScriptedCardUserId(k));
        EXPECT_EQ(mateId, wzdev::ScriptedCardUserId(partner)) << "the match's partner is the one the matching found";
        EXPECT_EQ((*platePartner)[size_t(partner)], k) << "the partner's plates name this card";
        std::vector<std::string> pair = {wzdev::ScriptedCardName(k), wzdev::ScriptedCardName(partner)};
        std::sort(pair.begin(), pair.end());
        const std::vector<std::vector<std::string>> logged = LoggedPairs(PlayLog(dir.Path(), k));
        EXPECT_TRUE(std::find(logged.begin(), logged.end(), pair) != logged.end()) << "the play log's pair";
        const auto own = commits.find(wzdev::ScriptedCardUserId(k));
        const auto mate = commits.find(wzdev::ScriptedCardUserId(partner));
        ASSERT_TRUE(own != commits.end() && mate != commits.end()) << store.Master();
        const PairCommit& a = own->second;
        const PairCommit& b = mate->second;
        EXPECT_EQ(a.bytes, sizeof(ServDoublesData));
        EXPECT_EQ(a.id, b.id);
        EXPECT_EQ(a.leader, b.leader);
        const uint32_t other = a.leader == wzdev::ScriptedCardUserId(k) ? wzdev::ScriptedCardUserId(partner)
                                                                        : wzdev::ScriptedCardUserId(k);
        EXPECT_EQ(a.member, other);
        const int first = int(a.leader - wzdev::ScriptedCardUserId(0)),
                  second = int(other - wzdev::ScriptedCardUserId(0));
        // "second ＆ first" (the order turned; the ampersand in the program's own encoding).
        const std::string lead = wzdev::ScriptedCardName(second) + " ", tail = " " + wzdev::ScriptedCardName(first);
        EXPECT_TRUE(a.name.size() > lead.size() + tail.size() && a.name.compare(0, lead.size(), lead) == 0 &&
                    a.name.compare(a.name.size() - tail.size(), tail.size(), tail) == 0)
            << a.name << ": the leader second";
        EXPECT_EQ(b.name, a.name);
        EXPECT_EQ(a.value, 5) << "no relationship chosen: the last word";
        EXPECT_EQ(a.data.Relation, 5u);
        EXPECT_EQ(a.data.NameChg, 1u) << "the name order turned";
        EXPECT_EQ(a.data.Win + a.data.Lose + a.data.Draw, 1u) << "the new pair's one match";
        EXPECT_EQ(memcmp(&a.data, &b.data, sizeof a.data), 0) << "both partners wrote the same pair record";
    }
}

// ---- the training of a doubles pair while its matching waits

// The pair training on a window (tools/devdata/titlematchdata.h): the pair member's marker on the
// HUD's frame, which single training never shows, over half its box.
bool PairTrainingShown(const wztest::Frame& f)
{
    const int mx = int(wzdev::kTrainingPairMarkerX), my = int(wzdev::kTrainingPairMarkerY);
    const int m = int(wzdev::kTrainingPairMarkerSide) / 2 - 2;
    const wztest::Box b = {mx - m, my - m, mx + m, my + m};
    return wztest::CellPixels(f, b, wzdev::kTrainingPairMarkerCell) * 2 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
}

// The pair questions a cabinet's log tells it started ("TRAINING PAIR QUESTION [id,seed]"), in
// order, before its first network-down (a cabinet that lost its partner trains alone).
std::vector<std::string> PairQuestions(const std::string& log)
{
    const std::string told = log.substr(0, log.find("Network Down Request"));
    const std::string key = "TRAINING PAIR QUESTION [";
    std::vector<std::string> out;
    for (size_t at = told.find(key); at != std::string::npos; at = told.find(key, at + 1)) {
        const size_t from = at + key.size(), to = told.find(']', from);
        if (to == std::string::npos) {
            break;
        }
        out.push_back(told.substr(from, to - from));
    }
    return out;
}

// Two scripted cabinets choose the doubles together (store.sh --scripted-mode doubles): their
// partner search makes them a pair, and while the matching waits for a rival pair both train as a
// pair: both windows show the pair training, and both cabinets start the same questions in the
// same order (the game master's, sent to the partner until its receipt is back), none of its
// records lost or refused on either.
TEST(Store, TwoScriptedCabinetsOfAPairTrainOnTheSameQuestionsInStep)
{
    if (const std::string skip = GatedStoreSkip("a doubles pair's training on two cabinets takes 4 to 8 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 2;
    constexpr size_t kQuestions = 3;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--scripted-mode", "doubles"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    const char* shots = getenv("WZ_STORE_SHOTS");
    const StoreStep training = {"the pair training", [](int, const wztest::Frame& f) { return PairTrainingShown(f); }};
    std::string late;
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, training, &late, shots != nullptr ? shots : ""))
        << training.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    // Until both have started a few questions, or both trainings have ended.
    store.WaitFor(kCabinets, [&] {
        bool all = true, ended = true;
        for (int k = 1; k <= kCabinets; ++k) {
            const std::string log = store.Cabinet(k);
            all = all && PairQuestions(log).size() >= kQuestions;
            ended = ended && log.find("TRAINING END") != std::string::npos;
        }
        return all || ended;
    });
    const std::vector<std::string> first = PairQuestions(store.Cabinet(1)), second = PairQuestions(store.Cabinet(2));
    const size_t both = std::min(first.size(), second.size());
    EXPECT_GE(both, 1u) << "a question started on both\n" << store.All(kCabinets);
    EXPECT_EQ(std::vector<std::string>(first.begin(), first.begin() + long(both)),
              std::vector<std::string>(second.begin(), second.begin() + long(both)))
        << "the same questions in the same order";
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string log = store.Cabinet(k);
        // (Another step's records may come to a training and be dropped: the barrier's, resent.)
        EXPECT_EQ(log.find("TRAINING PAIR RECORD LOST"), std::string::npos) << "no pair record lost";
        EXPECT_EQ(log.find("TRAINING PAIR QUESTION NOT VALID"), std::string::npos);
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

// ---- the pair gauge of two card players training as a pair

// The pixels of the cell down one column of the pair gauge (its bars stand about its middle).
int GaugeColumn(const wztest::Frame& f, int x, int32_t cell)
{
    const int y = int(wzdev::kTrainingPairGaugeY), h = int(wzdev::kTrainingPairGaugeH) / 2 + 4;
    return wztest::CellPixels(f, {x, y - h, x, y + h}, cell);
}
// The gauge's "no pair gain" marker (over half its box).
bool PairGainStopped(const wztest::Frame& f)
{
    const int x = int(wzdev::kTrainingPairGaugeX), y = int(wzdev::kTrainingPairStopY);
    const int m = int(wzdev::kTrainingPairStopSide) / 2 - 2;
    return wztest::CellPixels(f, {x - m, y - m, x + m, y + m}, wzdev::kTrainingPairStopCell) * 2 >
           (2 * m + 1) * (2 * m + 1);
}
// The pair count's digits below the gauge, read from its highest place shown; -1 when its ones'
// place shows no digit.
int32_t PairCountShown(const wztest::Frame& f)
{
    std::vector<int32_t> places;
    for (int32_t p = 0; p < 5; ++p) {
        const int x = int(wzdev::TrainingPairCountDigitX(p)), y = int(wzdev::kTrainingPairCountY);
        int32_t digit = -1;
        for (int32_t d = 0; d <= 9 && digit < 0; ++d) {
            digit = wztest::CellPixels(f, {x - 2, y - 2, x + 2, y + 2}, d) >= 20 ? d : -1;
        }
        if (digit < 0) {
            break;
        }
        places.push_back(digit);
    }
    int32_t value = places.empty() ? -1 : 0;
    for (auto it = places.rbegin(); it != places.rend(); ++it) {
        value = value * 10 + *it;
    }
    return value;
}
// The values a cabinet's log tells after "key" (the pair counts), in order.
std::vector<int32_t> LoggedValues(const std::string& log, const std::string& key)
{
    std::vector<int32_t> out;
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int v = 0;
        if (sscanf(log.c_str() + at + key.size(), "%d", &v) == 1) {
            out.push_back(v);
        }
    }
    return out;
}
// The pair gauge's targets (per mille) a cabinet's log tells, in order: after each gain ("TRAINING
// PAIR GAIN points GAUGE n") and once a pair level-up took it again ("TRAINING PAIR GAUGE n");
// with the points of each gain.
std::vector<int32_t> LoggedGauges(const std::string& log, std::vector<int32_t>* points = nullptr)
{
    std::vector<int32_t> out;
    const std::string key = "TRAINING PAIR GA";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int p = 0, v = 0;
        if (sscanf(log.c_str() + at, "TRAINING PAIR GAIN %d GAUGE %d", &p, &v) == 2) {
            out.push_back(v);
            if (points != nullptr) {
                points->push_back(p);
            }
        } else if (sscanf(log.c_str() + at, "TRAINING PAIR GAUGE %d", &v) == 1) {
            out.push_back(v);
        }
    }
    return out;
}

// Two card players choose the doubles together (store.sh --scripted-mode doubles --scripted-cards):
// a new pair, gains allowed (no "no pair gain" marker). While the matching waits both train as a
// pair, and each cabinet's gauge fills by its partner's right answers (each takes the partner's
// result as the pair's, so the two gauges need not stand alike): on both windows the target's
// bar, and the shown one when it has caught up, is as long as a value the cabinet logged, the
// first gain 348 per mille (trainingparams.h). When a cabinet's gauge filled (three right pair
// answers) its pair level-up panel shows and then the pair count, one more than the new pair's 1.
// A course in which neither cabinet gains before its training ends is skipped (said why).
TEST(Store, TwoScriptedCardCabinetsOfAPairFillTheirTrainingGaugeOnTheirWindows)
{
    if (const std::string skip = GatedStoreSkip("a card pair's training on two cabinets takes 5 to 9 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 2;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen =
        StartScripted(store, kCabinets, {"--scripted-mode", "doubles", "--scripted-cards"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    const char* shots = getenv("WZ_STORE_SHOTS");
    const std::string shot = shots != nullptr ? std::string(shots) + "/" : "";
    std::string late;
    const StoreStep training = {"the pair training, gains allowed", [](int, const wztest::Frame& f) {
                                    return PairTrainingShown(f) && !PairGainStopped(f);
                                }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, training, &late, shot.empty() ? "" : shots))
        << training.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    // Until each cabinet has gained or its training has ended; the cabinets that gained are read.
    store.WaitFor(kCabinets, [&] {
        bool all = true;
        for (int k = 1; k <= kCabinets; ++k) {
            const std::string log = store.Cabinet(k);
            all = all && (!LoggedGauges(log).empty() || log.find("TRAINING END") != std::string::npos);
        }
        return all;
    });
    std::vector<int> gained;
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = store.Cabinet(k);
        const size_t gain = log.find("TRAINING PAIR GAIN ");
        if (gain != std::string::npos && gain < log.find("TRAINING END")) {
            gained.push_back(k);
        }
    }
    if (gained.empty()) {
        screen.reset();
        store.Interrupt();
        GTEST_SKIP() << "no right pair answer on either cabinet in this course (every pair result wrong): "
                        "the gauge stays empty and no window can show a gained value";
    }

    // The gauge: a window whose bars stand at a logged value above 0 (the log read after the window).
    const int gx = int(wzdev::kTrainingPairGaugeX);
    auto gauge = std::make_shared<std::vector<int32_t>>(kCabinets + 1, -1);
    const StoreStep filled = {"the pair gauge at a gained value", [&store, gauge, gx](int k, const wztest::Frame& f) {
                                  const int target = GaugeColumn(f, gx - 10, wzdev::kTrainingPairTargetCell);
                                  const int shown = GaugeColumn(f, gx, wzdev::kTrainingPairGaugeCell);
                                  if (target <= 0 || std::abs(target - shown) > 4 || PairGainStopped(f)) {
                                      return false;
                                  }
                                  const std::string log = store.Cabinet(k);
                                  for (const int32_t v : LoggedGauges(log)) {
                                      const float length = wzdev::kTrainingPairGaugeH * float(v / 10) / 100.0f;
                                      if (v > 0 && std::abs(float(target) - length) <= 4.0f) {
                                          (*gauge)[size_t(k)] = v;
                                          return true;
                                      }
                                  }
                                  return false;
                              }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, gained, filled, &late, shot.empty() ? "" : shots))
        << filled.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    for (const int k : gained) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        std::vector<int32_t> points;
        const std::vector<int32_t> gauges = LoggedGauges(store.Cabinet(k), &points);
        ASSERT_FALSE(points.empty());
        EXPECT_EQ(points[0], wzdev::kDevPairTrainingPoints) << "a right pair answer's points";
        EXPECT_EQ(gauges[0], wzdev::kDevPairTrainingGauge[0]) << "a new pair's first right answer";
        std::printf("cabinet %d: the window's gauge at %d per mille\n", k, int((*gauge)[size_t(k)]));
    }

    // The pair level-up, on the windows of the cabinets whose log tells one before their training
    // ended: its panel, then the count. A cabinet whose partner gave fewer right answers than the
    // gauge needs never gets there (its training ends first).
    auto panel = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    auto count = std::make_shared<std::vector<int32_t>>(kCabinets + 1, -1);
    const StoreStep levelUp = {"the pair level-up's panel and count, or the training's end without one",
                               [&store, panel, count, shot](int k, const wztest::Frame& f) {
                                   const std::string log = store.Cabinet(k);
                                   const std::vector<int32_t> ups = LoggedValues(log, "TRAINING PAIR LEVEL UP ");
                                   const size_t end = log.find("TRAINING END");
                                   const wztest::Box box = {512 - 180, 384 - 50, 512 + 180, 384 + 50};
                                   if (!(*panel)[size_t(k)] && wztest::CellPixels(f, box, 8) * 2 > 361 * 101) {
                                       (*panel)[size_t(k)] = true;
                                       if (!shot.empty()) {
                                           wztest::SavePng(f, shot + "pair_levelup_" + std::to_string(k) + ".png");
                                       }
                                   }
                                   if (!ups.empty() && end == std::string::npos) {
                                       const int32_t shown = PairCountShown(f);
                                       if (std::find(ups.begin(), ups.end(), shown) != ups.end()) {
                                           (*count)[size_t(k)] = shown;
                                           if (!shot.empty()) {
                                               wztest::SavePng(f, shot + "pair_count_" + std::to_string(k) + ".png");
                                           }
                                           return true;
                                       }
                                       return false;
                                   }
                                   return end != std::string::npos;
                               }};
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, gained, levelUp, &late, ""))
        << levelUp.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);
    int levelUps = 0;
    for (const int k : gained) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        const std::string log = store.Cabinet(k);
        const std::vector<int32_t> ups = LoggedValues(log, "TRAINING PAIR LEVEL UP ");
        const bool before = !ups.empty() && log.find("TRAINING PAIR LEVEL UP ") < log.find("TRAINING END");
        if (!before) {
            std::printf("cabinet %d: no pair level-up before its training ended\n", k);
            continue;
        }
        ++levelUps;
        EXPECT_TRUE((*panel)[size_t(k)]) << "the pair level-up panel";
        EXPECT_EQ((*count)[size_t(k)], 2) << "the new pair's count 1, one more";
        EXPECT_EQ(ups[0], 2);
    }
    std::printf("pair level-ups read: %d of %d cabinets\n", levelUps, int(gained.size()));
    for (int k = 1; k <= kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k));
        EXPECT_EQ(store.Cabinet(k).find("TRAINING PAIR RECORD LOST"), std::string::npos) << "no pair record lost";
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

// ---- the store fight of two card players

// The presentation's name plate at x: its white board (tools/devdata/storefightdata.h) with the
// name printed black on it, 26 pixels high.
bool PlateName(const wztest::Frame& f, float x, const std::string& name)
{
    const int y = int(wzdev::kStoreFightPlateY), w = int(wzdev::kStoreFightPlateW) / 2;
    const wztest::Box board = {int(x) - w + 4, y - 12, int(x) + w - 4, y + 12};
    if (wztest::CellPixels(f, board, wzdev::kStoreFightPlateCell) <= 2000) {
        return false;
    }
    wztest::Frame dark = f; // the finder reads bright strokes on a darker ground
    for (uint32_t& p : dark.px) {
        p = ~p & 0x00FFFFFFu;
    }
    return wztest::FindText(dark, name, nullptr, {int(x) - w - 16, y - 44, int(x) + w + 16, y + 28}, 26.0f / 32.0f);
}
// Most of the box (a quarter of it at least) of the cell, centred at (x, y), w x h.
bool CellBox(const wztest::Frame& f, int32_t cell, float x, float y, float w, float h)
{
    const wztest::Box b = {int(x - w / 2) + 2, int(y - h / 2) + 2, int(x + w / 2) - 3, int(y + h / 2) - 3};
    return wztest::CellPixels(f, b, cell) * 4 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 3;
}
// The class change: its background and its class item, at their place or 88 pixels lower (the
// rivals' classes).
bool ClassChange(const wztest::Frame& f)
{
    for (const float dy : {0.0f, wzdev::kStoreFightClassGetRivalDy}) {
        const float y = wzdev::kStoreFightClassGetY + dy, w = wzdev::kStoreFightClassGetW,
                    h = wzdev::kStoreFightClassGetH;
        if (CellBox(f, wzdev::kStoreFightClassGetBgCell, wzdev::kStoreFightClassGetBgX, y, w, h) &&
            CellBox(f, wzdev::kStoreFightClassGetCell, wzdev::kStoreFightClassGetX, y, w, h)) {
            return true;
        }
    }
    return false;
}

// Cabinet k's card "scripted" as its reader holds it (the card image at the data area's start):
// its StoreFight record.
bool CardStoreFight(const std::string& dir, int k, StoreFight* out)
{
    const std::string old = SysRoot_Set((dir + "/cabinet" + std::to_string(k) + "/sysroot").c_str());
    const std::vector<uint8_t> data = SimIcCard_Data("scripted");
    SysRoot_Set(old.c_str());
    constexpr size_t kAt = 516; // the image's StoreFight record
    if (data.size() < kAt + sizeof(StoreFight)) {
        return false;
    }
    memcpy(out, &data[kAt], sizeof(StoreFight));
    return true;
}

// A store of two scripted cabinets with cards of their own (store.sh --scripted-cards) that
// choose the mode together, in a folder of its own, and its windows (null when the store stalled
// before they came).
struct CardPairStore {
    static constexpr int kCabinets = 2;
    explicit CardPairStore(const char* mode, const std::vector<std::string>& more = {}) : store(dir.Path())
    {
        std::vector<std::string> args = {"--scripted-mode", mode, "--scripted-cards"};
        args.insert(args.end(), more.begin(), more.end());
        screen = StartScripted(store, kCabinets, args);
    }
    wztest::TempDir dir;
    Store store;
    std::unique_ptr<StoreScreen> screen;
};

// The store fight's presentation of two card players: each window names its own card's player on
// the left plate and the other card's on the right one (the rival is not the CPU).
StoreStep CardPairPresentation()
{
    return {"the store fight's presentation: both card players' names on the plates",
            [](int k, const wztest::Frame& f) {
                return PlateName(f, wzdev::kStoreFightOwnPlateX, wzdev::ScriptedCardName(k)) &&
                       PlateName(f, wzdev::kStoreFightRivalPlateX, wzdev::ScriptedCardName(3 - k));
            }};
}

// Two scripted cabinets with cards of their own (store.sh --scripted-cards: each its user id at
// the store and a StoreFight record that holds the other's player at 2 wins and 2 losses) choose
// the store fight together and meet each other in it: each window's presentation names both
// players on their plates (the rival is the other card, not a CPU); after the match the class
// change (2-2 is equal with fewer than 5 matches: a win, a loss and a draw each change it) and
// the rival list come on both windows, and each comes to the match's end. Both cards' records
// of the pair were written back alike: one match more, wins and losses exchanged, the newest
// result too, and the totals of the one match.
TEST(Store, TwoScriptedCardCabinetsMeetInTheStoreFightAndPlayItToItsEnd)
{
    if (const std::string skip = GatedStoreSkip("a store fight of two card cabinets takes about 10 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("storefight");
    constexpr int kCabinets = CardPairStore::kCabinets;
    Store& store = run.store;
    ASSERT_TRUE(run.screen != nullptr) << store.Out();
    std::unique_ptr<StoreScreen>& screen = run.screen;
    const StoreStep pairing = CardPairPresentation();
    // The class change, then the rival list: each window read for both in turn (one may be on its
    // list while the other still shows its class change). A cabinet whose scripted player has begun
    // a second store fight (its next credit) went past its class change unseen: said at once, not
    // after the second fight's end as two fights counted on the cards.
    auto classSeen = std::make_shared<std::vector<bool>>(kCabinets + 1, false);
    const StoreStep classThenList = {
        "the class change, then the rival list", [classSeen, &store](int k, const wztest::Frame& f) {
            if (!(*classSeen)[size_t(k)]) {
                if (Count(store.Cabinet(k), "Store Fight Matching Success") > 1) {
                    ADD_FAILURE() << "cabinet " << k << ": its second store fight began, no class change seen";
                    return true;
                }
                (*classSeen)[size_t(k)] = ClassChange(f);
                const char* shots = getenv("WZ_STORE_SHOTS"); // the class change's window too
                if ((*classSeen)[size_t(k)] && shots != nullptr) {
                    wztest::SavePng(f, std::string(shots) + "/class_change_" + std::to_string(k) + ".png");
                }
                return false;
            }
            return CellBox(f, wzdev::kStoreFightListCell, wzdev::kStoreFightListX, wzdev::kStoreFightListY,
                           wzdev::kStoreFightListW, wzdev::kStoreFightListH);
        }};
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets,
                                         "the store fight's end: the attract mode's title, or the mode select of a "
                                         "continue",
                                         pairing, {classThenList}));
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);

    StoreFight sf[2] = {};
    for (int k = 1; k <= kCabinets; ++k) {
        ASSERT_TRUE(CardStoreFight(run.dir.Path(), k, &sf[k - 1])) << "cabinet " << k;
    }
    const StoreFight::Entry& a = sf[0].Entries[0];
    const StoreFight::Entry& b = sf[1].Entries[0];
    EXPECT_EQ(std::string(a.Name, strnlen(a.Name, sizeof a.Name)), wzdev::ScriptedCardName(2));
    EXPECT_EQ(std::string(b.Name, strnlen(b.Name, sizeof b.Name)), wzdev::ScriptedCardName(1));
    EXPECT_EQ(a.Id, wzdev::ScriptedCardUserId(2));
    EXPECT_EQ(b.Id, wzdev::ScriptedCardUserId(1));
    EXPECT_EQ(a.Win + a.Lose + a.Draw,
              wzdev::kScriptedRivalWins + wzdev::kScriptedRivalLosses + wzdev::kScriptedRivalDraws + 1)
        << "the one match counted";
    EXPECT_EQ(a.Win, b.Lose);
    EXPECT_EQ(a.Lose, b.Win);
    EXPECT_EQ(a.Draw, b.Draw);
    // The newest result: 1 win and 0 lose exchanged, 2 draw kept.
    const int newestA = a.History & 3, newestB = b.History & 3;
    EXPECT_EQ(newestA == 2 ? 2 : 1 - newestA, newestB) << std::hex << a.History << " " << b.History;
    for (int k = 0; k < kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k + 1));
        EXPECT_EQ(sf[k].AllWinNum + sf[k].AllLoseNum + sf[k].AllDrawNum, 1);
        EXPECT_EQ(sf[k].WinNum, sf[k].AllWinNum) << "against a human";
        EXPECT_EQ(sf[k].LoseNum, sf[k].AllLoseNum);
        EXPECT_EQ(sf[k].Entries[1].Id, 0u) << "no second rival";
    }
    EXPECT_EQ(sf[0].AllWinNum, sf[1].AllLoseNum);
    EXPECT_EQ(sf[0].AllDrawNum, sf[1].AllDrawNum);
    // The pair's newest result is the match's: the first cabinet's win, loss or draw.
    EXPECT_EQ(newestA, sf[0].AllWinNum == 1 ? 1 : sf[0].AllLoseNum == 1 ? 0 : 2);
}

// The handicap negotiation's items by their development places (tools/devdata/storefightdata.h).
// The warning window by both its ends (the texts stand over its middle).
bool HandicapWindow(const wztest::Frame& f)
{
    const float half = wzdev::kStoreFightHandiWindowW / 2.0f - 16.0f;
    return CellBox(f, wzdev::kStoreFightHandiWindowCell, wzdev::kStoreFightHandiWindowX - half,
                   wzdev::kStoreFightHandiWindowY, 24.0f, 60.0f) &&
           CellBox(f, wzdev::kStoreFightHandiWindowCell, wzdev::kStoreFightHandiWindowX + half,
                   wzdev::kStoreFightHandiWindowY, 24.0f, 60.0f);
}
// The board the buttons come with (the question to the requester is printed above it).
bool HandicapBoard(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightHandiBoardCell, wzdev::kStoreFightHandiBoardX, wzdev::kStoreFightHandiBoardY,
                   wzdev::kStoreFightHandiBoardW, wzdev::kStoreFightHandiBoardH);
}
bool HandicapShade(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightHandiShadeCell, wzdev::kStoreFightHandiShadeX, wzdev::kStoreFightHandiShadeY,
                   wzdev::kStoreFightHandiShadeW, wzdev::kStoreFightHandiShadeH);
}
// The asked side's yes, by its top strip (its label is printed across its middle).
bool HandicapYes(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightHandiYesCell, wzdev::kStoreFightHandiYesX,
                   wzdev::kStoreFightHandiAnswerY - wzdev::kStoreFightHandiAnswerH / 2.0f + 8.0f,
                   wzdev::kStoreFightHandiAnswerW - 10.0f, 12.0f);
}
// The first VS's round board of the store fight's own VS result, most of its 320 x 64 (the quiz's
// question frame of the same colour at its place is narrower and lower).
bool StoreFightRoundBoard(const wztest::Frame& f)
{
    return CellBox(f, wzdev::kStoreFightBoardCell, wzdev::kStoreFightBoardX, wzdev::kStoreFightBoardY, 320.0f, 64.0f);
}

// Two scripted card cabinets whose cards hold an uneven record of each other (store.sh
// --scripted-record 3-2-0: cabinet 1's player leads by one, class 3, the side asked; cabinet 2's is
// one behind, class 1, the side that may ask) meet in the store fight with the store's handicap
// setting on (the backup's default): after the presentation both come to the handicap page. While
// cabinet 2 chooses, its window shows the buttons' board and no warning window, and cabinet 1's
// the warning window ("... is choosing") over the shade, with the board but no yes. The scripted
// player touches none of the buttons, so its 20 seconds choose "no handicap": both windows then
// show the warning window with the no-handicap message, the board and the shade gone. Then the
// match begins and plays its first VS to the round board; the store is ended there.
TEST(Store, TwoScriptedCardCabinetsOfAnUnevenRecordNegotiateTheHandicapBeforeTheStoreFight)
{
    if (const std::string skip =
            GatedStoreSkip("a store fight of two card cabinets to its first VS result takes about 8 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("storefight", {"--scripted-record", "3-2-0"});
    constexpr int kCabinets = CardPairStore::kCabinets;
    constexpr int kAsked = 1; // the leader
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    const StoreStep choosing = {
        "the handicap choice: the buttons' board alone / the warning window over the shade, no yes",
        [](int k, const wztest::Frame& f) {
            if (!HandicapBoard(f)) {
                return false;
            }
            return k == kAsked ? HandicapWindow(f) && HandicapShade(f) && !HandicapYes(f) : !HandicapWindow(f);
        }};
    const StoreStep none = {"no handicap asked: the warning window, the board and the shade gone, on both",
                            [](int, const wztest::Frame& f) {
                                return HandicapWindow(f) && !HandicapBoard(f) && !HandicapShade(f) && !HandicapYes(f);
                            }};
    const StoreStep firstVs = {"the match: the first VS's round board",
                               [](int, const wztest::Frame& f) { return StoreFightRoundBoard(f); }};
    ASSERT_NO_FATAL_FAILURE(
        SeeSteps(run.store, *run.screen, kCabinets, {CardPairPresentation(), choosing, none, firstVs}));
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
}

// ---- the event of two card players

// The event's join answered with a human rival: message box 50 of the development dialogs
// (dialog35.ini, "対戦相手が見つかりました！"), black at 32 pixels and centred on (512, 356), over the
// tower's column and the stage around it, as box 51 stands when the CPU comes.
bool HumanRivalBox(const wztest::Frame& f)
{
    wztest::TextSpot at;
    return wztest::FindDarkText(f, "対戦相手が見つかりました！", &at, {0, 300, wztest::kWindowWidth - 1, 420}) &&
           std::abs(at.x + 13 * 28 / 2 - 512) <= 24 && at.y >= 324 && at.y <= 364;
}
// The versus intro's opening: "VS" between the two cards' names (no CPU's), white at the printer's
// size, on the places the intro gives every two-player match (either card on either side: the
// seats decide them).
bool IntroOfTheTwoCards(int, const wztest::Frame& f)
{
    const wztest::Box left = {80, 330, 500, 420}, right = {520, 330, 960, 420};
    const std::string one = wzdev::ScriptedCardName(1), two = wzdev::ScriptedCardName(2);
    const auto at = [&](const std::string& name, const wztest::Box& b) {
        return wztest::FindText(f, name, nullptr, b);
    };
    return wztest::FindText(f, "VS", nullptr, {470, 300, 580, 390}) &&
           ((at(one, left) && at(two, right)) || (at(two, left) && at(one, right)));
}
// The event versus panel's label of the best floor reached, which it prints only against a human,
// white and centred on the details' element 18 at the printer's size times 0.857: its last three
// characters ("フロア"), clear of the floor figures' places (elements 16 and 17), which the
// development sheet puts on the label's row just left of it.
bool BestFloorLabel(const wztest::Frame& f)
{
    const int x = int(wzdev::EventVsBestFloorLabelX()), y = int(wzdev::EventVsBestFloorLabelY());
    return wztest::FindText(f, "フロア", nullptr, {x - 4, y - 28, x + 128, y + 44}, 0.857143f);
}

// Two scripted cabinets with cards of their own choose the event together (its development tower is
// open all day, every card has its tickets) and its matching pairs them with each other: on both
// windows message box 50 (a human rival) comes over the tower's column, where a lone cabinet gets
// box 51 and the CPU; each versus intro names the other card as the rival, and the event versus
// panel prints the best floor's label, which it shows only against a human. The store is ended
// there: the rest of the play is the event road's.
TEST(Store, TwoScriptedCardCabinetsMeetEachOtherInTheEvent)
{
    if (const std::string skip = GatedStoreSkip("the first event match of two card cabinets takes about 6 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("event");
    const int kCabinets = CardPairStore::kCabinets;
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    ASSERT_NO_FATAL_FAILURE(SeeSteps(run.store, *run.screen, kCabinets,
                                     {{"the event's join: message box 50, a human rival",
                                       [](int, const wztest::Frame& f) { return HumanRivalBox(f); }},
                                      {"the versus intro: the own card's name VS the other card's", IntroOfTheTwoCards},
                                      {"the event versus panel: the best floor's label, against a human",
                                       [](int, const wztest::Frame& f) { return BestFloorLabel(f); }}}));
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = run.store.Cabinet(k);
        EXPECT_NE(log.find("Event Matching Success"), std::string::npos) << "cabinet " << k;
        EXPECT_NE(log.find("VSMGR : [" + wzdev::ScriptedCardName(k) + "] VS [" + wzdev::ScriptedCardName(3 - k) + "]"),
                  std::string::npos)
            << "cabinet " << k << ": the versus intro's rival is the other card\n"
            << log.substr(log.find("VSMGR") == std::string::npos ? 0 : log.find("VSMGR"), 200);
    }
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
}

// The event versus panel's two risk buttons, each filling the middle of its lower half (the risk
// icons stand across its middle row) with the button's cell, where its touch area is.
bool RiskButtons(const wztest::Frame& f)
{
    for (int32_t b = 0; b < 2; ++b) {
        if (CellAt(f, wzdev::EventVsButtonX(b), wzdev::EventVsButtonY(b) + 30.0f) != 2) {
            return false;
        }
    }
    return true;
}

// The event versus panel's records in a cabinet's log, in order: what it sent ("SEND" a choice of
// the buttons or the gauge, "SENDC1" and "SENDC2" none) and what it took from the rival ("RECV"),
// each with the member number and the choice (0 low, 1 high, 2 or -1 none).
struct PanelLine {
    std::string what;
    int member = -1, choice = -1;
};
std::vector<PanelLine> PanelLines(const std::string& log)
{
    std::vector<PanelLine> lines;
    for (size_t at = log.find("CEvent_VS "); at != std::string::npos; at = log.find("CEvent_VS ", at + 1)) {
        char what[16] = {};
        unsigned marker = 0, member = 0, choice = 0;
        if (sscanf(log.c_str() + at, "CEvent_VS %15s [%x][%x][%x]", what, &marker, &member, &choice) == 4 &&
            marker == 0xDEADBEEFu) {
            lines.push_back({what, int(member), int(int32_t(choice))});
        }
    }
    return lines;
}
// The first choice (0 or 1) of the panel's records of that kind and member (any member: -1); -1 none.
int FirstChoice(const std::vector<PanelLine>& lines, const char* what, int member = -1)
{
    for (const PanelLine& l : lines) {
        if (l.what == what && (member < 0 || l.member == member) && (l.choice == 0 || l.choice == 1)) {
            return l.choice;
        }
    }
    return -1;
}
int MemberOfFirstChoice(const std::vector<PanelLine>& lines)
{
    for (const PanelLine& l : lines) {
        if (l.what == "SEND" && (l.choice == 0 || l.choice == 1)) {
            return l.member;
        }
    }
    return -1;
}

// The two card players stand on floor 22 of the development tower (the store master's record of
// the running event, store.sh --scripted-event-floor): from floor 20 on two humans meeting in the
// event choose their risks. Both windows show the panel's risk buttons on their touch areas; each
// cabinet sends its choice (the scripted players leave the gauge to run out, or touch) and the
// other takes it: the first choice each sent is the first the other took of its member.
TEST(Store, TwoScriptedCardCabinetsChooseTheirRisksInTheEventFromFloorTwenty)
{
    if (const std::string skip =
            GatedStoreSkip("the risk choice of two card cabinets in the event takes about 5 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("event", {"--scripted-event-floor", "22"});
    const int kCabinets = CardPairStore::kCabinets;
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    ASSERT_NO_FATAL_FAILURE(SeeSteps(run.store, *run.screen, kCabinets,
                                     {{"the event's join: message box 50, a human rival",
                                       [](int, const wztest::Frame& f) { return HumanRivalBox(f); }},
                                      {"the event versus panel: the two risk buttons on their touch areas",
                                       [](int, const wztest::Frame& f) { return RiskButtons(f); }}}));
    const auto lines = [&](int k) { return PanelLines(run.store.Cabinet(k)); };
    ASSERT_TRUE(run.store.WaitFor(kCabinets, [&] {
        for (int k = 1; k <= kCabinets; ++k) {
            const int member = MemberOfFirstChoice(lines(k));
            if (member < 0 || FirstChoice(lines(3 - k), "RECV", member) < 0) {
                return false;
            }
        }
        return true;
    })) << run.store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        const int member = MemberOfFirstChoice(lines(k));
        EXPECT_EQ(FirstChoice(lines(3 - k), "RECV", member), FirstChoice(lines(k), "SEND"))
            << "cabinet " << k << " (member " << member << "): its choice as the other took it";
    }
    EXPECT_NE(MemberOfFirstChoice(lines(1)), MemberOfFirstChoice(lines(2))) << "each its own member number";
    EXPECT_NE(run.store.Cabinet(1).find("Event Matching Success"), std::string::npos);
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
}

// ---- a match while the relay drops and delays records

// What a cabinet's log tells of a down road, in its order: each report of the party that a
// member dropped ("DROP m", member m) and each network-down request the cabinet raised (its reason).
std::vector<std::string> DownRoad(const std::string& log)
{
    static const std::string kDrop = "Session Party Report. -- MEMBER DROP ";
    static const std::string kDown = "Network Down Request!! : ";
    std::vector<std::string> road;
    for (size_t at = 0;;) {
        const size_t drop = log.find(kDrop, at);
        const size_t down = log.find(kDown, at);
        if (drop == std::string::npos && down == std::string::npos) {
            return road;
        }
        const bool isDrop = drop < down;
        const size_t from = isDrop ? drop + kDrop.size() : down + kDown.size();
        const size_t end = log.find_first_of(" \n", from);
        const std::string word = log.substr(from, end == std::string::npos ? std::string::npos : end - from);
        road.push_back(isDrop ? "DROP " + word : word);
        at = from;
    }
}

// The down road of a party whose relay loses records, as each cabinet's log tells it (DownRoad,
// by cabinet). A cabinet that misses a record goes down itself when its wait for it runs out: its
// own record's echo ("PTSSNREF") or a wait of the match's sequence on the others' (the versus
// screens', the quiz's); it plays the rest alone with CPUs, and that is its last request. The
// party reports each such drop to every member still in it ("DROP m"), which plays on with a CPU
// in that seat; it raises a "PTSSNDROP" for a drop it is told of, but the network-down manager
// handles one down at a time and drops a request raised meanwhile unlogged, so two members lost
// together may leave one request. So no other reason (no join time-out, no refused send), no
// "PTSSNDROP" without a report before it, a cabinet that stayed in the party to the end was told
// of every lost one, and a lost one was told of no more than the others lost. What breaks the
// road ("" when none).
std::string DownRoadFaults(const std::vector<std::vector<std::string>>& roads)
{
    static const std::vector<std::string> kOwnDowns = {"PTSSNREF",   "TRAINING", "LEAGUE",         "TOURNAMENT",
                                                       "VSTUTORIAL", "VSINTRO",  "VSRESULT",       "VSEND",
                                                       "QUIZID",     "QUIZ",     "QUIZ_SEQTIMEOUT"};
    auto isReport = [](const std::string& e) { return e.rfind("DROP ", 0) == 0; };
    // The own down: the index of the last request, when it is not a "PTSSNDROP"; npos else.
    auto own = [&](const std::vector<std::string>& road) {
        for (size_t n = road.size(); n-- > 0;) {
            if (!isReport(road[n])) {
                return road[n] != "PTSSNDROP" ? n : std::string::npos;
            }
        }
        return std::string::npos;
    };
    const size_t lost =
        size_t(std::count_if(roads.begin(), roads.end(), [&](const auto& r) { return own(r) != std::string::npos; }));
    std::string faults;
    for (size_t k = 0; k < roads.size(); ++k) {
        const std::vector<std::string>& road = roads[k];
        const std::string cabinet = "cabinet " + std::to_string(k + 1) + ": ";
        const size_t down = own(road);
        std::vector<std::string> told; // the members reported dropped (before the own down)
        size_t reports = 0;            // the reports so far, each one request at most
        for (size_t n = 0; n < road.size() && n <= down; ++n) {
            const std::string& e = road[n];
            if (isReport(e)) {
                ++reports;
                if (std::find(told.begin(), told.end(), e) == told.end()) {
                    told.push_back(e);
                }
            } else if (e == "PTSSNDROP") {
                if (reports == 0) {
                    faults += cabinet + "down for a drop no one reported\n";
                }
                reports = reports > 0 ? reports - 1 : 0;
            } else if (n != down) {
                faults += cabinet + "a request after its own down\n";
            } else if (std::find(kOwnDowns.begin(), kOwnDowns.end(), e) == kOwnDowns.end()) {
                faults += cabinet + "down for " + e + "\n";
            }
        }
        if (down == std::string::npos && told.size() != lost) {
            faults += cabinet + "in the party to the end, told of " + std::to_string(told.size()) + " drops of " +
                      std::to_string(lost) + "\n";
        }
        if (down != std::string::npos && told.size() > lost - 1) {
            faults += cabinet + "told of more drops than the others lost\n";
        }
    }
    return faults;
}

// The rule on party logs written as the cabinets write them: each road's events become the log
// lines of a report ("DROP m") or a request. The roads of the lock-step run that passed, and the
// free run before (cabinet 1 told of all three drops, its request for the second dropped while it
// handled the first) pass; a report missing, or a request without one, breaks the road.
TEST(StoreDownRoad, TheRuleCountsThePartysReportsNotTheRequestsTheDownManagerTook)
{
    auto logOf = [](const std::vector<std::string>& events) {
        std::string log = "<01/01 12:00:30.400> !!!!!!!    GameStart   !!!!!!!!\n";
        for (const std::string& e : events) {
            if (e.rfind("DROP ", 0) == 0) {
                log += "<01/01 12:04:53.563> Session Party Report. -- MEMBER DROP " + e.substr(5) + " --\n";
                log += "<01/01 12:04:53.563> IsNecessaryMember Four -- " + e.substr(5) + " -1 -1\n";
            } else {
                log += "<01/01 12:04:53.563> #### [2027/01/01-12/04/53] Network Down Request!! : " + e + " #### \n";
            }
        }
        return log;
    };
    struct Case {
        const char* what;
        std::vector<std::vector<std::string>> events; // by cabinet
        std::string faults;
    };
    const Case cases[] = {
        {"three lost one after the other, the last one alone told of the third",
         {{"PTSSNREF"},
          {"DROP 0", "PTSSNDROP", "DROP 1", "PTSSNDROP", "DROP 2", "PTSSNDROP"},
          {"DROP 0", "PTSSNDROP", "DROP 1", "PTSSNDROP", "PTSSNREF", "DROP 3"},
          {"DROP 0", "PTSSNDROP", "PTSSNREF"}},
         ""},
        {"two lost together: one request for both",
         {{"DROP 1", "PTSSNDROP", "DROP 2", "DROP 3", "PTSSNDROP"},
          {"PTSSNREF"},
          {"PTSSNREF"},
          {"DROP 1", "PTSSNDROP", "DROP 2", "PTSSNREF"}},
         ""},
        {"the stayed one not told of the third",
         {{"DROP 1", "PTSSNDROP", "DROP 3", "PTSSNDROP"}, {"PTSSNREF"}, {"PTSSNREF"}, {"DROP 1", "PTSSNREF"}},
         "cabinet 1: in the party to the end, told of 2 drops of 3\n"},
        {"a drop request no report came before, a join time-out, a request after the own down",
         {{"PTSSNDROP", "DROP 1"}, {"PARTYJOIN"}, {"DROP 0", "PTSSNREF", "PTSSNDROP"}, {"DROP 1"}},
         "cabinet 1: down for a drop no one reported\ncabinet 2: down for PARTYJOIN\n"
         "cabinet 3: a request after its own down\n"},
        {"a lost one told of more drops than the others lost",
         {{"DROP 1", "PTSSNDROP", "DROP 3", "PTSSNREF"}, {"PTSSNREF"}, {"DROP 0", "DROP 1"}, {"DROP 0", "DROP 1"}},
         "cabinet 1: told of more drops than the others lost\n"},
    };
    for (const Case& c : cases) {
        std::vector<std::vector<std::string>> roads;
        for (const std::vector<std::string>& events : c.events) {
            roads.push_back(DownRoad(logOf(events)));
            EXPECT_EQ(roads.back(), events) << c.what;
        }
        EXPECT_EQ(DownRoadFaults(roads), c.faults) << c.what;
    }
}

// The four scripted cabinets' national four-player match while the store's battle relay drops
// about one record in a hundred and holds one in 25 back 0.3 s with those after it (seed 3). Each
// cabinet reaches the match's end. When none went down, the four play logs hold the same players,
// score lines and final ranks; else the cabinets took the down road (DownRoadFaults), each lost
// one played its match to its ranks alone, and those that stayed in the party to the end hold the
// same final ranks.
TEST(Store, FourScriptedCabinetsEndTheirMatchAlikeWhileTheRelayDropsAndDelaysRecords)
{
    if (const std::string skip =
            GatedStoreSkip("a whole match of four cabinets on a faulty relay takes 10 to 16 minutes");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    wztest::TempDir dir;
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets, {"--relay-faults", "3"});
    ASSERT_TRUE(screen != nullptr) << store.Out();
    ASSERT_TRUE(store.WaitFor(
        kCabinets, [&] { return store.Master().find("the relay drops 10 and delays 40") != std::string::npos; }))
        << store.Out() << store.Master();
    ASSERT_NO_FATAL_FAILURE(PlayToTheEnd(store, *screen, kCabinets, "the match's end on a faulty relay"));

    std::vector<std::vector<std::string>> reasons;
    std::vector<std::vector<std::string>> roads;
    std::vector<LoggedMatch> matches;
    std::string told;
    for (int k = 1; k <= kCabinets; ++k) {
        const std::string log = store.Cabinet(k);
        reasons.push_back(DownReasons(log));
        roads.push_back(DownRoad(log));
        matches.push_back(ReadMatch(PlayLog(dir.Path(), k)));
        told += "cabinet " + std::to_string(k) + ":";
        for (const std::string& r : roads.back()) {
            told += " " + r;
        }
        told += "\n";
    }
    printf("%s", told.c_str());
    EXPECT_EQ(DownRoadFaults(roads), "") << told;
    const bool down = std::any_of(reasons.begin(), reasons.end(), [](const auto& r) { return !r.empty(); });
    int stayed = -1; // the first cabinet that stayed in the party, or of all when none went down
    for (int k = 0; k < kCabinets; ++k) {
        SCOPED_TRACE("cabinet " + std::to_string(k + 1));
        if (!reasons[size_t(k)].empty() && reasons[size_t(k)].back() != "PTSSNDROP") {
            EXPECT_EQ(matches[size_t(k)].ranks.size(), 4u) << "its match to the end alone";
            continue;
        }
        if (stayed < 0) {
            stayed = k;
            EXPECT_EQ(matches[size_t(k)].ranks.size(), 4u);
            continue;
        }
        const LoggedMatch& first = matches[size_t(stayed)];
        const LoggedMatch& m = matches[size_t(k)];
        EXPECT_EQ(m.ranks, first.ranks);
        if (!down) {
            EXPECT_EQ(m.names, first.names);
            EXPECT_EQ(m.scores, first.scores);
        }
    }
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
    // What the relay did to the match (the last count: records, drops, delays).
    const std::string master = store.Master();
    const size_t count = master.rfind("battle records relayed");
    ASSERT_NE(count, std::string::npos);
    printf("%s\n", master.substr(count, master.find('\n', count) - count).c_str());
    EXPECT_NE(master.find(") dropped"), std::string::npos) << "the relay dropped records in the match";
}

// ---- a cabinet killed in the middle of a match

// The records of the cabinet's backup memory (its base board's SRAM, as the system root keeps it
// in sram.bin): each at two addresses, a CRC-32 word over the rest of the record, then the game's
// id "KXTQ". Which of them does not hold a good copy ("" when each does).
std::string BrokenBackupRecords(const std::string& sram)
{
    struct Area {
        const char* name;
        uint32_t copies[2];
        uint32_t size;
    };
    const Area kAreas[] = {
        {"play time", {0xC000, 0xC800}, uint32_t(sizeof(PlayTimeData))},
        {"bookkeeping", {0xD000, 0x11900}, uint32_t(sizeof(BookkeepingData))},
        {"the other day's bookkeeping", {0x16200, 0x1AB00}, uint32_t(sizeof(BookkeepingData))},
        {"card backup", {0x1F400, 0x1F900}, uint32_t(sizeof(CardBackupData))},
    };
    std::string broken;
    for (const Area& a : kAreas) {
        bool good = false;
        for (uint32_t at : a.copies) {
            if (at + a.size > sram.size()) {
                continue;
            }
            const auto* bytes = reinterpret_cast<const uint8_t*>(sram.data() + at);
            const uint32_t stored =
                uint32_t(bytes[0]) | uint32_t(bytes[1]) << 8 | uint32_t(bytes[2]) << 16 | uint32_t(bytes[3]) << 24;
            // The record's CRC is the CRC-32 register without its final inversion.
            const uint32_t crc = uint32_t(crc32(0, bytes + 4, a.size - 4)) ^ 0xFFFFFFFFu;
            good = good || (stored == crc && memcmp(bytes + 4, "KXTQ\0\0\0\0", 8) == 0);
        }
        if (!good) {
            broken += std::string(broken.empty() ? "" : ", ") + a.name;
        }
    }
    return broken;
}

// The store's four scripted cabinets in a national four-player match; cabinet 2's program is
// killed in round 2. The other three lose its records and go the network-down road to the
// match's end (the attract mode's title, or the mode select of a continue); the killed cabinet's
// backup memory holds a good copy of every record, and started again it boots to the attract
// mode's title.
TEST(Store, ACabinetKilledInRoundTwoLeavesTheOthersToTheirEndAndBootsAgainToTheAttract)
{
    if (const std::string skip = GatedStoreSkip("a match of four cabinets to its second round, the others' way down "
                                                "and a cabinet's boot take 10 minutes and more");
        !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    constexpr int kCabinets = 4;
    constexpr int kKilled = 2;
    wztest::TempDir dir;
    const char* shots = getenv("WZ_STORE_SHOTS");
    Store store(dir.Path());
    std::unique_ptr<StoreScreen> screen = StartScripted(store, kCabinets);
    ASSERT_TRUE(screen != nullptr) << store.Out();
    // Round 2 has begun on the cabinet (its four-player manager's second round start).
    ASSERT_TRUE(
        store.WaitFor(kCabinets, [&] { return Count(store.Cabinet(kKilled), "[GameMgr2] Mode ROUNDSTART") >= 2; }))
        << "round 2 on cabinet " << kKilled << "\n"
        << store.All(kCabinets);
    const std::string cabinet = dir.Path() + "/cabinet" + std::to_string(kKilled);
    const pid_t program = pid_t(atoi(ReadFile(cabinet + "/sysroot/tmp/wzsatl_corv.pid").c_str()));
    ASSERT_GT(program, 0);
    ASSERT_EQ(kill(program, SIGKILL), 0);
    const std::string kept = ReadFile(cabinet + "/sysroot/var/lib/hostsim/sram.bin");
    EXPECT_EQ(BrokenBackupRecords(kept), "") << "the backup memory as the killed program left it";

    std::vector<int> attractRuns;
    for (int k = 1; k <= kCabinets; ++k) {
        attractRuns.push_back(AttractRuns(store.Cabinet(k)));
    }
    const StoreStep over = MatchOverStep("the match's end after a cabinet was lost", store, attractRuns);
    std::string late;
    ASSERT_TRUE(WaitWindows(store, *screen, kCabinets, {1, 3, 4}, over, &late, shots != nullptr ? shots : ""))
        << over.name << ": not on the windows of cabinets" << late << "\n"
        << store.All(kCabinets);

    // The killed cabinet started again as the store started it, in its window.
    const pid_t again = fork();
    if (again == 0) {
        setsid();
        const std::string out = cabinet + "/again.log";
        if (freopen(out.c_str(), "w", stderr) == nullptr || freopen(out.c_str(), "a", stdout) == nullptr) {
            _exit(127);
        }
        const std::string script = cabinet + "/start.sh";
        execl("/bin/bash", "bash", script.c_str(), static_cast<char*>(nullptr));
        _exit(127);
    }
    ASSERT_GT(again, 0);
    const StoreStep attract = {"the restarted cabinet's attract mode", [&](int, const wztest::Frame& f) {
                                   return AttractShown(f) && AttractRuns(ReadFile(cabinet + "/again.log")) > 0;
                               }};
    const bool booted =
        WaitWindows(store, *screen, kCabinets, {kKilled}, attract, &late, shots != nullptr ? shots : "");
    const std::string log = ReadFile(cabinet + "/again.log");
    kill(again, SIGTERM);
    waitpid(again, nullptr, 0);
    EXPECT_TRUE(booted) << attract.name << ": not on its window" << late << "\n" << log;
    EXPECT_EQ(BrokenBackupRecords(ReadFile(cabinet + "/sysroot/var/lib/hostsim/sram.bin")), "");
    screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(store.Interrupt(), 0) << store.All(kCabinets);
}

// ---- a league of two card players: the waiting form of the league screen

// The share of the box b that the development cell covers, in percent at least.
bool LeagueCovers(const wztest::Frame& f, float x, float y, float w, float h, int margin, int32_t cell, int percent)
{
    const wztest::Box b = {int(x - w / 2.0f) + margin, int(y - h / 2.0f) + margin, int(x + w / 2.0f) - margin,
                           int(y + h / 2.0f) - margin};
    return int64_t(wztest::CellPixels(f, b, cell)) * 100 >= int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * percent;
}
// The league screen's table (tools/devdata/resultsdata.h, bank "match"): the table over the middle
// (cell 7) and the class title at the top (cell 6).
bool LeagueTableOn(const wztest::Frame& f)
{
    return LeagueCovers(f, 512, 384, 800, 480, 40, 7, 50) && LeagueCovers(f, 512, 40, 384, 48, 8, 6, 70);
}
// The result icon in row j's cell of column c: a decided VS's and an open one's alike (the
// development icon, 32 x 32, is the same quad for every result).
bool LeagueIconAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    return LeagueCovers(f, wzdev::LeagueCellX(c), wzdev::LeagueRowY(j), 24, 24, 0, wzdev::kLeagueResultIconCell, 40);
}
// The figure on that icon (an 8 x 8 square beside its middle in the development cell of its clip:
// 3 won, 4 lost, 5 drawn, 6 open), the cell of the four with the most pixels there; -1 none.
int32_t LeagueFigureAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    const int x = int(wzdev::LeagueCellX(c)), y = int(wzdev::LeagueRowY(j));
    const wztest::Box b = {x - 12, y - 12, x + 12, y + 12};
    int32_t best = -1;
    int most = 16;
    for (int32_t cell = 3; cell <= 6; ++cell) {
        const int n = int(wztest::CellPixels(f, b, cell));
        if (n >= most) {
            best = cell;
            most = n;
        }
    }
    return best;
}
bool LeagueDecidedAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    const int32_t figure = LeagueFigureAt(f, j, c);
    return LeagueIconAt(f, j, c) && figure >= 3 && figure <= 5;
}
bool LeagueOpenAt(const wztest::Frame& f, int32_t j, int32_t c)
{
    return LeagueIconAt(f, j, c) && LeagueFigureAt(f, j, c) == 6;
}
// The table's waiting form after the last round: row 0 is the own player, row r + 1 its opponent
// of round r. The first two rounds are decided in all their cells (round r: row 0 with row r + 1,
// the other two rows with each other), of the last round the own VS (row 0 against row 3), and
// the other one (rows 1 and 2), still being played, is open.
bool LeagueWaitingForTheOtherVs(const wztest::Frame& f)
{
    if (!LeagueTableOn(f)) {
        return false;
    }
    for (int32_t round = 0; round < 2; ++round) {
        for (int32_t j = 0; j < 4; ++j) {
            const int32_t column = j == 0 ? round + 1 : j == round + 1 ? 0 : 6 - (round + 1) - j;
            if (!LeagueDecidedAt(f, j, column)) {
                return false;
            }
        }
    }
    return LeagueDecidedAt(f, 0, 3) && LeagueDecidedAt(f, 3, 0) && LeagueOpenAt(f, 1, 2) && LeagueOpenAt(f, 2, 1);
}
// The human members of the party as a cabinet's log names them ("PlayerNo. s : League g" for each
// seat that is not a CPU, as the match's league is drawn).
std::vector<int> HumanMembers(const std::string& log)
{
    std::vector<int> members;
    const std::string key = "PlayerNo. ";
    for (size_t at = log.find(key); at != std::string::npos; at = log.find(key, at + 1)) {
        int seat = -1, group = -1;
        if (std::sscanf(log.c_str() + at, "PlayerNo. %d : League %d", &seat, &group) == 2 &&
            std::find(members.begin(), members.end(), seat) == members.end()) {
            members.push_back(seat);
        }
    }
    std::sort(members.begin(), members.end());
    return members;
}

// Up to n lines of a cabinet's log from the first that has key on, the relay's and the network
// check's own chatter left out.
// The seconds a cabinet's log stood on the league's waiting form: from its first line with the
// form ("Set Match AnimBank FadeIn_Result") to the next VS log's name (the league's result begins),
// by the lines' "<MM/DD hh:mm:ss.mmm>" stamps; -1 when the log has no such pair.
double SecondsOnTheWaitingForm(const std::string& log)
{
    const auto stampAt = [&log](size_t at, double* seconds) {
        at = log.rfind('\n', at) + 1; // the line's start (npos + 1 is 0)
        int month = 0, day = 0, h = 0, m = 0, sec = 0, ms = 0;
        if (std::sscanf(log.c_str() + at, "<%d/%d %d:%d:%d.%d>", &month, &day, &h, &m, &sec, &ms) != 6) {
            return false;
        }
        *seconds = ((day * 24.0 + h) * 60.0 + m) * 60.0 + sec + ms / 1000.0;
        return true;
    };
    const size_t form = log.find("Set Match AnimBank FadeIn_Result");
    const size_t next = form == std::string::npos ? form : log.find("VS Logfile Name", form);
    double from = 0, to = 0;
    if (next == std::string::npos || !stampAt(form, &from) || !stampAt(next, &to)) {
        return -1;
    }
    return to - from;
}

std::string LinesFrom(const std::string& log, const std::string& key, int n)
{
    std::string lines;
    for (size_t at = log.find(key); at != std::string::npos && n > 0; --n) {
        at = log.rfind('\n', at) + 1; // the line's start (npos + 1 is 0)
        size_t end = log.find('\n', at);
        end = end == std::string::npos ? log.size() : end + 1;
        const std::string line = log.substr(at, end - at);
        bool chatter = false;
        for (const char* noise : {"HEARTBEAT", "SENDRTT", "TDMSTART", "RESOLVE", "*****"}) {
            chatter = chatter || line.find(noise) != std::string::npos;
        }
        n += chatter ? 1 : 0;
        lines += chatter ? "" : line;
        at = end < log.size() ? end : std::string::npos;
    }
    return lines;
}
// The names of a play log's first four ranks ("!RANK position,name,score,points"), first place first.
std::vector<std::string> LoggedRankNames(const std::string& log)
{
    std::vector<std::string> names;
    for (const std::string& rank : ReadMatch(log).ranks) {
        if (names.size() < 4) {
            names.push_back(rank.substr(0, rank.find(',')));
        }
    }
    return names;
}
// The league's qualifying board as the window shows it: the board's base, and on each placing's
// row one of the league's players' names, printed black on the row's plate. The rows' panels show
// each player's wins, losses and draws (the development panel none of its score digits): only the
// names are read. A longer name is tried before a shorter one ("CPU1" is a part of "CPU15").
// False while a row has none of the names.
bool ReadLeagueBoard(const wztest::Frame& f, std::vector<std::string> names, std::vector<std::string>* out)
{
    constexpr wztest::Box kBase = {172, 220, 851, 579};
    if (wztest::CellPixels(f, kBase, 5) < (kBase.x1 - kBase.x0 + 1) * (kBase.y1 - kBase.y0 + 1) / 4) {
        return false;
    }
    std::stable_sort(names.begin(), names.end(),
                     [](const std::string& a, const std::string& b) { return a.size() > b.size(); });
    wztest::Frame dark = f;
    for (uint32_t& px : dark.px) {
        px = (px >> 16 & 0xFF) < 140 && (px >> 8 & 0xFF) < 140 && (px & 0xFF) < 140 ? 0xFFFFFFu : 0u;
    }
    names.erase(std::remove(names.begin(), names.end(), ""), names.end());
    if (names.empty()) {
        return false;
    }
    std::vector<std::string> rows;
    for (int p = 0; p < 4; ++p) {
        const float y = wzdev::kYosenRowY + wzdev::kYosenRowStep * float(p), x = wzdev::kYosenRowX;
        const wztest::Box plate = {int(x) - 176, int(y) - 28, int(x) + 176, int(y) + 28};
        const auto name = std::find_if(names.begin(), names.end(), [&](const std::string& n) {
            return wztest::FindText(dark, n, nullptr, plate, 1.25f);
        });
        if (name == names.end()) {
            return false;
        }
        rows.push_back(*name);
    }
    *out = rows;
    return true;
}

// Two scripted card cabinets whose cards stand in the league road's league (store.sh
// --scripted-league: its national match is always the round robin) meet in one national match:
// one league of the two humans and two CPUs. Both windows open the league with its table. When
// the two humans do not meet in the last round (members 0 and 3, 1 and 2 do), each plays that round
// against a CPU, and the cabinet whose VS ends first waits on the league's waiting form until the
// other's result comes over the relay: its window shows the table with the first two rounds and
// its own last VS decided and the other VS not, while the other window is not on the table; a
// cabinet that never waited (its log has no waiting form) shows none. Both windows show the same
// qualifying board (the league's standings) at the end.
TEST(Store, TwoScriptedCardCabinetsOfOneLeagueWaitForTheOtherVsOfTheLastRound)
{
    if (const std::string skip = GatedStoreSkip("a league of two card cabinets takes about 9 minutes"); !skip.empty()) {
        GTEST_SKIP() << skip;
    }
    CardPairStore run("national", {"--scripted-league", std::to_string(wzdev::kDevRoundRobinLeague)});
    const int kCabinets = CardPairStore::kCabinets;
    ASSERT_TRUE(run.screen != nullptr) << run.store.Out();
    // Each window on its own from the league's start to its board; a cabinet whose log began the
    // attract mode again after the league was drawn, its window not having shown the step it
    // waited for, is given up on (its scripted player would go on to another credit for ever).
    enum Phase { kStart, kBoard, kDone };
    static constexpr char kWaitingForm[] = "Set Match AnimBank FadeIn_Result";
    static constexpr const char* kPhaseNames[] = {"the league's start: its table and class title, no VS decided",
                                                  "the league's qualifying board: every placing's name", ""};
    const char* shots = getenv("WZ_STORE_SHOTS");
    const auto shot = [&](const wztest::Frame& f, const std::string& name, int k) {
        if (shots != nullptr) {
            wztest::SavePng(f, std::string(shots) + "/" + name + "_" + std::to_string(k) + ".png");
        }
    };
    // The league's wait lasts while the other VS goes on after the own one ended, a second or less
    // when the two end close together: once its log has the waiting form, a window is read over
    // and over (no pause between the reads) until the form was read, the table shows the other VS
    // decided or has gone after it showed, or a few hundred reads went by.
    constexpr int kWatchReads = 300;
    int watchReads[kCabinets] = {}, watchTables[kCabinets] = {};
    bool watched[kCabinets] = {}, waited[kCabinets] = {}, missed[kCabinets] = {};
    // Window k on the waiting form while the other window is not on the table (its VS goes on).
    const auto seeWaiting = [&](int k, const wztest::Frame& shown, wztest::Frame* beside) {
        if (LeagueWaitingForTheOtherVs(shown) && run.screen->Read(3 - k, beside) && !LeagueTableOn(*beside)) {
            waited[k - 1] = true;
            shot(shown, "league_waiting_form", k);
        }
        return waited[k - 1];
    };
    const auto watch = [&](int k, wztest::Frame* shown, wztest::Frame* beside) {
        const int i = k - 1;
        bool tableSeen = false;
        for (int n = 0; n < kWatchReads && !waited[i] && run.screen->Read(k, shown); ++n) {
            ++watchReads[i];
            const bool table = LeagueTableOn(*shown);
            watchTables[i] += table ? 1 : 0;
            if (seeWaiting(k, *shown, beside)) {
                break;
            }
            if ((tableSeen && !table) || (table && LeagueDecidedAt(*shown, 1, 2))) {
                break;
            }
            tableSeen = tableSeen || table;
        }
    };
    Phase phase[kCabinets] = {kStart, kStart};
    int attractsAtDraw[kCabinets] = {-1, -1};
    std::vector<std::string> ranked[kCabinets], boards[kCabinets], last[kCabinets];
    wztest::Frame f, other;
    const bool ended = run.store.WaitFor(kCabinets, [&] {
        bool all = true;
        for (int k = 1; k <= kCabinets; ++k) {
            const int i = k - 1;
            const std::string log = run.store.Cabinet(k);
            if (attractsAtDraw[i] < 0 && log.find("BattleType : 2") != std::string::npos) {
                attractsAtDraw[i] = AttractRuns(log);
            }
            if (phase[i] != kDone && !missed[i] && run.screen->Read(k, &f)) {
                if (phase[i] == kStart && LeagueTableOn(f) && !LeagueIconAt(f, 0, 1)) {
                    phase[i] = kBoard;
                    shot(f, "league_start", k);
                } else if (phase[i] == kBoard) {
                    if (!watched[i] && log.find(kWaitingForm) != std::string::npos) {
                        watched[i] = true;
                        watch(k, &f, &other);
                    }
                    if (!waited[i]) {
                        seeWaiting(k, f, &other);
                    }
                    // The names to look for: the ranks' once the board has logged them, else the
                    // match's players (a board logged later is read once its ranks are there).
                    const std::string play = PlayLog(run.dir.Path(), k);
                    ranked[i] = LoggedRankNames(play);
                    const std::vector<std::string> players = ranked[i].size() == 4 ? ranked[i] : ReadMatch(play).names;
                    std::vector<std::string> b;
                    if (ReadLeagueBoard(f, players, &b)) {
                        if (b == last[i]) {
                            boards[i] = b;
                            phase[i] = kDone;
                            shot(f, "league_board", k);
                        }
                        last[i] = b;
                    }
                }
            }
            missed[i] =
                missed[i] || (phase[i] != kDone && attractsAtDraw[i] >= 0 && AttractRuns(log) > attractsAtDraw[i]);
            all = all && (phase[i] == kDone || missed[i]);
        }
        return all;
    });
    ASSERT_TRUE(ended) << "the store fell quiet before both windows had shown the league's board\n"
                       << run.store.All(kCabinets);
    for (int k = 1; k <= kCabinets; ++k) {
        ASSERT_EQ(phase[k - 1], kDone) << "cabinet " << k << "'s league ended (its log began the attract again) "
                                       << "while its window had not shown " << kPhaseNames[phase[k - 1]]
                                       << "; logged ranks: " << ::testing::PrintToString(ranked[k - 1]) << "\n"
                                       << run.store.Cabinet(k);
    }
    // Both windows show the same standings, each as its own play log ranks the league.
    EXPECT_EQ(boards[0], boards[1]);
    for (int k = 1; k <= kCabinets; ++k) {
        EXPECT_EQ(boards[k - 1], LoggedRankNames(PlayLog(run.dir.Path(), k)))
            << "cabinet " << k << "'s window against its play log's ranks";
    }
    const std::vector<int> humans = HumanMembers(run.store.Cabinet(1));
    ASSERT_EQ(humans.size(), 2u) << "one party of the two humans\n" << run.store.Cabinet(1);
    EXPECT_EQ(HumanMembers(run.store.Cabinet(2)), humans);
    const bool meetLast = humans[0] + humans[1] == 3; // VS 4 (0-3) and VS 5 (1-2)
    // The cabinet whose VS ended last may wait too, for the report's round trip only (too short to
    // be read): a window shows the waiting form only when its log has it.
    bool form[kCabinets] = {};
    for (int k = 1; k <= kCabinets; ++k) {
        form[k - 1] = run.store.Cabinet(k).find(kWaitingForm) != std::string::npos;
        EXPECT_TRUE(form[k - 1] || !waited[k - 1]) << "cabinet " << k << ": a waiting form its log does not have";
    }
    std::printf("humans %d and %d; waiting form logged %d %d, read off the windows %d %d\n", humans[0], humans[1],
                int(form[0]), int(form[1]), int(waited[0]), int(waited[1]));
    for (int k = 1; k <= kCabinets; ++k) {
        if (form[k - 1]) {
            std::printf(
                "cabinet %d: %d reads of its window while it waited, %d of them on the table; its log then:\n%s", k,
                watchReads[k - 1], watchTables[k - 1], LinesFrom(run.store.Cabinet(k), kWaitingForm, 12).c_str());
        }
    }
    // A cabinet whose log stood on the form long enough to be seen (its last VS ended that much
    // before the other's) shows it on its window. When the two last VSs end close together (the
    // course: the answers' timing decides the VSs' lengths), both stand on it for the report's
    // round trip only, and neither window can be told waiting for the other.
    constexpr double kReadableSeconds = 2.0;
    double longest = -1;
    for (int k = 1; k <= kCabinets; ++k) {
        const double on = SecondsOnTheWaitingForm(run.store.Cabinet(k));
        longest = std::max(longest, on);
        std::printf("cabinet %d: %.2f s on the waiting form by its log\n", k, on);
        EXPECT_TRUE(waited[k - 1] || on < kReadableSeconds)
            << "cabinet " << k << " stood " << on << " s on the waiting form, not read off its window";
    }
    if (meetLast) {
        EXPECT_FALSE(form[0] || form[1]) << "the last round's other VS is two CPUs': decided as the own one ends";
    }
    run.screen.reset(); // off the X server before the store ends it
    EXPECT_EQ(run.store.Interrupt(), 0) << run.store.All(kCabinets);
    if (!meetLast && longest < kReadableSeconds) {
        GTEST_SKIP() << "this course's last VSs ended together: the waiting form stood " << longest
                     << " s, too short to be read (the league and its boards were)";
    }
}

} // namespace
