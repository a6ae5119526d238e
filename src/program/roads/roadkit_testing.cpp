// roadkit_testing.cpp -- the road kit: the fixture, the shared steps and window reads
#include "program/roads/roadkit_testing.h"

#include <X11/keysym.h>

#include <dirent.h>
#include <sys/stat.h>
#include <time.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <iterator>
#include <numeric>
#include <sstream>

#include "hostsim/sim_icreader.h"
#include "quizdata/quizkindnames.h"
#include "testing/cabinetkit.h"
#include "testing/paths_testing.h"
#include "tools/devdata/attractdata.h"
#include "tools/devdata/carddata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/chrselectdata.h"
#include "tools/devdata/dialogdata.h"
#include "tools/devdata/entrydata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/prorankingdata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/devdata/rankingdata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/storefightdata.h"
#include "tools/devdata/tabledata.h"
#include "tools/devdata/titlematchdata.h"
#include "tools/devdata/vipcardparams.h"
#include "tools/devdata/widgetsdata.h"

namespace roadkit {

namespace {

using wztest::kCreditOverlay;
// The numbers of a comma-separated list ("" or null: none).
std::vector<size_t> StepList(const char* text)
{
    std::vector<size_t> numbers;
    for (const char* at = text; at != nullptr && *at != '\0';) {
        char* end = nullptr;
        const unsigned long n = std::strtoul(at, &end, 10);
        if (end == at) {
            break;
        }
        numbers.push_back(size_t(n));
        at = *end == ',' ? end + 1 : end;
    }
    return numbers;
}
// How far a measured step's screen is followed after it was seen.
constexpr int64_t kStaysMeasured = 6000;

// Seconds on the monotonic clock (the steps' frame rates only).
double Seconds()
{
    timespec t;
    clock_gettime(CLOCK_MONOTONIC, &t);
    return double(t.tv_sec) + double(t.tv_nsec) * 1e-9;
}
constexpr int32_t kNetworkIconCell = 4;
// ---- the avatars on the window (tools/devdata/charadata.h): the development avatar is a box of its
// parts' colours, of which the window shows the skin-coloured hands.
constexpr int kAvatarPixels = 2000;
// ---- the character select (the guest's): the boy and the girl where the development data draws
// them, each in its own cell (tools/devdata/chrselectdata.h); their avatars stand in the trunk's
// scene outside them (OuterAvatars).
wztest::Box ChoiceBox(float x)
{
    const int hw = int(wzdev::kChrSelectChoiceW / 2) - 8, hh = int(wzdev::kChrSelectChoiceH / 2) - 8;
    const int y = int(wzdev::kChrSelectChoiceY);
    return {int(x) - hw, y - hh, int(x) + hw, y + hh};
}
// The girl clicked (press and release in one frame) once the screen takes touches (its boxes' first
// clip played).
void ClickGirl(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchWords(road, wzdev::kChrSelectGirlWords, wztest::kWholeWindow, wzdev::kChrSelectChoiceScale, true);
}
// The card mode's panel as the development data draws it: the guest button and the card button,
// each in its own colour where its touch area is.
bool CardModePanel(Road& road, const Frame& f)
{
    return CardButton(f, kCardGuest) == kButtonOn && CardButton(f, kCardPlay) == kButtonOn && CardPricesShown(road, f);
}
// The card mode's count-down as the general bar shows it: 21 seconds shown as 20 (the bar shows its
// digits from its 30th frame on), then running down. The panel's buttons may come after the bar's
// first second (their banks load beside the frames, and a late load had the step begin at 18), so
// the first second is watched from the start's click on (a digit read in a fade is no second of
// it); 19 is still taken as its first second seen late.
void WatchCardModeFirstCount(Road& road, const Frame& f)
{
    if (road.m_cardModeFirstCount < 0) {
        const int32_t n = BarCountdown(f);
        road.m_cardModeFirstCount = n >= 10 && n <= 30 ? n : -1;
    }
}
const RoadStep kCardModeCount = {"the card mode's count-down: 20",
                                 120,
                                 nullptr,
                                 [](Road& road, const Frame& f) {
                                     WatchCardModeFirstCount(road, f);
                                     return road.m_cardModeFirstCount == 20 || road.m_cardModeFirstCount == 19;
                                 },
                                 false,
                                 [](Road& road, const Frame& f) {
                                     return "first second " + std::to_string(road.m_cardModeFirstCount) + ", now " +
                                            std::to_string(BarCountdown(f));
                                 }};
const RoadStep kCardModeCountsDown = {"the count-down runs: 18", 600, nullptr,
                                      [](Road&, const Frame& f) { return BarCountdown(f) == 18; }};
bool Filled(const Frame& f, int32_t cell) { return CellPixels(f, kMiddle, cell) > kFilled; }
// The board ids' lines, size 40 (the printer's cell is 32), centred at y 620 and 660.
bool BoardIds(const Frame& f)
{
    const Frame inv = Inverted(f);
    return FindText(inv, "MAIN BD ID", nullptr, {0, 590, wztest::kWindowWidth - 1, 645}, 1.25f) &&
           FindText(inv, "BASE BD ID", nullptr, {0, 632, wztest::kWindowWidth - 1, 688}, 1.25f);
}
// Without the warning file the bar shows no credits, with it again the two.
const RoadStep kNoWarningBar = {"no warning file: no bar", 240, [](Road& road) { road.Warning(false); },
                                [](Road&, const Frame& f) { return !CreditGlyph(f, 2); }};
const RoadStep kWarningBar = {"the warning file: the bar with two credits", 240, [](Road& road) { road.Warning(true); },
                              [](Road&, const Frame& f) { return BarCredits2(f); }, kStays};
// The question's line stands between the two players' score boxes (235-770, 96-150) and comes in
// ten characters a second: lit pixels 110 pixels in (four characters or more), and none just below
// the line (a fade lights all), mean its first characters are there. Read cheaply, as the buzzer is
// due before the CPU's press (a second into the question).
bool QuestionComing(Road&, const Frame& f)
{
    return f.LitIn({345, 100, 380, 145}) > 20 && f.LitIn({300, 160, 740, 190}) == 0;
}
// The question's text: the printer's size 36 (1.125 of its own, 28 pixels from one full-width
// character to the next), narrowed to 35 columns.
constexpr float kQuestionScale = 1.125f;
constexpr float kQuestionAdvance = 28.0f * kQuestionScale;
constexpr int kQuestionColumns = 35;
constexpr float kNarrowingSlack[] = {1.0f, 0.99f, 1.01f, 0.98f, 1.02f, 0.97f, 1.03f};
// A narrowed glyph's strokes may fall on other rows too: a character not found at the line's height
// is looked for a little shorter and taller.
constexpr float kHeightSlack[] = {1.0f, 0.94f, 1.02f};
} // namespace

// Glyphs narrowed to a half and less keep strokes of a pixel, which fall differently for each
// character: they are found one by one.
bool LineCharacters(const Frame& f, const std::string& text, size_t count, wztest::Box within, float scale,
                    float scaleX, float advance)
{
    for (size_t n = 0; n < count; ++n) {
        const std::string c = wztest::SjisPart(text, n, 1);
        wztest::TextSpot at;
        const bool found = std::any_of(std::begin(kHeightSlack), std::end(kHeightSlack), [&](float height) {
            return std::any_of(std::begin(kNarrowingSlack), std::end(kNarrowingSlack), [&](float slack) {
                return FindText(f, c, &at, within, scale * height, scaleX * slack);
            });
        });
        if (!found) {
            return false;
        }
        const int next = at.x + int(c.size() == 1 ? advance / 2.0f : advance);
        const int cell = int(32.0f * scaleX) + 1;
        within = {next - 3, at.y - 2, next + cell + 3, at.y + int(32.0f * scale) + 2};
    }
    return true;
}

// Nothing covers the line's start: the score figures stand clear of it.
bool QuestionText(const Frame& f, const wztest::RoadQuestion& q)
{
    const float narrowing = wztest::SjisNarrowing(q.text, kQuestionColumns);
    const int step = int(kQuestionAdvance * narrowing);
    return LineCharacters(f, q.text, 3, {232, 80, 240 + 4 * step, 150}, kQuestionScale, kQuestionScale * narrowing,
                          float(step));
}

namespace {
// The answer panels: one of the development data's buzzer questions, told by its choices and its
// text, and its right answer where the panel draws it.
bool AnswerPanels(Road& road, const Frame& f)
{
    if (f.LitIn({300, 385, 724, 415}) < 30) {
        return false; // no text on the first choice's button yet
    }
    for (const wztest::RoadQuestion& q : road.Questions()) {
        wztest::TextSpot right;
        if (!FindText(f, q.right, &right, kPanels) ||
            std::none_of(q.wrongs.begin(), q.wrongs.end(),
                         [&](const std::string& w) { return FindText(f, w, nullptr, kPanels); })) {
            continue;
        }
        if (!QuestionText(f, q)) {
            continue;
        }
        road.m_pQuestion = &q;
        road.m_rightAnswer = right;
        return true;
    }
    return false;
}
} // namespace

// A podium's board as the development podium shows it (tools/devdata/tabledata.h): the board
// (the shown sprite's cell) found in the box as the bounding box of its colour's pixels, its plates
// at their shares of its width and height, the words white on them at the board's scale.
bool PodiumBoard(const Frame& f, const wztest::Box& b, int32_t cell, wztest::Box* board)
{
    const uint32_t c = wzdev::QuizCellColour(cell);
    wztest::Box found = {b.x1, b.y1, b.x0, b.y0};
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const uint32_t p = f.At(x, y);
            bool near = true;
            for (int shift : {0, 8, 16}) {
                const int d = int((p >> shift) & 0xFF) - int((c >> shift) & 0xFF);
                near = near && d >= -8 && d <= 8;
            }
            if (near) {
                found = {std::min(found.x0, x), std::min(found.y0, y), std::max(found.x1, x), std::max(found.y1, y)};
                ++n;
            }
        }
    }
    *board = found;
    // A board the window shows whole (a part of it covered would give its places wrong).
    const int w = found.x1 - found.x0 + 1, h = found.y1 - found.y0 + 1;
    return n >= 200 && h >= 20 && w >= 2 * h;
}
// The word of those given that stands best on the plate of a board of w x h sprite pixels whose
// middle is (cx, cy) sprite pixels off the board's and whose size is pw x ph, its words at the
// sprite's scale: its index, -1 none.
int32_t BoardWord(const Frame& f, const wztest::Box& board, float w, float h, float cx, float pw, float ph, float scale,
                  const std::vector<std::string>& words)
{
    const float bw = float(board.x1 - board.x0 + 1), bh = float(board.y1 - board.y0 + 1);
    const float sx = bw / w, sy = bh / h;
    const float mx = float(board.x0) + (w / 2.0f + cx) * sx, my = float(board.y0) + bh / 2.0f;
    const wztest::Box plate = {int(mx - pw / 2.0f * sx) - 2, int(my - ph / 2.0f * sy) - 2, int(mx + pw / 2.0f * sx) + 2,
                               int(my + ph / 2.0f * sy) + 2};
    // The board's box takes in its slant, and its nearer side is the larger: the words stand smaller
    // on it than the box's height gives, wider or narrower than its width gives, so a few scales
    // about them are tried.
    std::vector<float> matches(words.size(), 0.0f);
    float most = 0.0f;
    for (float ky : {0.7f, 0.8f, 0.9f}) {
        for (float kx : {0.65f, 0.8f, 0.95f, 1.1f, 1.25f}) {
            for (size_t i = 0; i < words.size(); ++i) {
                const float match = wztest::TextMatch(f, words[i], plate, scale * sy * ky, scale * sx * kx);
                matches[i] = std::max(matches[i], match);
                most = std::max(most, match);
            }
        }
    }
    // A word inside a longer one ("4" in "40") stands on the longer's plate as well as the longer
    // does: of the words that stand about as well as the best, the longest is the one shown.
    int32_t best = -1;
    for (size_t i = 0; i < words.size(); ++i) {
        if (matches[i] > 0.0f && matches[i] >= most - 0.05f &&
            (best < 0 || words[i].size() > words[size_t(best)].size() ||
             (words[i].size() == words[size_t(best)].size() && matches[i] > matches[size_t(best)]))) {
            best = int32_t(i);
        }
    }
    return best;
}
namespace {

// The number a number's digit places show (three unless given), read from the highest (digitAt(0))
// to the ones (digitAt(places - 1)): each the digit drawn there or -1 for a clear place. The places a number lacks are
// clear above it; false for no digit at all or a clear place inside the number.
const std::vector<std::string> kDigitWords = {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9"};
bool PlacesNumber(const std::function<int32_t(int32_t)>& digitAt, int32_t* value, int32_t places = 3)
{
    bool begun = false;
    *value = 0;
    for (int32_t i = 0; i < places; ++i) {
        const int32_t d = digitAt(i);
        if (d < 0 && begun) {
            return false;
        }
        begun = begun || d >= 0;
        *value = d >= 0 ? 10 * *value + d : *value;
    }
    return begun;
}

} // namespace

bool PodiumScore(const Frame& f, const wztest::Box& b, int32_t* score)
{
    wztest::Box board;
    if (!PodiumBoard(f, b, wzdev::kTableScoreCell, &board)) {
        return false;
    }
    const auto place = [&](int32_t element, const std::vector<std::string>& words) {
        return BoardWord(f, board, 96.0f, 48.0f, wzdev::kTableDigitPlaceX[element - 1], float(wzdev::kTableDigitPlateW),
                         float(wzdev::kTableDigitPlateH), wzdev::kTableDigitScale, words);
    };
    int32_t value = 0;
    if (!PlacesNumber([&](int32_t i) { return place(3 - i, kDigitWords); }, &value)) {
        return false;
    }
    *score = place(4, {"-"}) == 0 ? -value : value;
    return true;
}
bool MonitorTitlePage(const Frame& f, const wztest::Box& b)
{
    wztest::Box board;
    return PodiumBoard(f, b, wzdev::kTableTitleCell, &board);
}
bool MonitorPageRoot(const Frame& f, const wztest::Box& b, int32_t cell)
{
    return wztest::CellPixels(f, b, cell) >= 200;
}
bool MonitorPageFigure(const Frame& f, const wztest::Box& b, int32_t* figure)
{
    wztest::Box root;
    if (!PodiumBoard(f, b, wzdev::kTableTitleCell, &root)) {
        return false;
    }
    const auto place = [&](int32_t element) {
        return BoardWord(f, root, wzdev::kTableTitleW, wzdev::kTableTitleH, wzdev::kTableTitlePlaceX[element - 1],
                         float(wzdev::kTableTitlePlateW), float(wzdev::kTableTitlePlateH), wzdev::kTableTitleDigitScale,
                         kDigitWords);
    };
    return PlacesNumber([&](int32_t i) { return place(3 - i); }, figure);
}
std::vector<int32_t> MonitorFigurePlaces(const Frame& f, const wztest::Box& b, const wzdev::TableMonitorFigure& figure,
                                         const std::vector<std::string>& words)
{
    wztest::Box root;
    if (!PodiumBoard(f, b, figure.cell, &root)) {
        return {};
    }
    const wzdev::DigitPlates& p = figure.plates;
    std::vector<int32_t> places;
    for (int32_t i = 0; i < p.places; ++i) {
        places.push_back(BoardWord(f, root, figure.w, figure.h, wzdev::DigitPlateX(p, i), float(p.plateW),
                                   float(p.plateH), p.scale, words));
    }
    return places;
}
const std::vector<std::string>& DigitWords() { return kDigitWords; }
const std::vector<std::string>& ClassWords()
{
    static const std::vector<std::string> words = [] {
        std::vector<std::string> w;
        for (int32_t c = 0; c < 50; ++c) {
            w.push_back(std::to_string(c));
        }
        return w;
    }();
    return words;
}
namespace {

// The podiums' boards in a one-against-one match: the own seat's left, the rival's right.
constexpr wztest::Box kOwnPodiumBoard = {110, 410, 340, 530}, kRivalPodiumBoard = {690, 410, 920, 530};
// The screens into a match, by the cells of their development sheets (tools/devdata/flowdata.h):
// the tutorial's window (cell 12) in the middle and the own genre window (cell 6) left of the
// middle once chosen.
constexpr int32_t kTutorialWindowCell = 12, kOwnGenreWindowCell = 6;
// In a two-player tutorial the question window (cell 12 too, 272-752 x 250-410) opens inside the
// tutorial's window: the tutorial's own window is told by its part above the question window, so
// that the first question's window after the intro is not taken for it.
bool TutorialWindowAboveTheQuestion(Road& road, const Frame& f)
{
    return TutorialWindow(road, f) && CellPixels(f, wztest::Box{350, 200, 680, 244}, kTutorialWindowCell) > 8000;
}
// The own genre window's inside (its title, the chosen genre's name, on it).
constexpr wztest::Box kOwnGenreWindowBox = {140, 280, 460, 488};
bool OwnGenreWindow(const Frame& f) { return CellPixels(f, kOwnGenreWindowBox, kOwnGenreWindowCell) > 20000; }
// ---- the store fight's own VS result, by its development boards and glyphs
// (tools/devdata/storefightdata.h): after the first VS the round board (Round1End, cell 15) with
// both round scores on its row; after a later VS the totals' board (PtBase, cell 4, and Round2End,
// cell 6, at the same place) with the first round's scores above the second round's and the
// totals below them.
constexpr wztest::Box kStoreFightBoard = {int(wzdev::kStoreFightBoardX) - 150, int(wzdev::kStoreFightBoardY) - 28,
                                          int(wzdev::kStoreFightBoardX) + 150, int(wzdev::kStoreFightBoardY) + 28};
// A score as the VS result's glyphs show it on a row: squares of their cells, left to right, an
// optional minus sign, one to three digits and the unit mark, read along a row below the glyphs'
// middle (where the dot of their root stands) left (own) or right (rival) of the boards.
bool StoreFightScore(const Frame& f, float y, bool rival, int32_t* score)
{
    const int row = int(y) + int(wzdev::kStoreFightGlyphPixels) / 4;
    const int x0 = rival ? kStoreFightBoard.x1 + 12 : 24,
              x1 = rival ? wztest::kWindowWidth - 24 : kStoreFightBoard.x0 - 12;
    std::vector<int32_t> runs;
    int32_t last = -1, length = 0;
    for (int x = x0; x <= x1 + 1; ++x) {
        int32_t cell = -1;
        if (x <= x1) {
            const uint32_t p = f.At(x, row);
            for (int32_t c = 0; c <= wzdev::kStoreFightUnitCell && cell < 0; ++c) {
                const uint32_t want = wzdev::QuizCellColour(c);
                bool near = true;
                for (int shift : {0, 8, 16}) {
                    const int d = int((p >> shift) & 0xFF) - int((want >> shift) & 0xFF);
                    near = near && d >= -8 && d <= 8;
                }
                cell = near ? c : -1;
            }
        }
        if (cell == last) {
            ++length;
            continue;
        }
        if (last >= 0 && length >= 8) {
            runs.push_back(last);
        }
        last = cell;
        length = 1;
    }
    if (runs.size() < 2 || runs.back() != wzdev::kStoreFightUnitCell) {
        return false;
    }
    runs.pop_back();
    const bool minus = runs.front() == wzdev::kStoreFightMinusCell;
    if (minus) {
        runs.erase(runs.begin());
    }
    if (runs.empty() || runs.size() > 3) {
        return false;
    }
    int32_t value = 0;
    for (const int32_t d : runs) {
        if (d > 9) {
            return false;
        }
        value = 10 * value + d;
    }
    *score = minus ? -value : value;
    return true;
}
// After the first VS: the round board and both scores, the own one holding the right answer's 10
// at least; kept for the totals after the next VS.
bool StoreFightRoundResult(Road& road, const Frame& f)
{
    int32_t own = 0, rival = 0;
    if (CellPixels(f, kStoreFightBoard, wzdev::kStoreFightBoardCell) < 8000 ||
        !StoreFightScore(f, wzdev::kStoreFightScoreY, false, &own) ||
        !StoreFightScore(f, wzdev::kStoreFightScoreY, true, &rival) || own < 10) {
        return false;
    }
    road.m_versusScores[0] = own;
    road.m_versusScores[1] = rival;
    return true;
}
// After the second VS: the totals' board, the first round's scores as the first VS's result showed
// them, and each side's total counted up to its two rounds' sum.
bool StoreFightTotals(Road& road, const Frame& f)
{
    if (CellPixels(f, kStoreFightBoard, wzdev::kStoreFightBoardCell) != 0 ||
        CellPixels(f, kStoreFightBoard, wzdev::kStoreFightTotalsCell) +
                CellPixels(f, kStoreFightBoard, wzdev::kStoreFightRound2Cell) <
            8000) {
        return false;
    }
    int32_t seconds[2] = {};
    for (const bool rival : {false, true}) {
        int32_t first = 0, second = 0, total = 0;
        if (!StoreFightScore(f, wzdev::kStoreFightRound1ScoreY, rival, &first) ||
            !StoreFightScore(f, wzdev::kStoreFightRound2ScoreY, rival, &second) ||
            !StoreFightScore(f, wzdev::kStoreFightTotalScoreY, rival, &total) ||
            first != road.m_versusScores[rival ? 1 : 0] || total != first + second) {
            return false;
        }
        seconds[rival ? 1 : 0] = second;
    }
    road.m_secondVsScores[0] = seconds[0];
    road.m_secondVsScores[1] = seconds[1];
    road.m_secondVsRead = true;
    return true;
}
// ---- the store fight's total result, by its development board (tools/devdata/storefightdata.h):
// the menu's total result (cell 11) after the last VS.
constexpr wztest::Box kStoreFightTotal = {int(wzdev::kStoreFightTotalX) - 150, int(wzdev::kStoreFightTotalY) - 40,
                                          int(wzdev::kStoreFightTotalX) + 150, int(wzdev::kStoreFightTotalY) + 40};
} // namespace
StoreFightRecord StoreFightRecordFigures(const Frame& f)
{
    const auto figure = [&](float x, const char* label) -> int32_t {
        const wztest::Box box =
            SpriteBox(x, wzdev::kStoreFightRecordY, wzdev::kStoreFightFigureW, wzdev::kStoreFightFigureH, 0);
        if (!FindText(f, label, nullptr, box, wzdev::kStoreFightFigureScale)) {
            return -1;
        }
        return PlateDigits(f, x + wzdev::kStoreFightFigureDigitsDx, wzdev::kStoreFightRecordY,
                           wzdev::kStoreFightFigurePlates);
    };
    return {figure(wzdev::kStoreFightWinX, wzdev::kStoreFightWinWords),
            figure(wzdev::kStoreFightLoseX, wzdev::kStoreFightLoseWords),
            figure(wzdev::kStoreFightDrawX, wzdev::kStoreFightDrawWords)};
}
int32_t ResultPlatesSay(const Frame& f, const ResultPlateMoves& moves)
{
    const auto plate = [&](float x, float y, uint32_t ground, const char* words) {
        return PlateState(f, SpriteBox(x, y, wzdev::kQuizResultPlateW, wzdev::kQuizResultPlateH), ground, words,
                          1.0f) == kButtonOn;
    };
    const float x = wzdev::kQuizResultPlateX, y = wzdev::kQuizResultPlateY + moves.dy;
    const auto sides = [&](bool won) {
        const uint32_t win = wzdev::kQuizResultWinnerGround, lose = wzdev::kQuizResultLoserGround;
        const char *winWords = wzdev::kQuizResultWinnerWords, *loseWords = wzdev::kQuizResultLoserWords;
        return plate(x + moves.ownDx, y, won ? win : lose, won ? winWords : loseWords) &&
               plate(x + moves.rivalDx, y, won ? lose : win, won ? loseWords : winWords);
    };
    if (sides(true)) {
        return kPlatesWon;
    }
    if (sides(false)) {
        return kPlatesLost;
    }
    return plate(wzdev::kQuizResultDrawX + moves.drawDx, wzdev::kQuizResultPlateY + moves.drawDy,
                 wzdev::kQuizResultDrawGround, wzdev::kQuizResultDrawWords)
               ? kPlatesDrawn
               : kPlatesNone;
}
namespace {
bool StoreFightTotalResult(Road&, const Frame& f)
{
    // A player's first match against the CPU (the guest, the road card): the record after it, one
    // match won, lost or drawn (no draws: no figure of them).
    const StoreFightRecord r = StoreFightRecordFigures(f);
    // The result's plates say it: the own one left, the CPU's 516 right of it, both raised 16; a
    // draw's alone, 270 right of its place.
    const int32_t said = ResultPlatesSay(f, {0.0f, 516.0f, -16.0f, 270.0f, 0.0f});
    const bool plates = said == (r.wins == 1 ? kPlatesWon : r.losses == 1 ? kPlatesLost : kPlatesDrawn);
    return CellPixels(f, kStoreFightTotal, wzdev::kStoreFightTotalCell) > 12000 && r.wins >= 0 && r.losses >= 0 &&
           r.wins + r.losses + std::max(r.draws, 0) == 1 && (r.draws == 1) == (r.wins + r.losses == 0) && plates;
}
// Keys the cabinet has no control for, at the attract mode: nothing changes (no credit, no start).
const RoadStep kUnknownKeys = {
    "unknown keys: nothing", 600,
    [](Road& road) {
        for (const uint32_t key : {XK_a, XK_3, XK_space, XK_Escape, XK_F5, XK_Left}) {
            road.Run().Tap(key);
        }
        road.Run().RunFrames(60);
    },
    [](Road&, const Frame& f) { return AttractTitle(f) && !CreditGlyph(f, 1) && !CreditGlyph(f, 2); }};
// The record window low left of the middle, from the presentation on (the small items along the bottom
// edge and the record's parts cover its lower rows in places), with its title over it while the
// title fade stands: "ＣＯＭとの対戦成績", white, 48 x 48 (the printer's cell 32), centred 48 pixels
// above the window's root element, on the dark ground above the window.
constexpr wztest::Box kStoreFightRecord = {int(wzdev::kStoreFightRecordX - wzdev::kStoreFightRecordW / 2),
                                           int(wzdev::kStoreFightRecordY - wzdev::kStoreFightRecordH / 2),
                                           int(wzdev::kStoreFightRecordX + wzdev::kStoreFightRecordW / 2) - 1,
                                           int(wzdev::kStoreFightRecordY + wzdev::kStoreFightRecordH / 2) - 1};
constexpr int kStoreFightRecordTitleY = int(wzdev::kStoreFightRecordTitleY) - 48;
// The continue prompt against the CPU: its item, raised 36 pixels from its place.
bool StoreFightContinuePrompt(Road&, const Frame& f)
{
    const int x = int(wzdev::kStoreFightContinueCpuX), y = int(wzdev::kStoreFightContinueCpuY) - 36;
    const int w = int(wzdev::kStoreFightContinueCpuW / 2), h = int(wzdev::kStoreFightContinueCpuH / 2);
    return CellPixels(f, wztest::Box{x - w, y - h, x + w - 1, y + h - 1}, wzdev::kStoreFightContinueCpuCell) > 20000;
}
// The store master logs the cabinet in and no match server stands behind it: the network is
// online (status 2) and the game's national entry check passes, so the national modes come in
// enabled (national, doubles, store 4P) with the store's two-player match; the development data's
// event tower is open, but only to a card player (the floors climbed are kept with the card's
// player) without the title it bars, so the guest sees the event off. The COM button is not
// drawn. The count-down of the 30 seconds is the general bar's.
// The mode select's TV asks for a touch on a mode (tools/devdata/widgetsdata.h).
bool ModeTvAsks(const Frame& f)
{
    const int x = int(wzdev::kModeTvX), y = int(wzdev::kModeTvY);
    const int w = int(wzdev::kModeTvW) / 2, h = int(wzdev::kModeTvH) / 2;
    return FindText(f, wzdev::kModeTvWords, nullptr, {x - w, y - h, x + w - 1, y + h - 1});
}
bool ModeSelectButtons(const Road& road, const Frame& f)
{
    return ModeButton(f, 0) == kButtonOn && ModeButton(f, 1) == kButtonOn &&
           ModeButton(f, 2) == (road.CardPlayer() && !road.m_eventBarred ? kButtonOn : kButtonOff) &&
           ModeButton(f, 3) == kButtonOn && ModeButton(f, 4) == kButtonOn && ModeButton(f, 5) == kButtonNone;
}
// The count-down runs: 25 seconds left, five after it began (300 frames and its reading).
const RoadStep kModeSelectCountDown = {"the mode select: its count-down runs", 900, nullptr,
                                       [](Road&, const Frame& f) { return BarCountdown(f) == 25; }};
// The store's two-player match clicked (its button in the development data's layout; press and
// release in one frame): chosen, and the decide circle that waited takes the choice.
const RoadStep kModeSelectStore2P = {
    "the mode select: the store two-player match clicked", 300,
    [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(3), kModeButtons, 1.0f, true); },
    [](Road&, const Frame& f) { return ModeChosen(f, 3); }};
// The mode select's TV while it shows a mode: the mode's movie (tools/devdata/attractdata.h) over
// its screen, the movie's ground over most of it and its bar along its bottom.
constexpr wztest::Box kModeTvScreen = {int(wzdev::kModeTvX) - 224, int(wzdev::kModeTvY) - 139,
                                       int(wzdev::kModeTvX) + 223, int(wzdev::kModeTvY) + 138};
int32_t ModeTvMoviePixels(const Frame& f)
{
    return wztest::ColourPixels(f, kModeTvScreen, wzdev::kAttractMovieGround & 0xFFFFFFu);
}
// The store fight's (mode 3) movie says what the mode is, one pixel of the movie one of the window.
const RoadStep kModeTvMovie = {
    "the mode select: the TV shows the chosen mode's movie, what the mode is",
    300,
    nullptr,
    [](Road&, const Frame& f) {
        const int about = kModeTvScreen.y0 + int(wzdev::kModeMovieAboutTop);
        return ModeTvMoviePixels(f) > 448 * 278 / 2 &&
               wztest::ColourPixels(f, kModeTvScreen, wzdev::kAttractMovieBar & 0xFFFFFFu) > 0 &&
               FindText(f, wzdev::kShippedMovies[3].about, nullptr,
                        {kModeTvScreen.x0, about - 8, kModeTvScreen.x1, about + 48}, wzdev::kModeMovieAboutScale);
    },
    false,
    [](Road&, const Frame& f) {
        return "the movie's ground on " + std::to_string(ModeTvMoviePixels(f)) + " of the TV's screen's pixels";
    }};
// The names the versus intro was made with, from its log line ("VSMGR : [own] VS [rival]").
bool IntroNames(const std::string& log, std::string* own, std::string* rival)
{
    const std::string key = "VSMGR : [";
    const size_t at = log.find(key);
    if (at == std::string::npos) {
        return false;
    }
    const size_t ownEnd = log.find("] VS [", at);
    const size_t rivalEnd = ownEnd == std::string::npos ? ownEnd : log.find(']', ownEnd + 6);
    if (rivalEnd == std::string::npos) {
        return false;
    }
    *own = log.substr(at + key.size(), ownEnd - at - key.size());
    *rival = log.substr(ownEnd + 6, rivalEnd - ownEnd - 6);
    return true;
}
// A count of the training HUD (tools/devdata/titlematchdata.h): its two digit quads across its plate.
int32_t TrainingCount(const Frame& f, float y)
{
    return DigitRow(f,
                    {int(wzdev::kTrainingCountX - wzdev::kTrainingCountW), int(y) - int(wzdev::kTrainingCountH),
                     int(wzdev::kTrainingCountX + wzdev::kTrainingCountW), int(y) + int(wzdev::kTrainingCountH)},
                    2);
}
constexpr wztest::Box kTitleGetPlate = {int(wzdev::kNickNameGetPlateX) - 300, int(wzdev::kNickNameGetPlateY) - 80,
                                        int(wzdev::kNickNameGetPlateX) + 300, kTitleGetBoard.y0 - 1};
// The distribution notice's graph: each sector's count as a point of the line through the 484 x 89
// box from (389, 445), the largest count at its top, the last sector with players at its right end.
// The weekly result's (after a pro's play) stands in the same box from (393, 575), its first
// place's power at the right end (the development week's borders: a whole sector's, so the last
// sector with players is there too), its points in whole pixels of the box.
struct GraphPoint {
    int x, y;
};
std::vector<GraphPoint> WeeklyGraph(bool result = false)
{
    const std::vector<int32_t> counts = wzdev::DevWeeklySectors();
    const int32_t most = *std::max_element(counts.begin(), counts.end());
    int32_t last = 0;
    for (int32_t i = 0; i < int32_t(counts.size()); ++i) {
        last = counts[size_t(i)] != 0 ? i : last;
    }
    std::vector<GraphPoint> points;
    for (int32_t i = 0; i <= last; ++i) {
        const int32_t c = counts[size_t(i)];
        points.push_back(
            result ? GraphPoint{393 + int(float(i * 484) / float(last)), 575 - c * 89 / most}
                   : GraphPoint{389 + int(float(i) / float(last) * 484.0f), 445 - int(float(c) / float(most) * 89.0f)});
    }
    return points;
}
// ---- the ranking information after the notice of the day (a card of rank 15 or more, from the
// month's second day 07:00 on): the provisional store page (the server gives no store position),
// its notice's band above the dark board and its place line, printed light on the board after the
// shop's name: the card's place in the development store's provisional list
// (tools/devdata/share/ranking/zanteirank_s1.txt) is in its top ten, "１位を死守しろ！" when first,
// "１位を目指せ！" from the second to the tenth.
constexpr char kRankingInfoKeepFirst[] = "\x82\x50\x88\xca\x82\xf0\x8e\x80\x8e\xe7\x82\xb5\x82\xeb\x81\x49";
constexpr char kRankingInfoAimFirst[] = "\x82\x50\x88\xca\x82\xf0\x96\xda\x8e\x77\x82\xb9\x81\x49";
// The four-player quiz screen: its yellow question frames across the top of the window (the common
// quiz screen's sheets; the screens before the match show none there).
bool FourQuizBand(const Frame& f)
{
    return CellPixels(f, {0, 0, wztest::kWindowWidth - 1, 199}, 15) > wztest::kWindowWidth * 200 / 8;
}

} // namespace

std::string ReadFile(const std::string& path) { return wztest::ReadWholeFile(path); }
int32_t DeliveredGameParam(const std::string& section, size_t index)
{
    const std::string text = ReadFile(wztest::BuildPath("share/conf/gameparam35.ini"));
    const size_t at = text.find("[" + section + "]");
    const size_t row = at == std::string::npos ? at : text.find("\n0 =", at);
    if (row == std::string::npos || text.find('[', at + 1) < row) {
        return -1;
    }
    std::istringstream values(text.substr(row + 4, text.find('\n', row + 1) - row - 4));
    int32_t v = -1;
    for (size_t i = 0; i <= index; ++i) {
        if (!(values >> v)) {
            return -1;
        }
    }
    return v;
}

int32_t PlateState(const Frame& f, const wztest::Box& box, uint32_t on, const char* words, float scale)
{
    const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    const std::pair<int32_t, uint32_t> grounds[] = {
        {kButtonOn, on}, {kButtonOff, wzdev::kCaptionOff}, {kButtonChosen, wzdev::kCaptionChosen}};
    for (const auto& [state, ground] : grounds) {
        if (wztest::ColourPixels(f, box, ground & 0xFFFFFFu) > area / 2) {
            return FindText(f, words, nullptr, {box.x0 - 8, box.y0 - 8, box.x1 + 8, box.y1 + 8}, scale) ? state
                                                                                                        : kButtonNone;
        }
    }
    return kButtonNone;
}

// The card mode's buttons by CardModeButton: where they stand, their grounds and words.
struct CardButtonRow {
    float x, y, w, h;
    uint32_t ground;
    const char* words;
};
const CardButtonRow kCardButtonRows[] = {{512, 600, 384, 80, wzdev::kCardGuestGround, wzdev::kCardGuestWords},
                                         {512, 480, 384, 80, wzdev::kCardButtonGround, wzdev::kCardButtonWords},
                                         {176, 704, 224, 64, wzdev::kCardCancelGround, wzdev::kCardCancelWords},
                                         {848, 480, 224, 80, wzdev::kCardReissueGround, wzdev::kCardReissueWords}};
int32_t CardButton(const Frame& f, CardModeButton button)
{
    const CardButtonRow& r = kCardButtonRows[button];
    return PlateState(f, SpriteBox(r.x, r.y, r.w, r.h, 4), r.ground, r.words, 1.0f);
}
bool CardButtonPrice(const Frame& f, CardModeButton button, int32_t price)
{
    const CardButtonRow& r = kCardButtonRows[button];
    const int x = int(r.x + wzdev::kCardPriceX), y = int(r.y);
    const int w = wzdev::kCardPriceWidth / 2 + 4, h = wzdev::kCardPriceHeight / 2 + 4;
    return FindText(f, std::to_string(price), nullptr, {x - w, y - h, x + w, y + h}, wzdev::kCardPlateDigitScale);
}
bool CardPricesShown(const Road& road, const Frame& f)
{
    const amCreditConfig config = road.CreditConfig();
    const int32_t price = config.freePlay == 1 ? 10 : int32_t(config.cost[0]);
    return CardButtonPrice(f, kCardGuest, price) && CardButtonPrice(f, kCardPlay, price);
}
// The plate's dark strokes on the name's line alone: a team card's emblem and team name stand on the
// line below, whose dark pixels would count against the name's surroundings.
static Frame NameLine(const Frame& f, int nameY)
{
    Frame strokes = DarkStrokes(f);
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        if (int(i / wztest::kWindowWidth) > nameY + 16) {
            strokes.px[i] = 0u;
        }
    }
    return strokes;
}
bool CardPlate(const Frame& f, const char* name, int32_t rest)
{
    const float x = wzdev::kCardPlateX, y = wzdev::kCardPlateY;
    const float nx = x + wzdev::kCardPlateNameX, ny = y + wzdev::kCardPlateNameY;
    const wztest::Box around = {int(nx) - 130, int(ny) - 30, int(nx) + 130, int(ny) + 30};
    if (!Covers(f, SpriteBox(x, y, 280, 72, 2), wzdev::kCardPlateCell, 40) ||
        (name != nullptr && !FindText(NameLine(f, int(ny)), name, nullptr, around, 36.0f / 32.0f))) {
        return false;
    }
    for (int32_t place = 0; place < 3 && rest >= 0; ++place, rest /= 10) {
        const float dx = x + wzdev::CardPlateDigitX(2 + place), dy = y + wzdev::kCardPlateDigitY;
        const wztest::Box box = {int(dx) - 16, int(dy) - 16, int(dx) + 16, int(dy) + 16};
        const char digit[2] = {char('0' + rest % 10), '\0'};
        if (!FindText(f, digit, nullptr, box, wzdev::kCardPlateDigitScale)) {
            return false;
        }
    }
    return true;
}
bool DialogText(const Frame& f, const char* text)
{
    const wztest::Box plate = SpriteBox(512, 384, wzdev::kDialogPlateW, wzdev::kDialogPlateH, 2);
    wztest::TextSpot at;
    return Covers(f, SpriteBox(512, 384, wzdev::kDialogPlateW, wzdev::kDialogPlateH, 8), wzdev::kDialogPlateCell, 50) &&
           wztest::FindDarkText(f, text, &at, plate);
}

bool DialogHeadedLines(const Frame& f, const char* heading, const char* first, const char* second)
{
    const wztest::Box plate = SpriteBox(512, 384, wzdev::kDialogPlateW, wzdev::kDialogPlateH, 2);
    wztest::TextSpot top, one, two;
    // The heading's top lies between two pixel rows (its half advance, 25.5, no whole number).
    if (!DialogText(f, first) || !wztest::FindDarkText(f, heading, &top, plate, 1.5f, true) ||
        !wztest::FindDarkText(f, first, &one, plate) || !wztest::FindDarkText(f, second, &two, plate)) {
        return false;
    }
    // Middles: a 32-pixel line's 16 below its top, the 48-pixel heading's 24.
    const int rise = (one.y + 16) - (top.y + 24);
    return rise >= 46 && rise <= 50 && two.y - one.y >= 33 && two.y - one.y <= 35;
}

int32_t ModeButton(const Frame& f, int32_t mode)
{
    const wzdev::EntryBox b = wzdev::ModeSelectButtonBox(mode);
    const wztest::Box box = SpriteBox(b.x, b.y, b.w, b.h, 4);
    const int32_t state = PlateState(f, box, wzdev::ModeSelectGround(mode), wzdev::ModeSelectWords(mode), 1.0f);
    if (state != kButtonNone) {
        return state == kButtonOff ? kButtonNone : state; // off, a mode says it is locked
    }
    return PlateState(f, box, wzdev::ModeSelectGround(mode), wzdev::ModeSelectLockedWords(mode).c_str(),
                      wzdev::kModeSelectLockedScale) == kButtonOff
               ? kButtonOff
               : kButtonNone;
}
bool GradePanelShown(const Frame& f, int minGround)
{
    const int x0 = int(wzdev::kGradePanelX - wzdev::kGradePanelW / 2),
              y0 = int(wzdev::kGradePanelY - wzdev::kGradePanelH / 2);
    const int x1 = int(wzdev::kGradePanelX + wzdev::kGradePanelW / 2);
    const int y1 = int(wzdev::kGradePanelY + wzdev::kGradePanelH / 2);
    const wztest::Box heading = {x0, y0, x1, y0 + wzdev::kGradeHeadingTop + 32};
    return wztest::ColourPixels(f, {x0 + 8, y0 + 8, x1 - 8, y1 - 8}, wzdev::kGradePanelGround & 0xFFFFFFu) >=
               minGround &&
           FindText(f, wzdev::kGradeHeadingWords, nullptr, heading, wzdev::kGradeHeadingScale);
}
int32_t DecideCircle(const Frame& f)
{
    const wzdev::EntryBox b = wzdev::ModeSelectDecideBox();
    return PlateState(f, SpriteBox(b.x, b.y, b.w, b.h, 4), wzdev::kModeSelectDecideGround,
                      wzdev::kModeSelectDecideWords, wzdev::kModeSelectDecideScale);
}
bool ModeChosen(const Frame& f, int32_t mode)
{
    return ModeButton(f, mode) == kButtonChosen && DecideCircle(f) == kButtonOn;
}
// The national button touched (its button in the development data's layout): chosen.
const RoadStep kModeSelectNational = {"the mode select: the national mode chosen", 300,
                                      [](Road& road) { TouchWords(road, wzdev::ModeSelectWords(0), kModeButtons); },
                                      [](Road&, const Frame& f) { return ModeChosen(f, 0); }};

void Road::Warning(bool on)
{
    const std::string file = m_run.Root() + "/sysroot/var/tmp/warning";
    if (on) {
        std::string dir = m_run.Root() + "/sysroot/var";
        mkdir(dir.c_str(), 0755);
        mkdir((dir + "/tmp").c_str(), 0755);
        if (FILE* f = std::fopen(file.c_str(), "w")) {
            std::fclose(f);
        }
    } else {
        std::remove(file.c_str());
    }
}

std::string Road::PidOfMaster() const
{
    std::string pid = ReadFile(m_run.Root() + "/sysroot/tmp/wzfakemaster.pid");
    while (!pid.empty() && (pid.back() == '\n' || pid.back() == ' ')) {
        pid.pop_back();
    }
    return pid;
}

void Road::SetUp()
{
    const std::string missing = ProgramRun::MissingData();
    if (!missing.empty()) {
        GTEST_SKIP() << missing;
    }
    m_questions = wztest::RoadQuestions();
    ASSERT_FALSE(m_questions.empty()) << "no buzzer questions in the development quiz data";
    ASSERT_EQ(m_run.Prepare(), "");
}

int32_t Road::StoreFightVses() const
{
    if (!m_secondVsRead) {
        return -1;
    }
    const auto sign = [](int32_t own, int32_t rival) { return own > rival ? 1 : own < rival ? -1 : 0; };
    const int32_t first = sign(m_versusScores[0], m_versusScores[1]);
    const int32_t second = sign(m_secondVsScores[0], m_secondVsScores[1]);
    return first != 0 && first == second ? 2 : 3;
}

std::string ExtraCounterLine(const char* label, int count)
{
    std::string line(label);
    line.resize(25, ' ');
    return line + "  " + std::to_string(count);
}

void Road::ExpectExtraCounters(const std::vector<std::string>& plays, const std::vector<std::string>& screens)
{
    constexpr int64_t kMenuFrames = 7200, kPageFrames = 600;
    m_run.Start({"-t"});
    const auto shows = [this](const std::string& text, int64_t budget) {
        return m_run.WaitFor(budget, [&](const Frame& f) { return FindText(f, text); });
    };
    ASSERT_TRUE(shows("->EXIT", kMenuFrames)) << "the test menu's root page\n" << m_run.Log();
    bool on = false;
    for (int i = 0; i < 16 && !on; ++i) {
        m_run.Tap(XK_F1); // SERVICE moves the arrow a line
        ASSERT_TRUE(m_run.RunFrames(6));
        Frame f;
        on = m_run.Read(&f) && FindText(f, "->BOOKKEEPING");
    }
    ASSERT_TRUE(on) << "the arrow on BOOKKEEPING";
    for (int page = 1; page <= 7; ++page) {
        m_run.Tap(XK_F2); // TEST: open, then the next page
        ASSERT_TRUE(shows("INCOME REPORT " + std::to_string(page) + "/7", kPageFrames));
    }
    const std::pair<const char*, const std::vector<std::string>*> pages[] = {{"EXTRA COUNTERS 1/2", &plays},
                                                                             {"EXTRA COUNTERS 2/2", &screens}};
    for (const auto& [title, lines] : pages) {
        m_run.Tap(XK_F2);
        ASSERT_TRUE(shows(title, kPageFrames));
        // The page's title may come a picture before its rows: wait for them all, then name any
        // missing one.
        const auto all = [&](const Frame& f) {
            for (const std::string& line : *lines) {
                if (!FindText(f, line)) {
                    return false;
                }
            }
            return true;
        };
        if (!m_run.WaitFor(kPageFrames, all)) {
            Frame f;
            ASSERT_TRUE(m_run.Read(&f));
            if (const char* shots = std::getenv("WZ_ROAD_SHOTS")) {
                std::string name(title);
                std::replace(name.begin(), name.end(), '/', ' ');
                wztest::SavePng(f, std::string(shots) + "/" + name + " (failed).png");
            }
            for (const std::string& line : *lines) {
                // A counter's line is its label, then its count: name the count the page shows.
                std::string shown = "none";
                for (int n = 0; n < 100 && !FindText(f, line) && line.size() > 27; ++n) {
                    if (FindText(f, line.substr(0, 27) + std::to_string(n))) {
                        shown = std::to_string(n);
                        break;
                    }
                }
                EXPECT_TRUE(FindText(f, line)) << title << ": " << line << " (the page shows " << shown << ")";
            }
        }
    }
    m_run.Tap(XK_F2);
    EXPECT_TRUE(shows("->BOOKKEEPING", kPageFrames)) << "back on the root page";
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

bool Road::Walk(const std::vector<RoadStep>& steps)
{
    const char* shots = std::getenv("WZ_ROAD_SHOTS");
    if (shots != nullptr) {
        mkdir(shots, 0755);
    }
    // WZ_ROAD_SHOTS_STEP=n: every picture step n judges is saved too, named by its frame.
    const char* everyOf = std::getenv("WZ_ROAD_SHOTS_STEP");
    const size_t everyStep = shots != nullptr && everyOf != nullptr ? size_t(std::atoi(everyOf)) : 0;
    // WZ_ROAD_STAYS=n,m,...: once step n is done, every picture after it is judged until the step's
    // read no longer holds, and the frames it held are printed (to choose a step's flags and its
    // undrawn span by). The walk's later steps then begin late: a measuring run, not a test.
    const std::vector<size_t> measured = StepList(std::getenv("WZ_ROAD_STAYS"));
    uint16_t cardWrites[2] = {0, 0};
    for (size_t n = 1; n <= steps.size(); ++n) {
        const RoadStep& step = steps[n - 1];
        m_stepLog = m_run.Log().size();
        // The budget holds the step's action and the wait for what it brings.
        const int64_t before = m_run.Frames();
        const double started = Seconds();
        const int64_t drawnBefore = m_run.DrawnPictures(), undrawnBefore = m_run.UndrawnPictures();
        const ProgramRun::Cpu cpuBefore = m_run.CpuSeconds();
        if (step.act != nullptr) {
            step.act(*this);
        }
        Frame f;
        const auto seen = [&](const Frame& frame) {
            if (n == everyStep) {
                wztest::SavePng(frame, std::string(shots) + "/" + std::to_string(n) + " at frame " +
                                           std::to_string(m_run.Frames()) + ".png");
            }
            if (m_watch != nullptr) {
                m_watch(*this, frame);
            }
            return step.seen(*this, frame);
        };
        const int64_t left = step.budget - (m_run.Frames() - before);
        if (!m_run.WaitFor(left, seen, &f, step.stays)) {
            if (shots != nullptr && m_run.Read(&f)) {
                wztest::SavePng(f, std::string(shots) + "/" + std::to_string(n) + " " + step.name + " (failed).png");
            }
            const std::string shown = step.shown != nullptr && m_run.Read(&f) ? step.shown(*this, f) : "";
            ADD_FAILURE() << "step " << n << ", " << step.name << ": not seen within " << step.budget << " frames ("
                          << m_run.Frames() - before << " ran)" << (shown.empty() ? "" : "; the window showed ")
                          << shown << "; the program's log since the step began:\n"
                          << LogOfStep();
            return false;
        }
        // The frames each step took, in the output and the test's XML report (to set the budgets by).
        const int64_t took = m_run.Frames() - before;
        RecordProperty(std::string("frames of step ") + std::to_string(n), std::to_string(took));
        // With the step's seconds: the program's frame rate on this machine at that screen; its
        // pictures drawn and run undrawn, and the CPU they cost (test, cabinet and X server).
        const double seconds = Seconds() - started;
        const ProgramRun::Cpu cpu = m_run.CpuSeconds();
        std::printf("step %zu, %s: %lld of %lld frames (to frame %lld) in %.1f s (%.1f a second); pictures %lld "
                    "drawn, %lld undrawn; %.2f s of CPU (test %.2f, X %.2f, cabinet %.2f)\n",
                    n, step.name, static_cast<long long>(took), static_cast<long long>(step.budget),
                    static_cast<long long>(m_run.Frames()), seconds, seconds > 0.0 ? double(took) / seconds : 0.0,
                    static_cast<long long>(m_run.DrawnPictures() - drawnBefore),
                    static_cast<long long>(m_run.UndrawnPictures() - undrawnBefore), cpu.All() - cpuBefore.All(),
                    cpu.test - cpuBefore.test, cpu.server - cpuBefore.server, cpu.cabinet - cpuBefore.cabinet);
        // With WZ_FRAME_PHASES the program's figures of where the step's frames went.
        if (std::getenv("WZ_FRAME_PHASES") != nullptr) {
            const std::string log = LogOfStep();
            for (size_t at = log.find("frame phases"); at != std::string::npos; at = log.find("frame phases", at + 1)) {
                std::printf("  %s\n", log.substr(at, log.find('\n', at) - at).c_str());
            }
        }
        if (shots != nullptr) {
            wztest::SavePng(f, std::string(shots) + "/" + std::to_string(n) + " " + step.name + ".png");
        }
        // A touch that met a screen whose touch group the development data does not write (its
        // tester logs "(no group)", the program runs with WZ_TOUCH_LOG): a person's touch there
        // would do nothing.
        if (const std::string line = UngroupedTouch(LogOfStep()); !line.empty()) {
            ADD_FAILURE() << "step " << n << ", " << step.name
                          << ": a touch met a screen without its touch group: " << line;
            return false;
        }
        if (std::find(measured.begin(), measured.end(), n) != measured.end()) {
            const int64_t from = m_run.Frames();
            const bool ended =
                m_run.WaitFor(kStaysMeasured, [&](const Frame& frame) { return !step.seen(*this, frame); });
            std::printf("step %zu, %s: held %s%lld frames after it was seen (to frame %lld)\n", n, step.name,
                        ended ? "" : "at least ", static_cast<long long>(m_run.Frames() - from),
                        static_cast<long long>(m_run.Frames()));
        }
        // The card's writes as the base board's SRAM counts them, named at the step they came in
        // (a road that counts them after the walk can tell which screen wrote). The SRAM is up to
        // two seconds of the time of day behind the program (ProgramRun::SettleRecords): a write
        // of a short step's last frames is named a step or two later.
        const std::string sram = File("/var/lib/hostsim/sram.bin");
        BookkeepingData book{};
        if (sram.size() >= 0xD000 + sizeof book) {
            std::memcpy(static_cast<void*>(&book), sram.data() + 0xD000, sizeof book);
            if (book.cardWrite[0] != cardWrites[0] || book.cardWrite[1] != cardWrites[1]) {
                std::printf("card writes %d, failed %d: by step %zu\n", int(book.cardWrite[0]), int(book.cardWrite[1]),
                            n);
                cardWrites[0] = book.cardWrite[0];
                cardWrites[1] = book.cardWrite[1];
            }
        }
    }
    return true;
}

std::string Road::File(const std::string& sysPath) const
{
    std::string bytes;
    if (FILE* in = std::fopen((m_run.Root() + "/sysroot" + sysPath).c_str(), "rb")) {
        char buf[4096];
        size_t n;
        while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
            bytes.append(buf, n);
        std::fclose(in);
    }
    return bytes;
}

amCreditConfig Road::CreditConfig() const
{
    const std::string eeprom = File("/var/lib/hostsim/eeprom.bin");
    amSysDataCreditConfig record{};
    const size_t at = amSysDataRecordCreditConfig[0].start;
    if (eeprom.size() < at + sizeof record) {
        ADD_FAILURE() << "no credit settings in the EEPROM image";
        return record.config;
    }
    std::memcpy(static_cast<void*>(&record), eeprom.data() + at, sizeof record);
    return record.config;
}

std::string Road::PlayLogs() const
{
    const std::string dir = m_run.Root() + "/sysroot/home/disk1/share/book";
    std::vector<std::string> names;
    if (DIR* d = opendir(dir.c_str())) {
        while (const dirent* e = readdir(d)) {
            if (std::strncmp(e->d_name, "qlog_", 5) == 0) names.emplace_back(e->d_name);
        }
        closedir(d);
    }
    std::sort(names.begin(), names.end());
    std::string text;
    for (const std::string& name : names) {
        const bool packed = name.size() > 3 && name.compare(name.size() - 3, 3, ".gz") == 0;
        if (FILE* in = popen(((packed ? "gzip -dc '" : "cat '") + dir + "/" + name + "'").c_str(), "r")) {
            char buf[4096];
            size_t n;
            while ((n = std::fread(buf, 1, sizeof buf, in)) > 0)
                text.append(buf, n);
            pclose(in);
        }
    }
    return text;
}

Spot WordsAt(const Frame& f, const char* words, const wztest::Box& within, float scale)
{
    wztest::TextSpot at;
    if (!FindText(f, words, &at, within, scale)) {
        return {};
    }
    // A lead byte of Shift-JIS begins a full-width character (32 pixels at the printer's size), any
    // other byte is a half-width one (16).
    float width = 0.0f;
    for (const unsigned char* c = reinterpret_cast<const unsigned char*>(words); *c != 0; ++c) {
        const bool lead = (*c >= 0x81 && *c <= 0x9F) || (*c >= 0xE0 && *c <= 0xFC);
        width += (lead ? 32.0f : 16.0f) * scale;
        c += lead && c[1] != 0 ? 1 : 0;
    }
    return {true, at.x + int(width / 2.0f), at.y + int(16.0f * scale)};
}
namespace {
// The patches of the colour (0x00RRGGBB, within 8 a channel; pixels side by side) inside within
// with at least minPixels each: their sizes and middles, in the order found.
std::vector<std::pair<int64_t, Spot>> Patches(const Frame& f, uint32_t colour, const wztest::Box& within, int minPixels)
{
    std::vector<std::pair<int64_t, Spot>> found;
    const int w = within.x1 - within.x0 + 1, h = within.y1 - within.y0 + 1;
    if (w <= 0 || h <= 0) {
        return found;
    }
    const auto near = [&](int x, int y) {
        const uint32_t p = f.At(x, y);
        for (int shift : {0, 8, 16}) {
            const int d = int((p >> shift) & 0xFF) - int((colour >> shift) & 0xFF);
            if (d < -8 || d > 8) {
                return false;
            }
        }
        return true;
    };
    std::vector<uint8_t> seen(size_t(w) * size_t(h), 0);
    const auto mark = [&](int x, int y) -> uint8_t& {
        return seen[size_t(y - within.y0) * size_t(w) + size_t(x - within.x0)];
    };
    std::vector<std::pair<int, int>> todo;
    for (int y0 = within.y0; y0 <= within.y1; ++y0) {
        for (int x0 = within.x0; x0 <= within.x1; ++x0) {
            if (mark(x0, y0) != 0 || !near(x0, y0)) {
                continue;
            }
            mark(x0, y0) = 1;
            todo.assign(1, {x0, y0});
            int64_t n = 0, sx = 0, sy = 0;
            while (!todo.empty()) {
                const auto [x, y] = todo.back();
                todo.pop_back();
                ++n;
                sx += x;
                sy += y;
                for (const auto& [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}}) {
                    const int nx = x + dx, ny = y + dy;
                    if (within.Has(nx, ny) && mark(nx, ny) == 0 && near(nx, ny)) {
                        mark(nx, ny) = 1;
                        todo.push_back({nx, ny});
                    }
                }
            }
            if (n >= minPixels) {
                found.push_back({n, Spot{true, int(sx / n), int(sy / n)}});
            }
        }
    }
    return found;
}
} // namespace
std::vector<Spot> ColourPatches(const Frame& f, uint32_t colour, const wztest::Box& within, int minPixels, bool across)
{
    std::vector<std::pair<int64_t, Spot>> found = Patches(f, colour, within, minPixels);
    std::sort(found.begin(), found.end(),
              [&](const auto& l, const auto& r) { return across ? l.second.x < r.second.x : l.second.y < r.second.y; });
    std::vector<Spot> spots;
    for (const auto& patch : found) {
        spots.push_back(patch.second);
    }
    return spots;
}
Spot ColourAt(const Frame& f, uint32_t colour, const wztest::Box& within, int minPixels)
{
    const std::vector<std::pair<int64_t, Spot>> found = Patches(f, colour, within, minPixels);
    const auto largest =
        std::max_element(found.begin(), found.end(), [](const auto& l, const auto& r) { return l.first < r.first; });
    return largest == found.end() ? Spot{} : largest->second;
}
Spot CellAt(const Frame& f, int32_t cell, const wztest::Box& within, int minPixels)
{
    return ColourAt(f, wzdev::QuizCellColour(cell), within, minPixels);
}
void TouchWhere(Road& road, const char* what, const std::function<Spot(const Frame&)>& find, bool click)
{
    Frame f;
    TouchFound(road.Run().Read(&f) ? &f : nullptr, what, find, [&](int x, int y) {
        if (click) {
            road.Run().Click(x, y);
        } else {
            road.Run().Touch(x, y);
        }
    });
}
void TouchWords(Road& road, const char* words, const wztest::Box& within, float scale, bool click)
{
    TouchWhere(
        road, words, [&](const Frame& f) { return WordsAt(f, words, within, scale); }, click);
}
void TouchCell(Road& road, int32_t cell, const wztest::Box& within, bool click)
{
    const std::string what = "cell " + std::to_string(cell);
    TouchWhere(
        road, what.c_str(), [&](const Frame& f) { return CellAt(f, cell, within); }, click);
}
void TouchNthCell(Road& road, int32_t cell, const wztest::Box& within, size_t n, bool across)
{
    const std::string what = "patch " + std::to_string(n) + " of cell " + std::to_string(cell);
    TouchWhere(road, what.c_str(), [&](const Frame& f) {
        const std::vector<Spot> patches = ColourPatches(f, wzdev::QuizCellColour(cell), within, 400, across);
        return n < patches.size() ? patches[n] : Spot{};
    });
}
Spot FirstPatch(const Frame& f, int32_t cell, const wztest::Box& within)
{
    const std::vector<Spot> patches = ColourPatches(f, wzdev::QuizCellColour(cell), within, 400, false);
    Spot first;
    for (const Spot& p : patches) {
        if (p.y > patches.front().y + 8) {
            break;
        }
        first = !first.found || p.x < first.x ? p : first;
    }
    return first;
}
void TouchFirstCell(Road& road, int32_t cell, const wztest::Box& within)
{
    const std::string what = "the first patch of cell " + std::to_string(cell);
    TouchWhere(road, what.c_str(), [&](const Frame& f) { return FirstPatch(f, cell, within); });
}
void TouchAnywhere(Road& road, bool click)
{
    if (click) {
        road.Run().Click(512, 600);
    } else {
        road.Run().Touch(512, 600);
    }
}
void TouchDialogYes(Road& road)
{
    TouchWords(road, wzdev::kDialogYesWords, SpriteBox(512, 384, wzdev::kDialogPlateW, wzdev::kDialogPlateH, 8));
}
void TouchSkip(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchWords(road, wzdev::kSkipGuideWords,
               SpriteBox(wzdev::kSkipGuideX, wzdev::kSkipGuideY, wzdev::kSkipGuideW, wzdev::kSkipGuideH, 8));
}
void Decide(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchAnywhere(road);
}
void DecideGuest(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchWords(road, wzdev::kCardGuestWords);
}
void DecideCard(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchWords(road, wzdev::kCardButtonWords);
}
int32_t CellIn(const Frame& f, const wztest::Box& b)
{
    int32_t best = -1, most = 0;
    for (int32_t cell = 0; cell < 16; ++cell) {
        const int n = CellPixels(f, b, cell);
        if (n > most) {
            most = n;
            best = cell;
        }
    }
    const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
    return most * 4 >= area ? best : -1;
}
int32_t BarCountdown(const Frame& f)
{
    // A digit's words stand in the middle of its square: a half-width character at scale 1. Of the
    // digits that pass, the one drawn matches best (an 8 also holds most strokes of a 6).
    const auto digitAt = [&](int32_t place) {
        const int x = wzdev::kGeneralBarDigitX[place], y = wzdev::kGeneralBarDigitY;
        const int h = wzdev::kGeneralBarDigitSize / 2 + 2;
        int32_t digit = -1;
        float best = 0.0f;
        for (int32_t d = 0; d <= 9; ++d) {
            const float match = wztest::TextMatch(f, std::string(1, char('0' + d)), {x - h, y - h, x + h, y + h});
            if (match > best) {
                best = match;
                digit = d;
            }
        }
        return digit;
    };
    int32_t value = 0, scale = 1;
    for (int32_t place = 0; place < 3; ++place) {
        const int32_t d = digitAt(place);
        if (d < 0) {
            return place == 0 ? -1 : value;
        }
        value += d * scale;
        scale *= 10;
    }
    return value;
}
bool LargeScore(const Frame& f, bool rival, int32_t* score)
{
    const float x = rival ? wzdev::kQuizRivalScoreX : wzdev::kQuizOwnScoreX;
    // Of the words that pass on a place's plate, the one drawn matches best; none: a clear place.
    const auto wordAt = [&](int32_t element, const std::vector<std::string>& words) {
        const int cx = int(x + wzdev::kQuizLargePlaceX[element - 1]), cy = int(wzdev::kQuizScoreY);
        const int w = wzdev::kQuizFigurePlateW / 2, h = wzdev::kQuizFigurePlateH / 2;
        int32_t best = -1;
        float most = 0.0f;
        for (size_t i = 0; i < words.size(); ++i) {
            const float match = wztest::TextMatch(f, words[i], {cx - w, cy - h, cx + w, cy + h});
            if (match > most) {
                most = match;
                best = int32_t(i);
            }
        }
        return best;
    };
    const int32_t sign = wordAt(1, {"+", "-"});
    int32_t value = 0;
    if (sign < 0 || !PlacesNumber([&](int32_t i) { return wordAt(4 - i, kDigitWords); }, &value)) {
        return false;
    }
    *score = sign == 1 ? -value : value;
    return true;
}
int32_t SquareDigits(const Frame& f, const int32_t (&xs)[3], int32_t y, int r)
{
    int32_t value = 0, scale = 1;
    for (int32_t place = 0; place < 3; ++place) {
        const int32_t d = CellIn(f, {xs[place] - r, y - r, xs[place] + r, y + r});
        if (d < 0 || d > 9) {
            return place == 0 ? -1 : value;
        }
        value += d * scale;
        scale *= 10;
    }
    return value;
}
bool CardModeStart(Road& road, const Frame& f)
{
    WatchCardModeFirstCount(road, f);
    return f.LitIn(kCreditOverlay) > 0 && CellPixels(f, wztest::kTopLeftOverlays, kNetworkIconCell) > 0 &&
           CardButton(f, kCardGuest) == kButtonOn &&
           road.LogOfStep().find("wzfakemaster: request 17 ") != std::string::npos && CardPricesShown(road, f);
}
bool AvatarAt(const Frame& f, const wztest::Box& b)
{
    return wztest::ColourPixels(f, b, wzdev::kCharaSkinColour & 0xFFFFFFu) > kAvatarPixels;
}
bool OuterAvatars(Road&, const Frame& f) { return AvatarAt(f, kOuterLeftAvatar) && AvatarAt(f, kOuterRightAvatar); }
int32_t GuestChoice(const Frame& f, bool girl)
{
    return girl ? PlateState(f, ChoiceBox(wzdev::kChrSelectGirlX), wzdev::kChrSelectFemaleGround,
                             wzdev::kChrSelectGirlWords, wzdev::kChrSelectChoiceScale)
                : PlateState(f, ChoiceBox(wzdev::kChrSelectBoyX), wzdev::kChrSelectMaleGround,
                             wzdev::kChrSelectBoyWords, wzdev::kChrSelectChoiceScale);
}
bool GuestTv(const Frame& f)
{
    const wztest::Box tv =
        SpriteBox(wzdev::kChrSelectTvX, wzdev::kChrSelectTvY, wzdev::kChrSelectTvW, wzdev::kChrSelectTvH, 0);
    return FindText(f, wzdev::kChrSelectGuestTvWords, nullptr, tv, wzdev::kChrSelectTvScale);
}
bool CharacterSelect(Road&, const Frame& f)
{
    return GuestChoice(f, false) == kButtonOn && GuestChoice(f, true) == kButtonOn && GuestTv(f);
}
bool GirlChosen(Road&, const Frame& f)
{
    return GuestChoice(f, true) == kButtonChosen && GuestChoice(f, false) == kButtonOff;
}
bool CharacterSelectCounting(Road& road, const Frame& f)
{
    const int32_t bar = BarCountdown(f);
    return CharacterSelect(road, f) && bar >= 20 && bar <= 29;
}
const RoadStep kBootScreen = {"the boot screen", 3600, nullptr,
                              [](Road&, const Frame& f) { return wztest::BootScreenOutline(f); }};
Frame Inverted(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        p = ~p & 0x00FFFFFFu;
    }
    return out;
}
bool AttractTitle(const Frame& f)
{
    return (Filled(f, wzdev::kAttractMakerLogoCell) && BoardIds(f)) || Filled(f, wzdev::kAttractServiceLogoCell);
}
const RoadStep kWarning = {
    "the attract mode: the warning", 3600, nullptr,
    [](Road&, const Frame& f) { return Filled(f, wzdev::kAttractWarningCell) && !CreditGlyph(f, 0); }, kStays};
const RoadStep kAttract = {"the attract mode: the title's board ids", 3600, nullptr,
                           [](Road&, const Frame& f) { return Filled(f, wzdev::kAttractMakerLogoCell) && BoardIds(f); },
                           kStays};
const RoadStep kLogoPage = {
    "the attract mode: the logo page's maker mark", 3600, nullptr,
    [](Road&, const Frame& f) {
        const wztest::Box mark = {int(wzdev::kAttractMarkX - 60), int(wzdev::kAttractMarkY - 20),
                                  int(wzdev::kAttractMarkX + 60), int(wzdev::kAttractMarkY + 20)};
        return CellPixels(f, mark, wzdev::kAttractMakerMarkCell) > 3000 && !Filled(f, wzdev::kAttractMakerLogoCell);
    },
    kStays};
const RoadStep kCardLockWait = {"the restarted attract's card lock: 45 frames", 120,
                                [](Road& road) { road.Run().RunFrames(45); }, [](Road&, const Frame&) { return true; }};
void TakeCard(Road& road) { road.Run().Tap(XK_i); }
bool CreditGlyph(const Frame& f, int32_t d)
{
    return FindText(f, std::string(1, char('0' + d)), nullptr, kCreditOverlay, float(wzdev::kCreditGlyphSide) / 32.0f);
}
bool BarCredits2(const Frame& f)
{
    return CreditGlyph(f, 2) && !CreditGlyph(f, 0) && !CreditGlyph(f, 1) && BarCountdown(f) < 0;
}
const RoadStep kCoins = {"two coins", 240,
                         [](Road& road) {
                             road.Run().Tap(XK_c);
                             road.Run().RunFrames(10);
                             road.Run().Tap(XK_c);
                         },
                         [](Road&, const Frame& f) { return BarCredits2(f); }, kStays};
void ClickRightAnswer(Road& road)
{
    const wztest::TextSpot at = road.m_rightAnswer;
    const std::string right = road.m_pQuestion != nullptr ? road.m_pQuestion->right : "";
    TouchWhere(
        road, "the right answer",
        [&](const Frame& f) {
            return WordsAt(f, right.c_str(), {at.x - 8, at.y - 8, wztest::kWindowWidth - 1, at.y + 40});
        },
        true);
}
bool TutorialWindow(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{300, 150, 724, 500}, kTutorialWindowCell) > 20000;
}
bool GenreBoard(Road&, const Frame& f)
{
    // Every genre's name on its button (tools/devdata/flowdata.h).
    for (int32_t g = 0; g < 8; ++g) {
        const int x = int(wzdev::kGenreButtonX[g % 4]), y = int(wzdev::kGenreButtonY[g / 4]);
        const int w = int(wzdev::kGenreButtonW) / 2, h = int(wzdev::kGenreButtonH) / 2;
        if (!FindText(f, wzdev::kDevGenreNames[g], nullptr, {x - w, y - h, x + w, y + h})) {
            return false;
        }
    }
    return true;
}
namespace {
// The seconds ("N秒") that read best on a count-down plate, and how well (*match); -1 without the
// plate's ground over at least half of the box.
int32_t SecondsOnPlate(const Frame& f, const wztest::Box& box, uint32_t ground, float scale, float* match)
{
    *match = 0.0f;
    const int area = (box.x1 - box.x0 + 1) * (box.y1 - box.y0 + 1);
    if (wztest::ColourPixels(f, box, ground & 0xFFFFFFu) * 2 < area) {
        return -1;
    }
    int32_t seconds = -1;
    for (int32_t n = 0; n < 100; ++n) {
        const float m = wztest::TextMatch(f, std::to_string(n) + "秒", box, scale);
        if (m > *match) {
            *match = m;
            seconds = n;
        }
    }
    return seconds;
}
} // namespace
int32_t GenreCountDown(const Frame& f)
{
    const int x = int(wzdev::kGenreCountDownX), y = int(wzdev::kGenreCountDownY), h = int(wzdev::kGenreCountDownW) / 2;
    float match = 0.0f;
    const int32_t seconds = SecondsOnPlate(f, {x - h, y - h, x + h - 1, y + h - 1}, wzdev::kGenreCountDownGround,
                                           wzdev::kGenreCountDownScale, &match);
    return match > 0.5f ? seconds : -1;
}
namespace {
// The genre the road chooses on the one-against-one select, by the name on its button.
constexpr int32_t kTouchedGenre = 3;
// Words on a bar of the board at x, w wide.
bool GenreBar(const Frame& f, const std::string& words, float x, float w)
{
    const int h = int(wzdev::kGenreBarH) / 2, y = int(wzdev::kGenreBarY), half = int(w) / 2;
    return FindText(f, words, nullptr, {int(x) - half, y - h, int(x) + half - 1, y + h - 1}, wzdev::kGenreBarScale);
}
} // namespace
bool GenreGameNumber(const Frame& f, int32_t clip)
{
    return GenreBar(f, wzdev::GenreGameNumberWords(clip), wzdev::kGenreGameNumberX, wzdev::kGenreGameNumberW);
}
// The board's bars: the store fight's first VS, and its quiz (the buzzer quiz, kind 0).
bool GenreBars(const Frame& f)
{
    return GenreGameNumber(f, wzdev::kGenreShopVsClip) &&
           GenreBar(f, kQuizKindNames[0][1], 512.0f, wzdev::kGenreQuizTypeW);
}
bool GenreChoiceOpen(const Frame& f)
{
    const int y = int(wzdev::kGenreTopTextY);
    return FindText(f, wzdev::kGenreSelectTopWords, nullptr, {212, y - 30, 812, y + 30}) && GenreCountDown(f) > 0;
}
bool GenreSelectOpen(Road& road, const Frame& f)
{
    return GenreBoard(road, f) && GenreChoiceOpen(f) && GenreBars(f) &&
           FindText(f, wzdev::kDevGenreNames[kTouchedGenre], &road.m_genreSpot, {0, 100, 1023, 700});
}
bool OwnGenreChosen(const Frame& f, int32_t genre)
{
    return OwnGenreWindow(f) && FindText(f, wzdev::kDevGenreNames[genre], nullptr, kOwnGenreWindowBox);
}
namespace {
// The genre's name touched in its middle, where the window shows it.
void TouchGenre(Road& road) { TouchWords(road, wzdev::kDevGenreNames[kTouchedGenre], {0, 100, 1023, 700}); }
// The own choice taken: the own genre window, and the chosen genre's name on its title.
bool OwnGenreChosen(Road&, const Frame& f) { return roadkit::OwnGenreChosen(f, kTouchedGenre); }
} // namespace
int32_t StoreFightSeconds(const Frame& f)
{
    const int x = int(wzdev::kStoreFightWaitLabelX + wzdev::kStoreFightTimeDx), y = int(wzdev::kStoreFightWaitLabelY);
    const int w = int(wzdev::kStoreFightTimeW / 2), h = int(wzdev::kStoreFightTimeH / 2);
    const wztest::Box box = {x - w, y - h, x + w - 1, y + h - 1};
    float match = 0.0f;
    const int32_t seconds = SecondsOnPlate(f, box, wzdev::kStoreFightTimeGround, 1.0f, &match);
    if (seconds < 0) {
        return -1;
    }
    return FindText(f, std::to_string(seconds) + "秒", nullptr, box) ? seconds : -1;
}
bool StoreFightWaiting(Road&, const Frame& f)
{
    // The base's part left of the COM button, with the label and the seconds standing on it: the
    // label's words within the base (none of them above or below it).
    const wztest::Box base = SpriteBox(wzdev::kStoreFightWaitBaseX, wzdev::kStoreFightWaitBaseY,
                                       wzdev::kStoreFightWaitBaseW, wzdev::kStoreFightWaitBaseH, 0);
    const wztest::Box left = {base.x0, base.y0, 659, base.y1};
    return CellPixels(f, left, wzdev::kStoreFightWaitBaseCell) > 25000 &&
           FindText(f, wzdev::kStoreFightSeekWords, nullptr, {212, 96, 811, 143}) &&
           FindText(f, wzdev::kStoreFightTimeWords, nullptr, left) && StoreFightSeconds(f) > 0 &&
           PlateState(f, SpriteBox(820, 640, 320, 96, 4), wzdev::kStoreFightComGround, wzdev::kStoreFightComWords,
                      1.0f) == kButtonOn;
}
bool StoreFightPresentation(Road&, const Frame& f)
{
    return CellPixels(f, kStoreFightRecord, wzdev::kStoreFightRecordCell) > 5000 &&
           FindText(f, "ＣＯＭとの対戦成績", nullptr,
                    {0, kStoreFightRecordTitleY - 40, wztest::kWindowWidth - 1, kStoreFightRecord.y0 - 2},
                    48.0f / 32.0f);
}
namespace {
// The choosing screens' operation guide along the window's bottom, with its words
// (tools/devdata/widgetsdata.h).
bool ChooseGuide(const Frame& f)
{
    return WordsAt(f, wzdev::kChooseGuideWords,
                   SpriteBox(wzdev::kChooseGuideX, wzdev::kChooseGuideY, wzdev::kChooseGuideW, wzdev::kChooseGuideH, 0),
                   wzdev::kBuzzerGuideScale)
        .found;
}
} // namespace
const RoadStep kModeSelect = {"the mode select: the store modes, the count-down and the guide's words",
                              2400,
                              nullptr,
                              [](Road& road, const Frame& f) {
                                  const int32_t bar = BarCountdown(f);
                                  return ModeSelectButtons(road, f) && DecideCircle(f) == kButtonOff && bar >= 20 &&
                                         bar <= 30 && ModeTvAsks(f) && ChooseGuide(f);
                              },
                              false,
                              [](Road&, const Frame& f) {
                                  std::string text = "mode buttons";
                                  for (int32_t mode = 0; mode <= 5; ++mode) {
                                      text += " " + std::to_string(ModeButton(f, mode));
                                  }
                                  return text + " (-1 none, 0 off, 1 on, 2 chosen), decide circle " +
                                         std::to_string(DecideCircle(f)) + ", count-down " +
                                         std::to_string(BarCountdown(f));
                              }};
void ClickModeSelectDecide(Road& road)
{
    TouchWords(road, wzdev::kModeSelectDecideWords, kModeDecideSide, wzdev::kModeSelectDecideScale, true);
}
int32_t TimerPlatesSeconds(const Frame& f, float x, float y, bool clearTens, const wzdev::DigitPlates& p)
{
    int32_t seconds = 0;
    for (int32_t place = p.places - 1; place >= 0; --place) {
        const int px = int(x + wzdev::DigitPlateX(p, place)), py = int(y);
        const wztest::Box box = {px - p.plateW / 2, py - p.plateH / 2, px + p.plateW / 2 - 1, py + p.plateH / 2 - 1};
        int32_t digit = -1;
        float best = 0.5f;
        for (int32_t d = 0; d < 10; ++d) {
            const float m = wztest::TextMatch(f, std::to_string(d), box, p.scale);
            if (m > best) {
                best = m;
                digit = d;
            }
        }
        const bool clear = wztest::ColourPixels(f, box, p.ground & 0xFFFFFFu) == 0;
        if (digit < 0 && !(clearTens && place == 1 && clear)) {
            return -1;
        }
        seconds = seconds * 10 + std::max(digit, 0);
    }
    return seconds;
}
namespace {
// The store continue's seconds left: the count-down's two places (tools/devdata/quizscreendata.h).
int32_t ContinueSeconds(const Frame& f)
{
    return TimerPlatesSeconds(f, wzdev::kQuizTimerContinueX, wzdev::kQuizTimerContinueY);
}
} // namespace
bool StoreContinueWindow(Road&, const Frame& f)
{
    // Its Yes and No with their words where they are touched (tools/devdata/gameoverdata.h).
    const auto button = [&](const char* words, float x) {
        const int cx = int(x), cy = int(wzdev::kDoublesContinueButtonY);
        const int w = int(wzdev::kStoreContinueButtonW) / 2, h = int(wzdev::kStoreContinueButtonH) / 2;
        return FindText(f, words, nullptr, {cx - w, cy - h, cx + w, cy + h});
    };
    // Its question on it; without the credits of a continue the insert-coins message below it.
    const int y = int(wzdev::kStoreContinueY), coinsY = int(wzdev::kStoreContinueCoinsY);
    return wztest::ColourPixels(f, wztest::Box{272, 180, 751, 419}, wzdev::kStoreContinueGround & 0xFFFFFFu) > 60000 &&
           FindText(f, wzdev::kStoreContinueQuestionWords, nullptr, {272, y - 40, 751, y + 40}) &&
           FindText(f, wzdev::kStoreContinueCoinsWords, nullptr, {312, coinsY - 24, 711, coinsY + 24}) &&
           button(wzdev::kStoreContinueYesWords, wzdev::kDoublesContinueYesX) &&
           button(wzdev::kStoreContinueNoWords, wzdev::kDoublesContinueNoX) && ContinueSeconds(f) >= 1 &&
           ContinueSeconds(f) <= 10;
}
bool GameOverLogo(Road&, const Frame& f)
{
    return CellPixels(f, wztest::Box{192, 304, 831, 463}, wzdev::kGameOverLogoCell) > 60000;
}
const std::vector<RoadStep> kMatch = {
    kModeSelect,
    kModeSelectCountDown,
    kModeSelectStore2P,
    kModeTvMovie,
    {"decided (a click): the store fight's waiting scene", 900, ClickModeSelectDecide, StoreFightWaiting},
    {"against the CPU: the presentation's record window and its title", 3600, nullptr, StoreFightPresentation, kStays},
    {"the tutorial window", 3600, nullptr, TutorialWindowAboveTheQuestion, kStays},
    // The tutorial's window is skipped by a touch anywhere on the window.
    {"the genre select: its board, whose choice it is, its count-down", 3600, Decide, GenreSelectOpen, kStays,
     [](Road&, const Frame& f) { return "the count-down " + std::to_string(GenreCountDown(f)); }},
    // Within its count-down's seconds (before the auto choice's 660 frames).
    {"歴史 touched where its name shows: the own genre window with its name", 300, TouchGenre, OwnGenreChosen},
    {"the first question comes", 3600, nullptr, QuestionComing},
    {"before a press: the buzzer panel's words", 60, nullptr, BuzzerPanelAsks},
    {"the buzzer: the question and its answer panels", 600, [](Road& road) { road.Run().Tap(XK_Return); },
     AnswerPanels},
    // The large score figures show the own 10 and the CPU's 0 in digits; both podiums' boards show
    // their seat's score in digits too.
    {"the right answer clicked: the score, on the podiums too", 900, ClickRightAnswer,
     [](Road&, const Frame& f) {
         int32_t own = 0, rival = 0, ownFigure = 0, rivalFigure = 0;
         return PodiumScore(f, kOwnPodiumBoard, &own) && PodiumScore(f, kRivalPodiumBoard, &rival) && own == 10 &&
                rival == 0 && LargeScore(f, false, &ownFigure) && LargeScore(f, true, &rivalFigure) &&
                ownFigure == 10 && rivalFigure == 0;
     }},
    // Every VS of the store fight ends on its own VS result (no versus result).
    {"the end of the VS: the store fight's round board and both scores", 12000, nullptr, StoreFightRoundResult, kStays},
    // The store fight's round windows (600 frames before each VS) make the rest of the match
    // longer than a plain versus.
    {"the second VS: the first round's scores and the totals of both", 30000, nullptr, StoreFightTotals, kStays},
    {"the CPU plays the rest: the store fight's total result, who won, the record's figures after it", 60000, nullptr,
     StoreFightTotalResult, kStays,
     [](Road&, const Frame& f) {
         const StoreFightRecord r = StoreFightRecordFigures(f);
         return "won " + std::to_string(r.wins) + ", lost " + std::to_string(r.losses) + ", drawn " +
                std::to_string(r.draws) + " (-1 not read)";
     }},
    // A card player's card is written before it (a write the reader missed is tried again after
    // 16 seconds): the budget holds two such tries.
    {"the continue prompt: its item against the CPU", 6000, nullptr, StoreFightContinuePrompt, kStays},
    {"the game over: the store continue's window", 3600, nullptr, StoreContinueWindow, kStays},
    {"declined (its No): the game-over logo", 900,
     [](Road& road) { TouchWords(road, wzdev::kStoreContinueNoWords, kLowerHalf); }, GameOverLogo},
    {"the attract mode again: the title", 3600, nullptr, [](Road&, const Frame& f) { return AttractTitle(f); }, kStays},
};
bool BuzzerPanelAsks(Road&, const Frame& f)
{
    return WordsAt(f, wzdev::kQuizBuzzerPanelWords,
                   SpriteBox(wzdev::kQuizBuzzerPanelX, wzdev::kQuizBuzzerPanelY, wzdev::kQuizBuzzerPanelW,
                             wzdev::kQuizBuzzerPanelH))
        .found;
}
const RoadStep kBuzzerTimeUp = {"no choice touched: the own answer time runs out, the judge's time-up over the panel",
                                1800, nullptr, [](Road&, const Frame& f) {
                                    return WordsAt(f, wzdev::kQuizTimeUpWords,
                                                   SpriteBox(wzdev::kQuizTimeUpX, wzdev::kQuizTimeUpY,
                                                             wzdev::kQuizTimeUpW, wzdev::kQuizTimeUpH, -12))
                                        .found;
                                }};
namespace {
constexpr int64_t kAnswerTimeSpan = 30;      // frames the number is read to run over
constexpr int32_t kLongestAnswerTime = 5000; // hundredths: the quiz modes' longest answer time
} // namespace
int32_t QuizTimeNumber(const Frame& f)
{
    const wzdev::DigitPlates& p = wzdev::kQuizTimeNumberPlates;
    const float x = wzdev::kQuizWindowX + wzdev::kQuizTimeAnchorX;
    const float y = wzdev::kQuizWindowY + wzdev::kQuizTimeAnchorY + wzdev::kQuizTimeNumberDy;
    int32_t number = 0;
    for (int32_t place = p.places - 1; place >= 0; --place) {
        const int cx = int(x + wzdev::DigitPlateX(p, place)), cy = int(y);
        const wztest::Box box = {cx - p.plateW / 2, cy - p.plateH / 2, cx + p.plateW / 2 - 1, cy + p.plateH / 2 - 1};
        const bool point = place + 1 == wzdev::kQuizTimeNumberPointElement;
        int32_t digit = -1;
        float best = 0.5f;
        for (int32_t d = 0; d < 10; ++d) {
            const std::string words = point ? std::to_string(d) + "." : std::to_string(d);
            const float m = wztest::TextMatch(f, words, box, p.scale);
            if (m > best) {
                best = m;
                digit = d;
            }
        }
        if (digit < 0) {
            return -1;
        }
        number = number * 10 + digit;
    }
    return number;
}
namespace {
// The answer time's last span read (for the step's failure).
std::string g_answerTimeSpan = "no span read";
} // namespace
const RoadStep kAnswerTimeCounts = {
    "the own answer time: its number counts down in hundredths of a second",
    600,
    nullptr,
    [](Road& road, const Frame& f) {
        // A span of reads with the number falling at each one. Its first read is the first fall:
        // the fall onto it may be a jump from a number held before (a stopped time limit's, such as
        // the buzzer quiz's reading time, stays on the window until the answer time starts).
        static int64_t fromFrame = -1, lastFrame = -1;
        static int32_t from = -1, last = -1;
        static bool open = false;
        const int32_t now = QuizTimeNumber(f);
        const int64_t frame = road.Run().Frames();
        const bool falls = now > 0 && last > 0 && now < last && frame > lastFrame;
        if (!falls || !open) {
            fromFrame = frame; // not read yet, held, risen, or its first fall: a new span
            from = now;
        }
        open = falls;
        lastFrame = frame;
        last = now;
        if (!falls || frame - fromFrame < kAnswerTimeSpan) {
            return false;
        }
        // The program's clock runs in lock-step with the road's frames, so the number falls by the
        // hundredths of the frames passed, each read truncated to whole hundredths: a clock that
        // runs fast or slow breaks the slack on either side.
        const int64_t fell = from - now, passed = (frame - fromFrame) * 100 / 60;
        g_answerTimeSpan = "fell " + std::to_string(fell) + " from " + std::to_string(from) + " in " +
                           std::to_string(frame - fromFrame) + " frames";
        const bool counts = from <= kLongestAnswerTime && fell >= passed - 3 && fell <= passed + 3;
        fromFrame = frame;
        from = now;
        return counts;
    },
    false,
    [](Road&, const Frame& f) {
        return "the number " + std::to_string(QuizTimeNumber(f)) + "; its last span " + g_answerTimeSpan;
    }};
const RoadStep kAnswerTimeUp = {
    "no choice touched: the answer time runs out, its words", 1800, nullptr,
    [](Road&, const Frame& f) { return WordsAt(f, wzdev::kQuizTimeUpWords, wztest::kWholeWindow, 0.875f).found; }};
std::vector<RoadStep>::const_iterator MatchStep(const std::string& name)
{
    const auto at = std::find_if(kMatch.begin(), kMatch.end(),
                                 [&](const RoadStep& s) { return std::string(s.name).rfind(name, 0) == 0; });
    if (at == kMatch.end()) {
        ADD_FAILURE() << "no step of the match begins \"" << name << "\"";
    }
    return at;
}

std::vector<RoadStep> Steps(std::vector<RoadStep> first, const std::vector<RoadStep>& then)
{
    first.insert(first.end(), then.begin(), then.end());
    return first;
}
bool NoticePage(Road&, const Frame& f)
{
    const int y = int(wzdev::kNoticeTextY) + 26;
    return CellPixels(f, wztest::Box{160, 200, 863, 479}, wzdev::kNoticePlateCell) > 100000 &&
           FindText(Inverted(f), wzdev::kNoticePage, nullptr, {0, y - 40, wztest::kWindowWidth - 1, y + 40},
                    36.0f / 32.0f);
}
const std::vector<RoadStep> kGuestStart = {
    kBootScreen,
    kWarning,
    kAttract,
    kUnknownKeys,
    kCoins,
    kNoWarningBar,
    kWarningBar,
    kLogoPage,
    kCardLockWait,
    // A click quicker than a frame is a touch too. The attract's logo page takes a touch anywhere on
    // it as the start.
    {"a quick click starts the game: the card mode", 600, [](Road& road) { TouchAnywhere(road, true); }, CardModeStart},
    kCardModeCount,
    {"the card mode's panel: the guest and card buttons with their price", 300, nullptr, CardModePanel},
    kCardModeCountsDown,
    // ---- the character select: the guest's boy and girl, the count-down; the girl chosen, the
    // welcome box (six seconds at most), the notice screen
    {"the guest touch: the character select's boy and girl", 600, DecideGuest, CharacterSelect},
    {"the character select's count-down", 600, nullptr, CharacterSelectCounting},
    {"the girl clicked: her plate chosen, the boy's not", 300, ClickGirl, GirlChosen, false,
     [](Road&, const Frame& f) {
         return "girl " + std::to_string(GuestChoice(f, true)) + ", boy " + std::to_string(GuestChoice(f, false)) +
                " (-1 none, 0 off, 1 on, 2 chosen)";
     }},
    {kNoticeStep, 1200, nullptr, NoticePage, kStays},
};
void ExpectOneCredit(const BookkeepingData& book, const amCreditCounters& coins, const std::string& playLog)
{
    EXPECT_EQ(coins.counter[0], 2u);
    EXPECT_EQ(coins.counter[4], 2u);
    EXPECT_EQ(coins.counter[5], 2u);
    EXPECT_EQ(coins.counter[6], 0u);
    EXPECT_EQ(std::accumulate(std::begin(book.creditByHour), std::end(book.creditByHour), 0), 2);
    EXPECT_EQ(std::accumulate(std::begin(book.coinByHour), std::end(book.coinByHour), 0), 0);
    EXPECT_EQ(book.firstPlays, 1);
    EXPECT_EQ(book.games, 1);
    EXPECT_NE(playLog.find("\n!Q "), std::string::npos) << playLog;
    EXPECT_NE(playLog.find("\n!VS "), std::string::npos) << playLog;
    EXPECT_NE(playLog.find("\nEND"), std::string::npos) << playLog;
}
void ExpectEveryAvatarDressed(const std::string& log)
{
    std::string lines;
    for (size_t at = log.find("CChrAvatar:"); at != std::string::npos; at = log.find("CChrAvatar:", at + 1)) {
        lines += log.substr(at, log.find('\n', at) - at) + "\n";
    }
    EXPECT_EQ(lines, "");
}
const std::vector<RoadStep> kCardStart = {
    kBootScreen,
    kAttract,
    kCoins,
    kLogoPage,
    kCardLockWait,
    {"the card starts the game: the card mode shows its player", 1800, [](Road& road) { road.Run().Tap(XK_i); },
     [](Road&, const Frame& f) {
         return CardPlate(f, kCardName, 300 - kCardPlays) && CardButton(f, kCardPlay) == kButtonOn;
     },
     kStays},
    // The stand-in store gives the card an account when its user id is asked for (it keeps no
    // records of it yet), and the server data load from it. The card's write before it takes
    // 1,100-2,800 frames on a busy machine, and a write the reader missed is tried again after
    // 16 seconds (about 960 frames): the budget holds several such tries (four were seen).
    {kNoticeStep, 9000, DecideCard, NoticePage, kStays},
};

void Road::StartWithTheRoadCard(uint8_t rankV3, uint32_t power, uint32_t exp,
                                const std::function<void(std::vector<uint8_t>*)>& edit)
{
    OnCards([rankV3, power, exp, &edit] {
        ASSERT_TRUE(SimIcCard_Make("road", 0x57A10002u, 0x36, 0x01020304u));
        std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
        image[kStatusAt + offsetof(PlayerStatus, RankV3)] = rankV3;
        std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, Power)], &power, sizeof power);
        const uint64_t exp64 = exp;
        std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, Exp)], &exp64, sizeof exp64);
        std::memcpy(&image[kStatusAt + offsetof(PlayerStatus, ExpMax)], &exp, sizeof exp);
        if (edit) {
            edit(&image);
        }
        SimIcCard_SetData("road", 0, wztest::CardBlock(image));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "road"}});
}
bool VersusIntro(Road& road, const Frame& f)
{
    static std::string own, rival;
    // The intro may have begun while the step before still waited (its line is then logged before
    // this step): the whole run's log.
    if (own.empty() && !IntroNames(road.Run().Log(), &own, &rival)) {
        return false;
    }
    // The plates stand until the intro ends: read them with no cell-12 board (the question window,
    // the tutorial's window) left over the middle.
    return !rival.empty() && CellPixels(f, kIntroMiddle, kTutorialWindowCell) == 0 &&
           BluePlateName(f, kIntroOwnPlate, own) && BluePlateName(f, kIntroRivalPlate, rival) &&
           IntroPlateWhole(f, 0) && IntroPlateWhole(f, 1) &&
           WordsAt(f, wzdev::kVsIntroMarkWords,
                   SpriteBox(wzdev::kVsIntroMarkX, wzdev::kVsIntroMarkY, wzdev::kVsIntroMarkW, wzdev::kVsIntroMarkH, 0),
                   wzdev::kVsIntroMarkScale)
               .found;
}
bool IntroPlateWhole(const Frame& f, int side)
{
    const wztest::Box plate = IntroPlate(side);
    if (plate.x0 < 0 || plate.x1 >= wztest::kWindowWidth) {
        return false; // a part of it off the window
    }
    const int y0 = int(wzdev::kVsIntroPlateY) - 16, y1 = int(wzdev::kVsIntroPlateY) + 16;
    return Covers(f, {plate.x0 + 3, y0, plate.x0 + 8, y1}, 12, 90) &&
           Covers(f, {plate.x1 - 8, y0, plate.x1 - 3, y1}, 12, 90);
}
Frame BluePlateStrokes(const Frame& f, const wztest::Box& plate, uint32_t lowerBlue)
{
    const uint32_t cutoff = lowerBlue * 2 / 3;
    Frame strokes = f;
    for (size_t i = 0; i < strokes.px.size(); ++i) {
        const int x = int(i % wztest::kWindowWidth), y = int(i / wztest::kWindowWidth);
        strokes.px[i] = plate.Has(x, y) && (f.px[i] & 0xFFu) < cutoff ? 0x00FFFFFFu : 0u;
    }
    return strokes;
}
bool BluePlateName(const Frame& f, const wztest::Box& plate, const std::string& name)
{
    const wztest::Box within = {plate.x0 - 20, plate.y0 - 20, plate.x1 + 20, plate.y1 + 20};
    return CellPixels(f, plate, 12) > (plate.x1 - plate.x0) * (plate.y1 - plate.y0) / 3 &&
           FindText(BluePlateStrokes(f, plate, wzdev::QuizCellColour(12) & 0xFFu), name, nullptr, within,
                    26.0f / 32.0f);
}
int32_t PlateDigit(const Frame& f, float x, float y, const wzdev::DigitPlates& p, int32_t place)
{
    // A plate shows its ground around its digit; of the digits, the one drawn matches best.
    const int cx = int(x + wzdev::DigitPlateX(p, place)), cy = int(y);
    const wztest::Box plate = {cx - p.plateW / 2, cy - p.plateH / 2, cx + p.plateW / 2 - 1, cy + p.plateH / 2 - 1};
    if (wztest::ColourPixels(f, plate, p.ground & 0xFFFFFFu) * 3 < p.plateW * p.plateH) {
        return -1;
    }
    int32_t digit = -1;
    float best = 0.0f;
    for (int32_t d = 0; d <= 9; ++d) {
        const float match = wztest::TextMatch(f, kDigitWords[size_t(d)], plate, p.scale);
        if (match > best) {
            best = match;
            digit = d;
        }
    }
    return digit;
}
int32_t PlateDigits(const Frame& f, float x, float y, const wzdev::DigitPlates& p)
{
    int32_t value = 0;
    const auto digitAt = [&](int32_t i) { return PlateDigit(f, x, y, p, p.places - 1 - i); };
    return PlacesNumber(digitAt, &value, p.places) ? value : -1;
}
ResultExperience ResultExperienceRows(const Frame& f)
{
    return {PlateDigits(f, wzdev::kResultTotalX, wzdev::kResultTotalY, wzdev::kResultTotalPlates),
            PlateDigits(f, wzdev::kResultGainX, wzdev::kResultGainY, wzdev::kResultGainPlates),
            PlateDigits(f, wzdev::kResultWindowX, wzdev::kResultWindowY, wzdev::kResultWindowPlates)};
}
int32_t DigitRow(const Frame& f, const wztest::Box& b, size_t most)
{
    std::vector<int32_t> best;
    for (int row = b.y0; row <= b.y1; ++row) {
        std::vector<int32_t> runs;
        int32_t last = -1, length = 0;
        for (int x = b.x0; x <= b.x1 + 1; ++x) {
            const int32_t cell = x <= b.x1 ? CellIn(f, {x, row, x, row}) : -1;
            if (cell == last) {
                ++length;
                continue;
            }
            if (last >= 0 && last <= 9 && length >= 3) {
                runs.push_back(last);
            }
            last = cell;
            length = 1;
        }
        if (runs.size() > best.size()) {
            best = runs;
        }
    }
    if (best.empty() || best.size() > most) {
        return -1;
    }
    int32_t value = 0;
    for (const int32_t d : best) {
        value = 10 * value + d;
    }
    return value;
}
bool TrainingHudCounts(const Frame& f)
{
    const int32_t level = TrainingCount(f, wzdev::kTrainingLevelY);
    const int32_t needed = TrainingCount(f, wzdev::kTrainingNeededY);
    return CellPixels(f, {60, 250, 180, 390}, wzdev::kTrainingCountCell) > 2000 && level >= 1 && level <= 30 &&
           needed > 0 && TrainingCount(f, wzdev::kTrainingStillY) == needed;
}
bool TrainingHud(const Frame& f) { return TrainingHudCounts(f) && f.LitIn({200, 160, 824, 200}) > 200; }
bool TrainingScene(Road&, const Frame& f) { return TrainingHud(f); }
int32_t GradeRowDigit(const Frame& f, float rowX, int32_t row, int32_t clip)
{
    const int x = int(wzdev::GradeRowDigitX(rowX, clip)), y = int(wzdev::GradeRowY(row));
    const int32_t d = CellIn(f, {x - 2, y - 2, x + 2, y + 2});
    return d >= 0 && d <= 9 ? d : -1;
}
Frame DarkStrokes(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        const bool dark = (p >> 16 & 0xFF) < 112 && (p >> 8 & 0xFF) < 112 && (p & 0xFF) < 112;
        p = dark ? 0x00FFFFFFu : 0u;
    }
    return out;
}
bool ItemGetWindowText(const Frame& f, const char* text)
{
    const wztest::Box base = SpriteBox(512, 420, 760, 400, 8);
    const int x = int(wzdev::kItemGetTextX) - 280, y = int(wzdev::kItemGetTextY);
    return Covers(f, SpriteBox(512, 200, 700, 80, 8), 4, 70) && CellPixels(f, base, 5) > 100000 &&
           FindText(DarkStrokes(f), text, nullptr, {x - 8, y - 8, base.x1, y + 48});
}
int32_t StampsFromTheFirst(const Frame& f, const wzdev::ContinueMapPart& stamp, int32_t slots,
                           const std::function<std::pair<float, float>(int32_t)>& place)
{
    int32_t n = 0;
    bool gap = false;
    for (int32_t i = 0; i < slots; ++i) {
        const std::pair<float, float> at = place(i);
        const wztest::Box b = SpriteBox(at.first, at.second, stamp.w, stamp.h, 4);
        const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        const int lit = CellPixels(f, b, stamp.cell);
        if (lit * 10 >= area * 8) {
            if (gap) {
                return -1;
            }
            ++n;
        } else if (lit * 10 > area * 2) {
            return -1;
        } else {
            gap = true;
        }
    }
    return n;
}
Frame WhiteStrokes(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        const bool white = (p >> 16 & 0xFF) > 120 && (p >> 8 & 0xFF) > 120 && (p & 0xFF) > 120;
        p = white ? 0x00FFFFFFu : 0u;
    }
    return out;
}
bool GradeIndicatorAt(const Frame& f, int32_t column, int32_t place)
{
    const int x = int(wzdev::GradeGraphX(column)), y = int(wzdev::GradeGraphY(place));
    const wztest::Box b = {x - 14, y - 14, x + 14, y + 14};
    return CellPixels(f, b, wzdev::kGradeIndicatorCell) > 150;
}
std::vector<RoadStep> NationalEntry()
{
    std::vector<RoadStep> steps = Steps(kCardStart, {kModeSelect, kModeSelectNational});
    steps.push_back({"decided: the special challenge question", 900, ClickModeSelectDecide, SpGenreQuestion, kStays});
    steps.push_back({"not taken: the training scene", 1800, DeclineChallenge, TrainingScene, kStays});
    return steps;
}
void WriteCardsFile(const std::string& dir, const std::string& text)
{
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);
}
bool TitleGetPlate(const Frame& f)
{
    int64_t white = 0, band = 0, sumX = 0;
    for (int y = kTitleGetPlate.y0; y <= kTitleGetPlate.y1; ++y) {
        for (int x = kTitleGetPlate.x0; x <= kTitleGetPlate.x1; ++x) {
            const uint32_t p = f.At(x, y);
            const int r = int(p >> 16 & 0xFF), g = int(p >> 8 & 0xFF), b = int(p & 0xFF);
            if (r > 160 && g > 160 && b > 160) {
                ++white;
                sumX += x;
            } else if (b > 96 && r < 64 && g < 64) {
                ++band;
            }
        }
    }
    return band > 20000 && white > 600 && std::abs(int(sumX / white) - int(wzdev::kNickNameGetPlateX)) < 40;
}
bool VipCardShown(const Frame& f)
{
    const float x = wzdev::kNickNameGetVipCardX, y = wzdev::kNickNameGetVipCardY;
    const float w = wzdev::kNickNameGetVipCardW, h = wzdev::kNickNameGetVipCardH;
    const wztest::Box upper = {int(x - w / 2) + 8, int(y - h / 2) + 6, int(x + w / 2) - 8, int(y) - 8};
    return Covers(f, upper, wzdev::kNickNameGetVipCardCell, 80);
}
int32_t VipCardDigit(const Frame& f, int32_t clip)
{
    const int x = int(wzdev::VipCardDigitX(clip)), y = int(wzdev::kNickNameGetVipCardY);
    return CellIn(f, {x - 2, y - 2, x + 2, y + 2});
}
int32_t VipCardTwoDigits(const Frame& f, int32_t onesClip)
{
    const int32_t ones = VipCardDigit(f, onesClip), tens = VipCardDigit(f, onesClip + 1);
    return ones < 0 || ones > 9 || tens < 0 || tens > 9 ? -1 : 10 * tens + ones;
}
bool TitleCountVipCard(const Frame& f, int32_t count)
{
    return VipCardShown(f) && VipCardDigit(f, 3) == 0 && VipCardTwoDigits(f, 4) == count &&
           VipCardTwoDigits(f, 7) == wzdev::kDevVipCardDays &&
           VipCardTwoDigits(f, 9) == 10 * wzdev::kDevVipCardRate - 100;
}
std::string OwnedTitlesLine(uint32_t access, int32_t count)
{
    std::string text = "titles " + std::to_string(access);
    for (int32_t i = 0; i < count; ++i) {
        text += " " + std::to_string(kFirstOtherTitle + i);
    }
    return text + "\n";
}
bool WeeklyGraphDrawn(const Frame& f, bool result, const wztest::Box* covered)
{
    static const std::vector<GraphPoint> notice = WeeklyGraph(), weekly = WeeklyGraph(true);
    const std::vector<GraphPoint>& points = result ? weekly : notice;
    size_t seen = 0, looked = 0;
    for (size_t i = 0; i < points.size(); i += 5) {
        const GraphPoint& p = points[i];
        if (covered != nullptr && covered->Has(p.x, p.y)) {
            continue;
        }
        ++looked;
        seen += ColourPixels(f, {p.x, p.y - 1, p.x, p.y + 1}, 0xBFBF00) > 0 ? 1 : 0;
    }
    // None of it where no sector is: under the line's lowest point, left of the box.
    const int top = result ? 480 : 350;
    return seen * 10 >= looked * 9 && ColourPixels(f, {300, top, 385, top + 100}, 0xBFBF00) == 0;
}
bool RankingInfoStorePage(Road&, const Frame& f)
{
    const int w = int(wzdev::kRankingInfoNoticeW) / 2 - 8, h = int(wzdev::kRankingInfoNoticeH) / 2 - 8;
    const wztest::Box band = {512 - w, int(wzdev::kRankingInfoNoticeY) - h, 512 + w,
                              int(wzdev::kRankingInfoNoticeY) + h};
    const bool notice = CellPixels(f, band, wzdev::kRankingInfoProvCell) > 20000;
    const int y = int(wzdev::kRankingInfoMessageY);
    const wztest::Box line = {112, y - 40, 911, y + 40};
    return notice && (FindText(f, kRankingInfoKeepFirst, nullptr, line, 27.0f / 32.0f) ||
                      FindText(f, kRankingInfoAimFirst, nullptr, line, 27.0f / 32.0f));
}
bool RankingInfoDay()
{
    const time_t t = time(nullptr) + 9 * 3600;
    struct tm tm = {};
    gmtime_r(&t, &tm);
    return !(tm.tm_mday == 1 || (tm.tm_mday == 2 && tm.tm_hour < 7));
}
const RoadStep kRankingInfoStorePage = {"the ranking information: the provisional store page's place line", 1500,
                                        nullptr, RankingInfoStorePage};
int32_t RankingInfoPlace(const Frame& f)
{
    return PlateDigits(f, wzdev::kRankingInfoRankX, wzdev::kRankingInfoDigitsY, wzdev::RankingInfoDigits(3));
}
wztest::Box SpriteBox(float x, float y, float w, float h, int margin)
{
    return {int(x - w / 2.0f) + margin, int(y - h / 2.0f) + margin, int(x + w / 2.0f) - margin,
            int(y + h / 2.0f) - margin};
}
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell, int percent)
{
    return int64_t(CellPixels(f, b, cell)) * 100 >= int64_t(b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1) * percent;
}
bool MatchCompTitle(Road&, const Frame& f)
{
    return Covers(f,
                  SpriteBox(wzdev::kMatchCompTitleX, wzdev::kMatchCompTitleY, wzdev::kMatchCompTitleW,
                            wzdev::kMatchCompTitleH),
                  wzdev::kMatchCompTitleCell, 80) &&
           !FourQuizBand(f);
}
bool RankBadges(const Frame& f)
{
    bool first = false;
    for (float x : wzdev::kRoundColumnX) {
        const wztest::Box b = SpriteBox(x, wzdev::kRoundRankY, wzdev::kRoundRankW, wzdev::kRoundRankH, 2);
        int32_t rank = -1;
        float most = 0.0f;
        for (int32_t r = 0; r < 4; ++r) {
            const float match = wztest::TextMatch(f, wzdev::kTableRankWords[r], b, wzdev::kRoundRankScale);
            if (match > most) {
                most = match;
                rank = r;
            }
        }
        if (rank < 0) {
            return false;
        }
        first = first || rank == 0;
    }
    return first;
}
bool ContinueMapPartShown(const Frame& f, const wzdev::ContinueMapPart& p, int percent, float dx, float dy)
{
    return Covers(f, SpriteBox(p.x + dx, p.y + dy, p.w, p.h, 6), p.cell, percent);
}
bool ContinueCreditsLine(const Frame& f, const char* needed)
{
    const wzdev::ContinueMapPart& c = wzdev::kContinueMapCredits;
    return WordsAt(f, wzdev::kContinueCreditsWords, SpriteBox(c.x, c.y, c.w, c.h, 0)).found &&
           (needed == nullptr ||
            WordsAt(f, needed,
                    SpriteBox(c.x + wzdev::kContinueCreditsNumberDX, c.y, float(wzdev::kContinueCreditsNumberW),
                              float(wzdev::kContinueCreditsNumberH), 2))
                .found);
}
bool ContinueOfferWindow(const Frame& f)
{
    // Its window asks on its ground; its YES and NO say so where they are touched
    // (tools/devdata/gameoverdata.h).
    const wzdev::ContinueMapPart& w = wzdev::kContinueMapOffer;
    const wztest::Box window = SpriteBox(w.x, w.y, w.w, w.h, 6);
    const int area = (window.x1 - window.x0 + 1) * (window.y1 - window.y0 + 1);
    const int y = int(wzdev::kDoublesContinueButtonY);
    const auto button = [&](const char* words, float x) {
        return FindText(f, words, nullptr, wztest::Box{int(x) - 80, y - 40, int(x) + 80, y + 40});
    };
    return wztest::ColourPixels(f, window, wzdev::kStoreContinueGround & 0xFFFFFFu) > area / 2 &&
           FindText(f, wzdev::kStoreContinueQuestionWords, nullptr, window) &&
           button(wzdev::kStoreContinueYesWords, wzdev::kDoublesContinueYesX) &&
           button(wzdev::kStoreContinueNoWords, wzdev::kDoublesContinueNoX);
}
bool PictureBreak(Road&, const Frame& f)
{
    const int x = int(wzdev::kBreakPictureX), y = int(wzdev::kBreakPictureY);
    const int frameTop = y - int(wzdev::kBreakFrameH) / 2, halfW = int(wzdev::kBreakFrameW) / 2;
    const wztest::Box picture = {x - 362, y - 82, x + 362, y + 82};
    const wztest::Box band = {x - halfW + 8, frameTop + 4, x + halfW - 8, y - 90 - 6};
    const auto area = [](const wztest::Box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); };
    return ColourPixels(f, picture, wzdev::kAttractAdvertColour & 0xFFFFFFu) > area(picture) * 3 / 4 &&
           CellPixels(f, band, wzdev::kBreakFrameCell) > area(band) * 3 / 4;
}
bool SpGenreQuestion(Road&, const Frame& f)
{
    const wzdev::EntryBox& b = wzdev::kSpGenreBase;
    const int bottom = int(b.y + b.h / 2);
    return CellPixels(f, {int(b.x - b.w / 2) + 10, bottom - 14, int(b.x + b.w / 2) - 10, bottom - 4}, 15) >
           int(b.w - 20) * 10 * 3 / 4;
}
void DeclineChallenge(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchCell(road, wzdev::kSpGenreNoCell, kAnswerBand);
}
void TakeChallenge(Road& road)
{
    road.Run().RunFrames(kDecideDelay);
    TouchCell(road, wzdev::kSpGenreYesCell, kAnswerBand);
}
Frame RedChannel(const Frame& f)
{
    Frame out = f;
    for (uint32_t& p : out.px) {
        p &= 0x00FF0000u;
    }
    return out;
}
int BoxArea(const wztest::Box& b) { return (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1); }
bool Covers(const Frame& f, const wztest::Box& b, int32_t cell)
{
    return CellPixels(f, b, cell) * 10 >= BoxArea(b) * 9;
}
bool LineExtent(const Frame& f, int y, const std::function<bool(uint32_t)>& stroke, int* left, int* right)
{
    *left = *right = -1;
    for (int yy = y - 10; yy <= y + 10; ++yy) {
        for (int x = 0; x < wztest::kWindowWidth; ++x) {
            if (stroke(f.At(x, yy))) {
                *left = *left < 0 ? x : std::min(*left, x);
                *right = std::max(*right, x);
            }
        }
    }
    return *left >= 0;
}

} // namespace roadkit
