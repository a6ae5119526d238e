// tutorialstate_test.cpp -- the tutorial's published state as a screen task holds it: running
// until finished, existing until its destructor, quiz shown only while a tutorial exists
#include "game/tutorialstate.h"

#include <gtest/gtest.h>

#include "framework/task/pntask.h"

namespace {

// A tutorial screen as far as its publication goes.
class TutorialScreen : public PnTask {
public:
    explicit TutorialScreen(PnTask* parent, int32_t quizType) : PnTask(parent)
    {
        m_State.quizType = quizType;
        // Only the address is published, so later writes to m_State show in the queries at once,
        // without another attach.
        Tutorial_Attach(&m_State);
    }
    // A destructor's body runs before the members are destroyed, so the pointer is dropped while
    // m_State still exists.
    ~TutorialScreen() override { Tutorial_Detach(&m_State); }
    TutorialState m_State;
};

struct Answers {
    int32_t running, quizShown, quizType;
};
void ExpectAnswers(const Answers& a, const char* when)
{
    EXPECT_EQ(Tutorial_IsRunning(), a.running) << when;
    EXPECT_EQ(Tutorial_IsQuizShown(), a.quizShown) << when;
    EXPECT_EQ(Tutorial_GetQuizType(), a.quizType) << when;
}

TEST(TutorialState, RunsUntilFinishedAndExistsUntilTheSweepDeletesIt)
{
    PnTaskSystem system;
    PnTask* parent = new PnTask(&system);
    ExpectAnswers({0, 0, -1}, "no tutorial yet");
    auto* screen = new TutorialScreen(parent, 16);
    ExpectAnswers({1, 0, 16}, "created");
    screen->m_State.quizShown = 1;
    ExpectAnswers({1, 1, 16}, "its TV frame open");
    screen->m_State.finished = 1;
    ExpectAnswers({0, 1, 16}, "finished while the screen still exists: its type stays readable");
    // Back to 0, or the next check could not tell a killed screen from a finished one: running
    // would be 0 either way.
    screen->m_State.finished = 0;
    screen->Kill();
    ExpectAnswers({1, 1, 16}, "killed, waiting for the sweep");
    system.SweepKilled();
    ExpectAnswers({0, 0, -1}, "deleted");
}

TEST(TutorialState, OnlyThePublishedStateEndsThePublicationAndAScreenlessOneRuns)
{
    TutorialState shown, other;
    shown.quizShown = 1;
    shown.quizType = 3;
    Tutorial_Attach(&shown);
    Tutorial_Detach(&other);
    ExpectAnswers({1, 1, 3}, "another state's end");
    // Running 0 detaches the screenless state alone and ignores the quiz type, so the attached one
    // stays.
    Tutorial_Publish(0, -1);
    ExpectAnswers({1, 1, 3}, "the screenless publication's end");
    // Also needed because shown is a local: the global pointer must not outlive this test's stack
    // frame.
    Tutorial_Detach(&shown);
    ExpectAnswers({0, 0, -1}, "its own end");

    Tutorial_Publish(1, 24);
    ExpectAnswers({1, 0, 24}, "a screenless tutorial");
    Tutorial_Publish(0, -1);
    ExpectAnswers({0, 0, -1}, "and none");
}

} // namespace
