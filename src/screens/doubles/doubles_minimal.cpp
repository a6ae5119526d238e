// doubles_minimal.cpp -- the least of the doubles screens the game flow calls
#include "screens/doubles/doubles.h"

#include "screens/ingame/standins.h"

// Minimal: no pair matching screen yet.
float DoublesMatching_GetMatchingTime() { return 0.0f; }
// Minimal: nothing to delete.
void DoublesMatching_Delete() {}
// Minimal: no screen is made.
void DoublesMatching_Create(PnTask*) {}
// Minimal: the flow runs as if the screen were there.
int32_t DoublesMatching_Exists() { return 1; }
// Minimal: matching (mode 1), never cancelled.
int32_t DoublesMatching_GetMode() { return StandIn_Answer("DoublesMatching_GetMode", 1); }
// Minimal: no matching time (see DoublesMatching_GetMatchingTime).
int32_t DoublesMatching_HasMatchingTime() { return StandIn_Answer("DoublesMatching_HasMatchingTime", 0); }
// Minimal: the confirmation accepted.
int32_t DoublesMatching_GetAnswer() { return StandIn_Answer("DoublesMatching_GetAnswer", 1); }
// Minimal: nothing shown.
void DoublesMatching_ShowPartner(int32_t) {}
// Minimal: nothing shown.
void DoublesMatching_HideConfirm() {}
// Minimal: nothing shown.
void DoublesMatching_SetResult(int32_t) {}
// Minimal: nothing to resume.
void DoublesMatching_Resume() {}
// Minimal: nothing to close.
void DoublesMatching_Close() {}
// Minimal: nothing to finish.
void DoublesMatching_Finish() {}
// Minimal: nothing shown.
void DoublesMatching_StartPairClass() {}
// Minimal: the cursor never moves.
int32_t DoublesMatching_GetCursor(int32_t*) { return 0; }
// Minimal: nothing shown.
void DoublesMatching_SetPartnerCursor(int32_t) {}
// Minimal: the choice is made at once.
int32_t DoublesMatching_IsChoiceMade() { return 1; }
// Minimal: choice 0.
int32_t DoublesMatching_GetChoice() { return StandIn_Answer("DoublesMatching_GetChoice", 0); }
// Minimal: nothing shown.
void DoublesMatching_ApplyPartnerChoice(int32_t a) { StandIn_Report("DoublesMatching_ApplyPartnerChoice", a); }
// Minimal: agreed.
int32_t DoublesMatching_GetDecision() { return 1; }
// Minimal: nothing to decide.
void DoublesMatching_Decide() { StandIn_Report("DoublesMatching_Decide"); }
// Minimal: nothing to restart.
void DoublesMatching_RestartChoice() {}
// Minimal: ended at once.
int32_t DoublesMatching_IsEnd() { return 1; }
// Minimal: nothing of its own yet.
void Doubles_SetupDisplay(PnTask*) {}
// Minimal: reported only; the icons come with the pair screens.
void DoublesStrongWeak_Show(int32_t seat, int32_t kind) { StandIn_Report("DoublesStrongWeak_Show", seat, kind); }
// Minimal: reported only.
void DoublesStrongWeak_Hide(int32_t seat) { StandIn_Report("DoublesStrongWeak_Hide", seat); }
