// counters_test.cpp -- the counting operations as a table of cases: each case says which bytes of
// the current-day record change and to what; every other byte must stay as it was
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "app/config/bookkeeping.h"
#include "app/config/config_internal_testing.h"
#include "app/config/configmgr.h"
#include "game/game_testing.h"
#include "platform/am_credit.h"
#include "player/playerdata.h"
#include "screens/config_testing.h"

namespace {

using wztest::ConfigCabinet;

// One value expected in a record after a case has run. The value is absolute, not an increment: a
// case that starts from a zero counter expects 1, and one that starts from 65535 expects 0.
struct Change {
    uint32_t offset;
    // The size also sets how many bytes are excused from the unchanged check. A 16-bit counter
    // going from 0 to 1 alters one byte, yet both must be marked, because a wrap from 65535 to 0
    // alters both.
    int size; // 1, 2 or 4 bytes
    uint32_t value;
};

// The state a case needs before its call. Designated initializers must follow the declaration
// order, so a new field has to be placed with the existing initializers in mind. Defaults describe
// a cabinet without a game; Arrange compares some fields with them to decide whether to create
// one.
struct Situation {
    int32_t league = 0, age = CONFIG_AGE_UNKNOWN, area = 0;
    int32_t localEvent = 0;
    int32_t cpuBattle = 0, cardFlag = 0, cardUser = 0, sequence = 0, nationalFlag = 0;
    // Zero is a usable value here and for lastResult, so absence is -1. The case for last result
    // code 0 depends on this: with 0 as the marker it would run without a game.
    int32_t eventValue = -1; // -1: no event data
    int32_t lastResult = -1; // -1: no own player
    // Both values go into the classification rather than the game, so setting them alone does not
    // make Arrange create a CGame.
    int32_t matchingCounter = 0, resultShown = 0;
};

// One row for both tables. The situation is arranged first, then the preset edits the record, then
// act makes the counting calls. The extension test reads just the situation, act and changes, and
// its rows leave preset and log null.
struct CounterCase {
    const char* name;
    Situation situation;
    // Runs after the defaults are written and before the snapshot is taken, so its edits belong to
    // the starting state and are not reported as changes.
    std::function<void(BookkeepingData&)> preset;
    std::function<void()> act;
    // An empty list is a strong claim, not a missing one: the whole record must then be byte for
    // byte what it was before the call.
    std::vector<Change> changes;
    const char* log; // a debug line that must appear, or null for none
};

// Reads a counter by its byte offset, so the tables check the record's layout as well as the
// arithmetic. The caller must keep offset + size within the record, as nothing here checks it.
uint32_t ReadAt(const BookkeepingData& b, uint32_t offset, int size)
{
    // The upper bytes must start at zero because memcpy fills just the first size bytes. On a
    // little-endian machine these are the low ones, so the bytes 01 00 read with size 2 give 1.
    uint32_t v = 0;
    memcpy(&v, reinterpret_cast<const uint8_t*>(&b) + offset, size_t(size));
    return v;
}

// Offsets follow from the array start and element size. genre[0] is at 466 with 2-byte elements,
// so genre 3 is at 466 + 2 * 3 = 472. quizKind[0] is at 486 with 1-byte elements, so kind 5 is at
// 491. An unchecked genre 10 would land at 466 + 20 = 486, on quizKind[0], which is why its case
// expects no change at all. Moving a field in the record shifts these numbers.
const std::vector<CounterCase>& Cases()
{
    // Built on the first call and kept, so the reference returned stays valid for the whole run.
    // The hourly cases use fixed offsets while neither Situation nor Arrange sets a clock, so they
    // need the same hour, 7, on each run. In the wrap cases 65535 + 1 and 255 + 1 both leave 0,
    // and the neighbouring bytes, which are not listed, prove that no carry leaks out.
    static const std::vector<CounterCase> cases = {
        {"genre 3", {}, nullptr, [] { CConfigMgr::CountGenre(3); }, {{472, 2, 1}}, nullptr},
        {"genre -1 logs", {}, nullptr, [] { CConfigMgr::CountGenre(-1); }, {}, "QUESTION_GENRE_DEFAULT"},
        {"genre 10 silently", {}, nullptr, [] { CConfigMgr::CountGenre(10); }, {}, nullptr},
        {"16-bit wraps",
         {},
         [](BookkeepingData& b) { b.genre[0] = 65535; },
         [] { CConfigMgr::CountGenre(0); },
         {{466, 2, 0}},
         nullptr},
        {"quiz kind 5", {}, nullptr, [] { CConfigMgr::CountQuizKind(5); }, {{491, 1, 1}}, nullptr},
        {"8-bit wraps",
         {},
         [](BookkeepingData& b) { b.quizKind[0] = 255; },
         [] { CConfigMgr::CountQuizKind(0); },
         {{486, 1, 0}},
         nullptr},
        {"quiz kind 20 silently", {}, nullptr, [] { CConfigMgr::CountQuizKind(20); }, {}, nullptr},
        {"quiz kind 41 logs", {}, nullptr, [] { CConfigMgr::CountQuizKind(41); }, {}, "QUIZ KIND ILLEGAL"},
        {"special match 4, league 2",
         {.league = 2},
         nullptr,
         [] { CConfigMgr::CountSpecialMatch(4); },
         {{510, 2, 1}, {6412, 2, 1}},
         nullptr},
        {"special match 19 logs", {}, nullptr, [] { CConfigMgr::CountSpecialMatch(19); }, {}, "SPECIAL_MATCH"},
        {"matching players 2 with an event member, league 3, 07h",
         {.league = 3},
         nullptr,
         [] { CConfigMgr::CountMatchingPlayers(2, 1); },
         {{788, 2, 1}, {852, 2, 1}, {3586, 1, 1}},
         nullptr},
        {"matching players during a local event",
         {.localEvent = 1},
         nullptr,
         [] { CConfigMgr::CountMatchingPlayers(2, 0); },
         {},
         nullptr},
        {"matching players 4 logs",
         {},
         nullptr,
         [] { CConfigMgr::CountMatchingPlayers(4, 0); },
         {},
         "MatchingPlayerNumber"},
        {"reflect delay 2100 ms", {}, nullptr, [] { CConfigMgr::CountReflectDelay(2100); }, {{456, 2, 1}}, nullptr},
        {"reflect delay 49 ms", {}, nullptr, [] { CConfigMgr::CountReflectDelay(49); }, {{376, 2, 1}}, nullptr},
        {"credits at 07h", {}, nullptr, [] { ConfigMgr_AddHourlyCredit(); }, {{554, 2, 1}}, nullptr},
        {"service credits at 07h", {}, nullptr, [] { ConfigMgr_AddHourlyServiceCredit(); }, {{602, 2, 1}}, nullptr},
        {"plays at 07h", {}, nullptr, [] { CConfigMgr::CountPlayByHour(); }, {{650, 2, 1}}, nullptr},
        {"game start at 07h", {}, nullptr, [] { CConfigMgr::CountGameStart(); }, {{15991, 1, 1}}, nullptr},
        {"rank class down 48", {}, nullptr, [] { CConfigMgr::CountRankClassDown(48); }, {{1746, 2, 1}}, nullptr},
        {"rank class down 49", {}, nullptr, [] { CConfigMgr::CountRankClassDown(49); }, {}, nullptr},
        {"rank class reached 49", {}, nullptr, [] { CConfigMgr::CountRankClassReached(49); }, {{1626, 2, 1}}, nullptr},
        {"last result code 0 (last place)",
         {.lastResult = 0},
         nullptr,
         [] { CConfigMgr::CountLastResult(); },
         {{1230, 2, 1}},
         nullptr},
        {"last result code 3 (first place)",
         {.lastResult = 3},
         nullptr,
         [] { CConfigMgr::CountLastResult(); },
         {{1224, 2, 1}},
         nullptr},
        {"game end result with the national flag",
         {.league = 1, .nationalFlag = 1, .lastResult = 2},
         nullptr,
         [] { CConfigMgr::CountGameEndResult(); },
         {{6936, 2, 1}},
         nullptr},
        {"game end result without the flag",
         {.league = 1, .lastResult = 2},
         nullptr,
         [] { CConfigMgr::CountGameEndResult(); },
         {},
         nullptr},
        {"mode select row 3, card user in league 4",
         {.league = 4, .cardUser = 1},
         nullptr,
         [] { CConfigMgr::CountModeSelect(3); },
         {{7140, 2, 1}},
         nullptr},
        {"mode select row 3 without a card",
         {.league = 4},
         nullptr,
         [] { CConfigMgr::CountModeSelect(3); },
         {{7144, 2, 1}},
         nullptr},
        {"event matching of 5",
         {.matchingCounter = 5},
         nullptr,
         [] { CConfigMgr::CountEventMatching(); },
         {{7250, 2, 1}},
         nullptr},
        {"event matching of 12",
         {.matchingCounter = 12},
         nullptr,
         [] { CConfigMgr::CountEventMatching(); },
         {{7258, 2, 1}},
         nullptr},
        {"event VS step 5 stays inside", {}, nullptr, [] { CConfigMgr::CountEventVsStep(5); }, {}, nullptr},
        {"CPU battle, card, league 2",
         {.league = 2, .cpuBattle = 1, .cardFlag = 1},
         nullptr,
         [] { CConfigMgr::CountCpuBattle(0); },
         {{16024, 2, 1}},
         nullptr},
        {"CPU battle second kind, guest",
         {.league = 2, .cpuBattle = 1},
         nullptr,
         [] { CConfigMgr::CountCpuBattle(1); },
         {{16194, 2, 1}},
         nullptr},
        {"CPU battle off", {.cardFlag = 1}, nullptr, [] { CConfigMgr::CountCpuBattle(0); }, {}, nullptr},
        {"mode decide in CPU battle",
         {.cpuBattle = 1},
         nullptr,
         [] { CConfigMgr::CountModeDecide(); },
         {{15972, 2, 1}, {16008, 2, 1}},
         nullptr},
        {"event result (1, 1) at value 150",
         {.eventValue = 150},
         nullptr,
         [] { CConfigMgr::CountEventResult(1, 1); },
         {{10326, 2, 1}},
         nullptr},
        {"event stage side 2 at value 10",
         {.eventValue = 10},
         nullptr,
         [] { CConfigMgr::CountEventStage(2); },
         {{6858, 2, 1}},
         nullptr},
        {"survival result (3, 6, 9)",
         {},
         nullptr,
         [] { CConfigMgr::CountSurvivalResult(3, 6, 9); },
         {{16618, 2, 1}},
         nullptr},
        {"round result, last element",
         {.league = 5},
         nullptr,
         [] { CConfigMgr::CountRoundResult(31, 2, 3, 3); },
         {{15578, 2, 1}},
         nullptr},
        {"game end kind 1 comes first", {}, nullptr, [] { CConfigMgr::CountGameEnd(1); }, {{17092, 2, 1}}, nullptr},
        {"game end kind 0", {}, nullptr, [] { CConfigMgr::CountGameEnd(0); }, {{17094, 2, 1}}, nullptr},
        {"special prize got", {}, nullptr, [] { CConfigMgr::CountSpecialPrize(10, 3, 1); }, {{15965, 1, 1}}, nullptr},
        {"special prize of another category", {}, nullptr, [] { CConfigMgr::CountSpecialPrize(9, 3, 1); }, {}, nullptr},
        {"special prize of a genre", {}, nullptr, [] { CConfigMgr::CountSpecialPrize(7, 0, 1); }, {}, nullptr},
        {"special prize not got, last index",
         {},
         nullptr,
         [] { CConfigMgr::CountSpecialPrize(10, 15, 0); },
         {{15964, 1, 1}},
         nullptr},
        {"special prize past the last index",
         {},
         nullptr,
         [] { CConfigMgr::CountSpecialPrize(10, 16, 1); },
         {},
         nullptr},
        {"VS result after the result was shown",
         {.league = 1, .resultShown = 1},
         nullptr,
         [] { CConfigMgr::CountVsResult(2); },
         {{1926, 1, 1}, {5866, 1, 1}, {1910, 1, 1}, {5770, 1, 1}},
         nullptr},
        {"league up in area 7",
         {.area = 7},
         nullptr,
         [] { CConfigMgr::CountLeagueUp(); },
         {{1884, 2, 1}, {6606, 2, 1}, {6670, 2, 1}},
         nullptr},
        {"genre screen, age class 19, league 5",
         {.league = 5, .age = 19},
         nullptr,
         [] { CConfigMgr::CountGenreScreen(); },
         {{2647, 1, 1}, {2678, 2, 1}},
         nullptr},
        {"ladder step down",
         {},
         nullptr,
         [] { CConfigMgr::CountLadderStep(0); },
         {{17298, 2, 1}, {17302, 2, 1}},
         nullptr},
        {"network down in sequence 44",
         {.sequence = 44},
         nullptr,
         [] { CConfigMgr::CountNetworkDown(); },
         {{372, 2, 1}, {374, 2, 1}},
         nullptr},
        {"doubles continue chosen, partner 1",
         {},
         nullptr,
         [] { CConfigMgr::CountDoublesContinue(1, 1); },
         {{17310, 2, 1}},
         nullptr},
        {"doubles continue declined, partner 1",
         {},
         nullptr,
         [] { CConfigMgr::CountDoublesContinue(0, 1); },
         {{17318, 2, 1}},
         nullptr},
        {"doubles continue, partner 5", {}, nullptr, [] { CConfigMgr::CountDoublesContinue(1, 5); }, {}, nullptr},
        {"doubles game over B after partner 1",
         {},
         nullptr,
         [] {
             // This call counts at 17318 by itself, as the declined case for partner 1 shows. The
             // row therefore lists that change beside the one at 17320.
             CConfigMgr::CountDoublesContinue(0, 1);
             // Runs second because the case is about a game over that follows a choice made with
             // partner 1; the call itself is not given the partner.
             CConfigMgr::CountDoublesGameOverB(0);
         },
         {{17318, 2, 1}, {17320, 2, 1}},
         nullptr},
        {"four-player quiz kind 31",
         {},
         nullptr,
         [] { CConfigMgr::CountFourPlayerQuizKind(31); },
         {{17522, 2, 1}},
         nullptr},
        {"tutorial quiz kind 15 is outside", {}, nullptr, [] { CConfigMgr::CountTutorialQuizKind(15); }, {}, nullptr},
    };
    // Handing out a const reference avoids copying the rows and their std::function objects, and
    // keeps a test from altering the shared table.
    return cases;
}

// A game exists when the situation names anything of one.
void Arrange(const Situation& s, std::unique_ptr<gametest::ScopedGame>& game)
{
    // A reference to the live classification, so these assignments take effect at once. The five
    // fields are written for each case, defaults included, so that nothing carries over from the
    // previous row.
    ConfigClassification& c = ConfigMgr_Classification();
    c.league = s.league;
    c.age = s.age;
    c.area = s.area;
    c.matchingCounter = s.matchingCounter;
    c.resultShown = s.resultShown;
    // Also written when the value is 0: a row with a local event would otherwise leave it active
    // for the rows after it, and counters such as the matching players would stay still.
    LocalEventCtrl_SetActive(s.localEvent);
    // Goes through the manager without a null check, so a ConfigCabinet must be alive before
    // Arrange is called.
    CConfigMgr::Get()->m_Play.cardFlag = s.cardFlag;
    // Drops any game the caller still holds before deciding on a new one, so two ScopedGame
    // objects never overlap through this pointer and the early return really leaves the caller
    // without a game.
    game.reset();
    // Fields for which 0 means nothing are compared with 0, the two with a -1 marker by sign. A
    // row with just .league = 2 returns here, while one with .eventValue = 10 goes on to create a
    // game.
    if (s.cpuBattle == 0 && s.cardUser == 0 && s.sequence == 0 && s.nationalFlag == 0 && s.eventValue < 0 &&
        s.lastResult < 0) {
        return;
    }
    game = std::make_unique<gametest::ScopedGame>();
    // The first star goes through the unique_ptr, the second through ScopedGame to the CGame it
    // wraps.
    CGame& g = **game;
    g.m_CpuBattle = s.cpuBattle;
    g.m_ICCardUser = s.cardUser;
    g.m_Sequence = s.sequence;
    g.m_TakeFlag = s.nationalFlag;
    // A game created for another reason, such as cpuBattle, gets Floor = -1 here, which keeps the
    // marker for no event data.
    g.m_MyPlayerData.m_ServData.m_Event[1].Floor = s.eventValue;
    // Points into the same game object, so the target lives exactly as long as the game and needs
    // no cleanup of its own.
    g.m_EventData.m_pPlayer = &g.m_MyPlayerData.m_ServData.m_Event[1];
    // Tested by sign so that result code 0 is recorded too. Rows that leave lastResult at -1 keep
    // the play data as ScopedGame made it.
    if (s.lastResult >= 0) {
        g.m_MyPlayerData.m_ICCardData.m_PlayData.PlayNum = 41;
        g.m_MyPlayerData.m_ICCardData.m_PlayData.SetHistory(s.lastResult);
    }
}

// Runs each row against the full bookkeeping record: arrange, reset, preset, snapshot, act, then
// compare every byte. This catches a counter that lands in a neighbouring field as well as one
// that fails to move. A new counter is covered by adding a row, not a test.
TEST(ConfigCounters, TableOfCases)
{
    // One cabinet serves all rows, so each pass has to restore whatever the previous one changed.
    ConfigCabinet c;
    for (const CounterCase& k : Cases()) {
        // Adds the row's name to a failure message; without it a failed offset could not be tied
        // to its case.
        SCOPED_TRACE(k.name);
        // Declared inside the loop so that the game ends with its row. It must outlive act, which
        // may read it.
        std::unique_ptr<gametest::ScopedGame> game;
        Arrange(k.situation, game);
        BookkeepingData& b = *c.Mgr().m_pBook;
        // Resets the record for each row. Without it counts would add up, and a second row that
        // uses the same counter would find 2 where it expects 1.
        ConfigMgr_MakeDefaultBookkeeping(&b);
        if (k.preset) {
            k.preset(b);
        }
        // A full copy, not a reference, taken after the preset. Taken any earlier, the preset's
        // own edits would be reported as unexpected changes.
        const BookkeepingData before = b;
        // Starts after the arranging and the reset, so their messages cannot be mistaken for ones
        // from act.
        wztest::LogCapture log(3);
        k.act();

        // One flag per byte of the record. Unlisted bytes stay false and must equal the snapshot.
        std::vector<bool> expected(sizeof(b), false);
        for (const Change& ch : k.changes) {
            EXPECT_EQ(ReadAt(b, ch.offset, ch.size), ch.value) << "at " << ch.offset;
            for (int i = 0; i < ch.size; ++i) {
                // Index access is unchecked, so a row's offset + size must not pass the end of the
                // record. For {472, 2, 1} this marks bytes 472 and 473.
                expected[ch.offset + i] = true;
            }
        }
        const uint8_t* now = reinterpret_cast<const uint8_t*>(&b);
        const uint8_t* was = reinterpret_cast<const uint8_t*>(&before);
        for (size_t i = 0; i < sizeof(b); ++i) {
            // Listed bytes are skipped because their value has already been checked above.
            if (!expected[i] && now[i] != was[i]) {
                ADD_FAILURE() << "byte " << i << " changed";
                // Stops at the first stray byte: a misplaced block would otherwise add one failure
                // for each byte it touched.
                break;
            }
        }
        // The prefix is added here, so rows hold just the tail of the message. A null log demands
        // silence about parameters, which separates genre 10, ignored quietly, from genre -1,
        // ignored with a message.
        if (k.log) {
            EXPECT_TRUE(log.Contains(std::string("Illegal Param : ") + k.log)) << log.Text();
        } else {
            EXPECT_FALSE(log.Contains("Illegal Param")) << log.Text();
        }
    }
}

// The extension record's counters: each case says which bytes of the record change and to what.
const std::vector<CounterCase>& ExtCases()
{
    // Same row type as Cases(), but the offsets count from the start of BookkeepingExtData. Every
    // listed change is 2 bytes wide, and the wrap pass of the test relies on that. Each act must
    // also be repeatable, since it is run a second time for rows that expect a change.
    static const std::vector<CounterCase> cases = {
        {"special quiz credit used", {}, nullptr, [] { CConfigMgr::CountSpecialQuizCredit(1); }, {{14, 2, 1}}, nullptr},
        {"special quiz credit unused",
         {},
         nullptr,
         [] { CConfigMgr::CountSpecialQuizCredit(0); },
         {{12, 2, 1}},
         nullptr},
        {"special quiz credit 2", {}, nullptr, [] { CConfigMgr::CountSpecialQuizCredit(2); }, {}, nullptr},
        {"touch opt-out", {}, nullptr, [] { CConfigMgr::IncTouchOptOut(); }, {{16, 2, 1}}, nullptr},
        {"special genre chosen in quiz kind 18",
         {},
         nullptr,
         [] {
             // The kind must be set first, because CountSpGenreChosen takes no argument and picks
             // the per-kind counter from it. The total is at 18; the offset 26 fits a row of
             // 16-bit counters that starts at 22 for kind 16: 22 + 2 * (18 - 16) = 26.
             CConfigMgr::SetCountQuizKind(18);
             CConfigMgr::CountSpGenreChosen();
         },
         {{18, 2, 1}, {26, 2, 1}},
         nullptr},
        {"special genre declined in quiz kind 31",
         {},
         nullptr,
         [] {
             // Declining has its own total at 20 and its own per-kind row. The offset 84 fits a
             // row that starts at 54 for kind 16: 54 + 2 * (31 - 16) = 84.
             CConfigMgr::SetCountQuizKind(31);
             CConfigMgr::CountSpGenreDeclined();
         },
         {{20, 2, 1}, {84, 2, 1}},
         nullptr},
        {"special genre chosen in a two-player kind: the total only",
         {},
         nullptr,
         [] {
             // Kind 3 has no per-kind counter, so the total at 18 is the one change. Any other
             // altered byte would fail the comparison.
             CConfigMgr::SetCountQuizKind(3);
             CConfigMgr::CountSpGenreChosen();
         },
         {{18, 2, 1}},
         nullptr},
        {"COM play continued, card user in league 2",
         {.league = 2, .cardUser = 1},
         nullptr,
         [] { CConfigMgr::CountComPlay(1); },
         {{104, 2, 1}},
         nullptr},
        {"COM play first without a card",
         {.league = 2},
         nullptr,
         [] { CConfigMgr::CountComPlay(0); },
         {{98, 2, 1}},
         nullptr},
        {"COM play during a local event", {.localEvent = 1}, nullptr, [] { CConfigMgr::CountComPlay(0); }, {}, nullptr},
        {"team play", {}, nullptr, [] { CConfigMgr::CountTeamPlay(); }, {{114, 2, 1}}, nullptr},
        {"team play in CPU battle 1",
         {.cpuBattle = 1},
         nullptr,
         [] { CConfigMgr::CountTeamPlay(); },
         {{114, 2, 1}, {116, 2, 1}},
         nullptr},
        {"team play in CPU battle 2", {.cpuBattle = 2}, nullptr, [] { CConfigMgr::CountTeamPlay(); }, {}, nullptr},
        {"team event play", {}, nullptr, [] { CConfigMgr::CountTeamEventPlay(); }, {{118, 2, 1}}, nullptr},
        {"play-off of a card user", {}, nullptr, [] { CConfigMgr::CountPlayOffCardUser(); }, {{120, 2, 1}}, nullptr},
        {"event VS lost, flag 1, on floor 150",
         {.eventValue = 150},
         nullptr,
         [] { CConfigMgr::CountEventVsFloor(1, 1); },
         {{158, 2, 1}},
         nullptr},
        {"event VS won, flag 0, on floor 19",
         {.eventValue = 19},
         nullptr,
         [] { CConfigMgr::CountEventVsFloor(0, 0); },
         {{122, 2, 1}},
         nullptr},
        {"event VS without event data", {}, nullptr, [] { CConfigMgr::CountEventVsFloor(0, 0); }, {}, nullptr},
        {"event VS outcome 2", {.eventValue = 30}, nullptr, [] { CConfigMgr::CountEventVsFloor(0, 2); }, {}, nullptr},
        {"VS draw in league 5",
         {.league = 5},
         nullptr,
         [] { CConfigMgr::CountVsDraw(); },
         {{162, 2, 1}, {174, 2, 1}},
         nullptr},
        {"CPU match result 3 in league 1",
         {.league = 1},
         nullptr,
         [] { CConfigMgr::IncCpuMatchResult(3); },
         {{190, 2, 1}},
         nullptr},
        {"CPU match result 4", {}, nullptr, [] { CConfigMgr::IncCpuMatchResult(4); }, {}, nullptr},
        {"CPU match result during a local event",
         {.localEvent = 1},
         nullptr,
         [] { CConfigMgr::IncCpuMatchResult(0); },
         {},
         nullptr},
        {"guest continue", {}, nullptr, [] { Bookkeeping_CountGuestContinue(); }, {{224, 2, 1}}, nullptr},
        {"fake CPU play in league 4",
         {.league = 4},
         nullptr,
         [] { Bookkeeping_CountFakeCpuPlay(); },
         {{234, 2, 1}},
         nullptr},
        {"fake CPU play during a local event",
         {.localEvent = 1},
         nullptr,
         [] { Bookkeeping_CountFakeCpuPlay(); },
         {},
         nullptr},
        {"free continue, doubles winners",
         {},
         nullptr,
         [] { CConfigMgr::CountFreeContinue(1, 0); },
         {{238, 2, 1}},
         nullptr},
        {"free continue, four-player revenge",
         {},
         nullptr,
         [] { CConfigMgr::CountFreeContinue(0, 1); },
         {{244, 2, 1}},
         nullptr},
        {"pair rank gap", {}, nullptr, [] { Bookkeeping_CountPairRankGap(); }, {{246, 2, 1}}, nullptr},
        {"bonus chance 1", {}, nullptr, [] { CConfigMgr::IncBonusChanceCounter(1); }, {{250, 2, 1}}, nullptr},
        {"bonus chance 2", {}, nullptr, [] { CConfigMgr::IncBonusChanceCounter(2); }, {}, nullptr},
        {"pair chance", {}, nullptr, [] { CConfigMgr::IncPairChanceCounter(); }, {{252, 2, 1}}, nullptr},
        {"pair present", {}, nullptr, [] { CConfigMgr::IncPairPresentCounter(); }, {{254, 2, 1}}, nullptr},
        {"penalty forgiven", {}, nullptr, [] { CConfigMgr::IncPenaltyCounter(1); }, {{258, 2, 1}}, nullptr},
        {"penalty 2", {}, nullptr, [] { CConfigMgr::IncPenaltyCounter(2); }, {}, nullptr},
        {"pair look bonus", {}, nullptr, [] { CConfigMgr::CountPairLookBonus(); }, {{260, 2, 1}}, nullptr},
        {"pair rank down", {}, nullptr, [] { CConfigMgr::CountPairRankDown(); }, {{262, 2, 1}}, nullptr},
        {"pro ranking rematch in league 3",
         {.league = 3},
         nullptr,
         [] { CConfigMgr::CountProRankingMatch(); },
         {{270, 2, 1}},
         nullptr},
        {"tutorial of kind 0 against a CPU",
         {},
         nullptr,
         [] { CConfigMgr::CountCpuTutorial(0); },
         {{276, 2, 1}},
         nullptr},
        {"tutorial of kind 15 in the store fight",
         {},
         nullptr,
         [] { CConfigMgr::CountShopTutorial(15); },
         {{338, 2, 1}},
         nullptr},
        {"tutorial of kind -1", {}, nullptr, [] { CConfigMgr::CountShopTutorial(-1); }, {}, nullptr},
    };
    return cases;
}

// Each group's counters wrap at 16 bits: one of every group at 65535 counts to 0.
TEST(ConfigCounters, ExtensionRecordTableOfCases)
{
    ConfigCabinet c;
    for (const CounterCase& k : ExtCases()) {
        SCOPED_TRACE(k.name);
        // Lives through both passes below, so the second act sees the same situation as the first.
        std::unique_ptr<gametest::ScopedGame> game;
        Arrange(k.situation, game);
        BookkeepingExtData& e = *CConfigMgr::GetBookkeepingExt();
        // This record starts from plain zeros instead of a defaults routine, so each expected
        // value of 1 is a single count.
        memset(&e, 0, sizeof(e));
        const BookkeepingExtData before = e;
        k.act();
        const uint8_t* now = reinterpret_cast<const uint8_t*>(&e);
        const uint8_t* was = reinterpret_cast<const uint8_t*>(&before);
        std::vector<bool> expected(sizeof(e), false);
        for (const Change& ch : k.changes) {
            // Same zero-extended read as ReadAt, which takes a BookkeepingData and so cannot be
            // used on this record.
            uint32_t v = 0;
            memcpy(&v, now + ch.offset, size_t(ch.size));
            EXPECT_EQ(v, ch.value) << "at " << ch.offset;
            for (int i = 0; i < ch.size; ++i) {
                expected[ch.offset + i] = true;
            }
        }
        for (size_t i = 0; i < sizeof(e); ++i) {
            if (!expected[i] && now[i] != was[i]) {
                ADD_FAILURE() << "byte " << i << " changed";
                break;
            }
        }
        // Counted again from 65535, the same bytes wrap to 0.
        if (!k.changes.empty()) {
            // Clears what the first pass counted, so that the bytes set to 0xFF below are the one
            // difference from an empty record.
            memset(&e, 0, sizeof(e));
            for (const Change& ch : k.changes) {
                // Two 0xFF bytes make 65535, so one more count gives 65536, of which 16 bits keep
                // 0. The width is fixed at 2 rather than taken from the row.
                memset(reinterpret_cast<uint8_t*>(&e) + ch.offset, 0xFF, 2);
            }
            k.act();
            for (const Change& ch : k.changes) {
                // Starts at 1 so that the 0 expected below has to come from the record.
                uint16_t v = 1;
                memcpy(&v, reinterpret_cast<const uint8_t*>(&e) + ch.offset, 2);
                EXPECT_EQ(v, 0) << "at " << ch.offset;
            }
        }
    }
    // The chosen kind is kept outside the record, so clearing the record does not reset it.
    // Without this line kind 3, from the last row that sets one, would stay set for later tests.
    CConfigMgr::SetCountQuizKind(-1);
}

// Checks the answers first without a manager and then with one, so the order of the statements
// matters: the first four calls must come before the ConfigCabinet is constructed.
TEST(ConfigCounters, ExtensionReturnValuesAndNoManager)
{
    EXPECT_EQ(CConfigMgr::IncPenaltyCounter(0), 0);
    EXPECT_EQ(CConfigMgr::IncPairPresentCounter(), 0);
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt(), nullptr);
    CConfigMgr::CountComPlay(0); // nothing to count into
    ConfigCabinet c;
    // The return value is the count after the increment, hence 1 here and 2 on the next call for
    // the same index.
    EXPECT_EQ(CConfigMgr::IncPenaltyCounter(0), 1);
    EXPECT_EQ(CConfigMgr::IncPenaltyCounter(0), 2);
    EXPECT_EQ(CConfigMgr::IncBonusChanceCounter(1), 1);
    EXPECT_EQ(CConfigMgr::IncPairPresentCounter(), 1);
    EXPECT_EQ(CConfigMgr::CountPlayOffCardUser(), 1);
    CConfigMgr::CountFreeContinue(1, 1);
    EXPECT_EQ(CConfigMgr::GetFreeContinueRevenge(), 1);
    CConfigMgr::SetHumanTutorial();
    EXPECT_EQ(CConfigMgr::IsHumanTutorial(), 1);
    // The flag was just set and read back as 1, so the 0 that follows can come from this call
    // alone.
    CConfigMgr::CountShopTutorial(3);
    EXPECT_EQ(CConfigMgr::IsHumanTutorial(), 0) << "a CPU rival's tutorial clears the human-play flag";
    // Set again because the previous count cleared it; otherwise the check after kind 16 would
    // pass without showing anything.
    CConfigMgr::SetHumanTutorial();
    CConfigMgr::CountCpuTutorial(16); // no two-player kind: not counted, the flag cleared all the same
    EXPECT_EQ(CConfigMgr::IsHumanTutorial(), 0);
    // Index 15 is the last kind counted in the tables, so a zero here shows that kind 16 was not
    // clamped onto it.
    EXPECT_EQ(CConfigMgr::GetBookkeepingExt()->cpuTutorial[15], 0);
}

// The int results are the counters' new values on a fresh record. CountRankClassRecalc differs:
// given 17 it answers 17, not 1, so its argument is an amount and not an index.
TEST(ConfigCounters, ReturnValues)
{
    ConfigCabinet c;
    EXPECT_EQ(CConfigMgr::IncQuizCounter(1), 1);
    EXPECT_EQ(CConfigMgr::IncCardCounter(1), 1);
    EXPECT_EQ(CConfigMgr::IncCardCounter(1), 2);
    EXPECT_EQ(CConfigMgr::CountCardRestore(0), 1);
    EXPECT_EQ(CConfigMgr::CountRankClassRecalc(17), 17);
    EXPECT_EQ(CConfigMgr::CountAuxiliary(), 1);
    EXPECT_EQ(CConfigMgr::CountLotteryDrawB(), 1);
    EXPECT_EQ(CConfigMgr::CountModeSelect(9), 1);
    // Ties the returned values to the stored ones: the two IncCardCounter(1) calls above must have
    // landed in the same element.
    EXPECT_EQ(c.Mgr().m_pBook->cardWrite[1], 2);
}

// No ConfigCabinet is created here on purpose. Genre -1 and quiz kind 41 log an error in the table
// test but must stay silent without a manager, while CountSpecialMatch checks its range before it
// looks for one.
TEST(ConfigCounters, WithoutAManagerNothingCountsButTheRangeMessageOfSpecialMatches)
{
    wztest::LogCapture log(3);
    CConfigMgr::CountGenre(-1);
    CConfigMgr::CountQuizKind(41);
    CConfigMgr::CountGenre(3);
    EXPECT_EQ(CConfigMgr::IncCardCounter(0), 0);
    // Has to come before the special match call, because the capture keeps collecting and that
    // call does log the same prefix.
    EXPECT_FALSE(log.Contains("Illegal Param"));
    CConfigMgr::CountSpecialMatch(-3);
    EXPECT_TRUE(log.Contains("Illegal Param : SPECIAL_MATCH"));
}

TEST(ConfigCounters, AgeClassesAndClassificationFromTheCard)
{
    struct Case {
        int32_t birthYear, age;
    };
    // The valid years follow (year - 1966) / 2, rounded down: 1967 gives 0, 1968 and 1969 both
    // give 1, 2001 gives 17. Years 0 and -1 give class 19 instead of a result from the formula.
    for (const Case& k : {Case{1967, 0}, Case{1968, 1}, Case{1969, 1}, Case{1970, 2}, Case{2001, 17}, Case{2002, 18},
                          Case{0, 19}, Case{-1, 19}}) {
        EXPECT_EQ(CConfigMgr::AgeClassOfBirthYear(k.birthYear), k.age) << k.birthYear;
    }

    // Created after the loop above, which shows that the age class needs no manager.
    ConfigCabinet c;
    CPlayerData player;
    player.m_ICCardData.m_PlayerStatus.League = 8;  // group 3
    player.m_ICCardData.m_PlayerStatus.AreaId = 26; // above 15: counts as 0
    // By the same two-year steps, (1985 - 1966) / 2 = 9, the age class expected below.
    player.m_ICCardData.m_PlayerStatus.Birth_Year = 1985;
    gametest::ScopedGame game;
    // The classification is taken from the game's own player, so the prepared card data has to be
    // copied into the game before the counting call.
    game->m_MyPlayerData.m_ICCardData = player.m_ICCardData;
    // Does two things the test looks at: it refreshes the classification from the card and adds
    // one to passwordEntry.
    CConfigMgr::CountPasswordEntry();
    // -1 matches none of the expected values, so a getter that left an output unwritten would
    // fail.
    int32_t league = -1, age = -1, area = -1;
    CConfigMgr::GetClassification(&league, &age, &area);
    EXPECT_EQ(league, 3);
    EXPECT_EQ(age, 9);
    EXPECT_EQ(area, 0);
    EXPECT_EQ(c.Mgr().m_pBook->passwordEntry, 1);
}

// The snapshot is a packed selection of the raw configuration bytes: 7 and 8 go to positions 0 and
// 1, and 10 to 19 go to positions 2 to 11. Byte 9 is left out. Reordering amCreditConfig would
// therefore change what is saved.
TEST(ConfigCounters, CreditSettingSnapshot)
{
    ConfigCabinet c;
    amCreditConfig& config = VqPlatformGetState()->creditConfig.config;
    const uint8_t* bytes = reinterpret_cast<const uint8_t*>(&config);
    CConfigMgr::SaveCreditSetting();
    const uint8_t* saved = c.Mgr().m_pBook->creditSetting;
    EXPECT_EQ(saved[0], bytes[7]);
    EXPECT_EQ(saved[1], bytes[8]);
    EXPECT_EQ(memcmp(saved + 2, bytes + 10, 10), 0);
}

} // namespace
