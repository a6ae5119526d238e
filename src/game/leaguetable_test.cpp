// leaguetable_test.cpp -- the league's pairings, results and standings, the CPU VS every cabinet
// decides alike, and what the table takes of the party's league blocks and answer times
#include "game/leaguetable.h"

#include <climits>
#include <cstring>
#include <gtest/gtest.h>
#include <vector>

#include "game/cgame.h"
#include "game/game_testing.h"
#include "game/placing.h"
#include "graphicscore/jbrandom.h"
#include "testing/testing.h"

namespace {

// The pairings as the league's rules give them: VS -> side 0, side 1, round.
constexpr int32_t kPairs[6][3] = {{0, 1, 0}, {2, 3, 0}, {0, 2, 1}, {1, 3, 1}, {0, 3, 2}, {1, 2, 2}};

std::vector<uint8_t> BlockOf(const CLeagueVs (&vs)[LEAGUE_VS_NUM])
{
    std::vector<uint8_t> b(LEAGUE_BLOCK_SIZE);
    memcpy(b.data(), vs, LEAGUE_BLOCK_SIZE);
    return b;
}

void FillBlock(CLeagueVs (&vs)[LEAGUE_VS_NUM], int32_t status, int32_t score0, int32_t score1)
{
    for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
        vs[i].Init(i);
        vs[i].Status = status;
        vs[i].Score0 = score0;
        vs[i].Score1 = score1;
        vs[i].Time0 = 1000 + i;
        vs[i].Time1 = 2000 + i;
    }
}

TEST(LeagueTable, PairingTablesAndTheMeetingsOfEachEntrant)
{
    for (int32_t vs = 0; vs < 6; ++vs) {
        EXPECT_EQ(CLeagueTable::GetVsEntrant(vs, 0), kPairs[vs][0]) << vs;
        EXPECT_EQ(CLeagueTable::GetVsEntrant(vs, 1), kPairs[vs][1]) << vs;
        // Each side's VS of that round is this VS: the second table is the first's inverse.
        EXPECT_EQ(CLeagueTable::GetEntrantVs(kPairs[vs][0], kPairs[vs][2]), vs);
        EXPECT_EQ(CLeagueTable::GetEntrantVs(kPairs[vs][1], kPairs[vs][2]), vs);
        // Seen from either side, the two meet in the VS's round (counted from 1).
        for (int32_t side = 0; side < 2; ++side) {
            CLeagueTable own;
            own.Init(kPairs[vs][side], 0);
            EXPECT_EQ(own.GetMeetRound(kPairs[vs][1 - side]), kPairs[vs][2] + 1) << "VS " << vs << " side " << side;
        }
    }
    // Own entrant 2 in round 1: VS 2 against entrant 0; the other VS is 3 (entrants 1 and 3).
    CLeagueTable t;
    t.Init(2, 0);
    t.StartRound(1);
    EXPECT_EQ(t.GetOwnVsNo(), 2);
    EXPECT_EQ(t.GetRivalEntrant(), 0);
    EXPECT_EQ(t.GetOwnVsNo() ^ 1, 3);
    EXPECT_EQ(t.GetMeetRound(3), 1);
    EXPECT_EQ(t.GetMeetRound(0), 2);
    EXPECT_EQ(t.GetMeetRound(1), 3);
    EXPECT_EQ(t.GetMeetRound(2), 0);
    EXPECT_EQ(t.GetMeetVsNo(1), 5);
    EXPECT_EQ(t.GetMeetVsNo(2), -1);
    EXPECT_EQ(&t.FindVs(3, 1), &t.GetVs(3));
    EXPECT_EQ(&t.FindVs(1, 1), &t.GetVs(0)) << "an entrant with itself: its round-0 VS";
    EXPECT_EQ(t.IsOwnVs(1) + t.IsOwnVs(2) + t.IsOwnVs(5), 3);
    EXPECT_EQ(t.IsOwnVs(0) + t.IsOwnVs(3) + t.IsOwnVs(4), 0);
    EXPECT_EQ(t.GetVs(2).IsBattle(), 1) << "StartRound plays the own VS";
}

TEST(LeagueTable, IndexesOutOfRangeAreLoggedAndReadAsZero)
{
    CLeagueTable t;
    wztest::StderrCapture log;
    t.Init(4, 0);
    EXPECT_TRUE(log.Contains("This value is out of range!! 4, 0, 3")) << log.Text();
    EXPECT_EQ(t.GetOwnEntrant(), 0);
    EXPECT_EQ(CLeagueTable::GetVsEntrant(6, 0), kPairs[0][0]);
    EXPECT_EQ(CLeagueTable::GetEntrantVs(1, -1), 0);
}

// A fresh table, the results of one VS seen from each side, and a VS finished without being played.
TEST(LeagueTable, ResultsScoresAndTheFinishOfAVsNotPlayed)
{
    CLeagueTable t;
    t.Init(0, 0);
    for (int32_t e = 0; e < 4; ++e) {
        int32_t w = -1, l = -1, d = -1, diff = -1, p = -1, sd = -1, ts = -1;
        t.GetWinLoss(e, &w, &l, &d, &diff);
        EXPECT_EQ(w + l + d + diff, 0) << e;
        EXPECT_EQ(t.GetStanding(e, &p, &sd, &ts), 0);
        EXPECT_EQ(p + sd + ts, 0);
    }
    EXPECT_EQ(t.IsRoundComplete(), 0);

    CLeagueVs vs;
    vs.Init(3); // entrants 1 and 3
    EXPECT_EQ(vs.GetResult(1), LEAGUEVS_UNDECIDED);
    vs.Start();
    vs.Finish(20, 30);
    EXPECT_EQ(vs.GetResult(1), LEAGUEVS_LOST);
    EXPECT_EQ(vs.GetResult(3), LEAGUEVS_WON);
    EXPECT_EQ(vs.GetResult(0), LEAGUEVS_DRAWN) << "neither side";
    EXPECT_EQ(vs.GetScoreDiff(3), 10);
    EXPECT_EQ(vs.GetScoreDiff(1), -10);
    EXPECT_EQ(vs.GetScore(2), 0);

    CLeagueVs idle;
    idle.Init(1);
    idle.Finish(50, 10);
    EXPECT_EQ(idle.IsDone(), 1);
    EXPECT_EQ(idle.Score0 + idle.Score1, 0) << "not played: a draw without scores";
    EXPECT_EQ(idle.GetResult(2), LEAGUEVS_DRAWN);
}

// Points 3, 1, 0, and the order of equal points: larger score difference, then smaller answer
// time, then the lower entrant number.
TEST(LeagueTable, StandingsRankByPointsThenDifferenceThenTimeThenEntrant)
{
    struct Case {
        const char* name;
        int32_t score0[6], score1[6], time0[6], time1[6];
        int32_t order[4];
    };
    // clang-format off
    const Case cases[] = {
        // 0 wins all three; 1 beats 2 and 3; 2 beats 3.  Points 9, 6, 3, 0.
        {"by points", {10, 20, 30, 20, 30, 20}, {0, 10, 0, 0, 0, 10}, {}, {}, {0, 1, 2, 3}},
        // All six drawn 10:10, the time sums alone decide: 3 fastest, then 1, 2, 0.
        {"by time", {10, 10, 10, 10, 10, 10}, {10, 10, 10, 10, 10, 10},
                    {900, 500, 900, 300, 900, 600}, {300, 100, 400, 100, 100, 500}, {3, 1, 2, 0}},
        // Everything equal: the lower number first.
        {"by entrant", {0, 0, 0, 0, 0, 0}, {0, 0, 0, 0, 0, 0}, {}, {}, {0, 1, 2, 3}},
        // A cycle: 0 beats 2 by 30, 2 beats 1 by 10, 1 beats 3 by 20, 3 beats 0 by 10, VS 0 and 1
        // drawn: 4 points each, differences +20, +10, -20, -10.
        {"by difference", {0, 0, 30, 20, 0, 0}, {0, 0, 0, 0, 10, 10}, {}, {}, {0, 1, 3, 2}},
    };
    // clang-format on
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        CLeagueTable t;
        t.Init(0, 0);
        for (int32_t vs = 0; vs < 6; ++vs) {
            CLeagueVs& r = t.GetVs(vs);
            r.Start();
            r.Time0 = c.time0[vs];
            r.Time1 = c.time1[vs];
            r.Finish(c.score0[vs], c.score1[vs]);
        }
        int32_t v[4][3];
        for (int32_t e = 0; e < 4; ++e) {
            t.GetStanding(e, &v[e][0], &v[e][1], &v[e][2]);
        }
        CPlacing placing;
        CalcPlacing(&placing, v[0][0], v[0][1], v[0][2], v[1][0], v[1][1], v[1][2], v[2][0], v[2][1], v[2][2], v[3][0],
                    v[3][1], v[3][2]);
        for (int32_t k = 0; k < 4; ++k) {
            int32_t member = -1, a = 0, b = 0;
            placing.GetRow(k, &member, &a, &b);
            EXPECT_EQ(member, c.order[k]) << "place " << k;
        }
    }
    // Points by hand for the first case: 3 a win, 1 a draw.
    CLeagueTable t;
    t.Init(0, 0);
    t.GetVs(0).Start();
    t.GetVs(0).Finish(10, 10);
    t.GetVs(2).Start();
    t.GetVs(2).Finish(20, 0);
    int32_t p = 0, sd = 0, ts = 0;
    t.GetStanding(0, &p, &sd, &ts);
    EXPECT_EQ(p, 4);
    EXPECT_EQ(sd, 20);
    int32_t w = 0, l = 0, d = 0, diff = 0;
    t.GetWinLoss(2, &w, &l, &d, &diff);
    EXPECT_EQ(l, 1);
    EXPECT_EQ(diff, -20);
}

class LeagueCpu : public ::testing::Test {
protected:
    void SetUp() override
    {
        for (int32_t s = 0; s < 4; ++s) {
            m_game->m_Seat[s].m_iPlayerType = s == 0 ? PLAYERTYPE_MINE : PLAYERTYPE_CPU;
        }
    }
    gametest::ScopedGame m_game;
};

// Entrant 0 plays VS 0; VS 1 (entrants 2 and 3, both CPU) is decided from the league's seed in the
// order time 0, time 1, score 0, score 1, and the game's own stream goes on untouched.
TEST_F(LeagueCpu, ACpuVsIsDecidedFromTheSharedSeedAndTheGameStreamIsRestored)
{
    constexpr uint64_t kSeed = 0x0123456789ABCDEFull;
    // The draws by hand on the same generator.
    const uint64_t before = jbSetRandomSeed(kSeed);
    const int32_t t0 = int32_t(jbRandomInt(2000)) + 1500, t1 = int32_t(jbRandomInt(2000)) + 1500;
    const int32_t a = int32_t(jbRandomInt(3)) * 10 - 10, b = int32_t(jbRandomInt(3)) * 10 - 10;
    const uint64_t advanced = jbSetRandomSeed(before);

    jbSetRandomSeed(0x55);
    CLeagueTable one, two;
    one.Init(0, kSeed);
    two.Init(1, kSeed); // another cabinet of the party whose own VS is VS 0 too
    one.StartRound(0);
    two.StartRound(0);
    one.SetOwnResult(30, 20);
    EXPECT_EQ(jbSetRandomSeed(0x55), 0x55u) << "the game's stream is left as it was";
    two.SetOwnResult(20, 30);
    const CLeagueVs& vs = one.GetVs(1);
    EXPECT_EQ(vs.IsDone(), 1);
    EXPECT_EQ(vs.Time0, t0);
    EXPECT_EQ(vs.Time1, t1);
    EXPECT_EQ(vs.Score0, a);
    EXPECT_EQ(vs.Score1, b);
    EXPECT_EQ(one.GetSeed(), advanced);
    EXPECT_EQ(memcmp(&one.GetVs(0), &two.GetVs(0), sizeof(CLeagueVs)), 0) << "own scores on their sides";
    EXPECT_EQ(one.GetVs(0).Score0, 30);
    EXPECT_EQ(memcmp(&vs, &two.GetVs(1), sizeof(CLeagueVs)), 0);
    EXPECT_EQ(one.GetSeed(), two.GetSeed());
    EXPECT_EQ(one.IsRoundComplete(), 1);
    // A second call changes nothing.
    EXPECT_EQ(one.SimulateCpuVs(), 0);
    EXPECT_EQ(one.GetSeed(), advanced);
}

TEST_F(LeagueCpu, AVsWithAHumanSideIsLeftToItsCabinet)
{
    m_game->m_Seat[3].m_iPlayerType = PLAYERTYPE_HUMAN;
    CLeagueTable t;
    t.Init(0, 7);
    t.StartRound(0);
    t.SetOwnResult(10, 0);
    EXPECT_EQ(t.GetVs(1).Status, LEAGUEVS_NULL);
    EXPECT_EQ(t.GetSeed(), 7u);
    EXPECT_EQ(t.IsRoundComplete(), 0);
}

// Two cabinets (entrants 0 and 1; 2 and 3 are CPU) play a whole league: each plays its own VS,
// decides the CPU VS of round 0 alike and takes the other's records from the party's blocks; both
// end with the same six records and the same standings.
TEST_F(LeagueCpu, TwoCabinetsEndALeagueWithTheSameStandings)
{
    m_game->m_Seat[1].m_iPlayerType = PLAYERTYPE_HUMAN;
    CLeagueTable t[2];
    t[0].Init(0, 0xFEEDull);
    t[1].Init(1, 0xFEEDull);
    // The scores of the humans' VS as both sides' managers count them: own score first.
    const int32_t scores[3][2] = {{30, 20}, {10, 40}, {-10, 0}};
    for (int32_t round = 0; round < 3; ++round) {
        for (int32_t e = 0; e < 2; ++e) {
            t[e].StartRound(round);
            t[e].AddAnswerTime(e, 100 * (e + 1) + round);
            if (round == 0) {
                t[e].SetOwnResult(scores[0][e], scores[0][1 - e]);
            } else {
                t[e].SetOwnResult(scores[round][0], scores[round][1]);
            }
        }
        for (int32_t e = 0; e < 2; ++e) {
            CLeagueVs vs[LEAGUE_VS_NUM];
            for (int32_t i = 0; i < LEAGUE_VS_NUM; ++i) {
                vs[i] = t[1 - e].GetVs(i);
            }
            EXPECT_EQ(t[e].MergeVsBlock(BlockOf(vs).data(), LEAGUE_BLOCK_SIZE), 1);
            EXPECT_EQ(t[e].IsRoundComplete(), 1) << "round " << round;
        }
    }
    EXPECT_EQ(t[0].GetSeed(), t[1].GetSeed());
    for (int32_t vs = 0; vs < 6; ++vs) {
        EXPECT_EQ(t[0].GetVs(vs).Status, LEAGUEVS_DONE) << vs;
        EXPECT_EQ(t[0].GetVs(vs).Status, t[1].GetVs(vs).Status) << vs;
        EXPECT_EQ(t[0].GetVs(vs).Score0, t[1].GetVs(vs).Score0) << vs;
        EXPECT_EQ(t[0].GetVs(vs).Score1, t[1].GetVs(vs).Score1) << vs;
    }
    EXPECT_EQ(t[1].GetVs(0).Score0, 30) << "entrant 1 put its own score on its own side";
    EXPECT_EQ(t[0].GetVs(3).Score0, 10) << "VS 3 (entrant 1 against CPU 3) from cabinet 1's block";
    for (int32_t e = 0; e < 4; ++e) {
        int32_t p[2][3];
        t[0].GetStanding(e, &p[0][0], &p[0][1], &p[0][2]);
        t[1].GetStanding(e, &p[1][0], &p[1][1], &p[1][2]);
        EXPECT_EQ(p[0][0], p[1][0]) << e;
        EXPECT_EQ(p[0][1], p[1][1]) << e;
    }
}

// The own three VS stay as recorded here, no status moves back, an equal status is ignored, and
// records with values no league gives are refused one by one.
TEST(LeagueTable, MergingKeepsTheOwnVsNeverLowersAStatusAndRefusesBadRecords)
{
    CLeagueTable t;
    t.Init(0, 0); // own VS 0, 2, 4
    t.GetVs(3).Start();
    t.GetVs(3).Finish(40, 50);
    CLeagueVs vs[LEAGUE_VS_NUM];
    FillBlock(vs, LEAGUEVS_BATTLE, 5, 6);
    std::vector<uint8_t> b = BlockOf(vs);
    EXPECT_EQ(t.MergeVsBlock(b.data(), LEAGUE_BLOCK_SIZE), 1);
    for (int32_t own : {0, 2, 4}) {
        EXPECT_EQ(t.GetVs(own).Status, LEAGUEVS_NULL) << own;
    }
    EXPECT_EQ(t.GetVs(1).Status, LEAGUEVS_BATTLE);
    EXPECT_EQ(t.GetVs(1).Time1, 2001);
    EXPECT_EQ(t.GetVs(3).Score0, 40) << "DONE is not lowered to BATTLE";
    // An equal status takes nothing.
    vs[1].Score0 = 99;
    b = BlockOf(vs);
    t.MergeVsBlock(b.data(), LEAGUE_BLOCK_SIZE);
    EXPECT_EQ(t.GetVs(1).Score0, 5);

    struct Bad {
        const char* name;
        int32_t word, value;
    };
    const Bad bad[] = {{"status 3", 1, 3},
                       {"status -1", 1, -1},
                       {"score 1000", 2, 1000},
                       {"score -1000", 3, -1000},
                       {"time -1", 4, -1},
                       {"time past the sum", 5, INT32_MAX},
                       {"score INT32_MIN", 2, INT32_MIN}};
    for (const Bad& c : bad) {
        SCOPED_TRACE(c.name);
        CLeagueTable u;
        u.Init(0, 0);
        FillBlock(vs, LEAGUEVS_DONE, 10, 0);
        std::vector<uint8_t> block = BlockOf(vs);
        memcpy(block.data() + 5 * LEAGUE_VS_SIZE + 4 * c.word, &c.value, 4);
        wztest::StderrCapture log;
        EXPECT_EQ(u.MergeVsBlock(block.data(), LEAGUE_BLOCK_SIZE), 1);
        EXPECT_TRUE(log.Contains("League VS 5 refused")) << log.Text();
        EXPECT_EQ(u.GetVs(5).Status, LEAGUEVS_NULL);
        EXPECT_EQ(u.GetVs(1).Status, LEAGUEVS_DONE) << "the other records still go in";
        EXPECT_EQ(u.GetVs(3).Score0, 10);
    }
    // A block of another length is refused whole.
    for (int32_t length : {0, 24, 143, 145, 168}) {
        CLeagueTable u;
        u.Init(0, 0);
        std::vector<uint8_t> block(200);
        memcpy(block.data(), BlockOf(vs).data(), LEAGUE_BLOCK_SIZE);
        wztest::StderrCapture log;
        EXPECT_EQ(u.MergeVsBlock(block.data(), length), 0) << length;
        EXPECT_TRUE(log.Contains("League block of")) << length;
        EXPECT_EQ(u.GetVs(1).Status, LEAGUEVS_NULL) << length;
    }
}

// Answer times are 1/100 s, 0-99999 each, and go into the own VS; a time past either end, one that
// would take the VS's sum past its limit, or one of an entrant outside the own VS is dropped.
TEST(LeagueTable, AnswerTimesGoIntoTheOwnVsWithinTheirLimits)
{
    struct Case {
        int32_t entrant, time, result;
    };
    const Case cases[] = {{1, -1, 0}, {1, 100000, 0}, {1, INT32_MAX, 0}, {1, INT32_MIN, 0},
                          {2, 5, 0},  {4, 5, 0},      {1, 99999, 99999}, {0, 0, 0}};
    for (const Case& c : cases) {
        CLeagueTable t;
        t.Init(0, 0); // round 0: VS 0, entrants 0 and 1
        EXPECT_EQ(t.AddAnswerTime(c.entrant, c.time), c.result) << c.entrant << " " << c.time;
        EXPECT_EQ(t.GetAnswerTime(1), c.entrant == 1 ? c.result : 0);
    }
    CLeagueTable t;
    t.Init(0, 0);
    for (int32_t i = 0; i < 1000; ++i) {
        ASSERT_EQ(t.AddAnswerTime(1, 99999), (i + 1) * 99999) << i;
    }
    wztest::StderrCapture log;
    EXPECT_EQ(t.AddAnswerTime(1, 1), 0);
    EXPECT_TRUE(log.Contains("out of range"));
    EXPECT_EQ(t.GetAnswerTime(1), LEAGUE_TIME_MAX);
}

// The period request carries the own VS at its place in the league block.
TEST(LeagueTable, TheRecordsDumpWithTheirStatusNames)
{
    CLeagueVs vs;
    vs.Init(4);
    vs.Start();
    vs.Finish(12, -3);
    wztest::StderrCapture log;
    vs.Dump();
    EXPECT_TRUE(log.Contains("VsId : 4"));
    EXPECT_TRUE(log.Contains("Status: DONE"));
    EXPECT_TRUE(log.Contains("Score1 : -3"));
}

} // namespace
