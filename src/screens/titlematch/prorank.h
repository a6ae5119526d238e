// prorank.h -- the training of the matching wait and the pro-ranking status, as the game flow drives them
#pragma once

#include <cstdint>

class PnTask;

void Training_Delete();
void ProRankingStatus_Create(PnTask* parent);
void ProRankingStatus_Reset();
