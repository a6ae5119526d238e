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
// Minimal: nothing of its own yet.
void ChallengeEvent_SelectToday() {}
// Minimal: nothing of its own yet: 0.
int32_t LocalEventCtrl_IsEventSet(int32_t) { return 0; }
// Minimal: nothing of its own yet: 0.
int32_t StoreFight_GetFigure(int32_t) { return 0; }
