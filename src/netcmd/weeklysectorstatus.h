// weeklysectorstatus.h -- the weekly sector-status request as the pro-ranking screens run it: the
// power distribution of a weekly ranking (400 sectors of 50 units), its border records and the
// rank base, one fetch at a time (the request record is shared, cardtrans.h)
//
//   WeeklySectorReq req;  WeeklySectorStatus_Reset(&req);           // nothing under way
//   WeeklySectorStatus_Prepare(&req, rankingId, 0, 399, ownSector); // step 0, result 0 (or -1)
//   each frame while WeeklySectorStatus_Poll(&req) == 0: wait      // 1 answered, -1 failed
//   WeeklySectorStatus_GetCounts(&req, counts); _GetBorders(&req, borders); _GetRankBase(&req, &r);
//
// Answer (UPDATE_WEEKLY_SECTOR_STATUS_NEW, kind 147, command 64; request "LHHL", answer "CLLZZ"):
//   reply code (1 success), value A (the rank base), value B, the border block (12-byte records:
//   kind, id, power), the sector block (32-bit counts; 1600 plain bytes, received as "1600Z").
#pragma once

#include <cstdint>

#include "netcmd/cardtrans.h"

constexpr int32_t WEEKLY_SECTORS = 400;
constexpr int32_t WEEKLY_BORDERS = 32;
// Weekly quiz power in units of 10,000: 0-99,999.
constexpr int32_t WEEKLY_POWER_MAX = 99999;

// Kind 1: the power of the player at place id (1 and 10); kind 2: the power of the top-id-percent
// border; other kinds are ignored by the screens.
struct WeeklySectorBorder {
    int32_t kind;
    int32_t id;
    int32_t value;
};
static_assert(sizeof(WeeklySectorBorder) == 12);

// The screen's handle: step (0 prepared, 1 sent, 100 ended) and result (0 open, 1 answered, -1 failed).
using WeeklySectorReq = CUpdateWeeklySectorStatus;
static_assert(sizeof(WeeklySectorReq) == 8);

// Nothing under way: polling it answers 0 and sends nothing until it is prepared.
void WeeklySectorStatus_Reset(WeeklySectorReq* req);
// Clears the shared record and fills the request; offline, or more than 400 sectors: step 100,
// result -1 at once.
void WeeklySectorStatus_Prepare(WeeklySectorReq* req, int32_t rankingId, int32_t first, int32_t last,
                                int32_t ownSector);
// Step 0 queues the request, step 1 waits for its end; the result.
int32_t WeeklySectorStatus_Poll(WeeklySectorReq* req);
// 1 with the 400 counts when the request was answered and the answer holds them all; an answer
// shorter than that, or with a negative count, is refused (logged, 0, nothing written).
int32_t WeeklySectorStatus_GetCounts(const WeeklySectorReq* req, int32_t out[WEEKLY_SECTORS]);
// 1 with the 32 border records (records the answer lacks are zero, which no screen reads as a
// border); an answer with a power outside 0-99,999 is refused (logged, 0, nothing written); a
// record of a kind other than 0 whose id lies outside 1-100 is dropped (zero, logged).
int32_t WeeklySectorStatus_GetBorders(const WeeklySectorReq* req, WeeklySectorBorder out[WEEKLY_BORDERS]);
// 1 with the rank base (the answer's value A) when the request was answered.
int32_t WeeklySectorStatus_GetRankBase(const WeeklySectorReq* req, int32_t* out);
