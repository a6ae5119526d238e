// jberror_test.cpp -- error-code index and hook
#include "graphicscore/jberror.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

std::vector<int> ListCodes(int h)
{
    std::vector<int> codes;
    for (const JbErrorEntry* e = jbGetErrorList(h); e; e = e->link) {
        codes.push_back(e->code);
    }
    return codes;
}

// At namespace scope because a lambda converts to the plain pointer JbErrorHook only when it
// captures nothing.
int g_hookLevel, g_hookCode;

TEST(JbErrorTable, IndexChainsDescendingByLowBits)
{
    jbInitErrorTable();
    // 65, 33 and 1 share the low five bits: 65 = 2 * 32 + 1, 33 = 32 + 1.
    EXPECT_EQ(ListCodes(1), (std::vector<int>{65, 33, 1}));
    EXPECT_EQ(ListCodes(6), (std::vector<int>{38, 6}));
    EXPECT_EQ(ListCodes(0), (std::vector<int>{64, 32}));
    EXPECT_STREQ(jbGetErrorMessage(8), "Bad texture data.");
    EXPECT_STREQ(jbGetErrorMessage(69), "Tidewell Buffer is not enough.");
    // 70 belongs to list 6 (70 - 64), which holds just 38 and 6, so null is expected.
    EXPECT_EQ(jbGetErrorMessage(70), nullptr);
    EXPECT_EQ(jbGetErrorLevel(), 3);
}

TEST(JbErrorTable, ReportGoesToHookOnlyWhenInstalled)
{
    jbInitErrorTable();
    jbReportError(3, 8); // no hook: nothing happens
    jbSetErrorHook([](int level, int code) {
        g_hookLevel = level;
        g_hookCode = code;
    });
    jbReportError(3, 55);
    EXPECT_EQ(g_hookLevel, 3);
    EXPECT_EQ(g_hookCode, 55);
    // A repeated init must also remove the hook, so it does not outlive this test.
    jbInitErrorTable();
    EXPECT_EQ(jbGetErrorHook(), nullptr);
}

} // namespace
