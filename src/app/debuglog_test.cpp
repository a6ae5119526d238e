// debuglog_test.cpp -- Japan-time stamps with the test offset, where each piece goes, truncation
#include "app/debuglog.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <string>

#include "host/log/vqlog.h"
#include "network/system/net_time.h"
#include "testing/testing.h"

namespace {

// The framework log writing to standard error only, as in the running game.
class LogToStderr {
public:
    // Keeps the flags in force before the test, so the destructor can put them back and later
    // tests see the log unchanged.
    LogToStderr() : m_flags(VqLogGetFlags()) { VqLogSetFlags(VQLOG_OUT_STDERR); }
    ~LogToStderr() { VqLogSetFlags(m_flags); }

private:
    uint32_t m_flags;
};

// The clock hook is a plain function without context, so the offset has to sit in a global.
int32_t g_offset = 0;
int32_t TestMenuOffset() { return g_offset; }

class DebugLogTest : public ::testing::Test {
protected:
    DebugLogTest() { NetSetClockOffsetHook(TestMenuOffset); }
    ~DebugLogTest() override
    {
        // Hook and offset outlive the fixture object; without this reset they would leak into the
        // next test.
        NetSetClockOffsetHook(nullptr);
        g_offset = 0;
    }
};

TEST_F(DebugLogTest, StampIsJapanTimeWithTheTestMenuOffset)
{
    struct Case {
        int64_t utcSec;
        int32_t usec;
        int32_t offset;
        const char* stamp;
    } cases[] = {
        {1711917015, 123456, 0, "<04/01 05:30:15.123> "},                         // 2024-03-31 20:30:15 UTC
        {1711917015, 123456, 86400 + 2 * 3600 + 3 * 60, "<04/02 07:33:15.123> "}, // offset 1d 2h 3m
        {1735657199, 999999, 0, "<12/31 23:59:59.999> "},                         // 2024-12-31 14:59:59 UTC
        {1735657199, 999999, 1, "<01/01 00:00:00.999> "},
        {1735657199, 0, -86400, "<12/30 23:59:59.000> "},
    };
    // Stays in force for all cases, since the stamp and newline reach standard error only while
    // the log writes there.
    LogToStderr out;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.stamp);
        // 20:30:15 UTC plus nine hours is 05:30:15 on the next day, and 123456 microseconds are
        // cut to 123 ms.
        wztest::ScopedManualClock clock(c.utcSec * 1000000 + c.usec);
        g_offset = c.offset;
        wztest::StderrCapture err;
        DebugLog("Client Server Start");
        EXPECT_EQ(err.Take(), std::string(c.stamp) + "Client Server Start\n");
    }
}

TEST_F(DebugLogTest, StampAndNewlineFollowTheLogOutputsTheMessageAlwaysGoesToStderr)
{
    wztest::ScopedManualClock clock(1711917015LL * 1000000 + 5000);
    wztest::LogCapture log; // callback only, standard error off
    wztest::StderrCapture err;
    DebugLog("size:%d %s", 17524, "50%d off"); // a percent sign from an argument stays as it is
    // Standard error is off for the log, so only the message arrives here, without stamp or
    // newline.
    EXPECT_EQ(err.Take(), "size:17524 50%d off");
    EXPECT_EQ(log.Pieces(), (std::vector<std::string>{"<04/01 05:30:15.005> ", "\n"}));
}

TEST_F(DebugLogTest, LongMessagesAreCutTo1023Characters)
{
    wztest::ScopedManualClock clock(1711917015LL * 1000000);
    LogToStderr out;
    wztest::StderrCapture err;
    // The buffer of 1024 bytes keeps one for the terminator, so 1023 of the 2000 characters
    // remain, and the newline still follows.
    DebugLog("%s", std::string(2000, 'x').c_str());
    EXPECT_EQ(err.Take(), "<04/01 05:30:15.000> " + std::string(1023, 'x') + "\n");
}

TEST(StrFormat, BoundedAndAlwaysTerminated)
{
    const std::string twenty = "abcdefghijklmnopqrst";
    struct Case {
        size_t size;
        // The result is 20 in every case, as it tells the full length and not what fitted: a size
        // of 20 holds only 19 characters.
        int result;
        std::string text;
    } cases[] = {
        {8, 20, "abcdefg"},
        {20, 20, "abcdefghijklmnopqrs"},
        {21, 20, twenty},
        {1, 20, ""},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.size);
        char buf[32];
        // A filler other than zero shows both which bytes were cleared and whether any byte past
        // the given size was touched.
        memset(buf, 'Z', sizeof(buf));
        EXPECT_EQ(StrFormat(buf, c.size, "%s", twenty.c_str()), c.result);
        EXPECT_EQ(std::string(buf), c.text);
        for (size_t i = c.text.size(); i < c.size; ++i) {
            EXPECT_EQ(buf[i], '\0') << i; // the whole buffer is cleared
        }
        EXPECT_EQ(buf[c.size], 'Z'); // and nothing past it is touched
    }

    char buf[4] = {'Z', 'Z', 'Z', 'Z'};
    EXPECT_EQ(StrFormat(buf, 0, "%s", "abc"), 0);
    // With a size of 0 not even a terminator may be written.
    EXPECT_EQ(buf[0], 'Z');
    EXPECT_EQ(StrFormat(nullptr, 16, "%s", "abc"), 0);
    EXPECT_EQ(StrFormat(buf, sizeof(buf), "%d%%", 7), 2);
    EXPECT_STREQ(buf, "7%");
}

} // namespace
