// lessons4p_test.cpp -- the six four-player lessons, one table: each plays its script to the end
// whatever is touched, and sends, scores and records nothing; the bomb lesson's short opening draw
#include <gtest/gtest.h>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "quiz/modes4p/amanojaku4p.h"
#include "quiz/modes4p/bombpressing4p.h"
#include "quiz/modes4p/dividealike4p.h"
#include "quiz/modes4p/modes4p_testing.h"
#include "quiz/modes4p/tatoudoubt4p.h"
#include "quiz/modes4p/tatouturn4p.h"
#include "quiz/modes4p/tsumikasane4p.h"
#include "quiz/submgr/bombroulette.h"

namespace {

using modes4ptest::AnswerTime;
using modes4ptest::FourEnv;

// Runs each lesson from a table row through one parameterised test, then checks separately what
// the bomb lesson sets off at its start. Both tests prepare the parameters, the four-seat
// environment, the question and the tutorial state before they construct the mode, then step the
// environment and read the outcome from its managers and logs.
struct LessonCase {
    const char* name;
    int32_t kind;
    CQuiz4PBase* (*make)(PnTask* parent);
};

const LessonCase kLessons[] = {
    {"avoid", 17, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PAmanojaku(p, 1000000, 3, 1); }},
    {"count", 19, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PTsumikasane(p, 1000000, 3, 1); }},
    {"turn", 23, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PTatouTurn(p, 1000000, 3, 1); }},
    {"bluffing", 25, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PTatouDoubt(p, 1000000, 3, 1); }},
    {"bomb", 26, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PBombPressing(p, 1000000, 3, 1); }},
    {"divide", 27, [](PnTask* p) -> CQuiz4PBase* { return new CQuiz4PDivideAlike(p, 1000000, 3, 1); }},
};

class Lessons4P : public testing::TestWithParam<LessonCase> {};

TEST_P(Lessons4P, TheScriptRunsToItsEndAndNothingIsSentScoredOrRecorded)
{
    // Declared before the environment so that it is destroyed after it, which keeps the parameter
    // object in place during the environment's teardown. 1000 hundredths are 10 seconds.
    AnswerTime time(1000);
    FourEnv env(0, {1, 2, 3, 3}, 1);
    QuizPack::Question q;
    q.texts[0] = "Q";
    for (int32_t i = 0; i < 10; i++) {
        q.choices.push_back({i < 5 ? 0x1u : 0x0u, -1, 0, "C" + std::to_string(i)});
    }
    env.Questions({q}, {1});
    // The panel manager, the match manager and the tutorial state all get the same kind before the
    // mode is made.
    env.Panels().Mgr()->m_iQuizKind = GetParam().kind;
    env.SetQuizKind(GetParam().kind);
    tuttest::Run(1, GetParam().kind);
    // With a score other than 0, a reset would show as well as an addition.
    env.SetScore(0, 7);
    CQuiz4PBase* mode = GetParam().make(env.Mode());
    // Cleared after construction, so the loop ends only on an end flagged while stepping.
    env.Panels().Mgr()->m_iQuizEnded = 0;
    const size_t bookLines = env.BookLines().size();
    int frames = 0;
    // Each pass steps twice, once touched and once released, so a lesson has up to 12000 steps to
    // finish.
    for (; frames < 6000 && !env.Panels().Mgr()->m_iQuizEnded; frames++) {
        // A player touching all over the screen changes nothing of the script.
        env.Panels().Touch(float(200 + (frames * 37) % 700), float(300 + (frames * 53) % 400));
        env.Step();
        env.Panels().Untouch();
        env.Step();
    }
    EXPECT_EQ(env.Panels().Mgr()->m_iQuizEnded, 1) << "the lesson finished after " << frames << " frames";
    EXPECT_TRUE(env.Party().SentQuiz().empty());
    EXPECT_TRUE(env.Scores().empty());
    EXPECT_EQ(env.Score(0), 7);
    EXPECT_TRUE(env.PlayRecords().empty());
    EXPECT_EQ(env.BookLines().size(), bookLines);
    EXPECT_NE(mode->GetState(), 0);
}

// The case name becomes the test's suffix, so it must be unique and hold no spaces.
INSTANTIATE_TEST_SUITE_P(Modes, Lessons4P, testing::ValuesIn(kLessons),
                         [](const testing::TestParamInfo<LessonCase>& i) { return std::string(i.param.name); });

TEST(BombLesson4P, TheLessonStartsTheBombsShortOpeningDraw)
{
    AnswerTime time(1000);
    FourEnv env(0, {1, 2, 3, 3}, 1);
    QuizPack::Question q;
    q.texts[0] = "Q";
    q.choices = {{0x1, -1, 0, "A"}, {0x0, -1, 0, "B"}, {0x0, -1, 0, "C"}};
    env.Questions({q}, {1});
    env.Panels().Mgr()->m_iQuizKind = 26;
    tuttest::Run(1, 26);
    auto* bomb = static_cast<CBombRouletteSubMgr*>(CBombRouletteSubMgr::Create(env.Panels().Mgr(), 26));
    // Put in place before the mode is made, because the draw state checked below is read from this
    // object.
    env.Panels().Mgr()->m_pSubMgr = bomb;
    ASSERT_EQ(bomb->m_iDrawState, 0) << "nothing drawing yet";
    new CQuiz4PBombPressing(env.Mode(), 1000000, 3, 1);
    env.Step();
    EXPECT_GE(bomb->m_iDrawState, 1001) << "the short draw, without its text";
    EXPECT_EQ(BombRouletteSubMgr_IsDrawDone(), 0) << "(its sprites, not loaded here, end it)";
}

} // namespace
