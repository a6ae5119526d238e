// net_logging_test.cpp -- the network log: stamped lines, cutting, the system-error line, the sinks
#include "network/system/net_logging.h"

#include <cerrno>
#include <gtest/gtest.h>
#include <string>

#include "network/system/net_testing.h"
#include "testing/testing.h"

namespace {

// 2009-03-05 01:02:03.004 in Japan.
constexpr int64_t kStampMicro = int64_t(1236182523) * 1000000 + 4000;

TEST(NetLog, LineIsStampTextAndNewline)
{
    wztest::ScopedManualClock clock(kStampMicro);
    nettest::StderrCapture err;
    EXPECT_EQ(NetLogPrint("hello %d", 7), 8);
    EXPECT_EQ(err.Text(), "<2009/3/5 01:02:03.004> hello 7\n");
}

TEST(NetLog, TheFormattedTextIsCutNotTheFormat)
{
    wztest::ScopedManualClock clock(kStampMicro);
    const std::string stamp = "<2009/3/5 01:02:03.004> ";
    const std::string longArg(300, 'a');
    // A format longer than the limit whose conversion lies past the cut.
    const std::string longFormat = std::string(260, 'f') + "%d";
    struct Case {
        std::string format, arg, expect;
    } cases[] = {
        {"%s", longArg, std::string(NET_LOG_LINE_MAX, 'a')},
        {longFormat, "", std::string(NET_LOG_LINE_MAX, 'f')},
        {"short %s", "x", "short x"},
    };
    for (const Case& c : cases) {
        nettest::StderrCapture err;
        if (c.format == longFormat) {
            NetLogPrint(longFormat.c_str(), 5);
        } else {
            NetLogPrint(c.format.c_str(), c.arg.c_str());
        }
        EXPECT_EQ(err.Text(), stamp + c.expect + "\n") << c.format.substr(0, 10);
    }
}

TEST(NetLog, SystemErrorLineNamesFileLineAndReason)
{
    nettest::StderrCapture err;
    NetLogSysError("network/system/net_function.cpp", 42, ENOENT);
    EXPECT_TRUE(err.Contains("> Error: network/system/net_function.cpp(42): No such file or directory\n"))
        << err.Text();
}

TEST(NetLog, TraceHookWritesNothing)
{
    nettest::StderrCapture err;
    EXPECT_EQ(NetLogDebug("IP SEARCH COMES INTO STATUS %s", "WAIT"), 0);
    EXPECT_EQ(err.Text(), "");
}

TEST(NetLog, AutoFlushSwitch)
{
    EXPECT_EQ(NetLogStopAutoFlush(), 0);
    NetLogStartAutoFlush();
    NetLogFlushIfDue();
    EXPECT_EQ(NetLogStopAutoFlush(), 1);
    EXPECT_EQ(NetLogStopAutoFlush(), 0);
}

// Switching logging off and moving the standard streams are for the whole process: each runs in
// a child process of its own.
TEST(NetLogDeathTest, DisabledLoggingWritesNothing)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // no threads here; the child shares the paths
    EXPECT_EXIT(
        {
            NetLogDisable();
            int n = NetLogPrint("never %d", 1);
            fprintf(stderr, "result=%d", n);
            fflush(stderr);
            _exit(0);
        },
        testing::ExitedWithCode(0), "^result=0$");
}

TEST(NetLogDeathTest, OpenPointsStandardErrorAtTheFile)
{
    GTEST_FLAG_SET(death_test_style, "fast"); // no threads here; the child shares the paths
    wztest::TempDir dir;
    const std::string path = dir / "daemon.log";
    EXPECT_EXIT(
        {
            FILE* fp = NetLogOpen(path.c_str());
            NetLogPrint("into the file");
            NetLogClose(fp);
            _exit(fp != nullptr ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
    std::string text = wztest::ReadFile(path);
    EXPECT_NE(text.find("> into the file\n"), std::string::npos) << text;
}

} // namespace
