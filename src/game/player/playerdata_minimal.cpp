// playerdata_minimal.cpp -- the least of the player data the game core needs
#include "game/player/playerdata.h"

// Minimal: a zeroed record.
CPlayerData::CPlayerData() = default;
// Minimal: nothing held.
CPlayerData::~CPlayerData() = default;
