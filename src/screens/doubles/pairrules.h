// pairrules.h -- the pair class and affinity rules the doubles result replays: pair points to a
// class and a level, the threshold and the class-up mission of a position, a step with carry, the
// class boundary test and the affinity gauge's step, on tables copied once from the game parameters
//
//   DoublesPairRules r; r.Load();
//   DoublesPairPos p = r.ClassOf(points);           // class 0-7, level
//   if (r.IsBoundary(points, p, falling, missionAfter)) p = DoublesPairRules::Step(p, falling ? -1 : 1);
//
// Classes 0-6 have levels 0-9, class 7 (the top) levels 0-9998; the rank index is 10 x class + level.
#pragma once

#include <cstdint>

struct DoublesPairPos {
    int32_t c = 0; // class 0-7
    int32_t l = 0; // level
    bool operator==(const DoublesPairPos& o) const { return c == o.c && l == o.l; }
};

struct DoublesPairRules {
    static constexpr int32_t kRanks = 70, kTopClass = 7, kTopLevelMax = 9998;

    int32_t thresholds[kRanks] = {}; // W_PairRankUpNeed_Tbl: points that leave rank index n
    int32_t missions[kRanks] = {};   // W_PairRankUpMission_Tbl: class-up mission target, 0 none
    int32_t star[5] = {};            // W_PairRankStar_Tbl: [0] points per top-class level
    int32_t perAffinityLevel = 1;    // W_AisyoUpNeed_Tbl

    // The tables from the game parameters. Points per top-class level and per affinity level of 0
    // or less are refused with a log line and taken as 1, so that nothing divides by zero.
    void Load();
    // The star value 0 and the points per affinity level as stored, checked the same way.
    void SetStar0(int32_t v);
    void SetPerAffinityLevel(int32_t v);

    DoublesPairPos ClassOf(int32_t points) const;
    int32_t Threshold(DoublesPairPos p) const;
    int32_t Mission(DoublesPairPos p) const;
    static DoublesPairPos Step(DoublesPairPos p, int32_t d);
    // Grade up (points not falling, the threshold reached, no mission holding it, not the top) or
    // grade down (points falling below the threshold one step down).
    bool IsBoundary(int32_t points, DoublesPairPos p, bool falling, bool missionSetAfter) const;
    int32_t AffinityTotal(int32_t level, int32_t points) const;
    // One frame of the affinity gauge: a quarter of the remaining way within the level, at least 1.
    int32_t AffinityStep(int32_t level, int32_t points, int32_t targetLevel, int32_t targetPoints) const;
};
