// playaccount_test.cpp -- the life of a credit in the play statistics and the current day, the
// timers inside a play, the INCOME REPORT summary
#include <gtest/gtest.h>

#include <initializer_list>
#include <memory>

#include "app/config/config_internal_testing.h"
#include "app/config/configmgr.h"
#include "game/game_testing.h"
#include "player/playerdata.h"
#include "screens/config_testing.h"

namespace {

using wztest::ConfigCabinet;

// The manual clock counts microseconds, while the statistics hold milliseconds.
constexpr int64_t kSecond = 1000000;
// The simulated board's writes at a play end take a few milliseconds of the clock themselves.
constexpr double kWriteMs = 20;

// Each test runs a credit through CConfigMgr on a manual clock and then reads two records: the
// play statistics through Pt() and the current day through Book(). The player is fixed to league
// group 2 and age class 9, which are the indices found throughout the expectations. EndPlay counts
// a game; the mode's play time is added only when the play is continued or closed.
class PlayAccounting : public ::testing::Test {
protected:
    // The player fields are set before the game is built, because the game receives a copy of
    // them. The event match test calls this again after dropping its game.
    void SetUp() override
    {
        m_player.m_ICCardData.m_PlayerStatus.League = 5;        // league group 2
        m_player.m_ICCardData.m_PlayerStatus.Birth_Year = 1985; // age class 9
        m_game = std::make_unique<gametest::ScopedGame>();
        (*m_game)->m_MyPlayerData.m_ICCardData = m_player.m_ICCardData;
    }
    // A card mode start of a play of the mode kind.
    void Start(int32_t modeKind, bool card)
    {
        // Opens the play first; mode kind and card are then set before the start time, so the
        // measured time begins with the play fully described.
        CConfigMgr::StartPlay(0);
        CConfigMgr::SetModeKind(modeKind);
        CConfigMgr::SetCardFlag(card ? 1 : 0);
        if (card) {
            CConfigMgr::SetCardPlayer(0, m_player.m_ICCardData.m_PlayerStatus.Birth_Year);
        }
        CConfigMgr::SetPlayStartTime();
    }
    PlayTimeData& Pt() { return *CConfigMgr::GetPlayTimeData(); }
    BookkeepingData& Book() { return *m_cab.Mgr().m_pBook; }

    ConfigCabinet m_cab;
    CPlayerData m_player;
    std::unique_ptr<gametest::ScopedGame> m_game;
};

TEST_F(PlayAccounting, NationalCardPlayFromStartToGameOver)
{
    Start(0, true);
    // 1230 s are 20 whole minutes, so the play counts in minute column 20.
    m_cab.Advance(1230 * kSecond); // 20 min 30 s
    CConfigMgr::EndPlay(0);

    EXPECT_EQ(Pt().firstPlays, 1u);
    EXPECT_EQ(Pt().games, 1u);
    EXPECT_EQ(Pt().netSingle.games, 1u);
    EXPECT_EQ(Pt().cardPlays, 1u);
    EXPECT_EQ(Pt().gameMs, 1230000);
    BookkeepingData& b = Book();
    EXPECT_EQ(b.firstPlays, 1);
    EXPECT_EQ(b.games, 1);
    EXPECT_EQ(b.cardPaidPlays, 1);
    EXPECT_EQ(b.modePlays[0], 1);
    EXPECT_EQ(b.modePlaysByLeague[0][2], 1);
    EXPECT_EQ(b.gameByAge[9], 1);
    EXPECT_EQ(b.gamesByHourAge[7][9], 1);
    EXPECT_EQ(b.playMinutes[0][20], 1);
    EXPECT_EQ(b.longestMs, 1230000);
    EXPECT_EQ(b.shortestMs, 1230000) << "the first play replaces the -1";
    // Written at once.
    PlayTimeData stored;
    // Reads the board's memory rather than the live record, which shows that EndPlay stored the
    // result without waiting for ClosePlay.
    memcpy(&stored, m_cab.Sram(0xC000, sizeof(stored)).data(), sizeof(stored));
    EXPECT_EQ(stored.games, 1u);

    // Time after the game over still belongs to the play: 1230 s + 10 s give 1240 s, while the
    // game time stays at 1230 s.
    m_cab.Advance(10 * kSecond);
    CConfigMgr::ClosePlay();
    EXPECT_NEAR(Pt().playMs, 1240000, kWriteMs);
    // The play time itself is only known to within the write time, but all of these counters must
    // receive the very same measured value, so they are compared exactly.
    for (int64_t ms : {Pt().netSingle.ms, b.playMs, b.modePlayMs[0], b.modePlayMsByLeague[0][2], b.playMsByAge[9]}) {
        EXPECT_EQ(ms, Pt().playMs);
    }
    // Closing must clear both marks, so that the next credit does not inherit them.
    EXPECT_EQ(m_cab.Mgr().m_Play.firstPlay + m_cab.Mgr().m_Play.countedPlay, 0);
}

TEST_F(PlayAccounting, ShortPlayAndTheReducedLengths)
{
    Start(3, false);
    CConfigMgr::StartTutorialTimer(3);
    // 12.5 s of tutorial are counted in seconds column 12, as the fraction is cut off.
    m_cab.Advance(12500000);
    CConfigMgr::EndTutorialTimer(1);
    CConfigMgr::StartNameEntryTimer();
    m_cab.Advance(40 * kSecond);
    CConfigMgr::EndNameEntryTimer();
    m_cab.Advance(6500000); // 59 s in all
    CConfigMgr::EndPlay(0);

    BookkeepingData& b = Book();
    EXPECT_EQ(b.tutorialStarted[3], 1);
    EXPECT_EQ(b.tutorialCompleted[3], 1);
    EXPECT_EQ(b.tutorialSeconds[12], 1);
    EXPECT_EQ(b.tutorialMs, 12500);
    EXPECT_EQ(b.nameEntrySteps[2], 1);
    EXPECT_EQ(b.nameEntryMs, 40000);
    EXPECT_EQ(b.playMinutes[0][0], 1);
    // The four sums hold the full play of 59 s, then 59 - 40 = 19 s without the name entry, 59 -
    // 12.5 = 46.5 s without the tutorial, and 6.5 s without both.
    EXPECT_EQ(b.playMsSum[0], 59000);
    EXPECT_EQ(b.playMsSum[1], 19000);
    EXPECT_EQ(b.playMsSum[2], 46500);
    EXPECT_EQ(b.playMsSum[3], 6500);
    EXPECT_EQ(b.modePlays[6], 1) << "competition";
    EXPECT_EQ(b.modePlaysByLeague[6][2], 1);
    EXPECT_EQ(b.cardPaidPlays, 0);
    EXPECT_EQ(Pt().competition.games, 1u);
}

TEST_F(PlayAccounting, ContinueCountsTheFirstContinueOnce)
{
    Start(1, true);
    m_cab.Advance(60 * kSecond);
    CConfigMgr::EndPlay(0);
    for (int i = 0; i < 2; ++i) {
        CConfigMgr::ContinuePlay(0);
        m_cab.Advance(30 * kSecond);
        CConfigMgr::EndPlay(0);
    }
    // The first game and two continues make three games, but only the first of the two continues
    // counts as a first continue.
    EXPECT_EQ(Pt().games, 3u);
    EXPECT_EQ(Pt().firstPlays, 1u);
    EXPECT_EQ(Pt().firstContinues, 1u);
    EXPECT_EQ(Pt().continuePlays, 2u);
    EXPECT_EQ(Pt().local2P.games, 3u);
    EXPECT_EQ(Book().firstContinues, 1);
    EXPECT_EQ(Book().continuePlays, 2);
    EXPECT_EQ(Book().modePlays[4], 3) << "local two-player kind 1, card";
    // 60 s + 30 s: each continue adds the segment before it. The last 30 s are still open because
    // the play is not closed here. The tolerance is doubled for the two segments.
    EXPECT_NEAR(Book().modePlayMs[4], 90000, 2 * kWriteMs) << "segments added at each continue";
}

TEST_F(PlayAccounting, DoublesBonusContinueIsNoGame)
{
    Start(4, false);
    CConfigMgr::SetDoublesPartnerKind(9); // anything else is 6
    CConfigMgr::SetDoublesTeamA(2);
    m_cab.Advance(60 * kSecond);
    CConfigMgr::EndPlay(0);
    CConfigMgr::CountDoublesGameOverA(0);
    CConfigMgr::ContinuePlay(0);
    m_cab.Advance(60 * kSecond);
    CConfigMgr::EndPlay(0);

    // The bonus continue leaves the game count at 1 and is not an ordinary continue either. The
    // league, partner and team counters below do take both rounds, so they stand at 2.
    EXPECT_EQ(Pt().games, 1u);
    EXPECT_EQ(Pt().netDoubles.games, 1u);
    EXPECT_EQ(Pt().bonusContinues, 1u);
    EXPECT_EQ(Pt().netDoublesBonus, 1u);
    EXPECT_EQ(Pt().continuePlays, 0u);
    EXPECT_EQ(Book().doublesGuestPlays, 1);
    EXPECT_EQ(Book().doublesGuestContinues, 1);
    EXPECT_EQ(Book().doublesByLeague[2], 2);
    EXPECT_EQ(Book().doublesByPartner[6], 2);
    EXPECT_EQ(Book().doublesTeamA[2], 2);
    // Only the first minute has been added, at the continue; the second segment is still running.
    EXPECT_NEAR(Book().doublesGuestMs, 60000, kWriteMs);
}

TEST_F(PlayAccounting, NationalPlayDuringALocalEvent)
{
    Start(0, true);
    // The event is switched on after the start, so the state at EndPlay decides where the play is
    // counted. It leaves the mode and age tables alone but still enters the totals.
    LocalEventCtrl_SetActive(1);
    m_cab.Advance(60 * kSecond);
    CConfigMgr::EndPlay(0);
    EXPECT_EQ(Book().nationalInLocalEvent, 1);
    EXPECT_EQ(Book().modePlays[0] + Book().modePlays[1], 0);
    EXPECT_EQ(Book().gameByAge[9], 0);
    EXPECT_EQ(Book().games, 1);
    EXPECT_EQ(Pt().games, 1u);
}

TEST_F(PlayAccounting, QuizKindTimerKeepsEveryKindInsideItsArrays)
{
    CConfigMgr::StartQuizKindTimer(5);
    m_cab.Advance(8 * kSecond);
    CConfigMgr::EndQuizKindTimer();
    CConfigMgr::EndQuizKindTimer(); // the measurement was closed: not counted twice
    // Doubles kinds count in the totals only: the per-kind arrays end at kind 31.
    CConfigMgr::StartQuizKindTimer(40);
    m_cab.Advance(3 * kSecond);
    CConfigMgr::EndQuizKindTimer();
    {
        wztest::LogCapture log(3);
        CConfigMgr::StartQuizKindTimer(41);
        EXPECT_TRUE(log.Contains("Illegal Param : QUIZ KIND ILLEGAL"));
    }
    m_cab.Advance(kSecond);
    // The refused start opened no measurement, so this end adds neither a round nor its second.
    CConfigMgr::EndQuizKindTimer(); // not timed

    BookkeepingData& b = Book();
    EXPECT_EQ(b.quizRounds, 2u);
    EXPECT_EQ(b.quizRoundMs, 11000);
    EXPECT_EQ(b.quizRoundLongest, 8000);
    EXPECT_EQ(b.quizRoundShortest, 3000);
    EXPECT_EQ(b.quizKindRounds[5], 1);
    EXPECT_EQ(b.quizKindMs[5], 8000);
    int total = 0;
    // Adding up the whole array shows that kind 40 left no count under some other kind.
    for (uint8_t n : b.quizKindRounds) {
        total += n;
    }
    EXPECT_EQ(total, 1);
    EXPECT_EQ(b.rankReached[0], 0) << "the bytes after the per-kind times";
}

TEST_F(PlayAccounting, DoublesRoundOutcomeRows)
{
    struct Round {
        int32_t state, outcome;
    };
    struct Case {
        std::vector<Round> rounds;
        int row, column;
    };
    // The two rounds with state 0 choose the row and the closing round with state 2 the column.
    // Outcomes 1 and 0 give row 1, and a closing outcome of 1 gives column 0. Closing outcome 0
    // gives column 1, and 2 gives column 2. Without earlier rounds the row is 0.
    const Case cases[] = {
        {{{0, 1}, {0, 1}, {2, 2}}, 0, 2},
        {{{0, 1}, {0, 0}, {2, 1}}, 1, 0},
        {{{0, 1}, {0, 3}, {2, 0}}, 2, 1},
        {{{0, 0}, {0, 3}, {2, 1}}, 3, 0},
        {{{0, 0}, {0, 0}, {2, 1}}, 4, 0},
        {{{0, 3}, {0, 3}, {2, 0}}, 5, 1},
        {{{2, 0}}, 0, 1},
    };
    for (const Case& k : cases) {
        // Fresh bookkeeping for each case, so that a count of 1 can only come from its own rounds.
        ConfigMgr_MakeDefaultBookkeeping(&Book());
        CConfigMgr::StartPlay(0);
        for (const Round& r : k.rounds) {
            CConfigMgr::StartDoublesRoundTimer(33);
            m_cab.Advance(kSecond);
            CConfigMgr::EndDoublesRoundTimer(33, r.state, 4, r.outcome);
        }
        EXPECT_EQ(Book().doublesOutcome[k.row][k.column], 1) << k.row << "," << k.column;
        // The single kinds end at 31, so doubles kind 33 is counted at index 33 - 32 = 1, once for
        // each round.
        EXPECT_EQ(Book().doublesRounds[1], k.rounds.size());
        // Only a closing outcome of 1 counts here. The first case has two earlier rounds with
        // outcome 1 and still expects 0.
        EXPECT_EQ(Book().doublesOutcomeByKind[4], k.rounds.back().outcome == 1 ? 1 : 0);
    }
}

TEST_F(PlayAccounting, EventMatchTimerNeedsTheEventData)
{
    m_game.reset(); // no game, no event data
    CConfigMgr::StartEventMatchTimer();
    m_cab.Advance(5 * kSecond);
    CConfigMgr::EndEventMatchTimer(); // no event data: only restarts
    // Builds a new game while the timer keeps running. Because the end without event data
    // restarted the measurement, only the 7 s that follow are counted, not 12.
    SetUp();
    CGame& g = **m_game;
    g.m_MyPlayerData.m_ServData.m_Event[1].Floor = 25;
    // The event data points into the player data of the same game, so both live and die together.
    g.m_EventData.m_pPlayer = &g.m_MyPlayerData.m_ServData.m_Event[1];
    // The classes have to be worked out again from the new game before the match is counted under
    // league group 2 and hour 7.
    ConfigMgr_RefreshClassification(true);
    m_cab.Advance(7 * kSecond);
    CConfigMgr::EndEventMatchTimer();
    EXPECT_EQ(Book().eventMatchByHour[1][7], 1);
    EXPECT_EQ(Book().eventMatchMsByHour[1][7], 7000);
    EXPECT_EQ(Book().eventMatchByLeague[1][2][7], 1);
}

TEST_F(PlayAccounting, IncomeReportSummary)
{
    Start(0, true);
    m_cab.Advance(90 * kSecond);
    CConfigMgr::EndPlay(0);
    CConfigMgr::ClosePlay();
    Start(5, false);
    m_cab.Advance(30 * kSecond);
    CConfigMgr::EndPlay(0);
    CConfigMgr::ClosePlay();

    int32_t s[26];
    CConfigMgr::GetPlayTimeSummary(s);
    EXPECT_EQ(s[0], 123);  // year - 1900
    EXPECT_EQ(s[6], 2);    // games
    EXPECT_EQ(s[7], 2);    // first plays
    EXPECT_EQ(s[10], 1);   // card plays
    EXPECT_EQ(s[12], 120); // play seconds (the writes' milliseconds fall below a second)
    // The two plays of 90 s and 30 s make 120 s, divided by two games.
    EXPECT_EQ(s[13], 60);  // average seconds per game
    EXPECT_EQ(s[14], 1);   // national single games
    EXPECT_EQ(s[15], 90);
    EXPECT_EQ(s[23], 1); // four-player local games
    EXPECT_EQ(s[24], 30);

    uint32_t d, h, m, sec;
    // 90061 = 86400 + 3600 + 60 + 1, one of each unit. Packing the four results into one number
    // checks them together.
    CConfigMgr::SplitDays(90061, &d, &h, &m, &sec);
    EXPECT_EQ(d * 1000000 + h * 10000 + m * 100 + sec, 1010101u);
    // 125 = 2 * 60 + 5.
    CConfigMgr::SplitMinutes(125, &m, &sec);
    EXPECT_EQ(m, 2u);
    EXPECT_EQ(sec, 5u);
}

} // namespace
