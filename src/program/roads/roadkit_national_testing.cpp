// roadkit_national_testing.cpp -- the national match's fixture, steps and window reads
#include "program/roads/roadkit_national_testing.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstddef>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>

#include "hostsim/master/fakecards.h"
#include "player/iccarddata.h"
#include "player/servrecords.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "tools/devdata/bonuschancedata.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/flowdata.h"
#include "tools/devdata/fourstartdata.h"
#include "tools/devdata/matchresultsdata.h"
#include "tools/devdata/nameplatedata.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/resultsdata.h"
#include "tools/devdata/roundresultdata.h"
#include "tools/devdata/tabledata.h"
#include "tools/devdata/widgetsdata.h"

namespace roadkit {

// The own map of Japan comes with the title, at the continue map's places of its parts
// (tools/devdata/gameoverdata.h), the prefectures the card's record stamped lit (a new card's
// none). The development data's CPUs come from no prefecture (their area column is 0), so no
// opponent's block comes in.
bool MatchCompOwnMapLit(const Frame& f, const std::vector<int32_t>& lit)
{
    const wzdev::ContinueMapPart& japan = wzdev::kContinueMapJapan;
    if (!Covers(f, SpriteBox(japan.x, japan.y, japan.w, japan.h, 6), japan.cell, 70)) {
        return false;
    }
    const wzdev::ContinueMapPart& block = wzdev::kContinueMapBlock;
    for (int32_t p = 1; p <= 47; ++p) {
        const wztest::Box b = SpriteBox(wzdev::ContinueMapBoxX(p), wzdev::ContinueMapBoxY(p), block.w, block.h, 1);
        const int area = (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
        const int n = CellPixels(f, b, block.cell);
        if (std::find(lit.begin(), lit.end(), p) != lit.end() ? n * 10 < area * 4 : n * 10 > area) {
            return false;
        }
    }
    return true;
}

bool GenreSelect4PShown(const Frame& f)
{
    for (int32_t g = 0; g < 9; ++g) {
        const char* name = g < 8 ? wzdev::kDevGenreNames[g] : wzdev::kGenreSpecialWords;
        const wztest::Box at = SpriteBox(wzdev::GenreButtonX(g), wzdev::GenreButtonY(g), float(wzdev::kGenre4PNameW),
                                         float(wzdev::kGenre4PNameH), 0);
        if (!FindText(f, name, nullptr, at)) {
            return false;
        }
    }
    const wzdev::DigitPlates& timer = wzdev::kGenre4PTimerPlates;
    const int32_t seconds = TimerPlatesSeconds(f, wzdev::kGenre4PTimerX, wzdev::kGenre4PTimerY, true, timer);
    // The unit right of the ones, on a plate of theirs.
    const int unitX = int(wzdev::kGenre4PTimerX + wzdev::DigitPlateX(timer, -1)), unitY = int(wzdev::kGenre4PTimerY);
    const wztest::Box unit = {unitX - timer.plateW / 2, unitY - timer.plateH / 2, unitX + timer.plateW / 2 - 1,
                              unitY + timer.plateH / 2 - 1};
    return seconds >= 1 && seconds <= 10 && FindText(f, wzdev::kGenre4PSecondWords, nullptr, unit);
}

namespace {
// Each player is introduced in turn, up to the round menu. The own seat's special marks come up
// above its plate, one a place of the anchor's (tools/devdata/fourstartdata.h): every player here is
// of the no-sub-ranking class (a mark without a picture, the first) and a newcomer to its league
// (its league's mark, the second).
// A target mark would come up at the screen's own place for each opponent, but a new card's map is
// on its first stage, which marks no target: none comes on this road's course.
constexpr float kTargetMarkX[3] = {383.0f, 640.0f, 894.0f}, kTargetMarkY = 322.0f;
// Each seat's panel on the matching scene's board shows the seat's view whole, squeezed into the
// panel (tools/devdata/fourstartdata.h): the seat's avatar in its middle (its skin-coloured hands),
// and while the seat is introduced its map of Japan (the continue map's part, at the view's left).
// The own seat's panel lies under the own map until the last opponent's entry, so its map is not
// told from the own map: the opponents' maps are read.
constexpr int kPanelAvatarPixels = 40, kPanelMapPixels = 200;
void SeatPanels(Road& road, const Frame& f)
{
    RoadNational& n = National(road);
    for (int s = 0; s < 4; ++s) {
        const wztest::Box panel = SpriteBox(wzdev::kMatchCompPlateX[s], wzdev::kMatchCompBoardY,
                                            wzdev::kMatchCompBoardW, wzdev::kMatchCompBoardH, 2);
        if (s > 0 && CellPixels(f, panel, wzdev::kContinueMapJapan.cell) > kPanelMapPixels &&
            !(n.m_panelMaps & 1 << s)) {
            n.m_panelMaps |= 1 << s;
            std::printf("the board's panel of seat %d: its map\n", s);
        }
        if (wztest::ColourPixels(f, panel, wzdev::kCharaSkinColour & 0xFFFFFFu) > kPanelAvatarPixels &&
            !(n.m_panelAvatars & 1 << s)) {
            n.m_panelAvatars |= 1 << s;
            std::printf("the board's panel of seat %d: its avatar\n", s);
        }
    }
}
// The round menu: its frame, and the three rounds' names one below the other inside it.
bool RoundMenu(Road&, const Frame& f)
{
    if (!Covers(f, SpriteBox(wzdev::kRoundMenuX, wzdev::kRoundMenuY, 600, 360), wzdev::kRoundMenuFrameCell, 40)) {
        return false;
    }
    return std::all_of(std::begin(wzdev::kRoundMenuLineY), std::end(wzdev::kRoundMenuLineY), [&](float y) {
        return Covers(f, SpriteBox(wzdev::kRoundMenuX, y, wzdev::kRoundMenuNameW, wzdev::kRoundMenuNameH),
                      wzdev::kRoundMenuNameCell, 80);
    });
}
bool OpponentsIntroduced(Road& road, const Frame& f)
{
    SeatPanels(road, f);
    for (int k = 0; k < 3; ++k) {
        const float side = wzdev::kMatchCompTargetSide;
        if (Covers(f, SpriteBox(kTargetMarkX[k], kTargetMarkY, side, side), wzdev::kMatchCompTargetCell, 70)) {
            National(road).m_marksSeen |= 1 << k;
        }
    }
    // The first two places (the later ones lie under the battle's tutorial window, should one come).
    for (int j = 0; j < 2; ++j) {
        const float x = wzdev::kMatchCompPlateX[0] - 80.0f + 40.0f * float(j);
        if (Covers(f, SpriteBox(x, wzdev::kMatchCompMarkY, kMatchCompMarkSide, kMatchCompMarkSide, 10),
                   kMatchCompMarkCell, 60)) {
            National(road).m_ownMarkSeen = true;
        }
    }
    return National(road).m_marksSeen == 0 && National(road).m_ownMarkSeen && National(road).m_panelMaps == 14 &&
           National(road).m_panelAvatars == 15 && RoundMenu(road, f);
}
// Near-black pixels in the box (text the screens print in black).
int DarkIn(const Frame& f, const wztest::Box& b)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const uint32_t p = f.At(x, y);
            n += (p & 0xFF) < 48 && ((p >> 8) & 0xFF) < 48 && ((p >> 16) & 0xFF) < 48 ? 1 : 0;
        }
    }
    return n;
}
// Each round's description, printed in black above its name inside the menu's frame (every round
// of the national match is a four-player quiz, each with its description).
bool RoundMenuDescriptions(Road& road, const Frame& f)
{
    return RoundMenu(road, f) &&
           std::all_of(std::begin(wzdev::kRoundMenuLineY), std::end(wzdev::kRoundMenuLineY), [&](float y) {
               const int top = int(y - wzdev::kRoundMenuNameH / 2.0f) - 24;
               return DarkIn(f, {332, top, 692, top + 18}) > 120;
           });
}
// After the menu the advance rates: their header, the own player's panel and the three opponents'
// panels at the header's places (tools/devdata/fourstartdata.h).
bool AdvanceRates(Road&, const Frame& f)
{
    const wztest::Box header =
        SpriteBox(wzdev::kMatchCompRateX, wzdev::kMatchCompRateY, wzdev::kMatchCompRateW, wzdev::kMatchCompRateH);
    // An opponent above the own rate has its attention mark over its panel.
    return Covers(f, header, wzdev::kMatchCompRateCell, 70) &&
           std::all_of(std::begin(wzdev::kMatchCompPanelX), std::end(wzdev::kMatchCompPanelX), [&](float x) {
               return Covers(f, SpriteBox(x, wzdev::kMatchCompPanelY, wzdev::kMatchCompPanelW, wzdev::kMatchCompPanelH),
                             wzdev::kMatchCompPanelCell, 50);
           });
}
// The seats' plates along the bottom (the name plate sheet's cell 12), each with its player's name
// printed in black on it (the card's or a CPU's, whichever the draw gives).
// The glyphs' pixels on a plate's blue board: their blue channel well below the board's.
int NameOnPlate(const Frame& f, const wztest::Box& b)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            n += (f.At(x, y) & 0xFF) < 120 ? 1 : 0;
        }
    }
    return n;
}
bool CompositionPlates(Road&, const Frame& f)
{
    return std::all_of(std::begin(wzdev::kMatchCompPlateX), std::end(wzdev::kMatchCompPlateX), [&](float x) {
        const int cx = int(x), cy = int(wzdev::kMatchCompPlateY);
        return Covers(f, SpriteBox(x, wzdev::kMatchCompPlateY, 240.0f, 60.0f), 12, 40) &&
               NameOnPlate(f, {cx - 110, cy - 16, cx + 110, cy + 16}) > 60;
    });
}
// A guest's name, "ゲスト" and a number from 1 to 100, the longest number first ("ゲスト7" is found at
// the start of "ゲスト74"); empty when none is printed there. Its first two letters tell whether to
// look: the finder's last glyph takes its whole cell, which reaches into the next glyph's, so a name's
// full "ゲスト" is not told where the digit after it starts at its cell's left ("ゲスト84").
std::string GuestNameIn(const Frame& f, const wztest::Box& within, float size)
{
    if (FindText(f, "ゲス", nullptr, within, size)) {
        for (int n = 100; n >= 1; --n) {
            const std::string name = "ゲスト" + std::to_string(n);
            if (FindText(f, name, nullptr, within, size)) {
                return name;
            }
        }
    }
    return {};
}
// The own plate of the name-plate overlay on the quiz screen, bottom left where the mode select put
// it (base (122, 596), the 240 x 60 plate drawn at half size), with the player's name at the plate's
// text size (26) black over the plate's blue (cell 12) and the quiz screen's cell-6 part across its
// right half. The glyphs' cores are black, their edges the ground darkened; both grounds' blue is
// 192 or more, so a pixel of the plate's box whose blue is below the lower ground's by a third or
// more is a stroke (the rest of the window black for the text finder).
bool OwnPlateName(Road& road, const Frame& f)
{
    const wztest::Box plate = {64, 582, 186, 610};
    const Frame strokes =
        BluePlateStrokes(f, plate, std::min(wzdev::QuizCellColour(12) & 0xFFu, wzdev::QuizCellColour(6) & 0xFFu));
    const wztest::Box within = {40, 560, 260, 630};
    const float size = 26.0f / 32.0f;
    if (road.CardPlayer()) {
        g_ownPlateName = kCardName;
        return FindText(strokes, kCardName, nullptr, within, size);
    }
    g_ownPlateName = GuestNameIn(strokes, within, size);
    return !g_ownPlateName.empty();
}
// The round result stands the seats' plates on its columns (tools/devdata/roundresultdata.h) at
// the point bases' row (y 523), each name white at the plates' size 26 centred on its column: the
// own player's (as its quiz-screen plate printed it) at the place its points gave, a CPU's at each
// other place ("CPU" and its row, or "ゲスト" and a number for a CPU standing in for a guest).
bool RoundResultNames(Road&, const Frame& f)
{
    const float size = 26.0f / 32.0f;
    int own = 0;
    for (const float x : wzdev::kRoundColumnX) {
        const wztest::Box column = {int(x) - 130, 490, int(x) + 130, 556};
        if (!g_ownPlateName.empty() && FindText(f, g_ownPlateName, nullptr, column, size)) {
            ++own;
        } else if (!FindText(f, "CPU", nullptr, column, size) && GuestNameIn(f, column, size).empty()) {
            return false;
        }
    }
    return own >= 1;
}
// The buzzer quiz of a round before the last opens the seats' score plates once its first question
// is judged (whoever answered): the own seat's plate (seat 0) shows 0, as the own player never
// buzzes, and seats 1 and 3 each a figure (a CPU's score, counting up where it answered right).
// Seat 2's digits stand under the buzzer quiz's own panel (the development layout's, across the
// window's lower right) and are not read.
bool SeatPlateFigures(Road&, const Frame& f)
{
    int32_t own = -1, other = -1;
    return SeatPlateScore(f, 0, &own) && own == 0 && SeatPlateScore(f, 1, &other) && SeatPlateScore(f, 3, &other);
}
// The four-player stage of the quiz (its sheets' blue band across the window, left and right of
// the podiums) with a question's text coming in white on the row of the question (the round's
// stage changes from round to round; the band stays).
int WhiteIn(const Frame& f, const wztest::Box& b)
{
    int n = 0;
    for (int y = b.y0; y <= b.y1; ++y) {
        for (int x = b.x0; x <= b.x1; ++x) {
            const uint32_t p = f.At(x, y);
            n += (p & 0xFF) >= 200 && ((p >> 8) & 0xFF) >= 200 && ((p >> 16) & 0xFF) >= 200 ? 1 : 0;
        }
    }
    return n;
}
// A round's result over the stage: its title in the middle (tools/devdata/roundresultdata.h).
const wztest::Box kRoundResultTitle = SpriteBox(512, 300, 400, 64);
bool RoundPlacings(Road&, const Frame& f) { return FourPlayerStage(f) && RankBadges(f); }
// A question of a round: the stage, the question's text coming in, no round result over it.
bool RoundQuestion(Road&, const Frame& f)
{
    return FourPlayerStage(f) && WhiteIn(f, {200, 95, 824, 135}) > 150 && CellPixels(f, kRoundResultTitle, 2) < 500;
}
// The buzzer's operation guide along the window's bottom with its words (tools/devdata/widgetsdata.h).
bool BuzzerGuide(Road&, const Frame& f)
{
    return WordsAt(f, wzdev::kQuizBuzzerPanelWords,
                   SpriteBox(wzdev::kSkipGuideX, wzdev::kSkipGuideY, wzdev::kSkipGuideW, wzdev::kSkipGuideH, 0),
                   wzdev::kBuzzerGuideScale)
        .found;
}
bool GenreSelect4PBoard(Road&, const Frame& f) { return GenreSelect4PShown(f); }
// A regular genre's button on the four-player select, and the genres lit there (the one touched).
wztest::Box Genre4PButton(int32_t g)
{
    return SpriteBox(wzdev::GenreButtonX(g), wzdev::GenreButtonY(g), wzdev::GenreButtonW(g), wzdev::kGenreButtonH, 0);
}
int32_t Genre4PLitCount(const Frame& f)
{
    int32_t lit = 0;
    for (int32_t g = 0; g < 8; ++g) {
        lit += CellPixels(f, Genre4PButton(g), wzdev::kGenre4PSelectedCell) > 2000 ? 1 : 0;
    }
    return lit;
}
// The first regular genre not taken in an earlier round (no taken ground around its name), its name
// touched on its button; then that button alone shows lit.
void TouchGenre4P(Road& road)
{
    TouchWhere(road, "a genre not taken yet, by its name", [](const Frame& f) {
        for (int32_t g = 0; g < 8; ++g) {
            if (CellPixels(f, Genre4PButton(g), wzdev::kGenre4PTakenCell) < 2000) {
                return WordsAt(f, wzdev::kDevGenreNames[g],
                               SpriteBox(wzdev::GenreButtonX(g), wzdev::GenreButtonY(g), float(wzdev::kGenre4PNameW),
                                         float(wzdev::kGenre4PNameH), 0));
            }
        }
        return Spot{};
    });
}
bool Genre4PTouchedLit(Road&, const Frame& f) { return GenreSelect4PShown(f) && Genre4PLitCount(f) == 1; }
bool QualifyingBanner(Road&, const Frame& f)
{
    const wztest::Box b = SpriteBox(512, 150, 400, 64);
    return std::any_of(std::begin(wzdev::kYosenBannerWords), std::end(wzdev::kYosenBannerWords),
                       [&](const char* words) { return FindText(f, words, nullptr, b); });
}
// Where no banner's rule holds, the label below the board (moved right by up to 230 pixels with
// the placing) says the own placing instead, or in the store the winner's or the runner-up's
// words. The placings' plates stand while it shows.
bool QualifyingLabel(const Frame& f)
{
    const wztest::Box b = {392, 636, 982, 684};
    const auto says = [&](const char* words) { return FindText(f, words, nullptr, b); };
    return std::any_of(std::begin(wzdev::kYosenPlacingWords), std::end(wzdev::kYosenPlacingWords), says) ||
           says(wzdev::kResultWinnerWords) || says(wzdev::kResultRunnerUpWords);
}
bool QualifyingJudgement(Road& road, const Frame& f)
{
    return (QualifyingBanner(road, f) || QualifyingLabel(f)) && QualifyingPlates(f);
}
// The play-off's quiz type choice between the top two: its title and the quiz types' board
// (tools/devdata/resultsdata.h).
bool PlayOffChoice(Road&, const Frame& f)
{
    return Covers(f, SpriteBox(512, 120, 384, 64), wzdev::kQuizSelectTitleCell, 70) &&
           Covers(f, SpriteBox(512, 420, 480, 240), wzdev::kQuizSelectCoverCell, 40);
}
// The game result's experience page (the card player is no pro): its base's mark beside the middle
// (tools/devdata/gameoverdata.h).
bool ExperienceMark(const Frame& f)
{
    return Covers(
        f, SpriteBox(wzdev::kResultExpMarkX, wzdev::kResultExpMarkY, wzdev::kResultExpMarkW, wzdev::kResultExpMarkH),
        wzdev::kResultExpMarkCell, 80);
}
// After the qualifying result the course it took: the play-off's choice, or the game result's
// first page (the experience page, a pro's pro page).
bool FirstResultPage(Road& road, const Frame& f)
{
    if (National(road).m_exam) {
        return PageMark(f, wzdev::kResultLicenceTestMark);
    }
    return National(road).m_pro ? PageMark(f, wzdev::kResultProMark) : ExperienceMark(f);
}
bool ContinueMap(const Frame& f) { return ContinueMapShown(f); }

} // namespace

RoadNational& National(Road& road) { return static_cast<RoadNational&>(road); }
std::string g_ownPlateName;
bool SeatPlateScore(const Frame& f, int32_t seat, int32_t* score)
{
    constexpr int32_t kUnwritten = 16;
    const int x = int(wzdev::NamePlateSeatX(seat) + wzdev::kNamePlateOnesX),
              y = int(wzdev::kNamePlateSeatY + wzdev::kNamePlateDigitsY);
    int32_t cells[4];
    for (int place = 0; place < 4; ++place) {
        const int cx = x - int(wzdev::kNamePlateDigitStep) * place;
        const wztest::Box middle = {cx - 2, y - 2, cx + 1, y + 1};
        cells[place] = ColourPixels(f, middle, 0xFFFFFF) == 16 ? kUnwritten : -1;
        for (int32_t cell = 0; cell < 16 && cells[place] < 0; ++cell) {
            cells[place] = CellPixels(f, middle, cell) == 16 ? cell : -1;
        }
    }
    if (cells[0] < 0 || cells[0] > 9 || cells[3] < 0 || cells[3] > 1) {
        return false;
    }
    int32_t value = 0, scale = 1;
    bool above = false; // a blank place met: every place above it blank too
    for (int place = 0; place < 3; ++place, scale *= 10) {
        const int32_t c = cells[place];
        if (c == kUnwritten && place > 0) {
            above = true;
        } else if (c >= 0 && c <= 9 && !above) {
            value += c * scale;
        } else {
            return false;
        }
    }
    *score = cells[3] == 1 ? -value : value;
    return true;
}
bool FourPlayerStage(const Frame& f)
{
    const uint32_t c = wzdev::kTablePartColours[3]; // the main board
    const auto band = [&](const wztest::Box& b) {
        int n = 0;
        for (int y = b.y0; y <= b.y1; y += 2) {
            for (int x = b.x0; x <= b.x1; x += 2) {
                const uint32_t p = f.At(x, y);
                bool near = true;
                for (int shift : {0, 8, 16}) {
                    near = near && std::abs(int((p >> shift) & 0xFF) - int((c >> shift) & 0xFF)) <= 8;
                }
                n += near ? 1 : 0;
            }
        }
        return n * 4 * 2 >= (b.x1 - b.x0 + 1) * (b.y1 - b.y0 + 1);
    };
    return band(kFourStageBands[0]) && band(kFourStageBands[1]);
}
bool OwnMonitorTitlePage(const Frame& f) { return MonitorTitlePage(f, kOwnMonitor); }
// The round title: its frame round its words, which say which round ended.
bool RoundResult(Road&, const Frame& f)
{
    if (!FourPlayerStage(f) || CellPixels(f, kRoundResultTitle, 2) < 4000) {
        return false;
    }
    for (int32_t r = 0; r < 4; ++r) {
        if (FindText(f, wzdev::RoundResultTitleWords(r), nullptr, kRoundResultTitle)) {
            return true;
        }
    }
    return false;
}
bool OwnFirstPlaceBanner(Road&, const Frame& f)
{
    const wztest::Box board = SpriteBox(wzdev::kRoundWinnerBaseX, wzdev::kRoundWinnerBaseY, wzdev::kRoundWinnerBaseW,
                                        wzdev::kRoundWinnerBaseH);
    const wztest::Box caption =
        SpriteBox(wzdev::kRoundWinnerX, wzdev::kRoundWinnerY, wzdev::kRoundWinnerW, wzdev::kRoundWinnerH);
    if (!FourPlayerStage(f) || !Covers(f, board, wzdev::kRoundWinnerBaseCell, 50) ||
        !Covers(f, caption, wzdev::kRoundWinnerCell, 70) || g_ownPlateName.empty()) {
        return false;
    }
    const auto white = [&](int x, int y) {
        const uint32_t p = f.At(x, y);
        return (p >> 16 & 0xFF) > 120 && (p >> 8 & 0xFF) > 120 && (p & 0xFF) > 120;
    };
    int glyphs = 0, left = -1, right = -1, top = wztest::kWindowHeight, bottom = -1;
    int runStart = -1;
    for (int x = board.x0; x <= board.x1 + 1; ++x) {
        bool lit = false;
        for (int y = board.y0; x <= board.x1 && y <= board.y1; ++y) {
            if (white(x, y)) {
                lit = true;
                top = std::min(top, y);
                bottom = std::max(bottom, y);
            }
        }
        if (lit && runStart < 0) {
            runStart = x;
        } else if (!lit && runStart >= 0) {
            if (x - runStart >= 4) {
                ++glyphs;
                left = left < 0 ? runStart : left;
                right = x - 1;
            }
            runStart = -1;
        }
    }
    const int x = int(wzdev::kRoundWinnerNameX);
    return glyphs == int(g_ownPlateName.size()) && std::abs((left + right) / 2 - x) <= 12 && bottom - top + 1 >= 40;
}
// The board: its legend below its rows says what they show.
bool QualifyingBoard(Road&, const Frame& f) { return QualifyingBoardShown(f); }
bool QualifyingBoardShown(const Frame& f)
{
    const int top = 160 + wzdev::kYosenHeadingTop;
    const wztest::Box heading = {112, top - 8, 912, top + 40};
    return FindText(f, wzdev::kYosenHeadingWords, nullptr, heading, wzdev::kYosenHeadingScale);
}
bool QualifyingPlates(const Frame& f)
{
    for (int32_t p = 0; p < 4; ++p) {
        if (!Covers(f, SpriteBox(502, 245.0f + 90.0f * float(p), 196, 64), 6, 50)) {
            return false;
        }
    }
    return true;
}
bool PlayOffOrGameResult(Road& road, const Frame& f)
{
    if (PlayOffChoice(road, f)) {
        National(road).m_playOff = 1;
    } else if (FirstResultPage(road, f) || PageMark(f, wzdev::kResultSpMatchMark)) {
        // (A special match's result opens the game result before its pages.)
        National(road).m_playOff = 0;
    }
    return National(road).m_playOff >= 0;
}
bool PlayOffIntro(Road& road, const Frame& f)
{
    if (National(road).m_guest) {
        return VersusIntro(road, f);
    }
    return BluePlateName(f, kIntroOwnPlate, kCardName) && BluePlateName(f, kIntroRivalPlate, "CPU");
}
bool PlayOffResult(Road&, const Frame& f)
{
    const int y = int(wzdev::kResultPlateY + wzdev::kResultPlateBelow);
    const auto bar = [&](int x0, int x1) {
        return Covers(f, {x0, y - 3, x1, y + 2}, wzdev::kResultPlateCell, 50) &&
               CellPixels(f, {x0, y - 14, x1, y - 10}, wzdev::kResultPlateCell) == 0;
    };
    const int own = int(wzdev::kResultOwnPlateX), rival = int(wzdev::kResultRivalPlateX);
    const int half = int(wzdev::kResultPlateW / 2.0f);
    return bar(own + half - 46, own + half - 4) && bar(rival - half + 4, rival - half + 46) &&
           WhiteIn(f, {own - 70, 345, own + 70, 375}) > 40 && WhiteIn(f, {rival - 70, 345, rival + 70, 375}) > 40;
}
bool PlateScore(const Frame& f, float plateX, int32_t* value)
{
    const int y = int(wzdev::kResultPlateY), r = 5;
    const auto digitAt = [&](float x) { return CellIn(f, {int(x) - r, y - r, int(x) + r, y + r}); };
    for (int32_t c = 0; c < 3; ++c) {
        const float ones = plateX + wzdev::ResultOnesX(c);
        int32_t v = 0, scale = 1, top = 0;
        bool read = true;
        for (int32_t k = 0; k <= c && read; ++k) {
            top = digitAt(ones - wzdev::kResultDigitStep * float(k));
            read = top >= 0 && top <= 9;
            v += top * scale;
            scale *= 10;
        }
        if (!read || (c > 0 && top == 0)) {
            continue;
        }
        const int32_t left = digitAt(ones - wzdev::kResultDigitStep * float(c + 1));
        if (left >= 0 && left <= 9) {
            continue; // a longer number
        }
        *value = left == wzdev::kResultSignCell ? -v : v;
        return true;
    }
    return false;
}
bool PlayOffBannerAndScores(Road&, const Frame& f)
{
    // The banner says the outcome (a final's banner the title won or lost).
    const wztest::Box b = SpriteBox(wzdev::kResultBannerX, wzdev::kResultBannerY, 320, 64);
    const auto says = [&](const char* words) { return FindText(f, words, nullptr, b); };
    const bool won = says(wzdev::kQuizResultWinnerWords) ||
                     std::any_of(std::begin(wzdev::kResultFinalWonWords), std::end(wzdev::kResultFinalWonWords), says);
    const bool lost = says(wzdev::kQuizResultLoserWords) || says(wzdev::kResultRunnerUpWords);
    if (!won && !lost && !says(wzdev::kQuizResultDrawWords)) {
        return false;
    }
    int32_t own = 0, rival = 0;
    if (!PlateScore(f, wzdev::kResultOwnPlateX, &own) || !PlateScore(f, wzdev::kResultRivalPlateX, &rival)) {
        return false;
    }
    return own == rival || (own > rival ? won : lost);
}
bool PageMark(const Frame& f, const wzdev::ResultPageMark& m)
{
    return Covers(f, SpriteBox(m.x, m.y, wzdev::kResultExpMarkW, wzdev::kResultExpMarkH), m.cell, 80);
}
bool BonusChanceTitle(const Frame& f) { return Covers(f, SpriteBox(512, 120, 600, 120), 3, 70); }
void TouchBonusChanceBox(Road& road)
{
    road.Run().RunFrames(150); // the stage's entrance (105 frames)
    TouchCell(road, wzdev::BonusChanceBoxCell(0), wztest::kWholeWindow);
}
void TouchOwnMonitorScreen(Road& road)
{
    // The screen inside the podium's frame: its picture's black ground, or a page's base over it,
    // whichever fills more of it (its whole is some 16,000 pixels).
    TouchWhere(road, "the own podium's monitor", [](const Frame& f) {
        const Spot ground = ColourAt(f, 0x000000u, kOwnMonitor, 400),
                   page = CellAt(f, wzdev::kTableMonitorBaseCell, kOwnMonitor, 400);
        const auto area = [&](const Spot& s, uint32_t colour) {
            return s.found ? wztest::ColourPixels(f, kOwnMonitor, colour) : 0;
        };
        return area(page, wzdev::QuizCellColour(wzdev::kTableMonitorBaseCell) & 0xFFFFFFu) > area(ground, 0u) ? page
                                                                                                              : ground;
    });
}
bool BonusChancePopup(const Frame& f) { return Covers(f, SpriteBox(512, 160, 600, 80), 14, 60); }
bool BonusChancePicture(const Frame& f, uint32_t colour)
{
    const int x = int(wzdev::kBonusChancePictureX), y = int(wzdev::kBonusChancePictureY);
    return ColourPixels(f, {x - 128, y - 128, x + 127, y + 127}, colour & 0xFFFFFFu) > 256 * 256 * 3 / 4;
}
int32_t ContinueMapFigure(const Frame& f, const wzdev::ContinueMapPart& p)
{
    return DigitRow(f, SpriteBox(p.x, p.y, p.w, p.h, 2), 2);
}
bool ContinueMapShown(const Frame& f)
{
    const int32_t remaining = ContinueMapFigure(f, wzdev::kContinueMapRemaining);
    return ContinueMapPartShown(f, wzdev::kContinueMapJapan) && ContinueMapPartShown(f, wzdev::kContinueMapLevel) &&
           ContinueMapPartShown(f, wzdev::kContinueMapCard, 30) && remaining >= 0 && remaining <= 47;
}
bool NationalMatchOver(Road& road, const Frame& f)
{
    return GameOverLogo(road, f) || StoreContinueWindow(road, f) || ContinueMap(f);
}
// The undrawn spans below are some 55-80 % of the fewest frames the step took on the national,
// the pro and the guest's national roads, each before a screen that stays: a step that came late
// still meets its screen or the next one like it (a round's second question).
std::vector<RoadStep> NationalMatch()
{
    std::vector<RoadStep> steps;
    // The training runs through the matching's ten seconds and its own five, then the party's data
    // and the composition's banks come in.
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
    steps.push_back({"the composition's own map: Japan, no prefecture lit", 600, nullptr,
                     [](Road&, const Frame& f) { return MatchCompOwnMapLit(f, {}); }});
    steps.push_back({"the composition introduces the players: the own special mark, no target mark on a new "
                     "card's first stage",
                     3600, nullptr, OpponentsIntroduced});
    steps.push_back({"the round menu: three rounds", 3600, nullptr, RoundMenu, kStays});
    steps.push_back({"the round menu: each round's description above its name", 600, nullptr, RoundMenuDescriptions});
    steps.push_back({"the advance rates: their header and the four players' panels", 1200, nullptr, AdvanceRates});
    steps.push_back({"the composition's plates: each with its player's name", 300, nullptr, CompositionPlates});
    // No title at stake (the development catalogue has no round titles): the first round's title
    // match opens the picture break while it shows the placings (after the round's rule
    // explanation where the player meets its quiz for the first time); it came 2,388 frames in.
    steps.push_back(
        {"the picture break: the store's picture in its frame", 3600, RunUndrawn<1600>, PictureBreak, kStays});
    // Each round: a question of the four-player quiz, then the round's result (two questions a
    // round; the CPUs answer them).
    const char* const rounds[][2] = {{"the first round: a question", "the first round: its result"},
                                     {"the second round: a question", "the second round: its result"},
                                     {"the third round: a question", "the third round: its result"}};
    // The rounds' questions came 600, 1,641-1,653 and 4,044-4,392 frames into their steps (the
    // third round's after its genre select, which took some 1,400-1,900 of them), the results
    // 912-1,116 and 1,392-1,572.
    const RoadStep::Act questionLeads[] = {nullptr, RunUndrawn<1100>, RunUndrawn<1500>};
    const RoadStep::Act resultLeads[] = {RunUndrawn<600>, RunUndrawn<1000>};
    for (const auto& round : rounds) {
        const size_t r = size_t(&round - rounds);
        if (&round == &rounds[2]) {
            // It opened 1,224 frames in (its first-time explanation 520 more), the explanation first.
            steps.push_back({"the third round's genre select: its first-time explanation's words", 6000,
                             RunUndrawn<600>, [](Road&, const Frame& f) {
                                 return WordsAt(f, wzdev::kGenre4PExplainWords, SpriteBox(512, 384, 640, 400, 0)).found;
                             }});
            steps.push_back(
                {"the third round's genre select: the genres' names, its seconds", 6000, nullptr, GenreSelect4PBoard});
            steps.push_back({"the third round's genre select: the genre touched lit before the decide, no other", 120,
                             TouchGenre4P, Genre4PTouchedLit});
        }
        steps.push_back({round[0], 6000, questionLeads[r], RoundQuestion, kStays});
        if (&round == &rounds[0]) {
            // Until the player presses, the buzzer's guide says to (the road never presses).
            steps.push_back({"the buzzer's guide before a press: its words", 300, nullptr, BuzzerGuide});
            steps.push_back({"the quiz screen's own plate: the player's name", 300, nullptr, OwnPlateName});
            steps.push_back({"the first question judged: the seats' score plates, the own seat's 0", 3000, nullptr,
                             SeatPlateFigures});
        }
        if (&round != &rounds[2]) {
            steps.push_back({round[1], 6000, resultLeads[r], RoundResult, kStays});
            if (&round == &rounds[0]) {
                // The plates open once the first place has been presented: up to some 400 frames after
                // the result's title, with a first-place bonus.
                steps.push_back({"the round result's plates: the own name and the CPUs' at their places", 900, nullptr,
                                 RoundResultNames});
            }
            steps.push_back(
                {"the round result: a rank badge at each of the four places", 1800, nullptr, RoundPlacings});
        }
    }
    // The last round ends on the qualifying result: placed among the top two, the own player goes
    // on to the play-off against the other, else to the game result (its board 1,980-2,028 frames in).
    steps.push_back({"the qualifying result: its board", 6000, RunUndrawn<1400>, QualifyingBoard, kStays});
    steps.push_back({"the qualifying result: the judgement, the placings' plates", 1800, nullptr, QualifyingJudgement});
    // Placed first or second (the own player does not answer: its place is the CPUs' answers' and
    // the ties'), the play-off; else the game result. The play-off's steps hold at once without it.
    // Read fine: the own first's choice shows its cover only for the 60 frames after it decides, the
    // title turning above it, and a coarse wait (a picture in twelve frames) has missed them.
    steps.push_back({"the play-off's quiz type choice, or the game result", 6000, nullptr, PlayOffOrGameResult});
    // The intro came 1,809 frames after the choice on every road: the first thousand are the choice's
    // end and the intro's banks, read by no step.
    steps.push_back({"the play-off: its versus intro", 6000, PlayOffUndrawn<1000>, [](Road& road, const Frame& f) {
                         return National(road).m_playOff == 0 || PlayOffIntro(road, f);
                     }});
    // The play-off VS of the quiz type the choice took (two questions; the CPU answers them): its
    // question stands where that quiz type puts it, which the buzzer quiz's reading does not know,
    // so the VS is read by its result (2,472-3,144 frames in).
    steps.push_back({"the play-off: its versus result", 9000, PlayOffUndrawn<1800>,
                     [](Road& road, const Frame& f) { return National(road).m_playOff == 0 || PlayOffResult(road, f); },
                     kStays});
    steps.push_back({"the play-off: its banner and both scores", 1200, nullptr, [](Road& road, const Frame& f) {
                         return National(road).m_playOff == 0 || PlayOffBannerAndScores(road, f);
                     }});
    steps.push_back(
        {"the game result: the experience page (a pro's pro page)", 6000, nullptr, FirstResultPage, kStays});
    return steps;
}
void WriteFullStampCard(const std::string& dir, const std::vector<int32_t>& parts, uint32_t access,
                        const std::vector<int32_t>& prefs, uint32_t mapRound, const std::string& lines)
{
    AppData app;
    app.Clear();
    app.StampNum = 16;
    app.MapRound = mapRound;
    std::memset(app.StampStat, 0x55, sizeof app.StampStat); // sixteen plain stamps (kind 1)
    for (const int32_t pref : prefs) {
        app.MapStat[pref / 8] = uint8_t(app.MapStat[pref / 8] | 1u << (pref % 8));
    }
    uint32_t words[FAKE_CARD_APP_WORDS] = {};
    static_assert(sizeof words == sizeof app);
    std::memcpy(words, &app, sizeof words);
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::string text = FakeCards_AppLine(access, words);
    if (!parts.empty()) {
        text += "items " + std::to_string(access);
        for (int32_t id : parts) {
            text += " " + std::to_string(id);
        }
        text += "\n";
    }
    text += lines;
    std::fputs(text.c_str(), out);
    std::fclose(out);
}
void HoldTheLimitedPrize(std::vector<uint8_t>* card)
{
    constexpr int32_t kPrizeItem = 150; // share/event/spmatch35.ini's item
    (*card)[kStatusAt + offsetof(PlayerStatus, ItemStatus) + kPrizeItem / 8] |= uint8_t(1u << (kPrizeItem % 8));
}
wztest::Box FourSeatBox(int32_t seat)
{
    const int32_t* b = wzdev::kCharaFourSeatBox[seat];
    return {b[0], b[1], b[2], b[3]};
}

} // namespace roadkit
