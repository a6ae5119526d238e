// gameflow_internal.h -- small steps the game flow's sequences share (src/game only)
#pragma once

#include <cstdint>

// General-bar part 0 closed; changed when it shows, else opened, with word 0 of its block.
void GameFlow_CloseBarPart0();
void GameFlow_OpenOrChangeBarPart0(int32_t word0);
