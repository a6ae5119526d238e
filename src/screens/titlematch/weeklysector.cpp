// weeklysector.cpp -- the screens' handle of the weekly sector-status request and the checks of its
// answer
#include "screens/titlematch/weeklysector.h"

#include <cstring>

#include "app/debuglog.h"

// Carries one request from preparation to its end and hands out the stored answer only once it has
// been accepted. Prepare clears the handle, Poll moves it from prepared to sent, and Answer or
// Fail ends it at state 100. The getters go by the result alone, so after a refusal or failure
// they return 0 and leave the output as it was.
void WeeklySector_Reset(WeeklySectorReq* req) { *req = WeeklySectorReq{}; }

void WeeklySector_Prepare(WeeklySectorReq* req, int32_t rankingId, int32_t first, int32_t last, int32_t ownSector,
                          int32_t online)
{
    WeeklySector_Reset(req);
    req->rankingId = rankingId;
    req->first = first;
    req->last = last;
    req->ownSector = ownSector;
    if (!online) {
        req->state = 100;
        req->result = -1;
        return;
    }
    req->state = 0;
}

int32_t WeeklySector_Poll(WeeklySectorReq* req)
{
    // Only state 0 moves on, so polling an ended request leaves it ended.
    if (req->state == 0) {
        req->state = 1;
    }
    return req->result;
}

void WeeklySector_Fail(WeeklySectorReq* req)
{
    req->state = 100;
    req->result = -1;
}

void WeeklySector_Answer(WeeklySectorReq* req, const WeeklySectorAnswer& answer)
{
    if (req->state == 100) {
        return; // nothing open
    }
    if (answer.countCount < WEEKLY_SECTORS) {
        DebugLog("WeeklySector: %d counts in the answer, %d wanted: refused\n", answer.countCount, WEEKLY_SECTORS);
        WeeklySector_Fail(req);
        return;
    }
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        if (answer.counts[i] < 0) {
            DebugLog("WeeklySector: sector %d counts %d: refused\n", i, answer.counts[i]);
            WeeklySector_Fail(req);
            return;
        }
    }
    // Stored before the border check because the caller's answer is const; the cuts below change
    // only this copy.
    req->answer = answer;
    for (int32_t i = 0; i < WEEKLY_BORDERS; ++i) {
        WeeklyBorder& b = req->answer.borders[i];
        // A bad border costs only itself: kind 2 with key 0 becomes all zeros, the other records
        // keep their index, and the request still ends with result 1.
        if (b.kind != 0 && (b.power < 0 || b.power > WEEKLY_MAX_POWER || b.key < 1 || b.key > 100)) {
            DebugLog("WeeklySector: border %d (kind %d, key %d, power %d) out of range: left out\n", i, b.kind, b.key,
                     b.power);
            b = WeeklyBorder{};
        }
    }
    req->state = 100;
    req->result = 1;
}

int32_t WeeklySector_GetCounts(const WeeklySectorReq* req, int32_t out[WEEKLY_SECTORS])
{
    if (req->result != 1) {
        return 0;
    }
    memcpy(out, req->answer.counts, sizeof(req->answer.counts));
    return 1;
}

int32_t WeeklySector_GetBorders(const WeeklySectorReq* req, WeeklyBorder out[WEEKLY_BORDERS])
{
    if (req->result != 1) {
        return 0;
    }
    memcpy(out, req->answer.borders, sizeof(req->answer.borders));
    return 1;
}

int32_t WeeklySector_GetRankBase(const WeeklySectorReq* req, int32_t* out)
{
    if (req->result != 1) {
        return 0;
    }
    *out = req->answer.rankBase;
    return 1;
}
