// road_event_display_test.cpp -- a card player climbs the event's tower until no ticket is left,
// continuing with the stamp card, then its matches on the test menu's extra counters (RoadEvent)
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <fcntl.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/types.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <iterator>
#include <sstream>
#include <string>
#include <vector>

#include "platform/am_sysdata.h"
#include "program/programrun_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/paths_testing.h"
#include "testing/proctree.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/eventstagedata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/leagueparams.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/prorankingdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/totalresultdata.h"

namespace roadkit {
namespace {

// ---- the event: a card player chooses the development data's tower (open every day, in every
// shop) and plays it to the end of the credit: the start screen with the event's dates and rules,
// the tower with the tickets the mode select gave (three), their use, the tower's column with the
// own mark while the matching runs, each event match against the CPU (a question and its choices
// on the event's quiz screen), the continue after it with one ticket fewer, until no
// ticket is left: the event's total result, then the game over and the attract mode. The staging's
// parts are read by their development cells (tools/devdata/eventstagedata.h).

wztest::Box CentredBox(float x, float y, float w, float h, float inset = 8.0f)
{
    return {int(x - w / 2 + inset), int(y - h / 2 + inset), int(x + w / 2 - inset), int(y + h / 2 - inset)};
}

// Whether the base's ticket place (0-3, tools/devdata/eventstagedata.h) shows a ticket of the cell
// given: the held ticket's, or the torn one's at the end of its tear.
bool TicketAt(const Frame& f, int32_t place, int32_t cell)
{
    return Covers(
        f, CentredBox(wzdev::EventTicketX(place), wzdev::kEventTicketY, wzdev::kEventTicketW, wzdev::kEventTicketH),
        cell);
}
// The held tickets as the ticket task lays them out: side by side on the base's places from the
// first; -1 when a held ticket shows after a place without one.
int32_t TicketsShown(const Frame& f)
{
    int32_t shown = 0;
    while (shown < 4 && TicketAt(f, shown, wzdev::kEventTicketCell)) {
        ++shown;
    }
    for (int32_t place = shown + 1; place < 4; ++place) {
        if (TicketAt(f, place, wzdev::kEventTicketCell)) {
            return -1;
        }
    }
    return shown;
}
// The ticket base, read in its lower right below the tickets' places (the windows in the middle
// reach over its lower left).
bool TicketBase(const Frame& f)
{
    const wztest::Box base = CentredBox(wzdev::kEventTicketBaseX, wzdev::kEventTicketBaseY, wzdev::kEventTicketBaseW,
                                        wzdev::kEventTicketBaseH, 24.0f);
    const int below = int(wzdev::kEventTicketY + wzdev::kEventTicketH / 2) + 8;
    return Covers(f, {800, below, base.x1, base.y1}, wzdev::kEventTicketBaseCell);
}
// The ticket task's Yes button low on the explanation window or the confirmation window.
bool TicketYes(const Frame& f)
{
    return Covers(f, CentredBox(512, wzdev::kEventTicketYesY, 160, 56), wzdev::kEventTicketYesCell);
}

// The event start screen: its dates' window over the background, then the rules' window with the
// event's first message line, printed black on it.
bool EventStartDates(Road&, const Frame& f)
{
    return Covers(f, CentredBox(512, wzdev::kEventStartDateY, wzdev::kEventStartWindowW, wzdev::kEventStartDateH),
                  wzdev::kEventStartDateCell) &&
           Covers(f, {0, 110, 1023, 150}, wzdev::kEventStartBgCell);
}
// Dark text on a window of one cell, made bright strokes on a dark ground for the text finder: the
// window's cell goes black, what is darker than it white (the rest black).
Frame DarkTextOn(const Frame& f, int32_t cell)
{
    Frame out = f;
    const uint32_t ground = wzdev::QuizCellColour(cell);
    const auto lum = [](uint32_t p) { return int((p >> 16) & 0xFF) + int((p >> 8) & 0xFF) + int(p & 0xFF); };
    for (uint32_t& p : out.px) {
        p = lum(p) * 2 < lum(ground) ? 0x00FFFFFFu : 0u;
    }
    return out;
}
bool EventStartRules(Road&, const Frame& f)
{
    const wztest::Box rules = CentredBox(512, 384, wzdev::kEventStartWindowW, wzdev::kEventStartRuleH);
    if (CellPixels(f, rules, wzdev::kEventStartRuleCell) <= BoxArea(rules) / 2) {
        return false;
    }
    const Frame text = DarkTextOn(f, wzdev::kEventStartRuleCell);
    // The printer's own size (the screen sets no size of its own, only the scale 1).
    return FindText(text, "勝ち進んで塔を登ろう。", nullptr, rules);
}
// The stage cover under the title bar: the staging's ground (the bar read in its upper left corner:
// the tower and the column's area label stand over the rest).
bool EventStage(const Frame& f)
{
    return Covers(f, {0, 8, 180, 50}, wzdev::kEventTitleBarCell) &&
           CellPixels(f, {0, 100, 1023, 767}, wzdev::kEventStageCoverCell) > 150000;
}
// The first tower view: the whole tower over the stage, its first window with the Yes button.
bool EventTowerFirstWindow(Road&, const Frame& f)
{
    return EventStage(f) && CellPixels(f, CentredBox(512, 384, 640, 700), wzdev::kEventTowerCell) > 150000 &&
           CellPixels(f, CentredBox(512, 384, 560, 320), wzdev::kEventFirstWindowCell) > 100000 &&
           Covers(f, CentredBox(512, wzdev::kEventYesY, 160, 56), wzdev::kEventYesCell);
}
// The ticket's use on a first entry: the explanation window over the tower with its Yes button, the
// stack of the three tickets held beside it (the use tears the last one after the explanation).
bool EventTicketExplanation(Road&, const Frame& f)
{
    return Covers(f, CentredBox(512, 384, 560, 320), wzdev::kEventTicketWindowCell) && TicketYes(f) && TicketBase(f) &&
           TicketsShown(f) == 3;
}
// The tower's column while the matching runs: the column's cover with the own mark on it, the
// tickets held beside it and the one the continue's use tore on the next place.
bool EventColumn(const Frame& f, int32_t tickets)
{
    return EventStage(f) && CellPixels(f, CentredBox(512, 384, 360, 720), wzdev::kEventCoverCell) > 150000 &&
           Covers(f, CentredBox(512, 384, 64, 64), wzdev::kEventMyPosCell) && TicketBase(f) &&
           TicketsShown(f) == tickets && TicketAt(f, tickets, wzdev::kEventTicketTornCell);
}

// A part of the tower's or the frame's sheets: its cell over most of its box (texts, plates and
// the parts standing over it hide the rest).
int EventPartShare(const Frame& f, const wzdev::EventPartPlace& p)
{
    const wztest::Box b = CentredBox(p.x, p.y, p.w, p.h);
    return int(int64_t(CellPixels(f, b, p.cell)) * 100 / BoxArea(b));
}

// What comes and goes between the event road's steps: the road watches for each while it waits for
// the step it comes beside (every frame of the wait is judged), and checks at its end that each
// was seen. A window's best share of its box is kept for the report of one never seen. The frame
// each was first seen at is printed (to size the undrawn spans before them by); a measuring run
// (WZ_ROAD_STAYS set) goes on judging each after it was seen and prints the last frame it held.
struct EventSighting {
    const char* what;
    bool seen;
    int best;
    int64_t first, last;
};
enum EventSight {
    kSeeAreaChange,
    kSeeAreaName,
    kSeeCheckpointFloor,
    kSeeBanner,
    kSeeCheckpointWin,
    kSeeNextArea,
    kSeeElevatorNextArea,
    kSeeAreaWin,
    kSeeBonusPopups,
    kSeeOvertaken,
    kSeeFirstAreaBack,
    kSeeSecondAreaBack,
    kSeeVersusPanel,
    kSeeVersusPanelLabel,
    kSeeCpuRivalBox,
    kSeeStagePicture,
    kSeeBreakThroughReward,
    kEventSights
};
EventSighting g_eventSights[kEventSights];
bool g_undrawnAfter[kEventSights];
const ProgramRun* g_sightsRun = nullptr;
bool g_sightsMeasured = false;
void ResetEventSights(const ProgramRun& run)
{
    g_sightsRun = &run;
    g_sightsMeasured = std::getenv("WZ_ROAD_STAYS") != nullptr;
    const char* const what[kEventSights] = {
        "the first entry's area-change window",
        "the area-change window's area name",
        "the first entry's floor window (the first floor a checkpoint)",
        "the matching's banner under the column",
        "the continue's checkpoint window",
        "the next area's window",
        "the elevator's ride to the second area's first floor",
        "the area window over the column",
        "the bonus floors' pop-ups",
        "the count of the players the climb passed",
        "the first area's background behind the ride out of it",
        "the second area's background behind a ride within it",
        "the event versus panel without a choice: the low risk's three icons on its base, each its move against "
        "the CPU from the checkpoint",
        "the event versus panel's label of the human-match record",
        "the first join answered with a CPU: message box 51 over the column",
        "the event's stage picture above a match's question panel",
        "the first match on the checkpoint: the break-through's reward after the versus panel",
    };
    for (int i = 0; i < kEventSights; ++i) {
        g_eventSights[i] = {what[i], false, 0, -1, -1};
        g_undrawnAfter[i] = false;
    }
}
// Watches one sighting: seen once judge says so; share is the window's share of its box now.
void Watch(EventSight s, const std::function<bool()>& judge, int share = 0)
{
    EventSighting& e = g_eventSights[s];
    e.best = std::max(e.best, share);
    if ((e.seen && !g_sightsMeasured) || !judge()) {
        return;
    }
    e.last = g_sightsRun->Frames();
    if (!e.seen) {
        e.seen = true;
        e.first = e.last;
        std::printf("seen at frame %lld: %s\n", static_cast<long long>(e.first), e.what);
    }
}
// Once a sighting has been seen, the frames until the next thing its step reads can come run undrawn
// (well under the fewest they took after the sighting's first picture): once a walk, at the step's
// first picture after it. True when it ran them: the picture judged is then an old one.
bool UndrawnAfter(Road& road, EventSight s, int64_t frames)
{
    if (!g_eventSights[s].seen || g_undrawnAfter[s]) {
        return false;
    }
    g_undrawnAfter[s] = true;
    road.Run().RunFrames(frames, true);
    return true;
}
// The area-change window's area name, black at 48 pixels, centred on the window's middle (its
// element 9): the first area's "一階" (share/event/devtower). Its two characters are read one by
// one (the printer sets them closer at this size than the text finder does), side by side.
bool AreaChangeName(const Frame& f)
{
    const wzdev::EventPartPlace& w = wzdev::kEventAreaChangeWin;
    const Frame text = DarkTextOn(f, w.cell);
    const wztest::Box box = CentredBox(w.x, w.y, w.w, w.h);
    wztest::TextSpot one, floor;
    return FindText(text, "一", &one, box, 1.5f) && FindText(text, "階", &floor, box, 1.5f) && floor.x - one.x >= 30 &&
           floor.x - one.x <= 56 && std::abs(floor.y - one.y) <= 4 &&
           std::abs((one.x + floor.x + 48) / 2 - int(w.x)) <= 16;
}
// The first entry's area overview over the tower (tools/devdata/eventstagedata.cpp's parts): the
// area-change window (the first area has a title, share/event/devtower); the player's floor, the
// first, is a checkpoint: the floor window.
void WatchTheAreaOverview(const Frame& f)
{
    const bool tower = CellPixels(f, CentredBox(512, 384, 640, 700), wzdev::kEventTowerCell) > 100000;
    const int area = EventPartShare(f, wzdev::kEventAreaChangeWin);
    Watch(
        kSeeAreaChange, [&] { return tower && area >= 60; }, area);
    Watch(kSeeAreaName, [&] { return tower && area >= 60 && AreaChangeName(f); });
    // The floor window stands over most of the tower: it is told by its own part alone.
    const int floor = EventPartShare(f, wzdev::kEventFloorWin);
    Watch(
        kSeeCheckpointFloor, [&] { return floor >= 60; }, floor);
}
// The matching's banner low under the column: its ends on both sides of it (as drawn: 304-360 and
// 664-720, the parts' quads standing some 30 pixels inside their boxes' edges).
bool EventMatchingBanner(const Frame& f)
{
    const wzdev::EventPartPlace& b = wzdev::kEventMatchingBanner;
    const int y0 = int(b.y - b.h / 2) + 16, y1 = int(b.y + b.h / 2) - 16;
    return Covers(f, {312, y0, 352, y1}, b.cell, 60) && Covers(f, {672, y0, 712, y1}, b.cell, 60);
}
// An event match against the CPU: the event's quiz screen with its four answer plates (the
// development data's touchable cell) across the panel, each with its choice printed on it, once the CPU
// took the buzzer (the road leaves the event matches to the CPU).
// The plates' grey is near that of a veil of some 40 % white over the whole black window, which
// the match's opening passes through for a few frames (the avatars and plates before it, no
// question and no stage yet): the band along the window's top, black while the plates show, tells
// the veil from them.
constexpr int32_t kEventPlateCell = wzdev::kQuizChoiceTouchableCell;
constexpr int kEventPlateY[4] = {370, 442, 514, 586}, kEventPlateH = 60;
constexpr wztest::Box kEventTopBand = {0, 0, 1023, 40};
bool EventChoices(Road&, const Frame& f)
{
    if (CellPixels(f, kPanels, kEventPlateCell) < 100000 ||
        CellPixels(f, kEventTopBand, kEventPlateCell) * 10 > BoxArea(kEventTopBand)) {
        return false;
    }
    return std::all_of(std::begin(kEventPlateY), std::end(kEventPlateY), [&](int y) {
        return f.LitIn({440, y + 12, 584, y + kEventPlateH - 12}) > 40;
    });
}

// The event's quiz stage (tools/devdata/quizstagedata.h: the stage model's square) wears the running
// event's picture 3, the development tower's plain picture (tools/devdata/noticesdata.h): the quiz
// camera sees its upper part between the tables, below the question's line, above what stands before
// its lower half and clear of the rival's side. The share is the picture's share of that box.
void WatchTheStagePicture(const Frame& f)
{
    const wztest::Box box = {392, 136, 640, 240};
    const int share =
        int(int64_t(wztest::ColourPixels(f, box, wzdev::kDevEventStagePictureColour & 0xFFFFFFu)) * 100 / BoxArea(box));
    Watch(
        kSeeStagePicture, [&] { return share >= 80; }, share);
}

// The event versus panel of the intro before each event match (tools/devdata/resultsdata.h): against
// the CPU no choice, so the low risk's three moves stand as icons on the base's elements side by
// side (with a choice each risk's icons would stand on its button), each showing its move; the human-match record's
// label in white at the details' element, the printer's size times 0.857 (the floor's label is only against a human).
// The share is the icons' least share of their boxes. Each icon shows its move's ones (tools/devdata/resultsdata.h):
// against the CPU the moves of the development tower's first area from its first floor, a checkpoint, where a win moves
// one floor and a loss and a draw one floor each (the area's moves kept inside the floor's block).
constexpr int32_t kCpuMovesFromTheCheckpoint[3] = {1, 1, 1};
void WatchTheVersusPanel(const Frame& f)
{
    int least = 100;
    for (int32_t k = 0; k < 3; ++k) {
        const wztest::Box b = SpriteBox(wzdev::EventVsIconX(k), wzdev::EventVsIconY(), wzdev::kEventVsIconSize,
                                        wzdev::kEventVsIconSize, 6);
        const int64_t area = int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        least = std::min(least, int(int64_t(CellPixels(f, b, kCpuMovesFromTheCheckpoint[k])) * 100 / area));
    }
    const bool icons = least >= 70;
    Watch(
        kSeeVersusPanel, [&] { return icons; }, least);
    Watch(kSeeVersusPanelLabel, [&] {
        const int x = int(wzdev::EventVsRecordLabelX()), y = int(wzdev::EventVsRecordLabelY());
        return icons && FindText(f, "大会対人勝率", nullptr, {x - 200, y - 30, x + 200, y + 50}, 0.857143f);
    });
}

// The first match starts on the first floor, a checkpoint of the development tower: its special
// match is the break-through, whose announcement shows the next checkpoint's reward (the panel's
// part, tools/devdata/resultsdata.cpp) once the panel's icons have gone.
void WatchTheBreakThroughReward(const Frame& f)
{
    Watch(kSeeBreakThroughReward, [&] {
        return g_eventSights[kSeeVersusPanel].seen && Covers(f, SpriteBox(512, 500, 320, 64, 6), 11, 80) &&
               CellPixels(f,
                          SpriteBox(wzdev::EventVsIconX(1), wzdev::EventVsIconY(), wzdev::kEventVsIconSize,
                                    wzdev::kEventVsIconSize, 6),
                          kCpuMovesFromTheCheckpoint[1]) == 0;
    });
}

// Each event match ends on the event versus result (tools/devdata/matchresultsdata.cpp,
// "vs_event_result"): its title above the middle and its details plate low in the middle, and the
// outcome's plates with their words (the common quiz screen's, the result placing them 60 lower:
// the own one at its place, the rival's 512 right of it, a draw's alone 270 right of its place).
int32_t g_eventOutcome = kPlatesNone;
bool EventVersusResult(Road&, const Frame& f)
{
    if (!Covers(f, SpriteBox(512, 300, 320, 48), 4, 70) || !Covers(f, SpriteBox(512, 620, 160, 24, 4), 7, 70)) {
        return false;
    }
    g_eventOutcome = ResultPlatesSay(f, {0.0f, 512.0f, 60.0f, 270.0f, 60.0f});
    return g_eventOutcome != kPlatesNone;
}
// The floors a match against the CPU moves the player up by its outcome (the development tower's
// moves against the CPU, share/event/devtower: a win 2, a loss and a draw 1 each).
int32_t EventClimb() { return g_eventOutcome == kPlatesWon ? 2 : g_eventOutcome == kPlatesNone ? -1 : 1; }

// A figure's digits along the row through them, inside its ground (a part w wide centred at x, y:
// the panel behind it may be of a digit's cell), at most `most` of them; -1 while the ground's cell
// does not show at least `least` pixels in its upper left (from its left edge + 8, `top` to
// `bottom` pixels above its middle, `width` wide).
struct FigureGround {
    int32_t cell;
    int width, top, bottom, least;
};
int32_t DigitsOnGround(const Frame& f, float cx, float cy, float w, const FigureGround& g, size_t most)
{
    const int x = int(cx), y = int(cy), half = int(w) / 2;
    if (CellPixels(f, {x - half + 8, y - g.top, x - half + 8 + g.width, y - g.bottom}, g.cell) < g.least) {
        return -1;
    }
    return DigitRow(f, {x - half + 12, y - 6, x + half - 12, y + 6}, most);
}
// The score panel's best floor + 1 beside the column, in its digits; -1 while it shows none. The
// area's digit stands before the floor's (the places between them blank): 0 below floor 20, so the
// digits read as the floor, and 1 from there (as far as the road climbs), so floor 21 reads as 121.
int32_t EventScoreDigits(const Frame& f)
{
    return DigitsOnGround(f, wzdev::kEventScoreFloorX, wzdev::kEventScoreFloorY, wzdev::kEventScoreFloorW,
                          {wzdev::kEventScoreFloorCell, 16, 16, 10, 40}, 4);
}
bool EventScoreShows(const Frame& f, int32_t shown)
{
    const std::string digits = (shown > 20 ? "1" : "") + std::to_string(shown);
    return EventScoreDigits(f) == std::stoi(digits);
}
// The floor shown on the last column: every result against the CPU climbs, so each continue shows
// the floors more its match's result plates said (EventClimb).
int32_t g_eventFloorShown = 0;
// The tower column's large floor number (the floor reached + 1) in its three digits (the places
// above the number's own show 0); -1 while it shows none.
int32_t EventFloorNumber(const Frame& f)
{
    return DigitsOnGround(f, wzdev::kEventFloorNumberX, wzdev::kEventFloorNumberY, wzdev::kEventFloorNumberW,
                          {wzdev::kEventFloorNumberCell, 32, 30, 12, 200}, 3);
}
// The elevator's floor number (the floor it rides to + 1) in the squares of its digits' layers,
// left of the column (tools/devdata/eventstagedata.h): the ones always, the tens and hundreds only
// from 10 and 100; -1 while no digit shows in the ones' place.
int32_t EventElevatorFloor(const Frame& f)
{
    return SquareDigits(f, wzdev::kEventElevatorDigitX, wzdev::kEventElevatorDigitY,
                        wzdev::kEventElevatorDigitSize / 2 - 4);
}
// The elevator's background of an area (its scene's square, tools/devdata/eventstagedata.h) over
// most of its box. The first two areas share their scene, so the kind-2 ride's switch from the
// first to the second shows the same square.
bool EventElevatorBack(const Frame& f, int32_t area)
{
    const float size = float(wzdev::kEventBackSize);
    return Covers(f, CentredBox(float(wzdev::kEventBackX), float(wzdev::kEventBackY), size, size),
                  wzdev::kEventBackCells[wzdev::kEventAreaBack[area]]);
}
// After a match the continue shows the own avatar's ride in the elevator to the floor the match
// took the player to: the result's climb above the last column's.
int32_t g_eventElevatorFloor = -1;
bool EventElevatorRides(Road&, const Frame& f)
{
    Watch(kSeeSecondAreaBack, [&] { return EventElevatorBack(f, 1); });
    const int32_t floor = EventElevatorFloor(f);
    if (floor - g_eventFloorShown != EventClimb()) {
        return false;
    }
    g_eventElevatorFloor = floor;
    return true;
}
// Beside the ride the tower opens on the floor the match began on (the last column's) and scrolls
// up floor by floor to where the match left the player, its large floor number with it: the
// elevator's floor at the end of the scroll. The column that follows shows the same floor.
int32_t g_eventFloorScrolled = -1;
bool EventFloorScrolled(Road&, const Frame& f)
{
    Watch(kSeeSecondAreaBack, [&] { return EventElevatorBack(f, 1); });
    const int32_t number = EventFloorNumber(f);
    if (number != g_eventElevatorFloor) {
        return false;
    }
    g_eventFloorScrolled = number;
    return true;
}
bool EventColumnClimbed(const Frame& f, int32_t tickets)
{
    if (!EventColumn(f, tickets)) {
        return false;
    }
    if (!EventScoreShows(f, g_eventFloorScrolled)) {
        return false;
    }
    g_eventFloorShown = g_eventFloorScrolled;
    return true;
}

// The first match began on the checkpoint of the first floor: whatever its outcome, it cleared the
// checkpoint and lifted the player into the second area, to its first floor (20, shown 21). So
// the continue after it shows the checkpoint window, then the next area's window, the elevator
// riding to that floor, the area window over the column while the tower scrolls the 20 floors up,
// the pop-ups of the bonus floors it passes (the second's, the sixth's and the sixteenth's), and
// the large floor number at the end of the scroll.
constexpr int32_t kEventSecondAreaFloor = 21;
// The area window stands over the column's middle (the stage cover of its cell only beside it).
// The large floor number ends the scroll on that floor.
bool EventScrolledToTheNextArea(Road& road, const Frame& f)
{
    const int checkpoint = EventPartShare(f, wzdev::kEventCheckPointWin);
    Watch(
        kSeeCheckpointWin, [&] { return checkpoint >= 60; }, checkpoint);
    const int next = EventPartShare(f, wzdev::kEventNextAreaWin);
    Watch(
        kSeeNextArea, [&] { return next >= 60; }, next);
    Watch(kSeeElevatorNextArea, [&] { return EventElevatorFloor(f) == kEventSecondAreaFloor; });
    const int area = EventPartShare(f, wzdev::kEventAreaWin);
    Watch(
        kSeeAreaWin, [&] { return area >= 60; }, area);
    // The checkpoint window stood some 300 frames, the next area's window came 396 frames after the
    // checkpoint's and stood 186, the area window 198 after it. The scroll begins with the area
    // window: its pop-ups and the count come and go while it runs, so it is drawn whole.
    if (UndrawnAfter(road, kSeeCheckpointWin, 210) || UndrawnAfter(road, kSeeNextArea, 100)) {
        return false;
    }
    // The pop-ups' cell above the window's foot, but for the general bar's part of that cell at the
    // left (40-200 x 570-620); only once the scroll began, as the match's result before it shows the
    // players' name plates in the same cell.
    const wzdev::EventPartPlace& p = wzdev::kEventBonusGet;
    const int popups =
        CellPixels(f, {0, 100, wztest::kWindowWidth - 1, 700}, p.cell) - CellPixels(f, {40, 570, 200, 620}, p.cell);
    Watch(
        kSeeBonusPopups, [&] { return g_eventSights[kSeeAreaWin].seen && popups > int(p.w * p.h / 3); },
        popups * 100 / int(p.w * p.h));
    // The players passed, counted as the scroll passes their floors: the stand-in store puts
    // kDevEventFloorPeople on each floor it is asked for (none above them), so the climb of 20
    // floors passes some, never more than that many a floor.
    const int32_t passed = DigitsOnGround(f, wzdev::kEventOvertakenX, wzdev::kEventOvertakenY, wzdev::kEventOvertakenW,
                                          {wzdev::kEventOvertakenCell, 32, 24, 12, 200}, 5);
    Watch(kSeeFirstAreaBack, [&] { return EventElevatorBack(f, 0); });
    Watch(kSeeOvertaken,
          [&] { return passed > 0 && passed <= (kEventSecondAreaFloor - 1) * wzdev::kDevEventFloorPeople; });
    if (EventFloorNumber(f) != kEventSecondAreaFloor) {
        return false;
    }
    g_eventElevatorFloor = g_eventFloorScrolled = kEventSecondAreaFloor;
    return true;
}

// A figure of the event total result: the number of its places on their digit plates
// (tools/devdata/totalresultdata.h). -1 while the figure shows no digit in the ones' place (the part
// hidden, or still growing in).
int32_t EventTotalFigure(const Frame& f, float y, int32_t places)
{
    return PlateDigits(f, wzdev::EventTotalFigureX(places), y, wzdev::EventTotalFigurePlates(places));
}
// The event total result of a player of the quiz-power scale (the road card's grade 40, which its
// starting power keeps on every course: a pro whose power ran out would go back to 39): the
// pro-ranking panel in the event window's stead (its window where its sprite group's layout puts
// it, top left; no event window beside the figures; the panel opens once the store has answered
// the weekly power distribution, and the figures with it) with its weekly power line and its
// border line below it, no stage under it, and the event's figures: the best floor the last
// result's climb above the last column's (the last match climbed too, whatever its outcome), where the last
// scroll ended, no wins against humans (every match was the CPU's) so a rate of 0, and the
// season's totals absent (the road card's first event: its player data's first flag is set) or
// their floors this event's.
constexpr wztest::Box kProRankingPanel = {8, 40, 230, 240};
// The panel's weekly power line, white at 24 pixels, centred on its place (element 30):
// "週間クイズ力　" before the play's weekly power and its provisional place (the course's). The
// fixed start is read by its katakana (at this size the printer's "週", "間" and "力" come out
// thinner than the text finder renders them): two characters of 21 pixels after the line's start.
bool ProRankingPowerLine(const Frame& f)
{
    const int y = int(wzdev::kProRankingPowerY);
    int left = -1, right = -1;
    const auto white = [](uint32_t p) { return (p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200; };
    if (!LineExtent(f, y, white, &left, &right) || std::abs((left + right) / 2 - int(wzdev::kProRankingLineX)) > 12) {
        return false;
    }
    wztest::TextSpot at;
    return FindText(RedChannel(f), "クイズ", &at, {left, y - 20, right, y + 20}, 24.0f / 32.0f) && at.x - left >= 30 &&
           at.x - left <= 50;
}
// The border line, red at 21 pixels, centred on its place (element 31): "あと" the power still
// missing (the course's) "万パワーで上位" the border's percent "％ボーダー入り". Every course is far
// below the development week's only percentage border (prorankingdata.h), so it is the line of
// that border; its fixed start and end are read.
bool ProRankingBorderLine(const Frame& f)
{
    const int y = int(wzdev::kProRankingBorderY);
    int left = -1, right = -1;
    const auto red = [](uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80; };
    if (!LineExtent(f, y, red, &left, &right) || std::abs((left + right) / 2 - int(wzdev::kProRankingLineX)) > 12) {
        return false;
    }
    // The text finder's cells reach a little past the strokes of the line's ends.
    const wztest::Box line = {left - 24, y - 20, right + 24, y + 20};
    wztest::TextSpot start, end;
    return FindText(RedChannel(f), "あと", &start, line, 21.0f / 32.0f) && std::abs(start.x - left) <= 6 &&
           FindText(RedChannel(f), "ボーダー入り", &end, line, 21.0f / 32.0f) && end.x > start.x + 200;
}
bool EventTotalResult(Road&, const Frame& f)
{
    const int x1 = 512 + int(wzdev::kEventTotalResultW) / 2;
    const int figuresX1 = int(wzdev::kEventTotalResultFigureX + wzdev::kEventTotalFigureW / 2);
    // Right of the figures and of the 320 x 240 part the development banks stand in the middle.
    const wztest::Box beside = {std::max(figuresX1, 512 + 160) + 8, 170, x1 - 8, 640};
    const int window = CellPixels(f, beside, wzdev::kEventTotalResultCell);
    const bool panel = Covers(f, kProRankingPanel, wzdev::kEventTotalResultCell);
    // The stage cover gone (its cell is digit 3's: the figures may show some).
    if (!panel || window != 0 || CellPixels(f, {0, 100, 1023, 767}, wzdev::kEventStageCoverCell) > 5000) {
        return false;
    }
    const int32_t best = EventTotalFigure(f, wzdev::kEventTotalFloorY, 3);
    const int32_t season = EventTotalFigure(f, wzdev::kEventTotalSeasonFloorY, 5);
    return ProRankingPowerLine(f) && ProRankingBorderLine(f) && best == g_eventFloorScrolled &&
           best - g_eventFloorShown == EventClimb() && EventTotalFigure(f, wzdev::kEventTotalWinsY, 4) == 0 &&
           EventTotalFigure(f, wzdev::kEventTotalWinRateY, 5) == 0 && (season == -1 || season == best);
}

// The ticket gain over the event versus result: its base seen with the held ticket alone (before the
// gained one comes beside it).
bool g_eventGainHeldAlone = false;

// The event total result's extra part (tools/devdata/gameoverdata.h): the not-qualified notice in
// its cell at its place, the league plate where the notice's element 37 puts it.
bool EventNotQualifiedPlate(const Frame& f)
{
    const auto shows = [&](const wzdev::ResultPart& p) { return Covers(f, CentredBox(p.x, p.y, p.w, p.h), p.cell); };
    return shows(wzdev::kEventNoQualifyPart) && shows(wzdev::kEventLeaguePlatePart);
}

// The event's join answered by the store's matching server with a CPU: message box 51 of the
// development dialogs (which have no window of their own), "対戦相手がＣＯＭに切り替わりました。" black
// at 32 pixels, centred on (512, 356), over the tower's column and the stage around it. A stroke
// is what is less than half as bright as its ground, the brightest pixel near it (the grounds
// there differ, the column's green twice as bright as the stage's red).
bool CpuRivalBox(const Frame& f)
{
    const wztest::Box line = {0, 300, wztest::kWindowWidth - 1, 420};
    // 18 full-width characters at the printer's advance of 28 pixels, their middle the window's.
    wztest::TextSpot at;
    return wztest::FindDarkText(f, "対戦相手がＣＯＭに切り替わりました。", &at, line) &&
           std::abs(at.x + 18 * 28 / 2 - 512) <= 24 && at.y >= 324 && at.y <= 364;
}
// The event road runs with a store's matching server: a wzmatchd on a free 127.0.0.1 port, which
// the cabinet's master sends the party joins to (scripts/cabinet.sh's WZ_MATCHD_PORT). The event's
// join then gets its answer at its last stage, a party of the own cabinet and a CPU, instead of
// waiting out the join's network time-out. The daemon counts its stages on the frames the barrier
// lets the program step (-f), as the join's time-out does: however fast the program's frames run
// (a matching's wait at rest kept undrawn runs them much faster than drawn ones), the last stage
// comes before the time-out.
class RoadEvent : public Road {
protected:
    void SetUp() override
    {
        Road::SetUp();
        if (IsSkipped() || HasFatalFailure()) {
            return;
        }
        const std::string log = m_run.Root() + "/wzmatchd.log";
        const std::string daemon = wztest::BuildPath("src/network/server/matchd/wzmatchd");
        const std::string frames = m_run.FrameCountPath();
        const pid_t test = getpid();
        m_matchd = fork();
        if (m_matchd == 0) {
            wztest::TieToParent(test);
            setpgid(0, 0);
            const int fd = open(log.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
            dup2(fd, 1);
            dup2(fd, 2);
            execl(daemon.c_str(), daemon.c_str(), "-p", "0", "-w", "1", "-f", frames.c_str(),
                  static_cast<char*>(nullptr));
            _exit(127);
        }
        // It prints its port once it listens.
        std::string port;
        for (int i = 0; i < 400 && port.empty(); ++i) {
            const std::string out = ReadFile(log);
            const size_t at = out.find("wzmatchd: port ");
            const size_t end = at == std::string::npos ? at : out.find('\n', at);
            if (end != std::string::npos) {
                port = out.substr(at + 15, end - at - 15);
            } else {
                struct timespec wait = {0, 50 * 1000 * 1000};
                nanosleep(&wait, nullptr);
            }
        }
        ASSERT_FALSE(port.empty()) << "wzmatchd did not start\n" << ReadFile(log);
        setenv("WZ_MATCHD_PORT", port.c_str(), 1);
    }
    void TearDown() override
    {
        unsetenv("WZ_MATCHD_PORT");
        if (m_matchd > 0) {
            kill(m_matchd, SIGTERM);
            waitpid(m_matchd, nullptr, 0);
        }
        Road::TearDown();
    }

    pid_t m_matchd = -1;
};

// ---- the stamp-card continue at the end of an event's credit (tools/devdata/gameoverdata.h: its
// window, YES and NO are the continue map's), taken with its YES: the credit it needs put in, the
// YES touched, and the continued credit read from its first screen. The offer must come (the road
// card is far from its limit and the road plays in the day): without it the YES course cannot go on.
bool g_stampOffer = false;
int32_t g_stampCoins = 0;
// The coins a continue's credit takes, by the cabinet's stored credit settings (its main board's
// EEPROM): the credits of a continue (play kind 1) at the coins a credit costs, a coin counted as
// its chute's multiplier says. The play before took the credits its own coins bought.
int32_t ContinueCoins(Road& road)
{
    const amCreditConfig config = road.CreditConfig();
    const int32_t coins = int32_t(config.cost[1]) * int32_t(config.coinsPerCredit);
    const int32_t perCoin = std::max<int32_t>(config.coinMultiplier[0], 1);
    return (coins + perCoin - 1) / perCoin;
}
// The offer's credits' line above its window: up while the credit is missing.
bool StampCreditsLine(const Frame& f) { return ContinueCreditsLine(f); }
std::vector<RoadStep> StampContinueYesSteps()
{
    std::vector<RoadStep> steps;
    steps.push_back({"the credit put in (its coins): the credits' line gone, YES and NO still up", 600,
                     [](Road& road) {
                         g_stampCoins = g_stampOffer ? ContinueCoins(road) : 0;
                         for (int32_t i = 0; i < g_stampCoins; ++i) {
                             road.Run().Tap(XK_c);
                             road.Run().RunFrames(10);
                         }
                     },
                     [](Road&, const Frame& f) {
                         return g_stampOffer && g_stampCoins > 0 && ContinueOfferWindow(f) && !StampCreditsLine(f);
                     }});
    steps.push_back({"its YES: the offer's window goes, no game over", 1200,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchWords(road, wzdev::kStoreContinueYesWords, kLowerHalf);
                     },
                     [](Road& road, const Frame& f) { return !ContinueOfferWindow(f) && !GameOverLogo(road, f); }});
    // The stamps land, the card is written with the continue's counters (a write the reader missed
    // is tried again: the budget holds several tries, as the card start's does) and the play goes on.
    steps.push_back({"the continued credit: the mode select, its title and count-down", 12000, nullptr,
                     [](Road&, const Frame& f) {
                         const int32_t bar = BarCountdown(f);
                         return ModeButton(f, 0) == kButtonOn && DecideCircle(f) == kButtonOff && bar >= 20 &&
                                bar <= 30;
                     },
                     kStays});
    return steps;
}
std::vector<RoadStep> StampContinueSteps()
{
    std::vector<RoadStep> steps;
    steps.push_back({"the stamp-card continue: its window, YES and NO (or the game over without an offer)", 9000,
                     // It came some 3790 frames after the result's extra part.
                     [](Road& road) {
                         g_stampOffer = false;
                         road.Run().RunFrames(2000, true);
                     },
                     [](Road& road, const Frame& f) {
                         g_stampOffer = ContinueOfferWindow(f);
                         return g_stampOffer || GameOverLogo(road, f);
                     },
                     kStays});
    const std::vector<RoadStep> yes = StampContinueYesSteps();
    steps.insert(steps.end(), yes.begin(), yes.end());
    return steps;
}

// A pro's card sees the ranking information's store page after the notice on its days (as the
// pro road's card does): read where it comes; the mode select may follow at once.
const RoadStep kProRankingInfoOrModeSelect = {
    "a pro's card: the ranking information's store page on its days, or the mode select", 1500, nullptr,
    [](Road& road, const Frame& f) { return RankingInfoStorePage(road, f) || kModeSelect.seen(road, f); }};

// The stand-in store's weekly file (hostsim/master/fakeweekly.h) under the cabinet's system root.
bool PutStoreWeekly(ProgramRun& run, const std::string& text)
{
    const std::string dir = run.Root() + "/sysroot/var/lib/hostsim/master";
    FILE* out =
        std::system(("mkdir -p '" + dir + "'").c_str()) == 0 ? std::fopen((dir + "/weekly.txt").c_str(), "w") : nullptr;
    const bool written = out != nullptr && std::fputs(text.c_str(), out) >= 0;
    return out != nullptr && std::fclose(out) == 0 && written;
}

TEST_F(RoadEvent, ACardPlayerClimbsTheTowerUntilNoTicketIsLeft)
{
    // A player of grade 40: the event's result counts in quiz power and shows the pro-ranking panel,
    // whose weekly power distribution the store answers: the week that runs is of the B pros.
    ASSERT_TRUE(PutStoreWeekly(m_run, wzdev::DevEventWeekStore() + wzdev::DevEventFloorsStore()));
    // It starts one power short of its grade's cap, as the delivered parameters give it, inside
    // the grade's own range (a card's power is checked against the ranges when it is read: a
    // power above the cap would put it on a higher grade, none at all below 40). Every course adds
    // power (the first match passes bonus floor 2), so the play would start the second exam; the
    // card's league is below that exam's least league (tools/devdata/leagueparams.h): the event's
    // result shows the not-qualified notice with its league plate.
    const int32_t cap = DeliveredGameParam("ProRankUpPower_Tbl", 0);
    ASSERT_GT(cap, 1);
    static_assert(wzdev::kDevLicenceMinLeague[1] > 0, "the event road's card (league 0) is not qualified for exam 2");
    StartWithTheRoadCard(40, uint32_t(cap - 1));
    std::vector<RoadStep> steps = Steps(kCardStart, {kProRankingInfoOrModeSelect});
    if (RankingInfoDay()) {
        // Its power above the development store's provisional first place's (50:
        // tools/devdata/share/ranking/zanteirank_s1.txt) makes it first.
        steps.push_back(RankingInfoPlaceStep<1>());
    }
    steps.push_back(kModeSelect);
    steps.push_back({"the mode select: the event chosen", 300,
                     [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(2), kModeButtons); },
                     [](Road&, const Frame& f) { return ModeChosen(f, 2); }});
    steps.push_back({"decided: the event start screen's dates", 1800, ClickModeSelectDecide, EventStartDates});
    // The rules' window came 1176 frames after the dates, the tower 1428 after the rules: the spans
    // before them hold nothing the road reads.
    steps.push_back({"the start screen's rules: the event's message", 1800, RunUndrawn<650>, EventStartRules, kStays});
    // The start screen's pages run their time (some 1500 frames here), then the tower opens.
    steps.push_back({"the tower: its first window", 4800, RunUndrawn<780>, EventTowerFirstWindow, kStays});
    // Its Yes touched: the first area's window (the area has a title) and the first floor's (a
    // checkpoint) come and go, then the ticket task's explanation, which takes a touch anywhere.
    ResetEventSights(m_run);
    // The area-change window stood 258 frames, the floor window 351, and the explanation waits for
    // its touch: judged coarsely. The area-change window came some 630 frames after the touch, the
    // floor window 324 after it, the explanation 348 after that: the spans before them run undrawn.
    steps.push_back({"its Yes: the area overview's windows, the explanation with its Yes over the three tickets", 2400,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchCell(road, wzdev::kEventYesCell, kLowerHalf);
                         road.Run().RunFrames(340, true);
                     },
                     [](Road& road, const Frame& f) {
                         WatchTheAreaOverview(f);
                         if (UndrawnAfter(road, kSeeAreaName, 180) || UndrawnAfter(road, kSeeCheckpointFloor, 190)) {
                             return false;
                         }
                         return EventTicketExplanation(road, f);
                     },
                     kStays});
    // The score panel beside it: the first floor (best floor 0, shown + 1).
    g_eventFloorShown = 0;
    g_eventOutcome = kPlatesNone;
    // The touch closes the explanation (its touch switch). The ticket's tear before the column (some
    // 230 frames after the touch) holds nothing the road reads: the banner comes with the column and
    // stands a few frames only, the CPU's message box after it.
    steps.push_back({"confirmed: the tower's column with the own mark while the matching runs, floor 1", 3600,
                     [](Road& road) {
                         Decide(road);
                         road.Run().RunFrames(150, true);
                     },
                     [](Road&, const Frame& f) {
                         Watch(kSeeBanner, [&] { return EventMatchingBanner(f); });
                         Watch(kSeeCpuRivalBox, [&] { return CpuRivalBox(f); });
                         if (!EventColumn(f, 2) || !EventScoreShows(f, 1)) {
                             return false;
                         }
                         g_eventFloorShown = 1;
                         g_eventFloorScrolled = g_eventElevatorFloor = -1;
                         return true;
                     }});
    // Each match's choices came 4200-5200 frames after the step before it began (the matching, the
    // tutorial's and the versus intro's waits, the first question).
    // Its versus intro before it: the event versus panel (watched while the step waits). What it
    // watches stands long enough to be judged coarsely: the CPU's message box some 590 frames, the
    // versus panel 460, the break-through's reward 250, the stage picture 830, the choices 740.
    // Between them nothing is read, and those spans run undrawn: the message box came some 400
    // frames after the column, the versus panel 2540 after the box, the stage picture 700 after the
    // reward, the choices 650 after the stage picture.
    steps.push_back(
        {"the first event match: a question and its choices", 12000, RunUndrawn<220>,
         [](Road& road, const Frame& f) {
             WatchTheVersusPanel(f);
             WatchTheBreakThroughReward(f);
             Watch(kSeeCpuRivalBox, [&] { return CpuRivalBox(f); });
             WatchTheStagePicture(f);
             if (UndrawnAfter(road, kSeeCpuRivalBox, 1400) || UndrawnAfter(road, kSeeBreakThroughReward, 390) ||
                 (g_eventSights[kSeeBreakThroughReward].seen && UndrawnAfter(road, kSeeStagePicture, 350))) {
                 return false;
             }
             return EventChoices(road, f);
         },
         kStays});
    // Each match's versus result came some 950 frames after its choices (the CPU answers, the
    // match's end).
    steps.push_back(
        {"the first match's end: the event versus result", 12000, RunUndrawn<520>, EventVersusResult, kStays});
    // The first match cleared the first floor's checkpoint, whatever its outcome: the continue
    // shows the checkpoint, the move into the second area and the climb to its first floor.
    steps.push_back({"the CPU plays the rest: the checkpoint, the next area, the ride and the scroll to the second "
                     "area's first floor: its large floor number",
                     15000, RunUndrawn<320>, EventScrolledToTheNextArea});
    // The continue's column came 1740 frames after the scroll's end here, 1008 after the later ones.
    steps.push_back({"the continue's column: the score panel on the floor scrolled to, one ticket left", 3600,
                     RunUndrawn<950>, [](Road&, const Frame& f) { return EventColumnClimbed(f, 1); }, kStays});
    // After the other matches the player rides up: the elevator's floor number higher by the climb
    // the result's plates said, the tower's large floor number the same at the end of its scroll, then the score panel
    // beside the matching's column the same.
    // The stage picture is watched at every match's question (on a busy machine the picture's
    // texture may come after the first match's question panel).
    const auto choicesWatchingTheStage = [](Road& road, const Frame& f) {
        WatchTheStagePicture(f);
        return EventChoices(road, f);
    };
    // The later matches' matching, tutorial and versus intro hold nothing these steps read (their
    // choices came 3100-3400 frames after the step began): their first 1800 frames run undrawn. The
    // choices stand some 740 frames, the stage picture 660, so the rest is judged coarsely.
    const auto pastTheMatching = [](Road& road) { road.Run().RunFrames(1800, true); };
    steps.push_back({"the second event match: a question and its choices", 12000, pastTheMatching,
                     choicesWatchingTheStage, kStays});
    steps.push_back(
        {"the second match's end: the event versus result", 12000, RunUndrawn<520>, EventVersusResult, kStays});
    // The second match started on the second area's first floor, a best-floor mark of the
    // development tower, and every match against its CPU is won: the win there gains a ticket. Over
    // the result the ticket base holds the one ticket held on its first place, then the gained
    // ticket comes onto the second, beside it: the two-ticket stack (the result's plates said the
    // win). The column after the continue shows the count: the one held, used, and the gained one.
    steps.push_back({"the win on the best-floor mark: the held ticket, then the gained one beside it", 3000,
                     [](Road&) { g_eventGainHeldAlone = false; },
                     [](Road&, const Frame& f) {
                         if (g_eventOutcome != kPlatesWon || !TicketBase(f)) {
                             return false;
                         }
                         const int32_t shown = TicketsShown(f);
                         g_eventGainHeldAlone = g_eventGainHeldAlone || shown == 1;
                         return g_eventGainHeldAlone && shown == 2;
                     }});
    steps.push_back({"the CPU plays the rest: the elevator rides again, the result's floors up", 12000, nullptr,
                     EventElevatorRides});
    steps.push_back(
        {"the tower scrolls again: its large floor number the elevator's", 3600, nullptr, EventFloorScrolled});
    steps.push_back({"the continue's column: the score panel on the floor scrolled to, the gained ticket left", 3600,
                     RunUndrawn<550>, [](Road&, const Frame& f) { return EventColumnClimbed(f, 1); }, kStays});
    steps.push_back(
        {"the third event match: a question and its choices", 12000, pastTheMatching, choicesWatchingTheStage, kStays});
    steps.push_back(
        {"the third match's end: the event versus result", 12000, RunUndrawn<520>, EventVersusResult, kStays});
    steps.push_back(
        {"the CPU plays the rest: the elevator rides on, the result's floors up", 12000, nullptr, EventElevatorRides});
    steps.push_back({"the tower scrolls on: its large floor number the elevator's", 3600, nullptr, EventFloorScrolled});
    steps.push_back({"the continue's column: the score panel on the floor scrolled to, no ticket left", 3600,
                     RunUndrawn<550>, [](Road&, const Frame& f) { return EventColumnClimbed(f, 0); }, kStays});
    steps.push_back({"the fourth event match (the gained ticket's): a question and its choices", 12000, pastTheMatching,
                     choicesWatchingTheStage, kStays});
    steps.push_back(
        {"the fourth match's end: the event versus result", 12000, RunUndrawn<520>, EventVersusResult, kStays});
    steps.push_back(
        {"the CPU plays the rest: the last ride, the result's floors up", 12000, nullptr, EventElevatorRides});
    steps.push_back({"the last scroll: the large floor number the elevator's", 3600, nullptr, EventFloorScrolled});
    // No ticket to go on with: the confirmation window with its Yes button over the stage, the empty
    // base beside it.
    // It came 1092 frames after the last scroll's end.
    steps.push_back({"the CPU plays the rest: no ticket, the confirmation window and its Yes", 12000, RunUndrawn<600>,
                     [](Road&, const Frame& f) {
                         return EventStage(f) && Covers(f, CentredBox(512, 384, 560, 320), wzdev::kEventConfirmCell) &&
                                TicketYes(f) && TicketBase(f) && TicketsShown(f) == 0 &&
                                !TicketAt(f, 0, wzdev::kEventTicketTornCell);
                     },
                     kStays});
    // The pro-ranking panel waits for the weekly power distribution: the store's answer opens it
    // well before its time-out (3600 frames), which would show no border line.
    steps.push_back(
        {"confirmed: the event's total result, the pro-ranking panel with its power and border lines, the best "
         "floor the result's floors up",
         3000,
         [](Road& road) {
             road.Run().RunFrames(kDecideDelay);
             TouchCell(road, wzdev::kEventTicketYesCell, kLowerHalf);
         },
         EventTotalResult});
    // The play held the card's power at its cap with a rise due: the second exam, whose least league
    // is above the card's. The extra part shows the not-qualified notice in the right column, with
    // the league plate it carries below it (tools/devdata/gameoverdata.h).
    steps.push_back({"the result's extra part: the not-qualified notice with its league plate", 1500, nullptr,
                     [](Road&, const Frame& f) { return EventNotQualifiedPlate(f); }});
    // ---- the event's end of the credit: the stamp-card continue (its own steps: StampContinueSteps)
    const std::vector<RoadStep> stampContinue = StampContinueSteps();
    steps.insert(steps.end(), stampContinue.begin(), stampContinue.end());
    // ---- (end of the stamp-card continue's steps)
    ASSERT_TRUE(Walk(steps));
    // The continued credit ends with the program, in order (its exit status, the boot marker, the
    // store master stopped after it).
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    for (const EventSighting& e : g_eventSights) {
        if (g_sightsMeasured && e.seen) {
            std::printf("seen from frame %lld to %lld: %s\n", static_cast<long long>(e.first),
                        static_cast<long long>(e.last), e.what);
        }
        EXPECT_TRUE(e.seen) << e.what << " never seen (at best " << e.best << "% of its box or its part)";
    }
    struct stat st;
    EXPECT_EQ(stat((m_run.Root() + "/sysroot/tmp/toviboot/test").c_str(), &st), 0) << "no boot marker\n" << m_run.Log();
    EXPECT_NE(m_run.Log().find("wzfakemaster: stopped"), std::string::npos) << m_run.Log();
    // Each of the four event joins was answered (the matching's success), none ran into its
    // network time-out and the network-down sequence.
    size_t answered = 0;
    for (size_t at = m_run.Log().find("Event Matching Success"); at != std::string::npos;
         at = m_run.Log().find("Event Matching Success", at + 1)) {
        ++answered;
    }
    EXPECT_EQ(answered, 4u);
    EXPECT_EQ(m_run.Log().find("NetWork TimeOut"), std::string::npos);
    // The card written at the card start, at the event's result and by the continue, none failed.
    EXPECT_EQ(Bookkeeping().cardWrite[0], 3);
    EXPECT_EQ(Bookkeeping().cardWrite[1], 0);
    // The continue paid: the coins put in at its offer counted, the credit they bought spent.
    const amSysDataCreditBackup credit = Sram<amSysDataCreditBackup>(amSysDataRecordCreditBackup[0].start);
    EXPECT_EQ(credit.counters.counter[4], uint32_t(2 + g_stampCoins));
    EXPECT_EQ(credit.players[0].credits, 0);
    // The four won matches by their floors on the extra counters; the event's tutorials against
    // its CPU count nothing. The stamp-card continue counts no play against a CPU shown as a
    // player (never in the event), no guest continue (its card write did not fail) and no free
    // continue (only the doubles' and the four-player continue grant one); the credit it ended
    // had no special quiz (the event's matches never place one).
    ExpectExtraCounters({ExtraCounterLine("SPECIAL QUIZ CREDIT", 0), ExtraCounterLine("FAKE CPU PLAY", 0),
                         ExtraCounterLine("GUEST CONTINUE", 0), ExtraCounterLine("FREE CONTINUE", 0)},
                        {ExtraCounterLine("EVENT VS BY FLOOR", 4), ExtraCounterLine("CPU TUTORIAL", 0),
                         ExtraCounterLine("SHOP TUTORIAL", 0)});
}

} // namespace
} // namespace roadkit
