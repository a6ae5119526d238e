// vswindows.h -- the genre window of a one-against-one VS (the tutorial and waiting screens:
// screens/flow/tutorial.h)
#pragma once

#include <cstdint>

#include "screens/flow/tutorial.h"

class PnTask;

void GenreSelect_Create(PnTask* parent);
void GenreSelect_Release();
// Side 0/1: the chosen genre, -1 none yet.
int32_t GenreSelect_GetChoice(int32_t side);
int32_t GenreSelect_IsDone();
