// road_national_display_test.cpp -- the national match (roadkit_national_testing.h): a card player
// against three CPUs (RoadNational), the limited special match shown to a guest (RoadChallenge),
// the special matches of a full stamp card (RoadSpecialMatch), and a guest's national match to the
// end of its credit (RoadGuestNational)
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "devices/iccardmgr.h"
#include "hostsim/master/fakecards.h"
#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "player/quizplaydata.h"
#include "program/roads/roadkit_assoc_testing.h"
#include "program/roads/roadkit_national_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/battletypeparams.h"
#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/dialogdata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/eventcpuparams.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/fourstartparams.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/tabledata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/vipcardparams.h"

namespace roadkit {
namespace {

// The result league plate the top shows beside its pages from its first frame (outside doubles):
// the plate in its cell at its place in the left column, its league text below it. The text holds
// the league as its frame of clip 0, the clip the development sheets grow from half size: it
// stands at half its size.
bool ResultLeaguePlate(const Frame& f)
{
    const wzdev::ResultPageMark& m = wzdev::kResultLeaguePlateMark;
    return Covers(f, SpriteBox(m.x, m.y, wzdev::kResultLeaguePlateW, wzdev::kResultLeaguePlateH, 4), m.cell, 80) &&
           Covers(f, SpriteBox(m.x, wzdev::kResultLeagueTextY, 12.0f, 6.0f, 1), wzdev::kResultLeagueTextCell, 70);
}
// The prize's picture on the popup's window: the gloves' thumbnail, the prize of every development
// card's normal chance (tools/devdata/zinger_chance35.ini).
bool BonusChancePrizePicture(const Frame& f) { return BonusChancePicture(f, wzdev::kBonusChancePrizeColour); }
// The item get (tools/devdata/entrydata.cpp): its plate above its base.
bool ItemGetPage(const Frame& f)
{
    return Covers(f, SpriteBox(512, 200, 700, 80), 4, 70) && Covers(f, SpriteBox(512, 420, 760, 400), 5, 70);
}
// The save: the player data's panel over the window (tools/devdata/gradedata.h), the countdown's
// seconds in the general bar.
bool SavePanel(const Frame& f) { return GradePanelShown(f, 250000); }
// The save's grade panel (after the match, the grade screen's mode 1): the kinds of this game come
// first, so its first four-player row is the qualifying's kind, and a two-player row (the
// play-off's kind) stands exactly when the play-off was played. Each shows grade 0 (none): the
// card brings no records, and a game against CPUs only leaves the player's own places and results
// empty. The placement graph's column 0 is this game: its mark (its indicator, or the league's
// label over it when the game moved the league) stands in one of the upper two places (champion
// or runner-up) exactly when the play-off was played.
bool SaveGradeRows(Road& road, const Frame& f)
{
    if (!SavePanel(f)) {
        return false;
    }
    const float x4 = wzdev::kGradeRow4PX, x2 = wzdev::kGradeRow2PX;
    const auto rowCells = [&f](float x, int32_t row, int32_t cell) {
        return CellPixels(f, SpriteBox(x, wzdev::GradeRowY(row), wzdev::kGradeRowW, wzdev::kGradeRowH, 8), cell);
    };
    const int32_t kind = GradeRowDigit(f, x4, 0, 4);
    if (rowCells(x4, 0, wzdev::kGradeRow4PCell) < 5000 || kind < 0 || kind > 9 || GradeRowDigit(f, x4, 0, 7) != 0) {
        return false;
    }
    const bool playOff = National(road).m_playOff == 1;
    const bool twoPlayerRow = rowCells(x2, 0, wzdev::kGradeRow2PCell) >= 5000;
    if (twoPlayerRow != playOff || (playOff && GradeRowDigit(f, x2, 0, 7) != 0)) {
        return false;
    }
    // The upper two places only: a bar of the label's cell stands across the third place's row.
    int32_t upper = 0;
    for (int32_t r = 0; r < 2; ++r) {
        const int x = int(wzdev::GradeGraphX(0)), y = int(wzdev::GradeGraphY(r));
        upper +=
            GradeIndicatorAt(f, 0, r) || CellPixels(f, {x - 14, y - 14, x + 14, y + 14}, wzdev::kGradeLabelCell) > 150
                ? 1
                : 0;
    }
    return upper == (playOff ? 1 : 0);
}
// The stamps on the card: how many fill its slots from the first (-1: a slot left empty before one
// filled, or a part of one).
int32_t ContinueMapStamps(const Frame& f)
{
    return StampsFromTheFirst(f, wzdev::kContinueMapStamp, 16, [](int32_t s) {
        return std::make_pair(wzdev::ContinueMapSlotScreenX(s), wzdev::ContinueMapSlotScreenY(s));
    });
}
// The map's prefecture boxes: how many are lit, each carrying its own prefecture's number (-1: a
// lit box with another number, or a part of one).
int32_t ContinueMapBoxes(const Frame& f)
{
    const wzdev::ContinueMapPart& block = wzdev::kContinueMapBlock;
    int32_t n = 0;
    for (int32_t p = 1; p <= 47; ++p) {
        const wztest::Box b = SpriteBox(wzdev::ContinueMapBoxX(p), wzdev::ContinueMapBoxY(p), block.w, block.h, 1);
        const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        const int lit = CellPixels(f, b, block.cell);
        if (lit * 10 >= area * 4) {
            if (DigitRow(f, b, 2) != p) {
                return -1;
            }
            ++n;
        } else if (lit * 10 > area) {
            return -1;
        }
    }
    return n;
}
// The count a round of the map asks for: its prefectures are the lit boxes and those still needed.
bool ContinueMapRoundTarget(int32_t boxes, int32_t remaining)
{
    for (const int32_t target : {10, 20, 30, 40, 47}) {
        if (remaining > 0 ? boxes + remaining == target : boxes >= target) {
            return true;
        }
    }
    return false;
}
// The defeated opponents' panel: the number of plates on it, from the first (0 no panel). The panel
// is read below its plates between the first two (the defeat scenes stand over its upper part once
// it idles, and over the plates: these are counted while it comes in).
int32_t ContinueMapPlates(const Frame& f)
{
    const wzdev::ContinueMapPart& base = wzdev::kContinueMapDefeated;
    if (!Covers(f, {500, 450, 530, 495}, base.cell, 70)) {
        return 0;
    }
    int32_t n = 0;
    while (n < 3 && ContinueMapPartShown(f, wzdev::kContinueMapPlate, 60,
                                         base.x + wzdev::ContinueMapPlateX(n) - wzdev::kContinueMapPlate.x,
                                         base.y - wzdev::kContinueMapPlate.y)) {
        ++n;
    }
    return n;
}
// The continue map's offer: its window and its countdown (1-10; -1 not readable).
int32_t ContinueMapOffer(const Frame& f)
{
    if (!ContinueOfferWindow(f)) {
        return -1;
    }
    // Its seconds on the count-down's plates, the tens clear below ten.
    return TimerPlatesSeconds(f, wzdev::kContinueMapTimer.x, wzdev::kContinueMapTimer.y, true);
}

// What the continue map's steps saw: the stamps on the card at its opening, the countdown when the
// offer came, whether the credit ended without the offer (closing time, a full card: the game over),
// the plates on the defeated panel and whether a defeat scene stood beside each.
struct ContinueMapSeen {
    int32_t stamps = -1, countdown = -1, remaining = -1, plates = 0;
    bool ended = false, scenes = false;
} g_continueMap;

// The defeat scenes of n beaten opponents: each a picture 232 x 174 about (x, 336) in front of the
// panel, the development scene's square of its cell in its middle, 150 pixels each way
// (tools/devdata/gameoverdata.h).
bool ContinueMapScenes(const Frame& f, int32_t n)
{
    for (int32_t i = 0; i < n; ++i) {
        const int x = n == 1 ? 512 : n == 2 ? 332 + 360 * i : 258 + 254 * i;
        if (!Covers(f, {x - 30, 306, x + 30, 366}, wzdev::kGekihaCell, 80)) {
            return false;
        }
    }
    return n > 0;
}

// The end of the national match's credit: the continue map presents this play's stamps, offers the
// continue with its countdown; declined, the game over and the attract mode again. Where an
// opponent was placed below the card player, the defeated panel shows a plate per such opponent
// first (the CPUs' answers decide it).
std::vector<RoadStep> ContinueMapSteps()
{
    std::vector<RoadStep> steps;
    steps.push_back({"the continue map: the map of Japan, the count it needs, the level and the stamp card", 1800,
                     [](Road&) { g_continueMap = {}; },
                     [](Road& road, const Frame& f) {
                         if (GameOverLogo(road, f)) {
                             g_continueMap.ended = true;
                             return true;
                         }
                         g_continueMap.stamps = ContinueMapStamps(f);
                         g_continueMap.remaining = ContinueMapFigure(f, wzdev::kContinueMapRemaining);
                         return ContinueMapShown(f) && g_continueMap.stamps >= 0;
                     }});
    // Beside each plate the opponent's defeat scene (the panel's idle clip shows them).
    steps.push_back({"the defeated opponents' plates with their defeat scenes (one beaten or more), or the offer", 6000,
                     nullptr, [](Road&, const Frame& f) {
                         g_continueMap.plates = std::max(g_continueMap.plates, ContinueMapPlates(f));
                         g_continueMap.scenes = g_continueMap.scenes || ContinueMapScenes(f, g_continueMap.plates);
                         return g_continueMap.ended || g_continueMap.scenes || ContinueMapOffer(f) > 0;
                     }});
    // The stamping, the announcements of completed regions (a region's reward is a bonus chance) and
    // the bonus stamps come before it. The prefectures still needed are fewer by those newly stamped
    // (at most one an opponent beaten); stamps are only added to the card. The map's lit boxes, each
    // with its prefecture's number, and the count still needed make the round's target.
    steps.push_back({"the offer: its window, YES, NO, its countdown, the map's boxes and count, the stamp card", 12000,
                     nullptr, [](Road&, const Frame& f) {
                         if (g_continueMap.ended) {
                             return true;
                         }
                         g_continueMap.countdown = ContinueMapOffer(f);
                         const int32_t remaining = ContinueMapFigure(f, wzdev::kContinueMapRemaining);
                         const int32_t fewer = g_continueMap.remaining - remaining;
                         const int32_t boxes = ContinueMapBoxes(f);
                         return g_continueMap.countdown >= 1 && ContinueMapShown(f) && ContinueMapStamps(f) >= 0 &&
                                fewer >= 0 && fewer <= g_continueMap.plates && boxes >= 0 &&
                                ContinueMapRoundTarget(boxes, remaining) &&
                                (g_continueMap.plates == 0 || g_continueMap.scenes);
                     }});
    // Above its window its credits' line: what it counts and the credits a continue still needs,
    // a continue's price by the cabinet's settings (the play took the credits the road put in).
    steps.push_back(
        {"the offer's credits' line: the credits a continue needs", 300, nullptr, [](Road& road, const Frame& f) {
             if (g_continueMap.ended) {
                 return true;
             }
             const std::string needed = std::to_string(int(road.CreditConfig().cost[1]));
             return ContinueCreditsLine(f, needed.c_str());
         }});
    steps.push_back({"the offer's countdown runs down", 900, nullptr, [](Road&, const Frame& f) {
                         const int32_t now = ContinueMapOffer(f);
                         return g_continueMap.ended || (now >= 1 && now <= g_continueMap.countdown - 2);
                     }});
    steps.push_back({"declined (its NO): the game-over logo", 3600,
                     [](Road& road) {
                         if (!g_continueMap.ended) {
                             road.Run().RunFrames(kDecideDelay);
                             TouchWords(road, wzdev::kStoreContinueNoWords, kLowerHalf);
                         }
                     },
                     GameOverLogo});
    steps.push_back({"the attract mode again: the title", 3600, TakeCard,
                     [](Road&, const Frame& f) { return AttractTitle(f); }, kStays});
    return steps;
}

// ---- the special challenge and the limited special match of the development data
// (share/event/chevent35_base.ini, chevent30_0001.ini and its banner pack, spmatch35.ini): both open
// every hour of every day. A card player sees the challenge at the mode select: the national mode's
// info panel of the challenge, then the question whether to take part. A guest, for whom the
// challenge is not open (no card), sees the limited special match's info panel instead. The card
// player's panel carries the challenge's description (read below); the banner is read on the
// progress screen.

// A box about a place, a few pixels larger, kept inside the window.
wztest::Box Around(float x, float y, float w, float h)
{
    return {std::max(int(x - w / 2) - 4, 0), std::max(int(y - h / 2) - 4, 0),
            std::min(int(x + w / 2) + 4, wztest::kWindowWidth - 1),
            std::min(int(y + h / 2) + 4, wztest::kWindowHeight - 1)};
}

// The challenge's info panel where the info panels stand (without a challenge the national button
// brings the limited match's, on its own ground).
bool ChallengeInfo(Road&, const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kModeSelectInfo;
    // (The printed description's edges blend toward the limited match's darker red: a few of them.)
    return CellPixels(f, Around(b.x, b.y, b.w, b.h), 13) > int(b.w * b.h) / 2 &&
           wztest::ColourPixels(f, Around(b.x, b.y, b.w, b.h), wzdev::kGenteiInfoGround & 0xFFFFFFu) <
               int(b.w * b.h) / 4;
}

// The challenge's description on its info panel once the panel's text has faded in: white, centred
// on the panel's text place (tools/devdata/entrydata.h), at 0.65 of the printer's cell (the scale
// the screen sets after its size is what the printer keeps).
bool ChallengeDescription(Road& road, const Frame& f)
{
    const int x = int(wzdev::kChallengeTextX), y = int(wzdev::kChallengeTextY);
    return ChallengeInfo(road, f) &&
           FindText(WhiteStrokes(f), wzdev::kChallengeDescription, nullptr, {x - 170, y - 24, x + 170, y + 26}, 0.65f);
}

// The limited special match's info panel where the info panels stand: its words on its ground, and
// its figures with their units: the development store's match (tools/devdata/share/event/spmatch35.ini)
// from 1/1 at 7:00 to 12/31 at 6:00, from league 0.
bool LimitedMatchInfo(Road&, const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kModeSelectInfo;
    if (wztest::ColourPixels(f, Around(b.x, b.y, b.w, b.h), wzdev::kGenteiInfoGround & 0xFFFFFFu) <
            int(b.w * b.h) / 2 ||
        !FindText(f, wzdev::kGenteiInfoWords, nullptr, Around(b.x, b.y, b.w, 60))) {
        return false;
    }
    const char* const figures[9] = {"1月", "1日", "7時", "00分から", "12月", "31日", "6時", "00分まで", "0リーグ～"};
    for (int32_t e = 1; e <= 9; ++e) {
        const float w = float(wzdev::kGenteiNumberW), h = float(wzdev::kGenteiNumberH);
        if (!FindText(f, figures[e - 1], nullptr, Around(wzdev::GenteiNumberX(e), wzdev::GenteiNumberY(e), w, h),
                      wzdev::kGenteiNumberScale)) {
            return false;
        }
    }
    return true;
}

// The progress screen's panels where the development data places them (tools/devdata/noticesdata.h):
// the totals panel's upper rows (the rule window of a first sight stands below them), the graph
// panel beside the score boxes (11-15 scores: three rows of five, 72 x 43 apart).
wztest::Box Inside(const wzdev::ProgressBox& b, int margin)
{
    return {int(b.x - b.w / 2) + margin, int(b.y - b.h / 2) + margin, int(b.x + b.w / 2) - margin,
            int(b.y + b.h / 2) - margin};
}
bool ProgressTotals(Road&, const Frame& f)
{
    const wztest::Box top = {int(wzdev::kProgressTotal.x - wzdev::kProgressTotal.w / 2) + 6,
                             int(wzdev::kProgressTotal.y - wzdev::kProgressTotal.h / 2) + 6,
                             int(wzdev::kProgressTotal.x + wzdev::kProgressTotal.w / 2) - 6, 150};
    return CellPixels(f, top, wzdev::kProgressTotalCell) > (top.x1 - top.x0) * (top.y1 - top.y0) * 3 / 4;
}
bool ProgressGraphAndBoxes(Road& road, const Frame& f)
{
    const wztest::Box graph = Inside(wzdev::kProgressGraph, 8);
    if (!ProgressTotals(road, f) ||
        CellPixels(f, graph, wzdev::kProgressGraphCell) < (graph.x1 - graph.x0) * (graph.y1 - graph.y0) / 2) {
        return false;
    }
    // The first and the last box of each row.
    int boxes = 0;
    for (int row = 0; row < 3; ++row) {
        for (int column : {0, 4}) {
            const wzdev::ProgressBox b = {wzdev::kProgressBoxX + float(column) * 72.0f,
                                          wzdev::kProgressBoxY + float(row) * 43.0f, wzdev::kProgressBoxW,
                                          wzdev::kProgressBoxH};
            const wztest::Box in = Inside(b, 6);
            boxes += CellPixels(f, in, wzdev::kProgressBoxCell) > (in.x1 - in.x0) * (in.y1 - in.y0) * 3 / 4 ? 1 : 0;
        }
    }
    // The challenge's banner (its second picture, a plain colour, 396 x 48) in the totals panel's
    // lower half.
    const wztest::Box banner = {70, 170, 450, 210};
    const bool bannerShown = ColourPixels(f, banner, wzdev::kChallengeBannerColours[1] & 0xFFFFFFu) >
                             (banner.x1 - banner.x0) * (banner.y1 - banner.y0) * 3 / 4;
    // The store's distribution as the graph's line (498 wide, 100 high above element 3's row + 48).
    const int x0 = int(wzdev::kProgressGraph.x) - 249, base = int(wzdev::kProgressGraph.y) + 48;
    return boxes == 6 && bannerShown && ColourPixels(f, {x0, base - 104, x0 + 498, base + 4}, 0x54FF00) > 400;
}

// ---- the special challenge's final result at the card-in: the stand-in store's weekly file gives
// the card a result of the development challenge (tools/devdata/noticesdata.h: rank 42 of 1,200),
// which the notice screen's challenge stage shows after the notice of the day: the result's frame
// with the challenge's banner (its first picture, a plain colour, 384 x 120 at the frame's element
// 67); then the mode select.
bool FinalResult(Road&, const Frame& f)
{
    // The frame's left strip, where none of its panels stands.
    const wzdev::ProgressBox& r = wzdev::kResultFrame;
    const wztest::Box strip = {int(r.x - r.w / 2) + 8, int(r.y - r.h / 2) + 16, int(r.x - r.w / 2) + 108,
                               int(r.y + r.h / 2) - 16};
    const bool frame =
        CellPixels(f, strip, wzdev::kResultFrameCell) > (strip.x1 - strip.x0) * (strip.y1 - strip.y0) * 9 / 10;
    const int bx = int(r.x), by = int(r.y + wzdev::kFinalResultBannerY);
    const wztest::Box banner = {bx - 184, by - 52, bx + 184, by + 52};
    return frame && ColourPixels(f, banner, wzdev::kChallengeBannerColours[0] & 0xFFFFFFu) >
                        (banner.x1 - banner.x0) * (banner.y1 - banner.y0) * 3 / 4;
}
// The graph's line (498 x 100 above element 3's row + 48, element 3 at the graph panel's root): the
// store's distribution, over the frame.
bool FinalResultGraph(Road& road, const Frame& f)
{
    const int x0 = int(wzdev::kResultGraph.x) - 249, base = int(wzdev::kResultGraph.y) + 48;
    return FinalResult(road, f) && ColourPixels(f, {x0, base - 104, x0 + 498, base + 4}, 0x54FF00) > 400;
}
// The card-in's notice of the day, then the final result; then the mode select.
const std::vector<RoadStep> kChallengeFinalResult = {
    {"the notice screen's challenge stage: the final result's frame and the challenge's banner", 3000, nullptr,
     FinalResult},
    {"the final result's graph: the store's distribution as its line", 600, nullptr, FinalResultGraph},
    {"the final result closes: the mode select", 3000, nullptr, kModeSelect.seen, kStays},
};

// The national entry of a card player who takes the special challenge: the national mode's info
// panel of the challenge, the question whether to take part, taken, the training scene. Steps
// given follow the notice of the day.
std::vector<RoadStep> ChallengeEntry(const std::vector<RoadStep>& afterNotice = {})
{
    std::vector<RoadStep> steps = Steps(Steps(kCardStart, afterNotice), {kModeSelect});
    steps.push_back({"the national mode touched: the challenge info", 300,
                     [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(0), kModeButtons); }, ChallengeInfo});
    steps.push_back({"the challenge info's description", 300, nullptr, ChallengeDescription});
    steps.push_back({"decided: the special challenge question", 900, ClickModeSelectDecide, SpGenreQuestion});
    steps.push_back({"taken: the training scene", 1800, TakeChallenge, TrainingScene});
    return steps;
}

// The rounds the taken challenge counts: 90 frames into the round menu each round's name plays its
// mark (tools/devdata/fourstartdata.h: the name's box in the mark's cell). The development challenge
// counts the four-player standard quiz, which every round of a challenger's national match draws.
bool RoundMenuChallengeMarks(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(wzdev::kRoundMenuX, wzdev::kRoundMenuY, 600, 360), wzdev::kRoundMenuFrameCell, 40) &&
           std::all_of(std::begin(wzdev::kRoundMenuLineY), std::end(wzdev::kRoundMenuLineY), [&](float y) {
               return Covers(f, SpriteBox(wzdev::kRoundMenuX, y, wzdev::kRoundMenuNameW, wzdev::kRoundMenuNameH),
                             wzdev::kRoundMenuMarkCell, 70);
           });
}

// The short result's rank row (tools/devdata/gameoverdata.h): on the row's ground, the digit each
// of the value clips 3-8 left on its element's plate (-1 where none was set: the plate is clear);
// false without the row.
bool ShortRankRow(const Frame& f, int32_t (&digits)[6])
{
    const wzdev::ResultPart& r = wzdev::kResultShortRank;
    const wztest::Box row = SpriteBox(r.x, r.y, r.w, r.h, 2);
    // (A small part left on the window from before the short result stands over the row's left end;
    // the set digits' plates cover the rest of it.)
    if (CellPixels(f, row, r.cell) * 10 < (row.x1 - row.x0 + 1) * (row.y1 - row.y0 + 1) * 2) {
        return false;
    }
    for (int32_t e = 1; e <= 6; ++e) {
        digits[e - 1] = PlateDigit(f, r.x, r.y, wzdev::kResultShortRankPlates, e - 1);
    }
    return true;
}
// Beside the short result's window its rank: one rank clip of an amateur (3, 4, 6 or 7; the pro
// clip 5 left blank) with a digit, and the rank change's digit; remembered for the card's check.
bool ShortResultRank(Road& road, const Frame& f)
{
    int32_t digits[6];
    if (!PageMark(f, wzdev::kResultShortMark) || !ShortRankRow(f, digits) || digits[2] >= 0 || digits[5] < 0) {
        return false;
    }
    int32_t clip = -1;
    for (const int32_t e : {1, 2, 4, 5}) {
        if (digits[e - 1] >= 0) {
            if (clip >= 0) {
                return false;
            }
            clip = e + 2;
        }
    }
    if (clip < 0) {
        return false;
    }
    RoadNational& n = National(road);
    n.m_shortRankClip = clip;
    n.m_shortRankDigit = digits[clip - 3];
    n.m_shortRankChange = digits[5];
    std::printf("the short result's rank: clip %d, its frame's digit %d, rank change %d\n", int(clip),
                int(n.m_shortRankDigit), int(n.m_shortRankChange));
    return true;
}
// The short result's countdown: its seconds in the general bar (within lo-hi) beside its window.
bool ShortResultCountdown(const Frame& f, int32_t lo, int32_t hi)
{
    const int32_t t = BarCountdown(f);
    return PageMark(f, wzdev::kResultShortMark) && t >= lo && t <= hi;
}

// The card of the national road: a returning player's (one play made before), in a league of the
// group whose national match is the plain one with three CPUs (neither the round robin's group nor
// the one seating a CPU shown as a player, nor the event's CPU class), past the shortcut's
// first-time explanation (one-time display flag 9): the game result offers the shortcut on every
// course (no licence: a rank-0 card only ranks up by its experience in one play).
constexpr uint8_t kNationalRoadLeague = 10;
// Its strong and weak genres, which the own monitor's genre pages show (a play re-evaluates them
// only at its end, and the weak one from the fifth play on).
constexpr uint8_t kNationalRoadStrongGenre = 3, kNationalRoadWeakGenre = 6;
constexpr int32_t kShortcutExplainFlag = 9;
static_assert((kNationalRoadLeague - 1) / 3 + 1 != wzdev::kDevRoundRobinLeagueGroup &&
                  (kNationalRoadLeague - 1) / 3 + 1 != wzdev::kDevShownCpuLeagueGroup &&
                  (kNationalRoadLeague + 2) / 3 != wzdev::kDevEventCpuClass,
              "the national road's league plays the plain match against three plain CPUs");
void NationalRoadCard(std::vector<uint8_t>* image)
{
    std::vector<uint8_t>& card = *image;
    card[kStatusAt + offsetof(PlayerStatus, League)] = kNationalRoadLeague;
    uint32_t flags = 0;
    std::memcpy(&flags, &card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], sizeof flags);
    flags |= 1u << kShortcutExplainFlag;
    std::memcpy(&card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], &flags, sizeof flags);
    constexpr uint32_t kPlays = 1;
    std::memcpy(&card[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
}
// The national road's own plays before: three, the oldest first, each its place code (3 first,
// 2 second, 0 fourth): two of them in the top two places.
constexpr int32_t kNationalRoadPlayCodes[3] = {0, 2, 3};
constexpr uint32_t kNationalRoadPlays = 3;
// The national road's own card: the road card with its strong and weak genres and its three plays
// (the ring's position of the last game is the play count, 7 none).
void NationalRoadGenresCard(std::vector<uint8_t>* image)
{
    NationalRoadCard(image);
    (*image)[kStatusAt + offsetof(PlayerStatus, StrongGenre)] = kNationalRoadStrongGenre;
    (*image)[kStatusAt + offsetof(PlayerStatus, WeakGenre)] = kNationalRoadWeakGenre;
    std::memcpy(&(*image)[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kNationalRoadPlays,
                sizeof kNationalRoadPlays);
    uint16_t ring[20];
    std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
    for (int32_t at = 1; at <= int32_t(kNationalRoadPlays); ++at) {
        const uint32_t code = uint32_t(kNationalRoadPlayCodes[at - 1]);
        ring[at / 5] = uint16_t((ring[at / 5] & ~(7u << (at % 5 * 3))) | code << (at % 5 * 3));
    }
    std::memcpy(&(*image)[kHistoryAt], ring, sizeof ring);
}
// The store's title list gives the road card this many titles (tools/devdata/title35_etc1.ini:
// none earned by play): the title manager's count, which the own monitor's title page shows; of two
// places, and the titles the play may earn reach no VIP card (tools/devdata/vipcardparams.h: 20).
constexpr int32_t kNationalRoadTitles = 12;
static_assert(kNationalRoadTitles >= 10 && kNationalRoadTitles % 10 != kNationalRoadTitles / 10 &&
                  kNationalRoadTitles + 2 < wzdev::kDevVipCardRows[0][1],
              "two distinct places, no VIP card on the way");
// The store's records of the card's four-player quiz kinds, every one of them (the first round
// draws its kind): four plays placed first, second, fourth and fourth, so the kind's page shows
// the average place x 100; and their questions' counts, each kind's own, so the statistic's page
// shows a figure (the kind 29 has none).
constexpr int32_t kNationalRoadKindPlaces[4] = {0, 1, 3, 3};
constexpr int32_t kNationalRoadKindAverage = (1 + 2 + 4 + 4) * 100 / 4; // 275
// A kind's counted questions: the questions, the right answers and the kind's four counters.
struct KindCounts {
    int32_t quiz, right, kind[4];
};
// Times in the counters of the time kinds (16, 20-22: the total in the second counter, 28 in the
// fourth) over the questions in the first: so many questions, a mean of a few seconds.
constexpr KindCounts kNationalRoadKindCounts[14] = {
    {24, 15, {12, 12 * 2345 + 7, 0, 0}}, // 16
    {24, 15, {0, 11, 0, 0}},             // 17
    {24, 15, {7, 0, 0, 0}},              // 18
    {24, 15, {57, 0, 0, 0}},             // 19
    {24, 15, {9, 9 * 1876 + 5, 0, 0}},   // 20
    {24, 15, {9, 9 * 1543 + 2, 0, 0}},   // 21
    {24, 15, {9, 9 * 2198 + 8, 0, 0}},   // 22
    {24, 15, {0, 0, 5, 0}},              // 23
    {24, 15, {0, 0, 13, 0}},             // 24
    {24, 15, {11, 0, 0, 0}},             // 25
    {24, 15, {17, 0, 0, 0}},             // 26
    {24, 15, {0, 0, 0, 9}},              // 27
    {24, 15, {8, 0, 0, 8 * 3021 + 3}},   // 28
    {24, 15, {0, 0, 0, 0}},              // 29
};
// The statistic each kind's page shows, by the kind's rule: one of its counters times the scale
// over its divisor (-1 the questions, -2 the right answers, else a counter): the mean times of 16,
// 20-22 and 28, the rates x 10000 of 17, 18 and 23-27, the mean choices x 100 of 19.
struct KindRule {
    int32_t counter, divisor, scale;
};
constexpr KindRule kKindStatisticRules[13] = {
    {1, 0, 1},      // 16
    {1, -2, 10000}, // 17
    {0, -1, 10000}, // 18
    {0, -1, 100},   // 19
    {1, 0, 1},      // 20
    {1, 0, 1},      // 21
    {1, 0, 1},      // 22
    {2, -1, 10000}, // 23
    {2, -1, 10000}, // 24
    {0, -1, 10000}, // 25
    {0, -1, 10000}, // 26
    {3, -1, 10000}, // 27
    {3, 0, 1},      // 28
};
int32_t NationalRoadKindStatistic(int32_t kind)
{
    const KindCounts& c = kNationalRoadKindCounts[kind - 16];
    const KindRule& r = kKindStatisticRules[kind - 16];
    const int32_t divisor = r.divisor == -1 ? c.quiz : r.divisor == -2 ? c.right : c.kind[r.divisor];
    return c.kind[r.counter] * r.scale / divisor;
}
std::string NationalRoadKindLines()
{
    std::string text;
    for (int32_t kind = 16; kind <= 29; ++kind) {
        CQuizPlayData four;
        four.Init(kind);
        for (const int32_t place : kNationalRoadKindPlaces) {
            four.RankNum[place].Value++;
            four.HumanRankHistory.Push(place);
        }
        const KindCounts& c = kNationalRoadKindCounts[kind - 16];
        four.QuizNum.Value = c.quiz;
        four.RightNum.Value = c.right;
        for (int32_t k = 0; k < 4; ++k) {
            four.KindNum[k].Value = c.kind[k];
        }
        uint32_t words[FAKE_CARD_QUIZ_WORDS] = {};
        four.Pack(words);
        text += FakeCards_QuizLine(0x01020304u, kind, words); // the road card's access code
    }
    return text;
}
// The points page's figure: the mean over the card's last plays (at most five) of 4 less each
// one's place code, times 100: (400 + 200 + 100) / 3.
constexpr int32_t kNationalRoadPoints = 233;
// The rate page's figure sprite's root cell (tools/devdata/tabledata.cpp).
constexpr int32_t kRatePageCell = wzdev::kTableRateFigure.cell;
// The rate page's share of the card's plays in the top two places (x 10000, its places ones
// first, then its mark): 2 of 3, 6666, the ten thousands clear, the mark 2 (6500 and above).
const std::vector<int32_t> kNationalRoadRatePlaces = {6, 6, 6, 6, -1, 2};
// A touch on the own podium's monitor: no page shows yet (its touch prompt does), so the first
// touch turns every monitor to the title page; the next ones step to the rate page, then the
// points page. Whether the title page showed before the first touch.
bool g_titlePageBefore = true;
void TouchOwnMonitor(Road& road)
{
    Frame f;
    g_titlePageBefore = !road.Run().Read(&f) || OwnMonitorTitlePage(f);
    TouchOwnMonitorScreen(road);
}

// The experience page's rows (ResultExperienceRows): the card's experience and the lottery's
// thresholds (tools/devdata/zinger_chance_border35.ini); the total the road read once counted.
constexpr int32_t kNationalRoadExp = 199, kFirstBonusChance = 200, kSecondBonusChance = 2000;
int32_t g_countedTotal = -1;
// Before its count: the card's total, one point to the lottery's first threshold (the earn value of
// the prize that waits in the queue); the gain shows from the count on.
bool ExperienceBeforeTheCount(Road&, const Frame& f)
{
    const ResultExperience e = ResultExperienceRows(f);
    return e.total == kNationalRoadExp && e.next == kFirstBonusChance - kNationalRoadExp && e.gain == -1;
}
// The gauges' ruler before the count (and at the lottery's threshold, one point on): the card's
// total, of rank 0, stands just short of rank 1's threshold, the first entry of the delivered
// parameters' RankUpExp_Tbl; that threshold's number stands on the ruler where the total's share of
// the rank puts it, the next rank's a rank further right, and below them the first bonus chance's
// marker number where its share puts it (a rank's width the distance of two thresholds' numbers).
bool ExperienceRuler(Road&, const Frame& f)
{
    const int32_t first = DeliveredGameParam("RankUpExp_Tbl", 0), second = DeliveredGameParam("RankUpExp_Tbl", 1);
    if (first <= kFirstBonusChance || second <= first) {
        return false;
    }
    const float share = float(kNationalRoadExp) / float(first), frame = 60.0f * share;
    // Read on four places (the rows of ten reach over their neighbours' clear places).
    wzdev::DigitPlates four = wzdev::kResultGaugePlates;
    four.places = 4;
    const auto number = [&f, &four](float onesX, float y) {
        return PlateDigits(f, onesX - wzdev::DigitPlateX(four, 0), y, four);
    };
    const float chance = float(kFirstBonusChance) / float(first);
    return number(wzdev::ResultGaugeX(1.0f, frame), wzdev::kResultGaugeNumberY) == first &&
           number(wzdev::ResultGaugeX(2.0f, frame), wzdev::kResultGaugeNumberY) == second &&
           number(wzdev::ResultGaugeX(chance, frame), wzdev::kResultGaugeMarkerY) == kFirstBonusChance;
}
// Counted to its end, past the lottery: no gain left, the total's distance to the next threshold.
bool ExperienceCounted(Road&, const Frame& f)
{
    const ResultExperience e = ResultExperienceRows(f);
    g_countedTotal = e.total;
    return e.gain == 0 && e.total >= kFirstBonusChance && e.total + e.next == kSecondBonusChance;
}

// The short result's rank clip and frame for a rank r below 40.
std::pair<int32_t, int32_t> ShortRankClip(int32_t r)
{
    return r <= 9    ? std::make_pair(3, 10 - r)
           : r <= 19 ? std::make_pair(4, r - 9)
           : r <= 29 ? std::make_pair(6, 30 - r)
                     : std::make_pair(7, r - 29);
}

// The own monitor's pages after the points page, each a touch on: the quiz kind's average place
// (the store's record) and its statistic (none counted: clear), the strong and the weak genre
// (the card's, each beside its page's mark: 0 the strong, 1 the weak), no page, then the rank
// page with the card's class (0). Each figure's places ones first, -1 a clear one.
template <const wzdev::TableMonitorFigure* F>
std::vector<int32_t> OwnFigure(const Frame& f)
{
    return MonitorFigurePlaces(f, kOwnMonitor, *F, F == &wzdev::kTableRankFigure ? ClassWords() : DigitWords());
}
template <const wzdev::TableMonitorFigure* F>
std::string ShownFigure(Road&, const Frame& f)
{
    std::string text = "places (ones first):";
    for (const int32_t p : OwnFigure<F>(f)) {
        text += " " + std::to_string(p);
    }
    return text;
}
// The first round's quiz kind, as the four-player match logs it at the round's start; -1 before.
int32_t FirstRoundKind(Road& road)
{
    static int32_t kind = -1;
    if (kind < 0) {
        const std::string log = road.Run().Log();
        const std::string line = "[GameMgr2::RoundInit] Round 0 QuizKind ";
        const size_t at = log.find(line);
        kind = at == std::string::npos ? -1 : std::atoi(log.c_str() + at + line.size());
    }
    return kind;
}
// The quiz kinds 16-28 with a statistic of their own, and its page's mark by kind: 0 for the times
// (16, 20, 21, 22, 28), 2 for 19, 1 for the others.
bool KindHasStatistic(int32_t kind) { return kind >= 16 && kind <= 28; }
int32_t KindStatisticMark(int32_t kind)
{
    static const int32_t kMarks[13] = {0, 1, 1, 2, 0, 0, 0, 1, 1, 1, 1, 1, 0};
    return kMarks[kind - 16];
}
// A kind without a statistic skips its page: no touch for it.
void TouchOwnMonitorForTheStatistic(Road& road)
{
    if (KindHasStatistic(FirstRoundKind(road))) {
        TouchOwnMonitorScreen(road);
    }
}
std::vector<RoadStep> OwnMonitorOtherPages()
{
    using wzdev::kTableGenreFigure, wzdev::kTableKindRankFigure, wzdev::kTableKindStatFigure, wzdev::kTableRankFigure;
    return {
        {"touched: the quiz kind's average place, the store's record of the card's", 600, TouchOwnMonitorScreen,
         [](Road&, const Frame& f) {
             return !MonitorPageRoot(f, kOwnMonitor, wzdev::kTablePointsFigure.cell) &&
                    OwnFigure<&kTableKindRankFigure>(f) == std::vector<int32_t>{kNationalRoadKindAverage % 10,
                                                                                kNationalRoadKindAverage / 10 % 10,
                                                                                kNationalRoadKindAverage / 100};
         },
         false, ShownFigure<&kTableKindRankFigure>},
        {"touched: the quiz kind's statistic, the store's record of the card's, the kind's mark beside it", 600,
         TouchOwnMonitorForTheStatistic,
         [](Road& road, const Frame& f) {
             const int32_t kind = FirstRoundKind(road);
             if (!KindHasStatistic(kind)) {
                 return kind > 0; // its page skipped
             }
             // Three places always, the thousands and the ten thousands once the figure reaches them.
             const int32_t value = NationalRoadKindStatistic(kind);
             std::vector<int32_t> places;
             for (int32_t at = 0, unit = 1; at < 5; ++at, unit *= 10) {
                 places.push_back(at < 3 || value >= unit ? value / unit % 10 : -1);
             }
             places.push_back(KindStatisticMark(kind));
             return !MonitorPageRoot(f, kOwnMonitor, kTableKindRankFigure.cell) &&
                    OwnFigure<&kTableKindStatFigure>(f) == places;
         },
         false, ShownFigure<&kTableKindStatFigure>},
        {"touched: the strong genre page, the card's strong genre", 600, TouchOwnMonitorScreen,
         [](Road&, const Frame& f) {
             return OwnFigure<&kTableGenreFigure>(f) == std::vector<int32_t>{kNationalRoadStrongGenre, 0};
         },
         false, ShownFigure<&kTableGenreFigure>},
        {"touched: the weak genre page, the card's weak genre", 600, TouchOwnMonitorScreen,
         [](Road&, const Frame& f) {
             return OwnFigure<&kTableGenreFigure>(f) == std::vector<int32_t>{kNationalRoadWeakGenre, 1};
         },
         false, ShownFigure<&kTableGenreFigure>},
        {"touched: no page", 600, TouchOwnMonitorScreen,
         [](Road&, const Frame& f) { return !MonitorPageRoot(f, kOwnMonitor, kTableGenreFigure.cell); }},
        {"touched: the rank page, the card's class", 600, TouchOwnMonitorScreen,
         [](Road&, const Frame& f) { return OwnFigure<&kTableRankFigure>(f) == std::vector<int32_t>{0}; }, false,
         ShownFigure<&kTableRankFigure>},
    };
}

// The card player takes the special challenge and plays the national match; at the league's
// verdict it takes the game result's shortcut to the short result, which saves the card; then the
// challenge's progress shows.
TEST_F(RoadNational, ACardPlayerPlaysTheNationalMatchAgainstThreeCpus)
{
    // The stand-in store's distribution of the challenge, which the progress screen asks for, and
    // the card's final result of it, which the notice screen shows at the card-in.
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (FILE* out = std::fopen((dir + "/weekly.txt").c_str(), "w")) {
        std::fputs(wzdev::DevChallengeStore().c_str(), out);
        std::fputs(wzdev::DevChallengeResult(0x01020304u).c_str(), out); // the road card's access code
        std::fclose(out);
    }
    // The titles and the kinds' records the monitor shows.
    WriteCardsFile(dir, OwnedTitlesLine(0x01020304u, kNationalRoadTitles) + NationalRoadKindLines());
    // One experience point below the lottery's first threshold (tools/devdata/
    // zinger_chance_border35.ini: 200, then 2000), which stays below rank 1's 201.
    StartWithTheRoadCard(0, 0, kNationalRoadExp, NationalRoadGenresCard);
    std::vector<RoadStep> steps = ChallengeEntry(kChallengeFinalResult);
    std::vector<RoadStep> match = NationalMatch();
    // The own podium touched during the first round's question: its monitor turns to the title
    // page (a first touch while no page shows yet goes straight there), which shows the card's
    // count of titles; the next touch turns it to the rate page and the card's share of top places,
    // the one after to the points page and the card's points, the next ones through the other pages.
    const auto plate = std::find_if(match.begin(), match.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the quiz screen's own plate: the player's name";
    });
    ASSERT_NE(plate, match.end());
    const std::vector<RoadStep> monitor = {
        {"the own podium touched: its monitor's title page with the card's title count", 600, TouchOwnMonitor,
         [](Road&, const Frame& f) {
             int32_t count = -1;
             return !g_titlePageBefore && OwnMonitorTitlePage(f) && MonitorPageFigure(f, kOwnMonitor, &count) &&
                    count == kNationalRoadTitles;
         }},
        {"touched again: the rate page with the card's share of top places, the title page gone", 600,
         TouchOwnMonitorScreen,
         [](Road&, const Frame& f) {
             return !MonitorPageRoot(f, kOwnMonitor, wzdev::kTableTitleCell) &&
                    OwnFigure<&wzdev::kTableRateFigure>(f) == kNationalRoadRatePlaces;
         },
         false, ShownFigure<&wzdev::kTableRateFigure>},
        {"touched once more: the points page with the card's points", 600, TouchOwnMonitorScreen,
         [](Road&, const Frame& f) {
             int32_t points = -1;
             return !MonitorPageRoot(f, kOwnMonitor, kRatePageCell) && MonitorPageFigure(f, kOwnMonitor, &points) &&
                    points == kNationalRoadPoints;
         }},
    };
    std::vector<RoadStep> pages = monitor;
    const std::vector<RoadStep> otherPages = OwnMonitorOtherPages();
    pages.insert(pages.end(), otherPages.begin(), otherPages.end());
    match.insert(plate + 1, pages.begin(), pages.end());
    // The challenge's marks come after the menu's rounds, before their descriptions are read.
    const auto menu = std::find_if(match.begin(), match.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the round menu: three rounds";
    });
    ASSERT_NE(menu, match.end());
    match.insert(menu + 1, {"the round menu: the challenge's mark on each round it counts", 600, nullptr,
                            RoundMenuChallengeMarks});
    steps.insert(steps.end(), match.begin(), match.end());
    steps.push_back({"the experience page before its count: the card's total, one point to the bonus chance", 600,
                     nullptr, ExperienceBeforeTheCount});
    steps.push_back({"the experience gauge: the ranks' thresholds and the bonus chance on its ruler", 300, nullptr,
                     ExperienceRuler});
    steps.push_back({"the game result: the league plate beside its pages", 600, nullptr,
                     [](Road&, const Frame& f) { return ResultLeaguePlate(f); }});
    // The game result's pages in their order, each by its mark (tools/devdata/gameoverdata.h). The
    // road card brings its first game result: the explanations of the answers and the league come
    // with their pages (each once a card; the shortcut's was seen before).
    steps.push_back({"the game result: the answers' explanation over it", 3000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultAnswerExplainMark); }});
    steps.push_back({"the game result: the bankbook of the prize money", 3000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultBankbookMark); }});
    // The experience counts up; the card stands one short of the lottery's first threshold, so the
    // match's first experience point brings the bonus chance before the league's verdict. Once
    // its boxes wait for a touch, box 0 is touched (untouched, the ten-count opens it all the
    // same); the prize, the gloves (a card below the lottery's border draws nothing else), is
    // announced in the popup with its picture on the window.
    steps.push_back({"the experience counted: the bonus chance", 9000, nullptr,
                     [](Road&, const Frame& f) { return BonusChanceTitle(f); }, kStays});
    steps.push_back({"the bonus chance's box touched: the prize's popup, its title and the gloves' picture", 2400,
                     TouchBonusChanceBox,
                     [](Road&, const Frame& f) { return BonusChancePopup(f) && BonusChancePrizePicture(f); }});
    // The count goes on past the lottery to the play's total and stands through the verdict.
    steps.push_back({"the experience counted: no gain left, the total and its distance to the next bonus chance", 9000,
                     nullptr, ExperienceCounted, kStays});
    steps.push_back({"the game result: the league's verdict", 9000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultLeagueJudgeMark); }, kStays});
    steps.push_back({"the league's explanation over the verdict", 1800, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) &&
                                PageMark(f, wzdev::kResultLeagueExplainMark);
                     }});
    // The shortcut button stands beside the pages from their start (a returning card without a
    // licence, its league's bonus row above 0) until the verdict ends; touched once the
    // explanation is gone, every page closes and the short result opens (the genre points and the
    // result's own save with its countdown are skipped: the short result saves by itself).
    steps.push_back(
        {"the verdict after its explanation: the shortcut button beside it", 1800, nullptr, [](Road&, const Frame& f) {
             return PageMark(f, wzdev::kResultLeagueJudgeMark) && !PageMark(f, wzdev::kResultLeagueExplainMark) &&
                    PageMark(f, wzdev::kResultShortcutButtonMark);
         }});
    steps.push_back({"the shortcut touched: the short result's window", 3000,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchCell(road, wzdev::kResultShortcutButtonMark.cell, kShortcutColumn);
                     },
                     [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultShortMark) && !PageMark(f, wzdev::kResultLeagueJudgeMark);
                     }});
    steps.push_back({"the short result's rank: an amateur's rank clip and its frame, the rank change", 600, nullptr,
                     ShortResultRank});
    // It commits and saves the card (the write takes up to some 2,800 frames on a busy machine),
    // then counts its ten seconds down in the bar.
    steps.push_back({"the short result's countdown in the bar", 9000, nullptr,
                     [](Road&, const Frame& f) { return ShortResultCountdown(f, 1, 10); }});
    steps.push_back({"the short result's countdown runs down: 3", 1800, nullptr,
                     [](Road&, const Frame& f) { return ShortResultCountdown(f, 1, 3); }});
    // Once it ends, an item got in this play shows (what the play brought decides it); then the
    // challenge's progress: its totals panel, then (after the rule window a card sees the first
    // time, if it stands over them) the graph panel with the store's distribution as its line, the
    // challenge's banner and the score boxes.
    steps.push_back({"the item got where there was one, or the challenge's progress", 6000, nullptr,
                     [](Road& road, const Frame& f) { return ItemGetPage(f) || ProgressTotals(road, f); }});
    steps.push_back({"the game result: the challenge's progress, its totals", 9000, nullptr, ProgressTotals, kStays});
    steps.push_back({"the challenge's progress: its graph, its line, the banner and the score boxes", 3000, nullptr,
                     ProgressGraphAndBoxes});
    steps.push_back({"the game over or the continue", 6000, nullptr, NationalMatchOver, kStays});
    // ---- the continue map to the end of the credit (its own steps: ContinueMapSteps)
    const std::vector<RoadStep> end = ContinueMapSteps();
    steps.insert(steps.end(), end.begin(), end.end());
    // ---- (end of the continue map's steps)
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    // The short result showed the rank the play left on the card (its save's), up from rank 0.
    OnCards([this] {
        const std::vector<uint8_t> data = SimIcCard_Data("road");
        ASSERT_GE(data.size(), size_t(ICCARD_BLOCK_SIZE));
        const int32_t rank = data[offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, RankV3)];
        std::printf("the card's rank after the play: %d\n", int(rank));
        ASSERT_LT(rank, 40);
        const auto [clip, frame] = ShortRankClip(rank);
        EXPECT_EQ(m_shortRankClip, clip) << "rank " << rank;
        EXPECT_EQ(m_shortRankDigit, frame % 10) << "rank " << rank;
        EXPECT_EQ(m_shortRankChange, rank > 0 ? 1 : 0) << "rank " << rank;
        // The experience page counted to the experience the play left on the card.
        uint64_t exp = 0;
        std::memcpy(&exp, &data[offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, Exp)], sizeof exp);
        EXPECT_EQ(uint64_t(g_countedTotal), exp);
        uint32_t plays = 0;
        std::memcpy(&plays, &data[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], sizeof plays);
        EXPECT_EQ(plays, kNationalRoadPlays + 1);
    });
    // The bonus chance the experience brought, on the extra counters' second page.
    ExpectExtraCounters({}, {ExtraCounterLine("BONUS CHANCE", 1), ExtraCounterLine("PAIR CHANCE", 0)});
}

// ---- the bonus chance's prize money: the national road's card that already owns the gloves (the
// stand-in store's record of its costume parts, its cards file) draws the lottery's money of level
// 1 instead, from the row of the League it has when the chance comes (tools/devdata/
// zinger_chance35.ini: League 10's row, 1500, or League 11's, 2000, when its play-off promoted
// it), which the money popup shows on its cheque: the four digits with the thousands' separator
// between them and the player's name as its payee (tools/devdata/bonuschancedata.h). The road
// ends there.

class RoadBonusMoney : public RoadNational {};

constexpr int32_t kDevChequeAmount = 1500, kDevPromotedChequeAmount = 2000;
bool ChequeWithAmountAndPayee(Road&, const Frame& f)
{
    const wztest::Box cheque = SpriteBox(wzdev::kBonusChancePictureX, wzdev::kBonusChancePictureY,
                                         wzdev::kBonusChanceChequeW, wzdev::kBonusChanceChequeH, 8);
    if (!BonusChancePopup(f) || !Covers(f, cheque, wzdev::kBonusChanceChequeCell, 60)) {
        return false;
    }
    const int y = int(wzdev::kBonusChanceChequeDigitY);
    int32_t amount = 0, scale = 1;
    for (int32_t p = 0; p < 4; ++p) {
        const int x = int(wzdev::ChequeDigitX(p));
        const int32_t d = CellIn(f, {x - 2, y - 2, x + 2, y + 2});
        if (d < 0 || d > 9) {
            return false;
        }
        amount += d * scale;
        scale *= 10;
    }
    const int sx = int(wzdev::kBonusChanceChequeSeparatorX);
    if ((amount != kDevChequeAmount && amount != kDevPromotedChequeAmount) ||
        CellIn(f, {sx - 2, y - 2, sx + 2, y + 2}) != wzdev::kQuizCellMinus) {
        return false;
    }
    // The payee: a line of black strokes on the cheque's pale ground, centred on it, its capitals
    // (18 pixels of a 30-pixel glyph) standing above its line by the glyphs' room below them.
    const int py = int(wzdev::kBonusChanceChequePayeeY);
    const wztest::Box line = {cheque.x0, py - 32, cheque.x1, py + 1};
    int dark = 0, left = line.x1, right = line.x0, top = line.y1, bottom = line.y0;
    for (int y = line.y0; y <= line.y1; ++y) {
        for (int x = line.x0; x <= line.x1; ++x) {
            const uint32_t p = f.At(x, y);
            if (((p >> 16) & 0xFF) < 0x50 && ((p >> 8) & 0xFF) < 0x50 && (p & 0xFF) < 0x50) {
                dark += 1;
                left = std::min(left, x);
                right = std::max(right, x);
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
    }
    const int middle = (left + right) / 2;
    return dark >= 120 && middle >= int(wzdev::kBonusChancePictureX) - 10 &&
           middle <= int(wzdev::kBonusChancePictureX) + 10 && bottom >= py - 12 && top <= py - 16;
}

TEST_F(RoadBonusMoney, ACardThatOwnsTheGlovesIsPaidTheBonusChancesMoneyOnItsCheque)
{
    WriteCardsFile(m_run.Root() + "/sysroot/var/lib/hostsim/master",
                   "items " + std::to_string(0x01020304u) + " " + std::to_string(wzdev::kBonusChancePrizeHandId) +
                       "\n"); // the road card's access code
    // One experience point below the lottery's first threshold, as the national road's card, which
    // takes the challenge as that road's (its mark is the own special mark of the composition).
    StartWithTheRoadCard(0, 0, 199, NationalRoadCard);
    std::vector<RoadStep> steps = ChallengeEntry();
    const std::vector<RoadStep> match = NationalMatch();
    steps.insert(steps.end(), match.begin(), match.end());
    steps.push_back({"the game result: the league plate beside its pages", 600, nullptr,
                     [](Road&, const Frame& f) { return ResultLeaguePlate(f); }});
    steps.push_back({"the experience counted: the bonus chance", 15000, nullptr,
                     [](Road&, const Frame& f) { return BonusChanceTitle(f); }, kStays});
    steps.push_back({"the bonus chance's box touched: the money popup, its cheque's amount and payee", 2400,
                     TouchBonusChanceBox, ChequeWithAmountAndPayee});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

class RoadChallenge : public RoadNational {};

TEST_F(RoadChallenge, AGuestIsShownTheLimitedSpecialMatch)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart, {kModeSelect});
    steps.push_back({"the national mode touched: the limited special match info", 300,
                     [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(0), kModeButtons); }, LimitedMatchInfo});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the four-player association quiz (kind 20): a card of the round robin's league group that
// takes the special challenge plays the plain national match (a challenge's match draws no battle
// type), whose first round the challenge's ratios make the four-player association quiz
// (tools/devdata/noticesdata.h). The first question's board shows a development question's hints;
// the own buzz wins an answer right, the typing panel's keys type the question's reading, and the
// own seat's plate shows the right answer's points (a miss or a time-up would take points away).

class RoadAssoc4P : public RoadNational {};

TEST_F(RoadAssoc4P, AChallengerOfTheRoundRobinsGroupOpensWithTheAssociationAndTypesTheAnswerItsHintsTell)
{
    static_assert(wzdev::kChallengeAssocLeagueGroup == wzdev::kDevRoundRobinLeagueGroup &&
                      (wzdev::kDevRoundRobinLeague - 1) / 3 + 1 == wzdev::kDevRoundRobinLeagueGroup &&
                      wzdev::kChallengeAssocKind == 20,
                  "the card's league is of the group whose challengers open with the association");
    StartWithTheRoadCard(0, 0, 0, [](std::vector<uint8_t>* image) {
        (*image)[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevRoundRobinLeague;
    });
    std::vector<RoadStep> steps = ChallengeEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
    // The composition, the picture break, the round's rule explanation and its tutorial (its own
    // hints) run undrawn, then the first question's board.
    steps.push_back({"the first round is the four-player association: a hint of one of its questions on a panel", 30000,
                     RunUndrawn<2400>, AssocHintShown, kStays, AssocShown});
    steps.push_back(BuzzForTheKeys());
    ASSERT_TRUE(Walk(steps));
    ASSERT_NE(AssocQuestion(), nullptr);
    const std::vector<RoadStep> typing = TypeTheReading(
        "the last character touched: the own seat's plate shows the right answer's points", 1800,
        [](Road&, const Frame& f) {
            int32_t own = 0;
            return SeatPlateScore(f, 0, &own) && own > 0;
        },
        [](Road&, const Frame& f) {
            int32_t own = -1;
            SeatPlateScore(f, 0, &own);
            return "the own seat's plate " + std::to_string(own);
        });
    ASSERT_FALSE(typing.empty());
    ASSERT_TRUE(Walk(typing));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the special match: a card whose bonus stamp card is full (sixteen stamps in the store's
// application record of it, its cards file: hostsim/master/fakecards.h) takes the national mode,
// which spends the stamps on a special match: the development store's limited one
// (share/event/spmatch35.ini: open at every hour from league group 0, its prize the item 150,
// which a new card lacks). After the opponents' entries the match composition announces it: the
// limited match's notice, its panel with the prize's picture and name. The road ends there.
// The card's league group seats a CPU shown as a player among the three CPUs (fourstartparams.h):
// a newcomer to its league, it brings its special mark to its entry in the composition.

class RoadSpecialMatch : public Road {
protected:
    // The full stamp card, its image as the case makes it and the costume parts the store says it
    // owns, taken to the national mode; the steps up to the composition's title.
    std::vector<RoadStep> StartTheStampCard(void (*image)(std::vector<uint8_t>*),
                                            const std::vector<int32_t>& parts = {})
    {
        WriteFullStampCard(m_run.Root() + "/sysroot/var/lib/hostsim/master", parts);
        OnCards([image] {
            ASSERT_TRUE(SimIcCard_Make("stamps", 0x57A1000Au, 0x36, kFullStampAccessCode));
            std::vector<uint8_t> card = wztest::CardImage(kCardName, kCardPlays);
            image(&card);
            SimIcCard_SetData("stamps", 0, wztest::CardBlock(card));
        });
        m_cardPlayer = true;
        m_run.Start({}, {{"WZ_CARD", "stamps"}});
        std::vector<RoadStep> steps = NationalEntry();
        steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
        return steps;
    }
};

// The limited match's notice: its panel (read either side of the prize in its middle), the prize's
// picture (the wallpaper's plain colour, 200 pixels square on its black square of 204) and its name
// below it, black on the panel (the development catalogue's name of the item,
// tools/devdata/item35.ini), 33 pixels a glyph.
constexpr char kDevLimitedPrizeName[] = "DEV PRIZE";
bool LimitedMatchNotice(Road&, const Frame& f)
{
    const float left = wzdev::kSmNoticeX - wzdev::kSmNoticeW / 2, right = wzdev::kSmNoticeX + wzdev::kSmNoticeW / 2;
    const float h = wzdev::kSmNoticeLimitedH;
    const int y = int(wzdev::kSmNoticeNameY);
    const int px = int(wzdev::kSmNoticeX), py = int(wzdev::kSmNoticePrizeY);
    const wztest::Box picture = {px - 90, py - 90, px + 90, py + 90};
    return Covers(f, SpriteBox(left + 80, wzdev::kSmNoticeY, 120, h - 40), wzdev::kSmNoticeLimitedCell, 80) &&
           Covers(f, SpriteBox(right - 80, wzdev::kSmNoticeY, 120, h - 40), wzdev::kSmNoticeLimitedCell, 80) &&
           wztest::ColourPixels(f, picture, wzdev::kSmNoticePrizeColour & 0xFFFFFFu) >
               (picture.x1 - picture.x0 + 1) * (picture.y1 - picture.y0 + 1) * 9 / 10 &&
           FindText(Inverted(f), kDevLimitedPrizeName, nullptr, {int(left), y - 30, int(right), y + 30}, 33.0f / 32.0f);
}

// An opponent's entry in the composition brings its special mark beside its plate (the first of
// its marks, at the anchor's place of that seat: tools/devdata/fourstartdata.h): the CPU shown as a
// player, whichever opponent the draw seats it as.
bool AnOpponentsSpecialMark(Road&, const Frame& f)
{
    for (int32_t s = 1; s < 4; ++s) {
        const float x = wzdev::kMatchCompPlateX[s] - 80.0f;
        if (Covers(f, SpriteBox(x, wzdev::kMatchCompMarkY, kMatchCompMarkSide, kMatchCompMarkSide, 10),
                   kMatchCompMarkCell, 60)) {
            return true;
        }
    }
    return false;
}

TEST_F(RoadSpecialMatch, AFullBonusStampCardMakesTheNationalMatchASpecialMatchThatTheCompositionAnnounces)
{
    static_assert(wzdev::kDevShownCpuLeague >= 1 &&
                      (wzdev::kDevShownCpuLeague - 1) / 3 + 1 == wzdev::kDevShownCpuLeagueGroup,
                  "the card's league is of the group that seats a CPU shown as a player");
    std::vector<RoadStep> steps = StartTheStampCard([](std::vector<uint8_t>* card) {
        (*card)[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevShownCpuLeague;
    });
    steps.push_back(
        {"the opponents' entries: the CPU shown as a player's special mark", 3000, nullptr, AnOpponentsSpecialMark});
    steps.push_back({"after the opponents' entries: the limited special match's notice, its prize's picture and name",
                     3600, nullptr, LimitedMatchNotice});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// A card that already holds the limited match's prize (the wallpaper's bit of its item record)
// spends its stamps on a special match of the development parameters' lottery instead
// (tools/devdata/fourstartparams.h): the plain special match (kind 2) for a card that owns none of
// its character's costume parts, the lottery's match (kind 1) for one that owns any. Either notice
// is the plain banner, no prize panel; kind 1's shows its kind mark (fourstartdata.h), kind 2's
// none.
bool PlainSpecialMatchBanner(const Frame& f, int32_t kind)
{
    const wztest::Box banner =
        SpriteBox(wzdev::kSmNoticeX, wzdev::kSmNoticeY, wzdev::kSmNoticeBannerW, wzdev::kSmNoticeBannerH);
    const wztest::Box panel =
        SpriteBox(wzdev::kSmNoticeX, wzdev::kSmNoticeY, wzdev::kSmNoticeW, wzdev::kSmNoticeLimitedH);
    const wztest::Box mark = SpriteBox(wzdev::kSmNoticeX + wzdev::kSmNoticeKindMarkDX, wzdev::kSmNoticeY,
                                       wzdev::kSmNoticeKindMarkSide, wzdev::kSmNoticeKindMarkSide);
    const int32_t lottery = wzdev::kSmNoticeKindCells[0];
    // (The round menu after it shows the banner's cell too, with its rounds' names across it.)
    return Covers(f, banner, wzdev::kSmNoticeBannerCell, 80) && CellPixels(f, banner, wzdev::kRoundMenuNameCell) == 0 &&
           CellPixels(f, panel, wzdev::kSmNoticeLimitedCell) == 0 &&
           (kind == 1 ? Covers(f, mark, lottery, 90) : CellPixels(f, mark, lottery) == 0);
}
bool PlainSpecialMatchNotice(Road&, const Frame& f) { return PlainSpecialMatchBanner(f, 2); }
bool LotterySpecialMatchNotice(Road&, const Frame& f) { return PlainSpecialMatchBanner(f, 1); }

TEST_F(RoadSpecialMatch, ACardThatHoldsTheLimitedPrizeIsGivenThePlainSpecialMatch)
{
    std::vector<RoadStep> steps = StartTheStampCard(HoldTheLimitedPrize);
    steps.push_back(
        {"after the opponents' entries: the plain special match's notice", 3600, nullptr, PlainSpecialMatchNotice});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

TEST_F(RoadSpecialMatch, ACardThatHoldsThePrizeAndOwnsCostumePartsWinsTheSpecialMatchLottery)
{
    // The second costume of either sex (tools/devdata/costume35.ini): one of the two a character
    // may obtain, whichever the card's sex.
    std::vector<RoadStep> steps = StartTheStampCard(HoldTheLimitedPrize, {1002, 1003});
    steps.push_back({"after the opponents' entries: the lottery's special match notice, its kind mark", 3600, nullptr,
                     LotterySpecialMatchNotice});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- a guest's national match to the end of its credit: without a card the national mode asks
// the trial question (the versus against the country, or a trial against the CPU), taken as the
// versus: the training, the match. After the game result the game over offers a card on the spot
// (declined), the continue map (declined), then the password: asked for, the stand-in store issues
// its first one, shown in full width on the password window's plate, then the attract mode again.

class RoadGuestNational : public RoadNational {
public:
    RoadGuestNational() { m_guest = true; }
};

// The trial question: its words above its two buttons, each with its words, the versus (left) and
// the trial (right) (tools/devdata/entrydata.h).
bool TrialQuestion(Road&, const Frame& f)
{
    return WordsAt(f, wzdev::kTrialQuestionWords, SpriteBox(512, 320, 600, 160, 0)).found &&
           WordsAt(f, wzdev::kTrialVersusWords, SpriteBox(400, 500, 200, 80, 0)).found &&
           WordsAt(f, wzdev::kTrialTryWords, SpriteBox(624, 500, 200, 80, 0)).found;
}
// The game over's offers to a player without a card (tools/devdata/gameoverdata.h): the card
// offer's question on its window over the middle; the password offer's question on its window (its upper
// part: the logo stands across its lower) and its button's words.
bool CardOffer(const Frame& f) { return WordsAt(f, wzdev::kCardOfferWords, SpriteBox(512, 300, 480, 240, 0)).found; }
// The card offer's count-down, top right of its window: the seconds left in two places on its plate
// ("19", "09"); -1 when the plate shows none.
int32_t CardOfferSeconds(const Frame& f)
{
    const wztest::Box box = SpriteBox(wzdev::kGameOverTimerX, wzdev::kGameOverTimerY,
                                      float(wzdev::kGameOverTimerPlateW), float(wzdev::kGameOverTimerPlateH), 0);
    const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    if (wztest::ColourPixels(f, box, wzdev::kGameOverTimerGround & 0xFFFFFFu) * 2 < area) {
        return -1;
    }
    int32_t seconds = -1;
    float best = 0.5f;
    for (int32_t n = 0; n < 100; ++n) {
        char text[3];
        std::snprintf(text, sizeof text, "%02d", int(n));
        const float m = wztest::TextMatch(f, text, box, 1.0f);
        if (m > best) {
            best = m;
            seconds = n;
        }
    }
    return seconds;
}
int32_t g_cardOfferSeconds = -1;
bool PasswordOffer(const Frame& f)
{
    return WordsAt(f, wzdev::kPasswordOfferWords, {282, 190, 742, 290}).found &&
           WordsAt(f, wzdev::kPasswordOfferButtonWords, SpriteBox(512, 640, 160, 80, 0)).found;
}
// The password's window: its ground below the plate either side of the message, its words above
// the plate, the plate's left end (the password stands from 128 on), its End button's words where
// it is touched.
bool PasswordWindow(const Frame& f)
{
    const uint32_t ground = wzdev::kPasswordWindowGround & 0xFFFFFFu;
    const auto groundCovers = [&](const wztest::Box& b) {
        return wztest::ColourPixels(f, b, ground) * 10 >= (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 8;
    };
    return groundCovers({72, 360, 200, 490}) && groundCovers({824, 360, 952, 490}) &&
           WordsAt(f, wzdev::kPasswordWindowWords, {62, 100, 961, 259}).found &&
           Covers(f, {96, 268, 124, 332}, wzdev::kPasswordPlateCell, 80) &&
           WordsAt(f, wzdev::kPasswordEndWords, SpriteBox(512, 640, 160, 80, 0)).found;
}
// The stand-in store's first password (its accounts by password start at 90000), as the window
// prints it: in full width (Shift-JIS: digits 0x824F up, capitals 0x8260 up), 48 pixels a glyph.
constexpr char kFirstPassword[] = "PW00000000090000";
std::string FullWidth(const std::string& ascii)
{
    std::string out;
    for (const char c : ascii) {
        out += '\x82';
        out += char(c >= '0' && c <= '9' ? 0x4F + (c - '0') : 0x60 + (c - 'A'));
    }
    return out;
}
bool PasswordShown(const Frame& f)
{
    const wztest::Box plate = SpriteBox(wzdev::kPasswordPlateX, wzdev::kPasswordPlateY, wzdev::kPasswordPlateW,
                                        wzdev::kPasswordPlateH + 40, 0);
    const std::string text = FullWidth(kFirstPassword);
    return PasswordWindow(f) && (FindText(f, text, nullptr, plate, 48.0f / 32.0f) ||
                                 FindText(Inverted(f), text, nullptr, plate, 48.0f / 32.0f));
}

// The day notice's text on its panel: "本日1" (the count formatted into the notice) and, one
// line, two and a half full-width advances on, "勝で" (the last two glyphs are not told apart
// reliably at this size).
bool ContinueDayNotice(Road&, const Frame& f)
{
    if (g_continueMap.ended) {
        return true;
    }
    const wzdev::ContinueMapPart& p = wzdev::kContinueDayBonus;
    const Frame inv = Inverted(f);
    const wztest::Box panel = SpriteBox(p.x, p.y, p.w, p.h, 0);
    constexpr float kScale = 0.75f, kFull = 28.0f * kScale; // the printer's full-width advance
    wztest::TextSpot count, after;
    return Covers(f, SpriteBox(p.x, p.y, p.w, p.h, 4), p.cell, 50) && FindText(inv, "本日1", &count, panel, kScale) &&
           FindText(inv, "勝で", &after, panel, kScale) && std::abs(after.y - count.y) <= 1 &&
           std::abs(float(after.x - count.x) - 2.5f * kFull) <= 2.0f;
}

TEST_F(RoadGuestNational, AGuestsNationalMatchEndsWithTheCardOfferTheContinueMapAndThePassword)
{
    m_run.Start();
    std::vector<RoadStep> steps = Steps(kGuestStart, {kModeSelect});
    steps.push_back({"the national mode touched: the limited special match info", 300,
                     [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(0), kModeButtons); }, LimitedMatchInfo});
    steps.push_back({"decided: the trial question", 900, ClickModeSelectDecide, TrialQuestion});
    steps.push_back({"its versus: the training scene", 1800,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchWords(road, wzdev::kTrialVersusWords, kAnswerBand);
                     },
                     TrainingScene});
    // A guest gets no tabs: the training's tabs stand on the grey of a tab that takes no touch, its
    // own shown selected (tools/devdata/titlematchdata.h).
    steps.push_back({"the training's tabs: a guest's on the grey of a tab that takes no touch", 300, nullptr,
                     [](Road&, const Frame& f) {
                         for (int32_t i = 0; i < 4; ++i) {
                             const int y0 = wzdev::kTrainingTabTop + wzdev::kTrainingTabH * i;
                             const wztest::Box tab = {wzdev::kTrainingTabX0, y0, wzdev::kTrainingTabX1,
                                                      y0 + wzdev::kTrainingTabPlateH - 1};
                             const uint32_t ground = i == 0 ? wzdev::kCaptionChosen : wzdev::kCaptionOff;
                             const int area = (tab.x1 - tab.x0 + 1) * (tab.y1 - tab.y0 + 1);
                             if (!WordsAt(f, wzdev::kTrainingTabWords[i], tab, wzdev::kTrainingTabWordsScale).found ||
                                 wztest::ColourPixels(f, tab, ground & 0xFFFFFFu) * 2 < area) {
                                 return false;
                             }
                         }
                         return true;
                     }});
    std::vector<RoadStep> match = NationalMatch();
    // The first question's buzzer pressed while its guide asks for it, the own answer time then
    // left to run out: the judge's time-up says so.
    const auto guide = std::find_if(match.begin(), match.end(), [](const RoadStep& s) {
        return std::string(s.name).rfind("the buzzer's guide", 0) == 0;
    });
    ASSERT_NE(guide, match.end());
    match.insert(
        guide + 1,
        {{"the own buzz: its answer time's number counts down", kAnswerTimeCounts.budget,
          [](Road& road) { road.Run().Tap(XK_Return); }, kAnswerTimeCounts.seen, false, kAnswerTimeCounts.shown},
         {"its answer time left to run out: the judge's time-up", kBuzzerTimeUp.budget, nullptr, kBuzzerTimeUp.seen}});
    steps.insert(steps.end(), match.begin(), match.end());
    // The game result's pages (what the play brought decides which) to the save, with no touch;
    // a guest's play has its genre points too (their explanation first: a guest is always new to
    // them), and the save's grade panel shows this game's kinds as a card player's does.
    steps.push_back({"the genre points: their explanation or their page", 30000, nullptr,
                     [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultGenreExplainMark) ||
                                PageMark(f, wzdev::kResultGenrePointsMark);
                     },
                     kStays});
    steps.push_back({"the save: the player data and the countdown", 30000, nullptr,
                     [](Road&, const Frame& f) {
                         const int32_t t = BarCountdown(f);
                         return SavePanel(f) && t >= 1 && t <= 10;
                     },
                     kStays});
    steps.push_back({"the save's grade panel: this game's kinds first, the play-off's row, this game's place", 480,
                     nullptr, SaveGradeRows});
    steps.push_back(
        {"the game over: the card offer", 3600, nullptr, [](Road&, const Frame& f) { return CardOffer(f); }});
    // Its count-down: 1200 frames, the whole seconds left from 19 down, a second less a second on.
    steps.push_back({"the card offer's count-down: its seconds", 120, nullptr, [](Road&, const Frame& f) {
                         g_cardOfferSeconds = CardOfferSeconds(f);
                         return CardOffer(f) && g_cardOfferSeconds >= 15 && g_cardOfferSeconds <= 19;
                     }});
    steps.push_back({"the card offer's count-down: a second less", 120, nullptr, [](Road&, const Frame& f) {
                         return CardOffer(f) && CardOfferSeconds(f) == g_cardOfferSeconds - 1;
                     }});
    // Its No: the continue map, declined, and the game-over logo (the continue map's steps but the
    // attract mode's, which comes after the password here).
    std::vector<RoadStep> end = ContinueMapSteps();
    end.pop_back();
    end.front().act = [](Road& road) {
        g_continueMap = {};
        road.Run().RunFrames(kDecideDelay);
        TouchWords(road, wzdev::kDialogNoWords, kLowerHalf);
    };
    end.front().name = "declined (its No): the continue map";
    // With the offer the next day title's notice (a guest's: a card player's waits for the
    // server's records): the development catalogue's one day kind, which the plain national match
    // does not count, stands short of its first level on every course (tools/devdata/
    // title35_1day.ini: "本日%d勝で称号" with that level's count, 1), printed dark at three quarters
    // of the printer's size.
    end.insert(end.begin() + 3,
               {"the offer's day notice: the next day title's text on its panel", 300, nullptr, ContinueDayNotice});
    steps.insert(steps.end(), end.begin(), end.end());
    // The password offer stands five seconds: its button at once.
    steps.push_back({"the password offer: its window and its button", 1800, nullptr,
                     [](Road&, const Frame& f) { return PasswordOffer(f); }});
    steps.push_back({"asked for: the password window and its End button", 1800,
                     [](Road& road) { TouchWords(road, wzdev::kPasswordOfferButtonWords, kLowerHalf); },
                     [](Road&, const Frame& f) { return PasswordWindow(f); }});
    steps.push_back({"the store's first password on its plate", 1800, nullptr,
                     [](Road&, const Frame& f) { return PasswordShown(f); }});
    steps.push_back({"its End: the attract mode again", 3600,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchWords(road, wzdev::kPasswordEndWords, kLowerHalf);
                     },
                     [](Road&, const Frame& f) { return AttractTitle(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    EXPECT_EQ(Bookkeeping().passwordEntry, 1);
    EXPECT_EQ(Bookkeeping().cardWrite[0] + Bookkeeping().cardWrite[1], 0);
    // The password is the player's alone: shown, never logged.
    EXPECT_EQ(m_run.Log().find(kFirstPassword), std::string::npos) << m_run.Log();
}

} // namespace
} // namespace roadkit
