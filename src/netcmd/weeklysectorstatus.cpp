// weeklysectorstatus.cpp -- the weekly sector-status request of the pro-ranking screens
#include "netcmd/weeklysectorstatus.h"

#include <cstring>

#include "app/debuglog.h"

// Takes one request handle through reset, prepare and poll, then reads the answer out of the
// shared record through getters that give 0 unless the handle's result is 1. The array getters
// check a local copy first and write the caller's array only once the answer has passed. Prepare
// clears the shared record, so an answer must be read before the next request is prepared.
void WeeklySectorStatus_Reset(WeeklySectorReq* req)
{
    req->m_iStep = 100;
    req->m_iResult = 0;
}

void WeeklySectorStatus_Prepare(WeeklySectorReq* req, int32_t rankingId, int32_t first, int32_t last, int32_t ownSector)
{
    req->Init(rankingId, first, last, ownSector);
}

int32_t WeeklySectorStatus_Poll(WeeklySectorReq* req)
{
    // A handle at step 100 skips Update: it keeps giving its stored result and sends nothing.
    if (req->m_iStep == 0 || req->m_iStep == 1) {
        req->Update();
    }
    return req->m_iResult;
}

int32_t WeeklySectorStatus_GetCounts(const WeeklySectorReq* req, int32_t out[WEEKLY_SECTORS])
{
    if (req->m_iResult != 1) {
        return 0;
    }
    int32_t counts[WEEKLY_SECTORS];
    if (req->GetSectors(WEEKLY_SECTORS, counts) == 0) {
        DebugLog("WeeklySectorStatus: %d bytes of sector counts, %d expected", int(WeeklySectorReq::Shared().Length),
                 int(WEEKLY_SECTORS * 4));
        return 0;
    }
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        if (counts[i] < 0) {
            DebugLog("WeeklySectorStatus: sector %d counts %d: refused", int(i), int(counts[i]));
            return 0;
        }
    }
    memcpy(out, counts, sizeof counts);
    return 1;
}

int32_t WeeklySectorStatus_GetBorders(const WeeklySectorReq* req, WeeklySectorBorder out[WEEKLY_BORDERS])
{
    if (req->m_iResult != 1) {
        return 0;
    }
    const WeeklySectorRecord& r = WeeklySectorReq::Shared();
    WeeklySectorBorder borders[WEEKLY_BORDERS] = {};
    const int32_t length = r.BorderLength < 0 ? 0 : r.BorderLength;
    const int32_t count = length / int32_t(sizeof(WeeklySectorBorder));
    // Whole 12-byte records, 32 at most: 40 bytes give 3, 400 bytes give 33, cut to 32. With none,
    // GetBorders is not called and all 32 stay zero.
    const int32_t n = count < WEEKLY_BORDERS ? count : WEEKLY_BORDERS;
    if (n > 0 && req->GetBorders(n, borders) == 0) {
        return 0;
    }
    for (int32_t i = 0; i < n; ++i) {
        if (borders[i].value < 0 || borders[i].value > WEEKLY_POWER_MAX) {
            DebugLog("WeeklySectorStatus: border %d (kind %d, id %d) has power %d", int(i), int(borders[i].kind),
                     int(borders[i].id), int(borders[i].value));
            return 0;
        }
        // The power check comes first, so a record with a bad id still refuses the whole answer
        // when its power is out of range.
        if (borders[i].kind != 0 && (borders[i].id < 1 || borders[i].id > 100)) {
            DebugLog("WeeklySectorStatus: border %d (kind %d, id %d, power %d) left out", int(i), int(borders[i].kind),
                     int(borders[i].id), int(borders[i].value));
            borders[i] = WeeklySectorBorder{};
        }
    }
    memcpy(out, borders, sizeof borders);
    return 1;
}

int32_t WeeklySectorStatus_GetRankBase(const WeeklySectorReq* req, int32_t* out)
{
    return req->m_iResult == 1 ? req->GetValueA(out) : 0;
}
