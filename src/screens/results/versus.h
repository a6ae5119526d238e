// versus.h -- the versus intros, the result screens, the play-off screen, the score count-up and the result pages of a
// one-against-one game
#pragma once

#include <cstdint>

class PnTask;

// The four-player round result (its end, its close and its display slots).
void RoundResult_Create(PnTask* parent);
int32_t RoundResult_IsClosed();
void RoundResult_Close();
void RoundResult_CloseDisplays();
