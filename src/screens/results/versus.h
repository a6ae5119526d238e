// versus.h -- the versus intros, the result screens, the play-off screen, the score count-up and the result pages of a
// one-against-one game
#pragma once

#include <cstdint>

class PnTask;

// The four-player round result (its end, its close and its display slots), the continue and
// game-over screens.
void RoundResult_Create(PnTask* parent);
int32_t RoundResult_IsClosed();
void RoundResult_Close();
void RoundResult_CloseDisplays();
// Result 1 end, 3 continue, other values: still choosing.
void Continue_Create(PnTask* parent, int32_t eventFlag, float time);
int32_t Continue_GetResult();
void Continue_Delete();
void GameOver_Create(PnTask* parent);
