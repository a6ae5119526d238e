// eventdata_test.cpp -- the game's event data: the tower's folding and block clamp, event matches
// and their results (checkpoints, bonus floors, CPU rivals, counters, prizes), the next checkpoint,
// the entry conditions, goals, card mark and result prizes, the floor population and rank
#include "game/events/eventdata.h"

#include <gtest/gtest.h>

#include "game/cgame.h"
#include "game/events/events_testing.h"
#include "game/game_testing.h"
#include "player/playerdata.h"

namespace {

// Each test gets a fresh game whose event data points at the one entry of a new event list. Tests
// edit that entry through m_pEvent after the set-up, and the event data sees the edits because it
// holds the same pointer.
class EventGame : public ::testing::Test {
protected:
    EventGame()
    {
        // The list must exist before Setup runs, since Setup picks its event from it. m_game is a
        // member, so it is already built when this body starts.
        m_pEvent = &eventtest::MakeList(1)[0];
        E().Setup(&Me());
    }
    // The list is dropped before m_game goes, as members are destroyed only after this body has
    // run.
    ~EventGame() override { eventtest::DropList(); }
    CGame& G() { return *m_game; }
    CEventData& E() { return G().m_EventData; }
    // The own record and the rival's both sit in slot 1 of their player's m_Event, so a test that
    // changes the slot must change it in both.
    EventPlayerData& Me() { return G().m_MyPlayerData.m_ServData.m_Event[1]; }
    CPlayerData& Rival() { return G().m_Seat[1]; }
    int32_t* Row(int32_t r) { return m_pEvent->m_Conf.floorEvent[r]; }
    // Writes only the leading columns it is given; later columns keep their values, so setting a
    // row twice in one test can leave old numbers behind. Column 0 is the kind, 1 and 2 gold and
    // power, 3-5 the plain gains for win, loss and draw, 6-8 the gains against a human. There is
    // no bounds check on the list's length.
    void SetRow(int32_t r, std::initializer_list<int32_t> v)
    {
        int32_t i = 0;
        for (int32_t x : v) {
            Row(r)[i++] = x;
        }
    }
    // The own player at a floor (and best floor), one event match played to the result.
    void Play(int32_t floor, int32_t best, int32_t result, int32_t opponent = 2)
    {
        // Floor and best floor go in first because BeginVs copies them into the match record as
        // the start values; ApplyResult then works on that record.
        Me().Floor = floor;
        Me().FloorMax = best;
        E().BeginVs();
        E().SetVsOpponent(E().GetCurrentVs(), opponent);
        E().ApplyResult(result);
    }
    // Sets the seat of the rival only. The opponent type in the match record is separate and goes
    // through Play, so the CPU cases here give 3 to both.
    void RivalIs(int32_t type, int32_t floor = 0)
    {
        G().m_RivalSeat = 1;
        Rival().m_iPlayerType = type;
        Rival().m_ServData.m_Event[1].Floor = floor;
    }
    // The tests use source 0 for checkpoints, 1 for bonus floors and 2 for beating a rival on a
    // checkpoint. A reference is returned so that a test can also preset a counter, for example
    // close to its cap.
    int32_t& Gold(int32_t source) { return G().m_MyPlayerData.m_aEventExp[source]; }
    int32_t& Power(int32_t source) { return G().m_MyPlayerData.m_aEventPow[source]; }

    gametest::ScopedGame m_game;
    CEventParam* m_pEvent;
};

TEST(EventTower, FloorsFoldIntoRows200To299AndGainsStayInTheirBlock)
{
    // 345 gives (345 - 300) mod 100 + 200 = 245, and 998 gives 698 mod 100 + 200 = 298. 299 and
    // 300 are the two sides of the fold.
    const int32_t folds[][2] = {{0, 0}, {299, 299}, {300, 200}, {345, 245}, {699, 299}, {998, 298}};
    for (const auto& f : folds) {
        EXPECT_EQ(EventFloor_FoldRow(f[0]), f[1]) << f[0];
    }
    // Floor 37 lies in block 20-39, so +5 shrinks to 2 and -30 to -17. From 985 the limit is 998,
    // not 999, which leaves 13.
    const int32_t clamps[][3] = {{37, 5, 2}, {37, -30, -17}, {985, 20, 13}, {20, -1, 0}, {0, 19, 19}, {40, 0, 0}};
    for (const auto& c : clamps) {
        EXPECT_EQ(EventFloor_ClampGain(c[0], c[1]), c[2]) << c[0] << " + " << c[1];
    }
}

TEST_F(EventGame, SetupTakesTheNewestReadyEventAndItsOpenFlag)
{
    EXPECT_EQ(E().m_pEvent, m_pEvent);
    EXPECT_EQ(E().GetOpenFlag(), 1);
    m_pEvent->m_Conf.entryTo = 0; // closed now
    EXPECT_EQ(E().Setup(&Me()), 0);
    EXPECT_EQ(E().m_pEvent, m_pEvent) << "the same id: kept, the flag recomputed";
    eventtest::DropList();
    // The event data's pointer into the dropped list is cleared by hand, so that Setup finds
    // neither a newest nor a current event.
    E().m_pEvent = nullptr;
    EXPECT_EQ(E().Setup(&Me()), 0) << "neither a newest nor a current event: the flag as it was";
    EXPECT_EQ(E().GetFloorKind(5), 0);
    EXPECT_EQ(E().GetWinGain(5), 0);
    // 101 is the answer for no checkpoint found. All six output pointers may be null.
    EXPECT_EQ(E().GetNextCheckPoint(nullptr, nullptr, nullptr, nullptr, nullptr, nullptr, 0), 101);
    // The fixture's destructor drops the list once more, so a new one is made for it.
    m_pEvent = &eventtest::MakeList(1)[0];
}

TEST_F(EventGame, AWinOnACheckpointJumpsToTheNextBlockPaysAndFillsTheMilestoneSlot)
{
    // Floor 39 is the top of block 20-39. The 5 in the plain win column must have no effect,
    // because a win on a checkpoint counts as a gain of 1.
    SetRow(39, {EVENTFLOOR_CHECKPOINT, 300, 7, 5});
    m_pEvent->m_Conf.itemTbl[1][0] = 3; // floor 40, male: kind 3, id 77
    m_pEvent->m_Conf.itemTbl[1][1] = 77;
    snprintf(m_pEvent->m_Conf.itemText[1][0], 256, "hat");
    Play(39, 39, EVENTRESULT_WIN);
    EXPECT_EQ(Me().Floor, 40) << "the floor gain (1) is not added on top";
    EXPECT_EQ(Me().FloorMax, 40);
    EXPECT_EQ(E().GetCurrentVs()->floorsGained, 1);
    EXPECT_EQ(Gold(0), 300) << "RankV3 below 40: checkpoint gold";
    EXPECT_EQ(Power(0), 0);
    EXPECT_EQ(E().m_aPrize[0].kind, 3);
    EXPECT_EQ(E().m_aPrize[0].id, 77);
    EXPECT_STREQ(E().m_aPrize[0].text, "hat");
    // The next match from 40 reports the checkpoint reached by the previous one.
    Me().Floor = 40;
    // Opening a new match turns the finished one into the previous record, which is where
    // GetReachedCheckPoint looks.
    E().BeginVs();
    int32_t gold = 0, power = 0;
    EXPECT_EQ(E().GetReachedCheckPoint(&gold, &power), 1);
    EXPECT_EQ(gold, 300);
    EXPECT_EQ(power, 7);
    EXPECT_EQ(E().IsAreaChg(), 0) << "39 and 40 both lie in area 1 (20-59)";
}

// Against a CPU every result climbs (the area's vscom row), so on a checkpoint a loss or a draw
// clears it too and lifts the player into the next block; only a win pays the checkpoint. From the
// first block that is the next area's first floor, so the next match reports the area change.
TEST_F(EventGame, AgainstACpuEveryResultThatClimbsOffACheckpointClearsIt)
{
    // Making floor 0 the checkpoint lets a single match cross into the next block: the player
    // lands on 20 while the recorded gain stays 1.
    SetRow(0, {EVENTFLOOR_CHECKPOINT, 100, 5});
    SetRow(1, {EVENTFLOOR_BONUS, 30, 1});
    // The columns are win, loss and draw. The win's 2 must not show up in the result, since a
    // checkpoint win is held to 1.
    m_pEvent->m_Conf.vscomTbl[0][0] = 2;
    m_pEvent->m_Conf.vscomTbl[0][1] = 1;
    m_pEvent->m_Conf.vscomTbl[0][2] = 1;
    // From RankV3 40 on the rewards are paid as power instead of gold, so this test checks the
    // power counters alone.
    G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.RankV3 = 40;
    RivalIs(3);
    const struct {
        int32_t result, checkpointPower;
    } cases[] = {{EVENTRESULT_WIN, 5}, {EVENTRESULT_LOSS, 0}, {EVENTRESULT_DRAW, 0}};
    for (const auto& c : cases) {
        // Without the reset the earlier cases' matches would stay in the records; each case should
        // begin with its own first match.
        E().ResetPlay();
        E().Setup(&Me());
        // The counters belong to the player data and add up from match to match, so they are
        // zeroed by hand.
        Power(0) = Power(1) = 0;
        Play(0, 0, c.result, 3);
        EXPECT_EQ(E().GetCurrentVs()->floorsGained, 1) << c.result;
        EXPECT_EQ(Me().Floor, 20) << c.result;
        EXPECT_EQ(Me().FloorMax, 20) << c.result;
        EXPECT_EQ(Power(0), c.checkpointPower) << c.result;
        EXPECT_EQ(Power(1), 1) << c.result << ": the bonus floor the gain of 1 passed";
        E().BeginVs();
        int32_t gold = 0, power = 0;
        EXPECT_EQ(E().GetReachedCheckPoint(&gold, &power), 1) << c.result;
        EXPECT_EQ(E().IsAreaChg(), 1) << c.result << ": from floor 0 (area 0) to 20 (area 1)";
    }
}

TEST_F(EventGame, TheTopFloorsCheckpointPaysWithoutMovingAndProPlayersGetPower)
{
    // Floor 998 reads row 298 after folding.
    SetRow(298, {EVENTFLOOR_CHECKPOINT, 300, 7});
    G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.RankV3 = 40;
    Play(998, 998, EVENTRESULT_WIN);
    EXPECT_EQ(Me().Floor, 998);
    EXPECT_EQ(Gold(0), 0);
    EXPECT_EQ(Power(0), 7) << "RankV3 40: quiz power only";
    // The counters saturate: power at its cap stays, gold near its cap stops there.
    Power(0) = 9999;
    Play(998, 998, EVENTRESULT_WIN);
    EXPECT_EQ(Power(0), 9999);
    G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.RankV3 = 10;
    SetRow(298, {EVENTFLOOR_CHECKPOINT, 20, 7});
    // 99990 + 20 would be 100010, so the counter stops at 99999.
    Gold(0) = 99990;
    Play(998, 998, EVENTRESULT_WIN);
    EXPECT_EQ(Gold(0), 99999);
}

TEST_F(EventGame, GainsByOpponentAndResult)
{
    SetRow(45, {0, 0, 0, 3, -2, 1, 6, -4, 2}); // human columns set
    SetRow(46, {0, 0, 0, 3, -2, 1, 0, 0, 0});  // human columns empty: columns 3-5
    m_pEvent->m_Conf.vscomTbl[1][0] = 4;       // area 1 against a CPU
    m_pEvent->m_Conf.vscomTbl[1][1] = -30;
    const struct {
        int32_t floor, opponent, result, gain;
    } cases[] = {
        {45, 2, EVENTRESULT_WIN, 6},  {45, 2, EVENTRESULT_LOSS, -4}, {45, 2, EVENTRESULT_DRAW, 2},
        {45, 3, EVENTRESULT_WIN, 3},  {46, 2, EVENTRESULT_WIN, 3},   {46, 2, EVENTRESULT_LOSS, -2},
        {45, 2, EVENTRESULT_NONE, 0}, {-1, 2, EVENTRESULT_WIN, 0},
    };
    // The last two cases cover the quiet exits: a result of none and a negative floor both give 0.
    for (const auto& c : cases) {
        EXPECT_EQ(E().GetFloorGain(c.floor, c.opponent, c.result), c.gain) << c.floor << " " << c.result;
    }
    EXPECT_EQ(E().GetHumanWinGain(45), 6);
    EXPECT_EQ(E().GetWinGain(45), 3);
    // Against a CPU the area's vscom row from the current floor, clamped to the block.
    RivalIs(3);
    // The area's win value 4 takes the player from 45 to 49, inside block 40-59; the plain
    // column's 3 for floor 45 is not used.
    Play(45, 45, EVENTRESULT_WIN, 3);
    EXPECT_EQ(Me().Floor, 49);
    Play(45, 49, EVENTRESULT_LOSS, 3);
    EXPECT_EQ(Me().Floor, 40) << "-30 stops at the block's first floor";
    SetRow(39, {EVENTFLOOR_CHECKPOINT});
    // The area's win value is still 4 here, so a gain of 1 can come only from the checkpoint rule.
    Play(39, 49, EVENTRESULT_WIN, 3);
    EXPECT_EQ(E().GetCurrentVs()->floorsGained, 1) << "a checkpoint win is 1 also against a CPU";
}

TEST_F(EventGame, BonusFloorsAboveTheBestFloorPayOnceAndRivalsOnCheckpointsPay)
{
    // Play defaults to a human opponent, but the human columns are empty here, so the plain win
    // gain 6 applies and 2 becomes 8.
    SetRow(2, {0, 0, 0, 6});
    SetRow(4, {EVENTFLOOR_BONUS, 50, 5});
    SetRow(5, {EVENTFLOOR_BONUS, 500, 50});
    SetRow(7, {EVENTFLOOR_BONUS, 70, 7});
    Play(2, 5, EVENTRESULT_WIN); // passes 3-8; 4 and 5 lie at or below the best floor 5
    EXPECT_EQ(Me().Floor, 8);
    EXPECT_EQ(Gold(1), 70) << "only the bonus floor above the best floor";
    EXPECT_EQ(Me().Floor, 8);
    Me().Floor = 8;
    E().BeginVs();
    EXPECT_EQ(E().PassedBonusFloor(), 1);
    // Beating a rival who stands on a checkpoint pays its columns 7 or 8.
    SetRow(30, {EVENTFLOOR_CHECKPOINT, 0, 0, 0, 0, 0, 0, 40, 4});
    // The rival keeps standing on floor 30 for both matches below, so only the result differs
    // between them.
    RivalIs(2, 30);
    Play(10, 10, EVENTRESULT_WIN);
    EXPECT_EQ(Gold(2), 40);
    Play(10, 10, EVENTRESULT_LOSS);
    EXPECT_EQ(Gold(2), 40) << "only a win";
}

TEST_F(EventGame, TheNinthMatchDropsTheOldestAndTheSpecialFloorWordIsSet)
{
    SetRow(9, {EVENTFLOOR_SPECIAL, 15});
    // Nine matches go into eight records: start floors 1-9 and best floors 100-108, so each record
    // can be told apart by its start floor.
    for (int32_t i = 0; i < 9; ++i) {
        Me().Floor = i + 1;
        Me().FloorMax = 100 + i;
        E().BeginVs();
    }
    EXPECT_EQ(E().m_iVsIndex, 7);
    EXPECT_EQ(E().m_aVs[0].startFloor, 2) << "the second to the ninth are kept";
    EXPECT_EQ(E().m_aVs[7].startFloor, 9);
    EXPECT_EQ(E().m_iFirstVsBestFloor, 100) << "taken at the first only";
    EXPECT_EQ(E().m_aVs[7].specialValue, 10) << "clamped to 0-10";
    // The special value sits in the second byte after its clamp from 15 to 10. The whole word is 2
    // + 2560 + 16711680 = 16714242.
    EXPECT_EQ(uint32_t(G().m_MyPlayerData.m_iEventValue), 2u | 10u << 8 | 255u << 16);
    E().ApplyResult(EVENTRESULT_WIN);
    EXPECT_EQ(E().m_aVs[7].result, EVENTRESULT_WIN);
    E().ResetPlay();
    // -1 means no match yet, and GetCurrentVs then returns null.
    EXPECT_EQ(E().m_iVsIndex, -1);
    E().ApplyResult(EVENTRESULT_WIN); // before any match: nothing
    EXPECT_EQ(E().m_pEvent, m_pEvent) << "a reset of the play keeps the event";
}

TEST_F(EventGame, TheNextCheckpointItsDistanceTitleAndPrize)
{
    SetRow(59, {EVENTFLOOR_CHECKPOINT, 500, 9});
    // The checkpoint on 59 takes its title from row 1 but its prize from row 2, so the two tables
    // must not be indexed alike.
    m_pEvent->m_Conf.titleTbl[1] = 1234;
    m_pEvent->m_Conf.itemTbl[2][0] = 10; // floor 60's prize
    m_pEvent->m_Conf.itemTbl[2][1] = 3;
    Me().Floor = 41;
    int32_t d = 0, gold = 0, power = 0, title = 0, kind = 0, id = 0;
    EXPECT_EQ(E().GetNextCheckPoint(&d, &gold, &power, &title, &kind, &id, 0), 18);
    EXPECT_EQ(d, 18);
    EXPECT_EQ(gold, 500);
    EXPECT_EQ(power, 9);
    EXPECT_EQ(title, 1234);
    EXPECT_EQ(kind, 10);
    EXPECT_EQ(id, 3);
    // The offset moves the search start to 41 + 19 = 60, past the checkpoint on 59. The title
    // still holds 1234 from the call above, so the 0 shows that a failed search clears it.
    EXPECT_EQ(E().GetNextCheckPoint(&d, nullptr, nullptr, &title, nullptr, nullptr, 19), 101) << "none past 60";
    EXPECT_EQ(title, 0);
}

// ---- entry and prizes

TEST_F(EventGame, EntryByRankLeagueAndTitleRanges)
{
    CPlayerData& p = G().m_MyPlayerData;
    EventConf& c = m_pEvent->m_Conf;
    const struct {
        int32_t need, need2, ban, ban2, owned, entry;
    } cases[] = {
        {123, 0, 0, 0, 129, 1}, {123, 0, 0, 0, 130, 0}, {123, 0, 0, 0, 120, 0},
        {0, 0, 123, 0, 120, 0}, {0, 0, 123, 0, 123, 0}, {0, 0, 123, 0, 124, 1},
        {0, 0, 0, 500, 500, 0}, {0, 500, 0, 0, 501, 0}, {123, 500, 0, 0, 125, 0}, // both lists: both must hold
        {0, 0, 0, 0, 0, 1},
    };
    // In the first lists an entry covers part of its ten: a needed 123 accepts 125 and 129 but not
    // 120 or 130, a banned 123 hits 120 and 123 but not 124. In the second lists an entry matches
    // only its exact number, so 501 does not meet a needed 500.
    for (const auto& k : cases) {
        // The entries sit at different positions, even the last one of bantitle, so a search that
        // stopped at the first 0 would miss them.
        c.needtitle[3] = k.need;
        c.needtitle2[0] = k.need2;
        c.bantitle[63] = k.ban;
        c.bantitle2[1] = k.ban2;
        p.m_TitleLists = TitleLists{};
        if (k.owned != 0) {
            p.AddTitle(uint16_t(k.owned), 0);
        }
        EXPECT_EQ(E().CheckEntry(&p), k.entry) << k.need << " " << k.need2 << " " << k.ban << " " << k.owned;
    }
    c.needtitle[3] = 123;
    c.needtitle2[0] = 500;
    p.m_TitleLists = TitleLists{};
    p.AddTitle(125, 0);
    p.AddTitle(500, 0);
    EXPECT_EQ(E().CheckEntry(&p), 1);
    p.m_ICCardData.m_PlayerStatus.RankV3 = 9;
    // The titles still meet both lists, so the refusal comes from the rank alone: 9 is below 10.
    c.lowrank = 10;
    EXPECT_EQ(E().CheckEntry(&p), 0);
    EXPECT_EQ(E().CheckEntry(nullptr), 0);
}

TEST_F(EventGame, GoalsTheCardMarkAndTheMail)
{
    EventConf& c = m_pEvent->m_Conf;
    // The limits are upper ends: 30 falls under 50, 80 under 100, and 150 is past them all, which
    // gives null.
    c.getLimit[1] = 50;
    c.getLimit[2] = 100;
    snprintf(c.getMes[1], 256, "second");
    snprintf(c.getMes[2], 256, "third");
    EXPECT_STREQ(E().GetAreaText(30), "second");
    EXPECT_STREQ(E().GetAreaText(80), "third");
    EXPECT_EQ(E().GetAreaText(150), nullptr);
    EXPECT_EQ(CEventData::EventMark(256), 128);
    EXPECT_EQ(CEventData::EventMark(300), 44);
    // An id with a low byte of 0 makes the mark 128 rather than 0.
    c.id = 256;
    c.mailflg = 1;
    G().m_ICCardUser = 1;
    Me().FloorMax = 0;
    EXPECT_EQ(E().IsMailPending(), 1);
    E().MarkCardEvent();
    EXPECT_EQ(G().m_MyPlayerData.m_ICCardData.m_EventStat.EventNo, 128);
    EXPECT_EQ(E().IsMailPending(), 0) << "the card has seen this event";
    G().m_MyPlayerData.m_ICCardData.m_PlayerStatus.EtcDispFlag = 1 << 5;
    EXPECT_EQ(E().IsTicketInfo(), 0);
}

TEST_F(EventGame, ResultPrizesFillSlotsFromEightByRank)
{
    EventConf& c = m_pEvent->m_Conf;
    // Columns 0-3 are kind, id, first rank and last rank for male players, 4-7 the same for female
    // ones. Row 0 covers ranks 1-10, row 1 only rank 1, and row 2 ranks 2-5 for male players only.
    const int32_t rows[3][8] = {{3, 11, 1, 10, 4, 21, 1, 10}, {5, 12, 1, 1, 5, 22, 1, 1}, {10, 13, 2, 5}};
    for (int32_t r = 0; r < 3; ++r) {
        for (int32_t k = 0; k < 8; ++k) {
            c.resultItemTbl[r][k] = rows[r][k];
        }
    }
    snprintf(c.resultItemText[1][0], 256, "crown");
    E().m_aPrize[10].kind = 99; // left from before
    // Rank index 0 is rank 1, and slot index 1 is m_aPrize[9], since the result prizes start at
    // slot 8.
    EventPrizeSlot* s = E().CollectResultPrizes(0, 1, m_pEvent);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(E().m_aPrize[8].id, 11);
    EXPECT_EQ(s->id, 12) << "rank 1 matches rows 0 and 1";
    EXPECT_STREQ(s->text, "crown");
    EXPECT_EQ(E().CollectResultPrizes(0, 2, m_pEvent)->kind, 99) << "not filled: as before";
    EXPECT_EQ(E().CollectResultPrizes(-1, 0, m_pEvent), nullptr);
    // Slots 8-17 hold the result prizes, so 9 is the last valid slot index.
    EXPECT_EQ(E().CollectResultPrizes(0, 10, m_pEvent), nullptr);
    G().m_MyPlayerData.m_ICCardData.m_ICChrData = CICCardChrData{};
    reinterpret_cast<uint8_t*>(&G().m_MyPlayerData.m_ICCardData.m_ICChrData)[0] = 1; // female
    // Rank index 3 is rank 4. The male columns would match row 2 as well, the female ones leave it
    // empty.
    EXPECT_EQ(E().CollectResultPrizes(3, 0, m_pEvent)->id, 21) << "female columns: rank 4 only row 0";
}

// ---- population and rank

TEST_F(EventGame, TheWindowTheCountsAndTheRank)
{
    E().SetFloorWindow(0, 1200);
    EXPECT_EQ(E().m_iFloorLow, 1);
    EXPECT_EQ(E().m_iFloorHigh, 998);
    E().SetFloorWindow(5, -3);
    EXPECT_EQ(E().m_iFloorHigh, 998) << "compared unsigned";
    // Best floor 120 in a window 110-130: 7 above the window, 12 on 120-130.
    int32_t counts[21] = {};
    // The counts are indexed from the window's low floor, so floor 120 is entry 10 of the 21.
    counts[120 - 110] = 5;
    counts[130 - 110] = 7;
    counts[0] = 4;
    E().m_iFirstVsBestFloor = -1;
    E().TakeFloorStatus(110, 130, counts, 7, 50);
    Me().FloorMax = 120;
    EXPECT_EQ(E().GetRank(), 50) << "no match played yet: every other player";
    Me().VsWin = 1;
    // 7 above the window, 5 on floor 120 and 7 on 130 make 19; those level with the player are
    // counted too.
    EXPECT_EQ(E().GetRank(), 19);
    EXPECT_EQ(E().GetPeopleAbove(131), 7);
    // 16 is the sum inside the window, 5 + 7 + 4, which leaves 27 below it. One floor below the
    // window is still answerable, just as one floor above it is for GetPeopleAbove.
    EXPECT_EQ(E().GetPeopleBelow(109), 50 - 7 - 16);
    // The asked floor counts itself, so the 4 players on 110 are added: 31.
    EXPECT_EQ(E().GetPeopleBelow(110), 50 - 7 - 16 + 4);
    EXPECT_EQ(E().GetPeopleAbove(109), -1);
    EXPECT_EQ(E().GetPeopleBelow(131), -1);
    // The total of 50 covers the other players; the own one is added.
    EXPECT_EQ(E().GetPlayerCount(), 51);
    EXPECT_EQ(E().GetRankAtFloor(140), -1) << "outside the window";
    EXPECT_EQ(E().GetFloorPeople(1000), 0);
    E().ClearFloorPeople();
    EXPECT_EQ(E().GetPlayerCount(), -1);
    EXPECT_EQ(E().GetFloorPeople(120), 0) << "unknown reads 0";
    Me().VsWin = 0;
    EXPECT_EQ(E().GetRank(), -2);
}

TEST_F(EventGame, TheWindowToAskFor)
{
    int32_t low = 0, high = 0;
    Me().Floor = Me().FloorMax = 5;
    // A result of -1 means that none is pending. The margin is 8 floors each way: 5 - 8 = -3 is
    // raised to 1, yet the returned value stays 16.
    EXPECT_EQ(E().GetShowRange(&low, &high, -1), 16);
    EXPECT_EQ(low, 1);
    // Floor 100 after a match that started on 60.
    Me().Floor = 60;
    E().BeginVs();
    Me().Floor = Me().FloorMax = 100;
    E().BeginVs();
    E().GetShowRange(&low, &high, -1);
    // The low end is taken from the previous match's start, 60 - 8, and the high end from the
    // current floor, 100 + 8.
    EXPECT_EQ(low, 52);
    EXPECT_EQ(high, 108);
    // A pending win on the checkpoint floor 39 (gain 1).
    SetRow(39, {EVENTFLOOR_CHECKPOINT});
    Me().Floor = Me().FloorMax = 39;
    E().BeginVs();
    E().GetShowRange(&low, &high, EVENTRESULT_WIN);
    EXPECT_EQ(low, 31);
    EXPECT_EQ(high, 48);
    // A pending loss of -5 from 40.
    SetRow(40, {0, 0, 0, 0, -5});
    Me().Floor = Me().FloorMax = 40;
    E().BeginVs();
    E().SetVsOpponent(E().GetCurrentVs(), 3);
    E().GetShowRange(&low, &high, EVENTRESULT_LOSS);
    // The loss counts unclamped: 40 - 5 = 35, less 8 gives 27, although the player could not
    // really fall below 40. The high end stays at 40 + 8.
    EXPECT_EQ(low, 27);
    EXPECT_EQ(high, 48);
}

} // namespace
