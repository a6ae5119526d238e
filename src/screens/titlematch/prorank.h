// prorank.h -- the training of the matching wait and the pro-ranking status, as the game flow drives them
#pragma once

#include <cstdint>

class PnTask;

void Training_Delete();
void Training_Create(PnTask* parent);
void Training_RequestEnd();
void Training_StartTimer();
int32_t Training_IsReady();
int32_t Training_IsEnd();
void ProRankingStatus_Create(PnTask* parent);
void ProRankingStatus_Reset();
