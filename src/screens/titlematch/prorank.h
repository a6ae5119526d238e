// prorank.h -- the pro-ranking status, as the game flow drives it
#pragma once

#include <cstdint>

class PnTask;

void ProRankingStatus_Create(PnTask* parent);
void ProRankingStatus_Reset();
