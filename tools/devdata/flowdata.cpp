// flowdata.cpp -- the banks of the tutorial, waiting, genre select and in-store wait screens,
// written with the quiz screen's sprite writer
#include "tools/devdata/flowdata.h"

namespace wzdev {

namespace {

constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kPanel = kQuizSpritePanel;
constexpr float kMidX = 512.0f, kMidY = 384.0f;

const QuizSpriteAnim kSprites[] = {
    // the tutorial's plates
    {"tutorial", "Wz_Tutorial", "Tutorial_Plate_01", 3, kPlain, 4, kMidX, 120, 640, 64},
    {"tutorial", "Wz_Tutorial", "Tutorial_Text", 3, kPlain, 5, kMidX, 640, 640, 96},
    {"tutorial", "Wz_Tutorial", "Tutorial_plate_02", 3, kPlain, 6, kMidX, 600, 700, 120},
    {"tutorial", "Wz_Tutorial", "Tutorial_Title", 3, kPlain, 7, kMidX, 60, 400, 48},
    {"tutorial", "Wz_Tutorial", "Tutorial_FadeOut", 3, kPlain, 8, kMidX, kMidY, 1024, 768},
    {"tutorial", "Wz_Tutorial", "Tutorial_SkipButton", 3, kPlain, 9, 932, 688, 120, 40},
    {"tutorial", "Wz_Tutorial", "Tutorial_LogoPlate", 3, kPlain, 10, 120, 60, 200, 64},
    {"tutorial", "Wz_Tutorial", "Tutorial_Parts", 3, kPlain, 11, kMidX, kMidY, 64, 64},
    // the tutorial's window: clip 7's frame is the quiz type (the mode's title, 41 frames)
    {"v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_Window", 8, kVariant, 12, kMidX, 330, 700, 540, 7, 41},
    {"v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_HandIcon", 3, kPlain, 13, 0, 0, 48, 48},
    {"v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_TextBase", 3, kPlain, 14, kMidX, 632, 800, 96},
    {"v2_tutorial", "Wzv2_Tutorial", "Wzv2_Tutorial_Window_TVFlame", 3, kPlain, 15, kMidX, 330, 720, 560},
    {"v2_tutorial_doubles", "Wzv2_Tutorial_Doubles", "Wzv2_Tutorial_Window", 8, kVariant, 12, kMidX, 330, 700, 540, 7,
     41},
    {"v2_tutorial_doubles", "Wzv2_Tutorial_Doubles", "Wzv2_Tutorial_HandIcon", 3, kPlain, 13, 0, 0, 48, 48},
    {"v2_tutorial_doubles", "Wzv2_Tutorial_Doubles", "Wzv2_Tutorial_TextBase", 3, kPlain, 14, kMidX, 632, 800, 96},
    {"v2_tutorial_doubles", "Wzv2_Tutorial_Doubles", "Wzv2_Tutorial_Window_TVFlame", 3, kPlain, 15, kMidX, 330, 720,
     560},
    // the waiting screen's window (opening 0, closing 1, held 2)
    {"v2_waiting", "Wzv2_Waiting", "Wzv2_Tutorial_Window", 3, kPlain, 12, kMidX, 330, 700, 540},
};

} // namespace

void AddFlowBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], options);
}

} // namespace wzdev
