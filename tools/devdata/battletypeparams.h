// battletypeparams.h -- the development parameters' battle-type draw ("BattleTypeLot_Tbl",
// wzdevparams): the plain four-player match in every league group but one, whose national match
// is always the round robin of one-against-one VSes (the league road's card is of that group)
#pragma once

#include <cstdint>

namespace wzdev {

// The league group (PlayerStatus::GetLeagueGroup) whose national match draws the round robin.
constexpr int32_t kDevRoundRobinLeagueGroup = 3;
// A card's PlayerStatus.League byte in that group.
constexpr uint8_t kDevRoundRobinLeague = 7;

} // namespace wzdev
