// weeklysector.h -- the weekly sector-status answer as the pro-ranking screens read it, and the
// screens' handle of that request
//
// The screens prepare the request (ranking id, sectors, own sector) on their handle; whoever carries
// it to the server (the protocol client's weekly sector-status transaction) reads those figures
// from the handle and hands the answer, or the failure, back with WeeklySector_Answer /
// WeeklySector_Fail. Without a carrier a prepared request stays open.
//
//   WeeklySectorReq* r = WeeklyRanking_GetSectorReq();   // the screen's open request, or null
//   WeeklySector_Answer(r, answer);                       // counts, borders, rank base
#pragma once

#include <cstdint>

constexpr int32_t WEEKLY_SECTORS = 400;
constexpr int32_t WEEKLY_BORDERS = 32;
constexpr int32_t WEEKLY_MAX_POWER = 99999;

// One border record: kind 1 the power of the player at place key, kind 2 the power of the border of
// the top key percent; other kinds are ignored.
struct WeeklyBorder {
    int32_t kind, key, power;
};

struct WeeklySectorAnswer {
    int32_t countCount = 0; // counts filled; an answer below WEEKLY_SECTORS is refused
    int32_t counts[WEEKLY_SECTORS] = {};
    WeeklyBorder borders[WEEKLY_BORDERS] = {};
    int32_t rankBase = 0;
};

// State 0 prepared, 1 sent, 100 ended; result 0 open, 1 answered, -1 failed.
struct WeeklySectorReq {
    int32_t state = 100;
    int32_t result = 0;
    int32_t rankingId = 0, first = 0, last = 0, ownSector = 0;
    WeeklySectorAnswer answer;
};

void WeeklySector_Reset(WeeklySectorReq* req);
// Offline (online 0) the request fails at once.
void WeeklySector_Prepare(WeeklySectorReq* req, int32_t rankingId, int32_t first, int32_t last, int32_t ownSector,
                          int32_t online);
// The result; a prepared request counts as sent.
int32_t WeeklySector_Poll(WeeklySectorReq* req);
// The answer of an open request: refused (failed, logged) with fewer than 400 counts or a negative
// count; border records with a power outside 0-99999 or a key outside 1-100 are cut (kind 0, logged).
void WeeklySector_Answer(WeeklySectorReq* req, const WeeklySectorAnswer& answer);
void WeeklySector_Fail(WeeklySectorReq* req);
// Copies of the answer; each only when the result is 1 (0 returned otherwise).
int32_t WeeklySector_GetCounts(const WeeklySectorReq* req, int32_t out[WEEKLY_SECTORS]);
int32_t WeeklySector_GetBorders(const WeeklySectorReq* req, WeeklyBorder out[WEEKLY_BORDERS]);
int32_t WeeklySector_GetRankBase(const WeeklySectorReq* req, int32_t* out);
