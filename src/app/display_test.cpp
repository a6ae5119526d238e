// display_test.cpp -- the mode table's rows, the render-size rule, the changed flag, bad rows
#include "app/display.h"

#include <gtest/gtest.h>

#include "testing/testing.h"

namespace {

// The display state is global to the process, so it is reset before and after each test to keep
// the tests independent of their order.
class Display : public ::testing::Test {
protected:
    Display() { Display_Reset(); }
    ~Display() override { Display_Reset(); }
};

struct Sizes {
    int32_t w, h;
    bool operator==(const Sizes&) const = default;
};

Sizes Get(void (*fn)(int32_t*, int32_t*))
{
    // No table size is negative, so a getter that fails to write an output shows up as -1 in the
    // comparison.
    Sizes s{-1, -1};
    fn(&s.w, &s.h);
    return s;
}
Sizes Render()
{
    uint32_t a = 0, b = 0;
    Display_GetRenderSize(&a, &b);
    return Sizes{int32_t(a), int32_t(b)};
}

TEST_F(Display, RowsGiveScreenDisplayAndMovieSizes)
{
    // The sample covers the first and last rows, both named modes, two dual rows and the two rows
    // whose movie height differs from the display height.
    struct Row {
        int32_t row;
        Sizes screen, display, movie;
    } rows[] = {
        {0, {320, 240}, {320, 240}, {640, 480}},     // movies larger than the screen
        {1, {640, 480}, {640, 480}, {640, 480}},     // the LIVE cabinet
        {3, {640, 480}, {1280, 480}, {1280, 480}},   // dual screen
        {11, {1024, 768}, {1024, 768}, {1024, 768}}, // a player terminal
        {17, {1280, 768}, {1280, 768}, {1280, 960}},    {26, {1600, 1200}, {3200, 1200}, {3200, 1200}},
        {29, {4096, 3072}, {4096, 3072}, {4096, 3072}},
    };
    for (const auto& r : rows) {
        SCOPED_TRACE(r.row);
        Display_SetMode(r.row);
        EXPECT_EQ(Display_GetMode(), r.row);
        EXPECT_EQ(Get(Display_GetScreenSize), r.screen);
        EXPECT_EQ(Get(Display_GetSize), r.display);
        EXPECT_EQ(Get(Display_GetMovieSize), r.movie);
        Sizes of;
        Display_GetScreenSizeOf(&of.w, &of.h, r.row);
        EXPECT_EQ(of, r.screen);
        EXPECT_EQ(Get(Display_GetBaseSize), (Sizes{1024, 768}));
    }
}

TEST_F(Display, RenderSizeFollowsTheSmallestWidthAndNeverGrows)
{
    EXPECT_EQ(Display_GetMode(), 11);
    EXPECT_EQ(Display_Init(0, nullptr), 0);
    // Row 11 is 1024 wide, which is not below the starting 768, so the initial value survives.
    EXPECT_EQ(Render(), (Sizes{768, 768}));

    Display_SetMode(1);
    EXPECT_EQ(Render(), (Sizes{640, 640}));
    // A wider row after a narrower one must not raise the value again.
    Display_SetMode(11);
    EXPECT_EQ(Render(), (Sizes{640, 640}));
    Display_SetMode(0);
    EXPECT_EQ(Render(), (Sizes{320, 320}));
}

TEST_F(Display, ChangedFlagIsSetOnlyByADifferentRow)
{
    Display_Init(0, nullptr);
    // Row 11 is already current after the reset, so this call is not a change.
    Display_SetMode(11);
    EXPECT_EQ(Display_TakeModeChanged(), 0);
    Display_SetMode(1);
    EXPECT_EQ(Display_TakeModeChanged(), 1);
    EXPECT_EQ(Display_TakeModeChanged(), 0); // taking it clears it
    // This does raise the flag, and the Display_Init that follows must drop it before it is taken.
    Display_SetMode(11);
    Display_Init(0, nullptr);
    EXPECT_EQ(Display_TakeModeChanged(), 0);
}

TEST_F(Display, RowsOutsideTheTableAreRefused)
{
    // Starting from row 1 rather than the default 11 exposes a refusal that falls back to the
    // default. The flag is taken here so that a later 1 could come only from a refused call.
    Display_SetMode(1);
    Display_TakeModeChanged();
    // -1 and 30 are the nearest values on either side of the valid 0 to 29.
    for (int32_t row : {-1, 30, 1000, INT32_MIN}) {
        SCOPED_TRACE(row);
        wztest::LogCapture log;
        Display_SetMode(row);
        EXPECT_TRUE(log.Contains("no display mode " + std::to_string(row)));
        EXPECT_EQ(Display_GetMode(), 1);
        EXPECT_EQ(Display_TakeModeChanged(), 0);
        EXPECT_EQ(Render(), (Sizes{640, 640}));

        // The -5 start values prove that the 0x0 result was really written.
        Sizes of{-5, -5};
        Display_GetScreenSizeOf(&of.w, &of.h, row);
        EXPECT_EQ(of, (Sizes{0, 0}));
    }
}

} // namespace
