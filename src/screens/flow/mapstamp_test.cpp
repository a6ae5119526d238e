// mapstamp_test.cpp -- the map-stamp card: a match's result on the map and the card, the save's
// rounds, the card's wrap, the beaten members, and bad values from a card
#include "screens/flow/mapstamp.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "displays/ingame/standins.h"
#include "game/cgame.h"
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/notices/localevent.h"
#include "screens/notices/notices.h"
#include "testing/screenkit.h"

namespace {

// Prefectures 7, 12, 19 and 27 make area 7 (the calendar's table).
constexpr int32_t kArea7[4] = {7, 12, 19, 27};

class MapStamps : public ::testing::Test {
protected:
    MapStamps()
    {
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        GameParam_SetDefaults(m_params.get());
        m_params->StampNum_Tbl[0] = 3;
        m_params->StampNum_Tbl[7] = 2;
        m_params->StampNum_Tbl[4] = 5;
        for (int32_t h = 0; h < 24; ++h) {
            for (int32_t k = 0; k < 6; ++k) {
                // Each entry spells out its own row and column: hour 12, column 3 holds 123, so a
                // wrong index shows in the value.
                m_params->StampNumHour_Tbl[h][k] = h * 10 + k;
            }
        }
        m_params->MapStampParam_Tbl[0] = 0;
        g_pGameParam = m_params.get();
        m_game = &env.UseGame();
        LocalEventCtrl_SetActive(0);
        // The own player (member 0, seat 0) first; members 1-3 second to fourth.
        m_game->m_MyMemberNo = 0;
        m_game->m_Seat[0].m_iPlayerType = PLAYERTYPE_MINE;
        for (int32_t m = 0; m < 4; ++m) {
            // With the own player placed 0, all three others count as beaten unless a test changes
            // the results.
            m_game->m_MemberResult[m] = m;
            if (m > 0) {
                m_game->m_Seat[m].m_iPlayerType = PLAYERTYPE_HUMAN;
            }
        }
    }
    ~MapStamps() override
    {
        LocalEventCtrl_SetActive(0);
        StandIn_SetAnswers(nullptr);
        g_pGameParam = m_saved;
    }
    CPlayerData& Own() { return *Game_GetMyPlayerData(); }
    AppData& App() { return Own().m_ServData.m_AppData; }
    // Sets the prefectures of members 1 to 3 and marks the beaten members again; 0 is outside the
    // map and gives neither a stamp nor a bonus while every opponent qualifies.
    void Beaten(int32_t a, int32_t b, int32_t c)
    {
        const int32_t prefs[3] = {a, b, c};
        for (int32_t m = 1; m < 4; ++m) {
            m_game->m_Seat[m].m_ICCardData.m_PlayerStatus.AreaId = uint16_t(prefs[m - 1]);
        }
        MapStamp_MarkBeatenMembers();
    }
    static void Stamp(AppData* a, int32_t from, int32_t to)
    {
        for (int32_t p = from; p <= to; ++p) {
            // The same layout the card reads, with the prefecture number as the bit index. An
            // empty range such as 1 to 0 stamps nothing.
            a->MapStat[p / 8] = uint8_t(a->MapStat[p / 8] | (1 << (p % 8)));
        }
    }
    // The card's kinds as stored, slot by slot.
    std::vector<int32_t> StoredKinds(int32_t n)
    {
        std::vector<int32_t> k;
        for (int32_t s = 0; s < n; ++s) {
            k.push_back((App().StampStat[s / 4] >> ((s % 4) * 2)) & 3);
        }
        return k;
    }

    wztest::ScreenEnv env{wztest::JapanMicro(2026, 12, 18, 12, 0, 0), MODE_GAME};
    CGame* m_game = nullptr;
    std::unique_ptr<GameParam> m_params;
    GameParam* m_saved = nullptr;
};

TEST_F(MapStamps, AMatchStampsNewPrefecturesAndPushesBonusKindsForTheOthers)
{
    struct Case {
        const char* name;
        int32_t a, b, c;
        uint32_t round;
        int32_t cycleParam, championRank, firstPlay, localEvent;
        std::vector<int32_t> newPrefs; // stamped by this match
        std::vector<int32_t> kinds;    // pushed onto the card, in order
    } cases[] = {
        {"three from one prefecture", 5, 5, 5, 0, 0, 0, 0, 0, {5}, {0, 0}},
        {"one stamped before", 30, 5, 6, 0, 0, 0, 0, 0, {5, 6}, {0}},
        {"rounds past 5 count as their phase", 5, 6, 8, 7, 0, 0, 0, 0, {5, 6, 8}, {}},
        {"a later cycle takes champions only", 5, 6, 8, 7, 1, 40, 0, 0, {5}, {2, 2}},
        {"round 4, the last of the first cycle, stamps all", 5, 6, 8, 4, 1, 0, 0, 0, {5, 6, 8}, {}},
        {"round 5 is a later cycle's", 5, 6, 8, 5, 1, 0, 0, 0, {}, {2, 2, 2}},
        {"a champion below rank 40 does not count", 5, 6, 8, 7, 1, 39, 0, 0, {}, {2, 2, 2}},
        {"a prefecture outside the map", 0, 48, 6, 0, 0, 0, 0, 0, {6}, {}},
        {"the first-play service", 5, 0, 0, 0, 0, 0, 1, 0, {5}, {1, 1, 1}},
        {"a local event leaves the map alone", 5, 6, 8, 0, 0, 0, 1, 1, {}, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        App().Clear();
        // Prefecture 30 is stamped before each match, so the second row can meet an old stamp and
        // the others can show that it is kept.
        Stamp(&App(), 30, 30);
        App().MapRound = c.round;
        m_params->MapStampParam_Tbl[0] = c.cycleParam;
        // The card's mark stands after every settled play: only the game's first-play flag gives
        // the service.
        Own().m_ICCardData.m_PlayerStatus.FirstPlayService = 1;
        // Set in each case, 0 as well, so the flag of one row does not reach the next.
        m_game->m_FourFirstFlag = c.firstPlay;
        // Member 1 is the sub-ranking's champion at the given rank.
        m_game->m_Seat[1].m_iSubRank = c.championRank != 0 ? 0 : -1; // position 0: the champion
        m_game->m_Seat[1].m_ICCardData.m_PlayerStatus.RankV3 = uint8_t(c.championRank);
        // Has to come before Reset, the one place where the card asks about the event.
        LocalEventCtrl_SetActive(c.localEvent);
        Beaten(c.a, c.b, c.c);
        MapStampCard card;
        card.Reset();
        card.LoadLive(&Own());
        card.ApplyMatchResult();
        std::vector<int32_t> fresh;
        for (int32_t p = 1; p <= kMapPrefs; ++p) {
            if (card.IsNew(p) != 0) {
                fresh.push_back(p);
                EXPECT_EQ(card.IsStamped(p), 1);
            }
        }
        EXPECT_EQ(fresh, c.newPrefs);
        // The cleared record starts the counter at 0, so it equals the number of stamps pushed. It
        // is asserted because the slots are compared next.
        ASSERT_EQ(card.counter, int32_t(c.kinds.size()));
        for (size_t s = 0; s < c.kinds.size(); ++s) {
            EXPECT_EQ(card.GetCardKind(int32_t(s)), c.kinds[s]) << s;
        }
        EXPECT_EQ(card.IsStamped(30), c.localEvent != 0 ? 0 : 1);
    }
}

TEST_F(MapStamps, TheSpecialMatchPushesItsStampsBelowTheThreshold)
{
    static const int32_t current[2] = {1, 5};
    LimitedSpMatch_SetStandIn(current);
    // Claims the one call by its name and answers it with 1; for every other call it returns
    // false.
    StandIn_SetAnswers([](const StandInCall& call, int32_t* v) {
        *v = 1;
        return std::string(call.fn) == "LimitedSpMatch_IsEnabled";
    });
    // The threshold is current[1] = 5 and the test is strictly below: a history of 4 earns the 2
    // stamps of table entry 7, a history of 5 earns none.
    for (const int32_t last : {4, 5}) {
        SCOPED_TRACE(last);
        App().Clear();
        Own().m_ICCardData.m_PlayData.SetHistory(last);
        // No opponent has a prefecture on the map, so the counter shows the special match's stamps
        // alone.
        Beaten(0, 0, 0);
        MapStampCard card;
        card.Reset();
        card.LoadLive(&Own());
        card.ApplyMatchResult();
        EXPECT_EQ(card.counter, last < 5 ? 2 : 0);
    }
    LimitedSpMatch_SetStandIn(nullptr);
}

TEST_F(MapStamps, SavingAdvancesTheRoundsAndClearsTheCountryAfterTheWholeMap)
{
    struct Case {
        uint32_t round;
        int32_t stamped;
        uint32_t roundAfter, info;
        int32_t cleared;
    } cases[] = {{0, 9, 0, 0, 0},  {0, 10, 1, 1, 0}, {1, 20, 2, 1, 0}, {3, 40, 4, 1, 0},
                 {4, 46, 4, 0, 0}, {4, 47, 5, 1, 1}, {8, 40, 9, 1, 0}, {9, 47, 5, 1, 1}};
    // The rows sit on both sides of the targets. 9 of 10 stays at round 0 and 10 moves on; 46 of
    // 47 stays at round 4 and 47 clears the map. Round 8 has phase 3 and its target of 40, and
    // round 9 goes back to 5.
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.round << "/" << c.stamped);
        App().Clear();
        // Starts at 1 so that the first row, which misses its target, shows the save writing 0.
        App().InfoStat = 1;
        Stamp(&App(), 1, c.stamped);
        App().MapRound = c.round;
        MapStampCard card;
        card.Reset();
        card.LoadLive(&Own());
        card.Save(0);
        EXPECT_EQ(App().MapRound, c.roundAfter);
        EXPECT_EQ(App().InfoStat, c.info);
        // The mask 2 is bit 1 of byte 0, where prefecture 1 is kept.
        EXPECT_EQ(App().MapStat[0] & 2, c.cleared != 0 ? 0 : 2) << "prefecture 1";
    }
    // A round outside 0-9 from a card starts over at round 0 (its target 10).
    for (const uint32_t bad : {10u, 12u, 0xFFFFFFFFu}) {
        App().Clear();
        App().MapRound = bad;
        MapStampCard card;
        card.Reset();
        card.LoadLive(&Own());
        EXPECT_EQ(card.GetRound(), 0) << bad;
        // 12 left as it was would have phase 2 and the target 30, so 10 shows that the round
        // itself became 0.
        EXPECT_EQ(card.GetTarget(), 10) << bad;
    }
    // The card alone: the map and the round stay as they are.
    App().Clear();
    App().MapRound = 3;
    MapStampCard card;
    card.Reset();
    card.LoadLive(&Own());
    card.SetPrefecture(1, 1);
    card.PushStamp(2, 1);
    // The working card does hold prefecture 1 at this point; the record's map stays empty because
    // this save writes the counter and the kinds alone.
    card.Save(1);
    EXPECT_EQ(App().MapStat[0], 0);
    EXPECT_EQ(App().StampNum, 1u);
    EXPECT_EQ(StoredKinds(1), std::vector<int32_t>{2});
}

TEST_F(MapStamps, TheCardWrapsAtSixteen)
{
    App().Clear();
    App().StampNum = 15;
    MapStampCard card;
    card.Reset();
    card.LoadLive(&Own());
    card.PushStamp(2, 1);
    EXPECT_EQ(card.counter, 16);
    EXPECT_EQ(card.GetCardKind(0), 2) << "the full card starts over with this stamp in slot 0";
    EXPECT_EQ(card.GetCardKind(1), 0);
    EXPECT_EQ(card.IsCardFilled(), 1);
    Beaten(0, 0, 0);
    // With no opponent on the map nothing is pushed, so the call only takes the counter from 16
    // back to 0 and leaves the kind in slot 0.
    card.ApplyMatchResult(); // 16 mod 16
    card.PushStamp(1, 1);
    EXPECT_EQ(card.GetCardKind(0), 1);
    EXPECT_EQ(card.counter, 1);
}

// A counter outside 0-31 (as a card may bring it) clears the 16 kinds and the counter, and the
// stamp that met it is dropped; the next push writes slot 0.
TEST_F(MapStamps, ACounterOutsideTheCardsRangeClearsTheCardAndDropsTheStamp)
{
    for (const uint32_t bad : {32u, 40u, 0xFFFFFFFFu}) {
        SCOPED_TRACE(bad);
        App().Clear();
        App().StampNum = bad;
        // Fills the first eight slots with kind 3, so that the clearing can be seen.
        App().StampStat[0] = App().StampStat[1] = 0xFF;
        MapStampCard card;
        card.Reset();
        card.LoadLive(&Own());
        card.PushStamp(2, 1);
        EXPECT_EQ(card.counter, 0) << "the stamp is dropped";
        for (int32_t s = 0; s < kCardSlots; ++s) {
            EXPECT_EQ(card.GetCardKind(s), 0) << s;
        }
        // Saves the reset as well, so the bad counter is gone from the record and not only from
        // the working card.
        card.Save(1);
        EXPECT_EQ(App().StampNum, 0u);
        EXPECT_EQ(StoredKinds(8), std::vector<int32_t>(8, 0));
        App().StampNum = bad;
        card.Reset();
        card.LoadLive(&Own());
        card.PushStamp(1, 2); // the first dropped, the second the card's first
        EXPECT_EQ(card.counter, 1);
        EXPECT_EQ(card.GetCardKind(0), 1);
    }
    App().StampNum = 31; // the last counter a card holds: slot 15, then the card starts over
    MapStampCard card;
    card.Reset();
    card.LoadLive(&Own());
    card.PushStamp(2, 1);
    EXPECT_EQ(card.counter, 32);
    EXPECT_EQ(card.GetCardKind(0), 2);
}

TEST_F(MapStamps, TheBeatenMembersAreThosePlacedBelowTheOwnPlayer)
{
    struct Case {
        int32_t results[4];
        std::vector<int32_t> beaten;
    } cases[] = {{{0, 1, 2, 3}, {1, 2, 3}}, {{1, 0, 3, 2}, {2, 3}}, {{3, 0, 1, 2}, {}}, {{2, 1, 0, 3}, {3}}};
    // The results are placings by member, 0 for the winner. In {2, 1, 0, 3} the own player is
    // third, so only member 3 is beaten; in the third row the own player is last and nobody is.
    for (const Case& c : cases) {
        for (int32_t m = 0; m < 4; ++m) {
            m_game->m_MemberResult[m] = c.results[m];
            m_game->m_Seat[m].m_ICCardData.m_PlayerStatus.AreaId = uint16_t(10 + m);
        }
        Own().m_ICCardData.m_PlayerStatus.AreaId = 10;
        MapStamp_MarkBeatenMembers();
        std::vector<int32_t> got;
        for (int32_t k = 0; k < MapStamp_GetBeatenCount(); ++k) {
            got.push_back(MapStamp_GetBeatenMember(k));
            EXPECT_EQ(MapStamp_GetBeatenPref(k), 10 + got.back());
        }
        EXPECT_EQ(got, c.beaten);
    }
    // Member 0 has prefecture 10 here, so the 0 shows that a k past the end does not fall back to
    // that member.
    EXPECT_EQ(MapStamp_GetBeatenPref(5), 0);
    // Battle type 2 adds the members the game flow marked (the league bouts won), placed above or not.
    m_game->m_BattleType = 2;
    const int32_t results[4] = {2, 1, 0, 3};
    for (int32_t m = 0; m < 4; ++m) {
        m_game->m_MemberResult[m] = results[m];
    }
    m_game->m_MemberMark[1] = 1;
    MapStamp_MarkBeatenMembers();
    // Member 1 comes first because k follows the member order, not the placing or the way the
    // member was marked.
    ASSERT_EQ(MapStamp_GetBeatenCount(), 2);
    EXPECT_EQ(MapStamp_GetBeatenMember(0), 1) << "marked, though placed above";
    EXPECT_EQ(MapStamp_GetBeatenMember(1), 3) << "placed below";
    m_game->m_BattleType = 0;
    // Marking starts from an empty list each time, so the earlier mark of member 1 does not
    // linger.
    MapStamp_MarkBeatenMembers();
    EXPECT_EQ(MapStamp_GetBeatenCount(), 1) << "another battle type reads no mark";
    m_game->m_MemberMark[1] = 0;
    // Now the placings are {2, 1, 0, 1}: 3 is missing and 1 appears twice, where the lowest member
    // number is found.
    m_game->m_MemberResult[3] = 1;
    EXPECT_EQ(MapStamp_FindMemberByResult(3), 3) << "nobody placed 4th: the placing itself";
    EXPECT_EQ(MapStamp_FindMemberByResult(1), 1);
}

TEST_F(MapStamps, StampCountsComeFromTheHourTableOrThePlainTable)
{
    MapStamp_UpdateHour(); // noon in Japan
    // Kinds 1 to 6 are columns 0 to 5 of the row for hour 12, so kind 1 reads 120 and kind 6 reads
    // 125.
    EXPECT_EQ(MapStamp_GetStampCount(1), 120);
    EXPECT_EQ(MapStamp_GetStampCount(6), 125);
    EXPECT_EQ(MapStamp_GetStampCount(0), 3);
    EXPECT_EQ(MapStamp_GetStampCount(7), 2);
    EXPECT_EQ(MapStamp_GetStampCount(9), 3) << "out of range: the first entry";
}

TEST_F(MapStamps, AreasReachAndCompleteWithTheStampsOfThisPlay)
{
    App().Clear();
    Stamp(&App(), kArea7[0], kArea7[0]);
    Stamp(&App(), kArea7[1], kArea7[1]);
    MapStampCard card;
    card.Reset();
    card.LoadLive(&Own());
    EXPECT_EQ(card.GetAreaRemaining(7), 2);
    EXPECT_EQ(card.FindAreaGap(7), kArea7[2]);
    EXPECT_EQ(card.IsAreaReach(7, 0), 0);
    card.SetPrefecture(kArea7[2], 1);
    // Two of four were stamped before and this one is new, which leaves a single prefecture and
    // makes the reach one of this play.
    EXPECT_EQ(card.IsAreaReach(7, 1), 1);
    EXPECT_EQ(card.HasNewReach(), 1);
    EXPECT_EQ(card.HasNewCompletion(), 0);
    card.SetPrefecture(kArea7[3], 1);
    EXPECT_EQ(card.IsAreaComplete(7, 1), 1);
    EXPECT_EQ(card.HasNewCompletion(), 1);
    // Round 0 asks for 10: four stamps leave 6, and without the two fresh ones 8 were left before.
    EXPECT_EQ(card.GetRemaining(), 6);
    EXPECT_EQ(card.GetRemainingBefore(), 8);
    EXPECT_EQ(card.GetAreaRemaining(9), 0);
    card.SetPrefecture(0, 1);
    card.SetPrefecture(48, 1);
    EXPECT_EQ(card.GetStampedCount(), 4);
    // The card notices the event only at the Reset that follows, and 10 is then the fixed answer
    // of a disabled card.
    LocalEventCtrl_SetActive(1);
    card.Reset();
    EXPECT_EQ(card.GetAreaRemaining(7), 10);
}

TEST_F(MapStamps, TheDisplayStartsFromTheMapTheMatchIntroKept)
{
    App().Clear();
    Stamp(&App(), 3, 3);
    MapStamp_TakeSnapshot();
    // Changes the record after the snapshot, so the two loads below must differ in prefecture 4
    // and agree on 3.
    Stamp(&App(), 4, 4); // the result applied after the intro
    MapStampCard before, live;
    before.Reset();
    before.LoadSnapshot(&Own());
    live.Reset();
    live.LoadLive(&Own());
    EXPECT_EQ(before.IsStamped(4), 0);
    EXPECT_EQ(live.IsStamped(4), 1);
    EXPECT_EQ(before.IsStamped(3), 1);
    EXPECT_EQ(MapStamp_IsApplied(), 0);
    MapStamp_SetApplied();
    // Reads the same flag under its other name.
    EXPECT_EQ(MapStamp_IsSaved(), 1);
}

} // namespace
