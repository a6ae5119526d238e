// tcl_menu_test.cpp -- the test-menu framework: the runner's flag word, pages and their cursor,
// the lines' texts and the grid drawing
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "testmode/tcl_menu.h"
#include "testmode/testmode_testing.h"

namespace {

// The game's drawing object with the font printer replaced by a record of the pixel positions.
struct PixelDraw : TCL_GAME_DRAW {
    // Positions are pixels, not grid cells, so a test can check the conversion from a TCL_POS that
    // happens before this call.
    struct Print {
        int32_t x, y;
        uint32_t colour;
        std::string text;
    };
    // This is the last step of the drawing path: DrawText has already aligned, shifted and
    // filtered the text when it arrives here, so the record shows the finished result. The text is
    // copied into a std::string and stays valid after the caller's buffer changes.
    void DrawString(int32_t x, int32_t y, uint32_t colour, const char* text) override
    {
        prints.push_back({x, y, colour, text});
    }
    std::vector<Print> prints;
};

// A page that notes its notifications and the flags of each frame.
struct NotedPage : TCL_MENU {
    // The flags are noted before the base class runs, so the record keeps what the runner sent
    // even when a line pushes or closes a page during the same frame. The base call must stay,
    // because it passes the flags to the lines and raises the notifications.
    void Process(uint32_t flags) override
    {
        frames.push_back(flags);
        TCL_MENU::Process(flags);
    }
    void OnEnter() override { notes += "enter;"; }
    void OnExit() override { notes += "exit;"; }
    void OnCoExit() override { notes += "coexit;"; }
    std::vector<uint32_t> frames;
    std::string notes;
};

// ---- the runner ----

TEST(TclRunner, PressedBitsComeOnlyOnANewPressAndNotInTheFirstFrame)
{
    TCL_TEST t;
    NotedPage page;
    t.PushMenu(&page);
    t.Process(TCL_IN_TEST); // held from the first frame
    t.Process(TCL_IN_TEST);
    t.Process(0);
    t.Process(TCL_IN_TEST);
    // The frames are indexed below, so a wrong count has to end the test here. A plain EXPECT
    // would go on and read past the vector.
    ASSERT_EQ(page.frames.size(), 4u);
    EXPECT_EQ(page.frames[0] & TCL_PRESS_TEST, 0u) << "no pressed bit in the runner's first frame";
    EXPECT_EQ(page.frames[1] & TCL_PRESS_TEST, 0u) << "still held";
    EXPECT_EQ(page.frames[3] & TCL_PRESS_TEST, TCL_PRESS_TEST);
    EXPECT_EQ(page.frames[3] & TCL_REPEAT_TEST, TCL_REPEAT_TEST) << "a press is also a repeat pulse";
    EXPECT_EQ(page.frames[0] & TCL_FLAG_ENTER, TCL_FLAG_ENTER);
    EXPECT_EQ(page.frames[1] & TCL_FLAG_ENTER, 0u);
}

// The hold counters are bytes, while the input is held here for 300 frames. The pulses at 252 and
// 258 lie on both sides of 255, so a counter that wrapped to 0 or stuck at its top would break the
// sequence.
TEST(TclRunner, HeldInputRepeatsAfter60FramesEvery6AndKeepsTheRhythmPastTheCounterTop)
{
    TCL_TEST t;
    NotedPage page;
    t.PushMenu(&page);
    // An idle frame uses up the runner's first frame, in which no pressed bit is given. Without it
    // the press in frame 1 would not produce its pulse.
    t.Process(0);
    std::vector<int> pulses;
    for (int frame = 1; frame <= 300; ++frame) {
        t.Process(TCL_IN_SERVICE);
        if (page.frames.back() & TCL_REPEAT_SERVICE) {
            pulses.push_back(frame);
        }
    }
    // Frame 1 (the press), then 60, 66, 72 ... every sixth frame on, also past frame 255.
    std::vector<int> expected = {1};
    // With delay 60 and interval 6 this adds 41 frames, 60 to 300, so 42 pulses are expected
    // together with the press.
    for (int f = 60; f <= 300; f += 6) {
        expected.push_back(f);
    }
    EXPECT_EQ(pulses, expected);
}

TEST(TclRunner, ServiceMovesToTheNextLineAndBitsThreeAndTwoNavigate)
{
    TCL_TEST t;
    NotedPage page;
    t.PushMenu(&page);
    t.Process(0);
    t.Process(TCL_IN_SERVICE);
    EXPECT_EQ(page.frames.back() & (TCL_FLAG_NEXT | TCL_FLAG_PREV), TCL_FLAG_NEXT);
    // The input changes from one bit to another without an idle frame between. Bit 3 was clear in
    // the previous frame, so it still counts as a new press.
    t.Process(0x08);
    EXPECT_EQ(page.frames.back() & (TCL_FLAG_NEXT | TCL_FLAG_PREV), TCL_FLAG_PREV);
    t.Process(0x04);
    EXPECT_EQ(page.frames.back() & (TCL_FLAG_NEXT | TCL_FLAG_PREV), TCL_FLAG_NEXT);
}

TEST(TclRunner, OpeningTakesTwoFramesAndClosingThree)
{
    TCL_TEST t;
    NotedPage root, page;
    TCL_LINK_ITEM open("OPEN", &page), close("CLOSE", nullptr);
    root.AddItem(&open);
    page.AddItem(&close);
    // A page starts with its cursor at -1, and a link decides only under the cursor. Both pages
    // therefore need a cursor before TEST can open or close anything, and it can be set only once
    // the lines are in the list.
    root.SetCursor(-1);
    page.SetCursor(-1);
    t.PushMenu(&root);
    t.Process(0);
    t.Process(TCL_IN_TEST); // frame N: the link pushes the page
    EXPECT_EQ(t.m_iDepth, 2);
    EXPECT_EQ(page.frames.size(), 0u) << "the push changes nothing in its own frame";
    t.Process(0); // N + 1: enter
    EXPECT_EQ(page.notes, "enter;");
    // The idle frame before this one released TEST, so this is a new press. Had TEST stayed down
    // since frame N, the close line would not have decided.
    t.Process(TCL_IN_TEST); // M: close requested
    EXPECT_EQ(t.m_iDepth, 2);
    EXPECT_EQ(t.Process(0), 1); // M + 1: exit, popped after its processing
    EXPECT_EQ(page.notes, "enter;exit;");
    EXPECT_TRUE(page.frames.back() & TCL_FLAG_EXIT);
    EXPECT_EQ(root.notes, "enter;");
    t.Process(0); // M + 2: the page below hears of it
    EXPECT_EQ(root.notes, "enter;coexit;");
    // The root closed through its own line: the depth reaches 0 in the frame after the close.
    TCL_LINK_ITEM exit("EXIT", nullptr);
    // The new line goes behind OPEN, and -1 then picks it as the last selectable one. With the
    // cursor left on OPEN, the next TEST would push the page again instead of closing the root.
    root.AddItem(&exit);
    root.SetCursor(-1);
    t.Process(TCL_IN_TEST);
    EXPECT_EQ(t.Process(0), 0);
}

TEST(TclRunner, ExitRunsBeforeEnterWhenBothArriveTogether)
{
    TCL_TEST t;
    NotedPage page;
    t.PushMenu(&page);
    // Requesting the close before the page has had a frame makes its first frame also its last, so
    // the enter and exit bits arrive in one flag word.
    t.RequestClose();
    t.Process(0);
    EXPECT_EQ(page.notes, "exit;enter;");
}

TEST(TclRunner, StackAndListLimits)
{
    TCL_TEST t;
    NotedPage pages[9];
    for (int i = 0; i < 8; ++i) {
        EXPECT_EQ(t.PushMenu(&pages[i]), i);
    }
    EXPECT_EQ(t.PushMenu(&pages[8]), -1) << "a ninth page";
    EXPECT_EQ(t.PushMenu(nullptr), -1);
    EXPECT_EQ(t.m_iDepth, 8);

    TCL_MENU page;
    // One line object is enough to fill the page, since the list holds pointers and accepts
    // repeats. The owner read back below is the page it was added to.
    TCL_ITEM line("LINE");
    for (int i = 0; i < 32; ++i) {
        EXPECT_EQ(page.AddItem(&line), i) << "one item may stand many times";
    }
    EXPECT_EQ(page.AddItem(&line), -1) << "a 33rd line";
    EXPECT_EQ(page.AddItem(nullptr), -1);
    EXPECT_EQ(line.GetOwner(), &page);

    TCL_CONTINUOUS_MENU chain;
    // AddMenu reports 1 for success and 0 for a full list, unlike PushMenu and AddItem, which
    // return an index or -1.
    for (int i = 0; i < 16; ++i) {
        EXPECT_EQ(chain.AddMenu(&page), 1);
    }
    EXPECT_EQ(chain.AddMenu(&page), 0) << "a 17th page";
}

// One round takes four frames. TEST in frame 0 pushes the chain, and its enter in frame 1 pushes
// a. TEST in frame 4 closes a, which is popped in frame 5, and the chain's co-exit in frame 6
// pushes b. After c the chain finds no further page in frame 14, asks for its own close and is
// popped in frame 15.
TEST(TclRunner, AContinuousPageShowsItsPagesInTurnThenReturns)
{
    TCL_TEST t;
    NotedPage root, a, b, c;
    TCL_CONTINUOUS_MENU chain;
    TCL_LINK_ITEM open("OPEN", &chain);
    // Items can't be copied or moved, so the array is filled with temporaries that are built
    // directly in its elements. The guides close their pages without a cursor, which is why a, b
    // and c never get one.
    TCL_GUIDE_ITEM guides[3] = {TCL_GUIDE_ITEM{"NEXT", 1}, TCL_GUIDE_ITEM{"NEXT", 1}, TCL_GUIDE_ITEM{"NEXT", 1}};
    NotedPage* pages[3] = {&a, &b, &c};
    for (int i = 0; i < 3; ++i) {
        pages[i]->AddItem(&guides[i]);
        chain.AddMenu(pages[i]);
    }
    root.AddItem(&open);
    root.SetCursor(-1);
    t.PushMenu(&root);
    t.Process(0);
    std::vector<TCL_MENU*> tops;
    for (int frame = 0; frame < 16; ++frame) { // the last page closes in frame 13
        t.Process(frame % 4 == 0 ? TCL_IN_TEST : 0);
        // Noting the top page only when it differs from the last one turns 16 frames into the
        // order of visits, independent of how long a page stays on top.
        if (tops.empty() || tops.back() != t.GetTop()) {
            tops.push_back(t.GetTop());
        }
    }
    const std::vector<TCL_MENU*> expected = {&chain, &a, &chain, &b, &chain, &c, &chain, &root};
    EXPECT_EQ(tops, expected);
}

// ---- pages and the cursor ----

struct CursorPage : TCL_MENU {
    // The members are constructed before this body runs, so the pointers in items are already
    // usable even though the array is declared below. Its order gives the list indices: title 0, a
    // 1, b 2, c 3, note 4, exit 5.
    CursorPage()
    {
        for (TCL_ITEM* i : items) {
            AddItem(i);
        }
    }
    TCL_ITEM title{"TITLE"};
    TCL_CURSOR_ITEM a{"A"}, b{"B"}, c{"C"};
    TCL_ITEM note{"NOTE"};
    TCL_CURSOR_ITEM exit{"EXIT"};
    TCL_ITEM* items[6] = {&title, &a, &b, &c, &note, &exit};
};

// SetCursor and MoveCursor count selectable lines but return list indices. With four selectable
// lines, SetCursor(5) means 5 mod 4 = 1, the second of them, which is b at index 2.
TEST(TclPage, CursorMovesSkipDisabledAndHiddenLinesAndWrap)
{
    CursorPage p; // selectable: a (1), b (2), c (3), exit (5)
    EXPECT_EQ(p.SetCursor(-1), 5) << "-1 is the last selectable line";
    EXPECT_EQ(p.SetCursor(0), 1);
    EXPECT_EQ(p.SetCursor(5), 2) << "counted modulo the selectable lines";
    p.b.SetDisabled(1);
    p.c.SetVisible(0);
    EXPECT_EQ(p.CountSelectable(), 2);
    // The cursor goes back to a at index 1 because it stood on b, which has just been disabled.
    // The moves below then run between the two lines left, 1 and 5.
    p.SetCursor(0);
    EXPECT_EQ(p.MoveCursor(1), 5) << "skips the disabled and the hidden line";
    EXPECT_EQ(p.MoveCursor(1), 1) << "wraps to the first";
    EXPECT_EQ(p.MoveCursor(-1), 5);
    EXPECT_EQ(p.MoveCursor(0), 5);
}

// Without a current line, a step of 1 lands on the first selectable line instead of passing over
// it, and a step of 2 lands on the second, index 2. The cursor is reset before each move because
// the previous one has set it.
TEST(TclPage, MoveFromNoLineStartsAtTheFirstLine)
{
    CursorPage p;
    p.m_iCursor = -1;
    EXPECT_EQ(p.MoveCursor(1), 1);
    p.m_iCursor = -1;
    EXPECT_EQ(p.MoveCursor(-1), 5) << "-1 from no line reaches the last";
    p.m_iCursor = -1;
    EXPECT_EQ(p.MoveCursor(2), 2);

    TCL_MENU none;
    TCL_CURSOR_ITEM off("OFF");
    off.SetDisabled(1);
    none.AddItem(&off);
    EXPECT_EQ(none.SetCursor(-1), -1) << "no selectable line: the cursor stays at none";
    EXPECT_EQ(none.MoveCursor(1), -1);
}

// Line a handles SERVICE and moves the cursor to b while the page is still working through its
// lines. The noted index keeps the cursor bit on a for the rest of the frame, so b, which comes
// later in the list, does not act on the same press.
TEST(TclPage, OnlyTheLineUnderTheCursorGetsTheCursorBitEvenWhenMovedInTheFrame)
{
    TCL_TEST t;
    CursorPage p;
    p.SetCursor(0);
    t.PushMenu(&p);
    t.Process(0);
    t.Process(TCL_IN_SERVICE);
    EXPECT_EQ(p.a.m_iCursorHere, 1) << "the cursor bit follows the index noted before the items ran";
    EXPECT_EQ(p.b.m_iCursorHere, 0);
    EXPECT_EQ(p.m_iCursor, 2);
    t.Process(0);
    EXPECT_EQ(p.b.m_iCursorHere, 1);
    EXPECT_EQ(std::string(p.b.GetText()), "->B");
    EXPECT_EQ(std::string(p.a.GetText()), "  A");
    // Removing the line under the cursor leaves no cursor.
    p.SetCursor(-1);
    // The list had six lines, so 5 is both the index of the removed line and the number left. The
    // cursor stood on that index and would otherwise point past the end.
    EXPECT_EQ(p.RemoveLastItem(), 5);
    EXPECT_EQ(p.m_iCursor, -1);
}

// ---- the lines ----

TEST(TclItem, TextsAreCutTo63AndNullsRead)
{
    const std::string longText(80, 'X');
    TCL_ITEM plain(longText.c_str());
    EXPECT_EQ(std::string(plain.GetText()), std::string(63, 'X'));
    TCL_ITEM none(nullptr);
    EXPECT_EQ(std::string(none.GetText()), "(null)");
    TCL_STRING_ITEM noString("LABEL ", nullptr);
    EXPECT_EQ(std::string(noString.GetText()), "LABEL (null)");
    const std::string value(70, 'v');
    // A string item keeps the pointer and joins the text when asked, so value has to outlive it.
    // The six characters of the label leave 57 of the 63 for the value.
    TCL_STRING_ITEM joined("LABEL ", value.c_str());
    EXPECT_EQ(std::string(joined.GetText()), "LABEL " + std::string(57, 'v'));
    TCL_CURSOR_ITEM cursor(longText.c_str());
    // The two-character arrow column is part of the 63, so 61 characters of the label remain.
    EXPECT_EQ(std::string(cursor.GetText()), "  " + std::string(61, 'X'));
    TCL_TITLE_ITEM title("T");
    title.SetSubText(longText.c_str());
    // A sub-text keeps one character less than other texts, 62 instead of 63.
    EXPECT_EQ(std::string(title.GetSubText()), std::string(62, 'X'));
}

// The null at the end of the options is not counted, so three options give values 0 to 2 in the
// cycle, and four decides starting from 0 store 1, 2, 0 and 1.
TEST(TclItem, TogglesCycleTheirOptionsAndStoreAtMostTheCount)
{
    const char* const options[] = {"OFF", "ON", "AUTO", nullptr};
    uint8_t value = 0;
    TCL_TOGGLE_ITEM t("MODE ", &value, options);
    EXPECT_EQ(t.m_iCount, 3);
    std::vector<int> seen;
    for (int i = 0; i < 4; ++i) {
        t.OnDecide();
        seen.push_back(value);
    }
    EXPECT_EQ(seen, (std::vector<int>{1, 2, 0, 1}));
    EXPECT_EQ(t.IsChanged(), 1);
    EXPECT_EQ(t.SetValue(3), 3) << "the count itself is the largest stored";
    EXPECT_EQ(t.SetValue(4), 3);
    EXPECT_EQ(t.SetValue(-4), 0);
    // The toggle works on the caller's byte directly, so a value outside the list can appear
    // between frames. The text falls back to the last option, and the next decide starts again at
    // 0.
    value = 9; // stored by someone else
    EXPECT_EQ(std::string(t.GetText()), "  MODE AUTO") << "shows the last option";
    t.OnDecide();
    EXPECT_EQ(value, 0);

    TCL_TOGGLE_ITEM loose("LOOSE ", nullptr, options);
    loose.OnDecide();
    EXPECT_EQ(loose.GetValue(), 0);
    EXPECT_EQ(loose.IsChanged(), 0) << "no byte: nothing changes";
    EXPECT_EQ(std::string(loose.GetText()), "  LOOSE OFF");
    TCL_TOGGLE_ITEM empty("EMPTY ", &value, nullptr);
    EXPECT_EQ(std::string(empty.GetText()), "  EMPTY (null)");
}

TEST(TclItem, GuideCloseOnDecideClosesThePageWhereverTheCursorIs)
{
    TCL_TEST t;
    CursorPage p;
    TCL_GUIDE_ITEM guide("PRESS TEST", 1);
    p.AddItem(&guide);
    p.SetCursor(0);
    t.PushMenu(&p);
    t.Process(0);
    t.Process(TCL_IN_TEST);
    EXPECT_EQ(t.m_iCloseState, 1);

    TCL_LINK_ITEM loose("LOOSE", nullptr);
    loose.OnDecide(); // on no page: nothing
}

// ---- drawing ----

TEST(TclDraw, AlignmentsOnThe73ColumnGrid)
{
    PixelDraw draw;
    struct Case {
        int32_t align;
        int32_t column;
        std::string text;
        int32_t expected;
    };
    // A cell is 14 by 34 pixels. Left starts at the given column and right ends before it, 40 - 8
    // = 32. The two centred modes ignore the column: 9 and 0 both lead to 26. A text of 90 gives
    // 36 - 45 = -9, and this negative start is passed on unclipped.
    const Case cases[] = {
        {TCL_ALIGN_LEFT, 5, "ABC", 5},
        {TCL_ALIGN_MIDDLE, 0, std::string(20, 'A'), 26}, // 73 / 2 - 20 / 2
        {TCL_ALIGN_CENTRE, 9, std::string(21, 'A'), 26}, // 36 - 10
        {TCL_ALIGN_RIGHT, 40, std::string(8, 'A'), 32},
        {TCL_ALIGN_MIDDLE, 0, std::string(90, 'A'), -9}, // wider than the grid
    };
    for (const Case& c : cases) {
        draw.prints.clear();
        draw.DrawText(TCL_POS{c.column, 3}, c.text.c_str(), TCL_WHITE, c.align, 0);
        ASSERT_EQ(draw.prints.size(), 1u);
        EXPECT_EQ(draw.prints[0].x, c.expected * 14) << "align " << c.align << " of " << c.text.size();
        EXPECT_EQ(draw.prints[0].y, 3 * 34);
    }
}

TEST(TclDraw, FlagsTabsAndPercentSigns)
{
    PixelDraw draw;
    draw.DrawText(TCL_POS{1, 2}, "LOW", TCL_WHITE, 0, TCL_DRAW_LOWER);
    draw.DrawText(TCL_POS{1, 2}, "BOX", TCL_WHITE, 0, TCL_DRAW_BLACKBOX | TCL_DRAW_GREYBOX);
    draw.DrawText(TCL_POS{1, 2}, "A\tB\tC", TCL_WHITE, 0, 0);
    ASSERT_EQ(draw.prints.size(), 3u);
    EXPECT_EQ(draw.prints[0].y, 2 * 34 + 2) << "two pixels lower on the 1024 wide screen";
    EXPECT_EQ(draw.prints[1].y, 2 * 34) << "the boxes change nothing";
    EXPECT_EQ(draw.prints[2].text, "ABC") << "tabs are dropped";
    // In this mode a pair of tabs and the text between them turn into a single blank, so B
    // disappears and A and C stay apart.
    draw.m_iTabBlank = 1;
    draw.DrawText(TCL_POS{1, 2}, "A\tB\tC", TCL_WHITE, 0, 0);
    EXPECT_EQ(draw.prints.back().text, "A C");
}

TEST(TclDraw, ThePrinterGetsTheTextLiterallyAtTheCell)
{
    wztest::ScreenEnv env; // the font printer
    TCL_GAME_DRAW draw;
    // The percent signs would be consumed if the text were used as a format string. The colour
    // holds red in its top byte and alpha in its lowest, so 0x80 reads as 128 / 255 and 0xFF as 1.
    draw.DrawText(TCL_POS{2, 4}, "100% %s %d", 0x808080FFu, 0, 0);
    const auto prints = env.Texts().Prints();
    ASSERT_EQ(prints.size(), 1u);
    EXPECT_EQ(prints[0].text, "100% %s %d");
    EXPECT_EQ(prints[0].x, 28);
    EXPECT_EQ(prints[0].y, 136);
    EXPECT_FLOAT_EQ(prints[0].r, 128.0f / 255.0f);
    EXPECT_FLOAT_EQ(prints[0].a, 1.0f);
}

// Rows from 1 on: TITLE takes 1 and a blank, SUB and UNDER take 3 and 4 and a blank, the hidden
// line takes nothing, and GREY takes 6. The guide leaves row 7 free and draws on 8, while the
// pinned one goes to 19 wherever the lines above end.
TEST(TclDraw, LinesDrawOneRowEachAndTitlesTwoOrThree)
{
    wztest::TclDrawRecorder rec;
    TCL_GAME_DRAW draw;
    TCL_MENU page;
    TCL_TITLE_ITEM title("TITLE"), sub("SUB");
    sub.SetSubText("UNDER");
    TCL_ITEM hidden("HIDDEN"), grey("GREY");
    hidden.SetVisible(0);
    grey.SetDisabled(1);
    TCL_GUIDE_ITEM guide("GUIDE", 0), bottom("BOTTOM", 0, 0, 1);
    // A braced list in a range-for needs one common element type, hence the casts of the titles
    // and guides to the base pointer.
    for (TCL_ITEM* i : {static_cast<TCL_ITEM*>(&title), static_cast<TCL_ITEM*>(&sub), &hidden, &grey,
                        static_cast<TCL_ITEM*>(&guide), static_cast<TCL_ITEM*>(&bottom)}) {
        page.AddItem(i);
    }
    const TCL_POS end = page.Draw(TCL_POS{0, 1});
    std::vector<std::pair<std::string, int32_t>> rows;
    for (const TclDrawCall& c : rec.Calls()) {
        rows.emplace_back(c.text, c.row);
    }
    const std::vector<std::pair<std::string, int32_t>> expected = {{"TITLE", 1}, {"SUB", 3},   {"UNDER", 4},
                                                                   {"GREY", 6},  {"GUIDE", 8}, {"BOTTOM", 19}};
    EXPECT_EQ(rows, expected);
    // The hidden line makes no draw call, so index 3 is GREY and index 5 is BOTTOM.
    EXPECT_EQ(rec.Calls()[3].colour, TCL_GREY);
    EXPECT_EQ(rec.Calls()[5].column, 36 - 3) << "the bottom guide is centred";
    EXPECT_EQ(end.y, 20);
}

} // namespace
