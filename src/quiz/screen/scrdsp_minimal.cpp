// scrdsp_minimal.cpp -- the least of the display requests the game core's services need
#include "quiz/screen/scrdsp.h"

namespace {
int32_t g_genreBall;
int32_t g_clears;
char g_ball;
} // namespace

// Minimal: counted only.
void ScrDspMgr_Clear() { g_clears++; }
// Minimal: a marker object while the test says one exists.
CGenreBallDsp* ScrDspMgr_GetGenreBallDsp() { return g_genreBall ? reinterpret_cast<CGenreBallDsp*>(&g_ball) : nullptr; }
// Minimal: test hook.
void ScrDspMgr_SetGenreBall(int32_t exists) { g_genreBall = exists; }
// Minimal: test hook.
int32_t ScrDspMgr_GetClearCount() { return g_clears; }
