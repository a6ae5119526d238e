// bootscreen_display_test.cpp -- the built game program as a real process on its own X server,
// with the build's data folder, checked from the window's pixels: the boot screen's two text
// lines, its percentage, the progress outline and a bar that grows; the orderly end on SIGTERM.
// With WZ_BOOT_SCREENSHOT=<file.png> the first boot-screen frame is also saved there.
#include <gtest/gtest.h>

#include <X11/Xlib.h>
#include <X11/Xutil.h>

#include <algorithm>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>
#include <vector>

#include "testing/paths_testing.h"
#include "testing/xvfb_testing.h"

namespace {

constexpr int kWidth = 1024, kHeight = 768;

struct Box {
    int x0, y0, x1, y1; // inclusive
    bool Has(int x, int y) const { return x >= x0 && x <= x1 && y >= y0 && y <= y1; }
};

// Where the boot screen may draw: the two centred lines, the percentage, outline and bar.
const Box kLine1 = {292, 214, 732, 266};
const Box kLine2 = {332, 254, 692, 306};
const Box kPercent = {392, 354, 632, 406};
const Box kBar = {310, 438, 714, 502};

struct Frame {
    std::vector<uint32_t> px; // 0x00RRGGBB, kWidth x kHeight
    bool Lit(int x, int y) const
    {
        const uint32_t p = px[size_t(y) * kWidth + size_t(x)];
        return ((p >> 16) & 0xFF) > 96 || ((p >> 8) & 0xFF) > 96 || (p & 0xFF) > 96;
    }
    int LitIn(const Box& b) const
    {
        int n = 0;
        for (int y = b.y0; y <= b.y1; ++y) {
            for (int x = b.x0; x <= b.x1; ++x) {
                n += Lit(x, y) ? 1 : 0;
            }
        }
        return n;
    }
    int LitOutside() const
    {
        int n = 0;
        for (int y = 0; y < kHeight; ++y) {
            for (int x = 0; x < kWidth; ++x) {
                if (Lit(x, y) && !kLine1.Has(x, y) && !kLine2.Has(x, y) && !kPercent.Has(x, y) && !kBar.Has(x, y)) {
                    ++n;
                }
            }
        }
        return n;
    }
    // The 400 x 60 outline at (312, 440): its four edges lit. Its lines run along pixel
    // boundaries (x 312 and 712, y 440 and 500), which light the pixels on either side.
    bool Outline() const
    {
        for (int x = 312; x < 712; x += 8) {
            if (!Lit(x, 439) && !Lit(x, 440)) return false;
            if (!Lit(x, 499) && !Lit(x, 500)) return false;
        }
        for (int y = 440; y < 500; y += 6) {
            if (!Lit(311, y) && !Lit(312, y)) return false;
            if (!Lit(711, y) && !Lit(712, y)) return false;
        }
        return true;
    }
    // Width of the filled bar: lit columns from the left edge along the bar's middle row.
    int BarWidth() const
    {
        int w = 0;
        while (w < 400 && Lit(312 + w, 470)) {
            ++w;
        }
        return w;
    }
};

// An X server of the test's own, so no other window covers the program's.
class PrivateDisplay {
public:
    // A few tries: with several servers starting at once on a busy machine one may lose its
    // display number or refuse the first connection.
    bool Start()
    {
        for (int attempt = 0; attempt < 3; ++attempt) {
            if (StartOnce()) {
                return true;
            }
            Stop();
        }
        return false;
    }
    ~PrivateDisplay() { Stop(); }
    const std::string& Name() const { return m_server.name; }

    // The program's window (the only mapped top-level window), or 0.
    Window ProgramWindow() const
    {
        Window root = DefaultRootWindow(m_display), parent = 0, *children = nullptr;
        unsigned count = 0;
        Window found = 0;
        if (XQueryTree(m_display, root, &root, &parent, &children, &count) != 0) {
            for (unsigned i = 0; i < count; ++i) {
                XWindowAttributes a;
                if (XGetWindowAttributes(m_display, children[i], &a) != 0 && a.map_state == IsViewable &&
                    a.width == kWidth && a.height == kHeight) {
                    found = children[i];
                }
            }
            XFree(children);
        }
        return found;
    }

    bool Read(Window w, Frame* out) const
    {
        XImage* image = XGetImage(m_display, w, 0, 0, kWidth, kHeight, AllPlanes, ZPixmap);
        if (image == nullptr) return false;
        out->px.resize(size_t(kWidth) * kHeight);
        const bool direct = image->bits_per_pixel == 32 && image->byte_order == LSBFirst;
        for (int y = 0; y < kHeight; ++y) {
            const auto* row =
                reinterpret_cast<const uint32_t*>(image->data + size_t(y) * size_t(image->bytes_per_line));
            for (int x = 0; x < kWidth; ++x) {
                const uint32_t p = direct ? row[x] : uint32_t(XGetPixel(image, x, y));
                out->px[size_t(y) * kWidth + size_t(x)] = p & 0xFFFFFFu;
            }
        }
        XDestroyImage(image);
        return true;
    }

private:
    bool StartOnce()
    {
        std::string error;
        if (!wztest::StartXvfb("1024x768x24", &m_server, &error)) {
            std::fprintf(stderr, "%s\n", error.c_str());
            return false;
        }
        for (int i = 0; i < 50 && m_display == nullptr; ++i) {
            m_display = XOpenDisplay(m_server.name.c_str());
            if (m_display == nullptr) usleep(100000);
        }
        if (m_display == nullptr) {
            std::fprintf(stderr, "could not open the test's X server %s\n", m_server.name.c_str());
        }
        return m_display != nullptr;
    }
    void Stop()
    {
        if (m_display != nullptr) XCloseDisplay(m_display);
        m_display = nullptr;
        wztest::StopXvfb(&m_server);
    }

    wztest::XvfbServer m_server;
    Display* m_display = nullptr;
};

void SavePng(const Frame& f, const std::string& png)
{
    const std::string ppm = png + ".ppm";
    FILE* out = std::fopen(ppm.c_str(), "wb");
    if (out == nullptr) return;
    std::fprintf(out, "P6 %d %d 255\n", kWidth, kHeight);
    for (uint32_t p : f.px) {
        const unsigned char rgb[3] = {uint8_t(p >> 16), uint8_t(p >> 8), uint8_t(p)};
        std::fwrite(rgb, 1, 3, out);
    }
    std::fclose(out);
    const std::string cmd = "convert '" + ppm + "' -resize 50% '" + png + "'";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    std::remove(ppm.c_str());
}

// Seconds on the monotonic clock (<chrono> does not build with the game's execution character set).
double Now()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}

class BootScreen : public ::testing::Test {
protected:
    void SetUp() override
    {
        struct stat st;
        if (stat(wztest::BuildPath("data/data/wzbininfo.bin").c_str(), &st) != 0) {
            GTEST_SKIP() << "no glyph banks in the build's data folder (no Japanese outline font)";
        }
        char tmpl[] = "/tmp/wzbootXXXXXX";
        ASSERT_NE(mkdtemp(tmpl), nullptr);
        m_root = tmpl;
        const std::string cmd = "bash '" + wztest::SourcePath("scripts/devroot.sh") + "' '" + m_root + "/sysroot' '" +
                                wztest::BuildPath("data") + "'";
        ASSERT_EQ(std::system(cmd.c_str()), 0);
        ASSERT_TRUE(m_x.Start());
    }
    void TearDown() override
    {
        if (m_pid > 0) {
            kill(m_pid, SIGKILL);
            waitpid(m_pid, nullptr, 0);
        }
        if (!m_root.empty()) {
            std::system(("rm -rf '" + m_root + "'").c_str());
        }
    }

    void Start(const std::vector<std::string>& args)
    {
        const std::string sysroot = m_root + "/sysroot";
        const std::string program = wztest::BuildPath("src/program/wzsatl_corv");
        m_pid = fork();
        if (m_pid == 0) {
            const std::string bin = sysroot + "/home/disk1/game/bin";
            const std::string log = m_root + "/program.log";
            if (chdir(bin.c_str()) != 0) _exit(126);
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            setenv("DISPLAY", m_x.Name().c_str(), 1);
            setenv("WZ_SYSROOT", sysroot.c_str(), 1);
            setenv("MESA_SHADER_CACHE_DISABLE", "true", 1);
            std::vector<char*> argv{const_cast<char*>("wzsatl_corv")};
            for (const std::string& a : args) {
                argv.push_back(const_cast<char*>(a.c_str()));
            }
            argv.push_back(nullptr);
            execv(program.c_str(), argv.data());
            _exit(127);
        }
    }

    // Reads frames until done(frame) says so, the program ends or the time is up; false then.
    template <class Done>
    bool Watch(int seconds, Done done)
    {
        const double end = Now() + seconds;
        while (Now() < end) {
            if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
                m_pid = -1;
                return false;
            }
            const Window w = m_x.ProgramWindow();
            Frame f;
            if (w != 0 && m_x.Read(w, &f) && done(f)) {
                return true;
            }
            usleep(100000);
        }
        return false;
    }

    // SIGTERM, then the exit status (-1 when it does not end within the time).
    int Stop(int seconds)
    {
        if (m_pid <= 0) return -1;
        kill(m_pid, SIGTERM);
        for (int i = 0; i < seconds * 10; ++i) {
            if (waitpid(m_pid, &m_status, WNOHANG) == m_pid) {
                m_pid = -1;
                return WIFEXITED(m_status) ? WEXITSTATUS(m_status) : 128 + WTERMSIG(m_status);
            }
            usleep(100000);
        }
        return -1;
    }

    std::string Log() const
    {
        std::string text;
        if (FILE* in = std::fopen((m_root + "/program.log").c_str(), "rb")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
                text.append(buf, n);
            std::fclose(in);
        }
        return text;
    }

    PrivateDisplay m_x;
    std::string m_root;
    pid_t m_pid = -1;
    int m_status = 0;
};

TEST_F(BootScreen, ShowsItsTextsOutlineAndAGrowingBarThenEndsInOrder)
{
    Start({});
    Frame first;
    const bool shown = Watch(120, [&](const Frame& f) {
        if (!f.Outline()) return false;
        first = f;
        return true;
    });
    ASSERT_TRUE(shown) << Log();
    if (const char* png = std::getenv("WZ_BOOT_SCREENSHOT")) {
        SavePng(first, png);
    }
    EXPECT_GT(first.LitIn(kLine1), 200);
    EXPECT_GT(first.LitIn(kLine2), 200);
    EXPECT_GT(first.LitIn(kPercent), 100);
    EXPECT_EQ(first.LitOutside(), 0);
    const int before = first.BarWidth();
    Frame later;
    const bool grew = Watch(120, [&](const Frame& f) {
        if (!f.Outline() || f.BarWidth() <= before) return false;
        later = f;
        return true;
    });
    EXPECT_TRUE(grew) << "the bar stayed at " << before << " pixels\n" << Log();
    if (grew) {
        EXPECT_EQ(later.LitOutside(), 0);
    }
    EXPECT_EQ(Stop(60), 0) << Log();
    struct stat st;
    EXPECT_EQ(stat((m_root + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker\n" << Log();
}

TEST_F(BootScreen, StartedForTheTestModeDrawsNoBootScreen)
{
    Start({"-t"});
    int frames = 0;
    const bool boot = Watch(15, [&](const Frame& f) {
        ++frames;
        return f.Outline();
    });
    EXPECT_FALSE(boot);
    EXPECT_GT(frames, 0) << Log();
    // Once running it ends in order; on a loaded machine it may still be starting up, where SIGTERM
    // ends it as by default. Never does it stay.
    const int status = Stop(60);
    EXPECT_TRUE(status == 0 || status == 128 + SIGTERM) << "exit " << status << "\n" << Log();
}

// Through the boot screen to the login on the development data: no file the start-up opens may be
// missing (fonts, sounds, quiz lists and files, the delivered share folder, message boxes).
TEST_F(BootScreen, TheDevelopmentDataHoldsEveryFileTheStartUpOpens)
{
    Start({});
    bool booted = false;
    const bool login = Watch(180, [&](const Frame& f) {
        booted = booted || f.Outline();
        return booted && !f.Outline();
    });
    ASSERT_TRUE(login) << Log();
    usleep(2000000); // a few frames of the login
    EXPECT_EQ(Stop(60), 0) << Log();
    const std::string log = Log();
    size_t from = 0;
    while (from < log.size()) {
        const size_t end = std::min(log.find('\n', from), log.size());
        const std::string line = log.substr(from, end - from);
        for (const char* missing : {"cannot open", "File open error", "could not be opened", "couldn't read"}) {
            EXPECT_EQ(line.find(missing), std::string::npos) << line;
        }
        from = end + 1;
    }
}

// A damaged or missing data file: the program logs it, runs on and still ends in order.
struct DamagedData {
    const char* name;
    const char* damage; // run in a copy of the data folder
    const char* logLine;
};

void PrintTo(const DamagedData& d, std::ostream* os) { *os << d.name; }

class BootScreenDamaged : public BootScreen, public ::testing::WithParamInterface<DamagedData> {
protected:
    void SetUp() override
    {
        BootScreen::SetUp();
        if (IsSkipped() || HasFatalFailure()) return;
        const std::string data = m_root + "/data";
        const std::string cmd = "cp -r '" + wztest::BuildPath("data") + "' '" + data + "' && cd '" + data +
                                "/data' && " + GetParam().damage + " && ln -sfn '" + data + "' '" + m_root +
                                "/sysroot/home/disk1/data'";
        ASSERT_EQ(std::system(cmd.c_str()), 0) << cmd;
    }
};

TEST_P(BootScreenDamaged, IsLoggedAndTheBootScreenRunsOnThenEndsInOrder)
{
    Start({});
    const bool shown = Watch(120, [](const Frame& f) { return f.Outline(); });
    ASSERT_TRUE(shown) << Log();
    EXPECT_NE(Log().find(GetParam().logLine), std::string::npos) << Log();
    EXPECT_EQ(Stop(60), 0) << Log();
}

const DamagedData kDamagedData[] = {
    {"FontBankCut", "truncate -s 13107200 font.bnk", "couldn't read databank (font)"},
    {"FontIndexCut", "truncate -s 40 wzbininfo_font.bin", "not a chunk container"},
    {"FontBankMissing", "rm font.bnk", "couldn't read databank (font)"},
    {"BankIndexCut", "truncate -s 100 wzbininfo.bin", "runs past the container"},
    {"TextFontCut", "truncate -s 100 ../lyn/Lyn1KMatisseV-B-U.lyn", "could not be opened; text textures are off"},
    {"MusicArchiveCut", "truncate -s 20 ../bgm/bgm.afs", "AFS partition loading is failed"},
};
INSTANTIATE_TEST_SUITE_P(Files, BootScreenDamaged, ::testing::ValuesIn(kDamagedData),
                         [](const ::testing::TestParamInfo<DamagedData>& i) { return std::string(i.param.name); });

} // namespace
