// devices_minimal.cpp -- least versions of the device services the game core calls
#include "devices/iccardmgr.h"
#include "devices/jvsio.h"
#include "devices/touchpanel.h"

namespace {
int32_t g_cardInitState = ICCARD_INIT_NO_MANAGER;
int32_t g_unlockRequests = 0;
int32_t g_touchStatus = 0;
uint32_t g_creditHold = 0;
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

// Minimal: the status a test set, 0 otherwise.
int32_t TouchPanel_GetInitStatus() { return g_touchStatus; }
// Minimal:
void TouchPanel_SetInitStatus(int32_t status) { g_touchStatus = status; }

// Minimal: kept here until the platform state carries the hold word.
void JvsIo_SetCreditHold(uint32_t word) { g_creditHold = word; }
// Minimal:
uint32_t JvsIo_GetCreditHold() { return g_creditHold; }
