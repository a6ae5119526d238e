// doublesdata.h -- the development data of the doubles screens (src/screens/doubles): the pair
// matching's "doublesmatching" (the search and the profile sheets) and its 3D scene "Store_Match"
// of "storefight12ab" (the own and the partner's podium scenes, layers 1-5), the versus intro's
// "doublesvs" (its sheet, the round menu and the scene set "matching2vs2_default"), the pair information
// page's "pair_info", the doubles result's "doubles_result" (the integrated result sheet of layout
// row 12 and the two first-information pages), the genre icons' sheet in "quiz_common_doubles", and
// the touch groups of the matching screen and the first-information pages
//
//   wzbank::Drive d; wzdev::AddDoublesBanks(&d);                   // the test's drive, the build's data
//   groups = wzdev::DoublesTouchGroups();                         // into the touch-area archive
//
// Sprites are the common quiz screen's panels (quizscreendata.h): 92 place elements, each clip
// evaluating them all, a value clip's frame showing on its element.
#pragma once

#include <vector>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

void AddDoublesBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// The store match's stage (scene "Store_Match", element 1 of layer 5 of the own side's scene): a
// box of this colour between the corners, shown at the layer's value 0 alone (the store fight's
// title, where the layers rest), under draw layer 49's camera as the program starts it above the
// window's middle, clear of the title's box and of the waiting scene's text plate.
constexpr uint32_t kStoreMatchStageColour = 0xFF2060E0u; // 0xAARRGGBB
constexpr float kStoreMatchStageLo[3] = {-1.0f, 2.0f, -0.5f}, kStoreMatchStageHi[3] = {1.0f, 2.45f, 0.5f};
// The rival's side of the stage (character layers 3 and 4 of the partner's scene, element 1): a box
// shown at the layer's value 0, below the store fight's title box in the window's middle; at value
// 3 (the rival lowered: a declined proposal, the doubles' failed pairing) moved by
// kStoreMatchRivalLoweredBy, to the window's left edge beside the middle (about x 10-205, y
// 370-410), clear of the waiting scene's parts and of its confirmation's window (which is still
// closing then). Value 1 has no motion of its own: the layer keeps the place
// it has, so only a layer started afresh (a new instance, out of sight) leaves the lowered place.
constexpr uint32_t kStoreMatchRivalColour = 0xFF8040F0u; // 0xAARRGGBB
constexpr float kStoreMatchRivalLo[3] = {-1.0f, -1.45f, -0.5f}, kStoreMatchRivalHi[3] = {1.0f, -1.05f, 0.5f};
constexpr float kStoreMatchRivalLoweredBy[3] = {-4.15f, 1.25f, 0.0f};

// Where the matching screen's buttons stand: COM; yes and no of the proposal and of the
// confirmation; the profile's name button, ok and the six relationship buttons (hit ids 1-6).
struct DoublesButton {
    const char* name;
    uint32_t id;
    float x, y;
};
constexpr float kDoublesButtonW = 160.0f, kDoublesButtonH = 64.0f;
constexpr DoublesButton kDoublesCom{"com", 0, 512.0f, 620.0f};
constexpr DoublesButton kDoublesYes{"yes", 0, 400.0f, 520.0f}, kDoublesNo{"no", 0, 624.0f, 520.0f};
constexpr DoublesButton kDoublesName{"name", 0, 512.0f, 240.0f}, kDoublesOk{"ok", 0, 512.0f, 620.0f};
// The relationship buttons are wider: the longest word, 144 pixels, with room around it.
constexpr float kDoublesRelationW = 208.0f;
constexpr float DoublesRelationX(int32_t i) { return 272.0f + float(i % 3) * 240.0f; }
constexpr float DoublesRelationY(int32_t i) { return 400.0f + float(i / 3) * 96.0f; }
// The characters' touch areas (hit ids 0-3 by the part touched), the first-information button.
constexpr DoublesButton kDoublesOwnChara{"touch", 0, 300.0f, 400.0f},
    kDoublesPartnerChara{"touch_2p", 0, 724.0f, 400.0f};
constexpr DoublesButton kDoublesFirstInfoButton{"button", 0, 512.0f, 640.0f};

std::vector<QuizPack::TouchGroup> DoublesTouchGroups();

// The items a window read tells apart, each in a cell of its own where it stands (the rest of the
// sheets' items fill the middle in cell 12): the search view's own podium and its COM button; the
// versus intro's statistics window and its round menu; the doubles result's pair gauge and its
// affinity gauge.
struct DoublesItem {
    const char* anim;
    int32_t cell;
    float x, y, w, h;
    // How its clips set its elements' cells, and how many clips it has (0: the sheets' count).
    QuizSpriteKind kind = kQuizSpritePanel;
    int32_t clips = 0;
};
constexpr DoublesItem kDoublesOwnPodium{"DoublesMatching_PlayerBase", 5, 300.0f, 430.0f, 200.0f, 120.0f};
constexpr DoublesItem kDoublesComButton{"DoublesMatching_Button", 7, kDoublesCom.x, kDoublesCom.y, kDoublesButtonW,
                                        kDoublesButtonH};
constexpr DoublesItem kDoublesVsStatistics{"Doubles_Vs_RateBace", 9, 512.0f, 600.0f, 400.0f, 96.0f};
// The versus intro's round menu: its base's elements 25, 29 and 34 hold the places of the three
// rounds' names (a plate at the left of each line; the values are window places), each name's
// element 9 the offset of its round's description, which the intro prints black on the base (18
// pixels a glyph) right of the name.
constexpr DoublesItem kDoublesVsRoundMenu{"MatchComp_RoundMenu_Null", 10, 512.0f, 170.0f, 800.0f, 210.0f};
constexpr DoublesItem kDoublesVsRoundName{"MatchComp_RoundMenu_Name", 13, 0.0f, 0.0f, 160.0f, 32.0f};
constexpr float kDoublesVsRoundNameX = 262.0f, kDoublesVsRoundLineY[3] = {110.0f, 170.0f, 230.0f};
constexpr float kDoublesVsRoundTextDX = 300.0f;
// The strong and weak genre icons above a podium: a plate of its words on a ground of its own, its
// size in pixels, which a sprite drawn in 3D takes as tenths of a unit (the icon, 0.6 of that, is
// 7.2 x 3.6 units over its podium).
constexpr DoublesItem kDoublesStrongIcon{
    "Doubles_TokuiNigateIcon_TokuiGenre", 14, 0.0f, 0.0f, 120.0f, 60.0f, kQuizSpritePlain, 3};
constexpr DoublesItem kDoublesWeakIcon{
    "Doubles_TokuiNigateIcon_NigateGenre", 13, 0.0f, 0.0f, 120.0f, 60.0f, kQuizSpritePlain, 3};
constexpr char kDoublesStrongWords[] = "得意", kDoublesWeakWords[] = "苦手";
constexpr float kDoublesIconWordScale = 1.5f; // the words' size: the printer's cell times this
constexpr uint32_t kDoublesStrongGround = 0xFF602000u, kDoublesWeakGround = 0xFF002060u;
// Where the doubles quiz's camera (quizstagedata.h) shows each display position's icon, whole: its
// plate's box on the window (x0, y0, x1, y1), from the answer tables' doubles places (the odd
// positions' podiums a little farther back than the outer ones) in the camera's perspective.
constexpr int32_t kDoublesIconOnWindow[4][4] = {
    {77, 442, 182, 493}, {407, 440, 503, 488}, {521, 440, 617, 488}, {842, 442, 947, 493}};
constexpr DoublesItem kDoublesPairGauge{"WzV3_Doubles_Result_PairGauge_Base", 8, 512.0f, 150.0f, 640.0f, 48.0f};
constexpr DoublesItem kDoublesAffinityGauge{"Wzv3_Doubles_Result_AffinityGauge", 11, 512.0f, 620.0f, 480.0f, 40.0f};
// The pair class badge's grade in the versus intro: pair A's where its anim stands, pair B's 515 to
// the right (the intro draws the badges there); in the doubles result at its gauge's anchor.
constexpr DoublesItem kDoublesVsGrade{"Wzv3_Doubles_VS_Grade", 15, 200.0f, 330.0f, 96.0f, 64.0f};
constexpr float kDoublesVsGradeBX = 515.0f;
constexpr DoublesItem kDoublesResultGrade{"WzV3_Doubles_IntegratedResult_PairGrade", 15, 0.0f, 0.0f, 96.0f, 64.0f};
// The round result's badge of the winning pair (a top class's grade at the same place), left of
// the win caption.
constexpr DoublesItem kDoublesRoundGrade{"Wzv3_DoublesRoundResult_Grade", 15, 150.0f, 250.0f, 96.0f, 64.0f};
constexpr DoublesItem kDoublesRoundGradeSuper{"Wzv3_DoublesRoundResult_Grade_Super", 15, 150.0f, 250.0f, 96.0f, 64.0f};
// The statistics window's win rates and levels: digit rows (clip k's frame the digit worth 10^k, in
// element k + 1 from the right) at the window's elements 7 and 8 (rates of pairs A and B) and 9 and
// 10 (levels), pair A's left of the middle, pair B's right of it, the rates above the levels. The
// development digits show a frame's units, so "no rate" (cell 10 on the first four clips) reads
// "0000" where a rate of 0 reads "000".
constexpr DoublesItem kDoublesVsRate{"Doubles_Vs_RateNumber", 13, 0.0f, 0.0f, 64.0f, 16.0f, kQuizSpritePlaceDigits, 5};
constexpr DoublesItem kDoublesVsLevel{"Doubles_Vs_LevelNumber", 13, 0.0f, 0.0f, 64.0f, 16.0f,
                                      kQuizSpritePlaceDigits,   5};
constexpr float kDoublesVsNumberDX = 110.0f, kDoublesVsRateDY = -14.0f, kDoublesVsLevelDY = 18.0f;
// The special-player marks' bases at the pairs' anchor's elements 5-10 (slots 0-2 pair A's, 3-5 pair
// B's): a row low on each side, outside the anchors' own box in the middle.
constexpr DoublesItem kDoublesVsMarkBase{"Doubles_Vs_StatusBase", 14, 0.0f, 0.0f, 64.0f, 48.0f};
constexpr DoublesItem kDoublesVsMark{"Doubles_Vs_Status", 14, 0.0f, 0.0f, 32.0f, 24.0f}; // over its base
constexpr float DoublesVsMarkX(int32_t slot) { return (slot < 3 ? 112.0f : 712.0f) + float(slot % 3) * 72.0f; }
constexpr float kDoublesVsMarkY = 480.0f;
// The result's pair class badge stands at the pair gauge base's element 5: left of the gauge.
constexpr float kDoublesResultGradeDX = -392.0f, kDoublesResultGradeDY = 10.0f;
// The two first-information pages over the middle, and the pair list's panel in the upper right
// corner of the result pages.
constexpr DoublesItem kDoublesFirstInfoPair{"1stInfo_Pair", 13, 512.0f, 384.0f, 480.0f, 320.0f};
constexpr DoublesItem kDoublesFirstInfoAffinity{"1stInfo_Affinity", 14, 512.0f, 384.0f, 480.0f, 320.0f};
constexpr DoublesItem kDoublesPairList{"WzV3_Doubles_TotalingIndividualResult", 7, 880.0f, 64.0f, 240.0f, 64.0f};
// The pair information page over the middle of the result pages (a pair that keeps no pair record).
constexpr DoublesItem kDoublesPairInfo{"Wzv3_Doubles_Pair_Info_01", 4, 512.0f, 384.0f, 560.0f, 360.0f};
// The pair profile: its window behind the rest; the name window across the top with the two names
// (the first at its element 6, the second at 7) on its dark ground; the name button, "ok" and the
// six relationship buttons each on its touch area, a button's word at its element 8 in its middle
// (the chosen one in a cell of its own);
// the confirmation's window (the pair name at its element 26 above the relationship word at 27)
// with its yes and no on the touch areas of "matching/doublesprof1"; the final window in the
// confirmation's place with the same two texts. The texts' elements stand at screen places: the
// profile reads their values as places of the window.
constexpr DoublesItem kDoublesProfileWindow{"DoublesProfile_CheckWindow_01", 9, 512.0f, 385.0f, 880.0f, 590.0f};
constexpr DoublesItem kDoublesNameWindow{"DoublesProfile_NameWindow", 0, 512.0f, 150.0f, 640.0f, 100.0f};
// The names' places in the first name order; clip 3 (the order turned) carries each to the other's
// place, clip 4 (turned back) home again.
constexpr float kDoublesNameX[2] = {352.0f, 672.0f}, kDoublesNameY = 130.0f;
constexpr DoublesItem kDoublesNameButton{"Doubles_name_Button", 4, kDoublesName.x, kDoublesName.y, kDoublesButtonW,
                                         kDoublesButtonH};
constexpr DoublesItem kDoublesOkButton{
    "DoublesProfile_OkButton", 2, kDoublesOk.x, kDoublesOk.y, kDoublesButtonW, kDoublesButtonH};
constexpr DoublesItem DoublesRelationButton(int32_t i)
{
    constexpr const char* kNames[6] = {"DoublesProfile_Button_01", "DoublesProfile_Button_02",
                                       "DoublesProfile_Button_03", "DoublesProfile_Button_04",
                                       "DoublesProfile_Button_05", "DoublesProfile_Button_06"};
    return {kNames[i], 11, DoublesRelationX(i), DoublesRelationY(i), kDoublesRelationW, kDoublesButtonH};
}
// The cell of the chosen relationship's button (its clips 2 and 5), the others' grey (cell 11)
// dark enough to read its word on.
constexpr int32_t kDoublesRelationChosenCell = 15;
constexpr DoublesItem kDoublesCheckWindow{"DoublesProfile_CheckWindow_02", 0, 512.0f, 330.0f, 640.0f, 240.0f};
constexpr DoublesItem kDoublesFinalWindow{"DoublesProfile_CheckWindow_03", 0, 512.0f, 330.0f, 640.0f, 240.0f};
constexpr float kDoublesPairNameY = 290.0f, kDoublesRelationWordY = 370.0f;
// The length of the profile sprites' standing loop (clip 1): ten minutes.
constexpr int32_t kDoublesProfileStandFrames = 36000;
constexpr DoublesItem kDoublesCheckYes{
    "DoublesProfile_CheckButton_Yes", 14, kDoublesYes.x, kDoublesYes.y, kDoublesButtonW, kDoublesButtonH};
constexpr DoublesItem kDoublesCheckNo{
    "DoublesProfile_CheckButton_NO", 13, kDoublesNo.x, kDoublesNo.y, kDoublesButtonW, kDoublesButtonH};
constexpr DoublesItem kDoublesItems[] = {
    kDoublesOwnPodium,         kDoublesComButton,        kDoublesVsStatistics,     kDoublesVsRoundMenu,
    kDoublesVsRoundName,       kDoublesStrongIcon,       kDoublesWeakIcon,         kDoublesPairGauge,
    kDoublesAffinityGauge,     kDoublesVsGrade,          kDoublesResultGrade,      kDoublesRoundGrade,
    kDoublesRoundGradeSuper,   kDoublesVsRate,           kDoublesVsLevel,          kDoublesFirstInfoPair,
    kDoublesFirstInfoAffinity, kDoublesPairList,         kDoublesVsMarkBase,       kDoublesVsMark,
    kDoublesPairInfo,          kDoublesProfileWindow,    kDoublesNameWindow,       kDoublesNameButton,
    kDoublesOkButton,          DoublesRelationButton(0), DoublesRelationButton(1), DoublesRelationButton(2),
    DoublesRelationButton(3),  DoublesRelationButton(4), DoublesRelationButton(5), kDoublesCheckWindow,
    kDoublesFinalWindow,       kDoublesCheckYes,         kDoublesCheckNo};

} // namespace wzdev
