// eventcpuparams.h -- the development cabinet's delivered CPU parameters (wzdevparams --cpu): the
// shipped sample's rows and sets (tools/quizpack), but for the rows of the rank class that only the
// development event's matches draw (its areas' league, share/event/devtower) and the pro road's
// national match (its card's league, leagueparams.h), which take a set of their own: an opponent
// that always takes the buzzer and never answers right. So the event road's card wins every event
// match against the CPU, whatever the draws, and meets the ticket gain at the tower's best-floor
// mark; the pro road's player is first at every round's end of its national match.
#pragma once

#include <cstdint>

namespace wzdev {

// The league every area of the development tower names (area2league_Tbl): its CPU rank class.
constexpr int32_t kDevEventAreaLeague = 13;
constexpr int32_t kDevEventCpuClass = 5;
// The sample file's rows (their rank class is the row modulo 6) and the event CPU's set (after the
// sample's four).
constexpr int32_t kDevCpuRows = 24, kDevEventCpuSet = 4;
// Parameters of the buzzer plan: 1 the chance (percent) of never pressing, 5 the answer rate; of
// the four-player buzzer quiz's plan: 74 the chance of never pressing, 77 the answer rate.
constexpr int32_t kCpuHoldBackParam = 1, kCpuAnswerRateParam = 5;
constexpr int32_t kCpuFourHoldBackParam = 74, kCpuFourAnswerRateParam = 77;

} // namespace wzdev
