// storekit_testing.cpp -- the store kit: the store's run, its screen and its logs
#include "program/roads/storekit_testing.h"

#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <dirent.h>
#include <signal.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <zlib.h>

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <utility>

#include "program/programrun_testing.h"
#include "program/windowcells_testing.h"
#include "testing/paths_testing.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/entrydata.h"

namespace storekit {

namespace {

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
// The question band of the four-player quiz (the common quiz screen's sheets): its yellow question
// frames across the top of the window, an eighth of the band at least (the screens before the
// match show no yellow there).
constexpr wztest::Box kQuestionBand = {0, 0, wztest::kWindowWidth - 1, 199};
constexpr int32_t kQuestionFrameCell = 15;
bool QuizShown(const wztest::Frame& f)
{
    return wztest::CellPixels(f, kQuestionBand, kQuestionFrameCell) > wztest::kWindowWidth * 200 / 8;
}

} // namespace

std::string ReadFile(const std::string& path) { return wztest::ReadWholeFile(path); }
size_t Count(const std::string& text, const std::string& what)
{
    size_t n = 0;
    for (size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) {
        ++n;
    }
    return n;
}
Store::~Store()
{
    if (m_pid > 0 && Interrupt() < 0) {
        kill(m_pid, SIGKILL);
        waitpid(m_pid, nullptr, 0);
    }
}

void Store::Start(const std::vector<std::string>& args)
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

bool Store::WaitFor(int cabinets, const std::function<bool()>& done)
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

int Store::Interrupt()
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

std::string Store::Display() const
{
    const std::string out = Out();
    const std::string key = "the store's X display: ";
    const size_t at = out.find(key);
    return at == std::string::npos ? "" : out.substr(at + key.size(), out.find('\n', at) - at - key.size());
}

StoreScreen::StoreScreen(const std::string& display) : m_d(XOpenDisplay(display.c_str())) {}

StoreScreen::~StoreScreen()
{
    if (m_d != nullptr) {
        XCloseDisplay(m_d);
    }
}

bool StoreScreen::Read(int k, wztest::Frame* f)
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

bool WaitWindows(Store& store, StoreScreen& screen, int cabinets, const std::vector<int>& which, const StoreStep& step,
                 std::string* missing, const std::string& shots)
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
    constexpr int kFilled = 512 * 384 * 3 / 4;
    return wztest::CellPixels(f, kMiddle, wzdev::kAttractMakerLogoCell) > kFilled ||
           wztest::CellPixels(f, kMiddle, wzdev::kAttractServiceLogoCell) > kFilled;
}
int AttractRuns(const std::string& log) { return int(Count(log, "> Mode  2\n")); }
bool MatchOver(Store& store, int k, const wztest::Frame& f, int attractRunsBefore)
{
    // The mode select again: its decide circle's words, in whichever state.
    const wzdev::EntryBox d = wzdev::ModeSelectDecideBox();
    const wztest::Box decide = {int(d.x - d.w / 2) - 8, int(d.y - d.h / 2) - 8, int(d.x + d.w / 2) + 8,
                                int(d.y + d.h / 2) + 8};
    return wztest::FindText(f, wzdev::kModeSelectDecideWords, nullptr, decide, wzdev::kModeSelectDecideScale) ||
           (AttractShown(f) && AttractRuns(store.Cabinet(k)) > attractRunsBefore);
}
StoreStep MatchOverStep(const char* name, Store& store, const std::vector<int>& attractRunsBefore)
{
    return {name, [&store, attractRunsBefore](int k, const wztest::Frame& f) {
                return MatchOver(store, k, f, attractRunsBefore[size_t(k - 1)]);
            }};
}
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
std::string GatedStoreSkip(const std::string& what)
{
    if (getenv("WZ_STORE_MATCH") == nullptr) {
        return what + " on a fast machine, beyond the test command's time on two emulated cores: WZ_STORE_MATCH=1 "
                      "plays it";
    }
    return wztest::ProgramRun::MissingData();
}
std::unique_ptr<StoreScreen> StartScripted(Store& store, int cabinets, const std::vector<std::string>& more)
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
void PlayToTheEnd(Store& store, StoreScreen& screen, int cabinets, const char* end, const StoreStep& quiz,
                  const std::vector<StoreStep>& after)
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

} // namespace storekit
