// weeklysector_testing.h -- a weekly sector-status answer written into the shared record as the
// link leaves it, for screens tested without a link (tests only)
#pragma once

#include <cstring>

#include "netcmd/weeklysectorstatus.h"

namespace weeklysectortest {

struct Answer {
    int32_t sectors = WEEKLY_SECTORS; // counts the sector block carries
    int32_t counts[WEEKLY_SECTORS] = {};
    WeeklySectorBorder borders[WEEKLY_BORDERS] = {};
    int32_t rankBase = 0;
};

// The request sent (polled at least once) is answered on its next poll.
inline void Give(const Answer& a)
{
    WeeklySectorRecord& r = WeeklySectorReq::Shared();
    std::memset(r.Block, 0, sizeof r.Block);
    std::memcpy(r.Block, a.counts, sizeof a.counts);
    r.Length = 4 * a.sectors;
    std::memcpy(r.Border, a.borders, sizeof a.borders);
    r.BorderLength = int32_t(sizeof a.borders);
    r.ValueA = a.rankBase;
    r.ReplyCode = 1;
    r.Status = 1;
}

// The request sent fails on its next poll.
inline void Fail() { WeeklySectorReq::Shared().Status = -1; }

} // namespace weeklysectortest
