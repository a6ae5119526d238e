// fourstartparams.h -- the development parameters' seating of the national match (wzdevparams):
// one league group whose match seats a CPU shown as a player among its three CPUs, and whose first
// round is a quiz kind with a round title; the special match's lottery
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
// That group's first round is the avoid-the-same-answer quiz, a kind with a round title family
// (titles 61-69; the development catalogue's 61 asks for no grade, title35.ini), which a card with
// a placing in the kind earns beside the CPU shown as a player. Its later rounds are the buzzer
// quiz of the other groups. (A league below 4 keeps the kind in the draw with CPUs seated.)
constexpr int32_t kDevShownCpuFirstKind = 17;
constexpr int32_t kDevShownCpuFirstKindTitle = 61;
// The development CPUs' sets never pick a right place in that quiz (its CPU parameter 78, the
// chance of a right pick, 0): nobody scores there but the own player.
constexpr int32_t kCpuAvoidSameRightParam = 78;

// A full bonus stamp card's special match when the limited one offers nothing the card lacks: the
// lottery ("SpMatchParam_Tbl") takes the first row whose threshold is at or above the card's share
// (per mille) of the costume parts its character may obtain, and draws 0-1000 against its chance.
// A card that owns none of them takes the first row and never wins: the plain special match (kind
// 2). A card that owns any takes the second and always wins: the lottery's match (kind 1), of
// level 1. The rows after them never rise above the second's threshold, so they are no rows.
constexpr int32_t kDevSpMatchRows[2][3] = {{0, -1, 1}, {1000, 1001, 1}};
// "SpMatchEnable_Tbl" non-zero: a card's special-match standing (PlayerStatus.SpMatchStat, -2..2)
// moves the target of the lottery's and the plain special match (kept within 1-3), and each
// special-match result moves the standing by one. A new card stands at 0.
constexpr int32_t kDevSpMatchEnable = 1;

} // namespace wzdev
