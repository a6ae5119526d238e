// bounds_draw_test.cpp -- the wire-sphere and box line tables and the colour index of cull codes
#include "graphicscore/jbdebug.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

TEST(JbBoundsLines, ThreeUnitCirclesAndTheCubeEdges)
{
    jbBuildBoundsSphereLines();
    // Circle 1 in the XY plane, circle 2 in the YZ plane, circle 3 (turned half a turn) in XZ.
    const int planeZero[3] = {2, 0, 1};
    for (int circle = 0; circle < 3; ++circle) {
        SCOPED_TRACE(circle);
        for (int i = 0; i < 40; ++i) {
            const float* p = jbBoundsSphereLines[circle * 40 + i];
            EXPECT_NEAR(std::sqrt(p[0] * p[0] + p[1] * p[1] + p[2] * p[2]), 1.0f, 1e-3f) << i;
            EXPECT_NEAR(p[planeZero[circle]], 0.0f, 1e-3f) << i;
        }
        // Segments join: each starts where the one before ended, and the circle closes.
        for (int k = 1; k < 20; ++k) {
            const float* end = jbBoundsSphereLines[circle * 40 + 2 * k - 1];
            const float* start = jbBoundsSphereLines[circle * 40 + 2 * k];
            for (int c = 0; c < 3; ++c) {
                EXPECT_EQ(end[c], start[c]);
            }
        }
        const float* first = jbBoundsSphereLines[circle * 40];
        const float* last = jbBoundsSphereLines[circle * 40 + 39];
        EXPECT_NEAR(first[0], last[0], 1e-3f);
    }
    // The first point: angle 0 of circle 1 is (1, 0, 0); 18 degrees later (cos, sin, 0).
    EXPECT_NEAR(jbBoundsSphereLines[0][0], 1.0f, 1e-5f);
    EXPECT_NEAR(jbBoundsSphereLines[1][1], std::sin(18.0 * M_PI / 180.0), 1e-4);

    // Twelve cube edges, each of length 2 along one axis.
    for (int e = 0; e < 12; ++e) {
        int differing = 0;
        for (int c = 0; c < 3; ++c) {
            const float d = jbBoundsBoxLines[2 * e][c] - jbBoundsBoxLines[2 * e + 1][c];
            EXPECT_TRUE(d == 0.0f || std::fabs(d) == 2.0f);
            differing += d != 0.0f;
        }
        EXPECT_EQ(differing, 1) << e;
    }
}

TEST(JbBoundsLines, ColourIndexOfCodes)
{
    const struct {
        int32_t code, index;
    } cases[] = {{0, 0}, {1, 1}, {16, 2}, {17, 2}, {2, 3}, {34, 3}, {32, 4}, {4, 5}, {8, 6}, {12, 6}, {3, 6}};
    for (const auto& c : cases) {
        EXPECT_EQ(jbBoundsCodeColorIndex(c.code), c.index) << c.code;
    }
}

} // namespace
