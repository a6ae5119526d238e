// gameflow.h -- the game flow as the mode controller calls it
#pragma once

// Mode 3: the game root task under the mode controller.
void GameRoot_Create();
// The game's debug status overlay, when enabled; every frame from the mode controller's draw.
void GameDebugOverlay_Draw();
