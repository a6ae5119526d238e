// fourstartparams.h -- the development parameters' seating of the national match (wzdevparams):
// one league group whose match seats a CPU shown as a player among its three CPUs
#pragma once

#include <cstdint>

namespace wzdev {

// That group's match seats two CPUs and one shown as a player, with no win average asked for it
// ("PartyJoinCpuNum_Tbl", "FakeCpu_Num_Tbl", "FakeCpu_WinAv_Tbl"); every other group three CPUs.
// A CPU shown as a player is a newcomer to its league, so it brings its newcomer's special mark to
// the match composition. The development CPUs that may be shown as players are of rank classes
// 1-4 (data/cpu), so the group's match league must be one of them.
constexpr int32_t kDevShownCpuLeagueGroup = 1;
// A card's PlayerStatus.League byte in that group.
constexpr uint8_t kDevShownCpuLeague = 2;

} // namespace wzdev
