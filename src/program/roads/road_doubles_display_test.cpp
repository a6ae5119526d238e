// road_doubles_display_test.cpp -- a card player's doubles match with a CPU partner (RoadDoubles); a
// new pair's doubles association quiz (RoadAssocDoubles)
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "program/roads/roadkit_assoc_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "tools/devdata/doublesdata.h"
#include "tools/devdata/doublesparams.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/matchstagedata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/vipcardparams.h"

namespace roadkit {
namespace {

// After a doubles match the middle of the message lies under a box of cell 12 that is not the title
// get screen's (it stands there from the screen's first frame, over the message from the right half
// of its "ト" on): the message's first five characters, "新しいタイ", are read instead.
bool TitleGetMessageStart(const Frame& f)
{
    return CellPixels(f, kTitleGetBoard, wzdev::kNickNameGetBoardCell) > 60000 &&
           FindText(Inverted(f), std::string(kTitleGetMessage, 10), nullptr, kTitleGetBoard);
}

constexpr int32_t kDoublesRoadOtherTitles = wzdev::kDevVipCardRows[0][1] - 1;

// ---- the doubles road on the lone development cabinet: a card player chooses the doubles; no
// other cabinet of the store looks for a partner, so the player takes the COM button and plays with
// a CPU partner against a pair of CPUs: the pairs' versus intro, the three
// doubles rounds (the first two with their round results), the result pages with the pair
// information (a CPU partner keeps no pair record, so no doubles result), the doubles continue, to
// the end of the credit. No partner is proposed and no pair profile is asked for: a
// CPU partner takes neither. The screens are read by the items the development data gives cells and
// places of their own (tools/devdata/doublesdata.h, gameoverdata.h, roundresultdata.cpp).

class RoadDoubles : public Road {};

// The frame the round result was last seen in.
int64_t g_roundResultSeen = 0;

// The doubles button touched (its button in the development data's layout): chosen.
const RoadStep kModeSelectDoubles = {"the mode select: the doubles chosen", 300,
                                     [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(1), kModeButtons); },
                                     [](Road&, const Frame& f) { return ModeChosen(f, 1); }};

// An item of the doubles screens where the development data puts it: its cell over most of its
// box.
bool DoublesItem(const Frame& f, const wzdev::DoublesItem& item)
{
    const int hw = int(item.w / 2) - 6, hh = int(item.h / 2) - 6;
    const wztest::Box b = {int(item.x) - hw, int(item.y) - hh, int(item.x) + hw, int(item.y) + hh};
    return CellPixels(f, b, item.cell) * 3 > (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * 2;
}

// The doubles round result: its information board (cell 9, 320 x 40 at the top).
bool DoublesRoundResult(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{362, 106, 662, 134}, 9) > 300 * 28 * 2 / 3;
}

// A strong or weak genre icon the quiz showed at a question's start (its log line names the display
// position and the kind) over that position's podium, where the doubles camera shows it: its ground
// spans its plate's place whole (within a few pixels: the camera's perspective), and its words stand
// on it at the size the plate is drawn there. The quiz's panels come over the middle podiums' icons
// soon after a question starts, so the rounds' pictures are read for it while the rounds run
// (g_genreIconRead); an icon shown in an earlier question and hidden since is simply not found.
bool g_genreIconRead = false;
bool GenreIconOverItsPodium(Road& road, const Frame& f)
{
    static const char kShows[] = "DoublesStrongWeak: position ";
    const std::string log = road.Run().Log();
    for (size_t at = log.find(kShows); at != std::string::npos; at = log.find(kShows, at + 1)) {
        int position = -1;
        char kind[8] = {};
        if (std::sscanf(log.c_str() + at, "DoublesStrongWeak: position %d shows the %7s genre", &position, kind) != 2 ||
            position < 0 || position > 3) {
            continue;
        }
        const bool strong = std::strcmp(kind, "strong") == 0;
        const wzdev::DoublesItem& icon = strong ? wzdev::kDoublesStrongIcon : wzdev::kDoublesWeakIcon;
        const int32_t* place = wzdev::kDoublesIconOnWindow[position];
        const wztest::Box want = {place[0], place[1], place[2], place[3]};
        const uint32_t ground = (strong ? wzdev::kDoublesStrongGround : wzdev::kDoublesWeakGround) & 0xFFFFFFu;
        // The ground's extent near its place.
        wztest::Box seen = {wztest::kWindowWidth, wztest::kWindowHeight, -1, -1};
        int pixels = 0;
        for (int y = std::max(0, want.y0 - 10); y <= std::min(wztest::kWindowHeight - 1, want.y1 + 10); ++y) {
            for (int x = std::max(0, want.x0 - 10); x <= std::min(wztest::kWindowWidth - 1, want.x1 + 10); ++x) {
                if (wztest::ColourPixels(f, {x, y, x, y}, ground) == 1) {
                    seen = {std::min(seen.x0, x), std::min(seen.y0, y), std::max(seen.x1, x), std::max(seen.y1, y)};
                    ++pixels;
                }
            }
        }
        const auto near = [](int a, int b) { return a - b <= 4 && b - a <= 4; };
        if (pixels * 2 < BoxArea(want) || !near(seen.x0, want.x0) || !near(seen.x1, want.x1) ||
            !near(seen.y0, want.y0) || !near(seen.y1, want.y1)) {
            continue;
        }
        // The words at the size of the plate's place, not of the ground's seen extent: the plate's
        // edge pixels blend with what lies behind, so the extent falls a pixel or two short. The
        // words reach the window resampled twice (into the sheet at its scale, then in 3D), and the
        // finder's glyphs fit them only within a percent or two of their size: the place's height
        // and width and their neighbours are tried.
        const float sy = wzdev::kDoublesIconWordScale * float(want.y1 - want.y0 + 1) / icon.h;
        const float sx = wzdev::kDoublesIconWordScale * float(want.x1 - want.x0 + 1) / icon.w;
        const wztest::Box within = {seen.x0 - 3, seen.y0 - 3, seen.x1 + 3, seen.y1 + 3};
        for (const float k : {1.0f, 0.98f, 1.02f}) {
            for (const float r : {1.0f, 1.02f, 0.98f}) {
                if (FindText(f, strong ? wzdev::kDoublesStrongWords : wzdev::kDoublesWeakWords, nullptr, within, sy * k,
                             sx * k * r)) {
                    return true;
                }
            }
        }
    }
    return false;
}

// How the round went, as the window showed it: 1 a pair won (the winning pair's caption with its
// class badge), 2 drawn (the draw caption), 0 not yet.
int g_doublesRoundCourse = 0;
// The win caption (tools/devdata/roundresultdata.h); the draw caption where the quiz screen's
// captions stand (the middle, tools/devdata/quizscreendata.cpp: "Quiz_Result_Draw" in cell 5).
const wzdev::DoublesItem kDoublesRoundWin{"Wzv3_Quiz_DoublesResult_Win", wzdev::kRoundDoublesWinCell,
                                          wzdev::kRoundDoublesWinX,      wzdev::kRoundDoublesWinY,
                                          wzdev::kRoundDoublesWinW,      wzdev::kRoundDoublesWinH};
const wzdev::DoublesItem kDoublesRoundDraw{"Quiz_Result_Draw", 5, 512.0f, 384.0f, 128.0f, 48.0f};
bool DoublesRoundWinOrDraw(Road& road, const Frame& f)
{
    g_genreIconRead = g_genreIconRead || GenreIconOverItsPodium(road, f);
    if (DoublesItem(f, kDoublesRoundWin) && DoublesItem(f, wzdev::kDoublesRoundGrade)) {
        g_doublesRoundCourse = 1;
    } else if (DoublesItem(f, kDoublesRoundDraw)) {
        g_doublesRoundCourse = 2;
    }
    return g_doublesRoundCourse != 0;
}
// A panel of the final round where the development data puts it (tools/devdata/matchstagedata.h):
// its cell over at least `percent` of its box (8 pixels in from its edges).
bool FinalRoundItem(const Frame& f, const wzdev::FinalRoundItem& item, int percent)
{
    const int hw = int(item.w / 2) - 8, hh = int(item.h / 2) - 8;
    const wztest::Box b = {int(item.x) - hw, int(item.y) - hh, int(item.x) + hw, int(item.y) + hh};
    return CellPixels(f, b, item.cell) * 100 >= (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * percent;
}

// The four places at the end: a rank badge at each of the doubles anchors.
bool DoublesRoundPlacings(Road&, const Frame& f) { return RankBadges(f); }

// The matching screen's search view with the COM button; a touch on it ends the search at once: the
// button goes with the view (the search's time-out would keep it for its 34 seconds of network
// watch).
const std::vector<RoadStep> kDoublesMatching = {
    {"decided: the doubles matching's search view, the own podium and the COM button", 1800, ClickModeSelectDecide,
     [](Road&, const Frame& f) {
         return DoublesItem(f, wzdev::kDoublesOwnPodium) && DoublesItem(f, wzdev::kDoublesComButton);
     }},
    {"COM touched: the search ends, its view goes", 600,
     [](Road& road) {
         road.Run().RunFrames(kDecideDelay);
         TouchCell(road, wzdev::kDoublesComButton.cell, kLowerHalf);
     },
     [](Road&, const Frame& f) { return !DoublesItem(f, wzdev::kDoublesComButton); }},
};

// A number of the versus intro's statistics window (pair k's rate, or level): its digit row read
// inside its own ground (the window's cell around it would read as nines), exactly `digits` of them.
int32_t DoublesVsNumber(const Frame& f, int32_t k, float dy, size_t digits)
{
    const int x = int(512.0f + (k == 0 ? -wzdev::kDoublesVsNumberDX : wzdev::kDoublesVsNumberDX));
    const int y = int(wzdev::kDoublesVsStatistics.y + dy);
    const int half = int(wzdev::kDoublesVsRate.w / 2) - 1;
    const wztest::Box b = {x - half, y - 4, x + half, y + 4};
    return DigitRow(f, b, digits - 1) == -1 ? DigitRow(f, b, digits) : -1;
}
// Neither pair has played a doubles game yet (a new card, a CPU partner, a CPU pair): no rate, whose
// four places the development digits show as "0000" (a rate of 0 would be "000"), and level 1 in
// its five places ("00001": the places above the units first set to 0).
bool DoublesVsNoRatesLevelOne(Road&, const Frame& f)
{
    for (int32_t k = 0; k < 2; ++k) {
        if (DoublesVsNumber(f, k, wzdev::kDoublesVsRateDY, 4) != 0 ||
            DoublesVsNumber(f, k, wzdev::kDoublesVsLevelDY, 5) != 1) {
            return false;
        }
    }
    return DoublesItem(f, wzdev::kDoublesVsStatistics);
}
// The round menu's descriptions of the doubles quiz kinds (32-40), printed black (18 pixels a glyph)
// on the menu's base right of each round's name; the rounds' kinds as the intro logged them
// ("DoublesVs: rounds a b c").
struct KindDescription {
    int32_t kind;
    const char* text;
};
constexpr KindDescription kDoublesDescriptions[] = {
    {32, "相手ペアとかぶらない正解を狙う多答クイズです"},
    {33, "ペアの合計正解数を競う多答クイズです"},
    {34, "相手ペアと解答する早さを競うクイズです"},
    {35, "２つのワードをペアで答える早押しクイズです"},
    {36, "ペアで隠された問題文を推理するクイズです"},
    {37, "ペアで隠された漢字を推理するクイズです"},
    {38, "スタンダードな早押しクイズです"},
    {39, "様々な出題方式の問題に答える早押しクイズです"},
    {40, "９つのワードから答えを連想する早押しクイズです"},
};
// A printed line's ink (the inverted window's lit pixels) on the row band of its centre y runs from
// its first glyph's cell to its last's: a line of n full-width characters of the printer at the
// size, centred on x.
bool CentredLineSpan(const Frame& inverted, float x, int y, int n, float size)
{
    const float advance = 28.0f * size / 32.0f;
    const float left = x - float(n) * advance / 2.0f - 2.0f, right = left + float(n - 1) * advance + size;
    int first = -1, last = -1;
    for (int px = int(left) - 20; px <= int(right) + 20; ++px) {
        for (int py = y - int(size / 2); py <= y + int(size / 2); ++py) {
            if (px >= 0 && px < wztest::kWindowWidth && inverted.Lit(px, py)) {
                first = first < 0 ? px : first;
                last = px;
                break;
            }
        }
    }
    return first >= int(left) && first <= int(left) + 8 && last <= int(right) + 1 && last >= int(right) - 8;
}
bool RoundDescriptions(Road& road, const Frame& f)
{
    const std::string log = road.Run().Log();
    const size_t at = log.find("DoublesVs: rounds ");
    int kinds[3] = {-1, -1, -1};
    if (at == std::string::npos ||
        std::sscanf(log.c_str() + at, "DoublesVs: rounds %d %d %d", &kinds[0], &kinds[1], &kinds[2]) != 3) {
        return false;
    }
    const Frame inverted = Inverted(f);
    int described = 0;
    for (int32_t r = 0; r < 3; ++r) {
        for (const KindDescription& d : kDoublesDescriptions) {
            if (d.kind != kinds[r]) {
                continue;
            }
            // At 18 pixels the text finder tells only some glyphs apart: the first one, where it
            // stands, and the line's extent, which its length (a kind's own) gives.
            const float x = wzdev::kDoublesVsRoundNameX + wzdev::kDoublesVsRoundTextDX;
            const int y = int(wzdev::kDoublesVsRoundLineY[r]);
            const int n = int(std::strlen(d.text) / 2);
            const int left = int(x - float(n) * 15.75f / 2.0f) - 4;
            if (!FindText(inverted, std::string(d.text, 2), nullptr, {left, y - 14, left + 24, y + 14},
                          18.0f / 32.0f) ||
                !CentredLineSpan(inverted, x, y, n, 18.0f)) {
                return false;
            }
            ++described;
        }
    }
    return described > 0;
}

TEST_F(RoadDoubles, ACardPlayerPlaysADoublesMatchWithACpuPartner)
{
    // The store's title list gives the road card one title short of the first VIP card: the doubles
    // title of its result reaches it (tools/devdata/vipcardparams.h).
    WriteCardsFile(m_run.Root() + "/sysroot/var/lib/hostsim/master",
                   OwnedTitlesLine(0x01020304u, kDoublesRoadOtherTitles)); // the road card's access code
    StartWithTheRoadCard();
    std::vector<RoadStep> steps = Steps(kCardStart, {kModeSelect, kModeSelectDoubles});
    steps.insert(steps.end(), kDoublesMatching.begin(), kDoublesMatching.end());
    // The pair's training with a CPU partner is asked to end as it starts (the party forms on the
    // cabinet at once): whether its HUD shows at all depends on how fast its banks come in, so it is
    // not a step here (the national road reads the training).
    // Both pairs' class badges, then the window of their win rates and levels.
    steps.push_back({"the pairs' versus intro: both pairs' class badges", 9000, nullptr, [](Road&, const Frame& f) {
                         wzdev::DoublesItem b = wzdev::kDoublesVsGrade;
                         const bool a = DoublesItem(f, b);
                         b.x += wzdev::kDoublesVsGradeBX;
                         return a && DoublesItem(f, b);
                     }});
    steps.push_back({"the versus intro: the statistics window", 1800, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesVsStatistics); }});
    steps.push_back(
        {"the statistics window: no win rate and level 1 for either pair", 300, nullptr, DoublesVsNoRatesLevelOne});
    // Neither pair has played together: the first special-player mark of each (its kind from the
    // pair's games) on its base; the other slots hold marks by titles and looks.
    steps.push_back(
        {"the versus intro: each pair's first special-player mark", 600, nullptr, [](Road&, const Frame& f) {
             wzdev::DoublesItem m = wzdev::kDoublesVsMarkBase;
             for (const int32_t slot : {0, 3}) {
                 m.x = wzdev::DoublesVsMarkX(slot);
                 m.y = wzdev::kDoublesVsMarkY;
                 if (!DoublesItem(f, m)) {
                     return false;
                 }
             }
             return true;
         }});
    steps.push_back({"the versus intro's round menu", 1800, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesVsRoundMenu); }});
    steps.push_back({"the round menu: the doubles rounds' descriptions", 300, nullptr, RoundDescriptions});
    // A doubles round's title match always hands its wait to the picture break. It came 3360 frames
    // after the round menu's descriptions; the span before it holds nothing the road reads.
    steps.push_back({"the first round's picture break: the store's picture in its frame", 6000, RunUndrawn<1800>,
                     PictureBreak, kStays});
    // The first two rounds end on their round result, which stays until the next round begins (it is
    // gone from the window for ten seconds: it leaves single frames out as its parts change); the
    // third ends on the match's result.
    // The first two rounds are the standard buzzer quiz, whose questions bring their genres: a
    // player's strong or weak genre shows its icon as its question starts (the road card's image
    // names genre 0 for both, so its own strong icon comes with a question of the first genre; the
    // CPUs' come with theirs). Their pictures are read for an icon until one is seen (the round
    // result's close too: the next round's first question may start before it is judged closed).
    g_genreIconRead = false;
    for (const char* round : {"the first doubles round: its round result", "the second round: its round result"}) {
        steps.push_back({"a doubles round ends (its questions read for a genre icon over its podium): the winning "
                         "pair's caption and class badge, or the draw",
                         20000, [](Road&) { g_doublesRoundCourse = 0; }, DoublesRoundWinOrDraw});
        steps.push_back({round, 1200, nullptr, DoublesRoundResult});
        steps.push_back(
            {"the doubles round result: a rank badge at each of the four places", 1800, nullptr, DoublesRoundPlacings});
        steps.push_back({"the round result closes", 6000, [](Road& road) { g_roundResultSeen = road.Run().Frames(); },
                         [](Road& road, const Frame& f) {
                             g_genreIconRead = g_genreIconRead || GenreIconOverItsPodium(road, f);
                             if (DoublesRoundResult(road, f)) {
                                 g_roundResultSeen = road.Run().Frames();
                             }
                             return road.Run().Frames() - g_roundResultSeen > 600;
                         }});
    }
    // The final round races the pairs to its target: its winning rule explained as it begins (the
    // round's start shows a larger board of the same cell, which reaches above it), then, the earlier
    // rounds' bonuses of the development parameters having put both pairs at the target, the
    // win-through challenge panel over the question as it starts.
    // The explanation came 4110 frames after the second round's result had closed: the final round's
    // opening before it holds nothing the road reads and runs undrawn.
    steps.push_back(
        {"the final round: the winning rule's explanation", 6000, RunUndrawn<2200>, [](Road&, const Frame& f) {
             // Its cell over its box and not over a strip just above it.
             const int top = int(wzdev::kFinalWinInfo.y - wzdev::kFinalWinInfo.h / 2);
             const wztest::Box above = {300, top - 30, 720, top - 10};
             return FinalRoundItem(f, wzdev::kFinalWinInfo, 95) &&
                    CellPixels(f, above, wzdev::kFinalWinInfo.cell) * 5 < 421 * 21;
         }});
    steps.push_back({"a challenge match: the win-through challenge panel as the question starts", 1800, nullptr,
                     [](Road&, const Frame& f) {
                         return !FinalRoundItem(f, wzdev::kFinalWinInfo, 50) &&
                                FinalRoundItem(f, wzdev::kFinalChallenge, 75);
                     }});
    // The third round ends on the doubles qualifying result: after the own pair's announcement its
    // board with a row per player, each with its placing's label at the row's left end
    // (tools/devdata/matchresultsdata.cpp: the rows 90 pixels apart from 135 above the board's middle).
    // The board came 3852 frames after the challenge panel (the challenge match, the announcement).
    steps.push_back({"the doubles qualifying result: its board, a placing's label on each row", 20000, RunUndrawn<2000>,
                     [](Road&, const Frame& f) {
                         if (!Covers(f, SpriteBox(512, 400, 800, 440, 60), 5, 40)) {
                             return false;
                         }
                         for (int32_t d = 0; d < 4; ++d) {
                             if (!Covers(f, SpriteBox(212, 265.0f + 90.0f * float(d), 64, 40, 6), 8, 60)) {
                                 return false;
                             }
                         }
                         return true;
                     },
                     kStays});
    // A CPU partner keeps no pair record (it marks both records excluded): the partner does not
    // match, so the result top leaves the doubles result out and, on a card that has not seen it
    // (every course: a new card), shows the pair information over its pages, which stands its ten
    // seconds (no touch) and goes.
    steps.push_back({"the result pages: the pair list's panel", 20000, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesPairList); }, kStays});
    steps.push_back({"a CPU partner: the pair information page over the result pages", 6000, nullptr,
                     [](Road&, const Frame& f) { return DoublesItem(f, wzdev::kDoublesPairInfo); }});
    steps.push_back({"the pair information goes after its ten seconds", 1800, nullptr,
                     [](Road&, const Frame& f) { return !DoublesItem(f, wzdev::kDoublesPairInfo); }});
    // Every doubles match earns the development catalogue's doubles title (tools/devdata/
    // title35_etc3_0.ini) at its result: after the result's pages the title get screen presents it.
    // The title get screen came 3660 frames after the pair information had gone.
    steps.push_back({"the doubles title: the title get screen and its message", 20000, RunUndrawn<1900>,
                     [](Road&, const Frame& f) { return TitleGetMessageStart(f); }, kStays});
    steps.push_back({"the doubles title revealed on its plate", 600, nullptr,
                     [](Road&, const Frame& f) { return TitleGetMessageStart(f) && TitleGetPlate(f); }});
    // The result's title get grants the VIP card its count reaches as it opens, and shows it after
    // the title.
    steps.push_back({"the twentieth title's VIP card: the count, the days and the bonus", 1800, nullptr,
                     [](Road&, const Frame& f) { return TitleCountVipCard(f, kDoublesRoadOtherTitles + 1); }});
    // The doubles continue: its window with yes and no (2916 frames after the VIP card); no
    // continue, the game over.
    steps.push_back(
        {"the doubles continue: its window, yes and no", 20000, RunUndrawn<1500>,
         [](Road&, const Frame& f) {
             const int y = int(wzdev::kDoublesContinueButtonY);
             const auto button = [&](float x, int32_t cell) {
                 return CellPixels(f, wztest::Box{int(x) - 70, y - 30, int(x) + 70, y + 30}, cell) > 141 * 61 * 2 / 3;
             };
             return CellPixels(f, wztest::Box{282, 190, 741, 409}, wzdev::kDoublesContinueCell) > 460 * 220 / 2 &&
                    button(wzdev::kDoublesContinueYesX, wzdev::kDoublesContinueYesCell) &&
                    button(wzdev::kDoublesContinueNoX, wzdev::kDoublesContinueNoCell);
         },
         kStays});
    steps.push_back({"declined (its No): the game-over logo", 3600,
                     [](Road& road) {
                         road.Run().RunFrames(kDecideDelay);
                         TouchCell(road, wzdev::kDoublesContinueNoCell, kLowerHalf);
                     },
                     GameOverLogo});
    steps.push_back(
        {"the attract mode again: the title", 3600, TakeCard, [](Road&, const Frame& f) { return AttractTitle(f); }});
    ASSERT_TRUE(Walk(steps));
    // Which questions bring a player's strong or weak genre is the draw's (two questions a round, each
    // of a genre drawn at random, against the four players' genres): a course in which none did
    // showed no icon and has none to read. Every other course shows one whole for some pictures.
    const std::string log = m_run.Log();
    if (log.find("DoublesStrongWeak: position ") == std::string::npos) {
        std::printf("road: no question of the first two rounds was of a player's strong or weak genre: no icon "
                    "to read\n");
    } else {
        EXPECT_TRUE(g_genreIconRead) << "a strong or weak genre icon shown, none read over its podium";
    }
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    // The pair counters after a match with a CPU partner: no rank gap (a pair's rank is judged only
    // when all four records carry a user and none is excluded, and the CPU partner's is), no free
    // continue (the lottery leaves out a pair with a CPU partner) and no lost pair level (the pair
    // starts on the first level, as the statistics window showed, and points never fall below it).
    ExpectExtraCounters({ExtraCounterLine("FREE CONTINUE", 0)},
                        {ExtraCounterLine("PAIR RANK GAP", 0), ExtraCounterLine("PAIR RANK DOWN", 0)});
}

// ---- the doubles association quiz (kind 40): the card of a new pair at the doubles level whose
// first round is the association quiz (tools/devdata/doublesparams.h) takes the COM partner; the
// first question's board shows a development question's hints, the own buzz wins the answer
// right and the typing panel's keys type the question's reading.

class RoadAssocDoubles : public Road {};

TEST_F(RoadAssocDoubles, ANewPairOfItsLevelOpensWithTheAssociationAndTypesTheAnswerItsHintsTell)
{
    StartWithTheRoadCard(0, 0, 0, [](std::vector<uint8_t>* image) {
        (*image)[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevDoublesAssocLeague;
    });
    std::vector<RoadStep> steps = Steps(kCardStart, {kModeSelect, kModeSelectDoubles});
    steps.insert(steps.end(), kDoublesMatching.begin(), kDoublesMatching.end());
    // The versus intro, the picture break, the round's rule explanation and its tutorial (its own
    // hints) run undrawn, then the first question's board.
    steps.push_back({"the first round is the doubles association: a hint of one of its questions on a panel", 40000,
                     RunUndrawn<4000>, AssocHintShown, kStays, AssocShown});
    steps.push_back(BuzzForTheKeys());
    ASSERT_TRUE(Walk(steps));
    ASSERT_NE(AssocQuestion(), nullptr);
    // The last character: the answer line shows the reading whole; then the judge's mark of a right
    // answer over the board's middle (not the wrong answer's, whose words hold the right one's).
    std::vector<RoadStep> typing = TypeTheReading("the last character touched: the answer line shows the reading whole",
                                                  300, ReadingTyped, AssocShown);
    ASSERT_FALSE(typing.empty());
    typing.push_back(
        {"judged: the right answer's mark over the board's middle", 300, nullptr, [](Road&, const Frame& f) {
             const wztest::Box mark = SpriteBox(512.0f, 384.0f, 128.0f, 48.0f, -12);
             return WordsAt(f, wzdev::kQuizJudgeRightWords, mark).found &&
                    !WordsAt(f, wzdev::kQuizJudgeWrongWords, mark).found;
         }});
    ASSERT_TRUE(Walk(typing));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
} // namespace roadkit
