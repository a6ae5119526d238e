// dspsurvival.cpp -- the survival battle's screen-wide effects as display slots 113-125: each
// start hands the slot's word to the manager's effect set, which stops the slot when its effect
// has finished; the start wipe takes the round and the last-round flag and closes on a -1
#include "displays/quizscreen/scrdspmgr.h"
#include "game/gamemgr.h"

namespace {

// The effect set's request of each slot 113-125 (-1: the slot starts none).
constexpr int32_t kRequests[DSP_SB_OMITTED_PERSONS - DSP_SB_START_WIPE + 1] = {
    0, 1, -1, 2, 3, 5, 6, 7, 4, -1, 8, 9, 10,
};
constexpr int32_t kCloseWipe = -1;

} // namespace

void ScrDspMgr::StartWipeStart(ScrDspSlot* s)
{
    s->m_aArg[0] = (GameMgr2_GetRound() & 0xFF) + 256 * (GameMgr2_IsLastRound() ? 1 : 0);
    m_cues.StartBySlot(0, &s->m_aArg[0]);
    s->m_aArg[0] = 0;
}

void ScrDspMgr::StartWipeUpdate(ScrDspSlot* s)
{
    if (s->m_aArg[0] == kCloseWipe) {
        m_cues.StopEffect(0);
        s->m_aArg[0] = 0;
    }
}

void ScrDspMgr::SurvivalStart(ScrDspSlot* s)
{
    const int32_t request = kRequests[SlotOf(s) - DSP_SB_START_WIPE];
    if (request >= 0) {
        m_cues.StartBySlot(request, &s->m_aArg[0]);
    }
}
