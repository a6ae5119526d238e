// versus.h -- the versus intros, the result screens, the play-off screen, the score count-up and the result pages of a
// one-against-one game
#pragma once

#include <cstdint>

class PnTask;
struct GameMgrScoreState;

void VsMgr_Create(PnTask* parent);
int32_t VsMgr_IsReady();
int32_t VsMgr_Start();
void VsMgr_Release();
int32_t VsMgr_GetSpecialMatch();
void VsChampionship_Create(PnTask* parent);
int32_t VsChampionship_IsReady();
void VsChampionship_Release();
void VsResult2P_Create(PnTask* parent);
int32_t VsResult_IsGone();
void VsEventResult_Create(PnTask* parent);
int32_t VsEventResult_IsGone();
void PlayOffSelect_Create(PnTask* parent, int32_t form, int32_t own, int32_t rival);
int32_t PlayOffSelect_IsDone();
void PlayOffSelect_Delete();
// The count-up of the quiz's gains (its states in the record's state word; 0 idle).
void ScoreAdd_Start(GameMgrScoreState* state, int32_t own, int32_t rival);
void ScoreAdd_Update(GameMgrScoreState* state);
void ScoreAdd_SetReach(GameMgrScoreState* state, int32_t limit, int32_t points);
void GameResult_Create(PnTask* parent, int32_t mode);
void GameResultCom_Create(PnTask* parent);
