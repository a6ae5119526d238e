// titlematchdata.cpp -- the title-match screens' and training's development data, as quiz-screen
// sprites of their sheets and scene rows of one layer each
#include "tools/devdata/titlematchdata.h"

#include <iterator>
#include <string>
#include <vector>

#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

namespace {

// The training HUD (layout row 121): the three counts stand on the frame down the left edge, a
// count's digits right to left on its plate; the panels and markers are plain plates.
void AddTrainingHud(wzbank::Drive* drive)
{
    const char* b = "v2_training";
    const char* s = "Wzv2_Matching_Training";
    constexpr float w = kTrainingCountW, h = kTrainingCountH;
    const QuizSpriteAnim anims[] = {
        {b, s, "Wzv2_Matching_Training_Frame", 3, kQuizSpritePlain, 11, kTrainingCountX, 330, 160, 240},
        {b, s, "Wzv2_Matching_Training_DayQuiz", 3, kQuizSpritePlain, kTrainingDayMarkerCell, kTrainingCountX,
         kTrainingDayMarkerY, kTrainingDayMarkerW, kTrainingDayMarkerH},
        {b, s, "Wzv2_Matching_Training_Todays", 3, kQuizSpritePlain, kTrainingTodayMarkerCell, kTrainingCountX,
         kTrainingDayMarkerY, kTrainingDayMarkerW, kTrainingDayMarkerH},
        {b, s, "Wzv2_Matching_Training_TodaysCount", 5, kQuizSpriteSmallPoint, 13, kTrainingCountX,
         kTrainingTodayCountY, w, h},
        {b, s, "Wzv2_Matching_Training_Level", 5, kQuizSpriteSmallPoint, 13, kTrainingCountX, kTrainingLevelY, w, h},
        {b, s, "Wzv2_Matching_Training_Needed", 5, kQuizSpriteSmallPoint, 13, kTrainingCountX, kTrainingNeededY, w, h},
        // Elements 33-51 (odd) carry the lamps.
        {b, s, "Wzv2_Matching_Training_Target", 4, kQuizSpritePanel, 15, kTrainingCountX, 430, 120, 32},
        {b, s, "Wzv2_Matching_Training_Still", 5, kQuizSpriteSmallPoint, 13, kTrainingCountX, kTrainingStillY, w, h},
        {b, s, "Wzv2_Matching_Training_Lamp", 3, kQuizSpritePlain, 14, 0, 0, 8, 8},
        {b, s, "Wzv2_Matching_Training_Unused", 3, kQuizSpritePlain, 1, 0, 0, 8, 8},
        {b, s, "Wzv2_Matching_Training_Best", 7, kQuizSpritePlain, 13, kTrainingCountX, kTrainingLevelY, w, h},
        {b, s, "Wzv2_Matching_Training_NewBest", 3, kQuizSpritePlain, 3, kTrainingCountX, 250, 64, 16},
        {b, s, "Wzv2_Matching_Training_Misses", 3, kQuizSpritePlain, 5, 512, 384, 320, 64},
        {b, s, "Wzv2_Matching_Training_Mission", 12, kQuizSpritePlain, kTrainingMissionCell, 512, 384,
         kTrainingMissionW, kTrainingMissionH},
        {b, s, "Wzv2_Matching_Training_Cleared", 9, kQuizSpritePlain, 7, 512, 384, 400, 120},
        {b, s, "Wzv2_Matching_Training_LevelUp", 5, kQuizSpritePlain, 8, 512, 384, 400, 120},
        {b, s, "Wzv2_Matching_Training_LastMission", 4, kQuizSpritePlain, 9, 512, 384, 400, 120},
        {b, s, "Wzv2_Matching_Training_Run", 7, kQuizSpritePlain, 13, kTrainingCountX, kTrainingNeededY, w, h},
        {b, s, "Wzv2_Matching_Training_Complete", 3, kQuizSpritePlain, 10, 512, 384, 400, 120},
        {b, s, "Wzv2_Matching_Training_PairLevelUp", 4, kQuizSpritePlain, 8, 512, 384, 400, 120},
        // Clips 3-7 the count's digits (ones first); clip 2 then 0 looping keep them in place.
        {b, s, "Wzv2_Matching_Training_PairCount", 8, kQuizSpriteFixedDigits, kTrainingPairCountCell,
         kTrainingPairGaugeX, kTrainingPairCountY, kTrainingPairCountW, kTrainingPairCountH},
        // The target's bar by its clip 1, the shown value's by its clip 0.
        {b, s, "Wzv2_Matching_Training_GaugeTarget", 2, kQuizSpriteColumn, kTrainingPairTargetCell, kTrainingPairGaugeX,
         kTrainingPairGaugeY, kTrainingPairTargetW, kTrainingPairGaugeH},
        {b, s, "Wzv2_Matching_Training_Gauge", 2, kQuizSpriteColumn, kTrainingPairGaugeCell, kTrainingPairGaugeX,
         kTrainingPairGaugeY, kTrainingPairGaugeW, kTrainingPairGaugeH},
        {b, s, "Wzv2_Matching_Training_GaugeStop", 3, kQuizSpritePlain, kTrainingPairStopCell, kTrainingPairGaugeX,
         kTrainingPairStopY, kTrainingPairStopSide, kTrainingPairStopSide},
        {b, s, "Wzv2_Matching_Training_Member", 3, kQuizSpritePlain, kTrainingPairMarkerCell, kTrainingPairMarkerX,
         kTrainingPairMarkerY, kTrainingPairMarkerSide, kTrainingPairMarkerSide},
    };
    AddQuizSprites(drive, anims, std::size(anims));
}

// The tab window (layout row 120): the window behind the tabs' column, the four tabs each a plate
// with its words over its touch area, and the pair training's frame; all steady but the tabs, whose
// clips come in (0), go out (1), wait (2) and stand selected (3). A tab that takes no touch yet (its
// first clip, where a player without tabs keeps it) stands on the off ground, the one shown selected
// on the chosen one.
void AddTrainingTabs(wzbank::Drive* drive)
{
    const char* b = "v2_training";
    const char* s = "Wzv2_Matching_TabWindow";
    constexpr float x = 0.5f * float(kTrainingTabX0 + kTrainingTabX1 + 1),
                    w = float(kTrainingTabX1 - kTrainingTabX0 + 1);
    constexpr float columnH = float(kTrainingTabH * 4), columnY = float(kTrainingTabTop) + columnH / 2.0f;
    const char* const tabs[4] = {"Wzv2_Matching_TabWindow_Tab1", "Wzv2_Matching_TabWindow_Tab2",
                                 "Wzv2_Matching_TabWindow_Tab3", "Wzv2_Matching_TabWindow_Tab4"};
    std::vector<QuizSpriteAnim> anims = {
        {b, s, "Wzv2_Matching_TabWindow_Window", 1, kQuizSpritePlain, 1, x, columnY, w, columnH},
        {b, s, "Wzv2_Matching_TabWindow_Pair", 1, kQuizSpritePlain, 1, x, columnY, w, columnH},
    };
    QuizBankOptions o;
    for (const QuizSpriteAnim& a : anims) {
        o.steady.insert(a.name);
        o.captions[a.name][-1] = {"", 0xFF101018u};
    }
    for (int32_t i = 0; i < 4; ++i) {
        const float y = float(kTrainingTabTop + kTrainingTabH * i) + float(kTrainingTabPlateH) / 2.0f;
        anims.push_back({b, s, tabs[i], 4, kQuizSpritePlain, 1, x, y, w, float(kTrainingTabPlateH)});
        o.captions[tabs[i]][-1] = {kTrainingTabWords[i], kTrainingTabGround, kTrainingTabWordsScale};
        o.captions[tabs[i]][0] = {kTrainingTabWords[i], kCaptionOff, kTrainingTabWordsScale};
        o.captions[tabs[i]][3] = {kTrainingTabWords[i], kCaptionChosen, kTrainingTabWordsScale};
    }
    AddQuizSprites(drive, anims.data(), anims.size(), o);
}

// The league details: the pages' frames (elements 22-37 the icons, marks and plates on the
// places' grid), the icons, the streak panel (elements 10-12 its digits, clips 6-15 the digit),
// the details parts (the result marks 4-6, score digits 7, better marks 8, 9; the statistics
// panel's clips 2, 3 with its anchors 11-25), the three number widgets and the avatars' scene.
void AddLeagueDetailBanks(wzbank::Drive* drive)
{
    const char* b = "v2_leaguedetails";
    const char* s = "Wzv2_LeagueDetails";
    const QuizSpriteAnim anims[] = {
        {b, s, "LeagueDetails_Base_01", 4, kQuizSpritePanel, 1, kLeagueDetailX, kLeagueDetailY, 800, 96},
        {b, s, "LeagueDetails_Base_02", 4, kQuizSpritePanel, 2, kLeagueDetailX, kLeagueDetailY, 800, 96},
        {b, s, "LeagueDetails_Base_03", 4, kQuizSpritePanel, 3, kLeagueDetailX, kLeagueDetailY, 800, 96},
        {b, s, "LeagueDetails_Base_04", 4, kQuizSpritePanel, 4, kLeagueDetailX, kLeagueDetailY, 800, 96},
        {b, s, "LeagueDetails_icon_QuizGenre", 6, kQuizSpriteVariant, 5, 0, 0, 32, 32},
        {b, s, "LeagueDetails_Winning_L", 16, kQuizSpritePanel, 6, kLeagueDetailX, kLeagueDetailY, 160, 32},
        {b, s, "LeagueDetails_Details_01", 10, kQuizSpritePanel, 7, kLeagueDetailX, kLeagueDetailY, 640, 64},
        {b, s, "LeagueDetails_Number_00000_00000", 11, kQuizSpritePlain, 8, 0, 0, 96, 16},
        {b, s, "LeagueDetails_Number_000_00_Lage", 7, kQuizSpritePlain, 9, 0, 0, 80, 16},
        {b, s, "LeagueDetails_Number_000_00_Small", 11, kQuizSpritePlain, 10, 0, 0, 64, 16},
    };
    AddQuizSprites(drive, anims, std::size(anims));
    AddQuizSceneRows(drive, {{b, "camera_QuizSelect", {"camera_QuizSelect"}, {1, 2, 3, 4, 5, 6}}}, QuizStageOptions());
}

// The win rate's panel: clip c (1-4) draws the digit worth 10^(c-1) hundredths of a per cent on
// element c, the lowest's clip (which every drawn rate runs first) "0" and "0." in the tenths and
// the ones, the tens clear, until the higher clips draw theirs; clips 5 (a full rate) and 6 (no
// record) the panel's words, which the entry (clip 0) keeps.
void AddPlayoffRateWords(QuizBankOptions* o, const std::string& anim)
{
    o->clipDigits[anim] = {{1, 1}, {2, 2}, {3, 3}, {4, 4}};
    o->clipFixedCells[anim] = {{1, 2, 0}, {1, 3, 0}, {1, 4, kQuizCellBlank}};
    for (int32_t e = 1; e <= 4; ++e) {
        o->elementPlaces[anim][e] = {float(kTitleMatchRatePlateW) * (2.5f - float(e)), 0.0f};
    }
    o->cellKeepingClips[anim] = {0};
    o->captions[anim][5] = {kTitleMatchRateFullWords, kTitleMatchRateGround, kTitleMatchRateScale};
    o->captions[anim][6] = {kTitleMatchRateNoneWords, kTitleMatchRateGround, kTitleMatchRateScale};
    o->elementSizes[anim] = {kTitleMatchRatePlateW, kTitleMatchRatePlateH};
    o->numberWords[anim] = {"", kTitleMatchRateGround, kTitleMatchRateScale};
    o->numberFormats[anim] = {{1, "%d%"}, {3, "%d."}};
    for (int32_t n = 10; n < 100; ++n) {
        o->numberBlanks[anim].insert(n); // the blank and the values no digit takes
    }
}

} // namespace

void AddTitleMatchBanks(wzbank::Drive* drive)
{
    const char* b = "v2_titlematch";
    const char* s = "Wzv2_TitleMatch";
    const QuizSpriteAnim anims[] = {
        {b, s, "Wzv2_TitleMatch_Round_Base", 2, kQuizSpritePanel, 1, kTitleMatchBaseX, kTitleMatchRoundY, 640, 400},
        // Clips 0 in, 1 the loop, 2-4 the placing's digits, 5 no record, 8 the grade, 9-11 the mark.
        {b, s, "Wzv2_TitleMatch_Round_Number", 12, kQuizSpritePanel, 2, 0, 0, 96, 48},
        // Element 13 is where its title plate stands.
        {b, s, "Wzv2_TitleMatch_Round_Title", 2, kQuizSpritePanel, 3, 0, 0, 160, 32},
        // The play-off: clip 3 of the base tells who is ahead; elements 9-11 the heading and the rates.
        {b, s, "Wzv2_TitleMatch_Playoff_Base", 4, kQuizSpritePanel, 1, kTitleMatchBaseX, kTitleMatchBaseY, 640, 400},
        // Elements 62-72 (even) the six side plates, 74 and 75 the favourite marks.
        {b, s, "Wzv2_TitleMatch_Playoff_TitleNull", 6, kQuizSpritePanel, 2, kTitleMatchBaseX, kTitleMatchBaseY, 640,
         400},
        // Clips 0 in, 1-4 the digits, 5 a full hundred per cent, 6 no record.
        {b, s, "Wzv2_TitleMatch_Playoff_Number", 7, kQuizSpritePanel, 3, 0, 0, kTitleMatchRateW, kTitleMatchRateH},
        {b, s, "Wzv2_TitleMatch_Playoff_TitleBase", 2, kQuizSpritePanel, 1, 0, 0, 160, 32},
        {b, s, "Wzv2_TitleMatch_Playoff_Text", 3, kQuizSpritePanel, 2, kTitleMatchBaseX, 560, 320, 32},
        {b, s, "Wzv2_TitleMatch_Playoff_Favorite", 4, kQuizSpritePanel, 3, 0, 0, 32, 32},
    };
    QuizBankOptions o;
    o.captions["Wzv2_TitleMatch_Playoff_Text"][-1] = {kTitleMatchPlayoffTextWords, kTitleMatchPlayoffTextGround};
    AddPlayoffRateWords(&o, "Wzv2_TitleMatch_Playoff_Number");
    AddQuizSprites(drive, anims, std::size(anims), o);
    // The training's sheets: the tab window's and the HUD's layouts name their sprites in the rows.
    AddTrainingTabs(drive);
    AddQuizSheet(drive, "v2_training", "Wzv2_Matching_Training");
    AddTrainingHud(drive);
    AddLeagueDetailBanks(drive);
    AddQuizSheet(drive, "nickname_b", "Wzv2_NickName_b");
    // The caption's layer 10 takes its part in element 1; the rooms' avatar layers (1-4 and the
    // same + 10) their reactions; the board's layer 20.
    QuizStageOptions options;
    AddQuizSceneRows(drive,
                     {
                         {b, "camera_TitleMatch_3DText_GameSpr", {"camera_TitleMatch_3DText_GameSpr"}, {10}},
                         {"traning", "Training", {"Training"}, {1, 2, 10}},
                         {"doublestrainingvbe", "Training_2P", {"Training_2P"}, {1, 2, 3, 4, 11, 12, 13, 14}},
                         {"doublestrainingvbe", "Training_2P_ita", {"Training_2P_ita"}, {20}},
                     },
                     options);
}

std::vector<QuizPack::TouchGroup> TrainingTouchGroups()
{
    // The four tabs, each an item of the name with its index as id.
    const auto onTheTabs = [](const char* group, const char* item) {
        QuizPack::TouchGroup g{group, {}};
        for (int32_t i = 0; i < 4; ++i) {
            const int32_t y = kTrainingTabTop + kTrainingTabH * i;
            g.rects.push_back({item, uint32_t(i), 0, kTrainingTabX0, y, kTrainingTabX1, y + kTrainingTabH - 11});
        }
        return g;
    };
    const QuizPack::TouchGroup tabs = onTheTabs("training/training", "select");
    // The tabs' second and third groups, which their hit queries read: "tab" and "page" on the tabs
    // too ("button" and "rank" have no place of their own on this screen, so they answer none).
    const QuizPack::TouchGroup tabHits = onTheTabs("matching/matching", "tab");
    const QuizPack::TouchGroup pageHits = onTheTabs("matching/matching2", "page");
    // The league details' three tabs above its pages ("league/league2": tab1, tab2, tab3).
    QuizPack::TouchGroup league{"league/league2", {}};
    for (int32_t i = 0; i < 3; ++i) {
        const int32_t x = kLeagueTabX0 + kLeagueTabW * i;
        league.rects.push_back(
            {"tab" + std::to_string(i + 1), 0, 0, x, kLeagueTabY0, x + kLeagueTabW - 9, kLeagueTabY1});
    }
    return {tabs, tabHits, pageHits, league};
}

} // namespace wzdev
