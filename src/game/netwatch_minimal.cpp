// netwatch_minimal.cpp -- the least of the network-down manager and the quiz-finish task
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
