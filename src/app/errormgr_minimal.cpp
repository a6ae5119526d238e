// errormgr_minimal.cpp -- the least of the error manager: a queue handed to the mode controller
#include "app/errormgr.h"

#include <deque>

#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "framework/task/pntask.h"

namespace {
struct ErrorMgr {
    std::deque<int32_t> queue;
    int32_t showing = 0;
    int32_t errorSet = 0;
};
ErrorMgr* g_pMgr = nullptr;
} // namespace

// Minimal: an empty queue.
void ErrorMgr_Create()
{
    if (g_pMgr == nullptr) {
        g_pMgr = new ErrorMgr;
    }
}

// Minimal: deletes the queue.
void ErrorMgr_Destroy()
{
    delete g_pMgr;
    g_pMgr = nullptr;
}

// Minimal: queues a known index; no fade and no ring limit yet.
void ErrorMgr_SetError(int32_t index)
{
    if (g_pMgr == nullptr) {
        return;
    }
    if (index < 0 || index > 17) {
        DebugLog("Unknown Error %d", index);
        return;
    }
    g_pMgr->errorSet = 1;
    g_pMgr->queue.push_back(index);
}

// Minimal: the flag.
int32_t ErrorMgr_IsErrorSet() { return g_pMgr != nullptr ? g_pMgr->errorSet : 0; }

// Minimal: no hardware check yet; the oldest error goes to the mode controller once.
void ErrorMgr_Update()
{
    if (g_pMgr == nullptr || ModeControl_Get() == nullptr || g_pMgr->showing || g_pMgr->queue.empty()) {
        return;
    }
    const int32_t index = g_pMgr->queue.front();
    g_pMgr->queue.pop_front();
    ModeControl_ReqMode(4, index);
    g_pMgr->showing = 1;
}

// Minimal: an error screen that draws nothing.
void ErrorMgr_CreateErrorTask() { ModeControl_SetModeTask(new PnTask(ModeControl_Get())); }
