// versus_minimal.cpp -- the least of the versus intros, the result screens, the play-off screen, the score count-up and
// the result pages of a one-against-one game
#include "screens/results/versus.h"

// Minimal: nothing of its own yet.
void VsMgr_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t VsMgr_IsReady() { return 1; }
// Minimal: 1 until the screen exists.
int32_t VsMgr_Start() { return 1; }
// Minimal: nothing of its own yet.
void VsMgr_Release() {}
// Minimal: 0 until the screen exists.
int32_t VsMgr_GetSpecialMatch() { return 0; }
// Minimal: nothing of its own yet.
void VsChampionship_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t VsChampionship_IsReady() { return 1; }
// Minimal: nothing of its own yet.
void VsChampionship_Release() {}
// Minimal: nothing of its own yet.
void VsResult2P_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t VsResult_IsGone() { return 1; }
// Minimal: nothing of its own yet.
void VsEventResult_Create(PnTask*) {}
// Minimal: 1 until the screen exists.
int32_t VsEventResult_IsGone() { return 1; }
// Minimal: nothing of its own yet.
void PlayOffSelect_Create(PnTask*, int32_t, int32_t, int32_t) {}
// Minimal: 1 until the screen exists.
int32_t PlayOffSelect_IsDone() { return 1; }
// Minimal: nothing of its own yet.
void PlayOffSelect_Delete() {}
// Minimal: nothing of its own yet.
void ScoreAdd_Start(GameMgrScoreState*, int32_t, int32_t) {}
// Minimal: nothing of its own yet.
void ScoreAdd_Update(GameMgrScoreState*) {}
// Minimal: nothing of its own yet.
void ScoreAdd_SetReach(GameMgrScoreState*, int32_t, int32_t) {}
// Minimal: nothing of its own yet.
void GameResult_Create(PnTask*, int32_t) {}
// Minimal: nothing of its own yet.
void GameResultCom_Create(PnTask*) {}
