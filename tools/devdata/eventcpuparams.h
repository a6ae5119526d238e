// eventcpuparams.h -- the development cabinet's delivered CPU parameters (wzdevparams --cpu): the
// shipped sample's rows and sets (tools/quizpack), but for the rows of the rank class that only the
// development event's matches draw (its areas' league, share/event/devtower), which take a set of
// their own: an opponent that always takes the buzzer and never answers right. So the event road's
// card wins every event match against the CPU, whatever the draws, and meets the ticket gain at the
// tower's best-floor mark.
#pragma once

#include <cstdint>

namespace wzdev {

// The league every area of the development tower names (area2league_Tbl): its CPU rank class.
constexpr int32_t kDevEventAreaLeague = 13;
constexpr int32_t kDevEventCpuClass = 5;
// The sample file's rows (their rank class is the row modulo 6) and the event CPU's set (after the
// sample's four).
constexpr int32_t kDevCpuRows = 24, kDevEventCpuSet = 4;
// Parameters of the buzzer plan: 1 the chance (percent) of never pressing, 5 the answer rate.
constexpr int32_t kCpuHoldBackParam = 1, kCpuAnswerRateParam = 5;

} // namespace wzdev
