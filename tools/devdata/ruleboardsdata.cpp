// ruleboardsdata.cpp -- the rule boards' banks, written with the bank and sprite writers
#include "tools/devdata/ruleboardsdata.h"

#include <set>
#include <string>
#include <vector>

#include "tools/devdata/quizscreendata.h"
#include "tools/sprite/dblkwriter.h"

namespace wzdev {

namespace {

// Writes the sprites of the rule boards into their banks, from one table. Anims lists every sprite
// as a row, with ClipDigits, Column and Join building the longer lists of digits and places;
// AddRuleBoardBanks walks the rows, and SceneOf turns each into a scene of one layout and its
// clips, which is stored as a block under the sprite's name. The table counts elements and clips
// from 0, while the ids written into the scene count from 1. The sprite's name ties the parts
// together: it also selects the options and the exit rule that apply to a row.
constexpr int32_t kTexture = 1;      // the sheet's one texture (quizscreendata.h)
constexpr int32_t kMarkerPixels = 8; // the parts of elements that only mark places
// The digits 0-9 at one frame each: the least length of a clip whose frame picks the digit.
constexpr int32_t kDigitFrames = 10;

// The screen place of one element, counted from 0 as in the table. If a list names an element
// twice, the later entry wins, because SceneOf goes through the whole list.
struct Place {
    int32_t element;
    float x, y;
};
// A clip writing a digit into an element's first user value (and its cell): value, or the frame
// for -1.
struct DigitClip {
    // Both indexes count from 0. A value of 0 or more is held for the whole clip; with -1 frame f
    // shows digit f.
    int32_t clip, element, value;
};
// One sprite of the table. The rows are plain brace lists, so the order of these fields is the
// order of the numbers in each row, and a field added in the middle shifts every row.
struct Anim {
    const char* bank;
    const char* sheet;
    const char* name;
    int32_t clips;
    // Elements run from 0 to this count less one; a place or digit entry for a higher element is
    // never matched and has no effect.
    int32_t elements;
    int32_t quad; // the element showing the cell (-1: none)
    // Read only when quad names an element; a row of pure places has quad -1 and leaves this and
    // the size at 0.
    int32_t cell;
    // Whole pixels, since the part's size is cut to an integer.
    float w, h;
    std::vector<Place> places; // elements not listed stand at (0, 0)
    std::vector<DigitClip> digits;
};

// The hidden-panel points: clip d + 2 shows digit d.
std::vector<DigitClip> ClipDigits()
{
    // Digit 0 lands on clip 2 and digit 9 on clip 11, so the sprite using this list needs twelve
    // clips. Clips 0 and 1 get no digit and show the row's own cell.
    std::vector<DigitClip> v;
    for (int32_t d = 0; d < 10; d++) {
        v.push_back({d + 2, 0, d});
    }
    return v;
}

// Rows a half, at a half's x: the places of its items from the first element on.
std::vector<Place> Column(int32_t first, float x, const float* rows, int32_t n)
{
    // Column(5, xR, kPairRows3, 3) gives elements 5, 6 and 7 at xR, on the heights rows[0] to
    // rows[2]. The rows array must hold at least n values.
    std::vector<Place> v;
    for (int32_t i = 0; i < n; i++) {
        v.push_back({first + i, x, rows[i]});
    }
    return v;
}
std::vector<Place> Join(std::vector<std::vector<Place>> parts)
{
    // Keeps the order of the parts, so a later part overrides an earlier one for the same element.
    // This lets a row mix whole columns with a few single places.
    std::vector<Place> v;
    for (const std::vector<Place>& p : parts) {
        v.insert(v.end(), p.begin(), p.end());
    }
    return v;
}

// Each bank name is followed by the name of its one sheet, and the rows use the two as a pair. Two
// banks sharing a sheet name would still be separate entries here.
constexpr char kInf[] = "quiz_inflation2";
constexpr char kInfSheet[] = "Wz_Quiz_JunbanInfla2";
constexpr char kWorm[] = "quiz_wormeaten";
constexpr char kWormSheet[] = "Wzv2_Quiz_WormEaten";
constexpr char kWormPair[] = "quiz_pair_panel";
constexpr char kWormPairSheet[] = "Wzv3_Quiz_Doubles_WormEaten";
constexpr char kVis[] = "quiz_pair_visual";
constexpr char kVisSheet[] = "Wzv3_Quiz_kanjiVisual";
constexpr char kHaya[] = "quiz_v2_hayaoshi";
constexpr char kHayaSheet[] = "Wzv2_Quiz_Hayaoshi4P";
constexpr char kMark[] = "quiz_commonV2";
constexpr char kMarkSheet[] = "Wzv2_Quiz_Zishin4P";
// The seats' places of the four-player screens (display positions 0-3).
const float kSeatX[4] = {128, 382, 636, 890};
constexpr char kPair[] = "training_doubles";
constexpr char kPairSheet[] = "Wzv3_Doubles_Training";

std::vector<Anim> Anims()
{
    // The centres of the left and right halves, shared by the rows of the doubles training board
    // so that its columns, marks and partner places stay in line.
    const float xL = kPairHalfX[0], xR = kPairHalfX[1];
    // The names in these rows are matched letter for letter by the options and by ExitVanishes and
    // end up in the stored path, so a change of spelling has to be made in all of them. Several
    // rows share a cell on purpose where the sprites are variants of one thing. The panels by
    // length are 32 wide per character and move 16 right for each one added, which keeps the left
    // edge fixed: length 2 spans -48 to 16, length 6 spans -48 to 144.
    std::vector<Anim> a = {
        // the ordering quiz: the column's anchor and the bonus anchors, the parts of the column
        {kInf,
         kInfSheet,
         "Quiz_JunbanInfla_Pos",
         1,
         7,
         -1,
         0,
         0,
         0,
         {{0, kInflationAnchorX, kInflationAnchorY}, {5, 300, 200}, {6, 724, 200}},
         {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_TextBase", 3, 2, 0, 4, 700, 80, {{0, 512, 640}, {1, 512, 640}}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Button", 7, 18, 0, 5, 240, 35, {{16, 12, 0}, {17, 0, 0}}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Button2", 3, 6, 0, 6, 120, 32, {{5, 0, 0}}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Button3", 3, 6, 0, 7, 120, 32, {{5, 0, 0}}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Base", 3, 1, 0, 8, 900, 700, {{0, 512, 384}}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_AnswerCard", 5, 1, 0, 9, 220, 48, {}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Wait", 3, 1, 0, 10, 160, 40, {{0, 200, 560}}, {}},
        {kInf,
         kInfSheet,
         "Quiz_JunbanInfla_AnArrow",
         3,
         4,
         0,
         11,
         24,
         480,
         {{0, 840, 420}, {2, 840, 170}, {3, 840, 670}},
         {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_LvUp", 2, 1, 0, 12, 300, 80, {{0, 512, 300}}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Maru", 3, 1, 0, 13, 48, 48, {}, {}},
        {kInf, kInfSheet, "Quiz_JunbanInfla_Batu", 3, 1, 0, 14, 48, 48, {}, {}},
        {kInf,
         kInfSheet,
         "Quiz_JunbanInfla_BonusPt",
         5,
         3,
         0,
         15,
         96,
         48,
         {{1, 16, 0}, {2, -16, 0}},
         {{3, 1, -1}, {4, 2, -1}}},
        // the hidden-panel board
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_QuestionBase", 6, 1, 0, 4, 560, 300, {{0, 523, 250}}, {}},
        {kWorm,
         kWormSheet,
         "Wz_Quiz_WormEaten_PtMessage",
         4,
         6,
         0,
         5,
         240,
         48,
         {{0, 512, 470}, {3, 560, 470}, {4, 540, 470}, {5, 520, 470}},
         {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Pts", 12, 1, 0, 0, 16, 24, {}, ClipDigits()},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_QuestionCover", 7, 1, 0, 6, 560, 300, {{0, 523, 250}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_RivalChoice", 3, 1, 0, 7, 240, 48, {{0, 512, 530}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_AnswerButton", 4, 1, 0, 8, 200, 80, {{0, 360, 453}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_PassButton", 4, 1, 0, 9, 200, 80, {{0, 610, 453}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Arrow", 7, 1, 0, 10, 48, 48, {{0, 250, 160}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_RivalOpenAll", 2, 1, 0, 11, 400, 120, {{0, 512, 384}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_MyOpenAll", 2, 1, 0, 12, 400, 120, {{0, 512, 384}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_TimerBase", 4, 1, 0, 13, 120, 60, {{0, 880, 120}}, {}},
        // the panels by length, placed by the board (their element at the run's centre)
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Panel_02", 6, 1, 0, 14, 64, 48, {{0, -16, 0}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Panel_03", 6, 1, 0, 14, 96, 48, {{0, 0, 0}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Panel_04", 6, 1, 0, 14, 128, 48, {{0, 16, 0}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Panel_05", 6, 1, 0, 14, 160, 48, {{0, 32, 0}}, {}},
        {kWorm, kWormSheet, "Wz_Quiz_WormEaten_Panel_06", 6, 1, 0, 14, 192, 48, {{0, 48, 0}}, {}},
        // the doubles hidden-panel board: panels (clip 6 and 7 the number and width poses), arrows,
        // the frame with its points (timer base: 5 prompt, 6 window text, 11 picture centre), the
        // change display, the buttons and the banners
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_Panel", 8, 1, 0, 0, 32, 44, {}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_PanelVisual", 8, 1, 0, 1, 87, 65, {}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_OpenArrow", 4, 1, 0, 2, 32, 32, {}, {}},
        {kWormPair,
         kWormPairSheet,
         "Quiz_Doubles_WormEaten_TimerBase",
         11,
         12,
         0,
         3,
         600,
         340,
         {{0, 512, 300}, {5, kWormPromptX, kWormPromptY}, {6, 200, 120}, {11, kWormPictureX, kWormPictureY}},
         {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_QuestionCover", 5, 1, 0, 4, 560, 300, {{0, 512, 300}}, {}},
        {kWormPair,
         kWormPairSheet,
         "Quiz_Doubles_WormEaten_PanelSetNull",
         1,
         1,
         -1,
         0,
         0,
         0,
         {{0, kWormTextX, kWormTextY}},
         {}},
        {kWormPair,
         kWormPairSheet,
         "Quiz_Doubles_WormEaten_Change_Positihon",
         7,
         3,
         -1,
         0,
         0,
         0,
         {{0, 880, 300}, {1, 850, 350}, {2, 910, 350}},
         {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_Base", 4, 1, 0, 5, 160, 120, {}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_Person_0", 7, 1, 0, 6, 48, 64, {}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_Person_1", 5, 8, 0, 7, 48, 64, {}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_RedFlame", 3, 1, 0, 8, 56, 72, {}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_ButtonBase", 3, 1, 0, 9, 520, 160, {{0, 512, 620}}, {}},
        {kWormPair,
         kWormPairSheet,
         "Quiz_Doubles_WormEaten_AnswerButton",
         4,
         1,
         0,
         10,
         140,
         140,
         {{0, kWormAnswerX, kWormButtonY}},
         {}},
        {kWormPair,
         kWormPairSheet,
         "Quiz_Doubles_WormEaten_PassButton",
         4,
         1,
         0,
         11,
         140,
         140,
         {{0, kWormPassX, kWormButtonY}},
         {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_PassInfo", 3, 1, 0, 12, 200, 48, {{0, 512, 540}}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_TextTurn", 6, 1, 0, 13, 300, 80, {{0, 512, 384}}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_TextSenkou", 4, 1, 0, 14, 300, 80, {{0, 512, 384}}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Dobles_WormEaten_RyousyaPass", 3, 1, 0, 15, 400, 120, {{0, 512, 384}}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_MyOpenAll", 3, 1, 0, 15, 400, 120, {{0, 512, 384}}, {}},
        {kWormPair, kWormPairSheet, "Quiz_Doubles_WormEaten_RivalOpenAll", 3, 1, 0, 15, 400, 120, {{0, 512, 384}}, {}},
        // the doubles training board: the layout, the buttons, frames, covers, blank and sign
        {kPair,
         kPairSheet,
         "Wzv3_DQO_Pos",
         1,
         17,
         -1,
         0,
         0,
         0,
         Join({Column(2, xL, kPairRows3, 3),
               Column(5, xR, kPairRows3, 3),
               Column(11, xL, kPairRows2, 2),
               Column(13, xR, kPairRows2, 2),
               {{8, xL, kPairPartnerY3}, {9, xR, kPairPartnerY3}, {15, xL, kPairPartnerY2}, {16, xR, kPairPartnerY2}}}),
         {}},
        {kPair, kPairSheet, "Wzv3_Doubles_Training_Button", 8, 20, 0, 4, 240, 56, {{19, 0, kButtonTextY}}, {}},
        {kPair,
         kPairSheet,
         "Wzv3_DQO_Frame_3taku",
         6,
         10,
         0,
         5,
         900,
         380,
         {{0, 512, 420}, {5, xL, kPairMarkY}, {9, xR, kPairMarkY}},
         {}},
        {kPair,
         kPairSheet,
         "Wzv3_DQO_Frame_2taku",
         6,
         10,
         0,
         5,
         900,
         320,
         {{0, 512, 420}, {5, xL, kPairMarkY}, {9, xR, kPairMarkY}},
         {}},
        {kPair, kPairSheet, "Wzv3_DQO_WinCove_3taku", 6, 1, 0, 6, 440, 380, {{0, 512, 420}}, {}},
        {kPair, kPairSheet, "Wzv3_DQO_WinCove_2taku", 6, 1, 0, 6, 440, 320, {{0, 512, 420}}, {}},
        {kPair, kPairSheet, "Wzv3_Quiz_Training_Anaume_BlankFrame", 4, 1, 0, 7, 112, 34, {}, {}},
        {kPair, kPairSheet, "Wzv3_Quiz_Training_PartnerAnswering", 3, 1, 0, 8, 200, 48, {}, {}},
        // layout row 125: the word board
        {kPair,
         kPairSheet,
         "Wzv3_Doubles_Training_Frame",
         6,
         6,
         1,
         5,
         900,
         380,
         {{0, xL, kWordMarkY}, {1, 512, 400}, {5, xR, kWordMarkY}},
         {}},
        {kPair,
         kPairSheet,
         "Wzv3_Quiz_DoublesWin_Pos",
         2,
         9,
         -1,
         0,
         0,
         0,
         Join({{{0, kWordCentreX, kWordCentreY}},
               Column(1, xL, kWordRows, 3),
               Column(4, xR, kWordRows, 3),
               {{7, xL, kWordPartnerY}, {8, xR, kWordPartnerY}}}),
         {}},
        {kPair, kPairSheet, "Wzv3_Doubles_Tatou_WinCove_A", 6, 1, 0, 6, 440, 380, {{0, 512, 400}}, {}},
        {kPair, kPairSheet, "Wzv3_Doubles_Tatou_WinCove_B", 6, 1, 0, 6, 440, 380, {{0, 512, 400}}, {}},
        // the hidden-word board (layout row 128): the question, the labels and the two halves
        {kVis,
         kVisSheet,
         "Wzv3_Quiz_kanjiVisual_Base",
         3,
         12,
         0,
         4,
         600,
         300,
         {{0, 512, 270}, {7, 512, 120}, {8, 371, 165}, {9, 649, 165}, {10, 371, 284}, {11, 649, 284}},
         {}},
        {kVis, kVisSheet, "Wzv3_Quiz_kanjiVisual_Cover01", 3, 1, 0, 5, 270, 206, {}, {}},
        {kVis, kVisSheet, "Wzv3_Quiz_kanjiVisual_Panel", 4, 1, 0, 6, 27, 20, {}, {}},
        // the lock-outs (layout row 129) and the own input's cover
        {kVis, kVisSheet, "Wzv3_Quiz_FlashingPenalty_large", 7, 1, 0, 7, 240, 120, {{0, 512, 400}}, {}},
        {kVis, kVisSheet, "Wzv3_Quiz_FlashingPenalty_Small", 3, 1, 0, 8, 80, 40, {}, {}},
        {kVis,
         kVisSheet,
         "Wzv3_Quiz_FlashingPenalty_Small_Pos",
         1,
         4,
         -1,
         0,
         0,
         0,
         {{0, kSeatX[0], 420}, {1, kSeatX[1], 420}, {2, kSeatX[2], 420}, {3, kSeatX[3], 420}},
         {}},
        {kVis, kVisSheet, "Wzv3_Quiz_FlashingPenalty_Cover", 2, 1, 0, 9, 580, 300, {{0, 512, 560}}, {}},
        // the buzzer displays (layout row 55): banners, press times, ranks, rights and marks
        {kHaya,
         kHayaSheet,
         "Wzv2_Quiz_Hayaoshi4P_HayaoshiTimeBase",
         3,
         3,
         0,
         4,
         300,
         60,
         {{0, 512, 300}, {2, 512, 300}},
         {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_HayaoshiTime", 11, 1, 0, 5, 120, 40, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_HayaoshiTime_P1", 3, 1, 0, 5, 120, 40, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_Ranking", 5, 1, 0, 6, 48, 48, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_Ranking_Small", 5, 1, 0, 6, 32, 32, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_HayaoshiText", 3, 1, 0, 7, 200, 40, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_KaitouKakutoku", 3, 1, 0, 8, 300, 80, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_KaitouNarazu", 3, 1, 0, 9, 300, 80, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_AnswerBase", 3, 1, 0, 10, 400, 60, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_KaitouKenNashi", 8, 1, 0, 11, 120, 48, {}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_KaitouKenNokori", 6, 1, 0, 12, 160, 48, {{0, 880, 200}}, {}},
        {kHaya, kHayaSheet, "Wzv2_Quiz_Hayaoshi4P_RankingEffect", 3, 1, 0, 13, 64, 64, {}, {}},
        {kHaya, kHayaSheet, "Wzv3_Doubles_Quiz_Hayaoshi_PairKaitouKakutoku", 3, 1, 0, 8, 300, 80, {}, {}},
        {kHaya, kHayaSheet, "Wzv3_Doubles_Quiz_Hayaoshi_PairKaitouNarazu", 3, 1, 0, 9, 300, 80, {}, {}},
        {kHaya, kHayaSheet, "Wzv3_Doubles_Quiz_Hayaoshi_AnswerBase", 3, 1, 0, 10, 500, 60, {}, {}},
        // the confidence marks (layout row 59) and their places
        {kMark, kMarkSheet, "Wzv2_Quiz_Zishin_Zishinari", 3, 1, 0, 4, 96, 48, {}, {}},
        {kMark,
         kMarkSheet,
         "Wzv2_Quiz_Zishin_Pos",
         1,
         4,
         -1,
         0,
         0,
         0,
         {{0, kSeatX[0], 474}, {1, kSeatX[1], 474}, {2, kSeatX[2], 474}, {3, kSeatX[3], 474}},
         {}},
    };
    return a;
}

// The four-player buzzer quiz's banners of a press (the press time's base, the answer right won or
// not, over the typing panel's keys): the quiz plays their exit (clip 1) as it moves on to the
// answer and leaves them standing, so the exit draws its plate at no size and the keys below show
// (every other clip at full size: a clip keeps the size the one before it left).
constexpr int32_t kExitClip = 1;
bool ExitVanishes(const Anim& a)
{
    // The set is built on the first call and reused afterwards. It holds only the four-player
    // names: the doubles banners, such as "Wzv3_Doubles_Quiz_Hayaoshi_PairKaitouKakutoku", are not
    // in it and get no scale keys.
    static const std::set<std::string> names = {"Wzv2_Quiz_Hayaoshi4P_HayaoshiTimeBase",
                                                "Wzv2_Quiz_Hayaoshi4P_KaitouKakutoku",
                                                "Wzv2_Quiz_Hayaoshi4P_KaitouNarazu"};
    return names.count(a.name) != 0;
}

// Works in two passes over the elements: the first lays out a node and a part for each one, the
// second writes the clips and adds tracks only for elements that a clip changes. The options are
// used only for clip lengths here; leaving a sprite out is decided by the caller.
DblkScene SceneOf(const Anim& a, const RuleBoardOptions& o)
{
    DblkLayout layout;
    for (int32_t e = 0; e < a.elements; ++e) {
        DblkNode node;
        // The node, its part and its animations are joined by this number, so element 16 of a row
        // is 17 in all three. Changing the offset in one place alone would break the link.
        node.id = e + 1;
        node.part = e + 1;
        node.flags = 0x1E; // absolute: every element at its own place
        // This counts from 0, unlike the id: in a row of three elements the values are 1, 2 and
        // -1, the last one ending the chain.
        node.sibling = e + 1 < a.elements ? e + 1 : -1;
        // The whole list is searched for every element; one that is not listed keeps the node's
        // starting place.
        for (const Place& p : a.places) {
            if (p.element == e) {
                node.x = p.x;
                node.y = p.y;
            }
        }
        // With quad at -1 this is false for every element, so a row such as "Wzv3_DQO_Pos"
        // consists of invisible markers only.
        const bool quad = e == a.quad;
        // Half the element's size, matching the width and height given to the part below: a 700 x
        // 80 element gets 350 and 40, a marker 4 and 4. The two have to change together.
        node.px = quad ? a.w / 2.0f : float(kMarkerPixels) / 2.0f;
        node.py = quad ? a.h / 2.0f : float(kMarkerPixels) / 2.0f;
        layout.nodes.push_back(node);
        DblkPart part;
        part.id = e + 1;
        part.width = quad ? int32_t(a.w) : kMarkerPixels;
        part.height = quad ? int32_t(a.h) : kMarkerPixels;
        part.texture = kTexture;
        part.cell = quad ? a.cell : 0;
        part.name = quad ? a.name : "place";
        // Markers stay in the scene because their places are needed, but they must not be drawn.
        // This also holds for elements that only carry a digit, such as 1 and 2 of
        // "Quiz_JunbanInfla_BonusPt".
        part.visible = quad ? 1 : 0;
        // Every part refers to cells 0-15 of the texture, not just to its own, because the cell
        // keys below can change the cell from clip to clip. The cells in the table stay within
        // this range; a higher one would need a longer list.
        for (int32_t c = 0; c < 16; ++c) {
            part.cellRefs.push_back({uint16_t(kTexture), uint16_t(c)});
        }
        layout.parts.push_back(part);
    }
    DblkScene scene;
    scene.layouts = {layout};
    // Stays null when the options have no lengths for this sprite. Otherwise it points into the
    // options, which outlive this call.
    const std::map<int32_t, int32_t>* lengths = nullptr;
    if (const auto it = o.lengths.find(a.name); it != o.lengths.end()) {
        lengths = &it->second;
    }
    for (int32_t c = 0; c < a.clips; ++c) {
        DblkClip clip;
        // A clip without a length of its own takes the general one, so the options need to list
        // only the clips that differ.
        clip.frames = lengths != nullptr && lengths->count(c) ? lengths->at(c) : o.length;
        for (int32_t e = 0; e < a.elements; ++e) {
            // Built for every element but kept only if the test at the end of the loop finds that
            // this clip writes it.
            DblkElementAnim anim;
            anim.id = e + 1;
            bool digit = false;
            for (const DigitClip& d : a.digits) {
                if (d.clip != c || d.element != e) {
                    continue;
                }
                // Also holds back the fixed cell key further down, which would otherwise replace
                // the digit's cell keys when the digit sits on the shown element.
                digit = true;
                // A fixed digit needs a single key at frame 0. The entry {7, 0, 5} makes clip 7
                // give element 0 the user value 5 and cell 5, so the number read and the number
                // seen agree.
                if (d.value >= 0) {
                    anim.tracks[kDblkUser0].keys = {DblkIntKey(0, d.value, 2)};
                    anim.tracks[kDblkCell].keys = {DblkIntKey(0, d.value, 2)};
                    continue;
                }
                // The clip is lengthened if needed so that all ten digits have a frame: a length
                // of 4 becomes 10, while 30 stays 30. This applies to a length from the options as
                // well.
                clip.frames = clip.frames > kDigitFrames ? clip.frames : kDigitFrames;
                // Key f stands on frame f with value f, so stopping the clip on frame 7 gives the
                // digit 7.
                for (int32_t f = 0; f < kDigitFrames; ++f) {
                    anim.tracks[kDblkUser0].keys.push_back(DblkIntKey(f, f, 2));
                    anim.tracks[kDblkCell].keys.push_back(DblkIntKey(f, f, 2));
                }
            }
            // The shown element is evaluated by every clip; the others keep their places (and
            // a digit its value) between the clips that write them.
            if (e == a.quad && !digit) {
                anim.tracks[kDblkCell].keys = {DblkIntKey(0, a.cell, 2)};
                if (ExitVanishes(a)) {
                    // The full size is written in clips 0 and 2 as well, not only the zero in clip
                    // 1; without it a banner shown again after its exit would stay invisible.
                    const float size = c == kExitClip ? 0.0f : 1.0f;
                    anim.tracks[kDblkScaleX].keys = {DblkFloatKey(0, size)};
                    anim.tracks[kDblkScaleY].keys = {DblkFloatKey(0, size)};
                }
            }
            // In "Quiz_JunbanInfla_BonusPt", clip 3 therefore writes elements 0 and 1, clip 4
            // elements 0 and 2, and clips 0-2 element 0 alone.
            if (digit || e == a.quad) {
                clip.anims.push_back(anim);
            }
        }
        // A clip is added even when nothing in it is animated, as in the rows of pure places, so
        // the clip numbers and lengths still match the table.
        scene.clips.push_back(clip);
    }
    return scene;
}

} // namespace

// Adds the sprites of all rule boards to the caller's drive. The table is built anew on each call,
// and a row depends on the others only through the bank it shares with them.
void AddRuleBoardBanks(wzbank::Drive* drive, const RuleBoardOptions& options)
{
    for (const Anim& a : Anims()) {
        // Asked for once per row, so rows of the same bank name the same sheet again. It comes
        // before the check below, so a bank is still set up when its sprites are left out.
        wzbank::Bank* bank = AddQuizSheet(drive, a.bank, a.sheet);
        // Compares the sprite's name alone, without the bank, and needs an exact match; an unknown
        // name in the options is ignored.
        if (options.without.count(a.name)) {
            continue;
        }
        // The digits of the hidden-panel points, for example, are stored as
        // "quiz_wormeaten/PXA/Wz_Quiz_WormEaten_Pts".
        bank->Add(std::string(a.bank) + "/PXA/" + a.name, "HPXA", DblkSceneBlock(SceneOf(a, options)));
    }
}

} // namespace wzdev
