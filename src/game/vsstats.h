// vsstats.h -- the two-player statistics recorders the quiz modes call for every answer, into the
// own player's record and the rival seat's record of the kind (game.h declares them with the rest
// of the two-player statistics)
#pragma once

#include "game/game.h"
