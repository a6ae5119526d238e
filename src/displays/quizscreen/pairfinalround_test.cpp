// pairfinalround_test.cpp -- the doubles final round frame by frame: the photographs' frames then
// idle, panel commands refused unless idle, the match-up's 180 or 60 frames, a gauge counting 9 to
// 10 with its race sound, reach cues and music, the hold variant without the reach, counting
// down, the names bounded under the portraits; the point-up banner with and without its bank
#include "displays/quizscreen/pairfinalround.h"

#include <gtest/gtest.h>

#include <cstring>
#include <set>
#include <string>

#include "displays/quizscreen/pairfinal.h"
#include "game/game.h"
#include "game/gamemgr2.h"
#include "game/gamemgr2_task.h"
#include "game/gamemgr2_testing.h"
#include "game/matchcalls_testing.h"
#include "player/playerdata.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"

namespace {

wzdev::QuizStageOptions LongGauges()
{
    wzdev::QuizStageOptions o;
    for (const char* g : {"Doubles_KessyouRound_GaugeL_10", "Doubles_KessyouRound_GaugeR_10"}) {
        o.sprites.lengths[g][5] = 60; // the count clips reach their frame 40
        o.sprites.lengths[g][6] = 60;
    }
    return o;
}

class FinalRound : public ::testing::Test {
protected:
    MatchCallRecorder m_calls; // what the match managers took
    FinalRound()
    {
        wztest::QuizScreen::LoadBank("quiz_common_doubles");
        m_round = new CPairFinalRound(env.Controller());
    }
    ~FinalRound() override = default;
    // Steps until the state (at most limit); the frames stepped.
    int StepTo(int32_t state, int limit = 1000)
    {
        int n = 0;
        while (m_round->m_iState != state && n < limit) {
            env.Step();
            n++;
        }
        return n;
    }
    // Steps n frames, collecting the sounds.
    void Step(int n)
    {
        for (int i = 0; i < n; i++) {
            env.Step();
            for (const SoundPlayCall& c : env.Sounds().Calls()) {
                m_sounds.push_back(c.path);
            }
            env.Sounds().Clear();
        }
    }
    int Count(const char* path) const
    {
        int n = 0;
        for (const std::string& s : m_sounds) {
            n += s == path;
        }
        return n;
    }
    std::vector<std::string> m_sounds;
    wztest::ScreenEnv env;
    wztest::QuizGame4P game{GAMETYPE_DOUBLES};
    wztest::QuizScreen quiz{env, LongGauges()};
    CPairFinalRound* m_round = nullptr;
};

TEST_F(FinalRound, PhotographsThenIdleAndPanelsOnlyFromIdle)
{
    EXPECT_EQ(m_round->Command(PAIRFINAL_MATCH_UP, 0), 0) << "still loading";
    EXPECT_EQ(m_round->Command(PAIRFINAL_GAUGE_L, (3 << 16) | 1), 1) << "gauges in any state";
    env.Step();
    EXPECT_EQ(m_round->m_iState, PAIRFINAL_PHOTOS);
    EXPECT_NE(m_round->m_pMemberTrack[0], nullptr);
    EXPECT_EQ(StepTo(PAIRFINAL_IDLE), 4) << "four frames of photographs";
    for (CAnimTrack* t : m_round->m_pMemberTrack) {
        EXPECT_EQ(t, nullptr);
    }
    EXPECT_EQ(m_round->Command(PAIRFINAL_MATCH_UP, 0), 1);
    env.Step();
    EXPECT_EQ(m_round->Command(PAIRFINAL_WIN_INFO, 0), 0) << "refused while the match-up runs";
    EXPECT_EQ(m_round->Command(PAIRFINAL_TURN, 0x100), 1);
    EXPECT_EQ(m_round->m_pTurn[0]->IsVisible(), 1);
    EXPECT_EQ(m_round->Command(42, 0), 0) << "no such command";
}

TEST_F(FinalRound, TheMatchUpStaysOneEightyOrSixty)
{
    StepTo(PAIRFINAL_IDLE);
    for (const int32_t value : {0, 1}) {
        m_round->Command(PAIRFINAL_MATCH_UP, value);
        StepTo(PAIRFINAL_MATCH_UP_HOLD);
        EXPECT_EQ(StepTo(PAIRFINAL_MATCH_UP_OUT), value != 0 ? 61 : 181) << value;
        StepTo(PAIRFINAL_IDLE);
    }
    m_sounds.clear();
    env.Sounds().Clear();
    m_round->Command(PAIRFINAL_MATCH_UP, 0);
    Step(200);
    EXPECT_EQ(Count("se/493_local_matching.adx"), 2) << "at 93 and 123";
    EXPECT_EQ(Count("system_mirk/800000050.adx"), 1);
}

TEST_F(FinalRound, AGaugeCountsNineToTenWithItsRaceAndReach)
{
    StepTo(PAIRFINAL_IDLE);
    m_round->Command(PAIRFINAL_GAUGE_L, (10 << 16) | 9);
    CSprite* g = m_round->m_pGauge[0];
    EXPECT_EQ(wztest::CellOf(g, 1), 9) << "shows the current count";
    Step(200);
    EXPECT_EQ(g->m_iDspState, 10);
    EXPECT_EQ(Count("se/race16.adx"), 1);
    EXPECT_EQ(Count("se/reach.adx"), 1);
    EXPECT_EQ(Count("system_mirk/800000053.adx"), 1);
    EXPECT_EQ(Match_StandIn().CallsOf("GameMgr2_PlayReachBgm").size(), 1u);
    EXPECT_EQ(g->GetClip(), 7) << "the reach clip followed";
    EXPECT_EQ(g->IsVisible(), 1) << "a full gauge stays after its wait";
    EXPECT_LE(m_round->m_fGaugeWait[0], 0.0f);
}

// The manager waits on the two motion values: the gauges' active frames, 50 from a command.
TEST_F(FinalRound, TheMotionValuesAreTheGaugesActiveFrames)
{
    StepTo(PAIRFINAL_IDLE);
    m_round->Command(PAIRFINAL_GAUGE_R, (3 << 16) | 3); // at its target: no count steps
    EXPECT_FLOAT_EQ(PairFinalRound_GetMotion(1), 50.0f);
    EXPECT_FLOAT_EQ(PairFinalRound_GetMotion(0), 0.0f);
    Step(10);
    EXPECT_FLOAT_EQ(PairFinalRound_GetMotion(1), 40.0f);
    Step(45);
    EXPECT_LE(PairFinalRound_GetMotion(1), 0.01f);
    EXPECT_FLOAT_EQ(PairFinalRound_GetMotion(2), 0.0f) << "two gauges only";
    EXPECT_FLOAT_EQ(PairFinalRound_GetMotion(-1), 0.0f);
    m_round->Command(PAIRFINAL_GAUGE_L, (3 << 16) | 3);
    delete m_round;
    m_round = nullptr;
    EXPECT_FLOAT_EQ(PairFinalRound_GetMotion(0), 0.0f) << "no screen";
}

// The match manager's round effect is this screen: a challenge match's first buzz closes the
// win-through challenge panel (command 1 with 256), and the buzzer quiz's judgement waits until
// both gauges have run out.
TEST_F(FinalRound, TheFirstBuzzClosesTheChallengePanelAndTheJudgementWaitsForTheGauges)
{
    EXPECT_EQ(GameMgr2_IsRoundEffectDone(), 1) << "no manager";
    // A manager (off the stepped tree) that keeps this screen as its own.
    game.SetType(GAMETYPE_FOUR);
    gametest::ScopedGameMgr2 mgr;
    game.SetType(GAMETYPE_DOUBLES);
    EXPECT_EQ(GameMgr2_IsRoundEffectDone(), 1) << "a manager without the screen";
    mgr->m_PairFinal = 1;
    StepTo(PAIRFINAL_IDLE);
    m_round->Command(PAIRFINAL_CHALLENGE, 1);
    StepTo(PAIRFINAL_IDLE);
    ASSERT_EQ(m_round->m_pChallenge->IsVisible(), 1);
    m_round->Command(PAIRFINAL_GAUGE_L, (10 << 16) | 4);
    EXPECT_EQ(GameMgr2_IsRoundEffectDone(), 0) << "a gauge runs";
    GameMgr2_NotifyFirstBuzz();
    EXPECT_EQ(m_round->m_pChallenge->GetClip(), 1) << "its exit";
    EXPECT_EQ(m_round->m_pChallenge->GetAutoHide(), 1);
    int n = 0;
    while (GameMgr2_IsRoundEffectDone() == 0 && n < 1000) {
        env.Step();
        n++;
    }
    EXPECT_GT(n, 50) << "the gauge's count steps keep it running";
    EXPECT_LE(m_round->m_fGaugeWait[0], 0.01f);
    Step(120);
    EXPECT_EQ(m_round->m_pChallenge->IsVisible(), 0) << "hidden at the exit's end";
    GameMgr2_NotifyFirstBuzz(); // a hidden panel stays as it is
    EXPECT_EQ(m_round->m_pChallenge->IsVisible(), 0);
}

// The match manager's next step waits for the final round's screen to stand idle: its states 0, 2
// and 15 are; every other is busy. Without the final round the manager never waits.
TEST_F(FinalRound, TheManagerTakesStatesZeroTwoAndFifteenAsIdle)
{
    game.SetType(GAMETYPE_FOUR);
    gametest::ScopedGameMgr2 mgr;
    game.SetType(GAMETYPE_DOUBLES);
    mgr->m_PairFinal = 1;
    const int32_t cases[][2] = {{0, 1}, {1, 0}, {2, 1}, {3, 0}, {9, 0}, {14, 0}, {15, 1}, {16, 0}};
    for (const auto& c : cases) {
        m_round->m_iState = c[0];
        EXPECT_EQ(mgr->PairFinalIdle(), c[1]) << "state " << c[0];
    }
    m_round->m_iState = PAIRFINAL_MATCH_UP_IN;
    mgr->m_PairFinal = 0;
    EXPECT_EQ(mgr->PairFinalIdle(), 1) << "no final round";
}

TEST_F(FinalRound, TheHoldVariantShowsTenAndQueuesNoReach)
{
    StepTo(PAIRFINAL_IDLE);
    m_round->Command(PAIRFINAL_GAUGE_R_HOLD, (10 << 16) | 10);
    CSprite* g = m_round->m_pGauge[1];
    EXPECT_EQ(wztest::CellOf(g, 1), 10) << "clip 3 at frame 10, not 16";
    Step(200);
    EXPECT_NE(g->GetClip(), 7);
    EXPECT_EQ(Count("se/reach.adx"), 0);

    // A count down: 7 to 5 in two steps of clip 6.
    m_round->Command(PAIRFINAL_GAUGE_L, (5 << 16) | 7);
    Step(300);
    EXPECT_EQ(m_round->m_pGauge[0]->m_iDspState, 5);
    EXPECT_EQ(Count("se/race14.adx") + Count("se/race13.adx"), 2) << "one race sound per step";
}

TEST_F(FinalRound, APointUpEndsSeventyFramesAndItsExitLaterAndAtOnceWithoutItsBank)
{
    m_sounds.clear();
    EXPECT_EQ(m_round->Command(PAIRFINAL_POINT_UP, 1), 0) << "made whatever the state; answers 0";
    EXPECT_EQ(quiz.Plays("se/PointChanse.adx"), 1);
    int n = 0;
    while (m_round->GetFirstChild() != nullptr && n < 300) {
        env.Step();
        n++;
    }
    EXPECT_EQ(n, 70 + 20) << "70 frames, then the exit clip; killed as it hides, swept in that frame";
    DataBankMgr_ReqFree("quiz_commonV2", 0);
    auto* silent = new CPointUpEffect(m_round, 0);
    EXPECT_EQ(silent->sprite.IsVisible(), 0);
    env.Step();
    EXPECT_EQ(m_round->GetFirstChild(), nullptr) << "ended at its first update";
    EXPECT_EQ(quiz.Plays("se/PointChanse.adx"), 1);
}

} // namespace

namespace {

TEST_F(FinalRound, TheNamesUnderThePortraitsAreBoundedText)
{
    StepTo(PAIRFINAL_IDLE);
    ASSERT_NE(DrawLayer_GetTexture(23), nullptr) << "the portrait sheet's target";
    // A name that fills the card's field (no terminator) and one with a format in it.
    CPlayerData* a = Game_GetSeatPlayerData(0);
    a->m_iActive = 1;
    memset(a->m_ICCardData.m_PlayerStatus.Name, 'W', sizeof a->m_ICCardData.m_PlayerStatus.Name);
    game.SetMemberName(1, "%s%n%s");
    game.SetMemberName(2, nullptr);
    m_round->Command(PAIRFINAL_MATCH_UP, 0);
    env.Texts().Clear();
    env.Step(5);
    std::set<std::string> names;
    for (const FontPrintCall& c : env.Texts().Prints()) {
        names.insert(c.text);
    }
    EXPECT_TRUE(names.count(std::string(16, 'W'))) << "cut at the field";
    EXPECT_TRUE(names.count("%s%n%s")) << "printed as text";
    EXPECT_TRUE(names.count("---")) << "without player data";
}

} // namespace
