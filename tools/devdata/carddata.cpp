// carddata.cpp -- the card screens' banks, written with the quiz screen's sprite writer
#include "tools/devdata/carddata.h"

namespace wzdev {

namespace {

using Anim = QuizSpriteAnim;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kVariant = kQuizSpriteVariant, kPanel = kQuizSpritePanel,
                         kSeconds = kQuizSpriteSeconds, kTwoDigits = kQuizSpriteTwoDigits;

// The card mode's buttons stand where their touch areas are (touchareadata.h); they have the
// clips the screen plays (0 appear, 1 and 3 close, 2 and 4-9 idle, inactive and pressed, 10 the
// price); the plates carry the places of the name and the team (elements 12, 55, 56).
const Anim kSprites[] = {
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_Guest_Button", 11, kPlain, kCardGuestCell, 512, 600, 384, 80},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_IC_Button", 11, kPlain, kCardButtonCell, 512, 480, 384, 80},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_Password_Button", 11, kPlain, kCardPasswordCell, 176, 600,
     224, 80},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_Renew_Button", 11, kPlain, kCardRenewCell, 848, 600, 224, 80},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_Reissue_Button", 11, kPlain, kCardReissueCell, 848, 480, 224,
     80},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_CancelButton", 11, kPlain, kCardCancelCell, 176, 704, 224,
     64},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_IC_Card_Set", 13, kPanel, kCardPlateCell, 0, 0, 280, 72},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_IC_Card_Set_Team", 13, kPanel, kCardPlateCell, 0, 0, 280, 72},
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardVerUp_Txt", 3, kPlain, 6, 512, 200, 400, 48},
    // days in clips 3 (units) and 4 (tens), the layout in 5 and 6
    {"v2_select", "Wzv2_Select_All", "Wzv2_CardModeSelect_Expiration", 7, kTwoDigits, 7, 860, 420, 96, 32},
    // the make-IC-card offer: its window with the timer at element 26, the card window with the
    // time digits at elements 21-23
    {"iccard", "Wz_Make_IC", "Make_IC_Window1", 3, kPanel, kMakeICOfferCell, 512, 384, 640, 400},
    {"iccard", "Wz_Make_IC", "Make_IC_Button_Yes", 5, kPlain, 9, 400, 560, 160, 80},
    {"iccard", "Wz_Make_IC", "Make_IC_Button_No", 5, kPlain, 8, 624, 560, 160, 80},
    {"iccard", "Wz_Make_IC", "Make_IC_Window1_Timer", 4, kSeconds, 5, 0, 0, 64, 32},
    {"iccard", "Wz_Make_IC", "Make_IC_Window2", 3, kPanel, kMakeICCardCell, 512, 384, 640, 400},
    {"iccard", "Wz_Make_IC", "Make_IC_Window2_TimeNumber", 4, kVariant, 0, 0, 0, 24, 32},
    {"iccard", "Wz_Make_IC", "Make_IC_Button_Cancel", 5, kPlain, 14, 512, 640, 160, 80},
};

} // namespace

void AddCardBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], options);
}

} // namespace wzdev
