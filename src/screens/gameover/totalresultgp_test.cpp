// totalresultgp_test.cpp -- the genre points: the scale on multiples of 500, one point a frame,
// a level-up per threshold crossed (lowest first, the genre's titles), no level-ups from missing
// thresholds, the skip's jump, and the explanation only the first time
#include "screens/gameover/totalresultgp.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <iterator>
#include <string>
#include <vector>

#include "game/titles/titles_testing.h"
#include "graphicscore/jbmatrix.h"
#include "screens/gameover/gameover_testing.h"
#include "screens/gameover/gameresult.h"

namespace {

using gameovertest::Answers;
using gameovertest::Results;

class GenrePoints : public Results {
protected:
    GenrePoints() { Load("totalresult_gp"); }
    // Thresholds 100, 200, ..., 900 (the title catalogue's "val0" of 661-669).
    void Thresholds(int32_t step)
    {
        std::string main = titletest::Const(1);
        for (int32_t k = 0; k < 9; ++k) {
            main += titletest::Title(661 + k, "val0=" + std::to_string(step * (k + 1)) + "\n");
        }
        m_titles.Write(titletest::kMain, main);
        m_titles.Create();
    }
    titletest::Files m_titles;
    // Genre g's points before the game and after it.
    void Points(int32_t g, int32_t before, int32_t after, int32_t term = 0)
    {
        Own().m_aGenreTotal[g] = before;
        Own().m_aGenreGame[g] = term;
        Own().m_ServData.m_Genre[g].GPTotal = uint32_t(after);
    }
    CTotalResultGP* Open()
    {
        TotalResultGP_Create(env.Controller());
        TotalResultGP_SetResult();
        return TotalResultGP_Get();
    }
};

struct ScaleCase {
    const char* name;
    int32_t points[8], terms[8];
    int32_t min, max; // worked out by hand from the rule
};

class GenreScale : public GenrePoints, public ::testing::WithParamInterface<ScaleCase> {};

TEST_P(GenreScale, StartsAndEndsOnMultiplesOfFiveHundred)
{
    const ScaleCase& c = GetParam();
    CTotalResultGP* gp = Open();
    for (int32_t g = 0; g < 8; ++g) {
        gp->shownPoints[g] = c.points[g];
        gp->shownTerm[g] = c.terms[g];
    }
    gp->ComputeScaleTargets();
    EXPECT_EQ(gp->rangeMinTarget, c.min);
    EXPECT_EQ(gp->rangeMaxTarget, c.max);
}

INSTANTIATE_TEST_SUITE_P(
    Scales, GenreScale,
    ::testing::Values(ScaleCase{"Rising", {1000, 2000, 3000, 4000, 5000, 6000, 7000, 8000}, {}, 500, 8500},
                      ScaleCase{"AllEqualTermOnly",
                                {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
                                {1000, 1000, 1000, 1000, 1000, 1000, 1000, 1000},
                                500,
                                1500},
                      ScaleCase{"AllZero", {}, {}, 0, 500},
                      ScaleCase{"CarriedBelowTheTerm",
                                {600, 600, 600, 600, 600, 600, 600, 600},
                                {200, 200, 200, 200, 200, 200, 200, 200},
                                0,
                                1000},
                      ScaleCase{"LowestNotFirst", {5200, 300, 9000, 5200, 5200, 5200, 5200, 5200}, {}, 0, 9500}),
    [](const ::testing::TestParamInfo<ScaleCase>& i) { return std::string(i.param.name); });

TEST_F(GenrePoints, OnePointAFrameAndALevelUpPerThresholdLowestFirst)
{
    Thresholds(100);
    Points(0, 90, 215);  // crosses 100 and 200
    Points(1, 500, 480); // loses points: counts down
    Points(2, 350, 350); // no gain
    CTotalResultGP* gp = Open();
    ASSERT_NE(gp, nullptr);
    for (int32_t g = 0; g < 8; ++g) {
        gp->levels[g] = g == 1 ? 5 : g == 2 ? 3 : 0;
    }
    std::vector<std::pair<int32_t, int32_t>> ups; // (genre, threshold index) in order
    std::vector<int32_t> shown0;
    int steps = 0;
    for (; steps < 1000; ++steps) {
        const int32_t r = gp->CountStep();
        shown0.push_back(gp->shownPoints[0]);
        if (r == 2) {
            ups.emplace_back(gp->levelUpGenre, gp->levelUpIndex);
        } else if (r == 1) {
            break;
        }
    }
    // Genres 3-7 hold 0 points: each has the first threshold (100) above it. Genre 0 reaches 100
    // on its 10th step and 200 on its 110th; the level-up step counts too.
    EXPECT_EQ(ups, (std::vector<std::pair<int32_t, int32_t>>{{0, 0}, {0, 1}}));
    EXPECT_EQ(shown0[0], 91);
    EXPECT_EQ(shown0[9], 100);
    EXPECT_EQ(gp->shownPoints[0], 215);
    EXPECT_EQ(gp->shownPoints[1], 480);
    EXPECT_EQ(gp->shownPoints[2], 350);
    EXPECT_EQ(gp->levels[0], 2);
    EXPECT_EQ(steps + 1, 125 + 0) << "one point a frame: the 125 points of genre 0";
    int32_t ids[9];
    NickNameMgr_GetGenreTitleIds(3, ids);
    EXPECT_EQ(ids[0], 661 + 30);
    EXPECT_EQ(ids[8], 661 + 38);
}

TEST_F(GenrePoints, MissingThresholdsGiveNoLevelUp)
{
    Thresholds(0); // every title record missing: all nine thresholds 0
    Points(0, 10, 40);
    CTotalResultGP* gp = Open();
    int32_t r = 0;
    for (int n = 0; n < 200 && r != 1; ++n) {
        r = gp->CountStep();
        ASSERT_NE(r, 2) << "a level-up from a threshold of 0";
    }
    EXPECT_EQ(r, 1);
    EXPECT_EQ(gp->levels[0], 0);
}

TEST_F(GenrePoints, TheSkipJumpsToTheNearestReachableThresholdOrTheEnd)
{
    Thresholds(1000);
    Points(0, 100, 2500); // next threshold 1000: 900 away
    Points(1, 400, 700);  // cannot reach 1000: moves by the limit only
    Points(2, 960, 1100); // 40 away from 1000: the nearest
    CTotalResultGP* gp = Open();
    std::fill(std::begin(gp->levels), std::end(gp->levels), 0);
    gp->Skip();
    EXPECT_EQ(gp->shownPoints[0], 140);
    EXPECT_EQ(gp->shownPoints[1], 440);
    EXPECT_EQ(gp->shownPoints[2], 1000);
    EXPECT_EQ(gp->CountStep(), 2);
    EXPECT_EQ(gp->levelUpGenre, 2);
    // With no threshold in reach the genres jump to their ends.
    Thresholds(100000);
    TotalResultGP_Get()->Kill();
    env.Step();
    gp = Open();
    std::fill(std::begin(gp->levels), std::end(gp->levels), 0);
    gp->Skip();
    EXPECT_EQ(gp->shownPoints[0], 2500);
    EXPECT_EQ(gp->shownPoints[1], 700);
}

TEST_F(GenrePoints, TheExplanationOnlyTheFirstTimeElseTheInfoButton)
{
    for (const bool first : {true, false}) {
        SCOPED_TRACE(first);
        if (first) {
            Status().ClearEtcDispFlag(1);
        } else {
            Status().SetEtcDispFlag(1);
        }
        const int before = Sounds("se/Kikon.adx");
        CTotalResultGP* gp = Open();
        EXPECT_EQ(gp->explainNeeded, first ? 1 : 0);
        TotalResultGP_Start();
        ASSERT_GE(Until([&] { return TotalResultGP_IsEnd() != 0; }, 3000), 0);
        EXPECT_EQ(Sounds("se/Kikon.adx") - before, first ? 1 : 0); // the explanation window opened
    }
}

} // namespace
namespace {

// A returning player whose genre 3 reaches its first level: each state holds its frames by the
// state table ("> n": n + 1; "> 0": 1), the count as long as its points take, the level-up's hold
// between its two parts, up to the screen's own end.
TEST_F(GenrePoints, ALevelUpsRoadHoldsEachStatesFramesToTheEnd)
{
    const auto over = [](int32_t n) { return n + 1; };
    Thresholds(100);
    Points(3, 90, 120);
    Status().SetEtcDispFlag(1);
    wztest::PhaseRecorder phases;
    CTotalResultGP* gp = Open();
    ASSERT_NE(gp, nullptr);
    TotalResultGP_Start();
    ASSERT_GE(Until([&] { return TotalResultGP_IsEnd() != 0; }, 3000), 0);
    const wztest::PhaseCourse course = wztest::PhaseTrace(phases, "CTotalResultGP", "graph");
    ASSERT_EQ(course.size(), 18u);
    const wztest::PhaseCourse want = {
        {"graph", over(0)},
        {"graph shown", over(60)},
        {"gains wait", over(60)},
        {"gains", over(0)},
        {"gains shown", over(60)},
        {"count start", over(0)},
        {"count", course[6].second},
        {"level up", over(0)},
        {"level up shown", over(180)},
        {"level up end", over(0)},
        {"count start", over(0)},
        {"count", course[11].second},
        {"count end", over(0)},
        {"counted", over(60)},
        {"strong weak", over(0)},
        {"strong weak shown", course[15].second},
        {"close", over(0)},
        {"closing", over(18)},
    };
    EXPECT_EQ(course, want);
    EXPECT_GE(course[15].second, over(60));
}

// Each genre's term number stands under its column at the number plate's element 2, its
// multiplier mark at the column, and a level-up's two title plates at the title part's elements 3
// and 4 (with their alpha and scale).
TEST_F(GenrePoints, TheTermNumbersMarksAndTitlePlatesStandOnTheirGenresColumn)
{
    Thresholds(100);
    Points(3, 90, 120); // genre 3 reaches its first level
    CTotalResultGP* gp = Open();
    ASSERT_NE(gp, nullptr);
    TotalResultGP_Start();
    ASSERT_GE(Until([&] { return gp->m_Phase.Phase() == GP_LEVEL_UP_SHOWN; }, 2000), 0);
    wztest::SpriteRecorder sprites;
    env.Step();
    const auto sum = [](std::initializer_list<const SpriteElementValues*> es, bool wantY) {
        float v = 0.0f;
        for (const SpriteElementValues* e : es) {
            v += wantY ? e->y : e->x;
        }
        return int32_t(std::lround(v));
    };
    for (int32_t g = 0; g < 8; ++g) {
        SCOPED_TRACE(g);
        const SpriteElementValues* column = gp->base.GetElementValues(40 + g);
        const SpriteElementValues* plate = gp->barBases[g].GetElementValues(2);
        const SpriteElementValues* term0 = gp->terms[g].GetElementValues(0);
        const SpriteElementValues* mark0 = gp->multipliers[g].GetElementValues(0);
        ASSERT_TRUE(column != nullptr && plate != nullptr && term0 != nullptr && mark0 != nullptr);
        EXPECT_EQ(wztest::DrawnAt(sprites, gp->terms[g]),
                  std::make_pair(sum({column, plate, term0}, false), sum({column, plate, term0}, true)));
        EXPECT_NE(wztest::DrawnAt(sprites, gp->totals[g]), std::make_pair(-1, -1)) << "the total shown";
        EXPECT_EQ(wztest::DrawnAt(sprites, gp->multipliers[g]),
                  std::make_pair(sum({column, mark0}, false), sum({column, mark0}, true)));
    }
    const SpriteElementValues* column = gp->base.GetElementValues(43);
    for (int32_t k = 0; k < 2; ++k) {
        SCOPED_TRACE(k);
        const SpriteElementValues* at = gp->titleParts[3].GetElementValues(3 + k);
        ASSERT_TRUE(column != nullptr && at != nullptr);
        CTitlePlate& plate = k == 0 ? gp->platesA[3] : gp->platesB[3];
        jbMatrix m;
        plate.m_Sprite.GetMatrix(&m);
        EXPECT_FLOAT_EQ(m.m[12], column->x + at->x);
        EXPECT_FLOAT_EQ(m.m[13], column->y + at->y);
        EXPECT_FLOAT_EQ(m.m[0], at->scaleX);
        EXPECT_FLOAT_EQ(plate.m_fPlateAlpha, float(at->colour >> 24) / 255.0f);
    }
}

} // namespace
