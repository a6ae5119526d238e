// vqlog_test.cpp -- levels, prefixes, pieces sent to the callback, integer texts
#include "host/log/vqlog.h"

#include <gtest/gtest.h>

#include <cstring>

#include "host/vqobject.h"
#include "testing/testing.h"

namespace {

using wztest::LogCapture;
using Pieces = std::vector<std::string>;

TEST(VqLog, LevelsDecideWhatPrints)
{
    LogCapture log(2);
    VqLogWarning("fileserver does not exist.");
    VqLogDebug("hidden %d", 1);
    EXPECT_EQ(log.Pieces(), (Pieces{"00000000/", "fileserver does not exist.", "\n"}));

    log.Clear();
    VqLogSetLevel(0);
    VqLogError("silent");
    VqPrint("p%d", 7);
    VqObject obj(VqTag("HENV"));
    VqLogObject(&obj, "attr stack over.");
    EXPECT_EQ(log.Text(), "p700000000(HENV)/attr stack over.\n");

    log.Clear();
    VqLogSetLevel(3);
    VqLogDebug("[Cls::Fn] %s", "trace");
    EXPECT_EQ(log.Pieces(), (Pieces{"[Cls::Fn] trace", "\n"}));
}

TEST(VqLog, CodedAndObjectLinesArriveInPieces)
{
    LogCapture log(2);
    VqLogCode(VQLOG_KIND_FILE_OPEN, "%s", "a:/x.bin");
    EXPECT_EQ(log.Pieces(), (Pieces{"00000000/", "File Open", ": ", "a:/x.bin", "\n"}));

    log.Clear();
    VqLogCode(9, "bad");
    EXPECT_EQ(log.Text(), "00000000/Code 9: bad\n");

    log.Clear();
    VqObject obj(VqTag("FLSV"));
    VqLogObject(&obj, "x");
    EXPECT_EQ(log.Pieces(), (Pieces{"00000000(", "FLSV)/", "x", "\n"}));

    log.Clear();
    VqLogObjectCode(&obj, 3, "y");
    EXPECT_EQ(log.Pieces(), (Pieces{"00000000(", "FLSV)/", "File Read", ": ", "y", "\n"}));

    log.Clear();
    VqLogObjectPlain(&obj, "z");
    EXPECT_EQ(log.Pieces(), (Pieces{"(FLSV)/", "z", "\n"}));
}

TEST(VqLog, FormattedPercentSignsAndLongMessages)
{
    LogCapture log(2);
    VqLogWarning("open %s", "a%d%s.bin");
    EXPECT_EQ(log.Text(), "00000000/open a%d%s.bin\n");

    log.Clear();
    std::string longText(2000, 'x');
    VqLogWarning("%s", longText.c_str());
    EXPECT_EQ(log.Pieces()[1].size(), 1023u);

    log.Clear();
    VqObject obj;
    VqLogObject(&obj, "%s", longText.c_str());
    EXPECT_EQ(log.Pieces()[2].size(), 511u);
}

TEST(VqLog, InitDefaults)
{
    uint32_t flags = VqLogGetFlags();
    int level = VqLogGetLevel();
    VqLogInit();
    EXPECT_EQ(VqLogGetFlags(), VQLOG_OUT_STDERR);
    EXPECT_EQ(VqLogGetLevel(), 2);
    EXPECT_EQ(VqLogGetCallback(), nullptr);
    VqLogSetFlags(flags);
    VqLogSetLevel(level);
}

TEST(VqLog, IntegerTexts)
{
    struct Case {
        int32_t value;
        int radix;
        bool isUnsigned;
        const char* expect;
    } cases[] = {
        {-255, 10, false, "-255"},    {-255, 16, false, "ffffff01"},
        {0, 2, false, "0"},           {0, 36, false, "0"},
        {35, 36, false, "z"},         {INT32_MIN, 10, false, "-2147483648"},
        {-1, 10, true, "4294967295"}, {-1, 2, true, "11111111111111111111111111111111"},
        {255, 16, true, "ff"},
    };
    for (const auto& c : cases) {
        char buf[40];
        const char* got =
            c.isUnsigned ? VqUIntToStr(uint32_t(c.value), buf, c.radix) : VqIntToStr(c.value, buf, c.radix);
        EXPECT_STREQ(got, c.expect) << c.value << " radix " << c.radix;
    }
}

TEST(VqLog, CaseInsensitiveCompare)
{
    EXPECT_EQ(VqStrNCaseCmp("ABC", "abc", 3), 0);
    EXPECT_EQ(VqStrNCaseCmp("abc", "abd", 0), 0);
    EXPECT_EQ(VqStrNCaseCmp("abc", "abd", 2), 0);
    EXPECT_EQ(VqStrNCaseCmp("abc", "abd", 3), 'c' - 'd');
    EXPECT_EQ(VqStrNCaseCmp("ab", "abc", 5), -'c');
    EXPECT_EQ(VqStrNCaseCmp("same", "SAME", 100), 0);
}

TEST(VqLog, SafeUrlMasksCredentialsAndQueries)
{
    const struct {
        const char* url;
        const char* shown;
    } rows[] = {
        {"http://user:secret@h:81/p?token=abc", "http://***@h:81/p?***"},
        {"http://h/dl/list.txt", "http://h/dl/list.txt"},
        {"http://h/a@b/c", "http://h/a@b/c"}, // an '@' in the path is no user information
        {"/dl/get.cgi?serial=A1&key=k", "/dl/get.cgi?***"},
        {"dlv1", "dlv1"},
        {nullptr, "(null)"},
    };
    for (const auto& r : rows) {
        EXPECT_EQ(VqLogSafeUrl(r.url), r.shown) << (r.url ? r.url : "null");
    }
}

TEST(VqLog, IdentityDefaults)
{
    for (int r = 0; r < 4; ++r) {
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(VqIdentityMatrix[r][c], r == c ? 1.0f : 0.0f);
        }
    }
    EXPECT_EQ(VqIdentityVector[3], 1.0f);
    EXPECT_EQ(VqIdentityVector[0], 0.0f);
}

} // namespace
