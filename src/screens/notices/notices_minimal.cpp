// notices_minimal.cpp -- the least of the special challenges' weights and the store-fight record
#include "screens/notices/notices.h"

#include "framework/prop/pnstring.h"

// Minimal: no special challenge yet.
int32_t SpChallenge_GetKindWeight(int32_t, int32_t, int32_t) { return 0; }
// Minimal: nothing recorded yet.
void SpChallenge_SetCpuCount(int32_t, int32_t) {}
