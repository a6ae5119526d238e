// quizeffect_minimal.cpp -- the least of the per-player quiz effects
#include "quiz/screen/quizeffect.h"

#include "screens/standin.h"

// Minimal: recorded; no effects drawn yet.
void QuizEffectMgr_Start(int32_t position, int32_t kind, int32_t value)
{
    if (position >= 0 && position < 4) {
        ScreenStandIn_Record("QuizEffectMgr_Start", position, kind, value);
    }
}
// Minimal: see QuizEffectMgr_Start.
void QuizEffectMgr_Stop(int32_t position, int32_t kind)
{
    if (position >= 0 && position < 4) {
        ScreenStandIn_Record("QuizEffectMgr_Stop", position, kind);
    }
}
