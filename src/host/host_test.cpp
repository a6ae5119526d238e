// host_test.cpp -- the three process seams: system root, clock, command runner; the shared frame
// count and the frame clock
#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/time.h>
#include <unistd.h>

#include <cstdlib>
#include <cstring>
#include <string>

#include "host/clock.h"
#include "host/frameclock.h"
#include "host/framecount.h"
#include "host/runner.h"
#include "host/switches.h"
#include "host/sysroot.h"
#include "testing/testing.h"

namespace {

TEST(SysRoot, AbsolutePathsGoUnderTheRoot)
{
    wztest::ScopedSysRoot root;
    EXPECT_EQ(SysRoot_Path("/home/disk1/share/book/x"), root.Path() + "/home/disk1/share/book/x");
    EXPECT_EQ(SysRoot_Path("../../data/common"), "../../data/common");
    EXPECT_EQ(SysRoot_Get(), root.Path());

    ASSERT_EQ(SysRoot_MakeDirs("/var/spool/wzserv_master"), 1);
    wztest::WriteFile(SysRoot_Path("/var/spool/wzserv_master/center"), "x");
    EXPECT_EQ(wztest::ReadFile(root.Path() + "/var/spool/wzserv_master/center"), "x");

    std::string old = SysRoot_Set("/");
    EXPECT_EQ(SysRoot_Path("/tmp/zgzg"), "/tmp/zgzg");
    SysRoot_Set(old.c_str());
}

TEST(SysRoot, TheEnvironmentVariableReplacesTheBuildsRoot)
{
    const char* had = getenv("WZ_SYSROOT");
    const std::string saved = had ? had : "";
    unsetenv("WZ_SYSROOT");
    SysRoot_Set(nullptr);
    const std::string build = SysRoot_Get();
    wztest::TempDir dir;
    setenv("WZ_SYSROOT", dir.Path().c_str(), 1);
    SysRoot_Set(nullptr);
    EXPECT_EQ(SysRoot_Path("/etc/skiffd.conf"), dir.Path() + "/etc/skiffd.conf");
    setenv("WZ_SYSROOT", "/", 1);
    SysRoot_Set("");
    EXPECT_EQ(SysRoot_Path("/etc/skiffd.conf"), "/etc/skiffd.conf");
    setenv("WZ_SYSROOT", "", 1); // empty: the build's root
    SysRoot_Set(nullptr);
    EXPECT_EQ(SysRoot_Get(), build);
    if (!saved.empty()) {
        setenv("WZ_SYSROOT", saved.c_str(), 1);
    } else {
        unsetenv("WZ_SYSROOT");
    }
    SysRoot_Set(nullptr);
}

TEST(SysRoot, WriteFileAtomicReplacesWholeOrNotAtAll)
{
    wztest::ScopedSysRoot root;
    ASSERT_EQ(SysRoot_MakeDirs("/etc"), 1);
    const mode_t oldMask = umask(0);
    EXPECT_EQ(SysRoot_WriteFileAtomic("/etc/f", "first", 5), 0);
    EXPECT_EQ(SysRoot_WriteFileAtomic(std::string("/etc/f"), "new", 3), 0);
    umask(oldMask);
    EXPECT_EQ(wztest::ReadFile(root.Path() + "/etc/f"), "new");
    struct stat st;
    ASSERT_EQ(stat((root.Path() + "/etc/f").c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0644u);
    EXPECT_NE(access((root.Path() + "/etc/f.tmp").c_str(), F_OK), 0); // no temporary file left

    // No folder: the temporary file cannot be made. A folder in the way: the rename fails, the
    // temporary file is removed and the folder stays.
    EXPECT_EQ(SysRoot_WriteFileAtomic("/missing/f", "x", 1), 1);
    ASSERT_EQ(SysRoot_MakeDirs("/etc/dir/inside"), 1);
    EXPECT_EQ(SysRoot_WriteFileAtomic("/etc/dir", "x", 1), 2);
    EXPECT_NE(access((root.Path() + "/etc/dir.tmp").c_str(), F_OK), 0);
    // A link planted at the temporary name is not followed.
    ASSERT_EQ(symlink((root.Path() + "/etc/target").c_str(), (root.Path() + "/etc/g.tmp").c_str()), 0);
    EXPECT_EQ(SysRoot_WriteFileAtomic("/etc/g", "x", 1), 1);
    EXPECT_NE(access((root.Path() + "/etc/target").c_str(), F_OK), 0);
}

// Files a delivered archive may plant under a name the loaders open: only a regular file opens,
// a pipe does not block, and the tree goes without following its links.
TEST(SysRoot, OpenRegularRefusesLinksPipesAndFolders)
{
    wztest::ScopedSysRoot root;
    ASSERT_EQ(SysRoot_MakeDirs("/d/sub"), 1);
    const std::string d = root.Path() + "/d/";
    wztest::WriteFile(d + "file", "abc");
    wztest::WriteFile(root.Path() + "/outside", "keep");
    ASSERT_EQ(symlink((root.Path() + "/outside").c_str(), (d + "link").c_str()), 0);
    ASSERT_EQ(mkfifo((d + "pipe").c_str(), 0644), 0);
    FILE* fp = SysRoot_OpenRegular("/d/file", "rb");
    ASSERT_NE(fp, nullptr);
    char buf[4] = {};
    EXPECT_EQ(fread(buf, 1, 3, fp), 3u);
    EXPECT_STREQ(buf, "abc");
    fclose(fp);
    for (const char* path : {"/d/link", "/d/pipe", "/d/sub", "/d/missing"}) {
        for (const char* mode : {"rb", "r+", "a", "w"}) {
            if (strcmp(path, "/d/missing") == 0 && mode[0] != 'r') {
                continue; // creating a new file is what those modes do
            }
            FILE* f = SysRoot_OpenRegular(path, mode);
            EXPECT_EQ(f, nullptr) << path << " " << mode;
            if (f != nullptr) {
                fclose(f);
            }
        }
    }
    EXPECT_EQ(wztest::ReadFile(root.Path() + "/outside"), "keep") << "w through the link truncated nothing";
    FILE* made = SysRoot_OpenRegular("/d/new", "w");
    ASSERT_NE(made, nullptr);
    fputs("n", made);
    fclose(made);
    EXPECT_EQ(wztest::ReadFile(d + "new"), "n");

    ASSERT_EQ(symlink(root.Path().c_str(), (d + "sub/up").c_str()), 0);
    EXPECT_EQ(SysRoot_RemoveTree("/d"), 1);
    EXPECT_NE(access(d.c_str(), F_OK), 0);
    EXPECT_EQ(wztest::ReadFile(root.Path() + "/outside"), "keep");
    EXPECT_EQ(SysRoot_RemoveTree("/d"), 1) << "nothing there";
}

TEST(Clock, ManualClockStandsStillAndSleepAdvancesIt)
{
    const int64_t t0 = int64_t(1234567890) * 1000000 + 250000;
    {
        wztest::ScopedManualClock clock(t0);
        EXPECT_EQ(Clock_NowMicro(), t0);
        struct timeval tv;
        Clock_GetTimeOfDay(&tv);
        EXPECT_EQ(tv.tv_sec, 1234567890);
        EXPECT_EQ(tv.tv_usec, 250000);
        Clock_SleepMicro(30 * 1000000LL); // returns at once
        EXPECT_EQ(Clock_Time(), 1234567920);
        clock.Advance(-60 * 1000000LL);
        EXPECT_EQ(Clock_Time(), 1234567860);
        EXPECT_EQ(Clock_MonotonicMicro(), Clock_NowMicro());
    }
    EXPECT_FALSE(Clock_IsManual());
    EXPECT_GT(Clock_Time(), 1700000000);
}

// The offset's bounds are a 32-bit time_t's either way; past them, and for any text that is not
// one whole number, no offset. The moved time stays between 1970 and 2038-01-19 03:14:07.
TEST(Clock, TheOffsetIsTakenUpToItsBoundsAndTheMovedTimeNeverOverflows)
{
    const struct {
        const char* text;
        bool taken;
        int64_t seconds;
    } offsets[] = {
        {"2147483647", true, 2147483647},
        {"-2147483647", true, -2147483647},
        {"2147483648", false, 0},
        {"-2147483648", false, 0},
        {"9223372036854775807", false, 0},
        {"99999999999999999999", false, 0},
        {"-9223372036854775808", false, 0},
        {"0", true, 0},
        {"-3600", true, -3600},
        {"12abc", false, 0},
        {"+5", false, 0},
        {" 5", false, 0},
        {"-", false, 0},
    };
    for (const auto& o : offsets) {
        SwitchValue v;
        std::string why;
        EXPECT_EQ(Switch_Parse(Clock_OffsetSwitch(), o.text, &v, &why), o.taken) << o.text;
        if (o.taken) {
            EXPECT_EQ(v.number[0], o.seconds) << o.text;
        } else {
            EXPECT_NE(why.find(std::string("\"") + o.text + "\": not a whole number in -2147483647 to 2147483647"),
                      std::string::npos)
                << why;
        }
    }
    const int64_t now = int64_t(1800000000) * 1000000 + 250000; // 2027-01-15
    const int64_t last = int64_t(2147483647) * 1000000 + 999999;
    const struct {
        int64_t now, offset, moved;
    } moves[] = {
        {now, 3600, now + int64_t(3600) * 1000000},
        {now, -1800000000, 250000},
        {now, -1800000001, 0}, // before 1970: 1970
        {now, 347483647, int64_t(2147483647) * 1000000 + 250000},
        {now, 347483648, last}, // past 2038: its last second
        {now, 2147483647, last},
        {now, -2147483647, 0},
        {now, INT64_MAX, last}, // held to the bound before it is multiplied
        {now, INT64_MIN, 0},
        {INT64_MAX, 0, last},
        {INT64_MIN, INT64_MAX, int64_t(2147483647) * 1000000}, // 1970 and the largest offset
    };
    for (const auto& m : moves) {
        EXPECT_EQ(Clock_Offset(m.now, m.offset), m.moved) << m.now << " " << m.offset;
    }
}

// Every switch reads through one parser: a number in its range, a word of its list, a text, or
// two of them about a separator; anything else is refused, saying why.
TEST(Switches, ValuesOfEachFormAreTakenOrRefusedSayingWhy)
{
    const SwitchForm port = {"P", 0, {{nullptr, 1, 65535}}, ""};
    const SwitchForm word = {"W", 0, {{"fixed|unpaced:1|check"}}, ""};
    const SwitchForm place = {"X", ',', {{nullptr, -32768, 32767}, {nullptr, -32768, 32767}}, ""};
    const SwitchForm pact = {"A", ':', {{nullptr, 1, 8}, {nullptr}}, ""};
    const struct {
        const SwitchForm* form;
        const char* text;
        const char* why; // null: taken
        int64_t first = 0, second = 0;
    } rows[] = {
        {&port, "1", nullptr, 1, 0},
        {&port, "65535", nullptr, 65535, 0},
        {&port, "0", "\"0\": not a whole number in 1 to 65535"},
        {&port, "65536", "\"65536\": not a whole number in 1 to 65535"},
        {&port, "4294967297", "not a whole number"},
        {&port, "80x", "not a whole number"},
        {&word, "unpaced:1", nullptr, 1, 0},
        {&word, "check", nullptr, 2, 0},
        {&word, "fixe", "\"fixe\": not fixed or unpaced:1 or check"},
        {&word, "fixed ", "not fixed"},
        {&place, "-10,20", nullptr, -10, 20},
        {&place, "1,2,3", "its second part \"2,3\": not a whole number"},
        {&place, "1", "no ',' between its two parts"},
        {&place, "x,2", "its first part \"x\""},
        {&pact, "4:/tmp/p", nullptr, 4, 0},
        {&pact, "4:", "its second part \"\": empty"},
        {&pact, "9:/tmp/p", "its first part \"9\""},
    };
    for (const auto& r : rows) {
        SwitchValue v;
        std::string why;
        const bool taken = Switch_Parse(*r.form, r.text, &v, &why);
        EXPECT_EQ(taken, r.why == nullptr) << r.text;
        if (r.why == nullptr) {
            EXPECT_EQ(v.number[0], r.first) << r.text;
            EXPECT_EQ(v.number[1], r.second) << r.text;
        } else {
            EXPECT_NE(why.find(r.why), std::string::npos) << r.text << ": " << why;
        }
    }
    SwitchValue v;
    std::string why;
    ASSERT_TRUE(Switch_Parse(pact, "2:/a:b", &v, &why)) << "the first separator parts the two";
    EXPECT_EQ(v.text[1], "/a:b");
}

// Two processes' maps of one file stand for the barrier that writes the frames and the daemon
// that reads them: here two maps in one process.
TEST(FrameCount, AWritersFramesAreReadThroughAnotherMapOfTheFile)
{
    wztest::TempDir dir;
    const std::string path = dir.Path() + "/frames";
    CFrameCountFile reader, writer;
    EXPECT_EQ(reader.Get(), 0) << "not open";
    ASSERT_TRUE(reader.Open(path)) << "made when there is none";
    EXPECT_EQ(reader.Get(), 0);
    ASSERT_TRUE(writer.Open(path));
    writer.Set(12345);
    EXPECT_EQ(reader.Get(), 12345);
    EXPECT_EQ(writer.Acknowledged(), 0);
    reader.Acknowledge(12345); // the reader has done what that count made due
    EXPECT_EQ(writer.Acknowledged(), 12345);
    EXPECT_EQ(writer.Get(), 12345) << "the count stays the writer's";
    struct stat st;
    ASSERT_EQ(stat(path.c_str(), &st), 0);
    EXPECT_EQ(st.st_size, 16);

    ASSERT_EQ(symlink(path.c_str(), (dir.Path() + "/link").c_str()), 0);
    CFrameCountFile linked;
    EXPECT_FALSE(linked.Open(dir.Path() + "/link")) << "a link is not followed";
    EXPECT_FALSE(linked.Open(dir.Path() + "/no/such/folder"));
}

// The frame clock under a wall clock that jumps: a step starts it, each frame passes the step's
// frames, and its times are the frames at a sixtieth of a second each (the timers' rounded down,
// the steady time rounded up), whatever the machine's clock did meanwhile.
TEST(FrameClock, AStepsFramesAreTheTimeWhateverTheWallClockDoes)
{
    const int64_t start = int64_t(1236182523) * 1000000 + 250000;
    wztest::ScopedManualClock clock(start);
    FrameClock_Reset();
    EXPECT_FALSE(FrameClock_IsOn());
    FrameClock_Frame();
    FrameClock_Pass(60);
    EXPECT_EQ(FrameClock_Frames(), 0) << "off: no frame passes";
    Clock_Advance(700000);
    EXPECT_EQ(FrameClock_TimerMicro(), start + 700000) << "off: the machine's clock";
    EXPECT_EQ(FrameClock_SteadyMicro(), start + 700000);

    FrameClock_SetStep(3);
    const int64_t origin = start + 700000;
    EXPECT_TRUE(FrameClock_IsOn());
    const struct {
        int64_t frames, timer, steady;
    } kCases[] = {{0, 0, 0},         {1, 16666, 16667},      {3, 50000, 50000},
                  {4, 66666, 66667}, {60, 1000000, 1000000}, {216000, 3600000000LL, 3600000000LL}};
    int64_t passed = 0;
    for (const auto& c : kCases) {
        for (; passed + 3 <= c.frames; passed += 3) {
            FrameClock_Frame();
        }
        FrameClock_Pass(int32_t(c.frames - passed));
        passed = c.frames;
        Clock_Advance(9 * 1000000); // a slow machine's nine seconds, or a clock set back:
        Clock_Advance(-20 * 1000000);
        EXPECT_EQ(FrameClock_Frames(), c.frames);
        EXPECT_EQ(FrameClock_FramesMicro(c.frames), c.timer) << c.frames;
        EXPECT_EQ(FrameClock_TimerMicro(), origin + c.timer) << c.frames;
        EXPECT_EQ(FrameClock_SteadyMicro(), origin + c.steady) << c.frames;
    }
    FrameClock_SetStep(kFrameClockStepMax + 5);
    EXPECT_EQ(FrameClock_Step(), kFrameClockStepMax);
    EXPECT_EQ(FrameClock_Frames(), passed) << "a running clock keeps its frames";
    FrameClock_SetStep(-1);
    EXPECT_EQ(FrameClock_Step(), 0);
    EXPECT_FALSE(FrameClock_IsOn()) << "no step, no frame clock";
    EXPECT_EQ(FrameClock_TimerMicro(), Clock_NowMicro());
}

// The calendar counts the frames from the time of day at the clock's start or from the time set;
// it needs the clock.
TEST(FrameClock, TheCalendarPassesWithTheFrames)
{
    const int64_t start = int64_t(1236182523) * 1000000;
    wztest::ScopedManualClock clock(start);
    FrameClock_Reset();
    int64_t day = -1;
    FrameClock_SetCalendar(true);
    EXPECT_FALSE(FrameClock_Calendar(&day)) << "no clock";
    FrameClock_SetStep(1);
    Clock_Advance(5 * 1000000);
    ASSERT_TRUE(FrameClock_Calendar(&day));
    EXPECT_EQ(day, start);
    FrameClock_Pass(90);
    FrameClock_Calendar(&day);
    EXPECT_EQ(day, start + 1500000);
    const int64_t set = int64_t(1236264844) * 1000000;
    FrameClock_SetCalendarAt(set);
    FrameClock_Calendar(&day);
    EXPECT_EQ(day, set) << "from the frames passed now on";
    FrameClock_Frame();
    FrameClock_Calendar(&day);
    EXPECT_EQ(day, set + 16666);
    FrameClock_SetCalendar(false);
    EXPECT_FALSE(FrameClock_Calendar(&day));
    FrameClock_Reset();
}

// A reader of another process's count: its frames are the count, as the writer sets it; its own
// passes add nothing; let go, the clock stops.
TEST(FrameClock, AFollowedCountIsTheFramesPassed)
{
    wztest::TempDir dir;
    CFrameCountFile reader, writer;
    ASSERT_TRUE(reader.Open(dir.Path() + "/frames"));
    ASSERT_TRUE(writer.Open(dir.Path() + "/frames"));
    FrameClock_Reset();
    writer.Set(600);
    FrameClock_Follow(&reader);
    EXPECT_TRUE(FrameClock_IsOn());
    EXPECT_EQ(FrameClock_Frames(), 600);
    FrameClock_Pass(7);
    EXPECT_EQ(FrameClock_Frames(), 600);
    writer.Set(603);
    EXPECT_EQ(FrameClock_Frames(), 603);
    FrameClock_Follow(nullptr);
    EXPECT_FALSE(FrameClock_IsOn());
    EXPECT_EQ(FrameClock_Frames(), 0);
}

TEST(Runner, HookRecordsCallsInsteadOfRunning)
{
    wztest::CmdRecorder rec;
    rec.SetResult(CmdResult{7 << 8, "line1\nline2\n"});
    EXPECT_EQ(Cmd_System("rm -rf /"), 7 << 8);
    EXPECT_EQ(Cmd_Run({"tar", "xf", "a b.tar"}), 7 << 8);
    FILE* fp = Cmd_Popen("df -k", "r");
    ASSERT_NE(fp, nullptr);
    char line[32];
    ASSERT_NE(fgets(line, sizeof(line), fp), nullptr);
    EXPECT_STREQ(line, "line1\n");
    EXPECT_EQ(Cmd_Pclose(fp), 7 << 8);

    ASSERT_EQ(rec.Calls().size(), 3u);
    EXPECT_EQ(rec.Calls()[0].kind, CmdCall::SHELL);
    EXPECT_EQ(rec.Calls()[0].line, "rm -rf /");
    EXPECT_EQ(rec.Calls()[1].argv, (std::vector<std::string>{"tar", "xf", "a b.tar"}));
    EXPECT_EQ(rec.Calls()[2].kind, CmdCall::POPEN);
}

TEST(Runner, RealCommandsAndQuoting)
{
    wztest::TempDir dir;
    std::string name = dir / "it's; rm -rf x";
    EXPECT_EQ(Cmd_Run({"touch", name}), 0);
    EXPECT_TRUE(wztest::FileExists(name));
    EXPECT_EQ(WEXITSTATUS(Cmd_System("test -f " + Cmd_Quote(name))), 0);
    EXPECT_EQ(WEXITSTATUS(Cmd_System("exit 3")), 3);
    FILE* fp = Cmd_Popen("echo hello", "r");
    char buf[16] = {};
    ASSERT_NE(fgets(buf, sizeof(buf), fp), nullptr);
    EXPECT_STREQ(buf, "hello\n");
    EXPECT_EQ(Cmd_Pclose(fp), 0);
    EXPECT_EQ(Cmd_Quote("a'b"), "'a'\\''b'");
}

TEST(Runner, ASpawnedCommandIsPolledUntilItEnds)
{
    wztest::TempDir dir;
    const std::string go = dir / "go";
    const int pid = Cmd_Spawn({"/bin/sh", "-c", "while [ ! -e " + Cmd_Quote(go) + " ]; do sleep 0.01; done; exit 3"});
    ASSERT_GT(pid, 0);
    int status = 0;
    EXPECT_EQ(Cmd_Poll(pid, &status), 0) << "waits for the file";
    ASSERT_EQ(Cmd_Run({"touch", go}), 0);
    int r = 0;
    for (int i = 0; i < 1000 && (r = Cmd_Poll(pid, &status)) == 0; ++i) {
        usleep(10000);
    }
    ASSERT_EQ(r, 1);
    EXPECT_TRUE(WIFEXITED(status));
    EXPECT_EQ(WEXITSTATUS(status), 3);
    EXPECT_EQ(Cmd_Poll(pid, &status), -1) << "reaped once";
    EXPECT_EQ(status, -1);
    EXPECT_EQ(Cmd_Poll(-1, &status), -1) << "never a wait for any child";
}

} // namespace
