// rankingdata.h -- the development data of the rankings (src/screens/ranking): the bank
// "v2_ranking" (one sheet, an animation per ranking sprite, the King's effect scene pair
// "v2_ranking/VBD|VBR/Ranking_eff") and ranking files in the property-tree notation written by
// the framework's own writer: the shipped King of Kings list of 50 players (defaultrank.txt)
//
//   wzbank::Drive d; wzdev::AddRankingBanks(&d);               // the test's drive, the build's data
//   std::string text = wzdev::RankingFileText({wzdev::RankingDates({{2026, 12, 1}}), list});
//
// Sprites are the common quiz screen's panel shapes (quizscreendata.h): 92 place elements, 16
// clips of 20 frames (longer where a frame carries a value: face and eye icons, grades, ranks, and
// the attract pages' headers, which hide after their entry clip: 120 frames, so they are seen).
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/captions.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The animations of the bank, by their names after "Wzv2_Ranking_".
extern const std::vector<const char*> kRankingAnims;
extern const std::vector<const char*> kRankingInfoAnims;
// Each attract ranking page's own header carries a mark in a band across the top of the window
// (an element of its own, QuizBankOptions::marks): a cell and a place of its own, so the window
// tells the pages apart (the sprites themselves share the middle of the window and twelve cells).
struct RankingPageMark {
    const char* anim; // after "Wzv2_Ranking_"
    int32_t cell;
    float x;
};
extern const std::vector<RankingPageMark> kRankingPageMarks;
// The cell an animation of "v2_ranking" is drawn in (-1 for a name the bank does not hold).
int32_t RankingAnimCell(const char* anim);
constexpr float kRankingMarkY = 60.0f, kRankingMarkW = 120.0f, kRankingMarkH = 36.0f;
// The ranking information's pages ("ranking_info"): the base a dark board over the middle (cell 0),
// the store page's and the provisional store page's notices a band at its top (cells 1 and 2), the
// shop name's and the provisional page's message anchors below it on the board (the message is
// printed light on it), the note's under them; the digit sprites small, at the notices' anchors
// along the board's bottom.
constexpr int32_t kRankingInfoBaseCell = 0, kRankingInfoStoreCell = 1, kRankingInfoProvCell = 2;
constexpr float kRankingInfoBaseW = 800.0f, kRankingInfoBaseH = 480.0f;
constexpr float kRankingInfoNoticeY = 200.0f, kRankingInfoNoticeW = 600.0f, kRankingInfoNoticeH = 56.0f;
constexpr float kRankingInfoShopY = 300.0f, kRankingInfoMessageY = 420.0f, kRankingInfoNoteY = 520.0f;
constexpr float kRankingInfoDigitsY = 590.0f;
// The pages' figures along the board's bottom, each a row of digit plates (quizscreendata.h) about
// its anchor, clear where the number has no such place: the Exp (ten places) or the quiz power
// (six) at kRankingInfoGoldX, the final rate and the genre's correct rate (five) at
// kRankingInfoRateX, the place (three; the first and second their own picture, the digit 1 or 2
// on the ones' plate) at kRankingInfoRankX; the genre page's points (five) at kRankingInfoGoldX,
// its genre's name above the message: a plate of kRankingInfoGenreNameW x kRankingInfoGenreNameH
// on the shop name's anchor, the name white on it (kRankingInfoGenreNameGround).
// All stand left of the general bar's credit glyphs (from x 735 on that line).
constexpr float kRankingInfoGoldX = 280.0f, kRankingInfoRateX = 510.0f, kRankingInfoRankX = 640.0f;
constexpr float kRankingInfoCreditLeft = 720.0f;
constexpr float kRankingInfoGenreNameW = 300.0f, kRankingInfoGenreNameH = 56.0f;
constexpr uint32_t kRankingInfoGenreNameGround = 0xFF402858u;
static_assert(CaptionGroundReads(kRankingInfoGenreNameGround));
constexpr uint32_t kRankingInfoDigitGround = 0xFF283848u;
constexpr DigitPlates RankingInfoDigits(int32_t places)
{
    return {places, 30.0f, 28, 36, 1.0f, kRankingInfoDigitGround};
}
static_assert(DigitPlatesHoldWords(RankingInfoDigits(1)));
// Where a row of that many places at x ends on the left and on the right.
constexpr float RankingInfoLeft(float x, int32_t places)
{
    return x + DigitPlateX(RankingInfoDigits(places), places - 1) - float(RankingInfoDigits(places).plateW) / 2.0f;
}
constexpr float RankingInfoRight(float x, int32_t places)
{
    return x + DigitPlateX(RankingInfoDigits(places), 0) + float(RankingInfoDigits(places).plateW) / 2.0f;
}
static_assert(RankingInfoRight(kRankingInfoGoldX, 10) < RankingInfoLeft(kRankingInfoRateX, 5) &&
                  RankingInfoRight(kRankingInfoRateX, 5) < RankingInfoLeft(kRankingInfoRankX, 3) &&
                  RankingInfoLeft(kRankingInfoGoldX, 10) > 512.0f - kRankingInfoBaseW / 2.0f &&
                  RankingInfoRight(kRankingInfoRankX, 3) < kRankingInfoCreditLeft,
              "the figures' rows stand apart on the board");
// The list rows of the genre, event and challenge pages (CRankingRow): the list base's elements
// 12-21 stand at the rows' places down the window (row r at RankingRowY(r)), each row's plate a
// light board across the window (the names and places are printed black on it), and on the plate
// its name's and place's anchors and its figures, each a row of digit plates (the digit d on a dark
// plate, the units on the right) centred at its own x; the grade, arrow and area icons small squares of
// a grey cell at the plate's left end.
constexpr float kRankingRowX = 512.0f, kRankingRowTopY = 151.0f, kRankingRowStep = 51.0f;
constexpr float kRankingRowW = 920.0f, kRankingRowH = 44.0f;
constexpr int32_t kRankingRowCell = 10, kRankingRowIconCell = 11;
// Relative to the plate's middle: the name, the place, the points (the event's floors there too),
// the rate and the quiz power.
constexpr float kRankingRowNameX = -240.0f, kRankingRowPlaceX = -20.0f, kRankingRowPointsX = 140.0f;
constexpr float kRankingRowRateX = 260.0f, kRankingRowPowerX = 380.0f;
// The figures' places are digit plates (quizscreendata.h) kRankingRowDigitStep apart: each a dark
// plate with its digit, clear where the number has no such place.
constexpr float kRankingRowDigitStep = 20.0f;
constexpr int32_t kRankingDigitPlateW = 20, kRankingDigitPlateH = 26;
constexpr uint32_t kRankingDigitGround = 0xFF283848u;
constexpr DigitPlates RankingDigits(int32_t places)
{
    return {places, kRankingRowDigitStep, kRankingDigitPlateW, kRankingDigitPlateH, 0.75f, kRankingDigitGround};
}
static_assert(DigitPlatesHoldWords(RankingDigits(1)));
// The store ranking screen's rows (the store's top ten, the challenge's list) stand on the same
// places, their plates' elements at the same x: the name, the place, the challenge's total points
// at the points' x, the rate, and the store's gold or quiz power at the power's x; the store's rate
// further left (its gold's ten places reach over the lists' rate).
constexpr float kShopRowRateX = 200.0f;
constexpr float RankingRowY(int32_t row) { return kRankingRowTopY + kRankingRowStep * float(row); }
// The national top 50's rows (the King of Kings screen's plates, five a page): the position
// sprite's root and its elements 1-4 stand at the rows' places down the window (slot s at
// KingRowY(s)), each plate a light board with, about its middle, the rank's two digit places on
// the left, then the icons (face, grade, arrow), the name, the shop's line with the place's above
// it, the rate and the gold (or the quiz power from grade 40) in digit plates. The update stamp
// stands small in the bottom right corner, clear of the rows.
constexpr float kKingRowTopY = 170.0f, kKingRowStep = 110.0f, kKingRowH = 96.0f;
constexpr float kKingRowRankX = -420.0f, kKingRowNameX = -200.0f, kKingRowShopX = 110.0f, kKingRowShopY = 12.0f;
constexpr float kKingRowRateX = 250.0f, kKingRowGoldX = 375.0f;
constexpr float KingRowY(int32_t slot) { return kKingRowTopY + kKingRowStep * float(slot); }
// The weekly pro ranking's list page (the display manager's layout 141): the tile position
// sprite's root and its elements 1-9 stand at the ten rows' places, two columns of five (rows 1-5
// on the left, 6-10 on the right: row r at ProTileX(r), ProTileY(r)); each row tile a light board
// with, about its middle, the position's two digit places (rows 2-10: the first row's place shows
// the pro file's id number, on a sprite not drawn here), the name (printed black), the place and
// the shop's two lines on the right, and the rate and the quiz power in digit plates under the name.
constexpr float kProTileW = 500.0f, kProTileH = 105.0f, kProTileTopY = 190.0f, kProTileStep = 115.0f;
constexpr float ProTileX(int32_t row) { return row < 5 ? 256.0f : 768.0f; }
constexpr float ProTileY(int32_t row) { return kProTileTopY + kProTileStep * float(row % 5); }
constexpr float kProNameX = -110.0f, kProNameY = -26.0f, kProTextX = 130.0f, kProPositionX = -220.0f;
constexpr float kProRateX = -160.0f, kProPowerX = -50.0f, kProFaceX = -228.0f, kProFigureY = 22.0f;
// The pair ranking's pages (the display manager's layout 143): the tile position sprite's root and
// its elements 1-4 stand at five row places down the window (place k at PairTileY(k)); a page's
// rows i and i + 5 share place i, the lower five leaving before the upper five enter. Each row tile
// a light board with, about its middle, the position's two digit places, the two members' names
// (printed black, the first above the second), the place and the shop's lines on the right and the
// rate in digit plates; the icons small squares at its left end. The tiles' elements slide in from
// the right with the entry clip and out to the left with the exit clip (kPairSlide pixels), so a
// row's texts are off the window before it enters and after it leaves.
constexpr float kPairTileX = 512.0f, kPairTileW = 920.0f, kPairTileH = 105.0f, kPairTileTopY = 190.0f;
constexpr float kPairTileStep = 115.0f, kPairSlide = 1200.0f;
constexpr float PairTileY(int32_t place) { return kPairTileTopY + kPairTileStep * float(place); }
constexpr float kPairPositionX = -400.0f, kPairNameX = -200.0f, kPairNameY = 25.0f, kPairTextX = 120.0f;
constexpr float kPairRateX = 360.0f;
// Both banks: "v2_ranking" and the ranking information's "ranking_info".
void AddRankingBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});
// The layers of the King's effect pair (1 male, 2 female) and of the King's own scene (10 off, 1, 2).
extern const std::vector<int32_t> kRankingEffectLayers;

// ---- ranking files ----
// A value: a string (quoted) or a number as written (gold may pass 32 bits).
struct RankingValue {
    std::string text;
    bool quoted;
};
inline RankingValue RankText(const std::string& s) { return {s, true}; }
inline RankingValue RankNum(int64_t v) { return {std::to_string(v), false}; }
// An entry node: its name, KIND property (empty: none) and values.
struct RankingNode {
    std::string name;
    std::string kind;
    std::vector<RankingValue> values;
};
struct RankingSection {
    std::string name;
    std::vector<RankingNode> entries;
};
RankingSection RankingDates(const std::vector<std::array<int32_t, 3>>& dates);
RankingSection RankingId(int32_t id);
// The file: a first node `root` holding the sections, written by the framework's writer.
std::string RankingFileText(const std::vector<RankingSection>& sections, const char* root = "RANKING");

// The 21 values of a King of Kings entry of player n (0-49): name "Player n+1" style texts, the
// character and parts cycling through valid ids.
std::vector<RankingValue> KingRankValues(int32_t n);
// The shipped list: DATEDATA 2026/12/1 and RANKDATA of `count` players.
std::string KingRankFileText(int32_t count = 50);

// The shipped genre master ranking: DATEDATA 2026/12/1 and the eight genre lists of ten players.
std::string GenreRankFileText();

// ---- the delivered ranking files of the development store (share/ranking), each page's rows
// named after it so the window tells the pages apart: the national top 50 (latestrank.txt, the
// shipped list's players), "ショップ" players in the store's top ten, "イベント" players in the
// event's, "ウィーク" players in the pro lists, "ペア" pairs
// The store ranking of the development store (place id 0001: latestrank_s1.txt): ten players.
std::string ShopRankFileText();
// The event ranking of event `eventId` (latestrank_e<id>.txt): ten players, rank 1 first.
std::string EventRankFileText(int32_t eventId);
// The special challenge's running ranking (latestgenrerank_sp.txt) of the development challenge
// (share/event/chevent30_0001.ini, Vol 101: ranking id 201): ten "チャレンジ" players.
std::string ChallengeRankFileText();
// The display manager's weekly pro result (latestweeklyrankresult.txt): three dates, the id and
// six lists, the first `filled` of ten players, the rest empty (the development store's: one, so
// the attract shows one list and skips the others).
std::string ProRankFileText(int32_t filled = 6);
// The display manager's pair ranking (latestpairrank.txt): one date and 50 pairs.
std::string PairRankFileText();
// Their file names and texts, as wzdevranking writes them by name.
struct RankingDevFile {
    const char* name;
    std::string text;
};
std::vector<RankingDevFile> RankingDevFiles();

} // namespace wzdev
