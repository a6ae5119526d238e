// carddata.h -- the development data of the card screens: the card mode's panel in "v2_select"
// (guest, card, password, renew, reissue and cancel buttons, the name plates, the card version-up
// text and the expiration badge; the mode monitor and the credit number are the overlays', see
// widgetsdata.h) and the make-IC-card offer's bank "iccard" (its two windows, their buttons, the
// offer's timer and the card window's digits)
//
//   wzbank::Drive d; wzdev::AddWidgetBanks(&d); wzdev::AddCardBanks(&d);   // the development data
//
// The sprites are the common quiz screen's shapes (quizscreendata.h); each button's root is a cell
// of its own colour where its touch area lies, so a picture of the panel tells the buttons apart.
#pragma once

#include <cstdint>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The cells (QuizCellColour) of the card mode's buttons and of the offer's windows.
constexpr int32_t kCardGuestCell = 9, kCardButtonCell = 10, kCardPasswordCell = 11, kCardRenewCell = 12,
                  kCardReissueCell = 13, kCardCancelCell = 14, kCardPlateCell = 15;
constexpr int32_t kMakeICOfferCell = 2, kMakeICCardCell = 3;

// The buttons' words (captions.h): each on its own ground, on kCaptionOff while inactive, on
// kCaptionChosen once pressed.
constexpr char kCardGuestWords[] = "ゲストプレイ", kCardButtonWords[] = "ＩＣカードでプレイ",
               kCardPasswordWords[] = "パスワード", kCardRenewWords[] = "引き継ぎ", kCardReissueWords[] = "再発行",
               kCardCancelWords[] = "キャンセル";
constexpr uint32_t kCardGuestGround = 0xFF204060u, kCardButtonGround = 0xFF205020u, kCardPasswordGround = 0xFF502050u,
                   kCardRenewGround = 0xFF503010u, kCardReissueGround = 0xFF105050u, kCardCancelGround = 0xFF602020u;
// The offer's windows and buttons.
constexpr char kMakeICOfferWords[] = "ＩＣカードを作りませんか？", kMakeICCardWords[] = "ＩＣカードを入れてください",
               kMakeICYesWords[] = "はい", kMakeICNoWords[] = "いいえ";
constexpr uint32_t kMakeICOfferGround = 0xFF203050u, kMakeICCardGround = 0xFF302050u, kMakeICYesGround = 0xFF205030u,
                   kMakeICNoGround = 0xFF602020u;

// The name plates (280 x 72, attached to the mode monitor's element 21, their root the plate's
// middle): the name's place (element 12: the screen prints the name black there), the team's
// emblem (55) and name (56) on the line below it, and the plays left in three square plates of
// their digits' words along the plate's lower right (elements 2-4: units, tens, hundreds).
constexpr float kCardPlateNameX = -30.0f, kCardPlateNameY = -14.0f;
constexpr float kCardPlateEmblemX = -100.0f, kCardPlateTeamX = -20.0f, kCardPlateTeamY = 18.0f;
constexpr float kCardPlateDigitSide = 28.0f, kCardPlateDigitScale = 0.625f, kCardPlateDigitY = 18.0f;
constexpr uint32_t kCardPlateDigitGround = 0xFF104060u;
constexpr float CardPlateDigitX(int32_t element) { return 124.0f - 26.0f * float(element - 2); }
float CardPlatePlaceX(int32_t element);
float CardPlatePlaceY(int32_t element);

// The guest and card buttons' price of a play (their clip 10) in words on element 1, a small plate
// like the name plates' digits at the button's right end, clear of its words.
// A button has no element of its own, and every element up to the price's is drawn: a higher one
// would lay a row of empty plates across the button's words.
constexpr int32_t kCardPriceElement = 1, kCardPriceWidth = 44, kCardPriceHeight = 20; // two digits fit
constexpr float kCardPriceX = 160.0f;

void AddCardBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev
