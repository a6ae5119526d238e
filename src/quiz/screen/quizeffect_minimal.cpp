// quizeffect_minimal.cpp -- the least of the per-player quiz effects
#include "quiz/screen/quizeffect.h"

#include "screens/standins.h"

// Minimal: recorded; no effects drawn yet.
void QuizEffectMgr_Start(int32_t position, int32_t kind, int32_t value)
{
    if (position >= 0 && position < 4) {
        StandIn_Report("QuizEffectMgr_Start", position, kind, value);
    }
}
// Minimal: see QuizEffectMgr_Start.
void QuizEffectMgr_Stop(int32_t position, int32_t kind)
{
    if (position >= 0 && position < 4) {
        StandIn_Report("QuizEffectMgr_Stop", position, kind);
    }
}
