// turnstats_minimal.cpp -- the least of the turn and order quizzes' statistics recorders: kept in
// a call log until the two-player statistics records exist
#include "game/turnstats.h"

#include <cstring>

#include "app/debuglog.h"

namespace {
constexpr int32_t kCallsMax = 64;
TurnStatCall g_calls[kCallsMax];
int32_t g_callNum;

void Note(const char* name, int32_t a, int32_t b = 0, int32_t c = 0)
{
    if (g_callNum == kCallsMax) {
        memmove(g_calls, g_calls + 1, sizeof g_calls - sizeof g_calls[0]);
        g_callNum--;
    }
    g_calls[g_callNum++] = {name, a, b, c};
}
} // namespace

// Minimal: see Note.
void Game_AddMyInflationAnswer(int32_t a, int32_t b, int32_t c) { Note("MyInflation", a, b, c); }
// Minimal: see Note.
void Game_AddRivalInflationAnswer(int32_t a, int32_t b, int32_t c) { Note("RivalInflation", a, b, c); }
// Minimal: the debug line, then see Note.
void Game_AddMyTumikasaneAnswer(int32_t a, int32_t b)
{
    DebugLog("Tsumikasane SetAnswer Result %d %d", a, b);
    Note("MyTumikasane", a, b);
}
// Minimal: see Game_AddMyTumikasaneAnswer.
void Game_AddRivalTumikasaneAnswer(int32_t a, int32_t b)
{
    DebugLog("Tsumikasane SetAnswer Result %d %d", a, b);
    Note("RivalTumikasane", a, b);
}
// Minimal: see Note.
void Game_AddMyMushikuiAnswer(int32_t ok, int32_t n) { Note("MyMushikui", ok, n); }
// Minimal: see Note.
void Game_AddRivalMushikuiAnswer(int32_t ok, int32_t n) { Note("RivalMushikui", ok, n); }
// Minimal: see Note.
void Game_AddMyFinishValues(int32_t a, int32_t b) { Note("MyFinish", a, b); }
// Minimal: see Note.
void Game_AddRivalFinishValues(int32_t a, int32_t b) { Note("RivalFinish", a, b); }
// Minimal: see Note.
void Game_CountMyFinishA() { Note("MyFinishA", 1); }
// Minimal: see Note.
void Game_CountRivalFinishA() { Note("RivalFinishA", 1); }
// Minimal: see Note.
void Game_CountMyFinishB() { Note("MyFinishB", 1); }
// Minimal: see Note.
void Game_CountRivalFinishB() { Note("RivalFinishB", 1); }

// Minimal: test hook.
int32_t TurnStats_GetCalls(const TurnStatCall** calls)
{
    *calls = g_calls;
    return g_callNum;
}
// Minimal: test hook.
void TurnStats_Reset() { g_callNum = 0; }
