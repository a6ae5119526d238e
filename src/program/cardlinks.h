// cardlinks.h -- the card manager's calls into the game flow and the protocol client: the player's
// card image, the save step, and the reissue's server transactions
#pragma once

// Fills the card manager's links; Program_WireLinks calls it.
void Program_WireCardLinks();
// Drops the reissue's objects (tests; the program keeps them until the next reissue).
void Program_ResetCardLinks();
