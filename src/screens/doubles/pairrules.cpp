// pairrules.cpp -- the pair class and affinity arithmetic
#include "screens/doubles/pairrules.h"

#include <algorithm>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"
#include "player/servrecords.h"

namespace {

int32_t Positive(int32_t v, const char* table)
{
    if (v > 0) {
        return v;
    }
    DebugLog("DoublesPairRules: %s value %d refused, taken as 1", table, v);
    return 1;
}

// Saturates a 64-bit result at the int32 limits instead of letting it wrap.
int32_t ClampInt(int64_t v) { return int32_t(std::clamp<int64_t>(v, INT32_MIN, INT32_MAX)); }

} // namespace

void DoublesPairRules::Load()
{
    for (int32_t n = 0; n < kRanks; ++n) {
        thresholds[n] = GameParam_GetW_PairRankUpNeed(n);
        missions[n] = GameParam_GetW_PairRankUpMission(n);
    }
    for (int32_t i = 0; i < 5; ++i) {
        star[i] = GameParam_GetW_PairRankStar(i);
    }
    // Both divisors pass through the checked setters, so a stored 0 or negative becomes 1. The
    // other four star values stay as read.
    SetStar0(star[0]);
    SetPerAffinityLevel(GameParam_GetW_AisyoUpNeed(0));
}

void DoublesPairRules::SetStar0(int32_t v) { star[0] = Positive(v, "W_PairRankStar_Tbl[0]"); }

void DoublesPairRules::SetPerAffinityLevel(int32_t v) { perAffinityLevel = Positive(v, "W_AisyoUpNeed_Tbl"); }

DoublesPairPos DoublesPairRules::ClassOf(int32_t points) const
{
    // The first threshold strictly above the points decides, so points equal to one already belong
    // to the next index: with thresholds 10, 20, ... 10 points give index 1. This needs the table
    // in ascending order.
    for (int32_t n = 0; n < kRanks; ++n) {
        if (thresholds[n] > points) {
            return {n / 10, n % 10};
        }
    }
    // With 700 as the last threshold and 100 points per level, 950 points give (950 - 700) / 100 =
    // level 2.
    const int64_t over = (int64_t(points) - thresholds[kRanks - 1]) / std::max(star[0], 1);
    return {kTopClass, int32_t(std::clamp<int64_t>(over, 0, kTopLevelMax))};
}

int32_t DoublesPairRules::Threshold(DoublesPairPos p) const
{
    if (p.c < kTopClass) {
        return thresholds[std::clamp(p.c * 10 + p.l, 0, kRanks - 1)];
    }
    // A top-class level is left one star value later than it is entered: level 2 at 700 + 3 x 100
    // = 1000.
    return ClampInt(int64_t(thresholds[kRanks - 1]) + (int64_t(p.l) + 1) * star[0]);
}

int32_t DoublesPairRules::Mission(DoublesPairPos p) const
{
    if (p.c < kTopClass) {
        return missions[std::clamp(p.c * 10 + p.l, 0, kRanks - 1)];
    }
    return ServDoublesData::MissionRequirement(kRanks + p.l);
}

DoublesPairPos DoublesPairRules::Step(DoublesPairPos p, int32_t d)
{
    // A carry moves one class and lands on level 0 or 9 whatever the size of d, so callers step by
    // one.
    int32_t l = p.l + d, c = p.c;
    if (c >= kTopClass) {
        if (l < 0) {
            return {kTopClass - 1, 9};
        }
        return {kTopClass, std::min(l, kTopLevelMax)};
    }
    if (l < 0) {
        c -= 1;
        l = 9;
    } else if (l > 9) {
        c += 1;
        l = 0;
    }
    if (c < 0) {
        return {0, 0};
    }
    return {c, l};
}

bool DoublesPairRules::IsBoundary(int32_t points, DoublesPairPos p, bool falling, bool missionSetAfter) const
{
    if (!falling && points >= Threshold(p)) {
        if (Mission(p) != 0 && missionSetAfter) {
            return false;
        }
        return !(p.c == kTopClass && p.l >= kTopLevelMax);
    }
    if (p.c == 0 && p.l == 0) {
        return false;
    }
    // The lower bound of a position is the threshold of the one before it: class 1 level 0 falls
    // at 99 but stays at 100.
    return falling && points < Threshold(Step(p, -1));
}

int32_t DoublesPairRules::AffinityTotal(int32_t level, int32_t points) const
{
    return ClampInt(int64_t(level) * perAffinityLevel + points);
}

int32_t DoublesPairRules::AffinityStep(int32_t level, int32_t points, int32_t targetLevel, int32_t targetPoints) const
{
    const int32_t n = perAffinityLevel;
    const int32_t f = AffinityTotal(targetLevel, targetPoints), t = AffinityTotal(level, points);
    // The division truncates, so the last three points go one at a time. The result is not carried
    // into the level: going back from 0 points gives -1.
    int32_t d = ((level == targetLevel ? targetPoints : n) - points) / 4;
    d = std::min(std::max(d, 1), n);
    if (t < f) {
        return points + d;
    }
    return t > f ? points - 1 : points;
}
