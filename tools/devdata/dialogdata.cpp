// dialogdata.cpp -- the dialog windows' sheet, written with the quiz screen's sprite writer
#include "tools/devdata/dialogdata.h"

namespace wzdev {

void AddDialogBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    // The window's clips: 0 opens, 1 closes, 2 and 5 shown; a button's 0 opens, 1 closes, 2 idle,
    // 4 pressed. The windows draw the frame and the buttons about their own centres.
    const QuizSpriteAnim anims[] = {
        {"common", "Wzv2_Dialogue", "Wzv2_Dialogue_Base", 6, kQuizSpritePlain, kDialogPlateCell, 0.0f, 0.0f,
         kDialogPlateW, kDialogPlateH},
        {"common", "Wzv2_Dialogue", "Wzv2_Dialogue_Yes", 5, kQuizSpritePlain, 2, 0.0f, 0.0f, kDialogButtonW,
         kDialogButtonH},
        {"common", "Wzv2_Dialogue", "Wzv2_Dialogue_No", 5, kQuizSpritePlain, 3, 0.0f, 0.0f, kDialogButtonW,
         kDialogButtonH},
        {"common", "Wzv2_Dialogue", "Wzv2_Dialogue_Skip", 5, kQuizSpritePlain, 1, 0.0f, 0.0f, kDialogButtonW,
         kDialogButtonH},
    };
    QuizBankOptions o = options;
    o.captions["Wzv2_Dialogue_Yes"][-1] = {kDialogYesWords, kDialogYesGround};
    o.captions["Wzv2_Dialogue_No"][-1] = {kDialogNoWords, kDialogNoGround};
    o.captions["Wzv2_Dialogue_Skip"][-1] = {kDialogSkipWords, kDialogSkipGround};
    AddQuizSprites(drive, anims, sizeof anims / sizeof anims[0], o);
}

} // namespace wzdev
