// vsstats_minimal.cpp -- the least two-player statistics recorders: each call is kept for the
// tests until the per-kind statistics records of the player data exist
#include "game/vsstats.h"

#include "app/debuglog.h"

namespace {

constexpr int32_t kCalls = 64;
VsStatCall g_calls[kCalls];
int32_t g_count;

void Keep(const char* name, int32_t a, int32_t b, int32_t c = 0)
{
    if (g_count == kCalls) {
        for (int32_t i = 1; i < kCalls; i++) {
            g_calls[i - 1] = g_calls[i];
        }
        g_count--;
    }
    g_calls[g_count++] = {name, a, b, c};
}

} // namespace

// Minimal: every recorder below keeps its call.
void Game_AddMyHayaoshiAnswer(int32_t ok, int32_t n) { Keep("MyHayaoshi", ok, n); }
// Minimal:
void Game_AddRivalHayaoshiAnswer(int32_t ok, int32_t n) { Keep("RivalHayaoshi", ok, n); }
// Minimal:
void Game_AddMyVisualAnswer(int32_t ok, int32_t n) { Keep("MyVisual", ok, n); }
// Minimal:
void Game_AddRivalVisualAnswer(int32_t ok, int32_t n) { Keep("RivalVisual", ok, n); }
// Minimal:
void Game_AddMyRensouAnswer(int32_t ok, int32_t n) { Keep("MyRensou", ok, n); }
// Minimal:
void Game_AddRivalRensouAnswer(int32_t ok, int32_t n) { Keep("RivalRensou", ok, n); }
// Minimal:
void Game_AddMyTechnicalAnswer(int32_t ok, int32_t n) { Keep("MyTechnical", ok, n); }
// Minimal:
void Game_AddRivalTechnicalAnswer(int32_t ok, int32_t n) { Keep("RivalTechnical", ok, n); }
// Minimal:
void Game_AddMyDashAnswer(int32_t ok, int32_t n) { Keep("MyDash", ok, n); }
// Minimal:
void Game_AddRivalDashAnswer(int32_t ok, int32_t n) { Keep("RivalDash", ok, n); }
// Minimal:
void Game_AddMyBakuhaAnswer(int32_t ok, int32_t n) { Keep("MyBakuha", ok, n); }
// Minimal:
void Game_AddRivalBakuhaAnswer(int32_t ok, int32_t n) { Keep("RivalBakuha", ok, n); }
// Minimal:
void Game_CountMyBakuhaD(int32_t flag) { Keep("MyBakuhaD", flag, 0); }
// Minimal:
void Game_CountRivalBakuhaD(int32_t flag) { Keep("RivalBakuhaD", flag, 0); }
// Minimal:
void Game_AddMyChikinAnswer(int32_t ignored, int32_t v) { Keep("MyChikin", ignored, v); }
// Minimal:
void Game_AddRivalChikinAnswer(int32_t ignored, int32_t v) { Keep("RivalChikin", ignored, v); }
// Minimal:
void Game_AddMyInflationAnswer(int32_t a, int32_t b, int32_t c) { Keep("MyInflation", a, b, c); }
// Minimal:
void Game_AddRivalInflationAnswer(int32_t a, int32_t b, int32_t c) { Keep("RivalInflation", a, b, c); }
// Minimal: the debug line, then the call kept.
void Game_AddMyTumikasaneAnswer(int32_t a, int32_t b)
{
    DebugLog("Tsumikasane SetAnswer Result %d %d", a, b);
    Keep("MyTumikasane", a, b);
}
// Minimal: see Game_AddMyTumikasaneAnswer.
void Game_AddRivalTumikasaneAnswer(int32_t a, int32_t b)
{
    DebugLog("Tsumikasane SetAnswer Result %d %d", a, b);
    Keep("RivalTumikasane", a, b);
}
// Minimal:
void Game_AddMyMushikuiAnswer(int32_t ok, int32_t n) { Keep("MyMushikui", ok, n); }
// Minimal:
void Game_AddRivalMushikuiAnswer(int32_t ok, int32_t n) { Keep("RivalMushikui", ok, n); }
// Minimal:
void Game_AddMyFinishValues(int32_t a, int32_t b) { Keep("MyFinish", a, b); }
// Minimal:
void Game_AddRivalFinishValues(int32_t a, int32_t b) { Keep("RivalFinish", a, b); }
// Minimal:
void Game_CountMyFinishA() { Keep("MyFinishA", 1, 0); }
// Minimal:
void Game_CountRivalFinishA() { Keep("RivalFinishA", 1, 0); }
// Minimal:
void Game_CountMyFinishB() { Keep("MyFinishB", 1, 0); }
// Minimal:
void Game_CountRivalFinishB() { Keep("RivalFinishB", 1, 0); }

// Minimal: test hooks.
int32_t VsStats_GetCalls(const VsStatCall** calls)
{
    *calls = g_calls;
    return g_count;
}
// Minimal: see VsStats_GetCalls.
void VsStats_Reset() { g_count = 0; }
