// versus_minimal.cpp -- the least of the versus intros, the result screens, the play-off screen, the score count-up and
// the result pages of a one-against-one game
#include "screens/results/versus.h"

#include "screens/ingame/standins.h"

// Minimal: nothing of its own yet.
void VsMgr_Create(PnTask*) { StandIn_Report("VsMgr_Create"); }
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
// Minimal: done at once.
int32_t GameResult_IsDone() { return 1; }
// Minimal: nothing to delete.
void GameResult_Delete() {}
// Minimal: nothing of its own yet.
void GameResultCom_Create(PnTask*) {}
// Minimal: no screen is made.
void RoundResult_Create(PnTask*) {}
// Minimal: nothing to close.
void RoundResult_Close() {}
// Minimal: nothing to close.
void RoundResult_CloseDisplays() {}
// Minimal: no screen is made.
void VsResult_Create(PnTask*) {}
// Minimal: done without a screen.
int32_t VsResult_IsDone() { return 1; }
// Minimal: nothing to end.
void VsResult_End() {}
// Minimal: no intro is made.
void MatchIntro_Create(PnTask*) {}
// Minimal: done without an intro.
int32_t MatchIntro_IsDone() { return 1; }
// Minimal: no screen is made.
void League_Create(PnTask*, int32_t a) { StandIn_Report("League_Create", a); }
// Minimal: ended without a screen.
int32_t League_IsEnd() { return 1; }
// Minimal: no screen is made.
void Continue_Create(PnTask*, int32_t, float) {}
// Minimal: without a screen the player ends.
int32_t Continue_GetResult() { return StandIn_Answer("Continue_GetResult", 1); }
// Minimal: nothing to delete.
void Continue_Delete() {}
// Minimal: no screen is made.
void GameOver_Create(PnTask*) {}
