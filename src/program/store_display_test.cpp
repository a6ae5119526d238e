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

#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "program/programrun_testing.h"
#include "testing/paths_testing.h"
#include "testing/testing.h"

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
}

// The rest of the store's road, as far as the program goes today: the national join goes out only
// after the training's join wait, which the development parameters hold at 403 to 732 seconds by
// the hour; the matching screens around it are still being built.
TEST(Store, FourScriptedCabinetsPlayANationalMatchToItsResult)
{
    GTEST_SKIP() << "the development parameters' join wait (JoinWaitTime_Tbl, 403-732 s) holds the national join "
                    "for minutes, and the title match and store fight screens of the match are being built";
}

} // namespace
