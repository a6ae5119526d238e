// generalbar_test.cpp -- the general bar on its development banks, frame by frame: the command
// protocol, the countdown's digit layers, the notices' sprites, the credit glyphs, the network
// icons and the closing-time announcements
#include "displays/widgets/generalbar.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "anim/core/track.h"
#include "app/modecontrol.h"
#include "displays/widgets/generalbar_testing.h"
#include "graphics/hyenv.h"
#include "graphics/hyprim.h"
#include "host/sysroot.h"
#include "render/layers/lightset.h"
#include "resource/databank.h"
#include "testing/quizscreenkit.h"
#include "tools/devdata/widgetsdata.h"

namespace {

// Every track the draw queued, while the recorder lives (the runtime's own defer goes on).
class TrackDraws {
public:
    // The hook is a bare function with no context, which is why the list and the old hook are
    // static. One recorder may live at a time: a second would store Record itself as the old hook,
    // and Record would then call itself without end.
    TrackDraws()
    {
        s_old = HyEnvGetTrackDeferHook();
        HyEnvSetTrackDeferHook(Record);
        s_tracks.clear();
    }
    ~TrackDraws() { HyEnvSetTrackDeferHook(s_old); }
    int Count(const CAnimTrack* t) const
    {
        int n = 0;
        for (const CAnimTrack* d : s_tracks) {
            n += d == t ? 1 : 0;
        }
        return n;
    }

private:
    static void Record(CAnimTrack* t)
    {
        s_tracks.push_back(t);
        if (s_old != nullptr) {
            s_old(t);
        }
    }
    static inline HyTrackDeferFn s_old = nullptr;
    static inline std::vector<const CAnimTrack*> s_tracks;
};

using bartest::GeneralBarTest;

TEST_F(GeneralBarTest, CommandsOnClosedOpenAndPausedPartsOfEveryPart)
{
    enum Start { CLOSED, OPEN, PAUSED };
    // One row for each pair of the three starting states and six commands. A result of 0 does not
    // mean nothing happened: pause answers 0 yet moves an open part to state 2, and resume answers
    // 0 while bringing a paused one back to 1.
    const struct {
        Start start;
        int32_t command, result, state, lastCommand; // lastCommand -1: as before
    } rows[] = {
        {CLOSED, GENERALBAR_NONE, 1, 0, -1},  {CLOSED, GENERALBAR_OPEN, 1, 1, 1},
        {CLOSED, GENERALBAR_CLOSE, 0, 0, -1}, {CLOSED, GENERALBAR_CHANGE, 0, 0, -1},
        {CLOSED, GENERALBAR_PAUSE, 0, 0, -1}, {CLOSED, GENERALBAR_RESUME, 0, 0, -1},
        {OPEN, GENERALBAR_NONE, 1, 1, -1},    {OPEN, GENERALBAR_OPEN, 1, 1, 1},
        {OPEN, GENERALBAR_CLOSE, 1, 0, 3},    {OPEN, GENERALBAR_CHANGE, 1, 1, 2},
        {OPEN, GENERALBAR_PAUSE, 0, 2, -1},   {OPEN, GENERALBAR_RESUME, 0, 1, -1},
        {PAUSED, GENERALBAR_NONE, 1, 2, -1},  {PAUSED, GENERALBAR_OPEN, 1, 1, 1},
        {PAUSED, GENERALBAR_CLOSE, 1, 0, 3},  {PAUSED, GENERALBAR_CHANGE, 1, 2, 2},
        {PAUSED, GENERALBAR_PAUSE, 0, 2, -1}, {PAUSED, GENERALBAR_RESUME, 0, 1, -1},
    };
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        for (const auto& r : rows) {
            Send(part, GENERALBAR_CLOSE);
            if (r.start != CLOSED) {
                Send(part, GENERALBAR_OPEN);
            }
            if (r.start == PAUSED) {
                Send(part, GENERALBAR_PAUSE);
            }
            // Read after the start state is reached, for the -1 rows compare with this. In a
            // paused row it holds the 1 of the open, because a pause is not recorded.
            const int32_t before = GeneralBar_GetPart(part)->lastCommand;
            EXPECT_EQ(Send(part, r.command, 0), r.result)
                << "part " << part << " from " << r.start << " command " << r.command;
            EXPECT_EQ(GeneralBar_GetPartState(part), r.state) << "part " << part << " command " << r.command;
            EXPECT_EQ(GeneralBar_GetPart(part)->lastCommand, r.lastCommand < 0 ? before : r.lastCommand) << part;
        }
    }
}

TEST_F(GeneralBarTest, HandlersSeeTheRecordAsTheCommandLeftIt)
{
    // Opening the sprite test writes -1 over the value. Reading 7 here would mean the command's
    // block was copied after the handler had run.
    Send(13, GENERALBAR_OPEN, 7);
    EXPECT_EQ(GeneralBar_GetPart(13)->param.value, -1) << "the open handler ran after the block was copied";
    // -2 marks a value already taken. No step runs before the checks, so the icon must be set
    // within the command itself.
    Send(7, GENERALBAR_OPEN, 5);
    EXPECT_EQ(GeneralBar_GetPart(7)->param.value, -2) << "the icon took its value";
    EXPECT_EQ(Item(GENERALBAR_GROUP_NETWORK, 0)->IsVisible(), 1);
    Send(7, GENERALBAR_CLOSE, 9);
    EXPECT_EQ(GeneralBar_GetPart(7)->param.value, 9) << "the close keeps its block";
    EXPECT_EQ(Item(GENERALBAR_GROUP_NETWORK, 0)->IsVisible(), 0);
}

TEST_F(GeneralBarTest, PartsAndCommandsOutOfRangeAreRefusedAndLogged)
{
    // Part 3 is opened validly as a witness: the refused commands below must leave it in state 1.
    // This happens before the capture begins, so the log covers just the refused calls.
    Send(3, GENERALBAR_OPEN, 1);
    wztest::StderrCapture log;
    for (int32_t part : {-1, 14, 1000}) {
        EXPECT_EQ(Send(part, GENERALBAR_OPEN), 0) << part;
        EXPECT_EQ(GeneralBar_GetPartState(part), 0) << part;
        EXPECT_EQ(GeneralBar_GetPart(part), nullptr);
    }
    for (int32_t command : {-1, 6, 99}) {
        EXPECT_EQ(Send(3, command), 0) << command;
    }
    EXPECT_EQ(GeneralBar_GetPartState(3), 1);
    const std::string text = log.Take();
    EXPECT_NE(text.find("no part 14"), std::string::npos) << text;
    EXPECT_NE(text.find("no command 6"), std::string::npos) << text;
}

TEST_F(GeneralBarTest, CloseScreenPartsLeavesTheStatusParts)
{
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        // No step runs between opening and checking, so a part found closed owes it to
        // GeneralBar_CloseScreenParts and not to an update in which it closed itself.
        Send(part, GENERALBAR_OPEN, part == 12 ? 100 : 0);
    }
    GeneralBar_CloseScreenParts();
    for (int32_t part = 0; part < GENERALBAR_PARTS; ++part) {
        EXPECT_EQ(GeneralBar_GetPartState(part), part <= 6 ? 0 : 1) << part;
    }
}

TEST_F(GeneralBarTest, TheFirstUpdateOnlyArmsTheBar)
{
    // The fixture's bar is deleted to get one that has not been updated yet. The bar pointer has
    // to be fetched again afterwards, as it still names the deleted one.
    GeneralBar_Delete();
    env.Step();
    ASSERT_EQ(GeneralBar_Create(), 1);
    EXPECT_EQ(GeneralBar_Create(), 0) << "one bar";
    bar = GeneralBar_Get();
    Send(2, GENERALBAR_OPEN, 30);
    env.Step();
    EXPECT_EQ(bar->m_iTimerUpdates, 0) << "no part updated in the first frame";
    env.Step();
    EXPECT_EQ(bar->m_iTimerUpdates, 1);
}

TEST_F(GeneralBarTest, CountdownDigitLayers)
{
    // Traced through TimerUpdate: 10 to 9 passes from two digits to one, so layer 4 restarts at
    // 100, the ones get the old 0 and the vanishing 1 of the tens gives 10. 25 to 24 changes the
    // ones alone, and the untouched layers read kNoValue.
    const struct {
        int32_t from, to;
        bool restarts4;
        int32_t element4, ones, tens, hundreds; // kNoValue: not set by the change
    } cases[] = {
        {10, 9, true, 100, 0, 10, wztest::kNoValue},
        {100, 99, true, 100, 0, 0, 10},
        {25, 24, false, wztest::kNoValue, 5, wztest::kNoValue, wztest::kNoValue},
    };
    for (const auto& c : cases) {
        Send(2, GENERALBAR_OPEN, c.from);
        env.Step();
        const CAnimTrack* t = bar->m_pTimerTrack;
        ASSERT_NE(t, nullptr);
        // Clearing after the open leaves only the calls made by the change, so values set while
        // building the timer cannot pass for it.
        env.Tracks().Clear();
        Send(2, GENERALBAR_CHANGE, c.to);
        env.Step();
        EXPECT_EQ(bar->m_pTimerTrack, t) << "counting down keeps the track";
        EXPECT_EQ(Restarted(t, 4), c.restarts4) << c.from;
        EXPECT_EQ(Element(t, 4), c.element4) << c.from;
        EXPECT_EQ(Element(t, 1), c.ones) << c.from;
        EXPECT_EQ(Element(t, 10), c.tens) << c.from;
        EXPECT_EQ(Element(t, 100), c.hundreds) << c.from;
    }
    // 5 -> 8: the number went up, the track is built again for 8.
    Send(2, GENERALBAR_OPEN, 5);
    env.Step();
    env.Tracks().Clear();
    Send(2, GENERALBAR_CHANGE, 8);
    env.Step();
    const CAnimTrack* rebuilt = bar->m_pTimerTrack;
    // A bind is counted because the pointer proves little: a new track could lie at the address of
    // the deleted one.
    EXPECT_EQ(wztest::TrackCalls(env.Tracks(), rebuilt, ANIMTRACK_CALL_BIND), 1);
    EXPECT_EQ(Element(rebuilt, 1), 9) << "(8 + 1) mod 10";
    EXPECT_EQ(Element(rebuilt, 5), 10);
    EXPECT_EQ(Element(rebuilt, 4), 100);
}

// The logo draws a one-pixel quad of colour 0xFFFFFF (no alpha) at (0, 0) on the screen layer
// 49, so that the screen target it draws its layer 47 into is laid over the picture.
TEST_F(GeneralBarTest, TheLogoPutsOneClearPixelOnTheScreenLayer)
{
    // Draws the bar once and gathers the vertices of each primitive batch that reached layer 49,
    // so the same question can be put before the open, while open and after the close.
    const auto quads = [&] {
        std::vector<std::vector<HyPrimVertex>> out;
        for (const HyPrimTrace& t : wztest::TracedDraw(49, [&] { bar->Draw(); })) {
            for (const HyPrimBatch& b : t.batches) {
                out.push_back(b.vertices);
            }
        }
        return out;
    };
    EXPECT_TRUE(quads().empty()) << "nothing before the logo opens";
    Send(0, GENERALBAR_OPEN, 0);
    env.Step();
    const std::vector<std::vector<HyPrimVertex>> drawn = quads();
    ASSERT_EQ(drawn.size(), 1u);
    ASSERT_EQ(drawn[0].size(), 4u);
    float right = 0.0f, bottom = 0.0f;
    for (const HyPrimVertex& v : drawn[0]) {
        EXPECT_EQ(v.colour, 0xFFFFFFu);
        // Corners at 0 or 1 would also fit a quad shrunk to a point; the largest x and y, checked
        // after the loop, rule that out.
        EXPECT_TRUE(v.x == 0.0f || v.x == 1.0f) << v.x;
        EXPECT_TRUE(v.y == 0.0f || v.y == 1.0f) << v.y;
        right = std::max(right, v.x);
        bottom = std::max(bottom, v.y);
    }
    EXPECT_EQ(right, 1.0f);
    EXPECT_EQ(bottom, 1.0f);
    Send(0, GENERALBAR_CLOSE);
    env.Step();
    EXPECT_TRUE(quads().empty());
}

// The title kind's low byte picks the frame layer (40 for kind 8 of either hundred, else 20 below
// 100 and 30 above) and the title layer (1000 + t, past 23 one higher: there is no 1024); titles
// 14 and 15 show the month of the second byte.
TEST_F(GeneralBarTest, TitleLayersByKindAndTheMonthOfTitles14And15)
{
    // Traced through TitleOpen: 123 leaves 23 and layer 1023, 24 skips to 1025, and 33 is past the
    // last title, so only its frame starts. A month byte of 113 drops its hundred to 13 and is
    // held at 12, giving 120; a byte of 0 is lifted to 1, giving 10.
    const struct {
        int32_t value, frame, title, month; // title -1: none; month -1: no month layers
    } cases[] = {
        {108, 40, 1008, -1},
        {8, 40, 1008, -1},
        {3, 20, 1003, -1},
        {123, 30, 1023, -1},
        {24, 20, 1025, -1},
        {132, 30, 1033, -1},
        {33, 20, -1, -1},
        {114 | 12 << 8, 30, 1014, 120},
        {15 | 0 << 8, 20, 1015, 10},
        {15 | 113 << 8, 20, 1015, 120},
        {14 | 7 << 8, 20, 1014, 70},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.value);
        env.Tracks().Clear();
        Send(1, GENERALBAR_OPEN, c.value);
        env.Step();
        const CAnimTrack* t = bar->m_pTitleTrack;
        ASSERT_NE(t, nullptr);
        // Start calls are kept in the order made and compared whole with the wanted list, so an
        // extra layer, a wrong restart flag or a changed order fails too.
        std::vector<std::pair<int32_t, int32_t>> started; // layer, restart
        for (const AnimTrackCall& call : env.Tracks().Calls()) {
            if (call.track == t && call.kind == ANIMTRACK_CALL_START) {
                started.emplace_back(call.layer, call.a);
            }
        }
        std::vector<std::pair<int32_t, int32_t>> want = {{c.frame, 0}};
        if (c.title >= 0) {
            want.emplace_back(c.title, 1);
        }
        if (c.month >= 0) {
            want.insert(want.end(), {{2000, 1}, {2200, 1}});
        }
        EXPECT_EQ(started, want);
        EXPECT_EQ(Element(t, 2000), c.month >= 0 ? (c.value & 0xFF) % 100 : wztest::kNoValue);
        EXPECT_EQ(Element(t, 2200), c.month >= 0 ? c.month : wztest::kNoValue);
        Send(1, GENERALBAR_CLOSE);
        env.Step();
    }
}

// The title lights its scene with light set 3 at 4.0 and gives the set back its own value when it
// closes, unless someone else changed it meanwhile.
TEST_F(GeneralBarTest, TheTitleBorrowsLightSet3AndGivesItBack)
{
    LightSet_Create(env.Controller());
    env.Step();
    const auto light = [] {
        float r = 0.0f, g = 0.0f, b = 0.0f;
        LightSet_GetAmbient(3, &r, &g, &b);
        return std::vector<float>{r, g, b};
    };
    LightSet_SetAmbient(3, 0.5f, 1.0f, 1.5f);
    Send(1, GENERALBAR_OPEN, 3);
    env.Step();
    EXPECT_EQ(light(), (std::vector<float>{4.0f, 4.0f, 4.0f}));
    Send(1, GENERALBAR_CLOSE);
    env.Step();
    EXPECT_EQ(light(), (std::vector<float>{0.5f, 1.0f, 1.5f})) << "given back";
    // Changed meanwhile: kept as it is.
    Send(1, GENERALBAR_OPEN, 3);
    env.Step();
    // With the set at 2.0, TitleClose finds it no longer at 4.0 and leaves it, then empties its
    // saved value, so the next case starts with nothing to give back.
    LightSet_SetAmbient(3, 2.0f, 2.0f, 2.0f);
    Send(1, GENERALBAR_CLOSE);
    env.Step();
    EXPECT_EQ(light(), (std::vector<float>{2.0f, 2.0f, 2.0f}));
    // One component already at 4.0: nothing is saved, so nothing comes back.
    LightSet_SetAmbient(3, 4.0f, 1.0f, 1.0f);
    Send(1, GENERALBAR_OPEN, 3);
    env.Step();
    Send(1, GENERALBAR_CLOSE);
    env.Step();
    EXPECT_EQ(light(), (std::vector<float>{4.0f, 4.0f, 4.0f}));
}

TEST_F(GeneralBarTest, CountdownCloseWaitsFiveUpdatesAndStaysHiddenThirtyFrames)
{
    TrackDraws draws;
    Send(2, GENERALBAR_OPEN, 60);
    // The first update sees -1 at count 1 and writes 60 back; the four after it see 60 and no
    // request at all.
    Send(2, GENERALBAR_CHANGE, -1);
    env.Step(5);
    EXPECT_EQ(GeneralBar_GetPartState(2), 1) << "a close in the first five updates is dropped";
    EXPECT_EQ(GeneralBar_GetPart(2)->param.value, 60) << "and the number put back";
    // The dropped request has to be sent anew. The counter kept running, so this update is number
    // 6, over the limit of 5.
    Send(2, GENERALBAR_CHANGE, -1);
    env.Step();
    EXPECT_EQ(GeneralBar_GetPartState(2), 0) << "the sixth update closes";

    Send(2, GENERALBAR_OPEN, 60);
    // The open set the summed time back to 0. After 30 steps it stands at 30, which is not above
    // the limit; the next step makes 31 and the track is drawn.
    env.Step(30);
    EXPECT_EQ(draws.Count(bar->m_pTimerTrack), 0) << "30 frames unseen";
    env.Step();
    EXPECT_EQ(draws.Count(bar->m_pTimerTrack), 1);
    // The title behaves alike.
    Send(1, GENERALBAR_OPEN, 3);
    Send(1, GENERALBAR_CHANGE, -1);
    env.Step(5);
    EXPECT_EQ(GeneralBar_GetPartState(1), 1);
    Send(1, GENERALBAR_CHANGE, -1);
    env.Step();
    EXPECT_EQ(GeneralBar_GetPartState(1), 0);
}

TEST_F(GeneralBarTest, CreditTextBecomesGlyphs)
{
    const int32_t kSlash = 10; // the slash glyph's frame, so its cell
    // Glyphs fill the items from 1 upward without gaps, so a text lacking credits starts with its
    // coin digit and leaves item 4 hidden.
    const struct {
        const char* text;
        std::vector<int32_t> cells; // items 1-4, -1 hidden
    } cases[] = {
        {"1/3", {1, kSlash, 3, -1}},  // one coin of three, no credit
        {"2 1/3", {2, 1, kSlash, 3}}, // two credits and one coin of three
        {"3 ", {3, -1, -1, -1}},
        {"12 ", {1, 2, -1, -1}}, // both digits of a two-digit count
    };
    for (const auto& c : cases) {
        char text[16];
        std::snprintf(text, sizeof text, "%s", c.text);
        // The value of this part is an address, not a number: the text travels as a pointer cast
        // to 32 bits, and 0 further down stands for free play.
        Send(10, GENERALBAR_OPEN, int32_t(reinterpret_cast<intptr_t>(text)));
        std::snprintf(text, sizeof text, "gone"); // the bar copied the text at the command
        EXPECT_EQ(Item(GENERALBAR_GROUP_CREDITS, 0)->GetClip(), 2) << c.text;
        for (int32_t i = 1; i <= 4; ++i) {
            const CSprite* s = Item(GENERALBAR_GROUP_CREDITS, i);
            const int32_t expected = c.cells[size_t(i - 1)];
            EXPECT_EQ(s->IsVisible(), expected >= 0 ? 1 : 0) << c.text << " item " << i;
            if (expected >= 0) {
                EXPECT_EQ(wztest::CellOf(s, 1), expected) << c.text << " item " << i;
            }
        }
        env.Step();
        EXPECT_STREQ(bar->m_szCreditShown, c.text) << "no change seen in the caller's buffer";
    }
    // Free play: only the label, with its free-play look.
    Send(10, GENERALBAR_CHANGE, 0);
    env.Step();
    EXPECT_EQ(Item(GENERALBAR_GROUP_CREDITS, 0)->IsVisible(), 1);
    for (int32_t i = 1; i <= 4; ++i) {
        EXPECT_EQ(Item(GENERALBAR_GROUP_CREDITS, i)->IsVisible(), 0) << i;
    }
    // A text over 63 characters is cut.
    const std::string longText(80, '9');
    Send(10, GENERALBAR_CHANGE, int32_t(reinterpret_cast<intptr_t>(longText.c_str())));
    env.Step();
    EXPECT_EQ(std::string(bar->m_szCreditShown), std::string(63, '9'));
}

// The credits read as such: the label's words, then the count's glyphs in a row on the label's
// line, right of its words; a count without a credit (its glyphs shifted left by 21) starts where a
// credit's first glyph stands; free play says so and shows no glyph.
TEST_F(GeneralBarTest, TheCreditsLabelSaysWhatItsGlyphsCount)
{
    const auto words = [&] { return wztest::WordsOf(Item(GENERALBAR_GROUP_CREDITS, 0), "common", "Wz_Credits"); };
    const auto place = [&](int32_t item) {
        float x = 0.0f, y = 0.0f;
        Item(GENERALBAR_GROUP_CREDITS, item)->GetElementPlace(item == 0 ? 0 : 1, &x, &y);
        return std::pair<float, float>{x, y};
    };
    char text[16];
    std::snprintf(text, sizeof text, "2 1/3");
    Send(10, GENERALBAR_OPEN, int32_t(reinterpret_cast<intptr_t>(text)));
    env.Step(30);
    EXPECT_EQ(words(), wzdev::kCreditLabelWords);
    const auto [labelX, labelY] = place(0);
    float first = 0.0f;
    for (int32_t i = 1; i <= 4; ++i) {
        const auto [x, y] = place(i);
        EXPECT_NEAR(y, labelY, 0.5f) << "glyph " << i << " on the label's line";
        EXPECT_GT(x, labelX) << "glyph " << i << " right of the label's words";
        // Half the glyph's side and half the label's width are added because a place is taken as
        // the middle of what it names. The comparison is therefore between the right edge of the
        // glyph and the right edge of the label.
        EXPECT_LT(x + float(wzdev::kCreditGlyphSide) / 2.0f, labelX + wzdev::kCreditLabelW / 2.0f) << "on the label";
        if (i == 1) {
            // The first glyph's x is kept as the origin: the others must stand 21, 42 and 63 from
            // it, and the text without a credit is compared with it again.
            first = x;
        } else {
            EXPECT_NEAR(x - first, 21.0f * float(i - 1), 0.5f) << "glyph " << i;
        }
    }
    std::snprintf(text, sizeof text, "1/3");
    Send(10, GENERALBAR_CHANGE, int32_t(reinterpret_cast<intptr_t>(text)));
    env.Step();
    EXPECT_NEAR(place(1).first, first, 0.5f) << "no credit: the coins where the credits start";
    EXPECT_EQ(words(), wzdev::kCreditLabelWords);
    Send(10, GENERALBAR_CHANGE, 0);
    env.Step(30);
    EXPECT_EQ(words(), wzdev::kFreePlayWords);
}

TEST_F(GeneralBarTest, NetworkIconClipsFromTheirValues)
{
    // All rows follow base plus remainder, where the remainder keeps the sign of the value. Part 7
    // has base 2 and divisor 4, so 5 gives 2 + 1 = 3, -1 gives 1, and -6 leaves -2 and gives 0.
    // Part 9, with base 8 and divisor 2, turns -3 into 7.
    const struct {
        int32_t part, value, item, clip;
    } cases[] = {
        {7, 0, 0, 2}, {7, 5, 0, 3},  {7, -1, 0, 1}, {7, -6, 0, 0},
        {8, 3, 1, 7}, {8, -1, 1, 5}, {9, 2, 2, 8},  {9, -3, 2, 7},
    };
    for (const auto& c : cases) {
        Send(c.part, GENERALBAR_OPEN, c.value);
        EXPECT_EQ(Item(GENERALBAR_GROUP_NETWORK, c.item)->GetClip(), c.clip) << c.part << " " << c.value;
        const int32_t v = c.value + 2; // never -2, which marks a value taken
        Send(c.part, GENERALBAR_CHANGE, v);
        env.Step();
        const int32_t base = c.part == 7 ? 2 : c.part == 8 ? 6 : 8, mod = c.part == 7 ? 4 : 2;
        EXPECT_EQ(Item(GENERALBAR_GROUP_NETWORK, c.item)->GetClip(), base + v % mod) << "a change";
    }
}

TEST_F(GeneralBarTest, PausedIconsAndCreditsHideTheirWholeGroup)
{
    Send(7, GENERALBAR_OPEN, 0);
    Send(8, GENERALBAR_OPEN, 0);
    Send(10, GENERALBAR_OPEN, 0);
    // Counts draw calls, not visible flags, so a sprite left visible but held back by a pause
    // counts as hidden.
    auto drawnOf = [&](int32_t group) {
        int n = 0;
        for (const SpriteDrawCall& d : env.Sprites().Calls()) {
            for (int32_t i = 0; i < 5; ++i) {
                n += d.sprite == Item(group, i) ? 1 : 0;
            }
        }
        return n;
    };
    env.Step();
    EXPECT_EQ(drawnOf(GENERALBAR_GROUP_NETWORK), 2);
    EXPECT_EQ(drawnOf(GENERALBAR_GROUP_CREDITS), 1);
    Send(7, GENERALBAR_PAUSE);
    Send(10, GENERALBAR_PAUSE);
    env.Sprites().Clear();
    env.Step();
    EXPECT_EQ(drawnOf(GENERALBAR_GROUP_NETWORK), 0) << "icon 8 hides with paused part 7";
    EXPECT_EQ(drawnOf(GENERALBAR_GROUP_CREDITS), 0);
}

TEST_F(GeneralBarTest, ClosingGameVariantAnnouncesWholeMinutes)
{
    CSprite* game = Item(GENERALBAR_GROUP_CLOSING, 1);
    // As the closing-time task sends it: open while closed, else change; once a second.
    auto second = [&](int32_t left) {
        Send(12, GeneralBar_GetPartState(12) == 0 ? GENERALBAR_OPEN : GENERALBAR_CHANGE, 10000 + left);
        // Looked at straight after the command, before the 60 steps of this second, so an
        // announcement has to be up without waiting for an update.
        const bool shown = game->IsVisible() != 0;
        env.Step(60);
        return shown;
    };
    // The part is opened already below 300, so it shows without waiting for a whole minute, and
    // 298 seconds read as five minutes.
    EXPECT_TRUE(second(298)) << "shown at once";
    EXPECT_EQ(wztest::CellOf(game, 1), 5) << "five minutes";
    Send(12, GENERALBAR_CLOSE);
    // A start above 300 must stay silent until the minute is reached: 305 gives five silent
    // seconds, 400 a hundred.
    for (int32_t start : {305, 400}) {
        for (int32_t left = start; left > 300; --left) {
            EXPECT_FALSE(second(left)) << start << ": " << left;
        }
        EXPECT_TRUE(second(300)) << start;
        EXPECT_EQ(wztest::CellOf(game, 1), 5);
        Send(12, GENERALBAR_CLOSE);
    }
}

TEST_F(GeneralBarTest, TickerMessagesAndContinueNotice)
{
    Send(6, GENERALBAR_OPEN, 4);
    env.Step();
    // Calling back() on an empty list is undefined, so the test must stop here if nothing was
    // printed.
    ASSERT_FALSE(env.Texts().Prints().empty());
    EXPECT_EQ(env.Texts().Prints().back().text, "再起動準備のためプレイできません。少々お待ち下さい。    ");
    Send(6, GENERALBAR_CHANGE, -1);
    env.Step();
    EXPECT_EQ(GeneralBar_GetPartState(6), 0);

    CSprite* notice = Item(GENERALBAR_GROUP_CLOSING, 3);
    Send(4, GENERALBAR_OPEN);
    EXPECT_EQ(notice->GetClip(), 0);
    env.Step(30);
    EXPECT_EQ(notice->GetClip(), 2) << "the intro ended, the loop plays";
    Send(4, GENERALBAR_CHANGE, 123);
    env.Step();
    EXPECT_EQ(notice->GetClip(), 1) << "any change plays it out";
    // The part stays open while clip 1 plays, and the closing comes from its own update, with no
    // close command sent.
    env.Step(30);
    EXPECT_EQ(GeneralBar_GetPartState(4), 0) << "and the part closes at its end";
    EXPECT_EQ(notice->IsVisible(), 0);
}

// Banks that lack an animation or some of its clips.
wzdev::QuizStageOptions ThinBanks()
{
    wzdev::QuizStageOptions o;
    // Names listed here are absent from the bank altogether, while the clips list below sets how
    // many clips a sprite keeps.
    o.sprites.without = {"Kestrel_Icon", "UpdateInfo"};
    o.sprites.clips = {{"Credits", 3}, {"CloseInfo_Continue", 2}, {"CloseInfo_GameSmall", 4}};
    return o;
}

class GeneralBarThinBanks : public GeneralBarTest {
protected:
    GeneralBarThinBanks() : GeneralBarTest(MODE_GAME, ThinBanks()) {}
};

// The open always answers 1 and the part is open; a part whose sprite lacks the clips it plays
// just draws nothing (and says so).
TEST_F(GeneralBarThinBanks, TheOpenAlwaysReturnsOneAndAPartWhoseSpriteLacksClipsDrawsNothing)
{
    // False asks for the log message and for hidden sprites; true, for parts 6 and 11, only that
    // no such message appears.
    const struct {
        int32_t part;
        bool drawn;
    } cases[] = {
        {4, false},  {5, false},  {7, false}, {8, false}, {9, false},
        {10, false}, {12, false}, {6, true},  {11, true}, // drawn as text, or not at all
    };
    for (const auto& c : cases) {
        wztest::StderrCapture log;
        EXPECT_EQ(Send(c.part, GENERALBAR_OPEN, c.part == 12 ? 100 : 0), 1) << c.part;
        EXPECT_EQ(GeneralBar_GetPartState(c.part), 1) << c.part;
        const std::string text = log.Take();
        // Both sides are truth values: the message must be there exactly when the part is listed
        // as not drawn, so a needless message fails as well.
        EXPECT_EQ(text.find("part " + std::to_string(c.part) + " draws nothing") != std::string::npos, !c.drawn)
            << c.part << ": " << text;
        env.Sprites().Clear();
        env.Step(2);
        if (!c.drawn) {
            // Walks every group until Item gives null, so a sprite of another part showing by
            // mistake is caught too.
            for (int32_t g = 0; g < GENERALBAR_GROUPS; ++g) {
                for (int32_t i = 0; Item(g, i) != nullptr; ++i) {
                    EXPECT_EQ(Item(g, i)->IsVisible(), 0) << "part " << c.part << ": group " << g << " item " << i;
                }
            }
        }
        EXPECT_EQ(Send(c.part, GENERALBAR_CLOSE, 0), 1) << c.part;
        EXPECT_EQ(GeneralBar_GetPartState(c.part), 0) << c.part;
    }
}

} // namespace
