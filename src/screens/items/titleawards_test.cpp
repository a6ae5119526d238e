// titleawards_test.cpp -- the member classes and reachable titles, the rival titles, and the award
// passes of the qualifying and the end of a two-player match
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "app/config/configmgr.h"
#include "game/cgame.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_testing.h"
#include "game/titles/titles_testing.h"
#include "game/vslog.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/nicknamemgr.h"
#include "screens/notices/localevent.h"
#include "testing/paths_testing.h"
#include "testing/screenkit.h"
#include "testing/testing.h"
#include "tools/devdata/storecarddata.h"

namespace {

using titletest::Const;
using titletest::Title;

// Fixture with four players in a rematch. The games, the title files and the players are global to
// the code under test, so each test starts from the state set here and then changes what it needs.
class TitleAwards : public testing::Test {
protected:
    TitleAwards()
    {
        m_game.m_GameType = GAMETYPE_REMATCH;
        for (int32_t pos = 0; pos < 4; ++pos) {
            CPlayerData& p = At(pos);
            p.m_iPlayerType = pos == 0 ? PLAYERTYPE_MINE : PLAYERTYPE_HUMAN;
            // Rank 0 is first place, so "unranked" has to be -1. With zeroed ranks the players
            // would count as champions and earn class codes that a test did not ask for.
            p.m_iNationalRank = p.m_iSubRank = -1;
            for (int32_t& g : p.m_aGenreRank) {
                g = -1;
            }
        }
        g_VsLogHolder.Reset();
    }
    // The local event is a global switch that closes most title passes, so it is turned off for
    // the tests that follow.
    ~TitleAwards() override { LocalEventCtrl_SetActive(0); }
    // The own player (0) and the players at display positions 1-3.
    static CPlayerData& At(int32_t pos) { return pos == 0 ? *Game_GetMyPlayerData() : *Game_GetPlayerDataByPos2(pos); }
    CPlayerData& Own() { return At(0); }
    // Writes the main file and the shipped etc3 file and loads them. Both start with the constant
    // block, so a test gives just its own title sections.
    void Files(const std::string& main, const std::string& etc3 = "")
    {
        m_files.Write(titletest::kMain, Const(1) + main);
        m_files.Write(titletest::Etc3Shipped(0), Const(1) + etc3);
        m_files.Create();
    }
    // Prints the n entries with their zeros, so a comparison also checks the position of a title
    // and that the rest is empty.
    static std::string Ids(const uint16_t* list, int32_t n)
    {
        std::string s;
        for (int32_t i = 0; i < n; ++i) {
            s += (i != 0 ? " " : "") + std::to_string(list[i]);
        }
        return s;
    }
    // Puts a space after each id, the last one too, so the expected texts end in a space.
    static std::string Logged2P()
    {
        std::string s;
        for (int32_t i = 0; i < g_VsLogHolder.m_iTitle2P; ++i) {
            s += std::to_string(g_VsLogHolder.m_aTitle2P[i]) + " ";
        }
        return s;
    }
    wztest::ScreenEnv m_env;
    // Needs m_env to be constructed first, and members are constructed in the order of their
    // declaration, so these two lines must not change places.
    CGame& m_game = m_env.UseGame();
    titletest::Files m_files;
};

// Calls GetClassCode on players that sit in no seat, which shows that the codes come from the
// player data alone and not from the member table.
TEST_F(TitleAwards, ClassCodesOfTheFiveTypes)
{
    Files("");
    // One row: what the case sets on an unranked human, the class type and flag asked for, and the
    // code expected.
    struct Case {
        const char* what;
        std::function<void(CPlayerData&)> set;
        int32_t type, flag, want;
    };
    const Case cases[] = {
        {"national first", [](CPlayerData& p) { p.m_iNationalRank = 0; }, 0, 0, 25},
        {"national top ten", [](CPlayerData& p) { p.m_iNationalRank = 5; }, 0, 0, 24},
        {"national ranker", [](CPlayerData& p) { p.m_iNationalRank = 30; }, 0, 0, 23},
        {"second first", [](CPlayerData& p) { p.m_iSubRank = 0; }, 1, 0, 31},
        {"second top ten", [](CPlayerData& p) { p.m_iSubRank = 4; }, 1, 1, 30},
        {"second none, flag 0", [](CPlayerData&) {}, 1, 0, 29},
        {"second none, flag set", [](CPlayerData&) {}, 1, 1, 0},
        {"genre 5 first over genre 2's top ten",
         [](CPlayerData& p) {
             // Genre 2 comes first in the count but is just a top ten place; genre 5 is first, so
             // the code is 15 + 5 = 20.
             p.m_aGenreRank[2] = 4;
             p.m_aGenreRank[5] = 0;
         },
         2, 0, 20},
        {"genre 2 top ten", [](CPlayerData& p) { p.m_aGenreRank[2] = 4; }, 2, 0, 9},
        {"special player", [](CPlayerData& p) { p.m_ICCardData.m_PlayerStatus.SpPlayerId = 3; }, 3, 0, 28},
        {"a plain CPU has none",
         [](CPlayerData& p) {
             p.m_iPlayerType = PLAYERTYPE_CPU;
             p.m_iNationalRank = 0;
         },
         0, 0, 0},
        {"a plain CPU, second ranking", [](CPlayerData& p) { p.m_iPlayerType = PLAYERTYPE_CPU; }, 1, 0, 0},
        {"a CPU shown as a human has no ranking code",
         [](CPlayerData& p) {
             // The real type stays CPU while m_iFakeCpu makes the player appear as a human. The
             // national rank is set to first to show that the code is withheld, not missing.
             p.m_iPlayerType = PLAYERTYPE_CPU;
             p.m_iFakeCpu = 1;
             p.m_iNationalRank = 0;
         },
         0, 0, 0},
    };
    for (const Case& c : cases) {
        // A new player for each row, so that no rank or type is left over from the row before.
        CPlayerData p;
        p.Clear();
        p.m_iPlayerType = PLAYERTYPE_HUMAN;
        p.m_iNationalRank = p.m_iSubRank = -1;
        for (int32_t& g : p.m_aGenreRank) {
            g = -1;
        }
        c.set(p);
        EXPECT_EQ(NickNameMgr::GetClassCode(&p, c.type, c.flag), c.want) << c.what;
    }
    EXPECT_EQ(NickNameMgr::GetClassCode(nullptr, 0, 0), 0);
}

// The class codes the other seats hold are counted once each as special matches by kind (1-6 kind
// 0, 7-22 kind 1, 23-28 kinds 2-7, 30 kind 11, 31 kind 12; 0, 29 and 32 none; the own seat never):
// in the book's special matches, in a four-player store game in its own table of 13.
TEST_F(TitleAwards, TheOtherSeatsClassCodesAreCountedAsSpecialMatchesByKind)
{
    m_env.UseDevices(); // the operator's book
    BookkeepingData* book = CConfigMgr::Get()->m_pBook;
    ASSERT_NE(book, nullptr);
    TitleMemberTable table = {};
    // Row 0 is the own seat and holds countable codes on purpose: if it were counted, the totals
    // for 1, 7, 23, 30 and 31 would come out too high.
    const int16_t codes[TITLE_SEATS][TITLE_CLASS_TYPES] = {
        {1, 7, 23, 30, 31}, {1, 6, 7, 22, 23}, {24, 25, 26, 27, 28}, {30, 31, 0, 29, 32}};
    memcpy(table.classes, codes, sizeof codes);
    // By kind: codes 1 and 6 give two of kind 0, codes 7 and 22 two of kind 1, codes 23 to 28 one
    // each of kinds 2 to 7, then three kinds without a code, then 30 and 31.
    const std::vector<uint16_t> want = {2, 2, 1, 1, 1, 1, 1, 1, 0, 0, 0, 1, 1};
    for (const int32_t type : {GAMETYPE_REMATCH, GAMETYPE_SHOP4P}) {
        SCOPED_TRACE(type);
        // Both tables are emptied for each game type, so the run for the rematch cannot hide a
        // wrong count in the store game.
        std::fill(std::begin(book->specialMatch), std::end(book->specialMatch), 0);
        std::fill(std::begin(book->titleEvent), std::end(book->titleEvent), 0);
        m_game.m_GameType = type;
        NickNameMgr_CountClassMatches(&table);
        const std::vector<uint16_t> special(book->specialMatch, book->specialMatch + 13);
        const std::vector<uint16_t> shop(std::begin(book->titleEvent), std::end(book->titleEvent));
        const std::vector<uint16_t> none(13, 0);
        EXPECT_EQ(special, type == GAMETYPE_SHOP4P ? none : want);
        EXPECT_EQ(shop, type == GAMETYPE_SHOP4P ? want : none);
        // The book's table goes on after the 13 kinds; its last six entries must stay untouched.
        EXPECT_EQ(std::count(book->specialMatch + 13, std::end(book->specialMatch), 0), 6);
    }
}

// The national champion's group 551-559 against the own progress (first places, channel 3).
std::string NationalGroup()
{
    // Levels 551 to 553 ask for 1, 3 and 5, and those above for 100, which the small progress of
    // these tests does not reach. The highest level within reach therefore lies in the middle of
    // the group.
    std::string s;
    for (int32_t id = 551; id <= 559; ++id) {
        const int32_t val0 = id == 551 ? 1 : id == 552 ? 3 : id == 553 ? 5 : 100;
        s += Title(id, "nextstrid=3\nval0=" + std::to_string(val0) + "\n");
    }
    return s;
}

// Follows one champion and one special player through the table, then changes a single thing at a
// time: a held level, and the game type.
TEST_F(TitleAwards, TheMemberTableWalksTheReachableGroupFromItsTopLevel)
{
    Files(NationalGroup(), Title(2601, "condr0=1 1 1 5\n"));
    // 553 needs 5 - 1 = 4 and is met exactly, while 554 needs 99.
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 4; // one short of 553's 5
    At(1).m_iNationalRank = 0;                      // the national champion
    At(2).m_ICCardData.m_PlayerStatus.SpPlayerId = 3;
    TitleMemberTable t;
    EXPECT_EQ(NickNameMgr_GetMemberClasses(&t, 0), 1);
    EXPECT_EQ(t.classes[1][0], 25);
    EXPECT_EQ(t.reach[1][0], 553) << "559-554 fail, 553 is one result away";
    EXPECT_EQ(t.classes[2][3], 28);
    EXPECT_EQ(t.reach[2][3], 2601) << "the special player's etc3 title";
    EXPECT_EQ(t.reach[0][0], 0) << "the own seat reaches nothing";
    // 556 lies above 553, so the walk from the top meets it first and returns 0 before 553 is
    // tried.
    Own().AddTitle(556, 0);
    NickNameMgr_GetMemberClasses(&t, 0);
    EXPECT_EQ(t.reach[1][0], 0) << "556 held: the walk stops there";
    // Takes 556 away again. Otherwise the 0 expected in the store game could come from the held
    // title instead of the game type.
    Own().m_TitleLists.Clear();
    m_game.m_GameType = GAMETYPE_SHOP4P;
    NickNameMgr_GetMemberClasses(&t, 0);
    EXPECT_EQ(t.reach[1][0], 0) << "no ranking titles in SHOP4P";
    EXPECT_EQ(t.reach[2][3], 2601) << "but the special player's";
}

// A member of each ranking class lets the own player reach the first level of its own group when
// that is the one in reach: places 2-10 group 561-569, places 11-50 group 571-579, the second
// ranking's first and places 2-10 groups 381-389 and 391-399.
TEST_F(TitleAwards, TheMemberTableReachesTheFirstLevelOfEachRankingGroup)
{
    // Four groups of nine levels, with val0 1 for the first and 100 for the others. With a
    // progress of 1 the walk passes eight levels and stops at the lowest.
    std::string sections;
    for (const int32_t head : {560, 570, 380, 390}) {
        for (int32_t id = head + 1; id <= head + 9; ++id) {
            sections += Title(id, std::string("nextstrid=3\nval0=") + (id == head + 1 ? "1" : "100") + "\n");
        }
    }
    Files(sections);
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 1;
    // Each row gives one ranking place, 0 being first and -1 none, and the type whose column of
    // the table is read.
    const struct {
        int32_t national, second;
        int32_t type, reach;
    } cases[] = {{5, -1, 0, 561}, {30, -1, 0, 571}, {-1, 0, 1, 381}, {-1, 4, 1, 391}};
    for (const auto& c : cases) {
        At(1).m_iNationalRank = c.national;
        At(1).m_iSubRank = c.second;
        TitleMemberTable t;
        NickNameMgr_GetMemberClasses(&t, 1);
        EXPECT_EQ(t.reach[1][c.type], c.reach) << "national " << c.national << " second " << c.second;
    }
}

// The holder owns a title in three groups, but the subject has a class in two, so the third title
// must not appear.
TEST_F(TitleAwards, RivalTitlesAreTheHoldersLevelsOfTheSubjectsRankingGroups)
{
    Files(NationalGroup() + Title(583) + Title(392));
    uint16_t out[5];
    EXPECT_EQ(NickNameMgr_GetRivalTitles(&At(1), &Own(), out), 1);
    EXPECT_EQ(Ids(out, 5), "0 0 0 0 0") << "a subject without classes";
    At(1).m_iNationalRank = 0;
    // Third place in genre 6 gives code 13, which leads to group 580 like the codes of the other
    // genres.
    At(1).m_aGenreRank[6] = 2;
    Own().AddTitle(553, 0);
    Own().AddTitle(583, 0);
    Own().AddTitle(392, 0); // the subject holds no second ranking
    EXPECT_EQ(NickNameMgr_GetRivalTitles(&At(1), &Own(), out), 1);
    EXPECT_EQ(Ids(out, 5), "553 583 0 0 0");
}

// Each ranking class of the subject names its own group of the holder's levels: national first,
// places 2-10 and 11-50 the groups 550, 560 and 570; the second ranking's first and places 2-10
// the groups 380 and 390.
TEST_F(TitleAwards, EachRankingClassOfTheSubjectNamesItsOwnGroup)
{
    // One level per group is enough, since the test is about which group is chosen and not about
    // the level in it.
    Files(Title(551) + Title(561) + Title(571) + Title(381) + Title(391));
    for (const uint16_t id : {551, 561, 571, 381, 391}) { // each group's first level
        Own().AddTitle(id, 0);
    }
    // The places lie on the borders of the classes: 1 and 9 are the ends of places 2 to 10, 10 and
    // 49 the ends of places 11 to 50, and 50 is the first without a class. The last row holds two
    // classes and shows their order.
    const struct {
        int32_t national, second;
        const char* want;
    } cases[] = {
        {0, -1, "551 0 0 0 0"},  {1, -1, "561 0 0 0 0"},  {9, -1, "561 0 0 0 0"},
        {10, -1, "571 0 0 0 0"}, {49, -1, "571 0 0 0 0"}, {50, -1, "0 0 0 0 0"},
        {-1, 0, "381 0 0 0 0"},  {-1, 4, "391 0 0 0 0"},  {0, 0, "551 381 0 0 0"},
    };
    for (const auto& c : cases) {
        At(1).m_iNationalRank = c.national;
        At(1).m_iSubRank = c.second;
        uint16_t out[5];
        EXPECT_EQ(NickNameMgr_GetRivalTitles(&At(1), &Own(), out), 1);
        EXPECT_EQ(Ids(out, 5), c.want) << "national " << c.national << " second " << c.second;
    }
}

// Uses one title of each way to earn at the match end, so that a change of one condition takes
// away the titles that depend on it and leaves the others.
TEST_F(TitleAwards, TheMatchEndPassListsTheLevelsEarnedAgainstTheRival)
{
    // 43 (quiz kind 7, level 3), 501 (any rematch), 551 (a national champion rival, with the
    // member table's bonus); the own progress is 150 first places.
    Files(Title(43, "nextstrid=3\nval0=1\n") + Title(501, "nextstrid=3\nval0=151\n") +
          Title(551, "nextstrid=3\nval0=151\n"));
    // 150 fits the three rules at once: 43 asks for 1 x 100, 501 for 151 less one, and 551 for the
    // full 151, which needs the bonus of 1 from the member table.
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 150;
    Own().AddTitle(42, 0);
    CPlayerData& rival = At(1);
    rival.AddTitle(45, 0);
    rival.m_iNationalRank = 0;
    Game_SetCurVsQuizKind(7);
    TitleMemberTable t;
    // Has to run after the rival's rank is set, because the bonus is read from the codes stored
    // here.
    NickNameMgr_GetMemberClasses(&t, 0);
    // Each case changes one thing in the state above and names the titles that remain.
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* want;
    };
    // 501 needs a rematch, while 43 and 551 also count in a league game. A CPU rival leaves 501
    // alone, since that family does not look at the rival.
    const Case cases[] = {
        {"all three", [] {}, "43 501 551"},
        {"another quiz kind", [] { Game_SetCurVsQuizKind(4); }, "501 551"},
        {"a league game", [this] { m_game.m_GameType = GAMETYPE_LEAGUE; }, "43 551"},
        {"the level below not held", [this] { Own().m_TitleLists.Clear(); }, "501 551"},
        {"the rival below level 2",
         [&rival] {
             rival.m_TitleLists.Clear();
             rival.AddTitle(41, 0);
         },
         "501 551"},
        {"no member table", [] { NickNameMgr_Reset(); }, "43 501"},
        {"a CPU rival", [&rival] { rival.m_iPlayerType = PLAYERTYPE_CPU; }, "501"},
    };
    for (const Case& c : cases) {
        c.set();
        uint16_t list[16];
        // Flag 1, so the cases add nothing to the log; that is checked after the loop.
        NickNameMgr_CheckMatchEndGet(&Own(), &rival, list, 1);
        std::string got;
        for (int32_t i = 0; i < 16 && list[i] != 0; ++i) {
            got += (i != 0 ? " " : "") + std::to_string(list[i]);
        }
        EXPECT_EQ(got, c.want) << c.what;
        // The pending list must match the list in every case, also where a title has dropped out,
        // since the grant works from it.
        EXPECT_EQ(Ids(NickNameMgr_GetPendingList(), 3), Ids(list, 3)) << "the pending grants: " << c.what;
        // Back to the first case's state.
        m_game.m_GameType = GAMETYPE_REMATCH;
        Game_SetCurVsQuizKind(7);
        Own().AddTitle(42, 0);
        rival.AddTitle(45, 0);
        rival.m_iPlayerType = PLAYERTYPE_HUMAN;
        // Fills the table again, because one case resets the manager and with it the stored seats.
        NickNameMgr_GetMemberClasses(&t, 0);
    }
    EXPECT_EQ(Logged2P(), "") << "the match end logs nothing";
    uint16_t list[16];
    NickNameMgr_CheckMatchEndGet(&Own(), &rival, list, 0);
    EXPECT_EQ(Logged2P(), "43 501 551 ") << "the title match's preview is logged";
    // The pass only lists. The titles reach the card with NickNameMgr_GiveRoundTitles, which takes
    // them from the pending list of the call above.
    EXPECT_EQ(Own().HasTitle(43), 0) << "nothing granted by the pass";
    NickNameMgr_GiveRoundTitles(&Own(), 1);
    EXPECT_EQ(Own().HasTitle(43) + Own().HasTitle(501) + Own().HasTitle(551), 3);
}

// The calls build on each other: the first finds no member table, the second uses the second met
// player alone, the third uses both. 591 is held from the second call on and so does not come up
// again in the third.
TEST_F(TitleAwards, TheQualifyingListsByMetPlayerAndGrantsTheLicenceFamiliesAtOnce)
{
    Files(NationalGroup() + Title(591, "nextstrid=3\nval0=1\n"));
    // A progress of 5 meets val0 1, 3 and 5 in full, so 551, 552 and 553 are earned and 554 is
    // not.
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 5;
    // Members 1 and 2 placed second and third: the national champion and a league master.
    Game_Set4PResult(1, 2);
    Game_Set4PResult(2, 3);
    // The members are set by seat, which is how the pass looks up the players behind results 2 and
    // 3.
    Game_GetSeatPlayerData(1)->m_iNationalRank = 0;
    Game_GetSeatPlayerData(2)->m_ICCardData.m_PlayerStatus.LeagueMaster = 1;
    uint16_t slots[6];
    // 591 is not granted here either: the licence families wait for a complete table like the
    // listed ones.
    EXPECT_EQ(NickNameMgr_CheckQualifyGet(slots, 0), 0) << "no member table: no level titles";
    TitleMemberTable t;
    NickNameMgr_GetMemberClasses(&t, 0);
    // The result is 0 although 591 is granted during this call, because the result speaks of the
    // slots alone.
    EXPECT_EQ(NickNameMgr_CheckQualifyGet(slots, 2), 0) << "mode 2: only the second met player";
    EXPECT_EQ(Ids(slots, 6), "0 0 0 0 0 0");
    EXPECT_EQ(Own().HasTitle(591), 1) << "the league master's family granted, not listed";
    EXPECT_EQ(Own().HasTitle(551), 0);
    EXPECT_EQ(NickNameMgr_CheckQualifyGet(slots, 0), 1);
    EXPECT_EQ(Ids(slots, 6), "551 0 0 552 553 0") << "one title of 55x in slot 1, its decade's others in 4-6";
    EXPECT_EQ(Own().HasTitle(553), 1) << "listed and granted (the card keeps the highest level)";
    // The log holds 551, 552 and 553. 591 was granted during the pass and did not go through a
    // slot.
    EXPECT_EQ(g_VsLogHolder.m_iTitle4P, 3) << "only the listed titles logged";
    // 591 stands first because it was granted by the earlier call with mode 2.
    std::string got;
    for (int32_t i = 0; i < 64 && NickNameMgr_GetGotList()[i] != 0; ++i) {
        got += std::to_string(NickNameMgr_GetGotList()[i]) + " ";
    }
    EXPECT_EQ(got, "591 551 552 553 ");
}

TEST_F(TitleAwards, ARoundTitleReplacesLowerLevelsOfItsCellAndKeepsItsPendingGrantInStep)
{
    Files(Title(9543, "boardno=4 1\n") + Title(9545, "boardno=4 1\n") + Title(9581));
    // The duplicate test compares the list with the pending list, so both have to start empty.
    NickNameMgr_Reset();
    const auto pending = [] { return Ids(NickNameMgr_GetPendingList(), 4); };
    uint16_t list[16] = {};
    NickNameMgr_AddRoundTitle(9543, list, 0);
    // 9545 and 9543 share the board cell that "boardno=4 1" gives them, and the last digit is the
    // level.
    NickNameMgr_AddRoundTitle(9545, list, 0);
    EXPECT_EQ(Ids(list, 4), "9545 0 0 0") << "level 5 empties level 3 and takes the first free entry";
    EXPECT_EQ(pending(), "9545 0 0 0");
    NickNameMgr_AddRoundTitle(9543, list, 0);
    EXPECT_EQ(Ids(list, 4), "9545 9543 0 0") << "a lower level after a higher one: both";
    NickNameMgr_AddRoundTitle(9545, list, 0);
    EXPECT_EQ(Ids(list, 4), "9545 9543 0 0") << "the same id and tag once";
    // The other tag makes this no duplicate, so the cell is cleared up to level 5. That removes
    // 9545 itself and also 9543, and the new entry takes the first place.
    NickNameMgr_AddRoundTitle(9545, list, 1);
    EXPECT_EQ(Ids(list, 4), "9545 0 0 0") << "another tag: its cell's entries emptied, added again";
    EXPECT_EQ(NickNameMgr_GetPendingList()[0], 9545);
    // 9581 has no "boardno", so no cell is cleared, and the two tags stand side by side.
    NickNameMgr_AddRoundTitle(9581, list, 0);
    NickNameMgr_AddRoundTitle(9581, list, 1);
    EXPECT_EQ(Ids(list, 4), "9545 9581 9581 0") << "an id off the board gets a second entry";
}

// A four-player round of quiz kind 17 (family 61-69): level 1 by the own grade beside an opponent
// who is no plain CPU (a CPU shown as a player counts), higher levels by the level below and two
// opponents holding the family from the level below up. Without the game parameters the grade
// counts first places against 40, 25, 10 and 3: 25 of them are grade 3.
TEST_F(TitleAwards, AFourPlayerRoundAwardsItsKindsFamilyByTheGradeAndTheOpponents)
{
    // 63 has no val0, which lets the cases tell a grade of 0 from a grade of -1. 21 belongs to
    // kind 21 and shows that the round's kind chooses the family.
    Files(Title(61, "boardno=4 1\nval0=3\n") + Title(63, "boardno=4 1\n") + Title(64, "boardno=4 1\nval0=3\n") +
          Title(21, "boardno=4 2\n"));
    GameParam* const saved = g_pGameParam;
    // Without the parameters the grade uses its fixed steps, so the numbers in the cases do not
    // depend on a parameter file. The pointer is global and is put back at the end of the test.
    g_pGameParam = nullptr;
    gametest::ScopedGameMgr2 mgr;
    // Replaces the own record of one quiz kind: the counted places and the history of placings
    // have to agree, so both are filled from the same numbers.
    const auto places = [this](int32_t firsts, int32_t seconds, int32_t kind = 17) {
        CQuizPlayData& q = Own().m_ServData.m_Quiz[kind];
        q.Init(kind);
        q.RankNum[0].Value = uint32_t(firsts);
        q.RankNum[1].Value = uint32_t(seconds);
        for (int32_t n = 0; n < firsts + seconds; ++n) {
            q.HumanRankHistory.Push(n < firsts ? 0 : 1);
        }
    };
    // Puts back what the cases change: 25 first places, no titles, and a human at position 1 with
    // plain CPUs at 2 and 3. Kind 21 is emptied so that its family cannot be earned by accident.
    const auto reset = [&] {
        m_game.m_GameType = GAMETYPE_FOUR;
        m_game.m_BattleType = 0;
        mgr->m_QuizKind = 17;
        places(25, 0);
        places(0, 0, 21);
        for (int32_t pos = 0; pos < 4; ++pos) {
            At(pos).m_TitleLists.Clear();
            At(pos).m_iFakeCpu = 0;
            if (pos > 0) {
                At(pos).m_iPlayerType = pos == 1 ? PLAYERTYPE_HUMAN : PLAYERTYPE_CPU;
            }
        }
    };
    // The own first places in the kind, and the titles of the own player and the players at display
    // positions 1-3 (0 none).
    const auto held = [&](int32_t firsts, int32_t own, int32_t p1, int32_t p2, int32_t p3) {
        // Sets the places first and then adds titles to lists that reset has emptied. An id of 0
        // leaves that player without one.
        places(firsts, 0);
        const int32_t ids[4] = {own, p1, p2, p3};
        for (int32_t pos = 0; pos < 4; ++pos) {
            if (ids[pos] != 0) {
                At(pos).AddTitle(uint16_t(ids[pos]), 0);
            }
        }
    };
    struct Case {
        const char* what;
        std::function<void()> set;
        const char* want;
    };
    // The cases for level 3 count the titles of the CPUs at positions 2 and 3: higher levels ask
    // what an opponent holds, and the rule about plain CPUs belongs to level 1.
    const Case cases[] = {
        {"grade 3 beside a human", [] {}, "61"},
        {"three plain CPUs", [this] { At(1).m_iPlayerType = PLAYERTYPE_CPU; }, ""},
        {"a CPU shown as a player",
         [this] {
             At(1).m_iPlayerType = PLAYERTYPE_CPU;
             At(3).m_iFakeCpu = 1;
         },
         "61"},
        {"grade 2 below val0 3", [&] { places(24, 0); }, ""},
        {"second places weigh nothing", [&] { places(3, 30); }, ""},
        {"the family's level 1 held", [this] { Own().AddTitle(61, 0); }, ""},
        {"another round kind", [&] { mgr->m_QuizKind = 16; }, ""},
        {"the survival battle", [this] { m_game.m_BattleType = 1; }, ""},
        {"not the four-player game", [this] { m_game.m_GameType = GAMETYPE_SHOP4P; }, ""},
        {"level 3 without val0: a grade 0 meets it", [&] { held(2, 62, 0, 63, 69); }, "63"},
        {"level 3 without val0: no placing in the kind is grade -1", [&] { held(0, 62, 0, 63, 69); }, ""},
        {"a round of kind 21 with a placing there: its family",
         [&] {
             mgr->m_QuizKind = 21;
             places(1, 0, 21);
         },
         "21"},
        {"level 4: 63 held, two opponents from 63 up", [&] { held(25, 63, 63, 0, 66); }, "64"},
        {"level 4 with one opponent from 63 up", [&] { held(25, 63, 62, 0, 66); }, ""},
    };
    for (const Case& c : cases) {
        // Reset comes before the change of the case, so the order of the cases does not matter.
        reset();
        c.set();
        g_VsLogHolder.Reset();
        uint16_t list[16];
        const int32_t any = NickNameMgr_CheckRoundGet(list, 1, nullptr);
        // One title at most is expected per round; the next check makes sure that a second one
        // does not slip by.
        EXPECT_EQ(Ids(list, list[0] != 0 ? 1 : 0), c.want) << c.what;
        EXPECT_EQ(list[1], 0) << c.what;
        EXPECT_EQ(any, c.want[0] != 0 ? 1 : 0) << c.what;
        EXPECT_EQ(Logged2P(), c.want[0] != 0 ? std::string(c.want) + " " : "") << "logged: " << c.what;
        EXPECT_EQ(NickNameMgr_GetPendingList()[0], list[0]) << "the pending grants: " << c.what;
    }
    // The title match's pass (no log) with its detail record: the level below and the opponents'
    // qualifying ids by display position.
    reset();
    // The own player holds 63, position 1 holds 63 and position 3 holds 66, which is enough for
    // 64. Position 2 has none and must show as 0 in the detail record.
    held(25, 63, 63, 0, 66);
    g_VsLogHolder.Reset();
    // The detail record starts with ones, so the 0 for position 2 proves that the pass has written
    // it.
    uint16_t list[16], detail[4] = {1, 1, 1, 1};
    EXPECT_EQ(NickNameMgr_CheckRoundGet(list, 0, detail), 1);
    EXPECT_EQ(Ids(detail, 4), "63 63 0 66");
    EXPECT_EQ(Logged2P(), "");
    g_pGameParam = saved;
}

TEST_F(TitleAwards, TheDoublesPassAwardsTheOpponentsTitlesAndThePairsStanding)
{
    // 2601: an opponent of special id 1-5; 9541: the own pair first in the pair ranking; 3001, a
    // doubles title of kind 12, is the result's (the doubles pass has no kind 12).
    Files(Title(9541, "nextstrid=3\nval0=5\n"),
          Title(2601, "condr0=1 1 1 5\n") + Title(3001, "get_mode=6\ncondr0=1 12 0 0\n"));
    m_game.m_GameType = GAMETYPE_DOUBLES;
    // 4 against a val0 of 5 tests the allowance of one at its limit.
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 4; // one short of 5 is enough
    Own().m_iPairRank = 0;
    // Position 3 is the second opponent. Id 2 lies in the range 1 to 5 of title 2601.
    At(3).m_ICCardData.m_PlayerStatus.SpPlayerId = 2;
    // Two registered pairs: the own with its partner, the opponents with each other.
    Own().m_iPairId = At(1).m_iPairId = 0x10077;
    // The opponents need a common pair id of their own, since the standing is given against a pair
    // and not against two single players.
    At(2).m_iPairId = At(3).m_iPairId = 0x20088;
    uint16_t list[16];
    EXPECT_EQ(NickNameMgr_CheckDoublesGet(list), 1);
    EXPECT_EQ(Ids(list, 3), "2601 9541 0");
    EXPECT_EQ(Ids(NickNameMgr_GetPendingList(), 3), "2601 9541 0");
    // Changes one digit of the pair id, so the opponents no longer belong together while the own
    // pair stays valid.
    At(3).m_iPairId = 0x20089;
    NickNameMgr_CheckDoublesGet(list);
    EXPECT_EQ(Ids(list, 3), "2601 0 0") << "opponents of two pairs: the opponents' titles, no standing";
    At(3).m_iPairId = 0x20088;
    // This breaks the own pair and not that of the opponents, so the call returns before the pass
    // and even 2601 is missing.
    At(1).m_bPairByte = 1;
    EXPECT_EQ(NickNameMgr_CheckDoublesGet(list), 0);
    EXPECT_EQ(Ids(list, 3), "0 0 0") << "a partner kept out of the pair records: no pair, nothing";
    At(1).m_bPairByte = 0;
    At(1).m_iPairId = 0;
    EXPECT_EQ(NickNameMgr_CheckDoublesGet(list), 0);
    // The pending list is the one from the call with opponents of two pairs; the two calls since
    // then returned before clearing it.
    EXPECT_EQ(Ids(NickNameMgr_GetPendingList(), 3), "2601 0 0") << "no pass: the last pass's pending list stays";
    At(1).m_iPairId = 0x10077;
    // The CPU is at position 2 while 2601 comes through the human at position 3. One CPU is enough
    // to drop the titles through both opponents.
    At(2).m_iPlayerType = PLAYERTYPE_CPU;
    NickNameMgr_CheckDoublesGet(list);
    EXPECT_EQ(Ids(list, 3), "9541 0 0") << "a CPU opponent: no conditional titles, the standing still";
    Own().m_iPairRank = 3;
    // The progress is raised well above val0, so that the pair rank is the one reason left for the
    // empty list.
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 10;
    NickNameMgr_CheckDoublesGet(list);
    EXPECT_EQ(Ids(list, 3), "0 0 0") << "9541 needs the pair ranking's first place";
    // Back to first place before the game type changes, so that the next empty list is due to the
    // type alone.
    Own().m_iPairRank = 0;
    m_game.m_GameType = GAMETYPE_REMATCH;
    NickNameMgr_CheckDoublesGet(list);
    EXPECT_EQ(Ids(list, 3), "0 0 0") << "the doubles families count in a doubles game only";
}

// The store's delivered title (tools/devdata/title35_etc3_store.ini, beside a shipped etc3 file of
// its own number's neighbour): the passes that look at the players met earn it through a human
// whose special id is 0 (every development card), never through a CPU or a special player: the
// qualifying through either met player (its half of the list), the match end through the rival in
// any game type (the event's win among them).
TEST_F(TitleAwards, TheStoresDeliveredTitleIsEarnedThroughAMetHumanOfSpecialIdZero)
{
    // The main file and the shipped etc3 file hold no titles, so whatever is earned comes from the
    // delivered file.
    m_files.Write(titletest::kMain, Const(1));
    m_files.Write(titletest::Etc3Shipped(0), Const(1));
    m_files.Write(titletest::Etc3Delivered(1),
                  wztest::ReadFile(wztest::SourcePath("tools/devdata/title35_etc3_store.ini")));
    m_files.Create();
    const std::string id = std::to_string(wzdev::kStoreMetPlayerTitle);
    // Seats 1 and 2 become the met players with results 2 and 3, so they stand for the first and
    // the second half of the slots.
    Game_Set4PResult(1, 2);
    Game_Set4PResult(2, 3);
    CPlayerData& met1 = *Game_GetSeatPlayerData(1);
    CPlayerData& met2 = *Game_GetSeatPlayerData(2);
    struct Case {
        const char* what;
        int32_t type1, type2, special1, special2;
        std::string slots;
    };
    // With two humans the title is earned twice but shown once, in the first half. If the first
    // met player is a CPU, it comes through the second and moves to slot 4 of the list.
    const Case cases[] = {
        {"two humans met", PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN, 0, 0, id + " 0 0 0 0 0"},
        {"the first met a CPU", PLAYERTYPE_CPU, PLAYERTYPE_HUMAN, 0, 0, "0 0 0 " + id + " 0 0"},
        {"both CPUs", PLAYERTYPE_CPU, PLAYERTYPE_CPU, 0, 0, "0 0 0 0 0 0"},
        {"special players", PLAYERTYPE_HUMAN, PLAYERTYPE_HUMAN, 3, 1, "0 0 0 0 0 0"},
    };
    for (const Case& c : cases) {
        // Needed in each round: the pass grants what it lists, and a title already owned would not
        // be earned again.
        Own().m_TitleLists.Clear();
        met1.m_iPlayerType = c.type1;
        met2.m_iPlayerType = c.type2;
        met1.m_ICCardData.m_PlayerStatus.SpPlayerId = c.special1;
        met2.m_ICCardData.m_PlayerStatus.SpPlayerId = c.special2;
        uint16_t slots[6];
        NickNameMgr_CheckQualifyGet(slots, 0);
        EXPECT_EQ(Ids(slots, 6), c.slots) << c.what;
        // The qualifying grants the listed title itself, so it must be on the card exactly when a
        // slot shows it.
        EXPECT_EQ(Own().HasTitle(wzdev::kStoreMetPlayerTitle), c.slots != "0 0 0 0 0 0" ? 1 : 0) << c.what;
    }
    for (const int32_t type : {GAMETYPE_EVENT, GAMETYPE_SHOP2P, GAMETYPE_LEAGUE}) {
        m_game.m_GameType = type;
        for (const int32_t kind : {PLAYERTYPE_HUMAN, PLAYERTYPE_CPU}) {
            // The match end pass grants nothing, but the qualifying cases above may have left the
            // title on the card.
            Own().m_TitleLists.Clear();
            met1.m_iPlayerType = kind;
            // The last case above left a special id on this player, which would keep the title
            // from being earned.
            met1.m_ICCardData.m_PlayerStatus.SpPlayerId = 0;
            uint16_t list[16];
            NickNameMgr_CheckMatchEndGet(&Own(), &met1, list, 1);
            EXPECT_EQ(Ids(list, 2), kind == PLAYERTYPE_HUMAN ? id + " 0" : "0 0") << "game type " << type;
        }
    }
}

} // namespace
