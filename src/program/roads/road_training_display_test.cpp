// road_training_display_test.cpp -- the training while the national matching waits: its HUD, its
// tabs (the grade panel, the title select, the costumes), the information bar and the card-in's
// ranking costume, and a mobile member owed his team's question (RoadTraining)
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <iterator>
#include <string>
#include <utility>
#include <vector>

#include "hostsim/master/fakecards.h"
#include "hostsim/sim_icreader.h"
#include "player/quizplaydata.h"
#include "program/roads/roadkit_testing.h"
#include "program/windowcells_testing.h"
#include "program/windowtext_testing.h"
#include "testing/cabinetkit.h"
#include "tools/devdata/charadata.h"
#include "tools/devdata/costumeselectdata.h"
#include "tools/devdata/gameoverdata.h"
#include "tools/devdata/gradedata.h"
#include "tools/devdata/gradeparams.h"
#include "tools/devdata/noticesdata.h"
#include "tools/devdata/titlematchdata.h"

namespace roadkit {
namespace {

// The day's first training question: the day question's marker above the counts.
bool TrainingDayMarker(const Frame& f)
{
    const int x = int(wzdev::kTrainingCountX), y = int(wzdev::kTrainingDayMarkerY);
    const int w = int(wzdev::kTrainingDayMarkerW) / 2, h = int(wzdev::kTrainingDayMarkerH) / 2;
    return CellPixels(f, {x - w, y - h, x + w, y + h}, wzdev::kTrainingDayMarkerCell) > 1000;
}

// ---- the training's tabs: the player data tab opens the grade panel (its placement graph of the
// card's last plays), the title tab the title select, the training tab brings the questions back

// The training card: the road card with the places of its last eight four-player games in its
// history (first, third, second, fourth, first, second, third, first; newest first). It brings
// no unfinished plays, so the card-in adds no penalty game before them.
constexpr int32_t kTrainingCardPlaces[8] = {0, 2, 1, 3, 0, 1, 2, 0};

// ---- what the store knows of the training card before it comes (its cards file,
// hostsim/master/fakecards.h): a national position in the top ten, and the statistics of five
// quiz kinds the grade panel lists (the four-player kind of the development parameters and one
// more, three two-player kinds), between them every grade from C to SS
constexpr uint32_t kTrainerAccessCode = 0x01020308u;
constexpr int32_t kTrainerNationalPosition = 3; // 0 first: the top ten's band
struct FourPlayerRecord {
    int32_t kind;
    int32_t places[4]; // firsts, seconds, thirds, fourths
};
// In the panel's order (16, 17, ...): 26 weighted points (S) at 1.83; 1 point (C) at 3.75.
constexpr FourPlayerRecord kTrainerFourKinds[2] = {{16, {6, 3, 2, 1}}, {17, {0, 0, 1, 3}}};
struct TwoPlayerRecord {
    int32_t kind, wins, losses;
};
// In the panel's order (kinds ascending): 4 up (B), 10 up (A), 20 up (SS).
constexpr TwoPlayerRecord kTrainerTwoKinds[3] = {{0, 7, 3}, {3, 11, 1}, {5, 21, 1}};
// The other titles the card owns (tools/devdata/title35_etc1.ini, 1001-1028, none earned by play):
// the title select's tab 4 lists them three to a row, ten rows with the last one's single title.
constexpr int32_t kTrainerOtherTitles = 28, kTrainerFirstOtherTitle = 1001;
// The first two levels of title board 4's one line (title35.ini, 61-63: the average place of
// four-player kind 17, no play earns them): the title select's tab 2 shows the line at level 2.
constexpr int32_t kTrainerBoard4Titles[2] = {61, 62};

// The delivered costume (costume package 1 of the development delivery, tools/devdata/CMakeLists.txt):
// "ブレザー", for either sex, which the road card owns.
constexpr int32_t kDeliveredCostumeId = 1004;
constexpr char kDeliveredCostume[] = "\x83\x75\x83\x8c\x83\x55\x81\x5b";
void WriteTrainerRecords(const std::string& dir)
{
    std::string text = "ranking " + std::to_string(kTrainerAccessCode) + " 16 0 " +
                       std::to_string(kTrainerNationalPosition) + " # national\n";
    // The costume parts the player owns: the accessory with a preview, the delivered costume.
    text += "items " + std::to_string(kTrainerAccessCode) + " " + std::to_string(wzdev::kCharaPreviewAccessoryId) +
            " " + std::to_string(kDeliveredCostumeId) + "\n";
    text += "titles " + std::to_string(kTrainerAccessCode);
    for (int32_t id : kTrainerBoard4Titles) {
        text += " " + std::to_string(id);
    }
    for (int32_t i = 0; i < kTrainerOtherTitles; ++i) {
        text += " " + std::to_string(kTrainerFirstOtherTitle + i);
    }
    text += "\n";
    uint32_t words[FAKE_CARD_QUIZ_WORDS] = {};
    for (const FourPlayerRecord& r : kTrainerFourKinds) {
        CQuizPlayData four;
        four.Init(r.kind);
        for (int32_t place = 0; place < 4; ++place) {
            four.RankNum[place].Value = r.places[place];
            for (int32_t n = 0; n < r.places[place]; ++n) {
                four.HumanRankHistory.Push(place);
            }
        }
        std::fill(std::begin(words), std::end(words), 0u);
        four.Pack(words);
        text += FakeCards_QuizLine(kTrainerAccessCode, r.kind, words);
    }
    for (const TwoPlayerRecord& r : kTrainerTwoKinds) {
        CQuizPlayData two;
        two.Init(r.kind);
        two.HumanPlayNum.Value = r.wins + r.losses;
        two.HumanWinNum.Value = r.wins;
        two.HumanLoseNum.Value = r.losses;
        for (int32_t n = 0; n < r.wins + r.losses; ++n) {
            two.HumanResultHistory.Push(n < r.losses ? 0 : 1);
        }
        std::fill(std::begin(words), std::end(words), 0u);
        two.Pack(words);
        text += FakeCards_QuizLine(kTrainerAccessCode, r.kind, words);
    }
    ASSERT_EQ(std::system(("mkdir -p '" + dir + "'").c_str()), 0);
    FILE* out = std::fopen((dir + "/cards.txt").c_str(), "w");
    ASSERT_NE(out, nullptr);
    std::fputs(text.c_str(), out);
    std::fclose(out);
}

// The grades of the development parameters (tools/devdata/gradeparams.h): 5 SS, 4 S, 3 A, 2 B at
// or above the row's thresholds, else 1 C.
int32_t DevGrade(int32_t row, int32_t value)
{
    for (int32_t c = 0; c < 4; ++c) {
        if (value >= wzdev::kDevGradeCheck[row][c]) {
            return 5 - c;
        }
    }
    return 1;
}

// The grade panel's rows as the card's records give them: each four-player kind (its kind's units
// digit: the row's kind clip counts on past 9) with its grade (its places weighted) and average
// place (x.xx) down the left, no third row; each two-player kind with its grade (wins - losses) and
// win rate (xx.xx %) down the right. Clip 7 is the grade: 1 C ... 5 SS.
bool GradeRows(const Frame& f)
{
    const auto rowCells = [&f](float x, int32_t row, int32_t cell) {
        return CellPixels(f, SpriteBox(x, wzdev::GradeRowY(row), wzdev::kGradeRowW, wzdev::kGradeRowH, 8), cell);
    };
    const float x4 = wzdev::kGradeRow4PX, x2 = wzdev::kGradeRow2PX;
    for (int32_t k = 0; k < 2; ++k) {
        const FourPlayerRecord& r = kTrainerFourKinds[k];
        int32_t games = 0, placeSum = 0, points = 0;
        for (int32_t place = 0; place < 4; ++place) {
            games += r.places[place];
            placeSum += (place + 1) * r.places[place];
            points += wzdev::kDevGradeCheck[0][place] * r.places[place];
        }
        const int32_t average = placeSum * 100 / games;
        if (rowCells(x4, k, wzdev::kGradeRow4PCell) < 5000 || GradeRowDigit(f, x4, k, 4) != r.kind % 10 ||
            GradeRowDigit(f, x4, k, 7) != DevGrade(1, points) || GradeRowDigit(f, x4, k, 12) != average / 100 ||
            GradeRowDigit(f, x4, k, 11) != average / 10 % 10 || GradeRowDigit(f, x4, k, 10) != average % 10) {
            return false;
        }
    }
    if (rowCells(x4, 2, wzdev::kGradeRow4PCell) > 500) {
        return false;
    }
    for (int32_t k = 0; k < 3; ++k) {
        const TwoPlayerRecord& r = kTrainerTwoKinds[k];
        const int32_t rate = r.wins * 10000 / (r.wins + r.losses);
        if (rowCells(x2, k, wzdev::kGradeRow2PCell) < 5000 || GradeRowDigit(f, x2, k, 4) != r.kind ||
            GradeRowDigit(f, x2, k, 7) != DevGrade(2, r.wins - r.losses)) {
            return false;
        }
        for (int32_t clip = 10, scale = 1; clip <= 13; ++clip, scale *= 10) {
            if (GradeRowDigit(f, x2, k, clip) != rate / scale % 10) {
                return false;
            }
        }
    }
    return true;
}

// ---- the ranking costume get after the card-in's notices: the card's first national position in
// the top ten brings the top ten's costume, the window with the band's text
constexpr char kTopTenCostumeText[] = "全国ランキング10位以内の者のみに";
bool TopTenCostumeWindow(const Frame& f) { return ItemGetWindowText(f, kTopTenCostumeText); }

class RoadTraining : public Road {
public:
    // Where the information bar's message was last read (-1 not yet).
    int m_barX = -1;

protected:
    void StartWithTheTrainingCard()
    {
        OnCards([] {
            ASSERT_TRUE(SimIcCard_Make("trainer", 0x57A10006u, 0x36, 0x01020308u));
            std::vector<uint8_t> image = wztest::CardImage(kCardName, kCardPlays);
            // The history ring (3 bits a game; 7 none), the last game written at position 0 of
            // a card of no plays counted, the ones before it at 99, 98 ...
            uint16_t ring[20];
            std::fill(std::begin(ring), std::end(ring), uint16_t(0x7FFF));
            for (int32_t n = 0; n < 8; ++n) {
                const int32_t at = (100 - n) % 100, shift = at % 5 * 3;
                const uint32_t code = uint32_t(3 - kTrainingCardPlaces[n]);
                ring[at / 5] = uint16_t((ring[at / 5] & ~(7u << shift)) | code << shift);
            }
            std::memcpy(&image[kHistoryAt], ring, sizeof ring);
            // In the first level of a promotion exam (the higher levels are a pro's), two of its
            // matches played.
            image[kLicenceAt] = 1;
            image[kLicenceAt + 1] = 2;
            // No national position before: this credit's is its first.
            std::memset(&image[kLastRankingAt], 0xFF, sizeof(uint32_t));
            SimIcCard_SetData("trainer", 0, wztest::CardBlock(image));
        });
        WriteTrainerRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
        m_cardPlayer = true;
        m_run.Start({}, {{"WZ_CARD", "trainer"}});
    }
};
// The promotion exam's notice before the match (tools/devdata/gameoverdata.h): its plate, and the
// stamps shown along it from the first (-1: a gap before a stamp, or a part of one).
bool LicenceNoticePlate(const Frame& f)
{
    const wzdev::ContinueMapPart& p = wzdev::kLicenceNoticePlate;
    return Covers(f, SpriteBox(p.x, p.y, p.w, p.h, 6), p.cell, 70);
}
int32_t LicenceNoticeStamps(const Frame& f)
{
    const wzdev::ContinueMapPart& plate = wzdev::kLicenceNoticePlate;
    // The notice holds each stamp at a frame (0-2) of its grow-in clip: about half its size.
    wzdev::ContinueMapPart stamp = wzdev::kLicenceNoticeStamp;
    stamp.w /= 2.0f;
    stamp.h /= 2.0f;
    return StampsFromTheFirst(
        f, stamp, 5, [&](int32_t i) { return std::make_pair(plate.x + wzdev::LicenceNoticeStampX(i), plate.y); });
}

// The title select: its base over the whole window but its edges (wider than the grade panel) and
// its tabs across it, four of them buttons: the shown tab's (the equipped title's) is the base's.
bool TitleSelectPanel(const Frame& f)
{
    const wztest::Box base = {int(wzdev::kTitleSelectBaseX - wzdev::kTitleSelectBaseW / 2) + 8,
                              int(wzdev::kTitleSelectBaseY - wzdev::kTitleSelectBaseH / 2) + 8,
                              int(wzdev::kTitleSelectBaseX + wzdev::kTitleSelectBaseW / 2) - 8,
                              int(wzdev::kTitleSelectBaseY + wzdev::kTitleSelectBaseH / 2) - 8};
    if (CellPixels(f, base, wzdev::kTitleSelectBaseCell) < 400000 ||
        CellPixels(f, {base.x0, 100, int(wzdev::kGradePanelX - wzdev::kGradePanelW / 2) - 4, 600},
                   wzdev::kTitleSelectBaseCell) < 10000) {
        return false;
    }
    int32_t buttons = 0;
    for (int32_t t = 0; t < 5; ++t) {
        const int x = int(wzdev::TitleSelectTabX(t)), y = int(wzdev::kTitleSelectTabY);
        const int n = CellPixels(f, {x - 50, y - 20, x + 50, y + 20}, wzdev::kTitleSelectTabCell);
        if (n > 100 && n < 2500) {
            return false; // a tab coming or going
        }
        buttons += n >= 2500 ? 1 : 0;
    }
    return buttons == 4;
}

// The title select's detail view: nothing worn, its text is the hint, black on the base from its
// anchor: the first line's start and end ("画面内の「？？？」をタッチすると", printed at 22/28 of the
// printer's size, which the finder matches at 0.78; over a whole line its advance drifts).
bool TitleSelectHint(const Frame& f)
{
    const int x = int(wzdev::kTitleSelectConditionX) - 15, y = int(wzdev::kTitleSelectConditionY) - 11;
    const wztest::Box line = {x - 8, y - 8, x + 640, y + 40};
    const Frame strokes = DarkStrokes(f);
    return FindText(strokes, "画面内の", nullptr, line, 0.78f) &&
           FindText(strokes, "タッチすると", nullptr, line, 0.78f);
}

// The title select's grid (three columns, eight rows, 236-815 x 300-645): its first cell holds the
// tab's first title family, on the tab shown when nothing is worn (tab 1, the title board 2) the
// first-win family of tools/devdata/title35.ini (401-405). Touched, the detail view shows the
// family's condition: its comment when the card has the title, its text for a title not yet earned
// otherwise, the same words in the development catalogue ("優勝を１回達成"), black where the hint
// stood, and the hint gone.
bool TitleSelectFirstCellDetail(const Frame& f)
{
    const int x = int(wzdev::kTitleSelectConditionX) - 15, y = int(wzdev::kTitleSelectConditionY) - 11;
    const wztest::Box line = {x - 8, y - 8, x + 640, y + 40};
    return TitleSelectPanel(f) && !TitleSelectHint(f) && FindText(DarkStrokes(f), "優勝を", nullptr, line, 0.78f);
}
// The grid's cells show their glow's cell over their buttons; the first cell is the first of them.
constexpr wztest::Box kTitleSelectGrid = {236, 300, 815, 645};
void TouchTitleSelectFirstCell(Road& road)
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        TouchFirstCell(road, wzdev::kTitleSelectGlowCell, kTitleSelectGrid);
        if (road.Run().WaitFor(60, TitleSelectFirstCellDetail)) {
            return;
        }
    }
}

// The title select's tab 4, the card's other titles (kTrainerOtherTitles, three to a row: rows =
// titles / 3 + 1): the grid shows list rows scroll ... scroll + 7, each row's cells from the first
// column as many as the row holds (a cell: its button under its overlay's glow), none after; the
// list's knob on the track at the scroll's share of it (the knob kTitleSelectKnobH high, centred
// where the track's top goes down by (L - L 8 / rows) scroll / (rows - 8)).
constexpr int32_t kTitleSelectKnobH = 80;
// A grid cell's middle: 1 its cell covers it (no base shows), 0 the base's ground, -1 neither (a
// cell coming or going).
int32_t TitleSelectCellShown(const Frame& f, int32_t row, int32_t column)
{
    const int x = int(wzdev::TitleSelectCellX(column)), y = int(wzdev::TitleSelectCellY(row));
    const wztest::Box b = {x - 40, y - 6, x + 40, y + 6};
    const int base = CellPixels(f, b, wzdev::kTitleSelectBaseCell), area = 81 * 13;
    return base < area / 20 ? 1 : base > area * 19 / 20 ? 0 : -1;
}
bool TitleSelectOtherTitles(const Frame& f, int32_t scroll)
{
    constexpr int32_t rows = kTrainerOtherTitles / 3 + 1;
    for (int32_t d = 0; d < 8; ++d) {
        const int32_t held = std::clamp(kTrainerOtherTitles - 3 * (scroll + d), 0, 3);
        for (int32_t c = 0; c < 3; ++c) {
            if (TitleSelectCellShown(f, d, c) != (c < held ? 1 : 0)) {
                return false;
            }
        }
    }
    const float L = wzdev::kTitleSelectTrackEndY - wzdev::kTitleSelectTrackTopY;
    const int x = int(wzdev::kTitleSelectTrackX);
    const int y = int(wzdev::kTitleSelectTrackTopY + (L - L * 8.0f / float(rows)) * float(scroll) / float(rows - 8));
    const int h = kTitleSelectKnobH / 2;
    return CellPixels(f, {x - 10, y - h + 4, x + 10, y + h - 4}, wzdev::kTitleSelectKnobCell) >
               20 * (2 * h - 8) * 9 / 10 &&
           CellPixels(f, {x - 10, y - h - 8, x + 10, y - h - 4}, wzdev::kTitleSelectKnobCell) < 20 &&
           CellPixels(f, {x - 10, y + h + 4, x + 10, y + h + 8}, wzdev::kTitleSelectKnobCell) < 20;
}
// The digit the progress number's clip shows (tools/devdata/gradedata.h); kQuizCellBlank none yet.
int32_t TitleSelectNumberDigit(const Frame& f, int32_t clip)
{
    const int x = int(wzdev::TitleSelectNumberDigitX(clip)), y = int(wzdev::kTitleSelectNumberY);
    return CellIn(f, {x - 2, y - 2, x + 2, y + 2});
}
// The progress number of the first cell touched (title 401, not yet earned: the card's first places,
// none; its family has no unit text, so the points' kind): one digit, 0, in clip 3 (units), no
// digit in the clips after it (a value's leading zeros are not shown).
bool TitleSelectProgressNone(const Frame& f)
{
    if (TitleSelectNumberDigit(f, 3) != 0) {
        return false;
    }
    for (int32_t clip = 4; clip <= 8; ++clip) {
        const int32_t d = TitleSelectNumberDigit(f, clip);
        if (d >= 0 && d <= 9) {
            return false;
        }
    }
    return true;
}
// Tab 2 (title board 4) holds one line, the card's level 2 of it (62): the cursor goes to it, the
// level list shows the line's two level names, the last (the level worn by the line) bright in its
// row's colour (0.9, 0.9, 1.0) at the list's second place, no bright name at the first place (the
// names below the last are darkened) nor after the second.
bool TitleSelectLevelNames(const Frame& f, int32_t count)
{
    for (int32_t i = 0; i < 9; ++i) {
        const int x = int(wzdev::kTitleSelectLevelNameX), y = int(wzdev::TitleSelectLevelNameY(i));
        const int bright = ColourPixels(f, {x - 60, y - 12, x + 60, y + 12}, 0xE6E6FFu);
        if ((i == count - 1) != (bright >= 20)) {
            return false;
        }
    }
    return true;
}
// The line's progress number: the card's average place in kind 17 (its places: one third, three
// fourths: (3 + 3 x 4) / 4 = 3.75, given as 375), no unit text, so the points' kind: 5, 7, 3 in the
// clips 3, 4, 5 and no digit after them.
bool TitleSelectProgress375(const Frame& f)
{
    constexpr int32_t kDigits[3] = {5, 7, 3};
    for (int32_t clip = 3; clip <= 8; ++clip) {
        const int32_t d = TitleSelectNumberDigit(f, clip);
        if (clip <= 5 ? d != kDigits[clip - 3] : d >= 0 && d <= 9) {
            return false;
        }
    }
    return true;
}
bool TitleSelectBoard4Line(const Frame& f) { return TitleSelectPanel(f) && TitleSelectLevelNames(f, 2); }
// The title select's tabs across the top of its base, each its cell's grey patch; the tab shown is
// not drawn among them, so on tab 1 the second patch from the left is tab 2, and on tab 2 the
// fourth is tab 4.
constexpr wztest::Box kTitleSelectTabs = {180, 236, 844, 292};
void TouchTitleSelectTab2(Road& road)
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        TouchNthCell(road, wzdev::kTitleSelectTabCell, kTitleSelectTabs, 1, true);
        if (road.Run().WaitFor(90, TitleSelectBoard4Line)) {
            return;
        }
    }
}
// Opened on tab 4 the cursor stands on the first title of the first row shown (scroll rows - 8 = 2:
// the list's seventh title, 1007): the detail view shows its comment ("決勝に続けて進出した").
bool TitleSelectDetailOf1007(const Frame& f)
{
    const int x = int(wzdev::kTitleSelectConditionX) - 15, y = int(wzdev::kTitleSelectConditionY) - 11;
    return FindText(DarkStrokes(f), "決勝に続けて", nullptr, {x - 8, y - 8, x + 640, y + 40}, 0.78f);
}
void TouchTitleSelectTab4(Road& road)
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        TouchNthCell(road, wzdev::kTitleSelectTabCell, kTitleSelectTabs, 3, true);
        if (road.Run().WaitFor(90,
                               [](const Frame& f) { return TitleSelectPanel(f) && TitleSelectOtherTitles(f, 2); })) {
            return;
        }
    }
}
// The slider's up button, the upper of its two buttons right of the grid (their cell's patches):
// one row up per touch; touched again only while the list still shows the rows from 2 (a second
// step would take it to 0).
constexpr wztest::Box kTitleSelectSliderButtons = {816, 280, 884, 660};
void TouchTitleSelectSliderUp(Road& road)
{
    for (int32_t tries = 0; tries < 4; ++tries) {
        Frame last;
        if (!road.Run().WaitFor(
                1, [](const Frame&) { return true; }, &last) ||
            !TitleSelectOtherTitles(last, 2)) {
            return;
        }
        TouchNthCell(road, wzdev::kTitleSelectSliderCell, kTitleSelectSliderButtons, 0, false);
        if (road.Run().WaitFor(60, [](const Frame& f) { return TitleSelectOtherTitles(f, 1); })) {
            return;
        }
    }
}

// ---- the information bar of the training: the development store's message
// (tools/devdata/share/info/infobar35.ini) white on the bar's back along the top (y 105, size 26, the
// printer's cell 32), scrolling in from the right edge a pixel a frame

int InfobarMessageX(const Frame& f)
{
    wztest::TextSpot at;
    const bool onBack = CellPixels(f, {40, 88, 1000, 122}, wzdev::kInfobarCell) > 10000;
    return onBack && FindText(WhiteStrokes(f), wzdev::kInfobarMessage, &at, {0, 80, wztest::kWindowWidth - 1, 130},
                              26.0f / 32.0f)
               ? at.x
               : -1;
}
bool InfobarMessageIn(Road& road, const Frame& f)
{
    const int x = InfobarMessageX(f);
    static_cast<RoadTraining&>(road).m_barX = x;
    return x >= 0;
}
// Further left than where it was read before.
bool InfobarMessageMovedOn(Road& road, const Frame& f)
{
    const int x = InfobarMessageX(f);
    return x >= 0 && x < static_cast<RoadTraining&>(road).m_barX - 40;
}

// The questions again: the training scene's HUD and question, no side screen over them.
bool TrainingAgain(const Frame& f)
{
    return TrainingHud(f) && CellPixels(f, {100, 100, 900, 700}, wzdev::kTitleSelectBaseCell) < 20000;
}

// The tabs down the window's right edge (tools/devdata/titlematchdata.h): 0 training, 1 player
// data, 2 costume, 3 title, each found by its words in the tabs' column.
void TouchTrainingTab(Road& road, int32_t tab)
{
    TouchWords(road, wzdev::kTrainingTabWords[tab],
               {wzdev::kTrainingTabX0, wzdev::kTrainingTabTop, wzdev::kTrainingTabX1,
                wzdev::kTrainingTabTop + 4 * wzdev::kTrainingTabH - 1},
               wzdev::kTrainingTabWordsScale);
}
// A tab is taken only while a question is asked and not yet judged: touched again until what it
// opens shows (or its tries are spent; the step's wait then tells).
void TouchTabUntil(Road& road, int32_t tab, bool (*seen)(const Frame&))
{
    for (int32_t tries = 0; tries < 8; ++tries) {
        TouchTrainingTab(road, tab);
        if (road.Run().WaitFor(120, seen)) {
            return;
        }
    }
}
bool GradePanel(const Frame& f)
{
    if (!GradePanelShown(f, 250000)) {
        return false;
    }
    for (int32_t c = 1; c < 10; ++c) {
        const int32_t place = c <= 8 ? kTrainingCardPlaces[c - 1] : -1;
        for (int32_t r = 0; r < 4; ++r) {
            if (GradeIndicatorAt(f, c, r) != (r == place)) {
                return false;
            }
        }
    }
    return true;
}

// ---- the costume tab (the avatars' block): the costume select over the training, opened on its
// costume list (tools/devdata/costumeselectdata.h): its base, its five part tabs and the five colour
// tabs on their strip, and the grid holding the card's own costumes from its first cell on, none
// after them (possession decides: the road card brings no parts, so the grid may be empty; a first
// one is named on its button, the school uniform of a boy or the sailor suit of a girl,
// tools/devdata/costume35.ini). Then colour A's tab (always offered): its palette's frame.

// "学生服", "セーラー服"
constexpr char kBoysUniform[] = "\x8a\x77\x90\xb6\x95\x9e";
constexpr char kGirlsUniform[] = "\x83\x5a\x81\x5b\x83\x89\x81\x5b\x95\x9e";

wztest::Box CostumeItemBox(int32_t j)
{
    const int x = int(wzdev::CostumeSelectItemX(j)), y = int(wzdev::CostumeSelectItemY(j));
    const int w = int(wzdev::kCostumeSelectItemW) / 2, h = int(wzdev::kCostumeSelectItemH) / 2;
    return {x - w, y - h, x + w - 1, y + h - 1};
}
bool CostumeTabsShown(const Frame& f)
{
    // The base whole (opened), read clear of the tabs and the grid it carries.
    if (CellPixels(f, {20, 160, 180, 680}, wzdev::kCostumeSelectBaseCell) < 70000) {
        return false;
    }
    for (int32_t t = 0; t < 10; ++t) {
        const int x = int(wzdev::CostumeSelectTabX(t)), y = int(wzdev::kCostumeSelectTabY);
        if (CellPixels(f, {x - 40, y - 26, x + 40, y + 26}, wzdev::kCostumeSelectTabCell) < 3000) {
            return false;
        }
    }
    return true;
}
bool CostumeList(const Frame& f)
{
    if (!CostumeTabsShown(f)) {
        return false;
    }
    int32_t items = 0;
    while (items < 9 && CellPixels(f, CostumeItemBox(items), wzdev::kCostumeSelectItemCell) > 12000) {
        ++items;
    }
    for (int32_t j = items; j < 9; ++j) {
        if (CellPixels(f, CostumeItemBox(j), wzdev::kCostumeSelectItemCell) > 500) {
            return false;
        }
    }
    if (items == 0) {
        return true;
    }
    // The names are printed white on the buttons.
    const Frame strokes = WhiteStrokes(f);
    const wztest::Box name = CostumeItemBox(0);
    return FindText(strokes, kBoysUniform, nullptr, name, 0.625f) ||
           FindText(strokes, kGirlsUniform, nullptr, name, 0.625f) ||
           FindText(strokes, kDeliveredCostume, nullptr, name, 0.625f);
}
// The attract's first refresh unpacked the delivered costume package and the card-in's game took
// its catalogue in: the delivered costume, the only costume the card owns, on the list's first
// button (its button there, its name on it) and no second button.
bool DeliveredCostumeListed(const Frame& f)
{
    return CostumeList(f) && CellPixels(f, CostumeItemBox(0), wzdev::kCostumeSelectItemCell) > 12000 &&
           CellPixels(f, CostumeItemBox(1), wzdev::kCostumeSelectItemCell) == 0 &&
           FindText(WhiteStrokes(f), kDeliveredCostume, nullptr, CostumeItemBox(0), 0.625f);
}
// Colour A's palette: the cells' frame over the grid's place, the tabs still there.
bool CostumePalette(const Frame& f)
{
    return CostumeTabsShown(f) && CellPixels(f, {262, 250, 762, 590}, wzdev::kCostumeSelectPaletteCell) > 150000;
}
// The accessory tab (tab 4): the card owns one accessory, the star (its item list from the store,
// WriteTrainerRecords), so the list opens on it and its preview is built at once: seat 0's avatar
// in the accessory's own training scene (hidden by the base, as the training's avatar is) with its
// item, the cube of the item model the accessory's first pose names (tools/devdata/charadata.h),
// about 2,400 pixels of its colour below the base, around x 300.
bool StarItem(const Frame& f)
{
    return wztest::ColourPixels(f, {240, 694, 360, wztest::kWindowHeight - 1},
                                wzdev::kCharaPreviewItemColour & 0xFFFFFFu) > 1500;
}
// The costume select's ten tabs across its top, each its cell's patch, from the left.
constexpr wztest::Box kCostumeSelectTabs = {0, 60, wztest::kWindowWidth - 1, 180};
void CostumeSteps(std::vector<RoadStep>* steps)
{
    steps->push_back({"the costume tab: the costume select, its tabs and the card's costumes", 1500,
                      [](Road& road) { TouchTabUntil(road, 2, CostumeList); },
                      [](Road&, const Frame& f) { return CostumeList(f); }});
    steps->push_back({"the delivered costume in the list", 120, nullptr,
                      [](Road&, const Frame& f) { return DeliveredCostumeListed(f); }});
    steps->push_back({"the costume select's colour A tab: its palette", 600,
                      [](Road& road) { TouchNthCell(road, wzdev::kCostumeSelectTabCell, kCostumeSelectTabs, 7, true); },
                      [](Road&, const Frame& f) { return CostumePalette(f); }});
    steps->push_back({"the accessory tab: the star's preview with its item", 600,
                      [](Road& road) { TouchNthCell(road, wzdev::kCostumeSelectTabCell, kCostumeSelectTabs, 4, true); },
                      [](Road&, const Frame& f) { return StarItem(f); }});
}

TEST_F(RoadTraining, ACardPlayerTrainsWhileTheNationalMatchingWaits)
{
    StartWithTheTrainingCard();
    std::vector<RoadStep> steps = NationalEntry();
    // After the notices the ranking costume (the band's window waits eight seconds: skipped).
    const auto notice =
        std::find_if(steps.begin(), steps.end(), [](const RoadStep& s) { return std::string(s.name) == kNoticeStep; });
    ASSERT_NE(notice, steps.end());
    steps.insert(notice + 1, {{"the ranking costume: the top ten's costume get window and its text", 3000, nullptr,
                               [](Road&, const Frame& f) { return TopTenCostumeWindow(f); }},
                              {"its skip (its hint touched): the mode select", 400, TouchSkip,
                               [](Road& road, const Frame& f) { return kModeSelect.seen(road, f); }}});
    const auto select = std::find_if(steps.begin(), steps.end(),
                                     [](const RoadStep& s) { return std::string(s.name) == kModeSelect.name; });
    ASSERT_NE(select, steps.end());
    steps.erase(select);
    // The road card has not trained today: its first question is today's, with its marker.
    steps.push_back({"the day's first question: the day question's marker", 900, nullptr,
                     [](Road&, const Frame& f) { return TrainingHud(f) && TrainingDayMarker(f); }});
    // The day's first question left to its time (some ten seconds of the development parameters).
    steps.push_back(kAnswerTimeUp);
    steps.push_back({"the information bar: the store's message", 900, nullptr, InfobarMessageIn});
    steps.push_back({"the information bar: its message scrolls to the left", 300, nullptr, InfobarMessageMovedOn});
    // The matching's 25 seconds of the development parameters leave time for the tabs: the player
    // data, the title select, the questions again (each touched until it shows: a tab is refused
    // while a question is judged).
    steps.push_back({"the player data tab: the grade panel and its placement graph", 1500,
                     [](Road& road) { TouchTabUntil(road, 1, GradePanel); },
                     [](Road&, const Frame& f) { return GradePanel(f); }});
    steps.push_back({"the grade panel's rows: each kind, its grade (C to SS), average place or win rate", 300, nullptr,
                     [](Road&, const Frame& f) { return GradePanel(f) && GradeRows(f); }});
    steps.push_back({"the title tab: the title select and its tabs", 1500,
                     [](Road& road) { TouchTabUntil(road, 3, TitleSelectPanel); },
                     [](Road&, const Frame& f) { return TitleSelectPanel(f); }});
    steps.push_back({"the title select's detail view: the hint of a card that wears no title", 300, nullptr,
                     [](Road&, const Frame& f) { return TitleSelectPanel(f) && TitleSelectHint(f); }});
    steps.push_back({"the title select's first cell touched: the detail view shows its family's condition", 600,
                     TouchTitleSelectFirstCell, [](Road&, const Frame& f) { return TitleSelectFirstCellDetail(f); }});
    steps.push_back(
        {"the first cell's progress number: no first places, the one digit 0", 120, nullptr,
         [](Road&, const Frame& f) { return TitleSelectFirstCellDetail(f) && TitleSelectProgressNone(f); }});
    steps.push_back({"the title select's tab 2: the card's level 2 line, the level list's two names", 900,
                     TouchTitleSelectTab2, [](Road&, const Frame& f) { return TitleSelectBoard4Line(f); }});
    steps.push_back({"the line's progress number: the average place of its kind, 375", 120, nullptr,
                     [](Road&, const Frame& f) { return TitleSelectBoard4Line(f) && TitleSelectProgress375(f); }});
    steps.push_back({"the title select's tab 4: the card's other titles, the last rows of the list and its knob", 900,
                     TouchTitleSelectTab4,
                     [](Road&, const Frame& f) { return TitleSelectPanel(f) && TitleSelectOtherTitles(f, 2); }});
    steps.push_back({"the title at tab 4's cursor: the detail view shows its comment", 120, nullptr,
                     [](Road&, const Frame& f) { return TitleSelectOtherTitles(f, 2) && TitleSelectDetailOf1007(f); }});
    steps.push_back({"the slider's up button: the list one row up, the knob with it", 300, TouchTitleSelectSliderUp,
                     [](Road&, const Frame& f) { return TitleSelectPanel(f) && TitleSelectOtherTitles(f, 1); }});
    CostumeSteps(&steps);
    steps.push_back({"the training tab: the questions again", 1500,
                     [](Road& road) { TouchTabUntil(road, 0, TrainingAgain); },
                     [](Road&, const Frame& f) { return TrainingAgain(f); }});
    steps.push_back({"the accessory's item gone with the costume select", 60, nullptr,
                     [](Road&, const Frame& f) { return TrainingAgain(f) && !StarItem(f); }});
    steps.push_back({"the matching formed: the training's timer", 6000, nullptr, [](Road&, const Frame& f) {
                         const int32_t t = BarCountdown(f);
                         return t >= 3 && t <= 5;
                     }});
    steps.push_back({"the training's timer runs down: 1", 600, nullptr,
                     [](Road& road, const Frame& f) { return BarCountdown(f) == 1 && TrainingScene(road, f); }});
    // The card is in a promotion exam: the composition shows its notice with a stamp for each exam
    // match played from the first (the two on the card; every placing has its stamp), then carries
    // on.
    steps.push_back({"the match composition: its title", 9000, nullptr, MatchCompTitle, kStays});
    steps.push_back({"the promotion exam's notice: its plate", 3000, nullptr,
                     [](Road&, const Frame& f) { return LicenceNoticePlate(f); }});
    steps.push_back({"the notice's stamps: one for each exam match, from the first", 240, nullptr,
                     [](Road&, const Frame& f) { return LicenceNoticePlate(f) && LicenceNoticeStamps(f) == 2; }});
    steps.push_back({"the notice goes (its plate and stamps)", 1800, nullptr,
                     [](Road&, const Frame& f) { return !LicenceNoticePlate(f) && LicenceNoticeStamps(f) == 0; }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

// ---- today's quiz owed: a member of the mobile site whose team has a question for him (the store's
// mobile answer, its cards file's "mobile" and "teamquiz" lines, hostsim/master/fakecards.h) trains:
// the training opens without its HUD, asks today's question first with today's marker and the
// team question's count, and the HUD and the mission panel come back once it is answered (here its
// time runs out); the marker goes with it.
constexpr uint32_t kTeammateAccessCode = 0x01020311u;
constexpr int32_t kTeammateQuizCount = 12; // two digits: read apart from the marker above them
constexpr char kTeammateQuestion[] = "TEAM QUESTION";
void WriteTeammateRecords(const std::string& dir)
{
    const std::string code = std::to_string(kTeammateAccessCode);
    const std::string text = "mobile " + code + " 9 44 1 3 QUIZTEAM\nteamquiz " + code + " " +
                             std::to_string(kTeammateQuizCount) + " 0x5150 [teamquiz]|question = " + kTeammateQuestion +
                             "|answer1 = YES|answer2 = NO|correct = 1\n";
    WriteCardsFile(dir, text);
}
bool TrainingTodayMarker(const Frame& f)
{
    const int x = int(wzdev::kTrainingCountX), y = int(wzdev::kTrainingDayMarkerY);
    const int w = int(wzdev::kTrainingDayMarkerW) / 2, h = int(wzdev::kTrainingDayMarkerH) / 2;
    return CellPixels(f, {x - w, y - h, x + w, y + h}, wzdev::kTrainingTodayMarkerCell) > 1000;
}
// The count's digits below the marker (its plate's lower half and under it, clear of the marker).
int32_t TrainingTodayCount(const Frame& f)
{
    const int x = int(wzdev::kTrainingCountX), y = int(wzdev::kTrainingTodayCountY);
    const int w = int(wzdev::kTrainingCountW);
    const int top = int(wzdev::kTrainingDayMarkerY + wzdev::kTrainingDayMarkerH / 2) + 2;
    return DigitRow(f, {x - w, top, x + w, y + int(wzdev::kTrainingCountH)}, 2);
}
// The mission panel, read along its top above the answer buttons' place (kPanels).
bool TrainingMissionPanel(const Frame& f)
{
    const wztest::Box panel = SpriteBox(512, 384, wzdev::kTrainingMissionW, wzdev::kTrainingMissionH, 4);
    return Covers(f, {panel.x0, panel.y0, panel.x1, kPanels.y0 - 4}, wzdev::kTrainingMissionCell, 70);
}
// The team's question on the question's line, as its text reads (at the printer's size; the
// quiz's own 1.125 tried too).
bool TodaysTeamQuestion(const Frame& f)
{
    const wztest::Box line = {200, 150, 824, 215};
    return FindText(f, kTeammateQuestion, nullptr, line) || FindText(f, kTeammateQuestion, nullptr, line, 1.125f);
}
// None of the HUD's counts on their plates, and no mission panel.
bool TrainingHudAway(const Frame& f)
{
    return CellPixels(f, {60, 250, 180, 390}, wzdev::kTrainingCountCell) < 100 && !TrainingMissionPanel(f);
}

TEST_F(RoadTraining, AMobileMemberOwedHisTeamsQuestionAnswersItFirst)
{
    WriteTeammateRecords(m_run.Root() + "/sysroot/var/lib/hostsim/master");
    OnCards([] {
        ASSERT_TRUE(SimIcCard_Make("teammate", 0x57A10011u, 0x36, kTeammateAccessCode));
        SimIcCard_SetData("teammate", 0, wztest::CardBlock(wztest::CardImage(kCardName, kCardPlays)));
    });
    m_cardPlayer = true;
    m_run.Start({}, {{"WZ_CARD", "teammate"}});
    std::vector<RoadStep> steps = NationalEntry();
    steps.back() = {"not taken: the training asks today's quiz first, its marker and count, no HUD", 1800,
                    DeclineChallenge, [](Road&, const Frame& f) {
                        return TrainingTodayMarker(f) && TrainingTodayCount(f) == kTeammateQuizCount &&
                               TrainingHudAway(f);
                    }};
    steps.push_back(
        {"today's question: the team's text, the marker still, no HUD", 900, nullptr,
         [](Road&, const Frame& f) { return TodaysTeamQuestion(f) && TrainingTodayMarker(f) && TrainingHudAway(f); }});
    // The answer's ten seconds run out: a wrong answer, which counts nothing in the course.
    steps.push_back({"today's quiz answered: the HUD back with the mission panel", 1500, nullptr,
                     [](Road&, const Frame& f) { return TrainingHudCounts(f) && TrainingMissionPanel(f); }});
    steps.push_back({"today's marker played out, the HUD stays", 600, nullptr,
                     [](Road&, const Frame& f) { return TrainingHud(f) && !TrainingTodayMarker(f); }});
    ASSERT_TRUE(Walk(steps));
    EXPECT_EQ(m_run.Stop(), 0) << m_run.Log();
}

} // namespace
} // namespace roadkit
