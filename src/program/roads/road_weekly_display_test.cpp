// road_weekly_display_test.cpp -- a closed week brought in by the card: the distribution notice, the
// top ten's bonus, the past event's final result and prize, and the ranking costume lost (RoadWeekly)
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>
#include <vector>

#include "hostsim/sim_icreader.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/prorankingdata.h"

namespace roadkit {
namespace {

// ---- the weekly pro ranking: a card whose player finished a closed week brings its result in;
// after the notice of the day the notice screen shows the week's distribution notice (the store's
// sector counts drawn as the graph), the top ten's bonus box, then the mode select

class RoadWeekly : public Road {};

// The distribution notice's window (layout row 146's item 0) along its left edge, where nothing
// stands on it.
bool WeeklyNoticeWindow(const Frame& f)
{
    const int left = 512 - int(wzdev::kDevWeeklyWindowW) / 2, top = 384 - int(wzdev::kDevWeeklyWindowH) / 2;
    return CellPixels(f, {left + 8, top + 8, left + 58, top + 558}, wzdev::kDevWeeklyWindowCell) > 50 * 550 * 9 / 10;
}

// The notice screen's final result of an event (tools/devdata/noticesdata.h): its base (640 x 400 in
// the middle) and the event's first picture, 480 x 150 on the base's element 33 (its lower part
// stands below the window's edge).
bool EventFinalResult(Road&, const Frame& f)
{
    const int x = int(wzdev::kEventFinalPictureX), y = int(wzdev::kEventFinalPictureY);
    const wztest::Box picture = {x - 220, y - 65, x + 60, wztest::kWindowHeight - 8};
    return Covers(f, SpriteBox(512, 384, 640, 400, 16), 7, 70) &&
           ColourPixels(f, picture, wzdev::kDevEventPictureColour & 0xFFFFFFu) >
               (picture.x1 - picture.x0) * (picture.y1 - picture.y0) * 3 / 4;
}

// The event's result prize after its final result: the item get's window with the prize's text
// (the event's result item text, not the part's own comment) and the part's name under its picture.
bool EventPrizeItemGet(Road&, const Frame& f)
{
    const int x = int(wzdev::kItemGetPictureX), y = int(wzdev::kItemGetNameY);
    return ItemGetWindowText(f, wzdev::kDevEventPrizeText) &&
           FindText(DarkStrokes(f), wzdev::kDevEventPrizeName, nullptr, {x - 120, y - 30, x + 120, y + 30});
}

// ---- the ranking costume lost: a card whose last national position (30) was in the top fifty and
// whose position now (60) is in no band loses the band's costume for the plain one: the costume get
// window with the lost costume's name (tools/devdata/costume35.ini: both sexes' top-fifty costume
// are named the same) under its picture and the mark of a costume lost (the development sheet's
// cell 7) where the new one would stand.
constexpr int32_t kWeeklyLastPosition = 30, kWeeklyNationalPosition = 60;
constexpr char kTopFiftyCostumeName[] = "ランカー服";
bool LostCostumeWindow(Road&, const Frame& f)
{
    const int x = int(wzdev::kItemGetPairLeftX), y = int(wzdev::kItemGetNameY);
    return Covers(f, SpriteBox(512, 200, 700, 80, 8), 4, 70) &&
           CellPixels(f, SpriteBox(512, 420, 760, 400, 8), 5) > 100000 &&
           Covers(f, SpriteBox(wzdev::kItemGetPairRightX, wzdev::kItemGetPictureY, 200, 60, 8), 7, 70) &&
           FindText(DarkStrokes(f), kTopFiftyCostumeName, nullptr, {x - 150, y - 30, x + 150, y + 30});
}

TEST_F(RoadWeekly, ACardBringsInItsClosedWeekAndTheNoticeScreenShowsItsDistribution)
{
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("weekly", 0x57A10005u, 0x36, wzdev::kDevWeeklyCard));
        // A pro of the lowest class (rank 40 with a power of 1 that keeps it there): the top ten's
        // bonus is paid.
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[4 + 8] = 1;    // PlayerStatus.Power
        image[4 + 126] = 40; // PlayerStatus.RankV3
        std::memcpy(&image[kLastRankingAt], &kWeeklyLastPosition, sizeof kWeeklyLastPosition);
        SimIcCard_SetData("weekly", 0, wztest::CardBlock(image));
    });
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (FILE* out = std::fopen((dir + "/weekly.txt").c_str(), "w")) {
        std::fputs(wzdev::DevWeeklyStore().c_str(), out);
        // and its final result of the store's past event
        std::fputs(wzdev::DevEventResult(wzdev::kDevWeeklyCard).c_str(), out);
        std::fclose(out);
    }
    // The card's national position now.
    FILE* cards = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(cards, nullptr);
    std::fprintf(cards, "ranking %u 16 0 %d # national\n", unsigned(wzdev::kDevWeeklyCard),
                 int(kWeeklyNationalPosition));
    std::fclose(cards);
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "weekly"}});
    // The card's start as the road card's, the notice of the day, the ranking information (a pro's
    // card; not in the month's first hours), then the week.
    ASSERT_TRUE(Walk(Steps(
        // (Its power of 1 places it sixth in the development store's provisional list, as the pro
        // road's card.)
        RankingInfoDay() ? Steps(kCardStart, {kRankingInfoStorePage, RankingInfoPlaceStep<6>()}) : kCardStart,
        {
            {"the distribution notice of the closed week: its window, the counts of the store as its graph", 1200,
             nullptr, [](Road&, const Frame& f) { return WeeklyNoticeWindow(f) && WeeklyGraphDrawn(f); }},
            // The week's power and the player's place in it (the ranking's 0-based rank + 1) on their
            // counters' digits.
            {"the power of the week and the final position in its counters", 300, nullptr,
             [](Road&, const Frame& f) {
                 const int x = int(wzdev::kDevWeeklyCounterX);
                 return DigitRow(f,
                                 {x - 100, int(wzdev::kDevWeeklyPowerY) - 6, x + 100, int(wzdev::kDevWeeklyPowerY) + 6},
                                 5) == wzdev::kDevWeeklyPower &&
                        DigitRow(f,
                                 {x - 100, int(wzdev::kDevWeeklyPositionY) - 6, x + 100,
                                  int(wzdev::kDevWeeklyPositionY) + 6},
                                 4) == wzdev::kDevWeeklyRank + 1;
             }},
            // Fifth of the week: the top ten, whose bonus power a pro without a licence gets (message
            // box 93 of the development dialogs, black, over the notice's window), after the bonus
            // messages. Its line's start, left of where the graph's peak comes up under its end.
            {"the bonus of the top ten: message box 93", 1500, nullptr,
             [](Road&, const Frame& f) {
                 return FindText(Inverted(f), "プロランキング", nullptr, {160, 320, 520, 400}) && WeeklyNoticeWindow(f);
             }},
            // Then the card's final result of the past event: the result's base, and the event's
            // first picture (a delivered picture of the event's package) below it.
            {"its Yes: the past event's final result, its base and the event's picture", 1200,
             [](Road& road) {
                 road.Run().RunFrames(kDecideDelay);
                 TouchDialogYes(road);
             },
             EventFinalResult},
            // Rank 42 earns the event's prize (its first rank): the item get gives it (then skipped).
            {"the event's result closes: its prize on the item get, its text and name", 1800, nullptr,
             EventPrizeItemGet},
            {"the item get's skip (its hint touched): the ranking costume lost, its name and "
             "the mark of a costume lost",
             400, TouchSkip, LostCostumeWindow},
            {"the costume get's skip (its hint touched): the mode select", 400, TouchSkip, kModeSelect.seen},
        })));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
} // namespace roadkit
