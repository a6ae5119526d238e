// toucharea_test.cpp -- the hit testers over a group of rectangles and a stand-in touch panel
#include "render/sprites/toucharea.h"

#include <gtest/gtest.h>

#include <cstring>

namespace {

// Checks the touch hit testers against a fake touch panel whose flags and positions the tests set
// by hand. The fixture builds a group of three rectangles, installs the fake as the panel table
// and binds a tester to the group, so a test only has to write into g_panel and call a tester.
// Index 0, 1 and 2 stand for the held, began and released records throughout. The last test runs
// without the fixture, to cover a null panel table.
struct Panel {
    int32_t flag[3] = {0, 0, 0}; // held, began, released
    float pos[3][2] = {};
    int32_t locks = 0;
    TouchAreaGroup* group = nullptr;
};
Panel g_panel;

// The previous position is reported as zero, since no test here looks at it.
int32_t Copy(int32_t which, float out[4])
{
    out[0] = g_panel.pos[which][0];
    out[1] = g_panel.pos[which][1];
    out[2] = out[3] = 0.0f;
    return g_panel.flag[which];
}

// The initialisers follow the member order of TouchAreaPanel, so 0, 1 and 2 must stay matched to
// GetPos, GetRect and GetReleasePos. Swapping two would still compile, as they share one
// signature.
const TouchAreaPanel kPanel = {[](float out[4]) { return Copy(0, out); }, [](float out[4]) { return Copy(1, out); },
                               [](float out[4]) { return Copy(2, out); }, [] { ++g_panel.locks; },
                               [](const char* name) {
                                   return g_panel.group != nullptr && std::strcmp(name, "menu") == 0 ? g_panel.group
                                                                                                     : nullptr;
                               }};

class TouchAreaTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Clears flags, positions and the lock count left by the test before, since g_panel
        // outlives the fixture.
        g_panel = Panel();
        TouchAreaGroup_SetRects(&m_group, 3);
        // Two overlapping buttons and one without a name.
        const struct {
            const char* name;
            int32_t id, l, t, r, b;
        } rects[] = {{"ok", 1, 0, 0, 99, 49}, {"wide", 2, 50, 0, 300, 49}, {"", 3, 0, 100, 10, 110}};
        for (int i = 0; i < 3; ++i) {
            TouchAreaRect& r = m_group.rects[i];
            r.name = rects[i].name;
            r.id = rects[i].id;
            r.left = rects[i].l;
            r.top = rects[i].t;
            r.right = rects[i].r;
            r.bottom = rects[i].b;
        }
        m_group.name = "menu";
        g_panel.group = &m_group;
        TouchArea_SetPanel(&kPanel);
        TouchArea_Init(&m_area);
        ASSERT_EQ(TouchArea_SetGroup(&m_area, "menu"), &m_group);
    }
    // The panel goes first, so nothing can reach m_group through FindAreaGroup once the fixture is
    // gone; its rectangles are then dropped.
    void TearDown() override
    {
        TouchArea_SetPanel(nullptr);
        TouchAreaGroup_SetRects(&m_group, 0);
    }
    void Touch(float x, float y)
    {
        g_panel.flag[0] = 1;
        g_panel.pos[0][0] = x;
        g_panel.pos[0][1] = y;
    }

    TouchAreaGroup m_group;
    CTouchArea m_area;
};

TEST_F(TouchAreaTest, InclusiveEdgesFirstRectangleWinsAndPositionsTruncate)
{
    const struct {
        float x, y;
        int32_t offsetX;
        int32_t hit;
        const char* name;
        int32_t id;
    } cases[] = {
        {99.0f, 49.0f, 0, 1, "ok", 1},    // right and bottom edges are inside
        {0.0f, 0.0f, 0, 1, "ok", 1},      // left and top edges
        {60.0f, 10.0f, 0, 1, "ok", 1},    // both contain it: the earlier wins
        {100.9f, 10.0f, 0, 1, "wide", 2}, // tests 100: past "ok"
        {99.9f, 10.0f, 0, 1, "ok", 1},    // tests 99
        {301.0f, 10.0f, 0, 0, nullptr, TOUCHAREA_NO_HIT},
        {20.0f, 50.0f, 0, 0, nullptr, TOUCHAREA_NO_HIT}, // one below the bottom
        {5.0f, 105.0f, 0, 1, "", 3},                     // a rectangle without name hits with ""
        {50.0f, 10.0f, 50, 1, "ok", 1},                  // offset: 0..99 is hit from 50..149
        {149.0f, 10.0f, 50, 1, "ok", 1},
        {49.0f, 10.0f, 50, 0, nullptr, TOUCHAREA_NO_HIT},
    };
    // One tester serves all the cases in turn, so a miss that follows a hit also proves that the
    // old name and id are cleared.
    for (const auto& c : cases) {
        // The offset is subtracted first: with 50, x = 50 tests 0 and hits "ok", while x = 49
        // tests -1 and misses.
        m_area.offsetX = c.offsetX;
        Touch(c.x, c.y);
        EXPECT_EQ(TouchArea_HitTest(&m_area), c.hit) << c.x << "," << c.y;
        EXPECT_EQ(m_area.hitId, c.id) << c.x << "," << c.y;
        if (c.name == nullptr) {
            EXPECT_EQ(m_area.hitName, nullptr);
        } else {
            // Stops here on null, because the string comparison below needs a real name.
            ASSERT_NE(m_area.hitName, nullptr);
            EXPECT_STREQ(m_area.hitName, c.name);
        }
    }
}

TEST_F(TouchAreaTest, HitQueriesAndWhatAMissKeeps)
{
    int32_t id = 42;
    EXPECT_EQ(TouchArea_GetHitId(&m_area, "ok", &id), 0);
    EXPECT_EQ(id, 42) << "no hit leaves the caller's id";
    Touch(10.0f, 10.0f);
    ASSERT_EQ(TouchArea_HitTest(&m_area), 1);
    EXPECT_EQ(g_panel.locks, 1);
    EXPECT_EQ(TouchArea_IsHit(&m_area, "ok"), 1);
    EXPECT_EQ(TouchArea_IsHit(&m_area, "wide"), 0);
    EXPECT_EQ(TouchArea_GetHitId(&m_area, "ok", &id), 1);
    EXPECT_EQ(id, 1);
    EXPECT_EQ(TouchArea_GetHitId(&m_area, "wide", &id), 0);
    EXPECT_EQ(id, TOUCHAREA_NO_HIT);
    // An unknown group leaves the earlier hit readable; a test without group changes nothing.
    EXPECT_EQ(TouchArea_SetGroup(&m_area, "none"), nullptr);
    EXPECT_EQ(TouchArea_IsHit(&m_area, "ok"), 1);
    EXPECT_EQ(TouchArea_HitTest(&m_area), 0);
    EXPECT_EQ(TouchArea_IsHit(&m_area, "ok"), 1);
    // No touch clears the hit even without group.
    g_panel.flag[0] = 0;
    EXPECT_EQ(TouchArea_HitTest(&m_area), 0);
    EXPECT_EQ(TouchArea_IsHit(&m_area, "ok"), 0);
    EXPECT_EQ(m_area.hitId, TOUCHAREA_NO_HIT);
}

// The held touch at (10, 10) would give id 1, so ids 2 and 3 show that the begin and end testers
// read their own records. The begin point has y = 0, the inclusive top edge of "wide".
TEST_F(TouchAreaTest, BeginAndEndTestTheirOwnPositionsWithoutLocking)
{
    g_panel.flag[1] = 1;
    g_panel.pos[1][0] = 200.0f; // began on "wide"
    g_panel.flag[2] = 1;
    g_panel.pos[2][0] = 5.0f;
    g_panel.pos[2][1] = 105.0f; // released on the unnamed one
    Touch(10.0f, 10.0f);
    EXPECT_EQ(TouchArea_HitTestBegin(&m_area), 1);
    EXPECT_EQ(m_area.hitId, 2);
    EXPECT_EQ(TouchArea_HitTestEnd(&m_area), 1);
    EXPECT_EQ(m_area.hitId, 3);
    EXPECT_EQ(g_panel.locks, 0);
    g_panel.flag[2] = 0;
    EXPECT_EQ(TouchArea_HitTestEnd(&m_area), 0);
    EXPECT_EQ(m_area.hitName, nullptr);
}

// Uses no fixture, so it must remove the panel table itself.
TEST(TouchAreaNoPanel, EveryTestMissesAndNoGroupIsFound)
{
    TouchArea_SetPanel(nullptr);
    CTouchArea area;
    TouchArea_Init(&area);
    EXPECT_EQ(TouchArea_SetGroup(&area, "menu"), nullptr);
    EXPECT_EQ(TouchArea_HitTest(&area), 0);
    EXPECT_EQ(TouchArea_HitTestBegin(&area), 0);
    EXPECT_EQ(TouchArea_HitTestEnd(&area), 0);
    EXPECT_EQ(area.hitId, TOUCHAREA_NO_HIT);
    TouchArea_Destroy(&area);
}

} // namespace
