// qualifystate.h -- what the answer tables read of the qualifying results (whether one is up); the
// result screens (screens/results) publish it
#pragma once

#include <cstdint>

// The qualifying result screens: the four-player one and the doubles one.
enum QualifyScreen : int32_t { QUALIFY_FOUR = 0, QUALIFY_DOUBLES = 1 };

// A result screen's life: 1 from its construction to its destruction (the screen sets it).
void QualifyState_SetUp(int32_t screen, int32_t up);
// 1 while no qualifying result of the current game type exists (in DOUBLES the doubles one,
// otherwise the four-player one): touches are the match's again.
int32_t QualifyResult_AllowsTouch();
