// todaysquizdata.cpp -- the today's-quiz window's bank: plain frames where the window's parts stand
#include "tools/devdata/todaysquizdata.h"

namespace wzdev {

// Writes the today's-quiz window's bank: one sheet, then its sprites from a single table whose
// positions are centres in the window.
void AddTodaysQuizBank(wzbank::Drive* drive, const QuizBankOptions& options)
{
    constexpr const char* kBank = "todaysquiz";
    constexpr const char* kSheet = "Wzv2_TodaysQuiz";
    // The three choice buttons span x 120-360, 392-632 and 664-904 (240 wide, 32 apart), the two
    // answer buttons 180-480 and 544-844. Both sets are centred on the base's y 520, so if the
    // base moves, they have to move with it.
    const QuizSpriteAnim anims[] = {
        {kBank, kSheet, "TodaysQuiz_plate", 3, kQuizSpritePlain, 2, 512.0f, 170.0f, 800.0f, 220.0f},
        {kBank, kSheet, "TodaysQuiz_Button_Base", 3, kQuizSpritePlain, 3, 512.0f, 520.0f, 800.0f, 300.0f},
        {kBank, kSheet, "TodaysQuiz_Button_01", 3, kQuizSpriteChoice, 4, 240.0f, 520.0f, 240.0f, 200.0f},
        {kBank, kSheet, "TodaysQuiz_Button_02", 3, kQuizSpriteChoice, 4, 512.0f, 520.0f, 240.0f, 200.0f},
        {kBank, kSheet, "TodaysQuiz_Button_03", 3, kQuizSpriteChoice, 4, 784.0f, 520.0f, 240.0f, 200.0f},
        {kBank, kSheet, "TodaysQuiz_Button2_01", 3, kQuizSpriteChoice, 5, 330.0f, 520.0f, 300.0f, 230.0f},
        {kBank, kSheet, "TodaysQuiz_Button2_02", 3, kQuizSpriteChoice, 6, 694.0f, 520.0f, 300.0f, 230.0f},
    };
    AddQuizSheet(drive, kBank, kSheet);
    AddQuizSprites(drive, anims, sizeof anims / sizeof anims[0], options);
}

} // namespace wzdev
