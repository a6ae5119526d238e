// turnstats.h -- the two-player statistics recorders of the ordering, multiple-answer, hidden-panel
// and answer-erasing quizzes, into the own player's record and the rival seat's record
#pragma once

#include <cstdint>

// Ordering: correct, wrong, perfect stages.
void Game_AddMyInflationAnswer(int32_t a, int32_t b, int32_t c);
void Game_AddRivalInflationAnswer(int32_t a, int32_t b, int32_t c);
// Multiple answers: correct and wrong choices selected.
void Game_AddMyTumikasaneAnswer(int32_t a, int32_t b);
void Game_AddRivalTumikasaneAnswer(int32_t a, int32_t b);
// Hidden panels: one answer (ok 1 correct) and the panels opened.
void Game_AddMyMushikuiAnswer(int32_t ok, int32_t n);
void Game_AddRivalMushikuiAnswer(int32_t ok, int32_t n);
// Answer erasing: correct and wrong selections; a win by erasing the last (A) and a miss (B).
void Game_AddMyFinishValues(int32_t a, int32_t b);
void Game_AddRivalFinishValues(int32_t a, int32_t b);
void Game_CountMyFinishA();
void Game_CountRivalFinishA();
void Game_CountMyFinishB();
void Game_CountRivalFinishB();

// What the recorders were called with, in order (tests; the last 64 calls).
struct TurnStatCall {
    const char* name;
    int32_t a, b, c;
};
int32_t TurnStats_GetCalls(const TurnStatCall** calls);
void TurnStats_Reset();
