// gameflow.h -- the game flow as the mode controller calls it
#pragma once

#include <cstdint>

class PnTask;

// Mode 3: the game root task under the mode controller, CGame and the game-wide managers with it.
void GameRoot_Create();
// The same root under another parent (tests); the root task.
PnTask* GameRoot_CreateUnder(PnTask* parent);
// The game's debug status overlay, when enabled; every frame from the mode controller's draw.
void GameDebugOverlay_Draw();
// The version line (at most size characters, the last always NUL); works without a game.
void Game_FormatVersionLine(char* buf, int32_t size);
// The overlay: 0 without drawing while the debug-print switch is off.
int32_t Game_DrawDebugOverlay();
