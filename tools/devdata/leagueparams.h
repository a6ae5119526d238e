// leagueparams.h -- the development parameters' league marks and league range of the league road
// and the promotion exams' minimum leagues (wzdevparams)
//
// The writer's fillers stay in every other league's marks (hundreds: every card below its top
// league goes up). The league road's league (battletypeparams.h) judges by marks a card can meet:
// its five last placings' sum (a first place 10, a second 20, a third 30, a fourth 40) goes up at
// most five times the up mark and down at least five times the down mark, so a card with four
// fourth places there goes down whatever this game's placing (160 + 10..40 >= 150 > 75).
// The first exam is open from the league road's league on, the second not from the pro roads'
// leagues (a rank-40 card there, or one league up after the league's verdict, gets the
// not-qualified notice).
#pragma once

#include <cstdint>

#include "battletypeparams.h"
#include "eventcpuparams.h"

namespace wzdev {

constexpr int32_t kDevRoundRobinLeagueUp = 15, kDevRoundRobinLeagueDown = 30;
// The league road's card's rank ranges over every league (LeagueRange_Tbl's row of that rank; the
// writer's fillers put every rank's lowest league above its highest, so no card could go down).
constexpr int32_t kDevLeagueRoadRank = 39, kDevLeagueRoadRankLeagues[2] = {0, 15};
// LicenceTestMinLeague_Tbl by exam level 1-10.
constexpr int32_t kDevLicenceMinLeague[10] = {5, 15, 8, 10, 10, 12, 12, 14, 14, 15};
// The pro road's card's league: of the rank class whose CPUs never answer right (the development
// event's, eventcpuparams.h), which no other road's national match draws, so the own player, who
// does not answer, is never behind a CPU: first at every round's end.
constexpr uint8_t kDevProRoadLeague = 13;
static_assert((kDevProRoadLeague + 2) / 3 == kDevEventCpuClass, "the pro road's league draws the event's CPUs");
static_assert(kDevLicenceMinLeague[1] > kDevProRoadLeague + 1, "the pro road's card stays short of the second exam");
// The round points of every game league (the pro road's card's league above 12 is the game's
// league 5) by the round's rank 0-3, fewer the lower the rank (the writer's fillers rise with the
// rank, so a round's sole first place fell behind the three CPUs tied second). The pro road's own
// player who takes the first round alone (its right answer) and ties the CPUs in the second leads
// by one point into the last round, where no one answers right: first after the qualifying, on to
// the play-off. A store's national players end apart by the points of their rounds' placings.
constexpr int32_t kDevProRoadRoundPoints[4] = {4, 3, 2, 1};

} // namespace wzdev
