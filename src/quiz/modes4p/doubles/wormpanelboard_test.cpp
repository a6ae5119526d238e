// wormpanelboard_test.cpp -- the doubles hidden-panel board against std::mt19937: the text layout
// for many lengths, rows and levels, the picture grid, random openings and picks, the touch, the
// arrows and the sounds of the open kinds
#include "quiz/modes4p/doubles/wormpanelboard.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <vector>

#include "app/misc/mtrandom.h"
#include "quiz/panels/panels_testing.h"
#include "quizdata/quizmgr.h"

namespace {

// Checks the hidden-panel board by working out its expected results a second way. ExpectedText
// replays the text layout with std::mt19937 as a list of Laid records, LaidText turns the panels
// of a real board back into such records, and the tests compare the two. The boards share the
// fixture's generator, and the level has to be set before a layout, because panel counts and
// widths follow it. Later tests cover the picture grid, random picks, touch, arrows and sounds.
struct Laid {
    int32_t index, column, row, width;
    bool operator==(const Laid& o) const
    {
        return index == o.index && column == o.column && row == o.row && width == o.width;
    }
};

// The text layout written out again from its rules with the standard library's MT19937.
std::vector<Laid> ExpectedText(int32_t chars, int32_t rows, int32_t n)
{
    // The character count is the seed, so the mt() calls below must match the board's draws in
    // order and number; one more or less shifts what follows.
    std::mt19937 mt(static_cast<uint32_t>(chars));
    std::vector<int32_t> per(size_t(rows), n / rows);
    const int32_t last = chars - 15 * (rows - 1);
    // A last line of up to 3 characters gets no share, a longer one a share by length: 40
    // characters in 3 rows with n = 16 start at 5, 5 and 5 * 10 / 15 = 3, which leaves a rest of
    // 3.
    per.back() = last <= 3 ? 0 : per.back() * last / 15;
    int32_t rest = n;
    for (int32_t v : per) {
        rest -= v;
    }
    // The rest cannot start on a last line under 8 characters, but it still wraps onto it: 16
    // characters in 2 rows with n = 16 start at 8 and 0, and the rest of 8 makes them 12 and 4.
    // With m = 0 no draw is taken.
    const uint32_t m = uint32_t(last >= 8 ? rows : rows - 1);
    const uint32_t start = m != 0 ? mt() % m : 0;
    for (int32_t k = 0; k < rest; k++) {
        per[(start + uint32_t(k)) % uint32_t(rows)]++;
    }
    std::vector<Laid> out;
    for (int32_t r = 0; r < rows; r++) {
        const int32_t count = per[size_t(r)];
        const int32_t len = r == rows - 1 ? last : 15;
        if (count <= 0) {
            continue;
        }
        // The lower limit of 2 can outgrow the line: 12 panels on 15 characters need 24, so slack
        // is -9 and no gap is drawn.
        const int32_t w = std::clamp(len / count, 2, 7);
        int32_t slack = len - count * w, column = 0;
        for (int32_t p = 0; p < count; p++) {
            // Drawn for each panel, even one that cannot shrink. The gap takes a second draw while
            // slack is at least 1, and with slack 1 that draw is used up although the gap is 0.
            const uint32_t x = mt();
            const int32_t shrink = (x % 100 < 50 && w > 2 && slack < 2) ? 1 : 0;
            slack += shrink;
            const int32_t gap = slack < 1 ? 0 : int32_t(std::min<uint32_t>(mt() % uint32_t(slack), 2));
            slack -= gap;
            out.push_back({int32_t(out.size()), column + gap, r, w - shrink});
            column += gap + w - shrink;
        }
    }
    return out;
}

const float kOrigin[4] = {100.0f, 200.0f, 0.0f, 0.0f};

// Turns positions back into cells of 32 by 48, adding 7 to y first: y = 289 gives (89 + 7) / 48 =
// row 2. Empty slots are skipped but i is kept, so a hole shows as a wrong index.
std::vector<Laid> LaidText(const CWormPanelBoard& b)
{
    std::vector<Laid> out;
    for (int32_t i = 0; i < WORMBOARD_PANELS; i++) {
        if (CWormPanel* p = b.Panel(i)) {
            out.push_back({i, int32_t(p->m_vPos[0] - kOrigin[0]) / 32, int32_t(p->m_vPos[1] - kOrigin[1] + 7.0f) / 48,
                           p->m_iWidth});
        }
    }
    return out;
}

class WormBoard : public testing::Test {
protected:
    void Level(int32_t level) { m_env.Mgr()->m_iQuizLevel = level; }
    paneltest::PanelEnv m_env;
    CMtRandom m_rng;
};

TEST_F(WormBoard, TextLayoutFollowsTheDrawsForEveryShapeOfText)
{
    struct Case {
        int32_t chars, rows;
    };
    // One row past the end of its text, last lines of 1, 3, 4, 7, 8 and 15 characters, six rows.
    const Case cases[] = {{10, 1}, {15, 1}, {16, 2}, {18, 2}, {19, 2}, {22, 2}, {23, 2},
                          {30, 2}, {40, 3}, {52, 4}, {76, 6}, {83, 6}, {90, 6}};
    for (int32_t level : {0, 1, 2, 3}) {
        Level(level);
        const int32_t n = level == 1 || level == 2 ? 18 : 16;
        for (const Case& c : cases) {
            SCOPED_TRACE(testing::Message() << c.chars << " characters in " << c.rows << " rows, level " << level);
            // The generator is not reset between cases, so a layout that failed to reseed it would
            // drift from the expected list.
            CWormPanelBoard board(&m_rng);
            board.LayoutTextAt(c.chars, c.rows, kOrigin);
            EXPECT_EQ(board.m_iCount, n);
            const std::vector<Laid> want = ExpectedText(c.chars, c.rows, n);
            EXPECT_EQ(LaidText(board), want);
            EXPECT_EQ(int32_t(want.size()), n) << "every panel of the count is laid";
        }
    }
}

TEST_F(WormBoard, TextLayoutEdges)
{
    Level(0);
    {
        CWormPanelBoard board(&m_rng);
        board.LayoutTextAt(10, 1, kOrigin);
        const std::vector<Laid> laid = LaidText(board);
        ASSERT_EQ(laid.size(), 16u);
        for (const Laid& l : laid) {
            EXPECT_EQ(l.row, 0);
        }
        // Sixteen panels of width 2 stand side by side from column 0, so the last one ends at
        // column 32.
        EXPECT_GT(laid.back().column + laid.back().width, 10) << "one row runs past the end of its text";
    }
    for (int32_t rows : {0, 7}) {
        CWormPanelBoard board(&m_rng);
        board.LayoutTextAt(40, rows, kOrigin);
        EXPECT_EQ(board.m_iCount, 0);
        EXPECT_TRUE(LaidText(board).empty());
    }
    // A last line far longer than 15 characters asks for more panels than there are slots.
    CWormPanelBoard board(&m_rng);
    // The last line has 400 - 75 = 325 characters and a share of 2 * 325 / 15 = 43 panels; with 10
    // from the rows before it that makes 53 for 24 slots.
    board.LayoutTextAt(400, 6, kOrigin);
    EXPECT_EQ(LaidText(board).size(), size_t(WORMBOARD_PANELS));
}

TEST_F(WormBoard, PictureGridOf24Or18Panels)
{
    for (int32_t level : {0, 1, 2, 3}) {
        SCOPED_TRACE(level);
        Level(level);
        const bool fine = level == 1 || level == 2;
        CWormPanelBoard board(&m_rng);
        board.LayoutVisualAt(kOrigin);
        ASSERT_EQ(board.m_iCount, fine ? 24 : 18);
        int32_t i = 0;
        for (int32_t row = 0; row < 4; row++) {
            // On levels 0 and 3 the outer rows hold three double cells and the middle rows six
            // single ones: 3 + 6 + 6 + 3 = 18.
            const int32_t w = fine ? 1 : (row == 0 || row == 3 ? 2 : 1);
            for (int32_t column = 0; column < 6; column += w, i++) {
                CWormPanel* p = board.Panel(i);
                ASSERT_NE(p, nullptr) << i;
                EXPECT_EQ(p->m_iWidth, w);
                EXPECT_FLOAT_EQ(p->m_vPos[0], kOrigin[0] + 87.0f * float(column));
                EXPECT_FLOAT_EQ(p->m_vPos[1], kOrigin[1] + 65.0f * float(row));
            }
        }
        EXPECT_EQ(i, board.m_iCount);
        EXPECT_EQ(board.Panel(i), nullptr);
    }
}

TEST_F(WormBoard, RandomOpeningsAndPicksDrawTheSameClosedPanel)
{
    Level(0);
    CWormPanelBoard board(&m_rng);
    board.LayoutVisualAt(kOrigin);
    for (int32_t i : {0, 3, 4, 17}) {
        board.OpenPanel(i, WORMOPEN_REVEAL);
    }
    for (int32_t seed : {0, 1, 77, 9999}) {
        SCOPED_TRACE(seed);
        std::vector<int32_t> closed;
        for (int32_t i = 0; i < board.m_iCount; i++) {
            if (!board.IsOpened(i)) {
                closed.push_back(i);
            }
        }
        std::mt19937 mt(static_cast<uint32_t>(seed));
        // The draw picks a place among the closed panels, not a panel index: with 0, 3, 4 and 17
        // open, a remainder of 4 means panel 7.
        const int32_t want = closed[mt() % closed.size()];
        m_rng.Seed(12345); // whatever the generator drew before
        EXPECT_EQ(board.PickRandom(seed), want);
        EXPECT_FALSE(board.IsOpened(want)) << "a pick opens nothing";
        EXPECT_EQ(board.OpenRandom(seed, WORMOPEN_OTHER), want);
        EXPECT_TRUE(board.IsOpened(want));
    }
    board.OpenAll();
    EXPECT_EQ(board.CountClosed(), 0);
    EXPECT_EQ(board.OpenRandom(42, WORMOPEN_OTHER), -1);
    std::mt19937 mt(42u);
    EXPECT_EQ(m_rng.Next(), mt()) << "reseeded even with nothing to open";
    EXPECT_EQ(board.PickRandom(43), -1);
}

TEST_F(WormBoard, OpeningsOutsideTheBoardChangeNothing)
{
    CWormPanelBoard board(&m_rng);
    board.LayoutVisualAt(kOrigin);
    for (int32_t i : {-1, -1000, 24, 25, 0x7FFFFFFF}) {
        board.OpenPanel(i, WORMOPEN_OWN);
        board.ShowArrow(1, i);
    }
    EXPECT_EQ(board.CountClosed(), board.m_iCount);
    EXPECT_EQ(board.GetPanelPos(-1), nullptr);
    EXPECT_EQ(board.GetPanelPos(24), nullptr);
}

TEST_F(WormBoard, TouchSoundsAndArrows)
{
    Level(1);
    CWormPanelBoard board(&m_rng);
    board.LayoutVisualAt(kOrigin);
    // Panel 7: row 1, column 1 (single cells at level 1).
    const float x = kOrigin[0] + 87.0f + 40.0f, y = kOrigin[1] + 65.0f + 30.0f;
    EXPECT_EQ(board.HitTestAt(x, y), 7);
    EXPECT_EQ(board.HitTestAt(kOrigin[0] + 87.0f, y), -1) << "open bounds";
    m_env.Touch(x, y);
    m_env.Step();
    EXPECT_EQ(board.HitTest(), 7);
    m_env.Untouch();
    m_env.Step();
    EXPECT_EQ(board.HitTest(), -1) << "not touched";

    board.ShowArrow(1, 7);
    // Slot 0 of m_Arrow belongs to the own player, although ShowArrow takes 1 for that side.
    EXPECT_EQ(board.m_Arrow[0].m_iTarget, -1) << "a disabled arrow is not shown";
    board.EnableArrow(1);
    board.ShowArrow(1, 7);
    EXPECT_EQ(board.m_Arrow[0].m_iTarget, 7);
    EXPECT_FLOAT_EQ(board.m_Arrow[0].m_vPos[0], kOrigin[0] + 87.0f + 43.5f);
    EXPECT_FLOAT_EQ(board.m_Arrow[0].m_vPos[1], kOrigin[1] + 65.0f + 4.0f);
    EXPECT_EQ(m_env.Played("se/602_fukidashi.adx").size(), 1u);

    board.OpenPanel(7, WORMOPEN_REVEAL);
    EXPECT_TRUE(m_env.Played("se/19_Sentaku_Touch.adx").empty()) << "a reveal is silent";
    EXPECT_EQ(board.m_Arrow[0].m_iTarget, -1) << "the arrow on it is withdrawn";
    EXPECT_EQ(board.HitTestAt(x, y), -1) << "an opened panel is not hit";
    board.ShowArrow(1, 7);
    EXPECT_EQ(board.m_Arrow[0].m_iTarget, -1) << "no arrow on an opened panel";
    board.OpenPanel(8, WORMOPEN_OWN);
    board.OpenPanel(9, WORMOPEN_OTHER);
    // The count covers both openings, one sound each, so the reveal has to come before them for
    // the empty check above to hold.
    EXPECT_EQ(m_env.Played("se/19_Sentaku_Touch.adx").size(), 2u);
}

} // namespace
