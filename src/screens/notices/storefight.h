// storefight.h -- the store fight's menu, matching scene and result screen
#pragma once

#include <cstdint>

class CPlayerData;
class PnTask;

void StoreFightMenu_Create(PnTask* parent);
void StoreFightMenu_Delete();
// The game over's calls: a side's plate closed, the page's parts closed.
void StoreFightMenu_ClosePlate(int32_t side, int32_t animate);
void StoreFightMenu_ClosePageParts();
// Both sides' handicap marks played, hidden.
void StoreFightMenu_PlayHandicapMarks();
void StoreFightMenu_HideHandicapMarks();
int32_t StoreFightMenu_IsReady();
void StoreFightMenu_SelectPage(int32_t page);
// The stage presentation of the scene's two stage animations (mode 0-35).
void StoreFightMenu_SetStageMode(int32_t mode);
int32_t StoreFightMenu_IsPageDone(int32_t page);
int32_t StoreFightMenu_GetHandicap(int32_t page, int32_t vs);
int32_t StoreFightMenu_GetRivalHandicap(int32_t page, int32_t vs);
int32_t StoreFightMenu_HasSpecialRule(int32_t vs);
void StoreFightMenu_ShowSpecialRule(int32_t vs);
void StoreFightMenu_ShowFinalResult(int32_t r0, int32_t r1, int32_t r2);
void StoreFightMenu_LogVsStart();
void StoreFightMenu_ShowRecord(int32_t side, const CPlayerData* record);
void StoreFightMenu_Command(int32_t command);
void StoreFightMenu_ClearSide(int32_t side);
void StoreFightMenu_SetStarted(int32_t flag);
int32_t StoreFightMenu_IsStarted();
// The selected store match, below 0 none.
int32_t StoreFightMenu_GetSelection();
void StoreFightMenu_SetRecords(const CPlayerData* own, const CPlayerData* rival);
void StoreFightMenu_ApplyResult();
int32_t StoreFightMenu_GetPedestalState();
void StoreFightMenu_TimeOut();
void StoreFightScene_Create(PnTask* parent);
int32_t StoreFightScene_IsReady();
void StoreFightScene_ShowConfirm();
void StoreFightScene_ShowWait();
int32_t StoreFightScene_IsWaiting();
// The player's answer to the match: 0 none yet, 1 accepted, 2 declined.
int32_t StoreFightScene_GetAnswer();
int32_t StoreFightScene_HasMatchingTime();
int32_t StoreFightScene_GetMatchingTime();
void StoreFightScene_SetAccepted(int32_t accepted);
void StoreFightScene_Restart();
void StoreFightScene_Delete();
void StoreFightResult_Create(PnTask* parent);
int32_t StoreFightResult_IsGone();
