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
// The four-player round result (its end, its close and its display slots), the match result
// screen, the match intro, the league screen (forms 0-3), the continue and game-over screens.
void RoundResult_Create(PnTask* parent);
int32_t RoundResult_IsClosed();
void RoundResult_Close();
void RoundResult_CloseDisplays();
void VsResult_Create(PnTask* parent);
int32_t VsResult_IsDone();
void VsResult_End();
void MatchIntro_Create(PnTask* parent);
int32_t MatchIntro_IsDone();
void League_Create(PnTask* parent, int32_t form);
int32_t League_IsEnd();
// Result 1 end, 3 continue, other values: still choosing.
void Continue_Create(PnTask* parent, int32_t eventFlag, float time);
int32_t Continue_GetResult();
void Continue_Delete();
void GameOver_Create(PnTask* parent);
