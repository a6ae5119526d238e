// road_league_display_test.cpp -- the national matches of the league group: the round robin of
// one-against-one VSes, their tutorials then read on the test menu's extra counters (RoadLeague),
// the survival battle (RoadSurvival) and the round title (RoadRoundTitle)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <vector>

#include "hostsim/master/fakecards.h"
#include "hostsim/sim_icreader.h"
#include "player/iccarddata.h"
#include "player/quizplaydata.h"
#include "program/roads/roadkit_national_testing.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/battletypeparams.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/fourstartparams.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/leagueparams.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/titleplatedata.h"

namespace roadkit {
namespace {

// A VS result's three statistic rows below the scores (tools/devdata/matchresultsdata.h), whatever the
// VS's quiz kind: each row's background on its anchor, the own and the rival value on their plates
// (a narrow plate's ones and tens, a wide one's ones to thousands, each digit in its digit's cell; a
// digit the plate does not draw shows no cell: the narrow tens below 10, the wide thousands below
// 1000, all of a wide 0 that shows its label's mark instead), and the better side's marker, whose
// ends stand out of the row left and right in the better side's cell: none when the values are
// equal, one when a narrow row's values differ (a narrow row's better side is the higher or the
// lower value; a wide row's average of nothing is even).
struct StatPlate {
    bool wide = false;
    int32_t value = -1;
};
bool ReadStatPlate(const Frame& f, float x, float y, StatPlate* plate)
{
    const int yi = int(y);
    const auto digit = [&](float dx) { return CellIn(f, {int(x + dx) - 4, yi - 4, int(x + dx) + 4, yi + 4}); };
    // The plate's right end between its ones digit and its end (a wide plate's ones stand where a
    // narrow one ends; its label's mark right of its end).
    const auto end = [&](float half, int in) {
        return Covers(f, {int(x + half) - in - 2, yi - 4, int(x + half) - in, yi + 4}, wzdev::kResultStatPlateCell, 70);
    };
    plate->wide = end(wzdev::kResultWidePlateW / 2.0f, 4);
    if (!plate->wide && !end(wzdev::kResultNarrowPlateW / 2.0f, 1)) {
        return false;
    }
    const auto isDigit = [](int32_t d) { return d >= 0 && d <= 9; };
    // A wide plate's ones to thousands; a narrow one's ones and tens (the offsets' middle two).
    int32_t d[4] = {-1, -1, -1, -1};
    for (int32_t k = 0; k < (plate->wide ? 4 : 2); ++k) {
        d[k] = digit(wzdev::kResultStatDigitDx[plate->wide ? k : k + 1]);
    }
    if (!plate->wide) {
        if (!isDigit(d[0]) || !(isDigit(d[1]) ? d[1] > 0 : d[1] == -1)) {
            return false;
        }
        plate->value = d[0] + (isDigit(d[1]) ? 10 * d[1] : 0);
        return true;
    }
    const int32_t mark = digit(wzdev::kResultStatZeroDx);
    if (d[0] == -1 && d[1] == -1 && d[2] == -1 && d[3] == -1) {
        plate->value = 0;
        return mark >= 1 && mark <= 3; // the empty form of label mark - 1
    }
    if (!isDigit(d[0]) || !isDigit(d[1]) || !isDigit(d[2]) || !(isDigit(d[3]) ? d[3] > 0 : d[3] == -1)) {
        return false;
    }
    plate->value = d[0] + 10 * d[1] + 100 * d[2] + (isDigit(d[3]) ? 1000 * d[3] : 0);
    return true;
}
bool VersusStatRows(const Frame& f)
{
    for (int32_t r = 0; r < 3; ++r) {
        const float x = wzdev::kResultRowsX, y = wzdev::kResultRowsY + float(r - 1) * wzdev::kResultRowStep;
        // The background, or the better side's marker where it stands in front of it.
        const wztest::Box row = SpriteBox(x, y, wzdev::kResultRowW, wzdev::kResultRowH, 6);
        const int64_t shown = int64_t(CellPixels(f, row, wzdev::kResultRowCell)) +
                              CellPixels(f, row, wzdev::kResultOwnBetterCell) +
                              CellPixels(f, row, wzdev::kResultRivalBetterCell);
        if (shown * 100 < int64_t(row.x1 - row.x0 + 1) * (row.y1 - row.y0 + 1) * 70) {
            return false;
        }
        StatPlate own, rival;
        if (!ReadStatPlate(f, x - 88.0f, y + 16.0f, &own) || !ReadStatPlate(f, x + 88.0f, y + 16.0f, &rival) ||
            own.wide != rival.wide) {
            return false;
        }
        // The marker's ends, left and right of the background, both in the better side's cell.
        const float half = wzdev::kResultRowW / 2.0f, out = half * wzdev::kResultMarkScaleX;
        const int yi = int(y);
        const wztest::Box left = {int(x - out) + 3, yi - 3, int(x - half) - 3, yi + 3};
        const wztest::Box right = {int(x + half) + 3, yi - 3, int(x + out) - 3, yi + 3};
        const auto marked = [&](int32_t cell) { return Covers(f, left, cell, 70) && Covers(f, right, cell, 70); };
        const bool ownBetter = marked(wzdev::kResultOwnBetterCell), rivalBetter = marked(wzdev::kResultRivalBetterCell);
        const bool none = CellPixels(f, left, wzdev::kResultOwnBetterCell) == 0 &&
                          CellPixels(f, left, wzdev::kResultRivalBetterCell) == 0 &&
                          CellPixels(f, right, wzdev::kResultOwnBetterCell) == 0 &&
                          CellPixels(f, right, wzdev::kResultRivalBetterCell) == 0;
        if (own.value == rival.value ? !none : !own.wide && !ownBetter && !rivalBetter) {
            return false;
        }
    }
    return true;
}

// ---- the league road: a card of the league group whose national match the development
// parameters always draw as the round robin (tools/devdata/battletypeparams.h), its VSes the buzzer
// quiz. After the composition the league screen opens the league with its table; each VS against
// one of the three CPUs opens with the versus intro and ends on the versus result; between the VSes
// the league screen shows the table again and announces the next. The road reads the league's
// start, the three VSes to their results, the table after the first and the second, the
// league's qualifying result and, the own player among its top two, the play-off.

class RoadLeague : public RoadNational {
public:
    // Between the last VS's result and the league's result, judged picture by picture: the
    // pictures judged, the program's count of the first and the last of them, and whether one
    // showed the league table.
    int64_t m_judged = 0, m_firstJudged = -1, m_lastJudged = -1;
    bool m_tableAfterTheLast = false;
};
RoadLeague& League(Road& road) { return static_cast<RoadLeague&>(road); }

// The league screen (tools/devdata/resultsdata.cpp, bank "match"): the table over the middle
// (cell 7, 800 x 480; the rows' plates and figures stand on it), the class title at the top
// (cell 6) and the announcement of the next VS below it (cell 8; read by its middle: the
// development sheets' clip 1, the second match's, shrinks it to half its size).
bool LeagueScreen(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(512, 384, 800, 480, 40), 7, 50) && Covers(f, SpriteBox(512, 40, 384, 48), 6, 70) &&
           Covers(f, SpriteBox(512, 100, 192, 32), 8, 70);
}
// The table's entrants: row 0 the card player, rows 1-3 its opponents of the three rounds (CPUs),
// each row's name (24 pixels, centred) where the table puts it, and the column of each row with
// the same name above it (20 pixels).
bool LeagueNameAt(const Frame& strokes, const std::string& name, float x, float y, float size)
{
    const int hw = 90, h = int(size);
    return FindText(strokes, name, nullptr, {int(x) - hw, int(y) - h, int(x) + hw, int(y) + 2 * h}, size / 32.0f);
}
bool LeagueEntrants(const Frame& f)
{
    const Frame strokes = WhiteStrokes(f); // white on the table's colour
    for (int32_t j = 0; j < 4; ++j) {
        const std::string name = j == 0 ? kCardName : "CPU";
        if (!LeagueNameAt(strokes, name, wzdev::kLeagueNameX, wzdev::LeagueRowY(j), 24.0f) ||
            !LeagueNameAt(strokes, name, wzdev::LeagueCellX(j), wzdev::kLeagueHeaderY, 20.0f)) {
            return false;
        }
    }
    return true;
}
// A round's cells of the cross table: in round r the card player (row 0) meets row r + 1 and the
// other two rows meet each other; each VS has a cell in both of its rows, in the column of the
// other. How many of the four show a decided VS's result icon (about 30 x 30, its figure in its
// middle, between the score digits; an undecided round shows the cursors and marks instead).
int32_t LeagueRoundIcons(const Frame& f, int32_t round)
{
    int32_t n = 0;
    for (int32_t j = 0; j < 4; ++j) {
        const int32_t column = j == 0 ? round + 1 : j == round + 1 ? 0 : 6 - (round + 1) - j;
        const int x = int(wzdev::LeagueCellX(column)), y = int(wzdev::LeagueRowY(j));
        n += Covers(f, {x - 12, y - 12, x + 12, y + 12}, wzdev::kLeagueResultIconCell, 40) ? 1 : 0;
    }
    return n;
}
bool LeagueStart(Road& road, const Frame& f)
{
    return LeagueScreen(road, f) && LeagueEntrants(f) && LeagueRoundIcons(f, 0) == 0;
}
// After the first round: its two VSes decided, the second round's not yet.
bool LeagueAfterTheFirstRound(Road& road, const Frame& f)
{
    return LeagueScreen(road, f) && LeagueEntrants(f) && LeagueRoundIcons(f, 0) == 4 && LeagueRoundIcons(f, 1) == 0;
}

// The league table as any of its forms shows it: the table, the class title, the first round's four
// cells decided (the frames' colours are the development cells' only once the screen's fade from
// black has ended).
bool LeagueTableShown(const Frame& f)
{
    return Covers(f, SpriteBox(512, 384, 800, 480, 40), 7, 50) && Covers(f, SpriteBox(512, 40, 384, 48), 6, 70) &&
           LeagueRoundIcons(f, 0) == 4;
}
// After the last VS, every picture judged up to the league's result board: the last round's other
// VS (two CPUs) is decided as the own one ends, so the round is complete as the league's exit
// begins and its waiting form (the table of the three rounds) is never created: no picture shows
// the table.
bool LeagueResultAfterNoWaitingForm(Road& road, const Frame& f)
{
    RoadLeague& league = League(road);
    const int64_t at = road.Run().Frames();
    league.m_firstJudged = league.m_firstJudged < 0 ? at : league.m_firstJudged;
    league.m_lastJudged = at;
    ++league.m_judged;
    league.m_tableAfterTheLast = league.m_tableAfterTheLast || LeagueTableShown(f);
    return QualifyingBoard(road, f);
}
bool EveryPictureWithoutTheTable(Road& road, const Frame&)
{
    const RoadLeague& league = League(road);
    const int64_t pictures = (league.m_lastJudged - league.m_firstJudged) / ProgramRun::kFrameStep + 1;
    std::printf("after the last VS: %lld of the program's %lld pictures judged, the league table %s\n",
                static_cast<long long>(league.m_judged), static_cast<long long>(pictures),
                league.m_tableAfterTheLast ? "seen" : "never seen");
    return !league.m_tableAfterTheLast && pictures > 0 && league.m_judged * 100 >= pictures * 95;
}

// After the second round: the first two rounds' VSes decided, the third's not yet.
bool LeagueAfterTheSecondRound(Road& road, const Frame& f)
{
    return LeagueScreen(road, f) && LeagueEntrants(f) && LeagueRoundIcons(f, 0) == 4 && LeagueRoundIcons(f, 1) == 4 &&
           LeagueRoundIcons(f, 2) == 0;
}

// The league's detail list below the table (tools/devdata/titlematchdata.cpp): its three pages'
// frames stand on one another, 800 x 96 at (512, 700), in cells 1-3 (the first, second and third
// round's page), the statistics panel on their middle. Before the first VS the first round's page
// is in front (its frame's looping clip grows it from half size over and over), the second's next
// behind it and the third's last: the frames' two ends, beside the panel and below the rows'
// marks, show the first's or the second's cell and none of the third's.
bool LeagueDetailList(Road&, const Frame& f)
{
    const int x = int(wzdev::kLeagueDetailX), y = int(wzdev::kLeagueDetailY);
    for (const wztest::Box& end :
         {wztest::Box{x - 392, y + 2, x - 330, y + 42}, wztest::Box{x + 330, y + 2, x + 392, y + 42}}) {
        if (int64_t(CellPixels(f, end, 1) + CellPixels(f, end, 2)) * 100 <
                int64_t(end.x1 - end.x0 + 1) * (end.y1 - end.y0 + 1) * 80 ||
            CellPixels(f, end, 3) > 0) {
            return false;
        }
    }
    return true;
}

// The league VS's character models (tools/devdata/charadata.h): each seat's model runs the
// character layer of its character's sex, whose mark stands on the seat's side: the card's
// (character 6, a girl's) at the girl's place and not the boy's, the rival's at exactly one of its
// two (a CPU's sex is the draw's). The versus intro's own seat scenes never run those layers.
wztest::Box ModelMark(int32_t layer)
{
    const int x = int(wzdev::kCharaVsModelMarkX[layer - 1]), y = int(wzdev::kCharaVsModelMarkY);
    const int half = int(wzdev::kCharaVsModelMarkSize / 2.0f) - 6;
    return {x - half, y - half, x + half, y + half};
}
bool LeagueModelMarks(Road&, const Frame& f)
{
    const auto shown = [&](int32_t layer) { return Covers(f, ModelMark(layer), wzdev::kCharaVsModelMarkCell, 90); };
    const auto none = [&](int32_t layer) { return CellPixels(f, ModelMark(layer), wzdev::kCharaVsModelMarkCell) == 0; };
    return shown(2) && none(1) && ((shown(3) && none(4)) || (shown(4) && none(3)));
}

// The first VS's result as the league road saw it: its banner and both scores, kept for the table.
bool LeagueFirstResult(Road& road, const Frame& f)
{
    int32_t own = 0, rival = 0;
    if (!PlayOffBannerAndScores(road, f) || !PlateScore(f, wzdev::kResultOwnPlateX, &own) ||
        !PlateScore(f, wzdev::kResultRivalPlateX, &rival)) {
        return false;
    }
    road.m_versusScores[0] = own;
    road.m_versusScores[1] = rival;
    return true;
}
// The league table's figures (tools/devdata/resultsdata.h): a score digit's or sign's figure is a
// square on its middle in the digit's cell (the signs' kQuizCellPlus, kQuizCellMinus); -1 none.
int32_t LeagueFigure(const Frame& f, float x, float y)
{
    return CellIn(f, {int(x) - 2, int(y) - 2, int(x) + 2, int(y) + 2});
}
// A value as the table draws it at (x, y): its sign's figure at the sign's offset, then its digits'
// at theirs (the highest first). What the figures read is added to *seen (for the road's log).
bool LeagueNumberAt(const Frame& f, float x, float y, int32_t value, float sign, const std::vector<float>& digits,
                    std::string* seen)
{
    const int32_t s = LeagueFigure(f, x + sign, y);
    bool ok = s == (value < 0 ? wzdev::kQuizCellMinus : wzdev::kQuizCellPlus);
    *seen += s == wzdev::kQuizCellMinus ? "-" : s == wzdev::kQuizCellPlus ? "+" : "(" + std::to_string(s) + ")";
    std::string figures;
    int32_t a = value < 0 ? -value : value;
    for (size_t k = digits.size(); k-- > 0; a /= 10) {
        const int32_t d = LeagueFigure(f, x + digits[k], y);
        ok = ok && d == a % 10;
        figures.insert(0, d >= 0 && d <= 9 ? std::to_string(d) : "(" + std::to_string(d) + ")");
    }
    *seen += figures;
    return ok;
}
// A decided cell's score pair (at the cell's place): the row entrant's score left, the opponent's
// right, each drawn with the sign and digits of its class (below 10: sign, units; below 100: sign,
// tens, units) at the table's offsets. Scores of three digits are not read (their units stand under
// the result icon).
bool LeagueCellScores(const Frame& f, int32_t row, int32_t column, int32_t first, int32_t second, std::string* seen)
{
    const float x = wzdev::LeagueCellX(column), y = wzdev::LeagueRowY(row);
    const auto cls = [](int32_t v) { return std::abs(v) < 10 ? 2 : std::abs(v) < 100 ? 1 : 0; };
    if (cls(first) == 0 || cls(second) == 0) {
        return true;
    }
    const bool one = cls(first) == 1 ? LeagueNumberAt(f, x, y, first, -49.0f, {-38.0f, -23.0f}, seen)
                                     : LeagueNumberAt(f, x, y, first, -42.0f, {-31.0f}, seen);
    *seen += ":";
    const bool two = cls(second) == 1 ? LeagueNumberAt(f, x, y, second, 23.0f, {34.0f, 49.0f}, seen)
                                      : LeagueNumberAt(f, x, y, second, 30.0f, {41.0f}, seen);
    return one && two;
}
// After the first round, with the first VS's scores (own, rival) off its result: that VS's pair in
// the card player's cell (row 0, column 1) and, turned round, in the rival's (row 1, column 0); both
// rows' score differences (own - rival and its negation: the sign and digits at -11, 11 / -22, 0, 22
// / -33, -11, 11, 33 from the difference's place); and the four rows' placing badges (beside their
// differences, 40 pixels per row lower): the four placings, the card player's among the first two
// and the rival's among the last two when the card player won, the other way round when it lost (a
// winner of the round has 3 points, a loser none). What the step read is logged whenever it changes.
bool LeagueDifferenceAt(const Frame& f, int32_t row, int32_t diff, std::string* seen)
{
    const int32_t a = std::abs(diff);
    const float x = wzdev::kLeagueDiffX, y = wzdev::LeagueRowY(row);
    return a >= 100  ? LeagueNumberAt(f, x, y, diff, -33.0f, {-11.0f, 11.0f, 33.0f}, seen)
           : a >= 10 ? LeagueNumberAt(f, x, y, diff, -22.0f, {0.0f, 22.0f}, seen)
                     : LeagueNumberAt(f, x, y, diff, -11.0f, {11.0f}, seen);
}
bool LeagueFirstRoundFigures(Road& road, const Frame& f)
{
    const int32_t own = road.m_versusScores[0], rival = road.m_versusScores[1];
    std::string seen = "cells ";
    bool ok = LeagueCellScores(f, 0, 1, own, rival, &seen);
    seen += " / ";
    ok = LeagueCellScores(f, 1, 0, rival, own, &seen) && ok;
    seen += ", differences ";
    ok = LeagueDifferenceAt(f, 0, own - rival, &seen) && ok;
    seen += " / ";
    ok = LeagueDifferenceAt(f, 1, rival - own, &seen) && ok;
    int32_t placing[4] = {-1, -1, -1, -1};
    bool taken[4] = {};
    seen += ", badges";
    for (int32_t j = 0; j < 4; ++j) {
        const int x = int(wzdev::kLeagueDiffX + wzdev::kLeagueBadgeDX),
                  y = int(wzdev::LeagueRowY(j) + 40.0f * float(j));
        const int32_t cell = CellIn(f, {x - 8, y - 8, x + 8, y + 8});
        seen += " " + std::to_string(cell);
        placing[j] = cell - wzdev::kLeagueBadgeFirstCell;
        if (placing[j] < 0 || placing[j] > 3 || taken[placing[j]]) {
            ok = false;
            continue;
        }
        taken[placing[j]] = true;
    }
    ok =
        ok && (own == rival || (own > rival ? placing[0] <= 1 && placing[1] >= 2 : placing[0] >= 2 && placing[1] <= 1));
    static std::string last;
    if (seen != last) {
        last = seen;
        std::printf("the league table after the first round, scores %d:%d: %s\n", own, rival, seen.c_str());
    }
    return ok;
}

// The league road's card after its league's result (tools/devdata/leagueparams.h): rank 39 with
// experience past every amateur rank's threshold, in its league's fifth game after four fourth
// places, and past the game result's first-time explanations (one-time display flags 1 and 9).
// Whatever its placing, the game begins the first promotion exam (its league is the exam's
// minimum) and takes the card down a league (160 + this game's placing >= 5 x the down mark).
void LeagueRoadCard(std::vector<uint8_t>* image)
{
    std::vector<uint8_t>& card = *image;
    card[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevRoundRobinLeague;
    const uint64_t exp = 100000000;
    std::memcpy(&card[kStatusAt + offsetof(PlayerStatus, Exp)], &exp, sizeof exp);
    card[kStatusAt + offsetof(PlayerStatus, RankV3)] = uint8_t(wzdev::kDevLeagueRoadRank);
    card[kStatusAt + offsetof(PlayerStatus, LeaguePlayNum)] = 4;
    uint32_t flags = 0;
    std::memcpy(&flags, &card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], sizeof flags);
    flags |= 1u << 1 | 1u << 9;
    std::memcpy(&card[kStatusAt + offsetof(PlayerStatus, EtcDispFlag)], &flags, sizeof flags);
    // Four plays, each a fourth place (code 0; the ring's position of the last game is the play
    // count, 7 none).
    constexpr uint32_t kPlays = 4;
    std::memcpy(&card[offsetof(CICCardData, m_PlayData) + offsetof(PlayData, PlayNum)], &kPlays, sizeof kPlays);
    uint16_t ring[20];
    std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
    for (int32_t at = 1; at <= int32_t(kPlays); ++at) {
        ring[at / 5] = uint16_t(ring[at / 5] & ~(7u << (at % 5 * 3)));
    }
    std::memcpy(&card[kHistoryAt], ring, sizeof ring);
}

// The league verdict's figures (tools/devdata/gameoverdata.h): the round robin league's marks
// (leagueparams.h) as its conditions, the card's four fourth places after this game's placing, which
// the play-off bounds (the league's top two play it), and their average, ten times the mean placing.
bool VerdictFigures(Road& road, const Frame& f)
{
    const auto placing = [&](int32_t slot) {
        return PlateDigit(f, wzdev::kVerdictSlotX + wzdev::kVerdictSlotStep * float(slot), wzdev::kVerdictSlotY,
                          wzdev::kVerdictPlacingPlate, 0);
    };
    const int32_t own = placing(0);
    const bool top = National(road).m_playOff == 1;
    if (own < (top ? 1 : 3) || own > (top ? 2 : 4)) {
        return false;
    }
    for (int32_t slot = 1; slot < 5; ++slot) {
        if (placing(slot) != 4) {
            return false;
        }
    }
    const auto figure = [&](float x) {
        return PlateDigits(f, x, wzdev::kVerdictFiguresY, wzdev::kVerdictFigurePlates);
    };
    return figure(wzdev::kVerdictUpX) == wzdev::kDevRoundRobinLeagueUp &&
           figure(wzdev::kVerdictDownX) == wzdev::kDevRoundRobinLeagueDown &&
           figure(wzdev::kVerdictAverageX) == (4 * 4 + own) * 10 / 5;
}

TEST_F(RoadLeague, ACardPlayersNationalMatchIsARoundRobinOfOneAgainstOneVses)
{
    static_assert(
        5 * wzdev::kDevRoundRobinLeagueDown <= 4 * 40 + 10 && 5 * wzdev::kDevRoundRobinLeagueUp < 4 * 40 + 10 &&
            wzdev::kDevLicenceMinLeague[0] <= wzdev::kDevRoundRobinLeague &&
            wzdev::kDevLeagueRoadRankLeagues[0] < wzdev::kDevRoundRobinLeague && wzdev::kDevLeagueRoadRank == 39,
        "the league road's card goes down and begins the first exam on every course");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("league", 0x57A10009u, 0x36, 0x0102030Bu));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        LeagueRoadCard(&image);
        SimIcCard_SetData("league", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "league"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
    // The spans before the league's screens and its VSes' intros and results hold nothing the road
    // reads (the league screen came 2808 frames after the composition's title, the first VS's intro
    // 2580 after it, each VS's result 3792-4140 after its intro, the league screen after a VS some
    // 620 after its result): they run undrawn.
    steps.push_back({"the league's start: the league screen, its table, class and first match", 6000, RunUndrawn<1500>,
                     LeagueScreen, kStays});
    steps.push_back(
        {"the league's table: the four entrants' rows and columns, no VS decided", 740, nullptr, LeagueStart});
    steps.push_back(
        {"the league's detail list below the table: its pages' frames in their order", 300, nullptr, LeagueDetailList});
    // The first VS (its rule's tutorial comes first): the intro, then the genre select, the two
    // questions (the CPU answers them) and the versus result.
    steps.push_back({"the first VS: its versus intro, VS between the card's name and a CPU's", 6000, RunUndrawn<1400>,
                     PlayOffIntro, kStays});
    steps.push_back({"the first VS's intro: the character models' marks, the card's girl's and one of the rival's", 300,
                     nullptr, LeagueModelMarks});
    steps.push_back({"the first VS: its versus result, both names and score plates", 9000, RunUndrawn<2000>,
                     PlayOffResult, kStays});
    steps.push_back({"the first VS's result: its banner and both scores", 1200, nullptr, LeagueFirstResult});
    steps.push_back({"the first VS's result: its three statistic rows, both values and the better side's marker", 300,
                     nullptr, [](Road& road, const Frame& f) { return PlayOffResult(road, f) && VersusStatRows(f); }});
    // The other VS of the round (between two CPUs) is decided on the cabinet as the own one ends.
    steps.push_back({"after the first VS: the league screen, the first round's two VSes decided in their four "
                     "cells, the second round's not yet",
                     6000, RunUndrawn<330>, LeagueAfterTheFirstRound});
    steps.push_back({"after the first VS: its scores in both its cells, both rows' score differences, the four "
                     "placings' badges",
                     300, nullptr, [](Road& road, const Frame& f) {
                         return LeagueAfterTheFirstRound(road, f) && LeagueFirstRoundFigures(road, f);
                     }});
    steps.push_back({"the second VS: its versus intro", 9000, nullptr, PlayOffIntro, kStays});
    // Each VS's intro makes its own models (they went with the first VS's).
    steps.push_back({"the second VS's intro: the character models' marks again", 300, nullptr, LeagueModelMarks});
    steps.push_back({"the second VS: its versus result, both names and score plates", 9000, RunUndrawn<2000>,
                     PlayOffResult, kStays});
    steps.push_back({"after the second VS: the league screen, the first two rounds decided, the third not yet", 6000,
                     RunUndrawn<330>, LeagueAfterTheSecondRound});
    steps.push_back({"the third VS: its versus intro", 9000, nullptr, PlayOffIntro, kStays});
    steps.push_back({"the third VS: its versus result, both names and score plates", 9000, RunUndrawn<2000>,
                     PlayOffResult, kStays});
    // After the last VS the league's qualifying result: its board, the four placings' plates
    // brought up one by one.
    steps.push_back({"after the third VS, picture by picture: the league's result board, no waiting form before it",
                     6000, nullptr, LeagueResultAfterNoWaitingForm});
    steps.push_back({"after the third VS: every picture judged, none with the league table", 1, nullptr,
                     EveryPictureWithoutTheTable});
    steps.push_back({"the league's result: the four placings' plates", 1200, nullptr,
                     [](Road& road, const Frame& f) { return QualifyingBoard(road, f) && QualifyingPlates(f); }});
    // The top two of the league play the play-off, a VS of its own against the other (a CPU): the
    // own player, who does not answer, is among them unless two CPUs answered better. Its quiz
    // type choice decides itself at the end of its count-down.
    steps.push_back({"the play-off's quiz type choice, or the game result", 6000, nullptr, PlayOffOrGameResult});
    steps.push_back({"the play-off: its versus intro", 6000, nullptr, [](Road& road, const Frame& f) {
                         return National(road).m_playOff == 0 || PlayOffIntro(road, f);
                     }});
    // Its result came 2919 frames after its intro, and then stays (as the national match's play-off).
    steps.push_back({"the play-off: its versus result", 9000, PlayOffUndrawn<1800>,
                     [](Road& road, const Frame& f) { return National(road).m_playOff == 0 || PlayOffResult(road, f); },
                     kStays});
    // The game result (LeagueRoadCard): the exam's announcement after the experience page, then
    // the league's verdict with its demotion panel.
    steps.push_back({"the game result: the promotion exam's announcement", 9000, nullptr,
                     [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLicenceNoticeMark) &&
                                !PageMark(f, wzdev::kResultNoQualifyMark);
                     },
                     kStays});
    steps.push_back({"the league's verdict: its conditions' marks, the five placings and their average", 3000, nullptr,
                     VerdictFigures});
    steps.push_back({"the league's verdict: its demotion panel", 3000, nullptr, [](Road&, const Frame& f) {
                         return PageMark(f, wzdev::kResultLeagueJudgeMark) &&
                                PageMark(f, wzdev::kResultLeagueDownMark) && !PageMark(f, wzdev::kResultLeagueUpMark);
                     }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
    // Every VS of the credit is against a CPU and passes its tutorial (shown or not), counted as a
    // CPU's, none as the store fight's: the league's three and the play-off where it came. A
    // card player's play-off is counted as one.
    const int playOffs = m_playOff == 1 ? 1 : 0;
    ExpectExtraCounters({ExtraCounterLine("PLAY OFF CARD USER", playOffs)},
                        {ExtraCounterLine("CPU TUTORIAL", 3 + playOffs), ExtraCounterLine("SHOP TUTORIAL", 0)});
}

// ---- the survival battle: a card of the league group whose national match is always the survival
// battle (tools/devdata/battletypeparams.h). Every seat starts with the life of one stake, so at
// the first question every seat is in danger: each avatar's surprise reaction plays its scene, whose
// mark (tools/devdata/charadata.h) stands over the stage; when it is gone, the own player's icon
// (the four-player start's effect 70) shows above seat 0's avatar. The road stops there.
class RoadSurvival : public RoadNational {};

// The window's lower left, where no panel of the quiz screen stands at the first question, below the
// outer podium's front: the stage behind the panels, black but for the reactions' marks.
constexpr wztest::Box kSurvivalStage = {20, 464, 240, 560};
int32_t SurpriseMarkPixels(const Frame& f)
{
    return int32_t(wztest::ColourPixels(f, kSurvivalStage, wzdev::kCharaSurpriseColour & 0xFFFFFFu));
}
bool SurpriseMark(Road&, const Frame& f)
{
    const int32_t area = (kSurvivalStage.x1 - kSurvivalStage.x0 + 1) * (kSurvivalStage.y1 - kSurvivalStage.y0 + 1);
    return SurpriseMarkPixels(f) >= area * 9 / 10;
}
bool SurpriseOver(Road&, const Frame& f) { return SurpriseMarkPixels(f) == 0; }
// The own player's icon (effect 70 from the four-player start, kept until the round's end): its
// plate above seat 0's avatar (the plate's bottom over the top of the avatar's box), nothing of it
// higher up, the avatar below it.
bool OwnIconAboveSeatZero(Road&, const Frame& f)
{
    static_assert(wzdev::kCharaFourIconPlate[3] < wzdev::kCharaFourSeatBox[0][1], "the plate above the avatar");
    const int32_t* p = wzdev::kCharaFourIconPlate;
    const wztest::Box inner = {p[0] + 8, p[1] + 5, p[2] - 8, p[3] - 5};
    const wztest::Box above = {p[0], p[1] - 20, p[2], p[1] - 6};
    const uint32_t plate = wzdev::kCharaIconPlateColour & 0xFFFFFFu;
    const int area = (inner.x1 - inner.x0 + 1) * (inner.y1 - inner.y0 + 1);
    // The name's letters (printed on a continue) may cover part of the plate.
    return wztest::ColourPixels(f, inner, plate) * 10 >= area * 4 && wztest::ColourPixels(f, above, plate) == 0 &&
           wztest::ColourPixels(f, FourSeatBox(0), wzdev::kCharaSkinColour & 0xFFFFFFu) >= 1500;
}

TEST_F(RoadSurvival, ACardPlayersNationalMatchIsTheSurvivalBattleWhoseSeatsReactInDanger)
{
    static_assert(wzdev::kDevSurvivalLeague >= 10 && wzdev::kDevSurvivalLeague <= 12 &&
                      (wzdev::kDevSurvivalLeague - 1) / 3 + 1 == wzdev::kDevSurvivalLeagueGroup &&
                      wzdev::kDevSurvivalStartLife <= wzdev::kDevSurvivalStake,
                  "the card's league is of the survival group, and its first life is one stake");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("survival", 0x57A1000Cu, 0x36, 0x0102030Du));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevSurvivalLeague;
        SimIcCard_SetData("survival", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "survival"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
    // The survival battle's start (the rule, the lives counted up), then the first question. The
    // composition's players and the picture break before it (the national road reads them) run
    // undrawn: the question came 4,400 frames after the composition's title.
    steps.push_back({"the first question: every seat in danger, the avatars' surprise reaction's mark", 9000,
                     RunUndrawn<2800>, SurpriseMark});
    // A reaction plays once (the development scenes' 120 frames) and is dropped at its end.
    steps.push_back({"the surprise played: its mark gone", 900, nullptr, SurpriseOver});
    steps.push_back({"the own player's icon: its plate above seat 0's avatar", 300, nullptr, OwnIconAboveSeatZero});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- a round title: a card of the league group whose national match seats a CPU shown as a
// player and opens on the avoid-the-same-answer quiz (tools/devdata/fourstartparams.h), the kind of
// the development catalogue's level-1 round title that asks for no grade. The player data server
// knows one first place of the card in that kind (a grade), so beside the CPU shown as a player the
// card earns the title at the first round's end. Nobody picks a right place there (the development
// CPUs never do, the own player picks none), so the own player shares the first place: the round
// result presents it with the own name on the winner's board and the earned title's plate. The road
// stops there.
class RoadRoundTitle : public RoadNational {};

constexpr uint32_t kRoundTitleAccessCode = 0x0102030Fu;
void WriteRoundTitleRecords(const std::string& dir)
{
    CQuizPlayData four;
    four.Init(wzdev::kDevShownCpuFirstKind);
    four.RankNum[0].Value = 1;
    four.HumanRankHistory.Push(0);
    uint32_t words[FAKE_CARD_QUIZ_WORDS] = {};
    four.Pack(words);
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(FakeCards_QuizLine(kRoundTitleAccessCode, wzdev::kDevShownCpuFirstKind, words).c_str(), out);
    std::fclose(out);
}
// The earned title's plate (tools/devdata/titleplatedata.h, the large kind) at the winner's board's
// element 10 (roundresultdata.h), the title's name written across it.
bool RoundTitlePlate(const Frame& f)
{
    return Covers(f,
                  SpriteBox(wzdev::kRoundTitlePlateX, wzdev::kRoundTitlePlateY, wzdev::kTitlePlateLargeW,
                            wzdev::kTitlePlateLargeH),
                  wzdev::kTitlePlateCell, 50);
}

TEST_F(RoadRoundTitle, ACardPlayerSharingTheFirstRoundsFirstPlaceIsShownTheRoundTitleItEarned)
{
    static_assert(wzdev::kDevShownCpuLeague >= 1 && wzdev::kDevShownCpuLeague <= 3 &&
                      (wzdev::kDevShownCpuLeague - 1) / 3 + 1 == wzdev::kDevShownCpuLeagueGroup,
                  "the card's league is of the group that seats a CPU shown as a player, below league 4");
    static_assert(wzdev::kDevShownCpuFirstKindTitle / 10 == 6 && wzdev::kDevShownCpuFirstKind == 17,
                  "the first round's kind is the one of the title's family");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("roundtitle", 0x57A1000Eu, 0x36, kRoundTitleAccessCode));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kStatusAt + offsetof(PlayerStatus, League)] = wzdev::kDevShownCpuLeague;
        // The card has met the kind before: its rule explanation is not shown again.
        constexpr int32_t kind = wzdev::kDevShownCpuFirstKind;
        image[kStatusAt + offsetof(PlayerStatus, TutorialDisp) + kind / 8] |= uint8_t(1u << (kind % 8));
        SimIcCard_SetData("roundtitle", 0, wztest::CardBlock(image));
    });
    WriteRoundTitleRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
    m_cardPlayer = true;
    g_ownPlateName = kCardName;
    m_run.Start({}, {{"WZ_CARD", "roundtitle"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
    // The composition, the title match's stake, the first round's two questions. The result's board
    // stands a short while: every picture of it is judged, however slowly the machine shows them.
    // It came 4,300 frames after the composition's title; the composition and the picture break
    // before the questions (the national road reads them) run undrawn.
    steps.push_back({"the first round: its result", 15000, RunUndrawn<2800>, RoundResult, kStays});
    steps.push_back({"the first round's result: the shared first place, the own name on the winner's board and the "
                     "earned title's plate",
                     900, nullptr,
                     [](Road& road, const Frame& f) { return OwnFirstPlaceBanner(road, f) && RoundTitlePlate(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
} // namespace roadkit
