// tutorialstate.cpp -- the tutorial's published state
#include "game/tutorialstate.h"

namespace {
// Keeps one borrowed pointer to the published tutorial state and answers the queries through it,
// so a state must be detached before it dies. Detaching compares addresses: ending a state that
// has already been replaced leaves the newer one published.
const TutorialState* g_pTutorial = nullptr;
TutorialState g_screenless;
} // namespace

void Tutorial_Attach(TutorialState* state) { g_pTutorial = state; }

void Tutorial_Detach(const TutorialState* state)
{
    if (g_pTutorial == state) {
        g_pTutorial = nullptr;
    }
}

int32_t Tutorial_IsRunning() { return g_pTutorial != nullptr && g_pTutorial->finished == 0 ? 1 : 0; }

int32_t Tutorial_IsQuizShown() { return g_pTutorial != nullptr ? g_pTutorial->quizShown : 0; }

int32_t Tutorial_GetQuizType() { return g_pTutorial != nullptr ? g_pTutorial->quizType : -1; }

void Tutorial_Publish(int32_t running, int32_t quizType)
{
    if (running == 0) {
        Tutorial_Detach(&g_screenless);
        return;
    }
    // Starts from the defaults, so no flag of an earlier publication carries over.
    g_screenless = TutorialState{};
    g_screenless.quizType = quizType;
    Tutorial_Attach(&g_screenless);
}
