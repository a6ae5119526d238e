// tutorialstate.h -- what the tutorial screen publishes for everyone below it: whether a tutorial
// runs, whether it shows its quiz, and of which quiz kind (the screen itself is above the quiz it
// demonstrates; the lesson's windows the quiz modes drive are displays/ingame/tutorial.h)
//
//   class CTutorial : public PnTask { TutorialState m_State; ... };
//   CTutorial::CTutorial(...) { Tutorial_Attach(&m_State); }       // the tutorial exists
//   m_State.quizShown = 1; ... m_State.finished = 1;                // as its states pass
//   CTutorial::~CTutorial() { Tutorial_Detach(&m_State); }          // and no longer
#pragma once

#include <cstdint>

// The tutorial screen's published members.
struct TutorialState {
    int32_t finished = 0;  // 1 once its closing states are over
    int32_t quizShown = 0; // 1 from the opening of its TV frame to its closing
    int32_t quizType = -1; // the quiz kind it demonstrates
};

// The tutorial screen's constructor makes its state the published one; its destructor ends that
// (a state that is not the published one changes nothing). At most one tutorial exists at a time.
void Tutorial_Attach(TutorialState* state);
void Tutorial_Detach(const TutorialState* state);

// 1 while a tutorial exists and has not finished.
int32_t Tutorial_IsRunning();
// The tutorial's quiz-shown flag; 0 without a tutorial.
int32_t Tutorial_IsQuizShown();
// The tutorial's quiz kind (also once finished), -1 without a tutorial.
int32_t Tutorial_GetQuizType();

// The publication of a tutorial that has no screen yet (the least tutorial's, and tests'): one of
// the quiz kind runs (running 1), or none exists (0).
void Tutorial_Publish(int32_t running, int32_t quizType);
