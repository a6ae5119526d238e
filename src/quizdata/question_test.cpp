// question_test.cpp -- choices, groups and the seeded shuffle of CQuizQuestion
#include "quizdata/question.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "graphicscore/jbrandom.h"

namespace {

// Checks group lookups, text clearing and the seeded shuffle through the stored index that each
// choice carries. Fill gives choice i the listed flags and the text "c" plus i, and Order reads
// m_iIndex in current order, so a shuffle shows up as a permutation. jbSetRandomSeed serves both
// to plant a generator state and to read the present one, since it returns the state it replaces.
void Fill(CQuizQuestion& q, const std::vector<uint32_t>& flags)
{
    q.SetChoiceCount(int32_t(flags.size()));
    for (size_t i = 0; i < flags.size(); i++) {
        q.GetChoice(int32_t(i))->m_uFlags = flags[i];
        q.GetChoice(int32_t(i))->SetText(("c" + std::to_string(i)).c_str());
    }
}

std::vector<int32_t> Order(CQuizQuestion& q)
{
    std::vector<int32_t> v;
    for (int32_t i = 0; i < q.GetChoiceCount(); i++) {
        v.push_back(q.GetChoice(i)->m_iIndex);
    }
    return v;
}

TEST(QuizQuestion, TwoChoicesFollowTheSeedsHundreds)
{
    // 150 / 100 is odd and keeps the order; 250 / 100 = 2 and 99 / 100 = 0 are even and swap.
    for (auto [seed, order] : {std::pair<uint64_t, std::vector<int32_t>>{150, {0, 1}}, {250, {1, 0}}, {99, {1, 0}}}) {
        CQuizQuestion q;
        Fill(q, {0, 1});
        // The state found here goes back in the last expectation, which also reads what the
        // shuffle left behind.
        const uint64_t before = jbSetRandomSeed(42);
        jbSetRandomSeed(42);
        q.ShuffleChoices(seed);
        EXPECT_EQ(Order(q), order) << seed;
        EXPECT_EQ(jbSetRandomSeed(before), 42u) << "two choices draw nothing";
    }
}

TEST(QuizQuestion, ShuffleIsRepeatableAndLeavesTheGeneratorAlone)
{
    std::vector<int32_t> first;
    for (int run = 0; run < 2; run++) {
        CQuizQuestion q;
        Fill(q, {1, 0, 0, 0x10000});
        jbSetRandomSeed(0x1234);
        q.ShuffleChoices(0xDEADBEEF01ull);
        EXPECT_EQ(jbSetRandomSeed(0), 0x1234u) << "state restored";
        if (run == 0) {
            first = Order(q);
        } else {
            EXPECT_EQ(Order(q), first);
        }
        // The choice stored first is still found by its index, with its text.
        EXPECT_STREQ(q.GetChoiceByIndex(0)->GetText(), "c0");
        // Only the fourth stored choice has this flag, so it identifies that choice wherever it
        // landed.
        EXPECT_EQ(q.GetChoice(q.GetChoicePosByIndex(3))->m_uFlags, 0x10000u);
    }
    CQuizQuestion other;
    Fill(other, {1, 0, 0, 0x10000});
    other.ShuffleChoices(0xDEADBEEF02ull);
    CQuizQuestion none;
    none.ShuffleChoices(5);
    EXPECT_EQ(none.GetChoiceCount(), 0);
}

TEST(QuizQuestion, Groups)
{
    CQuizQuestion q;
    EXPECT_EQ(q.HasGroup(-1), 0);
    EXPECT_EQ(q.CountChoices(-1), 0);
    // 0x10001 is group 0x10000 with the correct-answer bit set; the group mask drops that bit, so
    // the group has two members, at positions 1 and 2.
    Fill(q, {0, 0x10000, 0x10001, 0x20000});
    EXPECT_EQ(q.CountChoices(-1), 4);
    EXPECT_EQ(q.CountChoices(0x10000), 2);
    EXPECT_EQ(q.HasGroup(0x30000), 0);
    EXPECT_EQ(q.GetChoiceInGroup(0x10000, 1), q.GetChoice(2));
    EXPECT_EQ(q.GetChoiceInGroup(0x10000, 5), q.GetChoice(0)) << "no fifth one: the first choice";
    EXPECT_EQ(q.GetChoiceInGroup(-1, 3), q.GetChoice(3));
}

TEST(QuizQuestion, TextsAndSubText)
{
    CQuizQuestion q;
    q.SetText("abc");
    q.SetText1("");
    EXPECT_STREQ(q.GetText(), "abc");
    EXPECT_STREQ(q.GetText1(), "");
    q.SetSubText("sub", 7);
    EXPECT_EQ(q.m_iSubTextFlag, 1);
    EXPECT_EQ(q.m_iSubValue, 7);
    // The value 7 is ignored because an empty text clears the flag and value too.
    q.SetSubText("", 7);
    EXPECT_EQ(q.m_iSubTextFlag, 0);
    EXPECT_EQ(q.m_iSubValue, 0);
    q.Clear();
    EXPECT_STREQ(q.GetText(), "");
}

} // namespace
