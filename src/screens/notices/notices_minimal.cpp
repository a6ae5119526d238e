// notices_minimal.cpp -- the least of the special challenges' screens and weights and the store-fight record
#include "screens/notices/notices.h"

#include "framework/prop/pnstring.h"
#include "screens/ingame/standins.h"

// Minimal: no result screen yet: nothing shows and it is at its end at once.
void SpChallengeResult_Create(PnTask*, int32_t, int32_t, int32_t, int32_t, int32_t)
{
    StandIn_Report("SpChallengeResult_Create");
}
// Minimal: see SpChallengeResult_Create.
int32_t SpChallengeResult_IsEnd() { return 1; }
// Minimal: see SpChallengeResult_Create.
void SpChallengeResult_Kill() {}

// Minimal: no special challenge yet.
int32_t SpChallenge_GetKindWeight(int32_t, int32_t, int32_t) { return 0; }
// Minimal: nothing recorded yet.
void SpChallenge_SetCpuCount(int32_t, int32_t) {}
