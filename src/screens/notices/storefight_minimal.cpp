// storefight_minimal.cpp -- the least of the store fight's menu, matching scene and result screen
#include "screens/notices/storefight.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void StoreFightMenu_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t StoreFightMenu_IsReady() { return 1; }
// Minimal: nothing of its own yet.
void StoreFightMenu_SelectPage(int32_t) {}
// Minimal: 1 until the screen exists.
int32_t StoreFightMenu_IsPageDone(int32_t) { return 1; }
// Minimal: 0 until the screen exists.
int32_t StoreFightMenu_GetHandicap(int32_t, int32_t) { return 0; }
// Minimal: 0 until the screen exists.
int32_t StoreFightMenu_GetRivalHandicap(int32_t, int32_t) { return 0; }
// Minimal: 0 until the screen exists.
int32_t StoreFightMenu_HasSpecialRule(int32_t vs) { return StandIn_Answer("StoreFightMenu_HasSpecialRule", 0, vs); }
// Minimal: nothing of its own yet.
void StoreFightMenu_ShowSpecialRule(int32_t) {}
// Minimal: nothing of its own yet.
void StoreFightMenu_ShowFinalResult(int32_t a, int32_t b, int32_t c)
{
    StandIn_Report("StoreFightMenu_ShowFinalResult", a, b, c);
}
// Minimal: nothing of its own yet.
void StoreFightMenu_LogVsStart() {}
// Minimal: nothing of its own yet.
void StoreFightMenu_ShowRecord(int32_t, const CPlayerData*) {}
// Minimal: nothing of its own yet.
void StoreFightMenu_Command(int32_t) {}
// Minimal: nothing of its own yet.
void StoreFightMenu_ClearSide(int32_t) {}
// Minimal: nothing of its own yet.
void StoreFightMenu_SetStarted(int32_t) {}
// Minimal: 0 until the screen exists.
int32_t StoreFightMenu_IsStarted() { return 0; }
// Minimal: -1 until the screen exists.
int32_t StoreFightMenu_GetSelection() { return -1; }
// Minimal: nothing of its own yet.
void StoreFightMenu_SetRecords(const CPlayerData*, const CPlayerData*) {}
// Minimal: nothing of its own yet.
void StoreFightMenu_ApplyResult() {}
// Minimal: 1 until the screen exists.
int32_t StoreFightMenu_GetPedestalState() { return 1; }
// Minimal: nothing of its own yet.
void StoreFightMenu_TimeOut() {}
// Minimal: nothing of its own yet.
void StoreFightScene_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t StoreFightScene_IsReady() { return 1; }
// Minimal: nothing of its own yet.
void StoreFightScene_ShowConfirm() {}
// Minimal: nothing of its own yet.
void StoreFightScene_ShowWait() {}
// Minimal: 1 until the screen exists.
int32_t StoreFightScene_IsWaiting() { return 1; }
// Minimal: the player's stand-in answers 1 at once.
int32_t StoreFightScene_GetAnswer() { return StandIn_Answer("StoreFightScene_GetAnswer", 1); }
// Minimal: 1 until the screen exists.
int32_t StoreFightScene_HasMatchingTime() { return 1; }
// Minimal: 0 until the screen exists.
int32_t StoreFightScene_GetMatchingTime() { return StandIn_Answer("StoreFightScene_GetMatchingTime", 0); }
// Minimal: nothing of its own yet.
void StoreFightScene_SetAccepted(int32_t) {}
// Minimal: nothing of its own yet.
void StoreFightScene_Restart() {}
// Minimal: nothing of its own yet.
void StoreFightScene_Delete() {}
// Minimal: nothing of its own yet.
void StoreFightResult_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t StoreFightResult_IsGone() { return 1; }

// Minimal: reported only; the marks come with the store-fight menu.
void StoreFightMenu_PlayHandicapMarks() { StandIn_Report("StoreFightMenu_PlayHandicapMarks"); }
// Minimal: reported only.
void StoreFightMenu_HideHandicapMarks() { StandIn_Report("StoreFightMenu_HideHandicapMarks"); }
