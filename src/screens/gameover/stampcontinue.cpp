// stampcontinue.cpp -- the stamp-card continue (placeholder until its screen lands)
#include "screens/gameover/gameover.h"

#include "screens/ingame/standins.h"

// Minimal: no screen is made.
int32_t StampContinue_Create(PnTask*, int32_t, float) { return 1; }
// Minimal: scripted; without a screen the player ends.
int32_t StampContinue_GetResult() { return StandIn_Answer("Continue_GetResult", STAMPCONTINUE_NO); }
PnTask* StampContinue_GetInstance() { return nullptr; }
int32_t StampContinue_Kill() { return 0; }
int32_t StampContinue_GetStampCount(int32_t) { return 0; }
