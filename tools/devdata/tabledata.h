// tabledata.h -- the answer tables' development data: the podium parts of every item the tables
// load by default (a model whose texture list matches its texture set, in each part's colour, and a
// motion), the banks of their digit, star, monitor, survival, wall and doubles sprites, and the
// touch reactions' shipped table with its motions
//
//   wzbank::Drive d; wzdev::AddAnswerTableBanks(&d);          // the banks
//   for (auto& [path, bytes] : wzdev::AnswerTablePartFiles()) // "table_a/a0000.ddm" ...
//   for (auto& [path, bytes] : wzdev::TouchActFiles())        // "touchact35.ini", "ta01.lnm" ...
#pragma once

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "graphicscore/jbmaterial.h"
#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"
#include "tools/jcif/jcifwriter.h"

namespace wzdev {

using DevFiles = std::vector<std::pair<std::string, std::vector<uint8_t>>>;

// The colour of each of the five parts' textures (body, mark, back, main board, back board).
extern const uint32_t kTablePartColours[5];
// Each part's model is a box in its colour; the body's front carries the monitor's screen, which
// shows the body's third texture (the table puts the monitor layer's picture there).
constexpr int32_t kTableMonitorTexture = 2;
// The body's score board: x from [0] to [1] (left to right as the stage's camera sees the front)
// and y from [2] to [3] in the table's frame, showing the monitor picture's score (its sprite drawn twice its size,
// centred kTableScoreCentre rows above the picture's bottom) across the board.
constexpr float kTableScoreBoard[4] = {-6.0f, 6.0f, 1.0f, 5.0f};
constexpr float kTableScoreCentre = 438.0f, kTableScoreWidth = 192.0f, kTableScoreHeight = 96.0f;

// With the build's font the score sprite ("Wzv2_Tokuten_Num", 96 x 48) shows its places in words:
// each a plate of kTableDigitPlateW x kTableDigitPlateH, its digit white at kTableDigitScale on
// kTableDigitGround, clear where the number has no such place (a score of 0 or more has no sign);
// its elements 1-4 (ones, tens, hundreds, sign) at these offsets from its middle (sign, hundreds,
// tens and ones left to right). The rank sprite ("Wzv2_Tokuten_Ranking", 64 x 48, shown in the
// final round) shows the rank as a player reads it, "1位" to "4位" (clip 3's frames 1-4), white at
// kTableRankScale on a plate of kTableRankPlateW x kTableRankPlateH in its middle. Both are drawn
// twice their size into the monitor's picture, which the body's score board shows.
constexpr int32_t kTableScoreCell = 15, kTableRankCell = 14; // the two sprites' roots
constexpr int32_t kTableDigitPlateW = 24, kTableDigitPlateH = 44;
constexpr float kTableDigitPlaceX[4] = {36.0f, 12.0f, -12.0f, -36.0f};
constexpr float kTableDigitScale = 1.0f;
constexpr uint32_t kTableDigitGround = 0xFF403810u;
constexpr int32_t kTableRankPlateW = 60, kTableRankPlateH = 40;
constexpr float kTableRankScale = 1.0f;
extern const char* const kTableRankWords[4]; // Shift-JIS "1位" to "4位"

// The monitor's pages: its page sprites are laid out about the middle of a page of
// kTableMonitorPageW x kTableMonitorPageH (the table draws them there, upside down, into the part
// of the monitor's picture the body's screen above the score board shows). The title page (page 6)
// shows the title count in words, as the score: its sprite ("kaitoudai_Monitor_P5_Num",
// kTableTitleW x kTableTitleH, its root cell kTableTitleCell, kTableTitleY below the page's
// middle) with its ones, tens and hundreds (elements 1-3, clips 3-5) each on a plate of
// kTableTitlePlateW x kTableTitlePlateH at kTableTitlePlaceX, white at kTableTitleDigitScale on
// kTableDigitGround, clear where the count has no such place or there is none (frame 10);
// element 4 (the colour clip 6) stays clear. Its caption ("kaitoudai_Monitor_P5") is a cell
// above it.
constexpr int32_t kTableMonitorPageW = 512, kTableMonitorPageH = 256;
// The pages' base ("kaitoudai_Monitor_Base") fills the page under its figures.
constexpr int32_t kTableMonitorBaseCell = 1;
constexpr int32_t kTableTitleCell = 7;
constexpr float kTableTitleY = 40.0f, kTableTitleW = 256.0f, kTableTitleH = 112.0f;
constexpr int32_t kTableTitlePlateW = 64, kTableTitlePlateH = 104;
constexpr float kTableTitlePlaceX[4] = {66.0f, 0.0f, -66.0f, -112.0f};
constexpr float kTableTitleDigitScale = 3.0f;
constexpr float kTableTitleCaptionY = -80.0f, kTableTitleCaptionW = 320.0f, kTableTitleCaptionH = 64.0f;
// The points page (page 3) shows its figure (the mean place's points, clips 3-5: ones, tens,
// hundreds) as the title page its count: its sprite ("kaitoudai_Monitor_P3_Num") of the title
// count's size and place, in the same cell, its places on plates of the same size and at the same
// places (kTablePointsPlates), so that one reading reads either page's figure.
constexpr DigitPlates kTablePointsPlates = {
    3, kTableTitlePlaceX[0], kTableTitlePlateW, kTableTitlePlateH, kTableTitleDigitScale, kTableDigitGround};
static_assert(DigitPlateX(kTablePointsPlates, 0) == kTableTitlePlaceX[0] &&
                  DigitPlateX(kTablePointsPlates, 1) == kTableTitlePlaceX[1] &&
                  DigitPlateX(kTablePointsPlates, 2) == kTableTitlePlaceX[2] &&
                  DigitPlatesHoldWords(kTablePointsPlates),
              "the points' places stand where the title count's do");

// The other pages' figures in the same form, each sprite's root in a cell that no other root on its
// page or on the pages before and after it takes (so that a reading tells the pages apart), nor
// its page's base mark (below), and as wide as its row of plates needs, kTableTitleY below the
// page's middle (the rank page's kTableRankFigureY above it), its places on plates of the title
// count's size, the ones on the right (elements 1 up, as the clips set them):
// - the rank page's class (clips 3, 4, 8 and 5: frame - 1, frame + 9, frame + 20 and frame + 40,
//   the class 0-49 in element 1) in words on one plate of two digits' width;
// - the rate page's share (clips 3-7: ones to ten thousands) and left of it its mark (clip 8's
//   frame, 0-2): six places;
// - the quiz kind's average place (clips 3-5) and its statistic (clips 3-7, the mark clip 8: six
//   places, as the rate);
// - the genre pages' genre (clip 3's frame, 9 none) and left of it which of the two (clip 4's
//   frame: 0 the strong, 1 the weak).
struct TableMonitorFigure {
    const char* anim;
    int32_t cell;
    float y, w;
    DigitPlates plates;
    float h = kTableTitleH;
};
constexpr float kTableRankFigureY = -60.0f;
// The rank page's store-and-team plate, below the quiz power.
constexpr float kTableStoreTeamY = 104.0f, kTableStoreTeamW = 384.0f, kTableStoreTeamH = 48.0f;
constexpr float TableFigureWidth(int32_t places) { return float(places) * float(kTableTitlePlateW + 2) + 20.0f; }
constexpr DigitPlates TableFigurePlates(int32_t places)
{
    return {places,           kTableTitlePlaceX[0], kTableTitlePlateW, kTableTitlePlateH, kTableTitleDigitScale,
            kTableDigitGround};
}
constexpr TableMonitorFigure kTableRankFigure = {
    "kaitoudai_Monitor_P1_Rank",
    8,
    kTableRankFigureY,
    kTableTitleW,
    {1, 0.0f, 2 * kTableTitlePlateW, kTableTitlePlateH, kTableTitleDigitScale, kTableDigitGround}};
// - the rank page's quiz power (a pro class's: clips 3-8, ones to hundred thousands, and left of
//   them clip 9's frame, 1 for no power) below the class, on smaller plates, seven places.
constexpr TableMonitorFigure kTablePowerFigure = {
    "kaitoudai_Monitor_P1_QuizPower", 6, 38.0f, 7 * 50 + 20.0f, {7, 50.0f, 48, 80, 2.4f, kTableDigitGround}, 84.0f};
// The rank sprite's element 17, which places the quiz power, a place only: the power's root set on
// it stands on the power's row (the element's own position takes the root's place).
constexpr int32_t kTableRankPowerElement = 17;
constexpr float kTableRankPowerX = 0.0f, kTableRankPowerY = kTablePowerFigure.y;
static_assert(DigitPlatesHoldWords(kTablePowerFigure.plates) &&
                  kTablePowerFigure.y - kTablePowerFigure.h / 2.0f >= kTableRankFigureY + kTableTitleH / 2.0f &&
                  kTablePowerFigure.y + kTablePowerFigure.h / 2.0f <= kTableStoreTeamY - kTableStoreTeamH / 2.0f,
              "the power's row between the class and the store's plate");
constexpr TableMonitorFigure kTableRateFigure = {"kaitoudai_Monitor_P2_Num", 9, kTableTitleY, TableFigureWidth(6),
                                                 TableFigurePlates(6)};
constexpr TableMonitorFigure kTablePointsFigure = {"kaitoudai_Monitor_P3_Num", kTableTitleCell, kTableTitleY,
                                                   kTableTitleW, kTablePointsPlates};
constexpr TableMonitorFigure kTableKindRankFigure = {"kaitoudai_Monitor_P4_Num_1", 9, kTableTitleY, kTableTitleW,
                                                     TableFigurePlates(3)};
constexpr TableMonitorFigure kTableKindStatFigure = {"kaitoudai_Monitor_P4_Num_2", 3, kTableTitleY, TableFigureWidth(6),
                                                     TableFigurePlates(6)};
constexpr TableMonitorFigure kTableTitleFigure = {"kaitoudai_Monitor_P5_Num", kTableTitleCell, kTableTitleY,
                                                  kTableTitleW, kTablePointsPlates};
constexpr TableMonitorFigure kTableGenreFigure = {"kaitoudai_Monitor_P6_P7", 13, kTableTitleY, kTableTitleW,
                                                  TableFigurePlates(2)};
static_assert(DigitPlateX(TableFigurePlates(3), 0) == kTableTitlePlaceX[0] &&
                  DigitPlateX(TableFigurePlates(3), 2) == kTableTitlePlaceX[2] &&
                  DigitPlatesHoldWords(TableFigurePlates(6)) &&
                  DigitPlateX(TableFigurePlates(6), 0) + 32.0f < TableFigureWidth(6) / 2.0f,
              "the figures' places stand as the title count's, inside their roots");
// The base ("kaitoudai_Monitor_Base", a variant) marks the frame its page poses in clip 3 by the
// cell of that number on its element 1, a dot on the page: the frames pages 1-8 pose (the class's
// or the player's kind on page 1; the pages' own numbers, one higher for the best of the seats).
// A figure's root in one of its page's marks' cells would take the dot in as part of it, so that a
// reading of its places stretched over it misses the places on the dot's side.
constexpr int32_t kTablePageBaseFrames[9][8] = {
    {-1}, {0, 1, 2, 3, 4, 13, 14, -1}, {5, 6, -1}, {5, 6, -1}, {7, 8, -1}, {7, 8, -1}, {9, 10, -1}, {11, -1}, {12, -1}};
constexpr bool TableFigureClearOfItsMark(const TableMonitorFigure& f, int32_t page)
{
    for (int32_t i = 0; kTablePageBaseFrames[page][i] >= 0; ++i) {
        if (kTablePageBaseFrames[page][i] == f.cell) {
            return false;
        }
    }
    return true;
}
static_assert(TableFigureClearOfItsMark(kTableRankFigure, 1) && TableFigureClearOfItsMark(kTablePowerFigure, 1) &&
                  TableFigureClearOfItsMark(kTableRateFigure, 2) && TableFigureClearOfItsMark(kTablePointsFigure, 3) &&
                  TableFigureClearOfItsMark(kTableKindRankFigure, 4) &&
                  TableFigureClearOfItsMark(kTableKindStatFigure, 5) &&
                  TableFigureClearOfItsMark(kTableTitleFigure, 6) && TableFigureClearOfItsMark(kTableGenreFigure, 7) &&
                  TableFigureClearOfItsMark(kTableGenreFigure, 8),
              "no figure's root in the cell of its page's mark");

void AddAnswerTableBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

// One part's three files: "<folder>/<letter><id>.ddm" with textures textures of the colour,
// ".lno" the part's box with a texture list of the same count, ".lmo" a motion of frames frames.
DevFiles AnswerTablePartFile(int32_t part, int32_t id, int32_t textures, uint32_t colour, float frames = 30.0f);
// The parts of items 0 and 1000-1003 of every type (the body with three textures, the monitor's
// third), paths relative to the table folder.
DevFiles AnswerTablePartFiles();

// A quad of a model: its corners (counter-clockwise seen from the front), the texture of the
// object's set it shows and that texture's coordinates at the corners.
struct TexturedQuad {
    float corner[4][3];
    int32_t texture;
    float uv[4][2];
};
// The object record of a model of the quads on one node: one mesh of their positions and texture
// coordinates, per texture shown an index list and a plain material (unlit, both sides, white)
// whose one stage shows that texture of the set the object is given, with the blend state (none:
// drawn without depth test or blending); bound by the sphere of centre and radius.
JcifChunk TexturedQuadsObject(const std::vector<TexturedQuad>& quads, const float centre[3], float radius,
                              const jbBlendState* blend = nullptr);

// A motion chunk file of one channel lasting end frames.
std::vector<uint8_t> MotionOfFrames(float end);
constexpr float kTouchActFrames = 120.0f;

// A touch-action table of the 48 default actions (ids 1-48, rom flag 1) and their motions of kTouchActFrames frames,
// paths relative to the touchact folder; version as given.
DevFiles TouchActFiles(int32_t version = 1);
std::string TouchActIni(int32_t version);

} // namespace wzdev
