// battletypeparams.h -- the development parameters' battle-type draw ("BattleTypeLot_Tbl",
// wzdevparams): the plain four-player match in every league group but two, one whose national
// match is always the round robin of one-against-one VSes (the league road's card is of that
// group), one whose national match is always the survival battle (the survival road's card)
#pragma once

#include <cstdint>

namespace wzdev {

// The league group (PlayerStatus::GetLeagueGroup) whose national match draws the round robin.
constexpr int32_t kDevRoundRobinLeagueGroup = 3;
// A card's PlayerStatus.League byte in that group.
constexpr uint8_t kDevRoundRobinLeague = 7;
// The store's national join of that group (wzdevparams --store, its row of the four-player join
// tables): six stages of kDevRoundRobinStoreJoinSeconds, each closing a party once
// kDevRoundRobinStoreJoinHumans humans wait (the other seats CPUs), so that two card cabinets of
// the store that join a few seconds apart meet in one league.
constexpr int32_t kDevRoundRobinStoreJoinSeconds = 10;
constexpr int32_t kDevRoundRobinStoreJoinHumans = 2;

// The league group whose national match is the survival battle, and a card's League byte in it.
constexpr int32_t kDevSurvivalLeagueGroup = 4;
constexpr uint8_t kDevSurvivalLeague = 10;
// The survival battle's lives and stakes (only it reads them): every seat starts with the life of
// one quiz's stake, so every seat is in danger at every question of the first round.
constexpr int32_t kDevSurvivalMaxLife = 8;
constexpr int32_t kDevSurvivalStartLife = 2;
constexpr int32_t kDevSurvivalStake = 2;

} // namespace wzdev
