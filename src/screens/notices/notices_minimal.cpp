// notices_minimal.cpp -- the least of the notice screen, the limited special match, today's challenge event, the local
// events' lists and the store-fight record
#include "screens/notices/notices.h"

// Minimal: nothing of its own yet.
void Information_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void LimitedSpMatch_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void LimitedSpMatch_Delete() {}
// Minimal: nothing of its own yet.
void LimitedSpMatch_ResetPlay() {}
// Minimal: no match yet.
const int32_t* LimitedSpMatch_GetCurrent() { return nullptr; }
// Minimal: nothing of its own yet.
void ChallengeEvent_SelectToday() {}
// Minimal: nothing of its own yet: 0.
int32_t LocalEventCtrl_IsEventSet(int32_t) { return 0; }
// Minimal: nothing of its own yet: 0.
int32_t StoreFight_GetFigure(int32_t) { return 0; }

// Minimal: no event: normal.
int32_t LocalEventCtrl_GetBattleType() { return 0; }
// Minimal: no event: kind 0.
int32_t LocalEventCtrl_GetQuizKind(int32_t) { return 0; }
// Minimal: no event: kind 0.
int32_t LocalEventCtrl_GetStoreQuizKind(int32_t) { return 0; }
// Minimal: no special challenge yet.
int32_t SpChallenge_IsOpen() { return 0; }
// Minimal: no special challenge yet.
int32_t SpChallenge_GetKindWeight(int32_t, int32_t, int32_t) { return 0; }
// Minimal: nothing recorded yet.
void SpChallenge_SetCpuCount(int32_t, int32_t) {}
// Minimal: no event: all 0.
void LocalEventCtrl_GetInfo(int32_t out[6])
{
    for (int32_t i = 0; i < 6; ++i) {
        out[i] = 0;
    }
}
