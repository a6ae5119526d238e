// road_pro_display_test.cpp -- a pro's national match to the weekly result and the short total
// result (RoadPro), and the promotion exam passed with the national match (RoadProExam)
#include <gtest/gtest.h>

#include <X11/keysym.h>

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <numeric>
#include <string>
#include <utility>
#include <vector>

#include "devices/iccardmgr.h"
#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "program/roadquiz_testing.h"
#include "program/roads/roadkit_national_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/leagueparams.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/prorankingdata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/totalresultdata.h"
#include "tools/devdata/vipcardparams.h"

namespace roadkit {
namespace {

// The four-player buzzer quiz's answer panels once the own seat has buzzed: one of the development
// data's buzzer or news questions told by its right answer and a wrong one on the panels' buttons (the
// panel of the one-against-one match, at the stage's lower half), and where the right one stands.
bool FourPlayerAnswerPanels(Road& road, const Frame& f)
{
    constexpr wztest::Box kFourPanels = {100, 300, 924, 767};
    if (!FourPlayerStage(f)) {
        return false;
    }
    static const std::vector<wztest::RoadQuestion> news = wztest::RoadNewsQuestions();
    std::vector<const wztest::RoadQuestion*> all;
    for (const auto* list : {&road.Questions(), &news}) {
        for (const wztest::RoadQuestion& q : *list) {
            all.push_back(&q);
        }
    }
    for (const wztest::RoadQuestion* pq : all) {
        const wztest::RoadQuestion& q = *pq;
        wztest::TextSpot right;
        if (FindText(f, q.right, &right, kFourPanels) &&
            std::any_of(q.wrongs.begin(), q.wrongs.end(),
                        [&](const std::string& w) { return FindText(f, w, nullptr, kFourPanels); })) {
            road.m_pQuestion = &q;
            road.m_rightAnswer = right;
            return true;
        }
    }
    return false;
}
// The first question judged where the own seat answered right: its plate shows the buzzer's
// points (above 0), the CPUs' seats 1 and 3 a figure each.
bool SeatPlateOwnRight(Road&, const Frame& f)
{
    int32_t own = -1, other = -1;
    return SeatPlateScore(f, 0, &own) && own > 0 && SeatPlateScore(f, 1, &other) && SeatPlateScore(f, 3, &other);
}
// The own first place's bonus panel (tools/devdata/roundresultdata.h: its cell under the winner's
// board), shown while the board stands: the own player leads with a score above 0.
bool OwnFirstPlaceBonus(Road& road, const Frame& f)
{
    return OwnFirstPlaceBanner(road, f) && Covers(f, SpriteBox(512, 500, 360, 80), 8, 60);
}

// ---- the national match of a pro (a card of rank 40 in league 4, its second play): the stand-in
// store runs a week of the pro ranking (tools/devdata/prorankingdata.h: DevRunningWeekStore), so the
// game result opens on the pro page and, after the explanations, the weekly result comes with the
// store's distribution as its graph; the league's verdict then carries the shortcut button (the
// league's bonus row is above 0, the card has played before), which the road touches: the short
// total result, then the game over or the continue. Where the play gave the player a promotion
// exam instead (no shortcut then), its notice comes before the verdict and the save follows. The
// card's full bonus stamp card makes the match a special match: its result opens the game result.
// Its CPUs tie on the qualifying board, whose tied rows flash and reveal their tie-break; its map at
// its first round's goal makes the continue map's reward the super chance, whose VIP days come with
// the VIP card.

// ---- the qualifying's tie-break (tools/devdata/matchresultsdata.h): the rows of equal scores
// reveal on their panels, right of the score, their second key (the first two rounds' scores
// summed) and then, where another tied row's second key is the same, the time value; an untied
// row shows neither. What a row showed: its score, its second key (kNoTieValue: none) and its
// time value (-1: none).
constexpr int32_t kNoTieValue = -1000;
struct TieRow {
    int32_t score = 0, key = kNoTieValue, time = -1;
};

class RoadPro : public RoadNational {
public:
    RoadPro() { m_pro = true; }
    // The shortcut button was seen beside the pages (it is offered at the pages' start).
    bool m_shortcut = false;
    // The pro page's power as read beside the not-qualified notice (its count is over then).
    int32_t m_power = -1;
    // The program's frame at which the special match's prize choice was first seen, -1 not seen.
    int64_t m_choiceAt = -1;
    // The program's frames at which the play-off's own quiz type choice was first seen open and
    // at which its first type was touched, -1 not yet.
    int64_t m_quizSelectAt = -1, m_quizTypeTouchedAt = -1;
    // The CPU seats (1-3) whose mask was seen in the four-player match's rounds.
    bool m_masksSeen[4] = {};
    // The qualifying board's rows, first place first, once the tie-break was read.
    std::vector<TieRow> m_tieRows;

protected:
    // The stand-in store's running week, the card of this image in the reader and the program
    // started: the steps of the card's start, the ranking information a pro's card brings (not in
    // the month's first hours), the national entry and the match (its first result page the pro
    // page).
    std::vector<RoadStep> StartTheProCard(const std::vector<uint8_t>& image);
    // cardLines: further lines of the card's store record (its titles).
    void ProCourse(const std::vector<int32_t>& prefs, uint32_t mapRound, std::vector<RoadStep>* out,
                   const std::string& cardLines = {});
};
RoadPro& Pro(Road& road) { return static_cast<RoadPro&>(road); }

// n digit cells from x, one step apart, the highest first: their value; -1 all blank, -2 not a
// number (a blank after a digit, a cell of no digit).
int32_t YosenDigits(const Frame& f, float x, float y, int32_t n)
{
    int32_t v = -1;
    for (int32_t i = 0; i < n; ++i) {
        const int cx = int(x + wzdev::kYosenDigitStep * float(i)), cy = int(y);
        const int32_t c = CellIn(f, {cx - 2, cy - 2, cx + 2, cy + 2});
        if (c == wzdev::kYosenDigitBlankCell && v < 0) {
            continue;
        }
        if (c < 0 || c > 9) {
            return -2;
        }
        v = (v < 0 ? 0 : v * 10) + c;
    }
    return v;
}
// Row p of the qualifying board: its score (sign, tens, ones) and its tie-break values; false while
// a cell is not readable.
bool YosenRow(const Frame& f, int32_t p, TieRow* out)
{
    const float x = wzdev::kYosenRowX, y = wzdev::kYosenRowY + wzdev::kYosenRowStep * float(p);
    const auto sign = [&](float dx, float dy) {
        const int sx = int(x + dx), sy = int(y + dy);
        return CellIn(f, {sx - 2, sy - 2, sx + 2, sy + 2});
    };
    const int32_t score = YosenDigits(f, x + wzdev::kYosenOnesDx - wzdev::kYosenDigitStep, y, 2);
    const int32_t scoreSign = sign(wzdev::kYosenSignDx, 0.0f);
    const float tie = x + wzdev::kYosenTieDx;
    const int32_t key = YosenDigits(f, tie + 2 * wzdev::kYosenDigitStep, y + wzdev::kYosenTieAboveDy, 3);
    const int32_t keySign = sign(wzdev::kYosenTieDx + wzdev::kYosenDigitStep, wzdev::kYosenTieAboveDy);
    const int32_t time = YosenDigits(f, tie, y + wzdev::kYosenTieBelowDy, 5);
    const auto isSign = [](int32_t c) { return c == wzdev::kYosenDigitBlankCell || c == wzdev::kResultSignCell; };
    if (score < 0 || key == -2 || time == -2 || !isSign(scoreSign) || !isSign(keySign)) {
        return false;
    }
    out->score = scoreSign == wzdev::kResultSignCell ? -score : score;
    out->key = key < 0 ? kNoTieValue : keySign == wzdev::kResultSignCell ? -key : key;
    out->time = time;
    return true;
}
// The tied rows' flash on the board: every tied row's plate (its score another's) in the flash's
// cell over most of its left part (its name printed over its middle, the panel over its right
// end), an untied row's in the plate's own.
bool QualifyingTieFlash(Road&, const Frame& f)
{
    std::vector<TieRow> rows(4);
    for (int32_t p = 0; p < 4; ++p) {
        if (!YosenRow(f, p, &rows[size_t(p)])) {
            return false;
        }
    }
    int32_t flashing = 0;
    for (int32_t p = 0; p < 4; ++p) {
        const bool tied = std::count_if(rows.begin(), rows.end(),
                                        [&](const TieRow& o) { return o.score == rows[size_t(p)].score; }) > 1;
        const float y = wzdev::kYosenRowY + wzdev::kYosenRowStep * float(p);
        const wztest::Box left = SpriteBox(wzdev::kYosenRowX - 120.0f, y, 60.0f, 40.0f);
        if (!Covers(f, left, tied ? wzdev::kYosenTieFlashCell : wzdev::kYosenPlateCell, 60)) {
            return false;
        }
        flashing += tied ? 1 : 0;
    }
    return flashing >= 2;
}
// The board once its tie-break is revealed: every tied row (its score another's) shows its second
// key, and its time value exactly where another tied row's second key is the same; untied rows
// show neither. At least two rows are tied.
bool QualifyingTieBreak(Road& road, const Frame& f)
{
    std::vector<TieRow> rows(4);
    for (int32_t p = 0; p < 4; ++p) {
        if (!YosenRow(f, p, &rows[size_t(p)])) {
            return false;
        }
    }
    const auto another = [&](int32_t p, auto same) {
        for (int32_t q = 0; q < 4; ++q) {
            if (q != p && same(rows[size_t(q)])) {
                return true;
            }
        }
        return false;
    };
    int32_t tied = 0;
    for (int32_t p = 0; p < 4; ++p) {
        const TieRow& r = rows[size_t(p)];
        if (!another(p, [&](const TieRow& o) { return o.score == r.score; })) {
            if (r.key != kNoTieValue || r.time >= 0) {
                return false;
            }
            continue;
        }
        const bool sameKey = another(p, [&](const TieRow& o) { return o.score == r.score && o.key == r.key; });
        if (r.key == kNoTieValue || sameKey != (r.time >= 0)) {
            return false;
        }
        ++tied;
    }
    if (tied < 2) {
        return false;
    }
    Pro(road).m_tieRows = rows;
    return true;
}
// ---- the own monitor's rank page: the own podium touched from the first question on, page after
// page (the first touch turns to the title page) until the rank page's class shows; the card's pro
// class 40 in words (its clip 5, frame 0) and below it its quiz power, 1 (tools/devdata/
// tabledata.h: ones first, clear above its highest place, then its mark: 0, a power).
constexpr int32_t kProCardClass = 40;
constexpr uint32_t kProCardPower = 1;
int32_t g_rankPageTouches = 0;
void TouchOwnMonitorToTheRankPage(Road& road)
{
    g_rankPageTouches = 0;
    Frame f;
    while (g_rankPageTouches < 10 &&
           !(road.Run().Read(&f) && MonitorPageRoot(f, kOwnMonitor, wzdev::kTableRankFigure.cell))) {
        TouchOwnMonitorScreen(road);
        road.Run().RunFrames(6);
        ++g_rankPageTouches;
    }
}
std::vector<int32_t> OwnPower(const Frame& f)
{
    return MonitorFigurePlaces(f, kOwnMonitor, wzdev::kTablePowerFigure, DigitWords());
}
bool ProClassAndPower(Road&, const Frame& f)
{
    const std::vector<int32_t> power = {int32_t(kProCardPower), -1, -1, -1, -1, -1, 0};
    return MonitorFigurePlaces(f, kOwnMonitor, wzdev::kTableRankFigure, ClassWords()) ==
               std::vector<int32_t>{kProCardClass} &&
           OwnPower(f) == power;
}
std::string ShownClassAndPower(Road&, const Frame& f)
{
    std::string text = "after " + std::to_string(g_rankPageTouches) + " touches, the class:";
    for (const int32_t p : MonitorFigurePlaces(f, kOwnMonitor, wzdev::kTableRankFigure, ClassWords())) {
        text += " " + std::to_string(p);
    }
    text += "; the power (ones first):";
    for (const int32_t p : OwnPower(f)) {
        text += " " + std::to_string(p);
    }
    return text;
}

// ---- the super chance's VIP days: the days its draw gave ("[BonusChance_Create]kind 1: prize
// type 6 ... amount N"), -1 before; the title get screen's VIP card of the bonus chance (its VIP
// mode 2 in clip 3) shows them as the days left (the period starts the next day) and the bonus
// percentage (ten times the rate in tenths, less 100: tools/devdata/vipcardparams.h).
constexpr int32_t kBonusChanceVipMode = 2;
// The card's stamped prefectures: the map's first round's ten (clear of what covers the map's
// lower left while the composition opens: its rows 0-7, tools/devdata/gameoverdata.h).
const std::vector<int32_t> kFirstRoundPrefectures = {1, 2, 3, 4, 5, 6, 9, 10, 15, 16};
int32_t LoggedVipDays(const std::string& log)
{
    const std::string drawn = "[BonusChance_Create]kind 1: prize type 6 id ";
    const size_t at = log.find(drawn);
    const size_t amount = at == std::string::npos ? at : log.find("amount ", at);
    return amount == std::string::npos ? -1 : std::atoi(log.c_str() + amount + 7);
}
// The card's period, not begun, was first granted the short total result's card on the same day:
// the chance's days extend it (its start stays the next day), so the days left are both grants'
// (a card shows at most 99).
bool VipCardOfTheChance(Road& road, const Frame& f)
{
    const int32_t days = LoggedVipDays(road.Run().Log());
    const int32_t left = std::min(wzdev::kDevVipCardDays + days, 99);
    // Fewer than ten days have no tens digit (no digit's cell there).
    const int32_t ones = VipCardDigit(f, 7), tens = VipCardDigit(f, 8);
    const int32_t shown = ones < 0 || ones > 9 ? -1 : (tens >= 0 && tens <= 9 ? 10 * tens : 0) + ones;
    return days > 0 && VipCardShown(f) && VipCardDigit(f, 3) == kBonusChanceVipMode && shown == left &&
           VipCardTwoDigits(f, 9) == 10 * wzdev::kDevVipCardRate - 100;
}

// The play log's four-player ranks ("!RANK position,name,score,time"), first place first: score
// and time of each.
std::vector<std::pair<int32_t, int32_t>> LoggedRanks(const std::string& log)
{
    std::vector<std::pair<int32_t, int32_t>> ranks;
    for (size_t at = log.find("!RANK "); at != std::string::npos && ranks.size() < 4; at = log.find("!RANK ", at + 1)) {
        const size_t end = log.find('\n', at);
        const std::string line = log.substr(at, end == std::string::npos ? std::string::npos : end - at);
        const size_t last = line.rfind(','), before = last == std::string::npos ? last : line.rfind(',', last - 1);
        if (before == std::string::npos) {
            continue;
        }
        ranks.push_back({std::atoi(line.c_str() + before + 1), std::atoi(line.c_str() + last + 1)});
    }
    return ranks;
}

// The play-off's quiz type choice of the own first, by touch (tools/devdata/resultsdata.h): the
// title, a quiz type button on each of the base's anchors the candidates take (the program logs
// each candidate "N:selectable"; none on the anchors beyond them), the decide button on its anchor
// and the count-down above them.
int32_t SelectableQuizTypes(const std::string& log)
{
    int32_t n = 0;
    for (size_t at = log.find(":selectable"); at != std::string::npos; at = log.find(":selectable", at + 1)) {
        ++n;
    }
    return n;
}
bool QuizSelectButtonAt(const Frame& f, int32_t i, int32_t cell)
{
    return Covers(f,
                  SpriteBox(wzdev::QuizSelectButtonX(i), wzdev::QuizSelectButtonY(i), wzdev::kQuizSelectButton,
                            wzdev::kQuizSelectButton),
                  cell, 70);
}
bool OwnQuizTypeChoice(Road& road, const Frame& f)
{
    const int32_t n = SelectableQuizTypes(road.Run().Log());
    if (n < 1 || n > 5 || !Covers(f, SpriteBox(512, 120, 384, 64), wzdev::kQuizSelectTitleCell, 70) ||
        !Covers(f, SpriteBox(512, wzdev::kQuizSelectTimerY, 160, 48), wzdev::kQuizSelectTimerCell, 70) ||
        !QuizSelectButtonAt(f, 5, wzdev::kQuizSelectDecideCell)) {
        return false;
    }
    for (int32_t i = 0; i < 5; ++i) {
        const wztest::Box b = SpriteBox(wzdev::QuizSelectButtonX(i), wzdev::QuizSelectButtonY(i),
                                        wzdev::kQuizSelectButton, wzdev::kQuizSelectButton);
        if (i < n ? !QuizSelectButtonAt(f, i, wzdev::kQuizSelectButtonCell)
                  : CellPixels(f, b, wzdev::kQuizSelectButtonCell) > 0) {
            return false;
        }
    }
    if (Pro(road).m_quizSelectAt < 0) {
        Pro(road).m_quizSelectAt = road.Run().Frames();
    }
    return true;
}
// The select's buttons under its title: the quiz types' (cell kQuizSelectButtonCell) in rows, the
// decide button in a cell of its own.
constexpr wztest::Box kQuizSelectButtons = {256, 360, 767, 600};
void TouchFirstQuizType(Road& road) { TouchFirstCell(road, wzdev::kQuizSelectButtonCell, kQuizSelectButtons); }
void TouchQuizSelectDecide(Road& road) { TouchCell(road, wzdev::kQuizSelectDecideCell, kQuizSelectButtons); }

constexpr uint32_t kProCardAccess = 0x0102030Au;

std::vector<RoadStep> RoadPro::StartTheProCard(const std::vector<uint8_t>& image)
{
    const std::string dir = m_run.Root() + "/sysroot/var/lib/hostsim/master";
    EXPECT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    if (FILE* out = std::fopen((dir + "/weekly.txt").c_str(), "w")) {
        std::fputs(wzdev::DevRunningWeekStore().c_str(), out);
        std::fclose(out);
    }
    OnCards([&image] {
        ASSERT_TRUE(SimIcCard_Make("pro", 0x57A10006u, 0x36, kProCardAccess));
        SimIcCard_SetData("pro", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "pro"}});
    std::vector<RoadStep> steps = NationalEntry();
    // (A card before its promotion to the pros brings none.)
    if (RankingInfoDay() && !m_exam) {
        // Its power of 1 falls between the development store's provisional fifth place (power 10)
        // and sixth (power 0: tools/devdata/share/ranking/zanteirank_s1.txt), nine tenths of the
        // way, which rounds up to the sixth.
        steps.insert(steps.begin() + std::ptrdiff_t(kCardStart.size()),
                     {kRankingInfoStorePage, RankingInfoPlaceStep<6>()});
    }
    const std::vector<RoadStep> match = NationalMatch();
    steps.insert(steps.end(), match.begin(), match.end());
    return steps;
}

// The weekly result's base: white down its right edge (its parts stand clear of it).
bool WeeklyResultBase(const Frame& f)
{
    const int right = 512 + int(wzdev::kDevWeeklyWindowW) / 2, top = 384 - int(wzdev::kDevWeeklyWindowH) / 2;
    return CellPixels(f, {right - 48, top + 8, right - 8, top + 558}, wzdev::kDevWeeklyWindowCell) > 40 * 550 * 9 / 10;
}
// The shortcut button's mark beside the pages, remembered once seen.
bool ShortcutSeen(Road& road, const Frame& f)
{
    Pro(road).m_shortcut = Pro(road).m_shortcut || PageMark(f, wzdev::kResultShortcutButtonMark);
    return Pro(road).m_shortcut;
}
// The short total result: its window's mark and its panel over the middle.
bool ShortTotalResult(const Frame& f)
{
    return PageMark(f, wzdev::kTotalResultShortMark) &&
           Covers(f, SpriteBox(512, 384, 320, 240), wzdev::kEventTotalResultCell, 70);
}

// The weekly result's texts, black on its base: the earned power's line (its end: the power's
// unit and the match's three CPUs; the placing and the figure are the match's) and the
// participant's week of the store's running week ("%d/%d/%d～%d/%d/%d").
constexpr char kWeeklyHeaderEnd[] = "万パワー (ＣＯＭ３人)";
std::string RunningWeekDates()
{
    char text[64];
    const int32_t a = wzdev::kDevRunningStart, b = wzdev::kDevRunningEnd;
    std::snprintf(text, sizeof text, "%d/%d/%d～%d/%d/%d", int(a / 10000), int(a / 100 % 100), int(a % 100),
                  int(b / 10000), int(b / 100 % 100), int(b % 100));
    return text;
}
bool WeeklyResultTexts(const Frame& f)
{
    const Frame inv = Inverted(f);
    const int hy = int(wzdev::kDevWeeklyHeaderY), dy = int(wzdev::kDevWeeklyDatesY);
    return FindText(inv, kWeeklyHeaderEnd, nullptr, {112, hy - 24, 911, hy + 24}, 23.0f / 32.0f) &&
           FindText(inv, RunningWeekDates(), nullptr, {212, dy - 20, 811, dy + 20}, 21.0f / 32.0f);
}
// The short total result's week line, white at 24 pixels, centred on its element: "週間クイズ力　"
// before the play's weekly power and its provisional place (the course's). Its fixed start is read
// from the katakana on: at this size the printer draws the dense strokes of "週間" thinner than the
// text finder renders them. The line's white strokes stand about the element's place (the ends'
// glyphs leave a few pixels of their cells unlit).
constexpr char kShortWeekLineStart[] = "クイズ力";
bool ShortTotalResultWeekLine(const Frame& f)
{
    const int y = int(wzdev::kTotalResultShortPowerY);
    int left = -1, right = -1;
    for (int yy = y - 12; yy <= y + 12; ++yy) {
        for (int x = 0; x < wztest::kWindowWidth; ++x) {
            const uint32_t p = f.At(x, yy);
            if ((p >> 16 & 0xFF) > 200 && (p >> 8 & 0xFF) > 200 && (p & 0xFF) > 200) {
                left = left < 0 ? x : std::min(left, x);
                right = std::max(right, x);
            }
        }
    }
    if (left < 0 || std::abs((left + right) / 2 - 512) > 12) {
        return false;
    }
    // Two characters of 21 pixels' advance after the line's start.
    wztest::TextSpot at;
    return FindText(RedChannel(f), kShortWeekLineStart, &at, {left, y - 20, right, y + 20}, 24.0f / 32.0f) &&
           at.x - left >= 30 && at.x - left <= 50;
}
// The short total result's border line, red (223, 0, 0) at 21 pixels, centred on its place under
// the week line (element 80): "あと" the power still missing (the course's), then
// "万パワーで上位１０％ボーダー入り". Every course is far below the development running week's only
// percentage border (prorankingdata.h), so it is the line of that border. The line runs wider than
// the window's panel: over the panel's blue and the black beside it, whose red channels are dark.
constexpr char kShortBorderLineEnd[] = "万パワーで上位１０％ボーダー入り";
bool ShortTotalResultBorderLine(const Frame& f)
{
    const int y = int(wzdev::kTotalResultShortBorderY);
    int left = -1, right = -1;
    const auto red = [](uint32_t p) { return (p >> 16 & 0xFF) > 150 && (p >> 8 & 0xFF) < 80 && (p & 0xFF) < 80; };
    if (!LineExtent(f, y, red, &left, &right) || std::abs((left + right) / 2 - 512) > 12) {
        return false;
    }
    // The text finder's cells reach a little past the strokes of the line's ends; "あと" and at
    // least one digit (about 18 pixels a character) before the fixed end.
    const wztest::Box line = {left - 24, y - 20, right + 24, y + 20};
    wztest::TextSpot start, end;
    return FindText(RedChannel(f), "あと", &start, line, 21.0f / 32.0f) && std::abs(start.x - left) <= 6 &&
           FindText(RedChannel(f), kShortBorderLineEnd, &end, line, 21.0f / 32.0f) && end.x >= start.x + 50;
}

// The short total result's two page-button pairs, each button in its cell where its window element
// stands.
bool ShortTotalResultPagers(const Frame& f)
{
    for (int32_t k = 0; k < 4; ++k) {
        const wzdev::ShortPagerPlace& p = wzdev::kShortPagerPlaces[k];
        const int32_t cell = k % 2 == 0 ? wzdev::kShortPagerUpCell : wzdev::kShortPagerDownCell;
        const int hw = int(wzdev::kShortPagerW / 2.0f) - 6, hh = int(wzdev::kShortPagerH / 2.0f) - 6;
        if (!Covers(f, {int(p.x) - hw, int(p.y) - hh, int(p.x) + hw, int(p.y) + hh}, cell, 70)) {
            return false;
        }
    }
    return true;
}

// The pro page's provisional nationwide rank and its power: the digits on their plates
// (tools/devdata/gameoverdata.h).
int32_t ProProvisionalRank(const Frame& f)
{
    return PlateDigits(f, wzdev::kResultProRankX, wzdev::kResultProRankY, wzdev::kResultProRankPlates);
}
int32_t ProPower(const Frame& f)
{
    return PlateDigits(f, wzdev::kResultProPowerX, wzdev::kResultProPowerY, wzdev::kResultProPowerPlates);
}
// A square of 2 x half + 1 pixels about a window place.
wztest::Box AroundPlace(const int32_t (&at)[2], int half)
{
    return {at[0] - half, at[1] - half, at[0] + half, at[1] + half};
}
bool FourSeatAvatars(Road&, const Frame& f)
{
    for (int32_t seat = 0; seat < 4; ++seat) {
        if (wztest::ColourPixels(f, FourSeatBox(seat), wzdev::kCharaSkinColour & 0xFFFFFFu) < 1500) {
            return false;
        }
    }
    return true;
}
// A touch on a CPU's avatar is a gesture on that seat: the character touch asks the seat for its
// touch reply motion, which the set scene shows as a cube beside the avatar (none before).
constexpr int32_t kTouchedSeat = 2;
bool TouchReplyAt(const Frame& f, int32_t seat)
{
    return wztest::ColourPixels(f, AroundPlace(wzdev::kCharaFourReplyAt[seat], 7),
                                wzdev::kCharaTouchReplyColour & 0xFFFFFFu) > 200;
}
// The pro road's CPUs answer every question they take wrong: a CPU's wrong answer puts a penalty on
// it, and with it its mask (effect 69) over its avatar; the development mask model shows a cube over
// the avatars of the CPU seats 1-3 (tools/devdata/charadata.h). A seat that answers draws into its
// own seat view, so a mask played at its judge may be hidden until the seat's answer ends, and
// which seats answer when is the CPUs' draw: the steps from the first judge to the last round's end
// note the masks on every frame they read, and a step after the rounds asks for one.
bool MaskOver(const Frame& f, int32_t seat)
{
    return wztest::ColourPixels(f, AroundPlace(wzdev::kCharaFourMaskAt[seat], 8), wzdev::kCharaMaskColour & 0xFFFFFFu) >
           200;
}
// The noting steps keep their own checks here, one wrapper each.
using SeenCheck = bool (*)(Road&, const Frame&);
constexpr size_t kMaskNotingSteps = 16;
SeenCheck g_maskNotedChecks[kMaskNotingSteps] = {};
template <size_t k>
bool NotingMasks(Road& road, const Frame& f)
{
    for (int32_t seat = 1; seat < 4; ++seat) {
        Pro(road).m_masksSeen[seat] = Pro(road).m_masksSeen[seat] || MaskOver(f, seat);
    }
    return g_maskNotedChecks[k](road, f);
}
template <size_t... k>
constexpr std::array<SeenCheck, sizeof...(k)> MaskNoters(std::index_sequence<k...>)
{
    return {NotingMasks<k>...};
}
constexpr std::array<SeenCheck, kMaskNotingSteps> kMaskNoters =
    MaskNoters(std::make_index_sequence<kMaskNotingSteps>());

// The pro road's course from the card's start to the game over or the continue: the card's store
// record holds its full bonus stamp card and the prefectures stamped on its map of the round given.
void RoadPro::ProCourse(const std::vector<int32_t>& prefs, uint32_t mapRound, std::vector<RoadStep>* out,
                        const std::string& cardLines)
{
    std::vector<RoadStep>& steps = *out;
    // Rank 40 with a power of 1 (as the weekly road's card), the pro road's league (its group the
    // bonus tables' row 5; its CPUs never answer right: tools/devdata/leagueparams.h), one play
    // made before.
    std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
    image[4 + 8] = kProCardPower;              // PlayerStatus.Power
    image[4 + 121] = wzdev::kDevProRoadLeague; // PlayerStatus.League
    image[4 + 126] = kProCardClass;            // PlayerStatus.RankV3
    image[168 + 48] = 1;                       // PlayData.PlayNum
    // A full bonus stamp card (the store's record of it) that holds the limited match's prize and
    // owns costume parts, as the special match road's lottery case: its national match is the
    // lottery's special match, of level 1 (the result 3 to meet), which the card's special-match
    // standing of -1 lowers to 2 (tools/devdata/fourstartparams.h): met by the play-off's result,
    // won (3) or not (2); a player placed third or fourth (results 1 and 0) would fail it.
    HoldTheLimitedPrize(&image);
    image[kStatusAt + offsetof(PlayerStatus, SpMatchStat)] = uint8_t(-1);
    // Its map stands at its round's goal (the prefectures stamped by its plays elsewhere): the
    // continue map announces the goal and gives its reward. The card owns the costume (1002) that is
    // the super chance's one prize besides VIP days.
    WriteFullStampCard(m_run.Root() + "/sysroot/var/lib/hostsim/master", {1002, 1003}, kProCardAccess, prefs, mapRound,
                       cardLines);
    steps = StartTheProCard(image);
    const auto ownMap = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the composition's own map: Japan, no prefecture lit";
    });
    ASSERT_NE(ownMap, steps.end());
    if (mapRound == 0 && prefs == kFirstRoundPrefectures) {
        *ownMap = {"the composition's own map: Japan, the card's ten prefectures lit", 600, nullptr,
                   [](Road&, const Frame& f) { return MatchCompOwnMapLit(f, kFirstRoundPrefectures); }};
    } else {
        // A later map round: the map's lower left is covered while the composition opens, and the
        // introduction marks the opponents as targets (the round menu that follows is read).
        const auto intro = steps.erase(ownMap);
        ASSERT_EQ(std::string(intro->name).rfind("the composition introduces the players", 0), 0u);
        steps.erase(intro);
    }
    // The own player takes the first round alone (its right answer, below), ties the CPUs in the
    // second and leads by its round points into the last (tools/devdata/leagueparams.h): first after
    // the qualifying, it plays the play-off, whose result meets the special match's target.
    const auto playOff = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the play-off's quiz type choice, or the game result";
    });
    ASSERT_NE(playOff, steps.end());
    // The own first chooses the play-off's quiz type by touch: its first type, then the decide
    // button. The choice closes (its cover comes 60 frames after the decision) long before its ten
    // seconds (599 frames) could decide by themselves (which would take the same first type, so the
    // course is the same).
    *playOff = {"the own first's choice decided by its touch: the play-off's quiz type choice closes", 900,
                TouchQuizSelectDecide, [](Road& road, const Frame& f) {
                    if (!PlayOffOrGameResult(road, f)) {
                        return false;
                    }
                    EXPECT_EQ(National(road).m_playOff, 1) << "the game result came without the play-off";
                    EXPECT_LT(road.Run().Frames() - Pro(road).m_quizSelectAt, 400)
                        << "the choice closed by its time-out, not by the touches";
                    return true;
                }};
    steps.insert(playOff, {{"the own first place after the qualifying: the play-off's quiz type choice by touch, its "
                            "buttons of the selectable types, the decide button and the count-down",
                            6000, nullptr, OwnQuizTypeChoice},
                           {"the own choice: its first quiz type touched", 300,
                            [](Road& road) {
                                TouchFirstQuizType(road);
                                Pro(road).m_quizTypeTouchedAt = road.Run().Frames();
                            },
                            [](Road& road, const Frame&) {
                                return road.Run().Frames() >= Pro(road).m_quizTypeTouchedAt + 20;
                            }}});
    // The game result opens on the special match's result, before its pages: its banner (tools/
    // devdata/gameoverdata.h: its mark). The target met, the prize choice follows; left untouched,
    // it decides itself when its 20 seconds (1,200 frames) have run out: a genre's prize (the choice
    // closes) or the lottery (its bonus chance opens).
    const auto proPage = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the game result: the experience page (a pro's pro page)";
    });
    ASSERT_NE(proPage, steps.end());
    steps.insert(proPage, {{"the game result opens on the special match's result: its banner", 6000, nullptr,
                            [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultSpMatchMark); }},
                           {"the target met by the play-off: the prize choice", 1200, nullptr,
                            [](Road& road, const Frame& f) {
                                if (!PageMark(f, wzdev::kResultSpPrizeMark)) {
                                    return false;
                                }
                                Pro(road).m_choiceAt = road.Run().Frames();
                                return true;
                            }},
                           {"untouched, the prize choice decides itself when its 20 seconds have run out", 6000,
                            nullptr, [](Road& road, const Frame& f) {
                                if (PageMark(f, wzdev::kResultSpPrizeMark) && !BonusChanceTitle(f)) {
                                    return false;
                                }
                                // (Its mark comes with the choice's opening clip, a few frames before the count.)
                                // The program's clock runs on its frames' measured times, so on a machine
                                // that makes fewer than 60 pictures a second its 20 seconds take fewer of
                                // them: half of 1,200 holds down to 30 a second.
                                const int64_t open = road.Run().Frames() - Pro(road).m_choiceAt;
                                EXPECT_GE(open, 600) << "decided well before its 20 seconds";
                                EXPECT_LE(open, 1800) << "not decided when its 20 seconds ran out";
                                return true;
                            }}});
    // The own player buzzes in the first round's first question (its button while it is read) and
    // touches its right answer (the CPUs never answer right): its seat's plate shows the points,
    // and the first round's result presents its first place with the own name on the winner's
    // board and, with a score above 0, the first-place bonus panel.
    const auto ownPlate = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the quiz screen's own plate: the player's name";
    });
    ASSERT_NE(ownPlate, steps.end());
    const auto judged = ownPlate + 1;
    ASSERT_EQ(std::string(judged->name), "the first question judged: the seats' score plates, the own seat's 0");
    *judged = {"the first question judged: the own seat's points for its right answer, the CPUs' figures", 3000,
               ClickRightAnswer, SeatPlateOwnRight};
    steps.insert(judged, {"the own buzz in the first question: the answer panels", 900,
                          [](Road& road) { road.Run().Tap(XK_Return); }, FourPlayerAnswerPanels});
    const auto firstResult = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the first round: its result";
    });
    ASSERT_NE(firstResult, steps.end());
    steps.insert(firstResult + 1, {{"the first round's result: the own first place, the own name on the winner's board",
                                    600, nullptr, OwnFirstPlaceBanner},
                                   {"the own first place with a score: the first-place bonus panel under the board",
                                    600, nullptr, OwnFirstPlaceBonus}});
    steps.push_back(
        {"the game result: the answers' explanation over the pro page", 3000, nullptr, [](Road& road, const Frame& f) {
             ShortcutSeen(road, f);
             return PageMark(f, wzdev::kResultAnswerExplainMark);
         }});
    // The pro page opens on the power the card brings (1), counted after the explanation, and the
    // provisional nationwide rank of that power, kept until the count ends: below the last value
    // of the development file (tools/devdata/share/ranking/zanteirank.txt, whose last pair is rank
    // 10000 at 1000), the rank of that pair.
    steps.push_back({"the pro page: the card's power and its provisional nationwide rank", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         return PageMark(f, wzdev::kResultProMark) && ProPower(f) == 1 &&
                                ProProvisionalRank(f) == 10000;
                     }});
    // The total page's panel stays over the middle (the development pages' common place): the
    // graph is read where it does not stand.
    steps.push_back({"the weekly result: its base, the store's distribution as its graph, the power counter", 6000,
                     nullptr, [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         const wztest::Box page = SpriteBox(512, 384, 320, 240, -8);
                         const wztest::Box counter =
                             SpriteBox(wzdev::kDevWeeklyCounterX, wzdev::kDevWeeklyPowerY, 200, 40);
                         return WeeklyResultBase(f) && WeeklyGraphDrawn(f, true, &page) && Covers(f, counter, 2, 60);
                     }});
    steps.push_back({"the weekly result's texts: the earned power's line and the week", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         return WeeklyResultBase(f) && WeeklyResultTexts(f);
                     }});
    // Rank 40 with no exam before or after is offered the second exam on every course (the first
    // pro rank's power border is 0), whose minimum league is above the card's
    // (tools/devdata/leagueparams.h): the not-qualified notice before the league's verdict.
    static_assert(wzdev::kDevLicenceMinLeague[1] > wzdev::kDevProRoadLeague,
                  "the pro road's card is not qualified for the second exam");
    // (It comes some 7,400 frames after the weekly result's texts.)
    steps.push_back({"a promotion exam's not-qualified notice", 12000, nullptr,
                     [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         Pro(road).m_power = PageMark(f, wzdev::kResultProMark) ? ProPower(f) : -1;
                         return PageMark(f, wzdev::kResultNoQualifyMark) &&
                                !PageMark(f, wzdev::kResultLicenceNoticeMark);
                     },
                     kStays});
    steps.push_back({"the league's verdict, or a promotion exam's notice before it", 9000, nullptr,
                     [](Road& road, const Frame& f) {
                         ShortcutSeen(road, f);
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) ||
                                PageMark(f, wzdev::kResultLicenceNoticeMark);
                     },
                     kStays});
    // Where the shortcut was offered (no promotion exam came of the play), the road takes it.
    steps.push_back({"the shortcut touched where offered: the short total result's window", 3000,
                     [](Road& road) {
                         if (Pro(road).m_shortcut) {
                             road.Run().RunFrames(kDecideDelay);
                             TouchCell(road, wzdev::kResultShortcutButtonMark.cell, kShortcutColumn);
                         }
                     },
                     [](Road& road, const Frame& f) { return !Pro(road).m_shortcut || ShortTotalResult(f); }});
    steps.push_back({"the short total result's week line where it came: its start, centred on its place", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         return !Pro(road).m_shortcut || (ShortTotalResult(f) && ShortTotalResultWeekLine(f));
                     }});
    steps.push_back({"the short total result's border line under it: its start and its fixed end, centred", 600,
                     nullptr, [](Road& road, const Frame& f) {
                         return !Pro(road).m_shortcut || (ShortTotalResult(f) && ShortTotalResultBorderLine(f));
                     }});
    // Beside the lines the page buttons of the prizes and of the titles, each pair shown with the
    // rank panel whatever its page count (tools/devdata/totalresultdata.h: where the window's
    // elements put them, the up buttons in one cell, the down buttons in another).
    steps.push_back({"the short total result's page buttons where it came: both pagers' up and down", 600, nullptr,
                     [](Road& road, const Frame& f) {
                         return !Pro(road).m_shortcut || (ShortTotalResult(f) && ShortTotalResultPagers(f));
                     }});
    // (Without the shortcut the genre points and the save's ten seconds come first: about 4,000.)
    steps.push_back({"the game over or the continue", 15000, nullptr,
                     [](Road& road, const Frame& f) { return NationalMatchOver(road, f); }, kStays});
    // In the first question, before the own buzz: the four seats' avatars; a touch on the third
    // seat's avatar brings its touch reply beside it.
    const auto ownBuzz = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the own buzz in the first question: the answer panels";
    });
    ASSERT_NE(ownBuzz, steps.end());
    steps.insert(ownBuzz,
                 {{"the first question: the four seats' avatars above their plates", 300, nullptr, FourSeatAvatars},
                  {"a touch on the third seat's avatar: its touch reply beside it", 300,
                   [](Road& road) {
                       Frame before;
                       ASSERT_TRUE(road.Run().Read(&before));
                       ASSERT_FALSE(TouchReplyAt(before, kTouchedSeat)) << "a reply before the touch";
                       // The avatar's skin-coloured hands where the window shows them in the seat's box.
                       TouchWhere(road, "the third seat's avatar", [](const Frame& f) {
                           return ColourAt(f, wzdev::kCharaSkinColour & 0xFFFFFFu, FourSeatBox(kTouchedSeat), 200);
                       });
                   },
                   [](Road&, const Frame& f) { return TouchReplyAt(f, kTouchedSeat); }}});
    // From the first judge to the last round's end (the qualifying board) the steps note the CPUs'
    // masks; after them one step asks for at least one.
    const auto firstJudge = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name).rfind("the first question judged", 0) == 0;
    });
    const auto roundsEnd = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the qualifying result: its board";
    });
    ASSERT_TRUE(firstJudge < roundsEnd && roundsEnd != steps.end());
    ASSERT_LT(size_t(roundsEnd - firstJudge), kMaskNotingSteps) << "more steps to note the masks in than wrappers";
    for (auto step = firstJudge; step <= roundsEnd; ++step) {
        g_maskNotedChecks[step - firstJudge] = step->seen;
        step->seen = kMaskNoters[size_t(step - firstJudge)];
    }
    steps.insert(roundsEnd + 1,
                 {"the four-player match's CPU wrong answers: a mask over a CPU seat's avatar", 1, nullptr,
                  [](Road& road, const Frame&) {
                      const bool* seen = Pro(road).m_masksSeen;
                      std::printf("the four-player match's masks seen: seat 1 %d, seat 2 %d, seat 3 %d\n", int(seen[1]),
                                  int(seen[2]), int(seen[3]));
                      return seen[1] || seen[2] || seen[3];
                  }});
    // Its CPUs never answer right, so they share every round's placing: three rows of one score on
    // the qualifying board, below the own first.
    const auto judgement = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the qualifying result: the judgement, the placings' plates";
    });
    ASSERT_NE(judgement, steps.end());
    const auto tieFlash =
        steps.insert(judgement, {"the qualifying's tied rows flash on their plates", 900, nullptr, QualifyingTieFlash});
    steps.insert(tieFlash + 2, {"the qualifying's tied rows: their second keys, then the time values where those tie",
                                900, nullptr, QualifyingTieBreak});
}

// ---- the short total result's VIP card: the cabinet has a delivered conditional title that every
// national match earns at its result (its one condition of kind 12, which always holds, for the
// game modes of get_mode 2), and the card's store record gives it the other titles one short of the
// first VIP card (tools/devdata/vipcardparams.h). The title earned at the result makes the count
// that card's, and the short total result presents the card alone: the title get screen's VIP card
// of no VIP mode (clip 3), the count, the days the card gives left and the bonus.
constexpr int32_t kProRoadOtherTitles = wzdev::kDevVipCardRows[0][1] - 1;
void WriteTheDeliveredProTitle(const std::string& root)
{
    const std::string dir = root + "/sysroot/home/disk1/share/conf";
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/title35_etc3_1.ini").c_str(), "w");
    ASSERT_NE(out, nullptr);
    // Name and comment in Shift-JIS: "プロ対戦デビュー", "プロで全国対戦を１回遊ぶ".
    std::fputs("[Const]\nversion = 1\n\n[HM03201]\nid = 3201\n"
               "name = \x83\x76\x83\x8d\x91\xce\x90\xed\x83\x66\x83\x72\x83\x85\x81\x5b\n"
               "get_mode = 2\ncondr0 = 1 12 0 0\n"
               "comment = \x83\x76\x83\x8d\x82\xc5\x91\x53\x8d\x91\x91\xce\x90\xed\x82\xf0"
               "\x82\x50\x89\xf1\x97\x56\x82\xd4\n",
               out);
    std::fclose(out);
}

TEST_F(RoadPro, AProsNationalMatchEndsOnTheWeeklyResultAndTheShortTotalResult)
{
    WriteTheDeliveredProTitle(m_run.Root());
    ASSERT_FALSE(HasFatalFailure());
    std::vector<RoadStep> steps;
    ProCourse(kFirstRoundPrefectures, 0, &steps, OwnedTitlesLine(kProCardAccess, kProRoadOtherTitles));
    ASSERT_FALSE(HasFatalFailure());
    const auto pagers = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name) == "the short total result's page buttons where it came: both pagers' up and down";
    });
    ASSERT_NE(pagers, steps.end());
    // (The card comes some 1,860 frames after the page buttons, the short total result's pages first.)
    steps.insert(pagers + 1, {"the title earned at the result: the short total result's VIP card, the count's", 3000,
                              RunUndrawn<1200>, [](Road& road, const Frame& f) {
                                  return Pro(road).m_shortcut && TitleCountVipCard(f, kProRoadOtherTitles + 1);
                              }});
    // Once the first question is judged (before the own buzz its touches would come too late for
    // it, and would keep the avatar's reply from showing), the own podium's monitor to its rank page.
    const auto judged = std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) {
        return std::string(s.name).rfind("the first question judged", 0) == 0;
    });
    ASSERT_NE(judged, steps.end());
    steps.insert(judged + 1, {"the own podium touched to its rank page: the card's pro class and its quiz power", 300,
                              TouchOwnMonitorToTheRankPage, ProClassAndPower, false, ShownClassAndPower});
    // The three CPUs beaten, the continue map stamps (their area is none) and announces the first
    // round's goal: its reward, the super chance, draws VIP days. The popup shows the VIP card's
    // picture; then it waits for the title get screen (its start signal the popup's), whose VIP
    // card of the bonus chance's kind shows the days the chance gave and the bonus.
    steps.push_back({"the continue map's first round reached: its reward, the super chance", 9000, nullptr,
                     [](Road&, const Frame& f) { return BonusChanceTitle(f); }, kStays});
    steps.push_back({"the super chance's box touched: the VIP popup with the VIP card's picture", 2400,
                     TouchBonusChanceBox, [](Road&, const Frame& f) {
                         return BonusChancePopup(f) && BonusChancePicture(f, wzdev::kBonusChanceVipColour);
                     }});
    steps.push_back({"the VIP popup's wait: the title get screen's VIP card, the chance's days and the bonus", 2400,
                     nullptr, VipCardOfTheChance});
    // The title get screen's end ends the bonus chance (the popup never does), and the continue map
    // goes on to its offer.
    steps.push_back({"the VIP card gone: the continue map's offer", 6000, nullptr, [](Road&, const Frame& f) {
                         return !VipCardShown(f) && !BonusChanceTitle(f) && ContinueOfferWindow(f);
                     }});
    ASSERT_TRUE(Walk(steps));
    ASSERT_TRUE(m_run.SettleRecords()); // the continue map's save ends some frames before its offer
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    // The tie-break showed what the match ranked by: each row's score and, where shown, its time
    // value as the play log's ranks hold them.
    const std::vector<std::pair<int32_t, int32_t>> ranks = LoggedRanks(PlayLogs());
    ASSERT_EQ(ranks.size(), 4u);
    ASSERT_EQ(m_tieRows.size(), 4u);
    for (size_t p = 0; p < 4; ++p) {
        const TieRow& r = m_tieRows[p];
        std::printf("qualifying row %zu: score %d, second key %d, time %d (logged %d, %d)\n", p, int(r.score),
                    int(r.key), int(r.time), int(ranks[p].first), int(ranks[p].second));
        EXPECT_EQ(r.score, ranks[p].first) << "row " << p;
        if (r.time >= 0) {
            EXPECT_EQ(r.time, std::min(ranks[p].second, 99999)) << "row " << p;
        }
    }
    // The card written at the start, by the result's save (the short total result's where the
    // shortcut was taken) and by the continue map's once the super chance's reward is granted (its
    // offer waits for it), none failed: the play counted on it (its second).
    const BookkeepingData book = Bookkeeping();
    EXPECT_EQ(book.cardWrite[0], 3);
    EXPECT_EQ(book.cardWrite[1], 0);
    OnCards([this] {
        const std::vector<uint8_t> data = SimIcCard_Data("pro");
        uint32_t plays = 0;
        ASSERT_GE(data.size(), size_t(ICCARD_BLOCK_SIZE));
        std::memcpy(&plays, &data[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], sizeof plays);
        EXPECT_EQ(plays, 2u);
        // The pro page counted the power to what the play left on the card.
        uint32_t power = 0;
        std::memcpy(&power, &data[offsetof(CICCardData, m_PlayerStatus) + offsetof(PlayerStatus, Power)], sizeof power);
        EXPECT_EQ(int64_t(m_power), int64_t(power));
    });
}

// ---- the whole country's VIP card: the same pro's course with its map on its last lap (map round 4:
// the whole country its goal) and all 47 prefectures stamped by its plays elsewhere. The continue
// map announces the whole country and gives, for its reward, the country's VIP card: the title get
// screen's VIP card of VIP mode 1 (clip 3), the days it gave left (clips 7, 8: its period starts the
// next day; tools/devdata/vipcardparams.h) and the bonus percentage (clips 9, 10); then its offer.
constexpr uint32_t kLastLapRound = 4;
constexpr int32_t kCountryVipMode = 1;
bool CountryVipCard(Road&, const Frame& f)
{
    return VipCardShown(f) && VipCardDigit(f, 3) == kCountryVipMode &&
           VipCardTwoDigits(f, 7) == wzdev::kDevVipCardCountryDays &&
           VipCardTwoDigits(f, 9) == 10 * wzdev::kDevVipCardRate - 100;
}
TEST_F(RoadPro, AProsMapOnItsLastLapCompletesTheCountryAndGetsItsVipCard)
{
    std::vector<int32_t> country(47);
    std::iota(country.begin(), country.end(), 1);
    std::vector<RoadStep> steps;
    ProCourse(country, kLastLapRound, &steps);
    ASSERT_FALSE(HasFatalFailure());
    steps.push_back({"the continue map's whole country: its VIP card, the country's days and the bonus", 9000, nullptr,
                     CountryVipCard, kStays});
    steps.push_back({"the VIP card gone: the continue map's offer", 6000, nullptr,
                     [](Road&, const Frame& f) { return !VipCardShown(f) && ContinueOfferWindow(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- the promotion to the pros: a card of rank 39 in the first level of the promotion exam, whose
// two games before this play were first places (the exam needs two of five at second place or
// better with the development parameters), passes it with the national match whatever its placing.
// The game result opens on the exam's result, then the pro page of the new pro; after the league's
// verdict (its promotion panel) the promotion's notice (one window: the first pro rank) and the
// pros' explanation window. The road ends there (the pages after it are the other national roads').

class RoadProExam : public RoadPro {
public:
    RoadProExam() { m_exam = true; }
};
// The exam result's stamps, one for each exam match (the two before and this one), hanging on its
// page's elements (tools/devdata/gameoverdata.h): how many fill their slots from the first.
int32_t LicenceTestStamps(const Frame& f)
{
    return StampsFromTheFirst(f, wzdev::kLicenceTestStamp, 5, [](int32_t i) {
        return std::make_pair(wzdev::kLicenceTestStampRowX + wzdev::LicenceNoticeStampX(i),
                              wzdev::kLicenceTestStampRowY);
    });
}

TEST_F(RoadProExam, AnExamPassedWithTheNationalMatchMakesAProAndAnnouncesThePromotion)
{
    std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
    // No power and experience past every amateur rank's threshold: rank 39 at the card-in.
    const uint64_t exp = 100000000;
    std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, Exp)], &exp, sizeof exp);
    image[kStatusAt + offsetof(PlayerStatus, RankV3)] = 39;
    image[kStatusAt + offsetof(PlayerStatus, League)] = 4;
    image[kLicenceAt] = 1;     // the first level
    image[kLicenceAt + 1] = 2; // two exam matches played
    // Three plays on the card, the last two first places (code 3; the ring's position of the last
    // game is the play count, 7 none).
    constexpr uint32_t kPlays = 3;
    std::memcpy(&image[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
    uint16_t ring[20];
    std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
    for (const int32_t at : {int32_t(kPlays), int32_t(kPlays) - 1}) {
        ring[at / 5] = uint16_t((ring[at / 5] & ~(7u << (at % 5 * 3))) | 3u << (at % 5 * 3));
    }
    std::memcpy(&image[kHistoryAt], ring, sizeof ring);
    std::vector<RoadStep> steps = StartTheProCard(image);
    // The exam's result: the stamps of the matches before at once, this match's 120 frames later.
    steps.push_back({"the exam result's stamps: the two matches before", 300, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLicenceTestMark) && LicenceTestStamps(f) == 2;
                     }});
    steps.push_back({"the exam result's stamps: this match's added", 600, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLicenceTestMark) && LicenceTestStamps(f) == 3;
                     }});
    // Passed: after the page's slide-out the new pro's rank-up plate with the player's name.
    steps.push_back(
        {"passed: the new pro's rank-up plate and the player's name on it", 1800, nullptr, [](Road&, const Frame& f) {
             const wzdev::ContinueMapPart& p = wzdev::kLicenceRankUpPro;
             const wztest::Box plate = SpriteBox(p.x, p.y, p.w, p.h, 4);
             return Covers(f, plate, p.cell, 60) && FindText(Inverted(f), kCardName, nullptr, plate);
         }});
    steps.push_back({"passed: the new pro's pro page", 3000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultProMark); }});
    steps.push_back({"the game result: the league's verdict", 9000, nullptr,
                     [](Road&, const Frame& f) { return PageMark(f, wzdev::kResultLeagueJudgeMark); }, kStays});
    // The development parameters' promotion marks are far above any five placings: every card
    // below its top league goes up (verdict 1), its panel on the verdict.
    steps.push_back({"the league's verdict: its promotion panel", 1800, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) && PageMark(f, wzdev::kResultLeagueUpMark) &&
                                !PageMark(f, wzdev::kResultLeagueDownMark);
                     }});
    // The first pro rank's promotion has one window of the notice (two from the second rank on).
    steps.push_back({"the promotion's notice: its first window alone", 6000, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kProRankingNoticeMark) &&
                                !PageMark(f, wzdev::kProRankingNotice2Mark);
                     }});
    // Into the lowest pro rank: the pros' explanation window after the notice's.
    steps.push_back({"the pros' explanation window after it", 1800, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kProRankingExplainMark) &&
                                !PageMark(f, wzdev::kProRankingNoticeMark);
                     }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
} // namespace roadkit
