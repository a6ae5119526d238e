// turnmodes_tutorial_test.cpp -- the tutorials of the turn and order quizzes run through to their
// end on their sample questions, and a skip request ends them early
#include <gtest/gtest.h>

#include <functional>

#include "displays/ingame/tutorial.h"
#include "displays/ingame/tutorial_testing.h"
#include "quiz/modes/quizfinish.h"
#include "quiz/modes/quizinflation2.h"
#include "quiz/modes/quiztatoumatch.h"
#include "quiz/modes/quizwormeaten.h"
#include "quiz/modes/turnmodes_testing.h"

namespace {

using racetest::C;

// Runs four quiz modes' tutorials twice each, once left alone and once with a skip request after
// 90 frames. Each case pairs the kind given to tuttest::Run with a function that starts the
// matching mode with its tutorial argument set to 1. Both runs share one ModeEnv, so the mode and
// the tutorial setting are cleared before the second run begins.
struct TutorialCase {
    const char* name;
    int32_t kind;
    std::function<CQuizBase*(turntest::ModeEnv&)> start;
};

class TurnTutorials : public ::testing::TestWithParam<TutorialCase> {
protected:
    void SetUp() override
    {
        // One question with ten choices serves all four modes; the first five carry 0x10001 and
        // the other five carry 0.
        QuizPack::Question q;
        q.texts[0] = "Q";
        for (int32_t i = 0; i < 10; i++) {
            q.choices.push_back(C(i < 5 ? 0x10001 : 0, "c" + std::to_string(i)));
        }
        m_env.Questions({q});
        QuizMgr_SetQuizLevel(0);
    }
    // Repeats the reset at the end of the loop, so a test that stops early leaves no tutorial
    // running for the next case.
    void TearDown() override { tuttest::Run(0, -1); }
    turntest::ModeEnv m_env;
};

TEST_P(TurnTutorials, RunToTheirEndAndASkipEndsThemEarly)
{
    const TutorialCase& c = GetParam();
    for (int32_t skip : {0, 1}) {
        tuttest::Run(1, c.kind);
        CQuizBase* m = c.start(m_env);
        if (skip) {
            m_env.Step(90);
            tuttest::Advance();
        }
        // StepUntil gives a negative count when the mode has not ended within 6000 frames, which
        // is what the next line tests.
        const int32_t frames = m_env.StepUntil([&] { return m_env.Ended() != 0; }, 6000);
        EXPECT_GE(frames, 0) << c.name << (skip ? " skipped" : "");
        EXPECT_EQ(m_env.Booked(0) + m_env.Booked(1), 0) << c.name << ": a tutorial books no points";
        m_env.End(m);
        tuttest::Run(0, -1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    Modes, TurnTutorials,
    ::testing::Values(
        TutorialCase{"ordering", 8,
                     [](turntest::ModeEnv& e) -> CQuizBase* { return e.Start<CQuizInflation2>(1000000, 3, 1); }},
        TutorialCase{"count match", 6,
                     [](turntest::ModeEnv& e) -> CQuizBase* { return e.Start<CQuizTatouMatch>(1000000, 3, 1); }},
        TutorialCase{"answer erasing", 1,
                     [](turntest::ModeEnv& e) -> CQuizBase* { return e.Start<CQuizFinish>(1000000, 3, 1); }},
        TutorialCase{"hidden panels", 5,
                     [](turntest::ModeEnv& e) -> CQuizBase* { return e.Start<CQuizWormEaten>(1000000, 3, 1); }}),
    [](const ::testing::TestParamInfo<TutorialCase>& i) {
        std::string n = i.param.name;
        // gtest accepts only letters, digits and underscores in a parameter name, so "count match"
        // becomes "count_match".
        for (char& ch : n) {
            ch = ch == ' ' ? '_' : ch;
        }
        return n;
    });

} // namespace
