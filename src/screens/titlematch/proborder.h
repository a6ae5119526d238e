// proborder.h -- what the pro-ranking result panels share: the nearest top-N-percent border above a
// player's weekly power and the provisional place in the class from the weekly distribution, the
// border targets of a class, the titles and VIP days of a play, and the power and border lines
//
//   int32_t targets[4]; ProBorder_Targets(cls, targets);
//   ProBorder b = ProBorder_Estimate(counts, borders, rankBase, power, targets);
//   ProBorder_PowerLine(power, b.valid ? b.rank : -1, text, sizeof text);
//
// Powers are weekly quiz power in units of 10,000 (0-99,999); a sector is 50 units.
#pragma once

#include <cstddef>
#include <cstdint>

#include "netcmd/weeklysectorstatus.h"

class CPlayerData;

// The border's power, the distance to it, its N and the provisional rank: -1 when not known.
struct ProBorder {
    int32_t borderPower = -1;
    int32_t powerToBorder = -1;
    int32_t borderPercent = -1;
    int32_t rank = -1;
    int32_t players = 0; // more than 10 make a distribution worth showing
    int32_t found = 0;   // a border above the power among the targets
};

// Row 0, columns 3, 2, 1 and 0 of the class's pro bonus table (classes 0-5); 0 for another class.
void ProBorder_Targets(int32_t cls, int32_t out[4]);
// The border choice and the rank estimate on an answer. power is clamped to 0-99,999 (logged).
ProBorder ProBorder_Estimate(const int32_t counts[WEEKLY_SECTORS], const WeeklySectorBorder borders[WEEKLY_BORDERS],
                             int32_t rankBase, int32_t power, const int32_t targets[4]);
// The provisional rank of a power: v1 and v10 the powers of places 1 and 10 (99999 when unknown),
// rankBase the answer's rank base, count the players of the power's sector.
int32_t ProBorder_Rank(int32_t power, int32_t v1, int32_t v10, int32_t rankBase, int32_t count);
// Sum of the 400 counts is above 10.
int32_t ProBorder_HasPlayers(const int32_t counts[WEEKLY_SECTORS]);
// A single-precision figure of the rank estimates truncated toward zero, held within +-4e18 (0 for
// NaN), so that sums with a rank base are taken in 64 bits without overflow.
int64_t ProBorder_Trunc(float v);

// The titles gained in this play into list (64 ids, 0-terminated): better titles of the same family
// equipped, VIP days at every title-count step passed. *count the titles; the last grant id (0 none).
int32_t ProResult_TakeTitles(CPlayerData* player, uint16_t list[64], int32_t* count);
// The VIP days of the title counts titleCount - gained + 1 .. titleCount: at every multiple of the
// count's step (VipCardParam1_Tbl) not granted before; a step of 0 or less grants nothing (logged).
// The last grant id, 0 for none.
int32_t ProResult_GrantVip(CPlayerData* player, int32_t titleCount, int32_t gained);

// "週間クイズ力　…万パワー（暫定…位）" (the suffix only for a rank above 0) and "あと…万パワーで上位…％
// ボーダー入り", full-width figures, 億 above 9999.
void ProBorder_PowerLine(int32_t power, int32_t rank, char* out, size_t size);
void ProBorder_BorderLine(int32_t toBorder, int32_t percent, char* out, size_t size);
