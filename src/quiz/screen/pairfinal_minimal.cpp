// pairfinal_minimal.cpp -- the final-round screen's end, state and gauge motion as the manager
// asks them, and the least of the member display's state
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
// The gauges' active frames: the manager waits until both have run out.
float PairFinalRound_GetMotion(int32_t i)
{
    const CPairFinalRound* s = PairFinalRound_Get();
    return s != nullptr && i >= 0 && i < 2 ? s->m_fGaugeWait[i] : 0.0f;
}
// Minimal: shown at once.
int32_t ScrDspMgr_IsMemberDisplayShown() { return 1; }
