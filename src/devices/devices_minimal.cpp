// devices_minimal.cpp -- the least of the card manager the game core's services need, with test
// hooks
#include "devices/iccardmgr.h"

namespace {
int32_t g_writeDone;
} // namespace

// Minimal: the value the test set.
int32_t IcCardMgr_IsWriteDone() { return g_writeDone; }

// Minimal: test hook.
void IcCardMgr_SetWriteDone(int32_t done) { g_writeDone = done; }

namespace {
int32_t g_cardInitState = ICCARD_INIT_NO_MANAGER;
int32_t g_unlockRequests = 0;
} // namespace

// Minimal: counts the requests.
void IcCardMgr_RequestUnlock() { ++g_unlockRequests; }
// Minimal: the state a test set, 2 (no manager) otherwise.
int32_t IcCardMgr_GetInitState() { return g_cardInitState; }
// Minimal:
void IcCardMgr_SetInitState(int32_t state) { g_cardInitState = state; }
// Minimal:
int32_t IcCardMgr_GetUnlockRequests() { return g_unlockRequests; }
// Minimal:
void IcCardMgr_ResetRequests()
{
    g_unlockRequests = 0;
    g_cardInitState = ICCARD_INIT_NO_MANAGER;
}

namespace {
const int32_t* g_saveAnswers = nullptr;
int32_t g_saveCount = 0;
int32_t g_saveAt = 0;
} // namespace

// Minimal: the answers the test gave, in turn.
void IcCardMgr_ResetSave() { g_saveAt = 0; }
// Minimal: see IcCardMgr_ResetSave.
int32_t IcCardMgr_ProcessSave()
{
    if (g_saveAnswers == nullptr || g_saveCount <= 0) {
        return 0;
    }
    const int32_t at = g_saveAt < g_saveCount ? g_saveAt : g_saveCount - 1;
    ++g_saveAt;
    return g_saveAnswers[at];
}
// Minimal: see IcCardMgr_ResetSave.
void IcCardMgr_SetSaveAnswers(const int32_t* answers, int32_t count)
{
    g_saveAnswers = answers;
    g_saveCount = answers != nullptr ? count : 0;
    g_saveAt = 0;
}
