// gamescreens.h -- the round result's closed state and the doubles versus screen, as the game flow ends them
#pragma once

#include <cstdint>

// 1 when no round-result screen exists.
int32_t RoundResult_IsClosed();
// Test hook of the least form: a round-result screen open (1) or none (0).
void RoundResult_SetStandInOpen(int32_t open);
void DoublesVs_Delete();
class PnTask;
void DoublesVs_Create(PnTask* parent);
int32_t DoublesVs_IsDone();
