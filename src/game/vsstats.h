// vsstats.h -- the two-player statistics recorders the quiz modes call for every answer, into the
// own player's record and the rival seat's record of the current quiz kind
#pragma once

#include <cstdint>

// (ok, n): one answer of the kind, n its press or answer time (1/100 s) or value.
void Game_AddMyHayaoshiAnswer(int32_t ok, int32_t n);
void Game_AddRivalHayaoshiAnswer(int32_t ok, int32_t n);
void Game_AddMyVisualAnswer(int32_t ok, int32_t n);
void Game_AddRivalVisualAnswer(int32_t ok, int32_t n);
void Game_AddMyRensouAnswer(int32_t ok, int32_t n);
void Game_AddRivalRensouAnswer(int32_t ok, int32_t n);
void Game_AddMyTechnicalAnswer(int32_t ok, int32_t n);
void Game_AddRivalTechnicalAnswer(int32_t ok, int32_t n);
void Game_AddMyDashAnswer(int32_t ok, int32_t n);
void Game_AddRivalDashAnswer(int32_t ok, int32_t n);
void Game_AddMyBakuhaAnswer(int32_t ok, int32_t n);
void Game_AddRivalBakuhaAnswer(int32_t ok, int32_t n);
// An explosion caused (flag 1).
void Game_CountMyBakuhaD(int32_t flag);
void Game_CountRivalBakuhaD(int32_t flag);
// The distance in cells of a closest-number guess (0 exact, negative over); the first value is
// not read.
void Game_AddMyChikinAnswer(int32_t ignored, int32_t v);
void Game_AddRivalChikinAnswer(int32_t ignored, int32_t v);

// Ordering: correct, wrong and perfect stages.
void Game_AddMyInflationAnswer(int32_t a, int32_t b, int32_t c);
void Game_AddRivalInflationAnswer(int32_t a, int32_t b, int32_t c);
// Multiple answers: correct and wrong choices selected (the debug line "Tsumikasane SetAnswer
// Result %d %d").
void Game_AddMyTumikasaneAnswer(int32_t a, int32_t b);
void Game_AddRivalTumikasaneAnswer(int32_t a, int32_t b);
// Hidden panels: one answer (ok 1 correct) and the panels opened.
void Game_AddMyMushikuiAnswer(int32_t ok, int32_t n);
void Game_AddRivalMushikuiAnswer(int32_t ok, int32_t n);
// Answer erasing: correct and wrong selections; a win by erasing the last correct choice (A), a
// miss (B).
void Game_AddMyFinishValues(int32_t a, int32_t b);
void Game_AddRivalFinishValues(int32_t a, int32_t b);
void Game_CountMyFinishA();
void Game_CountRivalFinishA();
void Game_CountMyFinishB();
void Game_CountRivalFinishB();

// What the recorders were called with, in order (tests; the last 64 calls).
struct VsStatCall {
    const char* name;
    int32_t a, b, c;
};
int32_t VsStats_GetCalls(const VsStatCall** calls);
void VsStats_Reset();
