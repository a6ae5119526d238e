// storefight.h -- the in-store battle: the menu task (CStoreFightMenu) with its seventeen pages and
// the pairing record, the handicap queries, the waiting scene (CStoreFightScene) and the VS result
// (CStoreFightVsResult)
//
//   StoreFightMenu_Create(gameFlow);  StoreFightMenu_SetPage(1);  ... StoreFightMenu_IsPageDone(1) ...
//   StoreFightMenu_SetPlayers(own, rival);  StoreFightMenu_SetPage(3);  ...
//   StoreFightMenu_SetRoundResults(r1, r2, r3);  StoreFightMenu_SetPage(12);  StoreFightMenu_ApplyResult();
//   StoreFightScene_Create(gameFlow);  StoreFightScene_OpenConfirm();  StoreFightScene_GetAnswer() ...
//   StoreFightVsResult_Create(matchManager);  ... StoreFightVsResult_IsAbsent() ...
#pragma once

#include <cstdint>

class CPlayerData;
class PnTask;

constexpr int32_t STOREFIGHT_PAGES = 17;

// ---- the menu task
void StoreFightMenu_Create(PnTask* parent);
void StoreFightMenu_Delete();
// Page 0-16: requested (its done flag cleared unless it is the current page); another value drops
// the request.
void StoreFightMenu_SetPage(int32_t page);
// 1 for a page outside 0-16 and without a menu.
int32_t StoreFightMenu_IsPageDone(int32_t page);
int32_t StoreFightMenu_IsReady();
int32_t StoreFightMenu_GetFlowFlag();
void StoreFightMenu_SetFlowFlag(int32_t value);
void StoreFightMenu_SetPlayers(CPlayerData* own, CPlayerData* rival);
// Side 0 own, 1 rival; close set closes that side's plate, else shows it (a given player data
// becomes that side's player).
void StoreFightMenu_ShowNamePlate(int32_t side, int32_t close, CPlayerData* player);
void StoreFightMenu_SetPose(int32_t pose);
int32_t StoreFightMenu_GetPose();
// The menu's 3D parts (title camera in layer 61, stage, seats and fire in 49, the second fire in
// 0): stepped, updated by the frame delta, queued. The menu's own task runs them (its draw's
// second pass, its update, its draw) in the character trunk's beat: once a frame for each trunk
// display that runs that phase, so they stand still without a trunk display or while it is paused.
void StoreFightMenu_StepModels();
void StoreFightMenu_UpdateModels();
void StoreFightMenu_DrawModels();
// -1 for a human rival and without a menu.
int32_t StoreFightMenu_GetCpuLevel();
int32_t StoreFightMenu_GetMeetingKind();
// Round results 1 own win, 0 own loss, 2 draw, 3 not played.
void StoreFightMenu_SetRoundResults(int32_t r1, int32_t r2, int32_t r3);
int32_t StoreFightMenu_GetRoundStat(int32_t kind);
void StoreFightMenu_SendVsInfo();
void StoreFightMenu_ApplyResult();

// The handicap negotiation's records from the rival (TM_SEQUENCE: value, member, code): 1 for its
// hello, 2 when the record filled its slot of received, 0 when it is left (another member's, a
// code of no slot, a handicap outside the states 0-6).
constexpr int32_t STOREFIGHT_RECEIVED = 7;
int32_t StoreFight_TakeRecord(const int32_t in[3], int32_t rival, int32_t received[STOREFIGHT_RECEIVED]);
// Handicap queries: kind 0 genre, 1 points; the VS number as GameMgr_GetVsNo gives it.
int32_t StoreFightMenu_GetHandicap(int32_t kind, int32_t vs);
int32_t StoreFightMenu_GetRivalHandicap(int32_t kind, int32_t vs);
int32_t StoreFightMenu_IsHandicapActive(int32_t kind, int32_t vs);
void StoreFightMenu_CancelHandicap();
// What the handicap page asks of this cabinet's player now: nothing (not on the page), to wait,
// to choose a handicap (the requester's buttons take a touch), or to answer the request (the asked
// side's yes and no).
enum StoreFightHandicapTurn : int32_t {
    STOREFIGHT_TURN_NONE,
    STOREFIGHT_TURN_WAIT,
    STOREFIGHT_TURN_CHOICE,
    STOREFIGHT_TURN_ANSWER,
};
int32_t StoreFightMenu_GetHandicapTurn();
void StoreFightMenu_ShowHandicapInfo(int32_t kind);
void StoreFightMenu_HideHandicapInfo();
void StoreFightMenu_HideHandicapWindows();
void StoreFightMenu_CloseContinue();

// ---- the waiting and confirmation scene
void StoreFightScene_Create(PnTask* parent);
void StoreFightScene_Delete();
int32_t StoreFightScene_IsReady();
// Remaining waiting time in frames.
float StoreFightScene_GetCountDown();
int32_t StoreFightScene_IsWaiting();
void StoreFightScene_OpenConfirm();
void StoreFightScene_TimeOut();
// The player's answer: 0 none yet, 1 YES (also by time-out), 2 NO.
int32_t StoreFightScene_GetAnswer();
void StoreFightScene_SetMatchResult(int32_t matched);
void StoreFightScene_Restart();
int32_t StoreFightScene_IsFinished();

// ---- the VS result
void StoreFightVsResult_Create(PnTask* parent);
int32_t StoreFightVsResult_IsAbsent();

// ---- the names the game flow, the match managers and the flow screens call these by
inline void StoreFightMenu_SelectPage(int32_t page) { StoreFightMenu_SetPage(page); }
inline void StoreFightMenu_ClosePlate(int32_t side, int32_t) { StoreFightMenu_ShowNamePlate(side, 1, nullptr); }
inline void StoreFightMenu_ClearSide(int32_t side) { StoreFightMenu_ShowNamePlate(side, 1, nullptr); }
inline void StoreFightMenu_ShowRecord(int32_t side, const CPlayerData* player)
{
    StoreFightMenu_ShowNamePlate(side, 0, const_cast<CPlayerData*>(player));
}
inline void StoreFightMenu_ClosePageParts() { StoreFightMenu_CloseContinue(); }
// The quiz screen's display queue shows the point handicaps before a round.
inline void StoreFightMenu_PlayHandicapMarks() { StoreFightMenu_ShowHandicapInfo(1); }
inline void StoreFightMenu_HideHandicapMarks() { StoreFightMenu_HideHandicapInfo(); }
inline void StoreFightMenu_SetStageMode(int32_t pose) { StoreFightMenu_SetPose(pose); }
inline void StoreFightMenu_Command(int32_t pose) { StoreFightMenu_SetPose(pose); }
inline int32_t StoreFightMenu_GetPedestalState() { return StoreFightMenu_GetPose(); }
inline int32_t StoreFightMenu_HasSpecialRule(int32_t vs) { return StoreFightMenu_IsHandicapActive(1, vs); }
inline void StoreFightMenu_ShowSpecialRule(int32_t) { StoreFightMenu_ShowHandicapInfo(1); }
inline void StoreFightMenu_ShowFinalResult(int32_t r1, int32_t r2, int32_t r3)
{
    StoreFightMenu_SetRoundResults(r1, r2, r3);
}
inline void StoreFightMenu_LogVsStart() { StoreFightMenu_SendVsInfo(); }
inline void StoreFightMenu_SetStarted(int32_t flag) { StoreFightMenu_SetFlowFlag(flag); }
inline int32_t StoreFightMenu_IsStarted() { return StoreFightMenu_GetFlowFlag(); }
// Below 0: a human rival.
inline int32_t StoreFightMenu_GetSelection() { return StoreFightMenu_GetCpuLevel(); }
inline void StoreFightMenu_SetRecords(const CPlayerData* own, const CPlayerData* rival)
{
    StoreFightMenu_SetPlayers(const_cast<CPlayerData*>(own), const_cast<CPlayerData*>(rival));
}
inline void StoreFightMenu_TimeOut() { StoreFightMenu_CancelHandicap(); }
inline void StoreFightScene_ShowConfirm() { StoreFightScene_OpenConfirm(); }
inline void StoreFightScene_ShowWait() { StoreFightScene_TimeOut(); }
inline int32_t StoreFightScene_HasMatchingTime() { return StoreFightScene_GetCountDown() > 0.0f ? 1 : 0; }
// The waiting time left in whole seconds (exchanged with the rival's cabinet).
int32_t StoreFightScene_GetMatchingTime();
inline void StoreFightScene_SetAccepted(int32_t matched) { StoreFightScene_SetMatchResult(matched); }
inline void StoreFightResult_Create(PnTask* parent) { StoreFightVsResult_Create(parent); }
inline int32_t StoreFightResult_IsGone() { return StoreFightVsResult_IsAbsent(); }
