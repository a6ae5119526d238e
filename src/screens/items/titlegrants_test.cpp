// titlegrants_test.cpp -- the grant step and its marks, the award guard, the per-play lists, the
// award work area and the card-in award with its finish and play-log records
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>

#include "game/cgame.h"
#include "game/playlog.h"
#include "game/titles/titles_testing.h"
#include "game/vslog.h"
#include "player/playerdata.h"
#include "screens/items/internal/nicknamemgr_local.h"
#include "screens/items/nicknamemgr.h"
#include "screens/items/resulttitles.h"
#include "screens/notices/localevent.h"
#include "testing/screenkit.h"

namespace {

using titletest::Const;
using titletest::Title;

// Every test starts from a league game with the own player set as PLAYERTYPE_MINE, then writes the
// small definition files it needs and calls the grant code directly. Results are read back from
// the player, the manager's lists, the match log and the play log.
class TitleGrants : public testing::Test {
protected:
    TitleGrants()
    {
        Own().m_iPlayerType = PLAYERTYPE_MINE;
        m_game.m_GameType = GAMETYPE_LEAGUE;
        // Records60 searches the text of this log, so it is begun before a test body can grant
        // anything.
        PlayLog().Begin(1, 0, 0);
    }
    // The local event blocks NickNameMgr_GiveTitle. Switching it off here keeps a test that
    // stopped halfway from passing that state to the next one.
    ~TitleGrants() override { LocalEventCtrl_SetActive(0); }
    CPlayerData& Own() { return m_game.m_MyPlayerData; }
    // Each file gets its Const(1) section ahead of the titles, also when the title text is empty.
    // The etc2 file is not written here; a test that needs it writes it and calls Create again.
    void Files(const std::string& main, const std::string& etc3, const std::string& etc1 = "")
    {
        m_files.Write(titletest::kMain, Const(1) + main);
        m_files.Write(titletest::Etc3Shipped(0), Const(1) + etc3);
        m_files.Write(titletest::kEtc1Shipped, Const(1) + etc1);
        // The files have to be in place before this call, since the manager's title tables come
        // from them.
        m_files.Create();
    }
    // Play-log records 60 of the id.
    static int32_t Records60(int32_t id)
    {
        // A record is matched as five lines: 60, the id and three zeros. For id 120 that is 60,
        // 120, 0, 0, 0, so a record 60 with other trailing values is not counted.
        const std::string text = PlayLog().Text(), rec = "60\n" + std::to_string(id) + "\n0\n0\n0\n";
        int32_t n = 0;
        for (size_t at = text.find(rec); at != std::string::npos; at = text.find(rec, at + 1)) {
            n += at == 0 || text[at - 1] == '\n' ? 1 : 0;
        }
        return n;
    }
    // Lists a get pass as text, up to the first pair without a get. A pair that also has a release
    // is marked with r, so 402 with a release reads "402r " and without one "402 ". The bound
    // covers a full list, which has no closing 0.
    static std::string Gets(const TitleGetPair* list)
    {
        std::string s;
        for (int32_t i = 0; i < TITLE_GET_PAIRS && list[i].get != 0; ++i) {
            s += std::to_string(list[i].get) + (list[i].release != 0 ? "r " : " ");
        }
        return s;
    }
    // The order of these members matters: m_game is bound through m_env, so m_env must be
    // constructed first, and the constructor body already uses m_game through Own().
    wztest::ScreenEnv m_env;
    CGame& m_game = m_env.UseGame();
    titletest::Files m_files;
};

TEST_F(TitleGrants, AGrantCarriesTheCardFlagAndMarksTheBoardOrTheRecentList)
{
    // A boardno pair is the board and the cell, both counted from 1. Cell 8 is index 7 = column 1
    // + 3 x row 2, and cell 24 is index 23 = column 2 + 3 x row 7. The mark functions take board,
    // row and column counted from 0, hence (2, 2, 1) and (1, 7, 2) below.
    Files(Title(421, "boardno=3 8\ncard=1\n") + Title(459, "boardno=2 24\n") + Title(9600, ""),
          Title(2500, "") + Title(2510, "card=0\n"));
    NickNameMgr_GiveTitle(nullptr, 421); // the own player
    EXPECT_EQ(Own().HasTitle(421), 1);
    EXPECT_EQ(Own().m_ICCardData.m_ICDiffItem.DiffTitleNum, 1) << "recorded on the card";
    EXPECT_EQ(Own().m_ICCardData.m_ICDiffItem.DiffTitle[0], 421);
    EXPECT_EQ(Own().IsTitleNewMark(2, 2, 1), 1) << "board 3, cell 8: bit 7";
    NickNameMgr_GiveTitle(&Own(), 2500);
    EXPECT_EQ(Own().HasTitle(2500), 1);
    // 2500 has no card key, so Title_CardFlag gives 0 and the count stays at the 1 that title 421
    // left.
    EXPECT_EQ(Own().m_ICCardData.m_ICDiffItem.DiffTitleNum, 1);
    EXPECT_EQ(Own().IsOtherTitleNew(2500), 1);
    // MarkNew returns the board counted from 1, so index 1 gives 2, and it sets the mark without
    // the title being owned. A return of 0 covers an id off the board, a missing player and a
    // missing manager alike.
    EXPECT_EQ(NickNameMgr_MarkNew(&Own(), 459), 2);
    EXPECT_EQ(Own().IsTitleNewMark(1, 7, 2), 1);
    EXPECT_EQ(NickNameMgr_MarkNew(&Own(), 9600), 0);
    EXPECT_EQ(Own().IsOtherTitleNew(9600), 0) << "9500-9999 are not recent titles";
    EXPECT_EQ(NickNameMgr_MarkNew(nullptr, 459), 0);
}

// The same title is offered three times: to a special player, during a local event, and with
// neither. The last grant succeeding shows that the guards stopped the first two, not the title's
// definition.
TEST_F(TitleGrants, TheAwardGuardStopsSpecialPlayersAndLocalEvents)
{
    Files(Title(451, ""), "");
    Own().m_ICCardData.m_PlayerStatus.SpPlayerId = 3;
    NickNameMgr_GiveTitle(&Own(), 451);
    EXPECT_EQ(Own().HasTitle(451), 0);
    Own().m_ICCardData.m_PlayerStatus.SpPlayerId = 0;
    LocalEventCtrl_SetActive(1);
    NickNameMgr_GiveTitle(&Own(), 451);
    EXPECT_EQ(Own().HasTitle(451), 0);
    LocalEventCtrl_SetActive(0);
    NickNameMgr_GiveTitle(&Own(), 451);
    EXPECT_EQ(Own().HasTitle(451), 1);
}

// Flag 0 enters 649 through AddToFirstFree, which does not look for a copy, while Title_AddGot
// would have stopped at the first 649. Two earnings therefore fill two entries, though the title
// is owned only once.
TEST_F(TitleGrants, TheTrainingTitleEntersTheGotListAtEachEarning)
{
    Files(Title(649, ""), "");
    NickNameMgr_GetTrainingTitle(0);
    NickNameMgr_GetTrainingTitle(0);
    const uint16_t* got = NickNameMgr_GetGotList();
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got[0], 649);
    EXPECT_EQ(got[1], 649) << "no test for a copy";
    EXPECT_EQ(got[2], 0);
    EXPECT_EQ(Own().HasTitle(649), 1);
    NickNameMgr_Reset();
    EXPECT_EQ(NickNameMgr_GetGotList()[0], 0);
    // Flag 1: owned without a mark or a list entry.
    Own().m_TitleLists.Clear();
    // Flag 1 adds the title only when it is not held, so the lists had to be cleared first. It
    // calls AddTitle directly and passes by both MarkNew and the got list.
    NickNameMgr_GetTrainingTitle(1);
    EXPECT_EQ(Own().HasTitle(649), 1);
    EXPECT_EQ(NickNameMgr_GetGotList()[0], 0);
}

TEST_F(TitleGrants, RoundTitlesStopAtTheFirstFreeEntryAndListsFillOnce)
{
    Files(Title(501, "") + Title(602, ""), "");
    NickNameMgr* m = NickNameMgr_Get();
    m->m_aPending[0] = 501;
    // Entry 1 stays 0 and ends the walk in GiveRoundTitles, so 602 behind it is never reached.
    // GetRoundTitles and GetVsTitleList differ here: they pass over a 0 and go on.
    m->m_aPending[2] = 602;
    NickNameMgr_GiveRoundTitles(&Own(), 0);
    EXPECT_EQ(Own().HasTitle(501), 1);
    EXPECT_EQ(Own().HasTitle(602), 0);
    EXPECT_EQ(NickNameMgr_GetGotList()[0], 501);
    uint16_t list[32] = {};
    // AddToList returns the index it filled. A return equal to the length, 32, is the sign that
    // nothing was written.
    for (int32_t i = 0; i < 32; ++i) {
        EXPECT_EQ(NickNameMgr_AddToList(list, 100 + i), i);
    }
    EXPECT_EQ(NickNameMgr_AddToList(list, 999), 32) << "a full list takes nothing";
    // 34 calls with one 0 among them offer 33 ids to 32 entries. From i = 6 on each id lands one
    // entry lower than its i, so entry 31 holds 3032 and 3033 finds no room.
    for (int32_t i = 0; i < 34; ++i) {
        NickNameMgr_QueueExtraGrant(i == 5 ? 0 : 3000 + i);
    }
    EXPECT_EQ(m->m_aQueued[31], 3032) << "0 is never queued, the 33rd id dropped";
}

// The titles of the match log so far ("2P: a b / 4P: c").
std::string LoggedTitles()
{
    std::string s = "2P:";
    for (int32_t i = 0; i < g_VsLogHolder.m_iTitle2P; ++i) {
        s += " " + std::to_string(g_VsLogHolder.m_aTitle2P[i]);
    }
    s += " / 4P:";
    for (int32_t i = 0; i < g_VsLogHolder.m_iTitle4P; ++i) {
        s += " " + std::to_string(g_VsLogHolder.m_aTitle4P[i]);
    }
    return s;
}

// The first n ids of a list up to its first 0, each followed by a blank.
std::string Listed(const uint16_t* list, int32_t n = 64)
{
    std::string s;
    // The bound protects lists that are full and have no closing 0. The default of 64 fits the
    // result lists; callers with lists of 16 must pass 16.
    for (int32_t i = 0; i < n && list[i] != 0; ++i) {
        s += std::to_string(list[i]) + " ";
    }
    return s;
}

// The pending grants 9502 (untagged), 9583 (tagged), a hole, 501 (untagged).
void PendFour()
{
    NickNameMgr* m = NickNameMgr_Get();
    const uint16_t ids[4] = {9502, 9583, 0, 501};
    const int32_t tags[4] = {0, 1, 0, 0};
    // Only the ids are cleared throughout. A tag left over in a later entry does no harm, because
    // GetRoundTitles looks at a tag only where the id is not 0.
    memset(m->m_aPending, 0, sizeof m->m_aPending);
    for (int32_t i = 0; i < 4; ++i) {
        m->m_aPending[i] = ids[i];
        m->m_aPendingTag[i] = tags[i];
    }
}

TEST_F(TitleGrants, TheVersusScreensRoundTitlesListUntaggedThenTaggedAndKeepOnlyPairTitlesAgainstACpu)
{
    Files(Title(501) + Title(9502) + Title(9583), "");
    g_VsLogHolder.Reset();
    NickNameMgr* m = NickNameMgr_Get();
    uint16_t out[16];
    PendFour();
    // This call does more than list: each title taken is also granted to the own player, entered
    // in the got list and written to the match log as a two-player title. Its return value is 0 in
    // any case, so the list has to be read from out.
    EXPECT_EQ(NickNameMgr_GetRoundTitles(out, 1, 0), 0);
    EXPECT_EQ(Listed(out, 16), "9502 501 9583 ") << "the untagged in list order, then the tagged; a 0 is passed over";
    EXPECT_EQ(Own().HasTitle(501) + Own().HasTitle(9502) + Own().HasTitle(9583), 3);
    EXPECT_EQ(Listed(NickNameMgr_GetGotList(), 16), "9502 501 9583 ");
    EXPECT_EQ(LoggedTitles(), "2P: 9502 501 9583 / 4P:");
    NickNameMgr_GetRoundTitles(out, 0, 1);
    EXPECT_EQ(Listed(out, 16), "") << "neither half asked";

    // The filter asks only positions 2 and 3, and one of them shown as a CPU is enough to trigger
    // it.
    for (CPlayerData& seat : m_game.m_Seat) {
        seat.m_iPlayerType = PLAYERTYPE_CPU;
    }
    PendFour();
    // The filter writes zeros into m_aPending itself, so 9502 and 501 are gone for later calls
    // too. That is why PendFour runs again before the next step.
    NickNameMgr_GetRoundTitles(out, 1, 0);
    EXPECT_EQ(Listed(out, 16), "9583 ") << "against a CPU only 9581-9589 stay";
    EXPECT_EQ(m->m_aPending[0], 0);
    EXPECT_EQ(m->m_aPendingTag[0], 0);
    EXPECT_EQ(m->m_aPendingTag[1], 1) << "the tags stay";
    // Both seats need the flag. The check uses the shown player type, and a single seat still
    // shown as a CPU would strip the list down to 9583 again.
    m_game.m_Seat[2].m_iFakeCpu = m_game.m_Seat[3].m_iFakeCpu = 1; // shown as humans
    PendFour();
    NickNameMgr_GetRoundTitles(out, 1, 1);
    EXPECT_EQ(Listed(out, 16), "9502 501 ");

    PendFour();
    m->m_aPending[2] = 0, m->m_aPending[3] = 602;
    m->m_aPending[1] = 0;
    g_VsLogHolder.Reset();
    // The pending list is now 9502, 0, 0, 602. Logging stops at the first 0, so 602 never reaches
    // the log.
    NickNameMgr_LogPendingList(0);
    EXPECT_EQ(LoggedTitles(), "2P: 9502 / 4P:") << "up to the first 0";
    // A nonzero flag runs two passes, first for 2P and then for 4P. The 2P titles are therefore
    // logged again, which gives 9502 twice there and once under 4P.
    NickNameMgr_LogPendingList(1);
    EXPECT_EQ(LoggedTitles(), "2P: 9502 9502 / 4P: 9502");
    // Two titles are already logged, so twelve more would make fourteen; the count has to stop at
    // ten.
    for (int32_t i = 0; i < 12; ++i) {
        g_VsLogHolder.AddTitle2P(700 + i);
    }
    EXPECT_EQ(g_VsLogHolder.m_iTitle2P, 10) << "at most ten two-player titles";
    g_VsLogHolder.m_Enabled = 0;
    g_VsLogHolder.AddTitle4P(5);
    EXPECT_EQ(g_VsLogHolder.m_iTitle4P, 1) << "nothing while logging is off";
    g_VsLogHolder.m_iTitle2P = g_VsLogHolder.m_iTitle4P = 0;

    NickNameMgr_Delete();
    EXPECT_EQ(NickNameMgr_GetPendingList()[0], 0) << "a zeroed list without a manager";
    // out still holds 9502 and 501 from the earlier call. It reads empty because GetRoundTitles
    // clears it before it looks for the manager.
    NickNameMgr_GetRoundTitles(out, 1, 0);
    EXPECT_EQ(Listed(out, 16), "");
}

// The result screens' lists: the doubles result takes the pair-win titles (tag 0) on a won pair
// and the own-first ones (tag 1) on a first place; the versus result lists the pending titles the
// own player was granted, never the rival's.
TEST_F(TitleGrants, TheResultScreensListThePairTitlesByResultAndTheVsTitlesTheOwnPlayerHolds)
{
    Files(Title(501) + Title(9502) + Title(9583), "");
    NickNameMgr* m = NickNameMgr_Get();
    // The versus result: the pending titles the game flow granted to the own player.
    PendFour();
    EXPECT_EQ(Listed(NickNameMgr_GetVsTitleList(), 16), "") << "after a lost VS the rival's titles are pending";
    Own().AddTitle(501, 0);
    Own().AddTitle(9583, 0);
    g_VsLogHolder.Reset();
    // GetVsTitleList keeps the pending titles the player owns, in list order whatever their tag:
    // 9583 from entry 1, then 501 from entry 3. 9502 is pending but not owned and is left out.
    EXPECT_EQ(Listed(NickNameMgr_GetVsTitleList(), 16), "9583 501 ") << "list order, the hole closed";
    EXPECT_EQ(Listed(NickNameMgr_GetVsTitleList(), 16), "9583 501 ") << "asked again: the same";
    // Two calls leave one entry for each title, because Title_AddGot stops when it meets the id.
    EXPECT_EQ(Listed(NickNameMgr_GetGotList(), 16), "9583 501 ") << "got this play, once";
    EXPECT_EQ(LoggedTitles(), "2P: / 4P:") << "the end of the VS logged them already";

    struct Case {
        int32_t pairResult, placing;
        const char *listed, *logged;
    };
    // Only a pair result of exactly 1 takes the untagged titles, and only a placing of 0 takes the
    // tagged one. The pair {2, 1} therefore lists nothing, while {0, 0} gives 9583 alone.
    const Case cases[] = {{1, 0, "9502 501 9583 ", "2P: 9502 501 9583 / 4P:"},
                          {1, 2, "9502 501 ", "2P: 9502 501 / 4P:"},
                          {0, 0, "9583 ", "2P: 9583 / 4P:"},
                          {2, 1, "", "2P: / 4P:"}};
    for (const Case& c : cases) {
        // Title_AddGot keeps what earlier cases entered, so the got list must be emptied for each
        // case to be compared with that case's titles alone. Owning the titles from an earlier
        // case does not matter, since GetRoundTitles does not check it.
        memset(m->m_aGot, 0, sizeof m->m_aGot);
        g_VsLogHolder.Reset();
        PendFour();
        uint16_t list[16];
        // The list starts filled with nonzero values, so an empty result proves that the call
        // cleared it.
        memset(list, 0xFF, sizeof list);
        NickNameMgr_CollectPairTitles(list, c.pairResult, c.placing);
        EXPECT_EQ(Listed(list, 16), c.listed) << c.pairResult << " " << c.placing;
        EXPECT_EQ(Listed(NickNameMgr_GetGotList(), 16), c.listed) << "got this play";
        EXPECT_EQ(LoggedTitles(), c.logged);
    }
    EXPECT_NE(Own().HasTitle(9502), 0) << "granted to the own player";
    NickNameMgr_Delete();
    EXPECT_EQ(Listed(NickNameMgr_GetVsTitleList(), 16), "") << "zeros without a manager";
    uint16_t list[16];
    memset(list, 0xFF, sizeof list);
    NickNameMgr_CollectPairTitles(list, 1, 0);
    EXPECT_EQ(Listed(list, 16), "");
}

TEST_F(TitleGrants, ALevelTitleReplacesTheLowerLevelsOfItsBoardCellAndMarksAreCleared)
{
    Files(Title(451, "boardno=1 1\n") + Title(452, "boardno=1 1\n") + Title(453, "boardno=1 1\n") +
              Title(461, "boardno=1 2\n") + Title(331, "boardno=2 1\n"),
          "");
    // Unlike Listed, this walks past zeros, because AddLevelTitle can leave holes: the first list
    // below ends as 453, 0, 461.
    const auto listed = [](const uint16_t* list) {
        std::string s;
        for (int32_t i = 0; i < 16; ++i) {
            s += list[i] != 0 ? std::to_string(list[i]) + " " : "";
        }
        return s;
    };
    // 451 and 452 share board 1, cell 1 with 453 and have lower levels, so entries 0 and 1 are
    // emptied and 453 takes entry 0. An equal level is cleared as well, so a board title added
    // twice stands in the list once.
    uint16_t list[16] = {451, 452, 461};
    NickNameMgr_AddLevelTitle(list, 453);
    EXPECT_EQ(listed(list), "453 461 ") << "451 and 452 of the same cell go, the other cell's stays";
    // Only levels up to the new one are cleared. 452 is level 2 and the new 451 level 1, so both
    // remain.
    uint16_t lower[16] = {452};
    NickNameMgr_AddLevelTitle(lower, 451);
    EXPECT_EQ(listed(lower), "452 451 ") << "a higher level stays";
    uint16_t other[16] = {451};
    NickNameMgr_AddLevelTitle(other, 5000);
    EXPECT_EQ(listed(other), "451 5000 ") << "an id off the board is only stored";
    uint16_t full[16];
    for (int32_t i = 0; i < 16; ++i) {
        full[i] = uint16_t(6000 + i);
    }
    NickNameMgr_AddLevelTitle(full, 7000);
    EXPECT_EQ(full[15], 6015) << "a full list drops the id";

    EXPECT_EQ(NickNameMgr_MarkNew(&Own(), 461), 1);
    EXPECT_EQ(NickNameMgr_MarkNew(&Own(), 331), 2);
    Own().AddOtherTitle(2500);
    // The board is counted from 1 here but from 0 in IsTitleNewMark, so board 1 is checked with
    // index 0.
    NickNameMgr_ClearBoardMarks(&Own(), 1);
    EXPECT_EQ(Own().IsTitleNewMark(0, 0, 1), 0);
    EXPECT_EQ(Own().IsTitleNewMark(1, 0, 0), 1) << "board 2 keeps its marks";
    NickNameMgr_ClearBoardMarks(&Own(), 2);
    EXPECT_EQ(Own().IsTitleNewMark(1, 0, 0), 0);
    NickNameMgr_ClearRecentTitles(&Own());
    EXPECT_EQ(Own().IsOtherTitleNew(2500), 0);
}

TEST_F(TitleGrants, TheAwardWorkAreaLaysOutTheBoardAndTheOtherTitles)
{
    const std::string reach = "nextstrid=3\nval0=10\n";
    Files(Title(301, "boardno=1 1\n") + Title(311, "boardno=1 2\n") + Title(321, "boardno=1 3\n") +
              Title(331, "boardno=2 1\n" + reach) + Title(333, "boardno=2 1\n" + reach) +
              Title(334, "boardno=2 1\n" + reach) + Title(511, "boardno=3 1\n" + reach) + Title(521, "boardno=4 2\n") +
              Title(529, "boardno=4 2\n") + Title(651, reach) + Title(661, reach) + Title(9712, reach) +
              Title(641, reach),
          Title(3001) + Title(3011), Title(1500));
    // The etc2 file is added after Files has run, so the manager is created again to take it in.
    m_files.Write(titletest::kEtc2Shipped, Const(1) + Title(2500));
    m_files.Create();
    // Reach means a value of at least val0 - 1. With val0=10 a value of 9 is just enough, while 8
    // would not be.
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 9; // one short of every val0
    for (uint16_t id : {311, 333, 529, 1500, 2500, 3001, 3011}) {
        Own().AddOwnedTitleNoCheck(id);
    }
    Own().AddOtherTitle(2500);
    TitleAwardArea a;
    // The area is filled with a nonzero pattern so that every 0 expected below must have been
    // written by the build.
    memset(&a, 0x5A, sizeof a);
    NickNameMgr_BuildAwardArea(&Own(), a.cells, a.results, &a.rowCount);
    // Board 1 packed: the owned cell first, the rest cleared.
    EXPECT_EQ(a.cells[0].shown, 311);
    // 311 is cell 2 of board 1 and moves to the front because 301 in cell 1 is not owned. Its next
    // level would be 312, which the files do not define.
    EXPECT_EQ(a.cells[0].next, 0) << "level 2 stands nowhere on the board";
    EXPECT_EQ(a.cells[0].owned, 1);
    EXPECT_EQ(a.cells[1].shown + a.cells[1].next + a.cells[1].owned, 0);
    EXPECT_EQ(a.cells[2].shown, 0);
    // Board 2, cell 1: level 3 owned, level 4 within reach.
    const TitleBoardCell& b2 = a.cells[24];
    EXPECT_EQ(b2.shown, 333);
    // Cells lie at board x 24 + row x 3 + column, so board 2 begins at 24. The highest owned level
    // is shown, and next is the level directly after it: 333, then 334.
    EXPECT_EQ(b2.next, 334);
    EXPECT_EQ(b2.reach, 1);
    // Board 3, cell 1: nothing owned: the first level, in reach (511 is one of the level-1 ids that show reach).
    const TitleBoardCell& b3 = a.cells[48];
    EXPECT_EQ(b3.shown, 511);
    // FillCell sets next only for an owned cell. Here the value comes from the fresh area that the
    // build copies in first.
    EXPECT_EQ(b3.next, 511);
    EXPECT_EQ(b3.owned, 0);
    EXPECT_EQ(b3.reach, 1);
    // Board 4, cell 2: level 9 owned: nothing next.
    const TitleBoardCell& b4 = a.cells[72 + 1];
    EXPECT_EQ(b4.shown, 529);
    EXPECT_EQ(b4.next, 0);
    EXPECT_EQ(b4.reach, 0);
    // The other titles, three to a row.
    EXPECT_EQ(a.rowCount, 2);
    EXPECT_EQ(a.results[0][0].id, 1500);
    EXPECT_EQ(a.results[0][1].id, 2500);
    EXPECT_EQ(a.results[0][1].isNew, 1);
    EXPECT_EQ(a.results[0][2].id, 3001);
    EXPECT_EQ(a.results[1][0].id, 3011);
    EXPECT_EQ(a.results[1][0].owned, 1);
    EXPECT_EQ(a.results[1][1].id, 0);
    // Reach by id.
    // clang-format off
    const struct { int32_t id, reach; } cases[] = {{651, 1}, {661, 0}, {9712, 0}, {641, 0}, {334, 1}, {331, 0}, {999, 0}};
    // clang-format on
    for (const auto& c : cases) {
        // 651 is one of the three exceptions among ids ending in 1, and 331 is not. 661 lies
        // between the accepted ranges, 641 and 9712 fall in the excluded tens 64 and 971, and 999
        // has no section. 334 passes each test with 9 >= 10 - 1.
        EXPECT_EQ(NickNameMgr_IsReach(&Own(), c.id), c.reach) << c.id;
    }
    Own().m_TitleLists.TitlePossessNum = 0;
    NickNameMgr_BuildAwardArea(&Own(), a.cells, a.results, &a.rowCount);
    // With nothing placed the count is 0 / 3 + 1 = 1, so there is at least one row.
    EXPECT_EQ(a.rowCount, 1) << "no other titles";
}

TEST_F(TitleGrants, TheCardInPassEvaluatesThenTheFinishGrantsAndLogs)
{
    Files(Title(401, "nextstrid=3\nval0=5\n") + Title(402, "nextstrid=3\nval0=5\n") +
              Title(9712, "nextstrid=3\nval0=5\n") + Title(421, "nextstrid=3\nval0=5\n"),
          Title(3001, "condr0=1 4 777 0\n") + Title(3011, "spid=5\ncondr0=1 2 0 20000\n") +
              Title(3021, "spid=5\ncondr0=1 6 20000 0\n") + Title(3031, "get_mode=1\ncondr0=1 12 0 0\n") +
              Title(3041, "get_mode=2 3\ncondr0=1 12 0 0\n") + Title(3051, "spid=7\ncondr0=1 8 1 3\n") +
              Title(3061, "get_mode=1\ncondr0=1 15 100 199\n") + Title(3071, "") + Title(3081, "") +
              Title(3091, "limitdate=2000 1 1\n"));
    // These values meet conditions in the etc3 file: 777 stands in that of 3001, 5 is the spid of
    // 3011 and 3021, and 150 lies within 100 to 199 of 3061. 3021 shares the spid but not the
    // outcome, since its own condition does not hold.
    Own().m_iPairId = 777;
    Own().m_iSpGenreCode = 5;
    Own().SetNowTitle(150);
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 5;
    Own().AddOwnedTitleNoCheck(401);
    Own().AddOwnedTitleNoCheck(9711);
    // Mobile bonuses of kind 11 (state, record id, kind, title).
    const int32_t bonus[][4] = {{1, 1, 11, 3071}, {1, 2, 5, 3081}, {1, 3, 11, 3071}};
    // The rows are copied over the entries as they stand, so the columns must keep the entries'
    // order of fields.
    memcpy(Own().m_OperationData.Entries, bonus, sizeof bonus);
    NickNameMgr_AddAwardTitle(3081);  // a special challenge's rank title, queued by the notices
    // An owned title may be queued; the pass leaves it out of the list, and the finish still
    // clears it from the queue.
    NickNameMgr_QueueExtraGrant(401); // owned
    TitleGetPair list[TITLE_GET_PAIRS];
    NickNameMgr_StartGet(&Own(), list);
    // The order shows the steps of the pass: the conditional etc3 titles, the level titles 402 and
    // 9712, the mobile bonuses, then the queue. 3071 comes twice, once for each bonus entry of
    // kind 11.
    EXPECT_EQ(Gets(list), "3001 3011 3031 3061 402 9712 3071 3071 3081 ");
    EXPECT_EQ(Own().HasTitle(402), 0) << "nothing granted before the finish";
    // The state of a used bonus moves from 1 to 3 in this first half already, before the finish
    // has granted its title.
    EXPECT_EQ(Own().m_OperationData.Entries[0][0], 3);
    EXPECT_EQ(Own().m_OperationData.Entries[1][0], 1) << "another kind";
    EXPECT_EQ(Own().m_OperationData.Entries[2][0], 3);
    NickNameMgr_StartGetFinish(&Own());
    // 3071 is missing here because its two grants leave two records; it is checked separately.
    for (uint16_t id : {3001, 3011, 3031, 3061, 402, 9712, 3081}) {
        EXPECT_EQ(Own().HasTitle(id), 1) << id;
        EXPECT_EQ(Records60(id), 1) << id;
    }
    EXPECT_EQ(Records60(3071), 2) << "one record a grant";
    EXPECT_EQ(Own().HasTitle(401), 0) << "the higher level replaces the lower";
    EXPECT_EQ(Own().HasTitle(9711), 0);
    EXPECT_EQ(NickNameMgr_Get()->m_aQueued[0], 0);
    // A second pass finds nothing new; the event pass only the event result.
    NickNameMgr_StartGet(&Own(), list);
    EXPECT_EQ(Gets(list), "");
    // This id matches the spid of 3051, which the ordinary pass above did not list.
    Own().m_ServData.m_Event[1].EventId = 7;
    // clang-format off
    const struct { int32_t r; const char* got; } events[] = {{-1, ""}, {0, "3051 "}, {2, "3051 "}, {3, ""}};
    // clang-format on
    for (const auto& e : events) {
        Own().m_iEventValue = e.r;
        // No finish follows, so 3051 is never owned and can be listed again in the next round. The
        // results 0 and 2 are the two ends that pass for the condition's 1 to 3, and -1 and 3 lie
        // just outside.
        NickNameMgr_StartGetEvent(&Own(), list);
        EXPECT_EQ(Gets(list), e.got) << e.r;
    }
}

TEST_F(TitleGrants, ThePassStopsAtThirtyTwoAndTheFinishClearsTheQueue)
{
    std::string etc3;
    // The ids run from 3001 to 3391 in steps of ten. The list has 32 places, so the last one taken
    // is 3001 + 10 x 31 = 3311 and 3321 is the first left out.
    for (int32_t i = 0; i < 40; ++i) {
        etc3 += Title(3001 + 10 * i, "get_mode=1\ncondr0=1 12 0 0\n");
    }
    Files("", etc3 + Title(5001, ""));
    // The queue does not look for copies, so one id is enough to fill its 32 entries.
    for (int32_t i = 0; i < 40; ++i) {
        NickNameMgr_QueueExtraGrant(5001);
    }
    TitleGetPair list[TITLE_GET_PAIRS];
    NickNameMgr_StartGet(&Own(), list);
    EXPECT_EQ(list[31].get, 3311);
    EXPECT_EQ(NickNameMgr_Get()->m_aQueued[31], 5001) << "the queue untouched while the list is full";
    NickNameMgr_StartGetFinish(&Own());
    EXPECT_EQ(Records60(3311), 1);
    EXPECT_EQ(Records60(3321), 0);
    // The finish empties the queue even though none of its ids found a place in the list.
    for (int32_t q : NickNameMgr_Get()->m_aQueued) {
        EXPECT_EQ(q, 0);
    }
}

TEST_F(TitleGrants, AGetThatCannotBeGrantedLeavesNoRecord)
{
    Files("", Title(3031, "get_mode=1\ncondr0=1 12 0 0\n") + Title(3041, "get_mode=1\ncondr0=1 12 0 0\n"));
    TitleGetPair list[TITLE_GET_PAIRS];
    NickNameMgr_StartGet(&Own(), list);
    ASSERT_EQ(Gets(list), "3031 3041 ");
    // The list was made while grants were allowed. The finish must not log a title the player did
    // not receive, so it leaves no record 60 for either id.
    LocalEventCtrl_SetActive(1); // selected between the two halves
    NickNameMgr_StartGetFinish(&Own());
    EXPECT_EQ(Own().HasTitle(3031), 0);
    EXPECT_EQ(Records60(3031), 0);
    EXPECT_EQ(Records60(3041), 0);
    LocalEventCtrl_SetActive(0);
    // The guard before the pass: a special player gets nothing; the game flow's check says so.
    Own().m_ICCardData.m_PlayerStatus.SpPlayerId = 1;
    EXPECT_EQ(NickNameMgr_CheckNewTitles(&Own()), 2);
    Own().m_ICCardData.m_PlayerStatus.SpPlayerId = 0;
    // The check returned 2 when the guard stopped it and returns 1 here. This one call does the
    // pass and its finish, as the title and its record show.
    EXPECT_EQ(NickNameMgr_CheckNewTitles(&Own()), 1);
    EXPECT_EQ(Own().HasTitle(3041), 1);
    EXPECT_EQ(Records60(3041), 1);
}

} // namespace

// ---- the result award

// The result pass grants every title it lists first and filters afterwards: a title without a
// definition or past its limit date is granted and left out of the list. A second call grants
// nothing new and writes play-log record 60 again.
TEST_F(TitleGrants, TitlesAreGrantedFirstThenFilteredAndASecondCallWritesRecord60Again)
{
    Files(Title(120) + Title(650), Title(2600, "limitdate=2000 1 1\n"));
    NickNameMgr* m = NickNameMgr_Get();
    m->m_aGot[0] = 120;
    // Entries 1 to 4 are left 0 on purpose: the result pass reads on past holes, whereas
    // GiveRoundTitles ends at the first one in its list.
    m->m_aGot[5] = 650;
    m->m_aGot[6] = 777;               // no definition
    Own().m_aTitleBonus[2][1] = 2600; // past its limit date
    uint16_t result[64];
    EXPECT_EQ(NickNameMgr_GetResultTitles(&Own(), result, 0), 1);
    EXPECT_EQ(Listed(result), "120 650 ") << "sorted, holes removed";
    EXPECT_EQ(Own().HasTitle(120) + Own().HasTitle(650), 2);
    EXPECT_EQ(Own().HasTitle(777) + Own().HasTitle(2600), 2) << "granted before the list was filtered";
    EXPECT_EQ(Records60(120) + Records60(650), 2);
    EXPECT_EQ(Records60(777) + Records60(2600), 0);
    EXPECT_EQ(NickNameMgr_GetResultTitles(&Own(), result, 0), 1);
    EXPECT_EQ(Listed(result), "120 650 ");
    EXPECT_EQ(Records60(120) + Records60(650), 4) << "a second call writes record 60 again";

    // Every entry is filled so that 650, the highest id, falls in the 64th place, which the result
    // does not keep.
    for (int32_t i = 0; i < 64; ++i) {
        m->m_aGot[i] = uint16_t(120);
    }
    m->m_aGot[63] = 650;
    // Left in place, 2600 would be one more candidate beside the 64 of the got list.
    Own().m_aTitleBonus[2][1] = 0;
    NickNameMgr_GetResultTitles(&Own(), result, 0);
    EXPECT_EQ(result[63], 0) << "the 64th place is always dropped";
    EXPECT_EQ(std::count(result, result + 64, 650), 0);

    NickNameMgr_Delete();
    EXPECT_EQ(NickNameMgr_GetResultTitles(&Own(), result, 0), 0);
    EXPECT_EQ(Listed(result), "");
}

TEST_F(TitleGrants, TheResultPassEarnsTheFamiliesOfItsKindTheRecordsAndTheConditionalTitles)
{
    const std::string reach = "nextstrid=3\nval0=5\n";
    Files(Title(301, reach) + Title(9600, reach) + Title(9601, reach) + Title(9671, reach),
          Title(2700) + Title(3001, "get_mode=2\ncondr0=1 17 16 0\n") + Title(3011, "get_mode=2 3\ncondr0=1 12 0 0\n") +
              Title(3021, "get_mode=6\ncondr0=1 12 0 0\n"));
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 5;
    Own().m_aTitleBonus[0][1] = 2700;
    // Each kind brings its own sources. Kind 0 takes 301 and the award record 2700, kind 7 takes
    // 9601 and the get_mode=6 title, and kind 4 takes 9671. 3011 with get_mode=2 3 appears for
    // kinds 0 and 4 but not for 7.
    const struct {
        int32_t gameType, result, kind;
        const char* want;
    } cases[] = {
        {GAMETYPE_LEAGUE, 0, 0, "301 2700 3011 "},       // kind 17 fails in a league game
        {GAMETYPE_REMATCH, 3, 0, "301 2700 3001 3011 "}, // and holds on a rematch won
        {GAMETYPE_REMATCH, 2, 0, "301 2700 3011 "},      // not on a rematch lost
        {GAMETYPE_DOUBLES, 0, 7, "3021 9601 "},          // 9600 never counts; no award records
        {GAMETYPE_SHOP4P, 0, 4, "3011 9671 "},
    };
    for (const auto& c : cases) {
        m_files.Create();
        // Owned titles are not earned again, so without this 301 and 3011 would be missing from
        // the second case on.
        Own().m_TitleLists.TitlePossessNum = Own().m_TitleLists.GameTitleNum = 0; // owning nothing
        m_game.m_GameType = c.gameType;
        Own().m_iResult = c.result;
        uint16_t result[64];
        NickNameMgr_GetResultTitles(&Own(), result, c.kind);
        EXPECT_EQ(Listed(result), c.want) << c.gameType << " " << c.kind;
    }
    m_game.m_GameType = GAMETYPE_LEAGUE;
    uint16_t result[64];
    NickNameMgr_GetResultTitles(&Own(), result, 0);
    EXPECT_EQ(Listed(result), "301 2700 ") << "3011 owned since the store game";
    // 301 is owned since the call before and drops out. 2700 is read from the player's award
    // record, where owning it makes no difference.
    NickNameMgr_GetResultTitles(&Own(), result, 0);
    EXPECT_EQ(Listed(result), "2700 ") << "what the player owns is not earned again; the award record stays";
}

// The level titles each pass kind counts, at both ends of its ranges and on the ids left out.
TEST_F(TitleGrants, EachPassKindCountsTheLevelTitlesOfItsOwnFamilies)
{
    Own().m_ICCardData.m_PlayData.ResultNum[3] = 5;
    // The value equals val0 throughout, so the id and the kind alone decide. The ids that count
    // run from 9511 to 9579 and 9591 to 9669 for kind 7, 9671 to 9709 for kind 4, and 301 to 739
    // and 9721 to 9739 for kind 0. The listed ids ending in 0 never count.
    const struct {
        int32_t id, kind;
        bool counts;
    } cases[] = {
        {9511, 7, true},  {9519, 7, true},  {9510, 7, false}, {9520, 7, false}, {9571, 7, true},  {9579, 7, true},
        {9570, 7, false}, {9580, 7, false}, {9590, 7, false}, {9591, 7, true},  {9610, 7, false}, {9611, 7, true},
        {9660, 7, false}, {9669, 7, true},  {9670, 7, false}, {9671, 4, true},  {9709, 4, true},  {9680, 4, false},
        {9690, 4, false}, {9700, 4, false}, {9710, 4, false}, {9591, 4, false}, {301, 0, true},   {309, 0, true},
        {310, 0, false},  {739, 0, true},   {740, 0, false},  {9721, 0, true},  {9739, 0, true},  {9740, 0, false},
        {9591, 0, false},
    };
    for (const auto& c : cases) {
        // The files are written anew with a single title for each case, so the result can only be
        // that title or nothing.
        Files(Title(c.id, "nextstrid=3\nval0=5\n"), "");
        Own().m_TitleLists.TitlePossessNum = Own().m_TitleLists.GameTitleNum = 0; // owning nothing
        // The game type is set to go with the pass kind: doubles for 7, the four-player store game
        // for 4, a league game for 0.
        m_game.m_GameType = c.kind == 7 ? GAMETYPE_DOUBLES : c.kind == 4 ? GAMETYPE_SHOP4P : GAMETYPE_LEAGUE;
        uint16_t result[64];
        NickNameMgr_GetResultTitles(&Own(), result, c.kind);
        EXPECT_EQ(Listed(result), c.counts ? std::to_string(c.id) + " " : "") << c.id << " in pass kind " << c.kind;
    }
}
