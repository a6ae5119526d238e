// quizeffect_test.cpp -- the survival battle's effects frame by frame: the screen-wide set through
// its display slots (the start wipe's word and close, the damage up's question number, the damage
// ratio's held slot and close, the qualified count), and the per-player manager (shared voices,
// the safe voice once, the knock-out name, the looping life count, positions refused)
#include "displays/quizscreen/quizeffect.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"
#include "game/gamemgr2_testing.h"
#include "testing/quizscreenkit.h"

namespace {

// What the displays asked the question number (slot 11): its start words and changes.
std::vector<std::pair<int32_t, int32_t>> QuestionNumberCalls(const wztest::ScrDspRecorder& r)
{
    std::vector<std::pair<int32_t, int32_t>> out;
    for (const ScrDspRequestCall& c : r.Calls()) {
        if (c.slot == DSP_COMMON_QUIZNUMBER) {
            out.emplace_back(c.action, c.words[0]);
        }
    }
    return out;
}

// A quiz screen with the survival battle's bank, its clips as the case wants them.
struct Survival {
    explicit Survival(const wzdev::QuizStageOptions& o = {}) : quiz(env, o)
    {
        wztest::QuizScreen::LoadBank("survival_battle");
        env.Step(); // the effect set is set up
    }
    CSurvivalEffect* Wide(int32_t effect) { return quiz.Mgr()->m_cues.Effect(effect); }
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz;
    wztest::ScrDspRecorder requests;
};

TEST(SurvivalSet, DamageUpStartsTheQuestionNumberAndSetsItBackAfter30Frames)
{
    // Word 512: b1 = 2 (the number shows 100), p0 = b2 = 0 (nothing drawn, no voice). A long
    // first clip finishes on it after 30 frames; a short one first goes on to clip 2.
    const struct {
        int32_t clip0;
        int changes;
    } cases[] = {{40, 1}, {10, 2}};
    for (const auto& c : cases) {
        wzdev::QuizStageOptions o;
        o.sprites.lengths["Wzv3_SB_DamageUp_ALL"][0] = c.clip0;
        Survival s(o);
        ASSERT_EQ(s.quiz.Start(DSP_SB_DAMAGE_UP, 512), 1);
        EXPECT_EQ(QuestionNumberCalls(s.requests), (std::vector<std::pair<int32_t, int32_t>>{{SCRDSP_START, 100}}));
        EXPECT_EQ(s.Wide(SBFX_DAMAGE_UP)->m_sprite.GetDrawEnable(), 0);
        EXPECT_EQ(s.quiz.Plays("system_mirk/700000266.adx"), 0);
        s.requests.Clear();
        const int frames = s.quiz.StepUntilIdle(DSP_SB_DAMAGE_UP, 200);
        // The time passes 30 in the 32nd update of its clip (the 0 to 1 step is the first); a first
        // clip that ends in its update L + 1 starts clip 2's count over.
        EXPECT_EQ(frames, c.clip0 > 30 ? 32 : c.clip0 + 1 + 32) << c.clip0;
        EXPECT_EQ(QuestionNumberCalls(s.requests),
                  (std::vector<std::pair<int32_t, int32_t>>(size_t(c.changes), {SCRDSP_CHANGE, -1})))
            << c.clip0;
    }
    Survival s;
    s.quiz.Start(DSP_SB_DAMAGE_UP, 0x30005); // b0 = 5: the number shows 4; p0 = 3 shows and speaks
    EXPECT_EQ(QuestionNumberCalls(s.requests), (std::vector<std::pair<int32_t, int32_t>>{{SCRDSP_START, 4}}));
    EXPECT_EQ(s.Wide(SBFX_DAMAGE_UP)->m_sprite.GetDrawEnable(), 1);
    EXPECT_EQ(s.quiz.Plays("system_mirk/700000266.adx"), 1);
}

TEST(SurvivalSet, TheStartWipeTakesTheRoundAndTheLastRoundAndClosesOnMinusOne)
{
    // The fourth round of four: the last (the match first: a new one clears the quiz screen).
    gametest::ScopedGameMgr2 match;
    match->m_RoundNum = 4;
    match->m_Round = 3;
    Survival s;
    ASSERT_EQ(s.quiz.Start(DSP_SB_START_WIPE), 1);
    CSurvivalEffect* wipe = s.Wide(SBFX_START_WIPE);
    EXPECT_EQ(wipe->m_iState, SBFX_RUNNING);
    EXPECT_EQ(wztest::CellOf(&wipe->m_sprite, 1), 1) << "clip 3 at the final-round flag";
    EXPECT_EQ(wztest::CellOf(&wipe->m_sprite, 2), 3) << "clip 4 at the round";
    EXPECT_EQ(s.quiz.Word(DSP_SB_START_WIPE), 0);
    s.env.Step(3);
    s.quiz.Change(DSP_SB_START_WIPE, 5);
    s.env.Step();
    EXPECT_EQ(wipe->m_iState, SBFX_RUNNING) << "only -1 closes it";
    s.quiz.Change(DSP_SB_START_WIPE, -1);
    s.env.Step();
    EXPECT_EQ(wipe->m_iState, SBFX_STOPPING);
    EXPECT_EQ(wipe->m_sprite.GetClip(), 1);
    EXPECT_EQ(s.quiz.Word(DSP_SB_START_WIPE), 0);
    EXPECT_LT(s.quiz.StepUntilIdle(DSP_SB_START_WIPE, 100), 100) << "the set stops the slot when it has finished";
    EXPECT_EQ(wipe->m_iState, SBFX_FINISHED);
    s.env.Step();
    EXPECT_EQ(wipe->m_iState, SBFX_IDLE) << "and the next update idles it";
}

TEST(SurvivalSet, TheDamageRatioHoldsItsSlotUntilTheCloseStopsIt)
{
    Survival s;
    s.quiz.Start(DSP_SB_DAMAGE_RATIO, 7);
    for (int i = 0; i < 40 && s.quiz.State(DSP_SB_DAMAGE_RATIO) != 0; i++) {
        s.env.Step();
    }
    EXPECT_EQ(s.quiz.State(DSP_SB_DAMAGE_RATIO), 0) << "its first part played";
    EXPECT_EQ(s.quiz.State(DSP_SB_DAMAGE_RATIO_HELD), 1);
    CSurvivalEffect* ratio = s.Wide(SBFX_DAMAGE_RATIO);
    s.env.Step(50);
    EXPECT_EQ(ratio->m_iState, SBFX_RUNNING_ON) << "it loops its clip 2";
    s.quiz.Start(DSP_SB_DAMAGE_RATIO_CLOSE);
    EXPECT_EQ(s.quiz.State(DSP_SB_DAMAGE_RATIO_HELD), 0) << "116 stops 115";
    EXPECT_EQ(ratio->m_iState, SBFX_STOPPING);
    EXPECT_LT(s.quiz.StepUntilIdle(DSP_SB_DAMAGE_RATIO_CLOSE, 100), 100);
}

TEST(SurvivalSet, TheQualifiedCountRunsFromItsFrameToTheWantedOne)
{
    const struct {
        int32_t p1, p2;
        float from, to;
        int sounds;
    } cases[] = {{2, 4, 0.0f, 40.0f, 1}, {3, 3, 20.0f, 20.0f, 0}};
    for (const auto& c : cases) {
        Survival s;
        s.quiz.Start(DSP_SB_QUALIFIED, (c.p2 << 16) | (c.p1 << 8) | 1);
        EXPECT_EQ(s.quiz.Plays(c.p1 == 2 ? "system_mirk/700000236.adx" : "system_mirk/700000237.adx"), 1);
        CSurvivalEffect* q = s.Wide(SBFX_QUALIFIED);
        for (int i = 0; i < 40 && q->m_sprite.GetClip() == 0; i++) {
            s.env.Step();
        }
        ASSERT_EQ(q->m_sprite.GetClip(), 2);
        float first = -1.0f, last = -1.0f;
        for (int i = 0; i < 300 && q->m_iState != SBFX_IDLE; i++) {
            s.env.Step();
            if (q->m_sprite.GetClip() == 4) {
                first = first < 0.0f ? q->m_sprite.GetFrame() : first;
                last = q->m_sprite.GetFrame();
            }
        }
        EXPECT_EQ(s.quiz.Plays("se/556_kaitoninzu_count.adx"), c.sounds) << c.p1 << c.p2;
        if (c.sounds > 0) {
            EXPECT_LE(first, c.from + 1.0f);
            EXPECT_LE(last, c.to) << "held at the wanted frame";
        } else {
            EXPECT_LT(first, 0.0f) << "held at once: clip 2 again within the frame";
        }
        EXPECT_EQ(s.quiz.State(DSP_SB_QUALIFIED), 0);
    }
}

TEST(SurvivalSet, NothingStartsBeforeTheBankAndTheSetUpIsRedoneAfterTheBanksGo)
{
    wztest::ScreenEnv env;
    wztest::QuizScreen quiz(env);
    CSurvivalEffectSet& set = quiz.Mgr()->m_cues;
    quiz.Start(DSP_SB_RULE);
    env.Step();
    EXPECT_EQ(set.Effect(SBFX_RULE)->m_iState, SBFX_IDLE) << "not set up: the start is ignored";
    EXPECT_EQ(quiz.State(DSP_SB_RULE), 1) << "and its slot runs on";
    wztest::QuizScreen::LoadBank("survival_battle");
    env.Step();
    EXPECT_EQ(set.m_iSetUp, 1);
    quiz.Start(DSP_SB_RULE);
    EXPECT_EQ(set.Effect(SBFX_RULE)->m_iState, SBFX_RUNNING);
    ScrDspMgr_FreeBanks();
    EXPECT_EQ(set.m_iSetUp, 0);
    EXPECT_EQ(set.Effect(SBFX_RULE)->m_iState, SBFX_IDLE) << "nothing runs on the old sprites";
    EXPECT_EQ(set.Effect(SBFX_RULE)->m_iLoaded, 0);
}

class PlayerEffects : public ::testing::Test {
protected:
    PlayerEffects()
    {
        wztest::QuizScreen::LoadBank("survival_battle");
        QuizEffectMgr_Create(env.Controller());
        env.Step();
    }
    ~PlayerEffects() override
    {
        QuizEffectMgr_Delete();
        env.Step();
    }
    // Steps until the effect is idle again (at most 300 frames).
    void RunOut(int32_t position, int32_t kind)
    {
        for (int i = 0; i < 300 && QuizEffectMgr_GetState(position, kind) != SBFX_IDLE; i++) {
            env.Step();
        }
    }
    wztest::ScreenEnv env;
    wztest::QuizGame4P game;
    wztest::QuizScreen quiz{env};
};

TEST_F(PlayerEffects, TwoDesperateSituationsAtOnceSoundOnceAndAgainOnceOneHasEnded)
{
    ASSERT_EQ(QuizEffectMgr_Get()->m_iInitialized, 1);
    QuizEffectMgr_Start(0, QUIZEFFECT_DESPERATE, 0);
    QuizEffectMgr_Start(2, QUIZEFFECT_DESPERATE, 0);
    for (const char* path : {"system_mirk/700000098.adx", "se/555_zetsumei_logo.adx", "se/513_life_alarm.adx"}) {
        EXPECT_EQ(quiz.Plays(path), 1) << path;
    }
    RunOut(0, QUIZEFFECT_DESPERATE);
    QuizEffectMgr_Start(1, QUIZEFFECT_DESPERATE, 0);
    EXPECT_EQ(quiz.Plays("system_mirk/700000098.adx"), 2);
}

TEST_F(PlayerEffects, TheSafeVoiceSpeaksOncePerManager)
{
    QuizEffectMgr_Start(0, QUIZEFFECT_SAFE, 0);
    RunOut(0, QUIZEFFECT_SAFE);
    QuizEffectMgr_Start(1, QUIZEFFECT_SAFE, 0);
    EXPECT_EQ(quiz.Plays("system_mirk/700000108.adx"), 1);
    QuizEffectMgr_Delete();
    env.Step();
    QuizEffectMgr_Create(env.Controller());
    env.Step();
    QuizEffectMgr_Start(3, QUIZEFFECT_SAFE, 0);
    EXPECT_EQ(quiz.Plays("system_mirk/700000108.adx"), 2) << "a new manager speaks again";
}

TEST_F(PlayerEffects, TheKnockOutNamesThePlayerAtItsPositionOrTovi)
{
    game.SetMemberName(1, "ABC");
    game.SetMemberName(2, nullptr);
    const struct {
        int32_t position, value;
        const char* name; // null: no name
        const char* voice;
    } cases[] = {
        {0, 1, "ABC", "system_mirk/700000250.adx"},
        {3, 2, "TOVI", "system_mirk/700000250.adx"},
        {1, 7, nullptr, "system_mirk/700000251.adx"},
    };
    for (const auto& c : cases) {
        env.Sounds().Clear();
        QuizEffectMgr_Start(c.position, QUIZEFFECT_KNOCK_OUT, c.value);
        EXPECT_EQ(quiz.Plays(c.voice), 1) << c.value;
        env.Texts().Clear();
        env.Step();
        std::vector<std::string> texts;
        for (const FontPrintCall& p : env.Texts().Prints()) {
            texts.push_back(p.text);
        }
        EXPECT_EQ(texts, c.name != nullptr ? (std::vector<std::string>{c.name, "を"}) : std::vector<std::string>{})
            << c.value;
        RunOut(c.position, QUIZEFFECT_KNOCK_OUT);
    }
}

TEST_F(PlayerEffects, ALifeCountLoopsAndAStopOnlyMarksItStopping)
{
    QuizEffectMgr_Start(2, QUIZEFFECT_LIFE_COUNT, 0);
    env.Step(100);
    EXPECT_EQ(QuizEffectMgr_GetState(2, QUIZEFFECT_LIFE_COUNT), SBFX_RUNNING);
    EXPECT_EQ(QuizEffectMgr_Stop(2, QUIZEFFECT_LIFE_COUNT), 4);
    env.Step(100);
    EXPECT_EQ(QuizEffectMgr_GetState(2, QUIZEFFECT_LIFE_COUNT), SBFX_STOPPING) << "it stays, drawn";
    EXPECT_EQ(QuizEffectMgr_Stop(1, QUIZEFFECT_LIFE_COUNT), 0) << "an idle effect";
    // An omitted effect told to stop plays on to its end.
    QuizEffectMgr_Start(1, QUIZEFFECT_OMITTED, 0);
    EXPECT_EQ(QuizEffectMgr_Stop(1, QUIZEFFECT_OMITTED), 4);
    int frames = 0;
    for (; frames < 200 && QuizEffectMgr_GetState(1, QUIZEFFECT_OMITTED) != SBFX_IDLE; frames++) {
        env.Step();
    }
    EXPECT_GE(frames, 60) << "clips 0, 2 and 1 to their ends";
}

TEST_F(PlayerEffects, TheOmittedInformationShowsWhereItsOwnSheetPutsItTheOthersAtTheirPosition)
{
    // The omitted information stands where its own sheet places it (the middle, 200 down) from
    // every position; the damage stands at its position's element of the position layout.
    for (const int32_t position : {0, 2}) {
        env.Sprites().Clear();
        QuizEffectMgr_Start(position, QUIZEFFECT_OMITTED_INFO, 1);
        QuizEffectMgr_Start(position, QUIZEFFECT_DAMAGE, 1);
        env.Step(3);
        const CSurvivalEffect* info = QuizEffectMgr_Get()->Effect(position, QUIZEFFECT_OMITTED_INFO);
        EXPECT_EQ(wztest::DrawnAt(env.Sprites(), info->m_sprite), std::make_pair(512, 200)) << position;
        const CSurvivalEffect* damage = QuizEffectMgr_Get()->Effect(position, QUIZEFFECT_DAMAGE);
        EXPECT_NE(wztest::DrawnAt(env.Sprites(), damage->m_sprite), std::make_pair(0, 0)) << position;
        RunOut(position, QUIZEFFECT_OMITTED_INFO);
        RunOut(position, QUIZEFFECT_DAMAGE);
    }
}

TEST_F(PlayerEffects, PositionsOutsideTheSeatsAreRefused)
{
    for (const int32_t position : {-1, 4, 100}) {
        wztest::StderrCapture log;
        QuizEffectMgr_Start(position, QUIZEFFECT_DAMAGE, 3);
        EXPECT_EQ(QuizEffectMgr_Stop(position, QUIZEFFECT_DAMAGE), 0);
        EXPECT_EQ(QuizEffectMgr_GetState(position, QUIZEFFECT_DAMAGE), 0);
        EXPECT_TRUE(log.Contains("refused")) << position;
    }
    QuizEffectMgr_Start(1, 12, 0); // a kind past the last counts as the life count
    EXPECT_EQ(QuizEffectMgr_GetState(1, QUIZEFFECT_LIFE_COUNT), SBFX_RUNNING);
    EXPECT_EQ(QuizEffectMgr_GetState(1, 12), 0);
    QuizEffectMgr_Delete();
    QuizEffectMgr_Start(1, QUIZEFFECT_DAMAGE, 3); // nothing without the manager
    EXPECT_EQ(QuizEffectMgr_GetState(1, QUIZEFFECT_DAMAGE), 0);
}

} // namespace
