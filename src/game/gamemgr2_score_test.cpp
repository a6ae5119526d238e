// gamemgr2_score_test.cpp -- four-player scores and standings: the 999 cap both ways, survival
// lives, battle type 3's single record and genre points, the final round's points, shared ranks
// and the placing bonus, eliminations and the survival ranking, and the doubles final round's
// answerers and pair flags
#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <vector>

#include "game/cgame.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/party_testing.h"
#include "game/partysession.h"
#include "game/tutorialstate.h"
#include "gameparam/gameparam.h"
#include "resource/soundmgr.h"
#include "testing/testing.h"

namespace {

using namespace partytest;

// Runs the four-player manager against a parameter table and party owned by the fixture, setting
// scores, rounds and schedules directly and then calling the one step under test. Match replaces
// the running manager, so a test can go through several battle and game types. A reference from an
// earlier Match call is dead after the next one. Expected values come from small tables written
// into the parameters first, so they do not depend on shipped data.
constexpr int32_t kSession = 0x77;

class Scores : public testing::Test {
protected:
    void SetUp() override
    {
        m_saved = g_pGameParam;
        m_params = std::make_unique<GameParam>();
        g_pGameParam = m_params.get();
        PartySession_Create(m_tree.Root());
        m_game.G().m_GameType = GAMETYPE_FOUR;
    }
    // The manager goes before the party session it was created with, and the parameter pointer is
    // restored last, so the teardown steps still find a table. Tests may delete the manager
    // themselves, which relies on its destructor clearing g_pGameMgr2.
    void TearDown() override
    {
        delete g_pGameMgr2;
        PartySession_Kill();
        m_tree.Frame();
        g_pGameParam = m_saved;
    }
    GameParam& P() { return *m_params; }
    // Party, own member, game type and battle type are set before GameMgr2_Create, because the
    // battle type decides which manager is built: battle 1 gives the GameMgr2SV that some tests
    // cast to.
    GameMgr2& Match(int32_t battle, int32_t gameType = GAMETYPE_FOUR, int32_t own = 0)
    {
        delete g_pGameMgr2;
        FormParty(kSession, own, 0x0F);
        m_game.SetMyMemberNo(own);
        m_game.G().m_GameType = gameType;
        m_game.G().m_BattleType = battle;
        m_game.Me().m_iActive = 1;
        GameMgr2_Create(m_tree.Root());
        return *g_pGameMgr2;
    }

    GameContext m_game;
    TaskTree m_tree;
    // The pointer in force before the test; m_params frees its table with the fixture, so the
    // global must not keep pointing there.
    GameParam* m_saved = nullptr;
    std::unique_ptr<GameParam> m_params;
};

TEST_F(Scores, NineHundredNinetyNineHoldsBothWaysAndThereIsNoLowerBound)
{
    struct Case {
        int32_t battle, start, change, want;
    };
    // Outside survival 999 is final: 999 - 10 stays 999, since GameMgr2_CapScore adds only to a
    // score below the cap. In survival (battle 1) the same change gives 989, and 5 - 10 stops at
    // 0.
    const Case cases[] = {
        {0, 990, 5, 995},
        {0, 995, 4, 999},
        {0, 995, 10, 999},
        {0, 999, -10, 999},
        {0, 5, -10, -5},
        {1, 999, -10, 989},
        {1, 5, -10, 0},
        {1, 995, 10, 999},
        // No lower bound but the word's: the sum held there, never wrapped.
        {0, -5, INT32_MIN, INT32_MIN},
        {0, INT32_MIN, -1, INT32_MIN},
        {0, INT32_MIN, INT32_MAX, -1},
    };
    for (const Case& c : cases) {
        GameMgr2& g = Match(c.battle);
        // A new match is in round 0, so record 0 is the one that AddScore changes and GetScore
        // reads.
        g.ScoreRef(0, 2) = c.start;
        GameMgr2_AddScore(2, c.change, 0, 0);
        EXPECT_EQ(GameMgr2_GetScore(2), c.want) << "battle " << c.battle << ": " << c.start << " + " << c.change;
    }
}

TEST_F(Scores, ChangesForPlayersOutOfPlayOrDuringATutorialAreIgnored)
{
    GameMgr2& g = Match(0);
    m_game.Seat(3).m_iActive = 0;
    GameMgr2_AddScore(3, 10, 0, 0);
    GameMgr2_AddScore(4, 10, 0, 0);
    // Member 1 is in play, so the published tutorial is what must hold its change back. It is
    // withdrawn afterwards to leave no state for later tests.
    Tutorial_Publish(1, 16);
    GameMgr2_AddScore(1, 10, 0, 0);
    Tutorial_Publish(0, -1);
    for (int32_t m = 0; m < 4; ++m) {
        EXPECT_EQ(g.ScoreRef(0, m), 0);
    }
}

TEST_F(Scores, BattleTypeThreeKeepsEveryPointInRecordZeroAndPricesGenresByEarlierRounds)
{
    GameMgr2& g = Match(3);
    EXPECT_EQ(g.m_RoundNum, 3);
    g.m_Round = 2;
    // The change names round 2 but must land in record 0.
    GameMgr2_AddScoreRound(2, 1, 20, 0, 0);
    EXPECT_EQ(g.ScoreRef(0, 1), 20);
    EXPECT_EQ(g.ScoreRef(2, 1), 0);
    // With m_Round at 2 the records of rounds 0 and 1 count: genre 4 is in both (20), genre 6 in
    // one (10), genre 1 in neither (5).
    g.m_Genre[0][2] = 4;
    g.m_Genre[1][0] = 4;
    g.m_Genre[1][3] = 6;
    EXPECT_EQ(GameMgr2_GetGenrePoint(4), 20) << "chosen in both earlier rounds";
    EXPECT_EQ(GameMgr2_GetGenrePoint(6), 10);
    EXPECT_EQ(GameMgr2_GetGenrePoint(1), 5);
    g.m_QuizGenre = 4;
    // Round 2 is also the final round, so 20 instead of 1 shows that battle type 3 goes first.
    g.SetupQuizPoint();
    EXPECT_EQ(g.m_QuizPoint, 20);
}

TEST_F(Scores, TheFinalRoundIsWorthOnePointAndTheAccumulatorFiveAPoint)
{
    GameMgr2& g = Match(0);
    g.m_Round = 2;
    g.SetupQuizPoint();
    EXPECT_EQ(g.m_QuizPoint, 1);
    GameMgr2_AddScore(0, 1, 0, 0);
    GameMgr2_AddScore(0, 1, 0, 0);
    GameMgr2_AddScore(1, 1, 0, 0); // not the own member
    // Two own changes of 1 point count 5 each, which makes 10; member 1's change adds nothing. The
    // later change of 10 in round 1 counts as it is and brings the sum to 20.
    EXPECT_EQ(g.m_Accum, 10);
    g.m_Round = 1;
    g.SetupQuizPoint();
    EXPECT_EQ(g.m_QuizPoint, 10);
    GameMgr2_AddScore(0, 10, 0, 0);
    EXPECT_EQ(g.m_Accum, 20) << "outside the final round the change itself";
}

TEST_F(Scores, EqualScoresShareARankAndBothGetTheFirstPlacingBonus)
{
    GameMgr2& g = Match(0);
    const int32_t bonus[4] = {30, 20, 10, 0};
    memcpy(P().RoundPoint_Tbl[0], bonus, sizeof bonus);
    const int32_t scores[4] = {40, 40, 10, 20};
    for (int32_t m = 0; m < 4; ++m) {
        g.ScoreRef(0, m) = scores[m];
    }
    // AddPlacingBonus reads the placing rows, so they must be rebuilt after the scores are set.
    // Scores 40, 40, 10, 20 give ranks 0, 0, 3, 2: the 20 points of rank 1 go to nobody, and
    // member 3 gets the 10 of rank 2.
    g.Score().UpdatePlacing();
    g.AddPlacingBonus();
    EXPECT_EQ(g.ScoreRef(2, 0), 30);
    EXPECT_EQ(g.ScoreRef(2, 1), 30);
    EXPECT_EQ(g.ScoreRef(2, 3), 10);
    EXPECT_EQ(g.ScoreRef(2, 2), 0);
}

TEST_F(Scores, MembersAndRanksOffTheRecordAreNeverIndexes)
{
    GameMgr2& g = Match(0);
    // The member check logs the 9 with its range 0 to 3 and turns it into 0, so the bonus stays
    // within the four-member array.
    g.Score().m_Placing[1].member = 9; // a broken record
    g.Score().m_PlacingValid = 1;
    wztest::StderrCapture err;
    g.AddPlacingBonus();
    g.LogRoundRecords();
    EXPECT_TRUE(err.Contains("This value is out of range!! 9, 0, 3"));
}

TEST_F(Scores, TheMaximumLifeIsAnEvenValueOfSixToTwelve)
{
    struct Case {
        int32_t table, want;
    };
    // Values of 6, 10 and 12 are taken over; an odd 7, a 14 above the range and a 4 or 0 below it
    // fall back to 8.
    const Case cases[] = {{6, 6}, {10, 10}, {12, 12}, {7, 8}, {14, 8}, {4, 8}, {0, 8}};
    for (const Case& c : cases) {
        P().Start_Bonus_PtSV_Tbl[0][0] = c.table;
        Match(1);
        EXPECT_EQ(GameMgr2SV_GetMaxLife(), c.want) << c.table;
    }
    Match(0);
    EXPECT_EQ(GameMgr2SV_GetMaxLife(), 0) << "not survival";
}

TEST_F(Scores, ALifeAtZeroIsOutAndAnEqualStakeIsDanger)
{
    auto& g = static_cast<GameMgr2SV&>(Match(1));
    RoundSchedule2& s = g.m_Schedule[0];
    s.quizCount = 3;
    // After quiz 0 the next stake is 1 and the stakes left are 1 + 3 = 4. Lives of 0, 1, 3 and 9
    // then fall one into each status.
    const int32_t stakes[3] = {1, 1, 3};
    memcpy(P().BasePointSV_Tbl[0], stakes, sizeof stakes);
    const int32_t lives[4] = {0, 1, 3, 9};
    for (int32_t m = 0; m < 4; ++m) {
        g.ScoreRef(0, m) = lives[m];
    }
    g.m_QuizNo = 0;
    g.m_SubState = 0;
    g.QuizEndMain();
    EXPECT_EQ(g.m_Status[0], GameMgr2SV::OUT);
    EXPECT_EQ(m_game.Seat(0).m_iActive, 0);
    // The code is the round times 100 plus the quiz index, so round 0, quiz 0 gives 0, while a
    // member still in play keeps the default of 1000.
    EXPECT_EQ(g.m_EliminationCode[0], 0);
    EXPECT_EQ(g.m_Status[1], GameMgr2SV::DANGER) << "next stake 1 >= life 1";
    EXPECT_EQ(g.m_Status[2], GameMgr2SV::ALIVE) << "stakes left 4 are not below 3, the next 1 is";
    EXPECT_EQ(g.m_Status[3], GameMgr2SV::SAFE) << "stakes left 4 are below 9";
    EXPECT_EQ(m_game.Me().m_iActive, 0) << "the own member out: the own record too";
    EXPECT_EQ(GameMgr2SV_GetEliminations(0), 1);
}

TEST_F(Scores, TheSurvivalRankingPutsTheAliveFirstThenTheLaterDropped)
{
    auto& g = static_cast<GameMgr2SV&>(Match(1));
    // Member 2 keeps the default code 1000 and so counts as alive; its life is read from the
    // record of the last round, 1.
    g.m_LastRound = 1;
    g.ScoreRef(1, 2) = 4;
    // Members 0 and 1 dropped at the same quiz, so the life before it decides: 5 beats 2. Code 7,
    // round 0, is the earliest drop and comes last.
    g.m_EliminationCode[0] = 103; // round 1, quiz 3
    g.m_LifeAtQuiz[0] = 2;
    g.m_EliminationCode[1] = 103;
    g.m_LifeAtQuiz[1] = 5;
    g.m_EliminationCode[3] = 7;
    g.CalcRanking();
    int32_t member[4], life[4], time = 0;
    for (int32_t k = 0; k < 4; ++k) {
        g.GetRanking(k, &member[k], &life[k], &time);
    }
    EXPECT_EQ(member[0], 2);
    EXPECT_EQ(life[0], 4);
    EXPECT_EQ(member[1], 1) << "equal quiz: more life before it ranks higher";
    EXPECT_EQ(member[2], 0);
    EXPECT_EQ(member[3], 3);
    int32_t code = 0, m = 0, l = 0, before = 0;
    ASSERT_EQ(GameMgr2SV_GetRankingRowEx(1, &code, &m, &l, &before, &time), 1);
    EXPECT_EQ(code, 103);
    EXPECT_EQ(l, 0);
    EXPECT_EQ(before, 5);
}

TEST_F(Scores, TheDoublesAnswerersFollowTheRotationTable)
{
    GameMgr2& g = Match(0, GAMETYPE_DOUBLES);
    // A phase lasts two quizzes and the rotation has four phases, so the answerers repeat after 8.
    P().W_KessyoRotate_Tbl[0] = 2;
    // x = q mod 8, phase x / 2, slot 2 (x mod 2) + side.
    const int32_t pairA[8] = {0, 1, 0, 1, 1, 0, 1, 0};
    const int32_t pairB[8] = {2, 3, 3, 2, 3, 2, 2, 3};
    // Sixteen quizzes cover two full rotations, which also checks the wrap.
    for (int32_t q = 0; q < 16; ++q) {
        EXPECT_EQ(g.AnswererAt(q, 0), pairA[q % 8]) << "quiz " << q;
        EXPECT_EQ(g.AnswererAt(q, 1), pairB[q % 8]) << "quiz " << q;
    }
    // A bout's fighters by the match-up value (the rotation index): the own pair's side by the own
    // member, the rival pair's the other.
    for (const int32_t own : {0, 1, 2, 3}) {
        Match(0, GAMETYPE_DOUBLES, own);
        const int32_t* ownPair = own < 2 ? pairA : pairB; // members 0 and 1 are pair A
        const int32_t* rivalPair = own < 2 ? pairB : pairA;
        for (int32_t v = 0; v < 10; ++v) {
            EXPECT_EQ(GameMgr2_GetOwnFighter(v), ownPair[v % 8]) << own << " " << v;
            EXPECT_EQ(GameMgr2_GetRivalFighter(v), rivalPair[v % 8]) << own << " " << v;
        }
    }
    // Taken anew, because the Match calls in the loop have destroyed the manager behind g.
    GameMgr2& g2 = *g_pGameMgr2;
    g2.m_QuizOffset = 1;
    // Without the offset quiz 1 would give pairA[1], which is member 1.
    EXPECT_EQ(g2.AnswererAt(1, 0), 0) << "the offset shifts the rotation";
    P().W_KessyoRotate_Tbl[0] = 0;
    // A table value of 0 must hold phase 0 for the whole match; the far end is tested at 9998. The
    // offset of 1 is still set, hence q + 1.
    for (int32_t q : {0, 2, 9998}) {
        EXPECT_EQ(g2.RotationIndex(q + 1) / g2.RotationLength(), 0) << "phase 0 for 9999 quizzes";
    }
}

// Music ids in the order requested. It stands outside the test because a lambda without captures
// cannot reach the test's locals.
std::vector<int32_t> g_bgm;

// The reach music: 46 in a doubles match with reach set, once unless forced; nothing without
// reach, outside doubles, in a survival battle, in a tutorial or without the manager.
TEST_F(Scores, TheReachMusicPlaysOnceInADoublesMatch)
{
    const SoundBgmHook saved = SoundMgr_SetBgmHook([](int32_t id) { g_bgm.push_back(id); });
    Match(0, GAMETYPE_DOUBLES);
    // Cleared after Match, so music requested while the match is set up does not count.
    g_bgm.clear();
    GameMgr2_PlayReachBgm(0, 0);
    EXPECT_TRUE(g_bgm.empty()) << "no reach";
    GameMgr2_PlayReachBgm(0, 1);
    GameMgr2_PlayReachBgm(0, 1);
    EXPECT_EQ(g_bgm, (std::vector<int32_t>{46})) << "not again while it plays";
    GameMgr2_PlayReachBgm(1, 1);
    EXPECT_EQ(g_bgm, (std::vector<int32_t>{46, 46})) << "forced";
    TutorialState tutorial;
    Tutorial_Attach(&tutorial);
    // From here each call has both force and reach set, so neither the repeat guard nor a missing
    // reach can explain the silence.
    GameMgr2_PlayReachBgm(1, 1);
    // The tutorial state is a local, so it is detached before it goes out of scope.
    Tutorial_Detach(&tutorial);
    Match(1, GAMETYPE_FOUR);
    GameMgr2_PlayReachBgm(1, 1);
    Match(0, GAMETYPE_FOUR);
    GameMgr2_PlayReachBgm(1, 1);
    delete g_pGameMgr2;
    GameMgr2_PlayReachBgm(1, 1);
    EXPECT_EQ(g_bgm.size(), 2u) << "a tutorial, a survival battle, another game type, no manager";
    SoundMgr_SetBgmHook(saved);
}

TEST_F(Scores, PairFlagsFromTheOwnViewAndTheTargetPassed)
{
    GameMgr2& g = Match(0, GAMETYPE_DOUBLES, 2);
    g.m_Round = 2;
    g.m_ScoreTarget = 10;
    // With three rounds the pair tally is record 3. Both members of a pair carry the same value,
    // as AddPlacingBonus leaves them.
    CRoundScore& tally = g.m_RoundScore[3];
    auto setTally = [&](int32_t pair, int32_t v) {
        tally.m_Member[pair * 2].score = v;
        tally.m_Member[pair * 2 + 1].score = v;
    };
    EXPECT_EQ(GameMgr2_GetPairFlags(), 0);
    setTally(0, 12);
    g.UpdatePairFlags();
    // Bit 1 stands for the own pair and bit 2 for the other. Member 2 belongs to pair 1, so pair 0
    // at the target gives 2, and both pairs give 3.
    EXPECT_EQ(GameMgr2_GetPairFlags(), 2) << "only the other pair (A) from member 2's view";
    EXPECT_EQ(tally.m_Member[0].score, 10) << "the tally is set to the target on reaching it";
    setTally(1, 10);
    g.UpdatePairFlags();
    EXPECT_EQ(GameMgr2_GetPairFlags(), 3);
    setTally(0, 9);
    g.UpdatePairFlags();
    EXPECT_EQ(g.m_Reached[0], 0) << "below the target again";
    // Pair 1 already stood at the target in the update before, so 11 counts as passing it; pair
    // 0's first jump to 12 was set back to 10.
    setTally(1, 11);
    g.UpdatePairFlags();
    EXPECT_EQ(g.m_Passed[1], 1);
    // At quiz index 3 of 20 the count alone would not end the round, so the passed pair must be
    // the cause.
    g.m_Schedule[2].quizCount = 20;
    g.m_QuizNo = 3;
    EXPECT_EQ(g.IsAllQuizFinish(), 1) << "a pair past the target ends round 2";
    delete g_pGameMgr2;
    // Pair 0 had dropped below the target, so 3 is the answer given for no manager, not a value
    // left over.
    EXPECT_EQ(GameMgr2_GetPairFlags(), 3) << "without a manager";
}

} // namespace
