// proborder.cpp -- the pro-ranking result panels' border estimate, titles and lines
#include "screens/titlematch/proborder.h"

#include <climits>
#include <cstdint>
#include <cstdio>

#include "app/debuglog.h"
#include "app/misc/text.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"
#include "screens/items/nicknamemgr.h"
#include "screens/items/resultawards.h"
#include "screens/titlematch/prorank.h"

namespace {

// The highest power accepted, and also the value that places 1 and 10 take when no border record
// names them.
constexpr int32_t kNoPower = 99999;
// The kind decides how a border record's id is read: as a place (1 or 10 are used) or as the N of
// a top-N-percent border.
constexpr int32_t kKindPlace = 1, kKindPercent = 2;

using BonusGetter = int32_t (*)(int32_t, int32_t);
// Indexed by class 0-5, lowest class first, so the order of the entries matters.
const BonusGetter kClassTables[6] = {GameParam_GetCProBonusKeisu,  GameParam_GetBProBonusKeisu,
                                     GameParam_GetAProBonusKeisu,  GameParam_GetSProBonusKeisu,
                                     GameParam_GetSSProBonusKeisu, GameParam_GetStarProBonusKeisu};

// The kind is tested first because ids overlap: a record for the 10th place must not pass as the
// top 10 percent border.
bool IsTarget(const WeeklySectorBorder& b, const int32_t targets[4])
{
    if (b.kind != kKindPercent) {
        return false;
    }
    for (int32_t i = 0; i < 4; ++i) {
        if (b.id == targets[i]) {
            return true;
        }
    }
    return false;
}

// a / b in single precision; a divisor of 0 (a border at a sector's lower edge) counts as no
// fraction, so the rank stays at the sector's edge.
float Frac(float a, float b)
{
    // The divisors come from whole numbers, so comparing with exactly 0 is enough. Dividing by it
    // would give infinity or NaN.
    if (b == 0.0f) {
        DebugLog("ProBorder: a border at a sector's edge gives no fraction");
        return 0.0f;
    }
    return a / b;
}

// The rank estimate splits the power into a sector index and a remainder, and the index also
// selects a count, so neither may come from a negative power.
int32_t ClampPower(int32_t power)
{
    if (power < 0 || power > kNoPower) {
        DebugLog("ProBorder: weekly power %d out of 0-%d", int(power), int(kNoPower));
        return power < 0 ? 0 : kNoPower;
    }
    return power;
}

// The figure in units of 10,000 as the lines print it: "N" or "N億M" (full width).
void PowerFigure(int32_t v, char* out, size_t size, const char* unit)
{
    char half[32];
    char a[64], b[64];
    // 10,000 units of 10,000 make one 億. The remainder is printed without leading zeros and even
    // when it is 0: 10005 gives 1 and 5, 10000 gives 1 and 0.
    if (v >= 10000) {
        snprintf(half, sizeof half, "%d", int(v / 10000));
        WzMisc::ToFullWidth(half, a, 22, 0);
        snprintf(half, sizeof half, "%d", int(v % 10000));
        WzMisc::ToFullWidth(half, b, 22, 0);
        snprintf(out, size, "%s億%s%s", a, b, unit);
    } else {
        snprintf(half, sizeof half, "%d", int(v));
        WzMisc::ToFullWidth(half, a, 22, 0);
        snprintf(out, size, "%s%s", a, unit);
    }
}

} // namespace

int64_t ProBorder_Trunc(float v)
{
    constexpr float kBound = 4.0e18f;
    // NaN has to be caught first: it fails both bound checks and would reach the cast, which is
    // undefined for it. The bound is less than half the 64-bit range, so adding a 32-bit rank base
    // cannot overflow.
    return !(v == v) ? 0 : v >= kBound ? int64_t(kBound) : v <= -kBound ? -int64_t(kBound) : int64_t(v);
}

void ProBorder_Targets(int32_t cls, int32_t out[4])
{
    for (int32_t i = 0; i < 4; ++i) {
        // The class is checked before it indexes the table, so class 99 gives zeros.
        out[i] = cls >= 0 && cls <= 5 ? kClassTables[cls](0, 3 - i) : 0;
    }
}

int32_t ProBorder_HasPlayers(const int32_t counts[WEEKLY_SECTORS])
{
    // Summed in 64 bits, as the counts come in as plain ints.
    int64_t sum = 0;
    for (int32_t i = 0; i < WEEKLY_SECTORS; ++i) {
        sum += counts[i];
    }
    return sum > 10 ? 1 : 0;
}

// Interpolates inside the power's sector. At the lower edge the rank is rankBase + 1, and it
// improves as the remainder f grows. With no known place in the sector, the sector's count is
// spread evenly: power 525, base 100 and count 8 give 101 - trunc(8 x 25 / 50) = 97. A known 1st
// or 10th place in the sector anchors the line instead.
int32_t ProBorder_Rank(int32_t power, int32_t v1, int32_t v10, int32_t rankBase, int32_t count)
{
    const int32_t p = ClampPower(power);
    const int32_t w = ProRanking_GetSectorWidth();
    const int32_t q = p / w;
    const int32_t f = p - q * w;
    // The rank base is the store master's: any int. The sums are taken wide and the rank given
    // is an int from 1 on.
    const int64_t r = rankBase;
    // Bit 1 means the 10th place lies in this sector, bit 2 the 1st. The topmost sector also
    // counts as near when neither does; u is then 0.
    int32_t u = (v10 / w == q ? 1 : 0) + (v1 / w == q ? 2 : 0);
    const bool near = v10 / w == q || v1 / w == q || kNoPower / w == q;
    // With both places here, a power at or beyond either one is handled by that place alone. What
    // remains lies strictly between them, so v1 - v10 is above 0 even when the records hold equal
    // or swapped powers. Power 1020 between 1010 and 1030 gives 10 - 10 x 9 / 20 = 5.5, so 5.
    if (u == 3) {
        if (p >= v1) {
            u = 2;
        } else if (p <= v10) {
            u = 1;
        } else {
            // Both places in the player's sector: between 10th and 1st, no lower limit.
            return int32_t(10.0f - float(p - v10) * 9.0f / float(v1 - v10));
        }
    }
    int64_t rank = 0;
    if (near) {
        const int32_t b = u == 1 ? v10 : u == 2 ? v1 : kNoPower;
        // The number of places from the border down to the sector's lower edge, so r + 1 - t is
        // exactly the border's own place: 10 or 1.
        const int64_t t = u == 1 ? r - 9 : u == 2 ? r : 0;
        if (p == b) {
            rank = u == 2 ? 1 : u == 1 ? 10 : r + 1;
        } else if (p > b) {
            rank =
                u == 2 ? 1
                : u == 1
                    ? r + 1 + ProBorder_Trunc(float(-t) - Frac(float(count - t) * float(p - v10), float(w - v10 % w)))
                    : r + 1;
        } else {
            // Below the border, t places are spread over the stretch from the edge to the border.
            // Power 1020, 1st at 1040 and base 5 give 6 - trunc(5 x 20 / 40) = 4.
            rank = r + 1 - ProBorder_Trunc(Frac(float(t) * float(f), float(b % w)));
        }
    } else {
        rank = r + 1 - ProBorder_Trunc(Frac(float(count) * float(f), float(w)));
    }
    // The clamp comes before narrowing, since an extreme base can push the sum outside an int.
    return rank < 1 ? 1 : rank > INT32_MAX ? INT32_MAX : int32_t(rank);
}

ProBorder ProBorder_Estimate(const int32_t counts[WEEKLY_SECTORS], const WeeklySectorBorder borders[WEEKLY_BORDERS],
                             int32_t rankBase, int32_t power, const int32_t targets[4])
{
    ProBorder b;
    const int32_t p = ClampPower(power);
    b.players = ProBorder_HasPlayers(counts);
    int32_t v1 = kNoPower, v10 = kNoPower;
    // Scanned downward so that, among duplicate records of a place, the lowest index is written
    // last and counts.
    for (int32_t i = WEEKLY_BORDERS - 1; i >= 0; --i) {
        if (borders[i].kind == kKindPlace) {
            if (borders[i].id == 1) {
                v1 = borders[i].value;
            } else if (borders[i].id == 10) {
                v10 = borders[i].value;
            }
        }
    }
    int32_t chosen = -1;
    // Record order decides, not a comparison of powers: the first target from the top strictly
    // above the power is taken. A border equal to the power counts as reached.
    for (int32_t i = WEEKLY_BORDERS - 1; i >= 0 && chosen < 0; --i) {
        if (IsTarget(borders[i], targets) && uint32_t(borders[i].value) > uint32_t(p)) {
            chosen = i;
        }
    }
    // Among equal border powers the lowest index wins (indexes 0 and 1 are never taken here).
    for (int32_t i = chosen - 1; chosen >= 0 && i >= 2; --i) {
        if (IsTarget(borders[i], targets) && borders[i].value == borders[chosen].value) {
            chosen = i;
        }
    }
    if (chosen >= 0) {
        b.found = 1;
        b.borderPower = borders[chosen].value;
        b.powerToBorder = borders[chosen].value - p;
        b.borderPercent = borders[chosen].id;
    }
    const int32_t q = p / ProRanking_GetSectorWidth();
    // The counts cover powers below 20000 (400 sectors of 50), while the clamp allows up to 99999.
    // Sectors beyond the table count as empty.
    const int32_t n = q < WEEKLY_SECTORS ? counts[q] : 0;
    b.rank = ProBorder_Rank(p, v1, v10, rankBase, n);
    return b;
}

// The list is cleared before the early return, so a caller reads zero titles when there is no
// player or nothing new.
int32_t ProResult_TakeTitles(CPlayerData* player, uint16_t list[64], int32_t* count)
{
    *count = 0;
    for (int32_t i = 0; i < 64; ++i) {
        list[i] = 0;
    }
    if (player == nullptr || NickNameMgr_CollectNewTitles(player, list, 0) == 0) {
        return 0;
    }
    for (int32_t i = 0; i < 64; ++i) {
        const int32_t t = list[i];
        if (t == 0) {
            continue;
        }
        ++*count;
        // Ids with the same value / 10 form a family, and a higher id is the better title. With
        // 121 equipped, 123 replaces it and 131 does not.
        if (player->GetNowTitle() / 10 == t / 10 && player->GetNowTitle() < t) {
            player->SetNowTitle(t);
        }
    }
    return ProResult_GrantVip(player, NickNameMgr_GetTitleCount(player), *count);
}

// Goes through the counts upward, so the id returned is that of the highest grant. With count 18,
// 10 gained and step 5, it checks 9-18 and grants at 10 and 15.
int32_t ProResult_GrantVip(CPlayerData* player, int32_t titleCount, int32_t gained)
{
    int32_t grant = 0;
    const int32_t n = titleCount;
    for (int32_t i = n - gained + 1; i <= n; ++i) {
        // VipCardParam1_Tbl entries 1-5: step 1 below limit 2, step 3 below limit 4, else step 5.
        const int32_t step = i < GameParam_GetVipCardParam1(1, 0)   ? GameParam_GetVipCardParam1(0, 1)
                             : i < GameParam_GetVipCardParam1(2, 0) ? GameParam_GetVipCardParam1(1, 1)
                                                                    : GameParam_GetVipCardParam1(2, 1);
        // This also keeps a step of 0 away from the remainder below.
        if (step <= 0) {
            DebugLog("ProResult: VIP step %d at title count %d grants nothing", int(step), int(i));
            continue;
        }
        if (i % step == 0 && player->IsVipGetHisBelow(i) != 0) {
            player->AddVipDays(GameParam_GetVipCardParam2(0), i);
            grant = i;
        }
    }
    return grant;
}

void ProBorder_PowerLine(int32_t power, int32_t rank, char* out, size_t size)
{
    char figure[160], suffix[80] = "";
    PowerFigure(power, figure, sizeof figure, "万パワー");
    if (rank > 0) {
        char half[16], wide[64];
        snprintf(half, sizeof half, "%d", int(rank));
        WzMisc::ToFullWidth(half, wide, 22, 0);
        snprintf(suffix, sizeof suffix, "（暫定%s位）", wide);
    }
    snprintf(out, size, "週間クイズ力　%s%s", figure, suffix);
}

// Meant for a border that was found; otherwise the estimate's distance and percentage are both -1
// and would be printed as figures.
void ProBorder_BorderLine(int32_t toBorder, int32_t percent, char* out, size_t size)
{
    char figure[160], half[16], wide[64];
    PowerFigure(toBorder, figure, sizeof figure, "万パワー");
    snprintf(half, sizeof half, "%d", int(percent));
    WzMisc::ToFullWidth(half, wide, 22, 0);
    snprintf(out, size, "あと%sで上位%s％ボーダー入り", figure, wide);
}
