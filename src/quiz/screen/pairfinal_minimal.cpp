// pairfinal_minimal.cpp -- the final-round screen's end and state as the manager asks them, and
// the least of its motion values and of the member display's state
#include "quiz/screen/pairfinal.h"

#include "quiz/screen/pairfinalround.h"

void PairFinalRound_Delete()
{
    if (CPairFinalRound* s = PairFinalRound_Get()) {
        s->Kill();
    }
}
int32_t PairFinalRound_GetState()
{
    const CPairFinalRound* s = PairFinalRound_Get();
    return s != nullptr ? s->m_iState : PAIRFINAL_IDLE;
}
// Minimal: at rest.
float PairFinalRound_GetMotion(int32_t) { return 0.0f; }
// Minimal: shown at once.
int32_t ScrDspMgr_IsMemberDisplayShown() { return 1; }
