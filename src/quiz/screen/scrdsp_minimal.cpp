// scrdsp_minimal.cpp -- the least of the display requests the game core's services need
#include "quiz/screen/scrdsp.h"

namespace {
int32_t g_genreBall;
int32_t g_clears;
char g_ball;
ScrDspRequestHook g_request;
int32_t g_slotState[128];
} // namespace

// Minimal: counted only.
void ScrDspMgr_Clear() { g_clears++; }
// Minimal: a marker object while the test says one exists.
CGenreBallDsp* ScrDspMgr_GetGenreBallDsp() { return g_genreBall ? reinterpret_cast<CGenreBallDsp*>(&g_ball) : nullptr; }
// Minimal: test hook.
void ScrDspMgr_SetGenreBall(int32_t exists) { g_genreBall = exists; }
// Minimal: test hook.
int32_t ScrDspMgr_GetClearCount() { return g_clears; }
// Minimal: no quiz screen yet; the request goes to the test hook only.
void ScrDspMgr_Request(int32_t slot, int32_t action, const int32_t record[5])
{
    if (g_request != nullptr) {
        g_request(slot, action, record);
    }
}
// Minimal: the state a test set.
int32_t ScrDspMgr_GetSlotState(int32_t slot) { return slot >= 0 && slot < 128 ? g_slotState[slot] : 0; }
// Minimal: test hook.
void ScrDspMgr_SetRequestHook(ScrDspRequestHook hook) { g_request = hook; }
// Minimal: test hook.
void ScrDspMgr_SetSlotState(int32_t slot, int32_t state)
{
    if (slot >= 0 && slot < 128) {
        g_slotState[slot] = state;
    }
}
