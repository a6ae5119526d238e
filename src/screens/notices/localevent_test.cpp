// localevent_test.cpp -- the local events: the file read as a table, the selection by the role, the
// quiz-type draws and question levels
#include <gtest/gtest.h>

#include <cstdio>
#include <set>
#include <string>

#include "app/config/configmgr.h"
#include "app/config/configrecords.h"
#include "app/sysinfo.h"
#include "host/sysroot.h"
#include "screens/notices/localevent.h"
#include "testing/screenkit.h"
#include "testing/testing.h"

namespace {

class LocalEvents : public testing::Test {
protected:
    LocalEvents() { env.UseDevices(); }
    ~LocalEvents() override { LocalEventCtrl_Destroy(); }
    void Write(const std::string& text)
    {
        SysRoot_MakeDirs("/home/disk1/share/conf/");
        wztest::WriteFile(env.Root().Host("/home/disk1//share/conf//localevent35.ini"), text);
    }
    void Config(int32_t four, int32_t store)
    {
        ConfigData* d = CConfigMgr::GetConfigData();
        ASSERT_NE(d, nullptr);
        d->localEvent4P = uint8_t(four);
        d->localEvent2P = uint8_t(store);
    }
    wztest::ScreenEnv env;
};

// Event sections in order up to the first missing number, split by type into the two lists.
const char kLists[] = "[Const]\nVersion=7\nRandomTblNum4P=2\nQuizTypeMax4P=14\nRandomTblNum2P=1\nQuizTypeMax2P=13\n"
                      "Difficulty_Easy=1\nDifficulty_Normal=3\nDifficulty_Hard=9\n"
                      "[Event00]\nType=5\nId=50\n"
                      "[Event01]\nType=1\nId=51\nTitle=STORE\nDifficulty=1\nRound1_QuizType=3\nRound2_QuizType=50\n"
                      "[Event02]\nType=0\nId=52\nTitle=FOUR\nString1=first line\nDifficulty=2\n"
                      "Round1_QuizType=20\nRound2_QuizType=51\nRound3_QuizType=57\n"
                      "[Event03]\nType=2\nId=53\nRound1_QuizType=50\n"
                      "[Event04]\nType=3\nId=54\nRound1_QuizType=4\nRound2_QuizType=50\n"
                      "[Event06]\nType=0\nId=56\n"
                      "[QuizTypeRatioFour_Tbl]\n0=0 5 5\n1=0 0 0 0 0 9\n"
                      "[QuizTypeRatioShop_Tbl]\n0=0 0 0 4 6 0 0 0 7 7\n";

TEST_F(LocalEvents, WithoutTheFileNothingIsActiveAndTheDefaultsHold)
{
    env.SetBoard("AAAA", MACHINE_ROLE_LIVE);
    Config(3, 2);
    LocalEventCtrl_Create();
    EXPECT_EQ(LocalEventCtrl_GetActiveEvent(), 0);
    EXPECT_EQ(LocalEventCtrl_IsEventSet(0) + LocalEventCtrl_IsEventSet(1), 0);
    EXPECT_EQ(LocalEventCtrl_GetEventCount() + LocalEventCtrl_GetStoreEventCount(), 0);
    EXPECT_EQ(LocalEventCtrl_GetEventNo() + LocalEventCtrl_GetStoreEventNo(), 0) << "clamped to the empty lists";
    EXPECT_EQ(LocalEventCtrl_GetQuizLevel() + LocalEventCtrl_GetStoreQuizLevel(), 0);
    EXPECT_EQ(LocalEventCtrl_PickQuizType(0, nullptr), 0);
    EXPECT_EQ(LocalEventCtrl_PickStoreQuizType(0, nullptr), 0);
    EXPECT_EQ(LocalEventCtrl_GetMatchingTime4P(), 40);
    for (int32_t i = 0; i < 6; ++i) {
        EXPECT_EQ(LocalEventCtrl_GetMatchingTime2P()[i], 10);
    }
    LocalEventCtrl_Destroy();
    EXPECT_EQ(LocalEventCtrl_GetMatchingTime4P(), 0) << "without the controller every getter answers 0";
    LocalEventCtrl_SetEventNo(2);
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 0);
}

TEST_F(LocalEvents, TheScanStopsAtTheFirstMissingSectionAndSortsByType)
{
    env.SetBoard("AAAA", MACHINE_ROLE_LIVE);
    Config(7, 1);
    Write(kLists);
    LocalEventCtrl_Create();
    ASSERT_EQ(LocalEventCtrl_GetEventCount(), 3) << "Event02-04; Event06 after the gap is never read";
    ASSERT_EQ(LocalEventCtrl_GetStoreEventCount(), 1);
    EXPECT_EQ(LocalEventCtrl_GetStoreEventByNo(1)->id, 51);
    EXPECT_EQ(LocalEventCtrl_GetEventByNo(1)->id, 52);
    EXPECT_EQ(LocalEventCtrl_GetEventByNo(3)->id, 54);
    EXPECT_EQ(LocalEventCtrl_GetEventByNo(4), nullptr);
    EXPECT_EQ(LocalEventCtrl_GetEventByNo(0), nullptr);
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 3) << "LOCAL EVENT 4P 7 clamped to three events";
    EXPECT_EQ(LocalEventCtrl_GetStoreEventNo(), 1);
    EXPECT_EQ(LocalEventCtrl_GetVersion(), 7);
    EXPECT_EQ(LocalEventCtrl_GetMatchingTime4P(), 0) << "Const without MatchingTime4P reads 0";
    EXPECT_EQ(LocalEventCtrl_GetMatchingTime2P()[5], 0);
    EXPECT_EQ(LocalEventCtrl_GetBattleStyle(), 2) << "Type 3: round robin";
    LocalEventCtrl_SetEventNo(1);
    EXPECT_EQ(LocalEventCtrl_GetBattleStyle(), 0);
    EXPECT_STREQ(LocalEventCtrl_GetTitle(0), "FOUR");
    EXPECT_STREQ(LocalEventCtrl_GetString1(0), "first line");
    EXPECT_EQ(LocalEventCtrl_GetQuizLevel(), 5) << "Difficulty_Hard 9 clamped";
    EXPECT_EQ(LocalEventCtrl_GetStoreQuizLevel(), 3);
    LocalEventCtrl_SetEventNo(9);
    EXPECT_EQ(LocalEventCtrl_IsEventSet(0), 0) << "a number past the list selects nothing";
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 9) << "and stays stored";
    EXPECT_EQ(LocalEventCtrl_GetActiveEvent(), 1) << "the in-store selection still counts";
    EXPECT_EQ(LocalEventCtrl_IsEventSet(2), 0);

    // A reload that finds no file keeps what was read; the selection is taken again.
    std::remove(env.Root().Host("/home/disk1//share/conf//localevent35.ini").c_str());
    LocalEventCtrl_Reload();
    EXPECT_EQ(LocalEventCtrl_GetEventCount(), 3);
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 3);
}

// A delivered file that takes every event out (no event section): both counts become 0, so the
// events the store played before are neither selectable nor active, on either role.
TEST_F(LocalEvents, AFileWithoutEventSectionsLeavesNoEventSelectableOrActive)
{
    for (const int32_t role : {MACHINE_ROLE_LIVE, MACHINE_ROLE_DAREDAZUV}) {
        SCOPED_TRACE(role);
        env.SetBoard("AAAA", role);
        Config(1, 1);
        Write(kLists);
        LocalEventCtrl_Reload();
        LocalEventCtrl_SetEventNo(1); // a player terminal's numbers come from the LIVE
        LocalEventCtrl_SetStoreEventNo(1);
        ASSERT_EQ(LocalEventCtrl_GetActiveEvent(), 1);
        Write("[Const]\nVersion=8\n");
        LocalEventCtrl_Reload();
        EXPECT_EQ(LocalEventCtrl_GetEventCount(), 0);
        EXPECT_EQ(LocalEventCtrl_GetStoreEventCount(), 0);
        EXPECT_EQ(LocalEventCtrl_GetActiveEvent(), 0);
        EXPECT_EQ(LocalEventCtrl_IsEventSet(0) + LocalEventCtrl_IsEventSet(1), 0);
        EXPECT_EQ(LocalEventCtrl_GetEvent(), nullptr);
        EXPECT_EQ(LocalEventCtrl_GetEventByNo(1), nullptr);
        EXPECT_EQ(LocalEventCtrl_PickQuizType(0, nullptr), 0);
        EXPECT_EQ(LocalEventCtrl_GetVersion(), 8);
        LocalEventCtrl_Destroy();
    }
}

TEST_F(LocalEvents, APlayerTerminalKeepsTheLivesNumbersAndReadsItsSwitch)
{
    env.SetBoard("AAAA", MACHINE_ROLE_DAREDAZUV);
    Config(5, 5);
    Write(kLists);
    LocalEventCtrl_Create();
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 0);
    EXPECT_EQ(LocalEventCtrl_GetDaredazuvSwitch(), 1) << "clamped to OFF";
    LocalEventCtrl_SetEventNo(2);
    LocalEventCtrl_Reload();
    EXPECT_EQ(LocalEventCtrl_GetEventNo(), 2);
}

TEST_F(LocalEvents, TheDrawsOfTheRounds)
{
    env.SetBoard("AAAA", MACHINE_ROLE_LIVE);
    Config(1, 1);
    Write(kLists);
    LocalEventCtrl_Create();
    int32_t chosen[6] = {};
    // Four-player event: a fixed type, row 1 (only weight 5: type 21), row 7 outside the table -> row 0.
    EXPECT_EQ(LocalEventCtrl_PickQuizType(0, chosen), 20);
    chosen[0] = 20;
    EXPECT_EQ(LocalEventCtrl_PickQuizType(1, chosen), 21);
    chosen[1] = 17;
    EXPECT_EQ(LocalEventCtrl_PickQuizType(2, chosen), 18) << "row 0 weighs 17 and 18; 17 was chosen";
    EXPECT_EQ(LocalEventCtrl_PickQuizType(6, chosen), 16);
    // Survival: row 0 weighs only 17 and 18, which it never draws: every weight 0 gives 16.
    LocalEventCtrl_SetEventNo(2);
    EXPECT_EQ(LocalEventCtrl_PickQuizType(0, chosen), 16);
    // Round robin: the two-player draw, and 0 past round 5.
    LocalEventCtrl_SetEventNo(3);
    EXPECT_EQ(LocalEventCtrl_PickQuizType(6, chosen), 0);
    // In-store: weights 3, 4 (and 8, 9, never drawn); round 1 took type 3, so 4 is left.
    int32_t store[3] = {3, 0, 0};
    EXPECT_EQ(LocalEventCtrl_PickStoreQuizType(0, store), 3);
    EXPECT_EQ(LocalEventCtrl_PickStoreQuizType(1, store), 4);
    EXPECT_EQ(LocalEventCtrl_PickStoreQuizType(3, store), 0);
    store[0] = 4;
    LocalEventCtrl_SetEventNo(3);
    EXPECT_EQ(LocalEventCtrl_PickQuizType(0, store), 4);
    EXPECT_EQ(LocalEventCtrl_PickQuizType(1, store), 3) << "the round robin's draw from the in-store table";
}

// An earlier round's quiz type clears its weight for quiz types 16 to 29 only: a row weighing 29
// and 30 draws 30 once 29 was chosen, and either while only 30 was.
TEST_F(LocalEvents, AChosenQuizTypeFrom16To29TakesItsWeightOut)
{
    env.SetBoard("AAAA", MACHINE_ROLE_LIVE);
    Config(1, 0);
    Write("[Const]\nRandomTblNum4P=1\nQuizTypeMax4P=15\n[Event00]\nType=0\nRound2_QuizType=50\n"
          "[QuizTypeRatioFour_Tbl]\n0=5 0 0 0 0 0 0 0 0 0 0 0 0 5 5\n");
    LocalEventCtrl_Create();
    const struct {
        int32_t chosen;
        std::set<int32_t> drawn;
    } cases[] = {{16, {29, 30}}, {29, {16, 30}}, {30, {16, 29, 30}}, {15, {16, 29, 30}}};
    for (const auto& c : cases) {
        const int32_t chosen[6] = {c.chosen};
        std::set<int32_t> drawn;
        for (int32_t i = 0; i < 200; ++i) {
            drawn.insert(LocalEventCtrl_PickQuizType(1, chosen));
        }
        EXPECT_EQ(drawn, c.drawn) << c.chosen;
    }
}

TEST_F(LocalEvents, AReloadWithoutTableCountsKeepsTheTableWithItsOwnCounts)
{
    env.SetBoard("AAAA", MACHINE_ROLE_LIVE);
    Config(1, 0);
    const std::string event = "[Event00]\nType=0\nRound1_QuizType=50\n";
    Write("[Const]\nRandomTblNum4P=1\nQuizTypeMax4P=3\n" + event + "[QuizTypeRatioFour_Tbl]\n0=0 0 5\n");
    LocalEventCtrl_Create();
    EXPECT_EQ(LocalEventCtrl_PickQuizType(0, nullptr), 18);
    // Counts of 0 rows and 32 weights: the three-weight table stays and is read as three weights.
    Write("[Const]\nRandomTblNum4P=0\nQuizTypeMax4P=32\n" + event);
    LocalEventCtrl_Reload();
    for (int32_t i = 0; i < 20; ++i) {
        EXPECT_EQ(LocalEventCtrl_PickQuizType(0, nullptr), 18);
    }
}

// Counts in the file beyond any table (2^31 - 1 weights a row, 2,000,000,000 rows): the tables
// keep what the draws read, so row 1,999,999,999 draws by its key, and a row no key names ("%d" of
// its number) reads 0.
TEST_F(LocalEvents, CountsBeyondAnyTableAreReadAsTheRowsTheFileNames)
{
    env.SetBoard("AAAA", MACHINE_ROLE_LIVE);
    Config(1, 1);
    Write("[Const]\nRandomTblNum4P=2000000000\nQuizTypeMax4P=2147483647\nRandomTblNum2P=2\nQuizTypeMax2P=2147483647\n"
          "[Event00]\nType=0\nRound1_QuizType=2000000049\nRound2_QuizType=1000000050\nRound3_QuizType=51\n"
          "[Event01]\nType=1\nRound1_QuizType=51\n"
          "[QuizTypeRatioFour_Tbl]\n1999999999=0 0 0 7\n01=5\n"
          "[QuizTypeRatioShop_Tbl]\n1=0 0 0 0 0 0 0 0 0 0 0 5\n");
    LocalEventCtrl_Create();
    EXPECT_EQ(LocalEventCtrl_PickQuizType(0, nullptr), 16 + 3);
    EXPECT_EQ(LocalEventCtrl_PickQuizType(1, nullptr), 16) << "no key names row 1,000,000,000";
    EXPECT_EQ(LocalEventCtrl_PickQuizType(2, nullptr), 16) << "a key 01 names no row";
    EXPECT_EQ(LocalEventCtrl_PickStoreQuizType(0, nullptr), 11);
}

TEST(LocalEventData, RoundNameIndexes)
{
    struct Case {
        int32_t type, quizType, index;
    };
    const Case cases[] = {{0, 16, 0}, {0, 29, 13}, {0, 40, 14}, {0, 3, 0},
                          {1, 3, 3},  {1, 20, 14}, {2, 50, 15}, {0, 99, 15}};
    for (const Case& c : cases) {
        LocalEventData e{};
        e.type = c.type;
        e.rounds[1] = c.quizType;
        EXPECT_EQ(e.GetRoundNameIndex(1), c.index) << c.type << " " << c.quizType;
        e.rounds[2] = c.quizType;
        EXPECT_EQ(e.GetRoundNameIndex(7), c.index) << "other rounds read Round3";
    }
}

} // namespace
