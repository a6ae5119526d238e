// netwatch_minimal.cpp -- the least of the network-down manager and the match managers' hooks
#include "framework/task/pntask.h"
#include "game/netwatch.h"

namespace {
PnTask* g_pNetCheckMgr = nullptr;
} // namespace

// Minimal: see the header.
void NetCheckMgr_Create(PnTask* parent) { g_pNetCheckMgr = new PnTask(parent); }
// Minimal: see the header.
void NetCheckMgr_Kill()
{
    if (g_pNetCheckMgr != nullptr && !g_pNetCheckMgr->IsKilled()) {
        g_pNetCheckMgr->Kill();
    }
    g_pNetCheckMgr = nullptr;
}
// Minimal:
PnTask* NetCheckMgr_Get() { return g_pNetCheckMgr; }
// Minimal:
void QuizFinishTask_Kill() {}
// Minimal:
int32_t GameMgr_GetMyScore() { return 0; }
// Minimal:
int32_t GameMgr_GetRivalScore() { return 0; }
// Minimal:
void GameMgr_Pause() {}
// Minimal:
void GameMgr_Resume() {}
// Minimal:
void GameMgr_CountNewsQuiz() {}
// Minimal:
void GameMgr_RecordAnswer(int32_t) {}
// Minimal:
void GameMgr_RecordNoAnswer() {}
// Minimal:
void GameMgr2_CountSpecialQuiz() {}
// Minimal:
void GameMgr2_BeginQuizRecord(int32_t) {}
// Minimal:
void GameMgr2_EndQuizRecord() {}
