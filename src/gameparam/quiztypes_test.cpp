// quiztypes_test.cpp -- the quiz-type and answer-type draws, and today's quiz from todays35.txt
#include <gtest/gtest.h>

#include <unistd.h>

#include <string>

#include "gameparam/gameparam.h"
#include "graphicscore/jbrandom.h"
#include "host/sysroot.h"
#include "testing/testing.h"

namespace {

// Checks the quiz draws and today's quiz by rigging weights, list files and the clock until the
// result is forced or its spread is known. The QuizTypes fixture installs a new GameParam as the
// global the draws read and fixes the random seed. The TodaysQuiz fixture adds a scoped root
// directory, a working directory inside it and a manual clock, because the list is found by a
// relative path and chosen by date. Both delete the global and reset it to null afterwards, so no
// test sees another's weights.
class QuizTypes : public ::testing::Test {
protected:
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        jbSetRandomSeed(0x5EED);
    }
    void TearDown() override
    {
        delete g_pGameParam;
        g_pGameParam = nullptr;
    }
    GameParam& P() { return *g_pGameParam; }
};

// With a single positive weight per slot Pick has no choice, which leaves Order and the kind 3
// rule as the things under test.
TEST_F(QuizTypes, ShopDrawsKeepVisualOutOfTheFirstSlot)
{
    // One positive weight per slot forces the triple.
    struct Case {
        int32_t d1, d2, d3, order;
        // With order 1, 3 3 7 first becomes 3 7 3 in Order and then 7 3 3 by the kind 3 rule; with
        // order 0 it goes from 3 3 7 to 7 3 3 directly.
        int32_t want[3];
    } cases[] = {{3, 5, 3, 0, {5, 3, 3}}, {3, 5, 3, 1, {5, 3, 3}}, {3, 3, 7, 0, {7, 3, 3}},
                 {3, 3, 7, 1, {7, 3, 3}}, {4, 4, 4, 1, {4, 4, 4}}, {4, 3, 4, 0, {4, 3, 4}}};
    for (const Case& c : cases) {
        // Clears the weights of the case before; if they stayed, a slot could have two candidates.
        P() = GameParam();
        P().ordershuffle[1] = c.order;
        P().QuizTypeRatioShop1_Tbl[2][c.d1] = 10;
        // d2 in the second block so that the first-slot exclusion (first block) leaves it.
        P().QuizTypeRatioShop2_Tbl[2][13 + c.d2] = 10;
        // The third block is free of exclusions, so even 4 4 4 can be forced.
        P().QuizTypeRatioShop3_Tbl[2][26 + c.d3] = 10;
        int32_t out[3] = {-1, -1, -1};
        GameParam_DrawShopQuizTypes(out, 2);
        EXPECT_EQ(out[0], c.want[0]) << c.d1 << c.d2 << c.d3 << " order " << c.order;
        EXPECT_EQ(out[1], c.want[1]) << c.d1 << c.d2 << c.d3 << " order " << c.order;
        EXPECT_EQ(out[2], c.want[2]) << c.d1 << c.d2 << c.d3 << " order " << c.order;
    }
}

// Gives the refused kinds 1000 in every block against a single 1 for a usable kind, so a missing
// mask would almost surely show within 20 rounds.
TEST_F(QuizTypes, ShopDrawsNeverYieldUnusableKinds)
{
    for (int32_t k : {8, 9, 11, 12}) {
        P().QuizTypeRatioShop1_Tbl[0][k] = 1000;
        for (int32_t j = 0; j < 2; j++) {
            P().QuizTypeRatioShop2_Tbl[0][k + 13 * j] = 1000;
        }
        for (int32_t j = 0; j < 3; j++) {
            P().QuizTypeRatioShop3_Tbl[0][k + 13 * j] = 1000;
        }
    }
    // Once the mask is applied, slot one can give only 1, slot two only 2 and slot three only 4.
    P().QuizTypeRatioShop1_Tbl[0][1] = 1;
    P().QuizTypeRatioShop2_Tbl[0][2] = 1;
    P().QuizTypeRatioShop3_Tbl[0][4] = 1;
    for (int n = 0; n < 20; n++) {
        int32_t out[3];
        GameParam_DrawShopQuizTypes(out, 0);
        for (int32_t t : out) {
            EXPECT_TRUE(t == 1 || t == 2 || t == 4) << t;
        }
    }
}

TEST_F(QuizTypes, ZeroWeightsDrawTheFirstTypeWithoutARandomNumber)
{
    // jbSetRandomSeed returns the state it replaces, which lets the test read the generator by
    // setting it.
    const uint64_t before = jbSetRandomSeed(0x77);
    int32_t four[3], pair[3];
    GameParam_DrawFourQuizTypes(four, 1, 0, 0);
    GameParam_DrawPairQuizTypes(pair, 1);
    EXPECT_EQ(jbSetRandomSeed(before), 0x77u) << "no number taken";
    for (int i = 0; i < 3; i++) {
        // Pick gives index 0 for an empty row, and the offsets 16 and 32 turn that into the type.
        EXPECT_EQ(four[i], 16);
        EXPECT_EQ(pair[i], 32);
    }
    // Order rule: three different types take one number, three equal none.
    P().QuizTypeRatioShopCpu1_Tbl[4][0] = 1;
    P().QuizTypeRatioShopCpu2_Tbl[4][1] = 1;
    P().QuizTypeRatioShopCpu3_Tbl[4][2] = 1;
    P().ordershuffle[2] = 1;
    jbSetRandomSeed(0x77);
    int32_t out[3];
    GameParam_DrawShopCpuQuizTypes(g_pGameParam, out, 4);
    // Replays the expected use by hand: one number for each of the three picks, whose weights sum
    // to 1, then one below 6 for the order.
    jbSetRandomSeed(0x77);
    for (int i = 0; i < 3; i++) {
        jbRandomInt(1);
    }
    const uint64_t afterPicks = jbSetRandomSeed(0x77);
    // Reading the state overwrote it, so it is put back before the next number is taken.
    jbSetRandomSeed(afterPicks);
    jbRandomInt(6);
    const uint64_t afterOrder = jbSetRandomSeed(0);
    jbSetRandomSeed(0x77);
    GameParam_DrawShopCpuQuizTypes(g_pGameParam, out, 4);
    EXPECT_EQ(jbSetRandomSeed(0), afterOrder);
}

TEST_F(QuizTypes, FourPlayerMaskAndRepeats)
{
    for (int32_t slot = 0; slot < 3; slot++) {
        P().QuizTypeRatioFour1_Tbl[0][17 - 16] = 100; // 17 is masked with the switch
        P().QuizTypeRatioFour1_Tbl[0][19 - 16] = 1;
        P().QuizTypeRatioFour2_Tbl[0][19 - 16] = 100;
        P().QuizTypeRatioFour2_Tbl[0][20 - 16] = 1;
        P().QuizTypeRatioFour3_Tbl[0][19 - 16] = 100;
        P().QuizTypeRatioFour3_Tbl[0][20 - 16] = 100;
        P().QuizTypeRatioFour3_Tbl[0][21 - 16] = 1;
    }
    // Turns the repeat rule on; without it the weight of 100 on 19 would dominate slot two.
    P().ordershuffle[0] = 1;
    int32_t out[3];
    GameParam_DrawFourQuizTypes(out, 0, 0, 1);
    // Slot one loses 17 to the mask and keeps 19. Slot two bars 19 and keeps 20. Slot three bars
    // both and keeps 21.
    EXPECT_EQ(out[0], 19);
    EXPECT_EQ(out[1], 20);
    EXPECT_EQ(out[2], 21);
}

TEST_F(QuizTypes, AnswerTypeWeights)
{
    P().Tsumikasane_Lot_Timing_Tbl[0] = 3;
    P().Tsumikasane_Lot_Timing_Tbl[1] = 6;
    P().Sokutou_Lot_Timing_Tbl[0] = 3;
    P().Sokutou_Lot_Timing_Tbl[1] = 6;
    // The first pair applies at timing 3, the second at timing 6.
    const int32_t row[4] = {30, 20, 0, 0};
    for (int i = 0; i < 4; i++) {
        P().Tsumikasane_AnsTypeLot_Tbl[1][i] = row[i];
        P().Sokutou_AnsTypeLot_Tbl[1][i] = row[i];
    }
    int32_t counts19[3] = {}, counts24[3] = {};
    for (int n = 0; n < 800; n++) {
        counts19[GameParam_DrawAnsType(1, 19, 3)]++;
        counts24[GameParam_DrawAnsType(1, 24, 3)]++;
    }
    EXPECT_EQ(counts19[2], 0) << "type 19 drops the second form";
    // Type 19 draws from 80, so form 0 is expected 800 * 50 / 80 = 500 times; type 24 draws from
    // 100 and expects 400.
    EXPECT_NEAR(counts19[0], 500, 60) << "weights (50, 30, 0)";
    EXPECT_NEAR(counts24[2], 160, 45) << "weights (50, 30, 20)";
    EXPECT_NEAR(counts24[0], 400, 60);
    EXPECT_EQ(GameParam_DrawAnsType(1, 24, 6), 0) << "T1's row (0, 0): the normal form";
    EXPECT_EQ(GameParam_DrawAnsType(1, 24, 4), 0) << "no timing";
    EXPECT_EQ(GameParam_DrawAnsType(1, 5, 3), 0) << "no sections";
}

// Today's quiz over a list file beside a working directory of our own.
class TodaysQuiz : public ::testing::Test {
protected:
    // The list path climbs two directories, so from run/bin it reaches share/todays under the same
    // root.
    void SetUp() override
    {
        g_pGameParam = new GameParam();
        SysRoot_MakeDirs("/run/bin/");
        SysRoot_MakeDirs("/share/todays/");
        char cwd[4096];
        m_old = getcwd(cwd, sizeof(cwd)) != nullptr ? cwd : ".";
        ASSERT_EQ(chdir((m_root.Path() + "/run/bin").c_str()), 0);
        // Even ids count as valid and odd ones as invalid, so a list picks the outcome by its last
        // digit.
        GameParam_Links().isValidQuizId = [](int32_t id, int32_t) { return int32_t(id % 2 == 0 ? 1 : 0); };
    }
    void TearDown() override
    {
        GameParam_Links() = GameParamLinks();
        delete g_pGameParam;
        g_pGameParam = nullptr;
        // Goes back to the old directory before m_root is destroyed, as members outlive TearDown.
        EXPECT_EQ(chdir(m_old.c_str()), 0);
    }
    void List(const std::string& text) { wztest::WriteFile(m_root.Path() + "/share/todays/todays35.txt", text); }

    wztest::ScopedSysRoot m_root;
    // Makes today 20090305, the key the lists below use.
    wztest::ScopedManualClock m_clock{wztest::JapanMicro(2009, 3, 5, 13, 47, 0)};
    std::string m_old;
};

TEST_F(TodaysQuiz, ChoosesTheLineOfTodayThenTheDefaultLine)
{
    struct Case {
        // An unusable id for today falls through to the line with key 0, and two unusable ids fall
        // to the built-in 1000136. The line "x,1" stops both passes at once, so the good lines
        // after it are not reached and nothing is reported as unusable.
        const char* list;
        int32_t want;
        int32_t unusable; // "QUIZ ID is not useable!!" lines
    } cases[] = {{"20090304,1000002\n20090305,1000004\n0,1000006\n", 1000004, 0},
                 {"20090305,1000003\n0,1000006\n", 1000006, 1},
                 {"20090305,1000003\n0,1000005\n", 1000136, 2},
                 {"x,1\n20090305,1000004\n0,1000006\n", 1000136, 0},
                 {"\n\n  20090305, 1000008\n", 1000008, 0},
                 {"20090306,1000002\n", 1000136, 0}};
    for (const Case& c : cases) {
        List(c.list);
        ::testing::internal::CaptureStderr();
        const int32_t got = TodaysQuiz_Read(g_pGameParam);
        const std::string log = ::testing::internal::GetCapturedStderr();
        EXPECT_EQ(got, c.want) << c.list;
        EXPECT_EQ(g_pGameParam->todaysQuizId, c.want);
        EXPECT_EQ(g_pGameParam->todaysQuizWorkId, c.want);
        size_t n = 0;
        // Counts the refusals in the captured log; each pass can add at most one.
        for (size_t at = log.find("not useable"); at != std::string::npos; at = log.find("not useable", at + 1)) {
            n++;
        }
        EXPECT_EQ(n, size_t(c.unusable)) << c.list;
    }
}

TEST_F(TodaysQuiz, OnlyTheFirst512LinesCount)
{
    std::string text;
    for (int i = 0; i < 511; i++) {
        text += "20000101,1000010\n";
    }
    // The key 0 line is number 512 and still read; today's line is number 513 and is not, so the
    // fallback wins.
    text += "0,1000012\n20090305,1000014\n";
    List(text);
    EXPECT_EQ(TodaysQuiz_Read(g_pGameParam), 1000012);
    unlink((m_root.Path() + "/share/todays/todays35.txt").c_str());
    EXPECT_EQ(TodaysQuiz_Read(g_pGameParam), 1000136) << "no list";
}

TEST_F(TodaysQuiz, TimeSeed)
{
    // At 13:47 the factors are hour 13 and 47 / 5 = 9.
    EXPECT_EQ(uint32_t(TodaysQuiz_GetTimeSeed(nullptr, 1000136)), 1000136u * 13u * 9u);
    m_clock.Advance(int64_t(14) * 60 * 1000000); // 14:01
    // Minutes 0 to 4 give a step of 0, and with it a seed of 0.
    EXPECT_EQ(TodaysQuiz_GetTimeSeed(nullptr, 1000136), 0);
    m_clock.Advance(int64_t(9) * 3600 * 1000000 + int64_t(40) * 60 * 1000000); // 23:41
    // 23:41 gives 23 and 8; the product passes 32 bits and wraps as unsigned.
    EXPECT_EQ(uint32_t(TodaysQuiz_GetTimeSeed(nullptr, 99000100)), 99000100u * 23u * 8u) << "no signed overflow";
}

} // namespace
