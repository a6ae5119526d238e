// carddata.cpp -- the card screens' banks, written with the quiz screen's sprite writer
#include "tools/devdata/carddata.h"

namespace wzdev {

namespace {

using Anim = QuizSpriteAnim;
constexpr QuizSpriteKind kPlain = kQuizSpritePlain, kPanel = kQuizSpritePanel, kTwoDigits = kQuizSpriteTwoDigits;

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
    {"iccard", "Wz_Make_IC", "Make_IC_Window1_Timer", 4, kQuizSpriteClipNumbers, 5, 0, 0, 64, 32},
    {"iccard", "Wz_Make_IC", "Make_IC_Window2", 3, kPanel, kMakeICCardCell, 512, 384, 640, 400},
    {"iccard", "Wz_Make_IC", "Make_IC_Window2_TimeNumber", 4, kQuizSpriteClipNumbers, 0, 0, 0, 24, 32},
    {"iccard", "Wz_Make_IC", "Make_IC_Button_Cancel", 5, kPlain, 14, 512, 640, 160, 80},
};

// The buttons' words; off in the clips of an inactive button (7 then 5, shown 2, closed 3),
// chosen in its pressed clips (8, its close 9).
struct Words {
    const char* anim;
    const char* words;
    uint32_t ground;
};
const Words kWords[] = {
    {"Wzv2_CardModeSelect_Guest_Button", kCardGuestWords, kCardGuestGround},
    {"Wzv2_CardModeSelect_IC_Button", kCardButtonWords, kCardButtonGround},
    {"Wzv2_CardModeSelect_Password_Button", kCardPasswordWords, kCardPasswordGround},
    {"Wzv2_CardModeSelect_Renew_Button", kCardRenewWords, kCardRenewGround},
    {"Wzv2_CardModeSelect_Reissue_Button", kCardReissueWords, kCardReissueGround},
    {"Wzv2_CardModeSelect_CancelButton", kCardCancelWords, kCardCancelGround},
    {"Make_IC_Button_Yes", kMakeICYesWords, kMakeICYesGround},
    {"Make_IC_Button_No", kMakeICNoWords, kMakeICNoGround},
    {"Make_IC_Button_Cancel", kCardCancelWords, kCardCancelGround},
};

} // namespace

float CardPlatePlaceX(int32_t element)
{
    return element == 12   ? kCardPlateNameX
           : element == 55 ? kCardPlateEmblemX
           : element == 56 ? kCardPlateTeamX
                           : CardPlateDigitX(element);
}
float CardPlatePlaceY(int32_t element)
{
    return element == 12 ? kCardPlateNameY : element == 55 || element == 56 ? kCardPlateTeamY : kCardPlateDigitY;
}

void AddCardBanks(wzbank::Drive* drive, const QuizBankOptions& options)
{
    QuizBankOptions o = options;
    for (const Words& w : kWords) {
        o.captions[w.anim] = ButtonCaptions(w.words, w.ground, {2, 3, 5, 7}, {8, 9});
    }
    o.captions["Make_IC_Window1"][-1] = {kMakeICOfferWords, kMakeICOfferGround};
    o.captions["Make_IC_Window2"][-1] = {kMakeICCardWords, kMakeICCardGround};
    // The name plates: the name's, the team's and the emblem's places, the plays left in clips 2-4
    // (units, tens, hundreds) in words.
    for (const char* plate : {"Wzv2_CardModeSelect_IC_Card_Set", "Wzv2_CardModeSelect_IC_Card_Set_Team"}) {
        for (int32_t e : {2, 3, 4, 12, 55, 56}) {
            o.elementPlaces[plate][e] = {CardPlatePlaceX(e), CardPlatePlaceY(e)};
        }
        o.clipDigits[plate] = {{2, 2}, {3, 3}, {4, 4}};
        o.steady.insert(plate); // its clip 0 holds the grade mark's frame
        o.numberWords[plate] = {"", kCardPlateDigitGround, kCardPlateDigitScale};
    }
    // The guest and card buttons' price (clip 10's frame) in words at their right ends.
    for (const char* button : {"Wzv2_CardModeSelect_Guest_Button", "Wzv2_CardModeSelect_IC_Button"}) {
        o.clipDigits[button] = {{10, kCardPriceElement, true}};
        o.elementPlaces[button][kCardPriceElement] = {kCardPriceX, 0.0f};
        o.elementSizes[button] = {kCardPriceWidth, kCardPriceHeight};
        o.numberWords[button] = {"", kCardPlateDigitGround, kCardPlateDigitScale};
    }
    // The offer's seconds and the card window's digits (clip 3) in words.
    o.numberWords["Make_IC_Window1_Timer"] = {"", kCardPlateDigitGround, kCardPlateDigitScale};
    o.numberWords["Make_IC_Window2_TimeNumber"] = {"", kCardPlateDigitGround, kCardPlateDigitScale};
    o.elementPixels = int32_t(kCardPlateDigitSide);
    AddQuizSprites(drive, kSprites, sizeof kSprites / sizeof kSprites[0], o);
}

} // namespace wzdev
