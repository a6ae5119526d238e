// versus.h -- the versus intros, the result screens, the play-off screen, the score count-up and the result pages of a
// one-against-one game
#pragma once

#include <cstdint>

class PnTask;

// The four-player round result.
#include "screens/results/roundresult.h"
