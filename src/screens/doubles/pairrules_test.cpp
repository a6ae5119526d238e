// pairrules_test.cpp -- the pair class and affinity rules on small tables, and the class badge's
// cells: class positions at and around the thresholds, the step with carry, the boundary test with
// the mission hold and the top class, the affinity gauge's steps, refused parameter values
#include "screens/doubles/pairrules.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "gameparam/gameparam.h"
#include "screens/doubles/pairclass.h"

namespace {

// Thresholds 10, 20, ... 700 (rank index n left at 10 (n + 1)), 100 points per top-class level.
DoublesPairRules Rules()
{
    // The missions stay 0, so no position has a class-up hold unless a test sets one.
    DoublesPairRules r;
    for (int32_t n = 0; n < DoublesPairRules::kRanks; ++n) {
        r.thresholds[n] = 10 * (n + 1);
    }
    r.star[0] = 100;
    r.perAffinityLevel = 100;
    return r;
}

TEST(DoublesPairRules, PointsGiveTheClassAndLevel)
{
    const DoublesPairRules r = Rules();
    struct Case {
        int32_t points, c, l;
    };
    // The pairs 9/10, 99/100 and 699/700 sit on either side of a level, a class and the top class.
    // The last case would be level 19999993 and shows the clamp to 9998.
    for (const Case& k : std::vector<Case>{{0, 0, 0},
                                           {9, 0, 0},
                                           {10, 0, 1},
                                           {99, 0, 9},
                                           {100, 1, 0},
                                           {699, 6, 9},
                                           {700, 7, 0},
                                           {700 + 250, 7, 2},
                                           {2000000000, 7, 9998}}) {
        SCOPED_TRACE(k.points);
        EXPECT_EQ(r.ClassOf(k.points), (DoublesPairPos{k.c, k.l}));
    }
    EXPECT_EQ(r.Threshold({0, 0}), 10);
    EXPECT_EQ(r.Threshold({6, 9}), 700);
    // The top class goes on from the last threshold: 700 + 1 x 100 for level 0 and 700 + 3 x 100
    // for level 2.
    EXPECT_EQ(r.Threshold({7, 0}), 800);
    EXPECT_EQ(r.Threshold({7, 2}), 1000);
}

TEST(DoublesPairRules, AStepCarriesBetweenClasses)
{
    struct Case {
        DoublesPairPos from;
        int32_t d;
        DoublesPairPos to;
    };
    // The cases cover a carry up and down, the change into and out of the top class, the stop at
    // the last top level and a plain step.
    for (const Case& k : std::vector<Case>{{{0, 9}, 1, {1, 0}},
                                           {{1, 0}, -1, {0, 9}},
                                           {{6, 9}, 1, {7, 0}},
                                           {{7, 0}, -1, {6, 9}},
                                           {{7, 9998}, 1, {7, 9998}},
                                           {{3, 4}, 1, {3, 5}}}) {
        EXPECT_EQ(DoublesPairRules::Step(k.from, k.d), k.to) << k.from.c << "/" << k.from.l << " by " << k.d;
    }
}

TEST(DoublesPairRules, TheBoundaryTestHoldsForMissionsAndTheTop)
{
    DoublesPairRules r = Rules();
    // Index 69 is class 6 level 9, the last position before the top class.
    r.missions[69] = 3;
    EXPECT_TRUE(r.IsBoundary(20, {0, 1}, false, false)) << "the threshold reached: grade up";
    EXPECT_FALSE(r.IsBoundary(19, {0, 1}, false, false));
    EXPECT_FALSE(r.IsBoundary(700, {6, 9}, false, true)) << "a mission at index 69 still set holds the class-up";
    EXPECT_TRUE(r.IsBoundary(700, {6, 9}, false, false)) << "the mission done: grade up";
    // The threshold of this position is 700 + 9999 x 100 = 1000600, well below the points, so only
    // the test for the last top level can refuse it.
    EXPECT_FALSE(r.IsBoundary(2000000000, {7, 9998}, false, false)) << "the top never grades up";
    // The bound is the threshold of class 0 level 9, which is 100: 99 lies below it and the 100 of
    // the next line does not.
    EXPECT_TRUE(r.IsBoundary(99, {1, 0}, true, false)) << "falling below the threshold one step down";
    EXPECT_FALSE(r.IsBoundary(100, {1, 0}, true, false));
    EXPECT_FALSE(r.IsBoundary(0, {0, 0}, true, false)) << "nothing below class 0 level 0";
}

TEST(DoublesPairRules, TheAffinityGaugeCoversAQuarterOfTheWayEachFrame)
{
    const DoublesPairRules r = Rules();
    std::vector<int32_t> seen;
    int32_t p = 0;
    // The limit of 20 rounds ends the loop if the gauge ever stops moving, and the comparison
    // below then fails instead of the test hanging.
    for (int i = 0; i < 20 && p != 10; ++i) {
        p = r.AffinityStep(0, p, 0, 10);
        seen.push_back(p);
    }
    // The steps are 10 / 4 = 2, 8 / 4 = 2 and 6 / 4 = 1, then the minimum of 1 down to the last
    // point.
    EXPECT_EQ(seen, (std::vector<int32_t>{2, 4, 5, 6, 7, 8, 9, 10}));
    // With the target in a later level the way is measured to the level's end: (100 - 90) / 4 = 2,
    // whatever the 20 target points are.
    EXPECT_EQ(r.AffinityStep(0, 90, 1, 20), 92) << "towards the end of the level while the target is beyond";
    EXPECT_EQ(r.AffinityStep(1, 30, 1, 20), 29) << "backwards one point a frame";
    EXPECT_EQ(r.AffinityTotal(2, 30), 230);
}

TEST(DoublesPairRules, PointsPerStarOrAffinityLevelOfZeroOrLessAreRefused)
{
    auto params = std::make_unique<GameParam>();
    GameParam* saved = g_pGameParam;
    for (int32_t n = 0; n < DoublesPairRules::kRanks; ++n) {
        params->W_PairRankUpNeed_Tbl[n] = 10 * (n + 1);
    }
    params->W_PairRankStar_Tbl[0] = 0;
    params->W_AisyoUpNeed_Tbl[0] = -5;
    // Load reads through the global parameter pointer, so the test puts its own block there and
    // restores the saved pointer before that block is freed.
    g_pGameParam = params.get();
    DoublesPairRules r;
    // The refusals are checked by their text on stderr, so the capture has to surround Load alone.
    testing::internal::CaptureStderr();
    r.Load();
    const std::string log = testing::internal::GetCapturedStderr();
    g_pGameParam = saved;
    EXPECT_NE(log.find("value 0 refused"), std::string::npos) << log;
    EXPECT_NE(log.find("value -5 refused"), std::string::npos) << log;
    EXPECT_EQ(r.star[0], 1);
    EXPECT_EQ(r.perAffinityLevel, 1);
    // With one point per level, 705 - 700 gives level 5.
    EXPECT_EQ(r.ClassOf(705), (DoublesPairPos{7, 5})) << "no division by zero";
    // (1 - 0) / 4 is 0, raised to the minimum of 1, which is also the whole level.
    EXPECT_EQ(r.AffinityStep(0, 0, 3, 0), 1) << "a level of one point fills";
}

TEST(DoublesPairClassCells, ClassLevelAndRelationshipSelectTheCells)
{
    using Cell = PairClassCells::Cell;
    // Copies only the first count cells into plain vectors, so that unused entries of the fixed
    // array stay out of the comparison and a failure prints readable numbers.
    const auto cells = [](const PairClassCells& c) {
        std::vector<std::vector<int32_t>> out;
        for (int32_t i = 0; i < c.count; ++i) {
            const Cell& k = c.cells[i];
            out.push_back({k.part, k.clip, k.frame});
        }
        return out;
    };
    using V = std::vector<std::vector<int32_t>>;
    // Level 4 is expected in frame 14 for class 3 but in frame 4 for class 2 on the next line, so
    // the level's cell depends on the class too.
    EXPECT_EQ(cells(CDoublesPairClass::Cells(1, 3, 4, 0)), (V{{0, 3, 3}, {1, 3, 3}, {2, 3, 14}, {2, 4, 3}, {2, 5, 3}}));
    EXPECT_EQ(cells(CDoublesPairClass::Cells(1, 2, 4, 0))[2], (std::vector<int32_t>{2, 3, 4}));
    EXPECT_EQ(cells(CDoublesPairClass::Cells(0, 5, 0, 2))[1], (std::vector<int32_t>{1, 3, 19}));
    // The class 5 and level 7 passed here must leave no trace: only parts 0 and 1 are stamped,
    // both with the cell for no name.
    const PairClassCells none = CDoublesPairClass::Cells(0, 5, 7, -1);
    EXPECT_EQ(cells(none), (V{{0, 3, 42}, {1, 3, 42}}));
    EXPECT_EQ(none.valuePart, 0) << "no class part without a relationship";
    struct Top {
        int32_t stored, shown;
    };
    // 9998 is the last stored level that is accepted; 9999 and -3 lie outside on either side and
    // show 1.
    for (const Top& t : std::vector<Top>{{0, 1}, {9998, 9999}, {9999, 1}, {-3, 1}}) {
        EXPECT_EQ(CDoublesPairClass::Cells(1, 7, t.stored, 0).level, t.shown) << t.stored;
    }
    // The top class's digit count (clip 4 of the name part) is the shown level's digits less one,
    // at each side of every bound.
    for (const Top& t : std::vector<Top>{{9, 0}, {10, 1}, {99, 1}, {100, 2}, {999, 2}, {1000, 3}, {9999, 3}}) {
        // In this table the first field is the level shown, hence the - 1 to get the stored value,
        // and the second is the expected frame. Level 10 has two digits and so frame 1.
        EXPECT_EQ(cells(CDoublesPairClass::Cells(1, 7, t.stored - 1, 0))[1], (std::vector<int32_t>{1, 4, t.shown}))
            << "level " << t.stored;
    }
    // The digits of 75 are 5 and 7; with the band of 10 added they become frames 15 and 17.
    EXPECT_EQ(cells(CDoublesPairClass::Cells(1, 7, 74, 1)), (V{{1, 3, 1}, {1, 4, 1}, {2, 3, 15}, {2, 4, 17}}))
        << "level 75: band 10 for both digits";
    // The digits of 150 give 0 + 20, 5 + 20 and a plain 1.
    EXPECT_EQ(cells(CDoublesPairClass::Cells(1, 7, 149, 9)),
              (V{{1, 3, 5}, {1, 4, 2}, {2, 3, 20}, {2, 4, 25}, {2, 5, 1}}))
        << "level 150: band 20 for units and tens, none for the hundreds; relationship 9 taken as 5";
    // The digit bands turn at the levels shown 50 and 100: 49 and 50, 99 and 100 on either side.
    struct Band {
        int32_t stored;
        V level;
    };
    for (const Band& b : std::vector<Band>{{48, {{2, 3, 9}, {2, 4, 4}}},
                                           {49, {{2, 3, 10}, {2, 4, 15}}},
                                           {98, {{2, 3, 19}, {2, 4, 19}}},
                                           {99, {{2, 3, 20}, {2, 4, 20}, {2, 5, 1}}}}) {
        // The first two cells belong to the name part, so the comparison starts at the third,
        // where the level's digits begin.
        const V all = cells(CDoublesPairClass::Cells(1, 7, b.stored, 0));
        EXPECT_EQ(V(all.begin() + 2, all.end()), b.level) << "level " << b.stored + 1;
    }
    // A kind of 9 and a normal level of 12 are both out of range and fall back to 0.
    EXPECT_EQ(CDoublesPairClass::Cells(9, 1, 12, 0).kind, 0);
    EXPECT_EQ(CDoublesPairClass::Cells(9, 1, 12, 0).level, 0);
}

} // namespace
