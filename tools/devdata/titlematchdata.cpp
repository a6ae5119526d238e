// titlematchdata.cpp -- the title-match screens' and training's development data, as quiz-screen
// sprites of their sheets and scene rows of one layer each
#include "tools/devdata/titlematchdata.h"

#include <iterator>

#include "tools/devdata/quizscreendata.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

void AddTitleMatchBanks(wzbank::Drive* drive)
{
    const char* b = "v2_titlematch";
    const char* s = "Wzv2_TitleMatch";
    const QuizSpriteAnim anims[] = {
        {b, s, "Wzv2_TitleMatch_Round_Base", 2, kQuizSpritePanel, 1, kTitleMatchBaseX, kTitleMatchBaseY, 640, 400},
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
        {b, s, "Wzv2_TitleMatch_Playoff_Number", 7, kQuizSpritePanel, 3, 0, 0, 96, 48},
        {b, s, "Wzv2_TitleMatch_Playoff_TitleBase", 2, kQuizSpritePanel, 1, 0, 0, 160, 32},
        {b, s, "Wzv2_TitleMatch_Playoff_Text", 3, kQuizSpritePanel, 2, kTitleMatchBaseX, 560, 320, 32},
        {b, s, "Wzv2_TitleMatch_Playoff_Favorite", 4, kQuizSpritePanel, 3, 0, 0, 32, 32},
    };
    AddQuizSprites(drive, anims, std::size(anims));
    // The training's sheets: the tab window's and the HUD's layouts name their sprites in the rows.
    AddQuizSheet(drive, "v2_training", "Wzv2_Matching_TabWindow");
    AddQuizSheet(drive, "v2_training", "Wzv2_Matching_Training");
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
    QuizPack::TouchGroup tabs{"training/training", {}};
    for (int32_t i = 0; i < 4; ++i) {
        const int32_t y = kTrainingTabTop + kTrainingTabH * i;
        tabs.rects.push_back({"select", uint32_t(i), 0, kTrainingTabX0, y, kTrainingTabX1, y + kTrainingTabH - 11});
    }
    return {tabs};
}

} // namespace wzdev
