// cardlinks.h -- the card manager's links to the game flow (the player's card image, the save
// step) and to the protocol client's card reissue
#pragma once

// Fills the card manager's links; Program_WireLinks calls it.
void Program_WireCardLinks();
