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

void AddCardBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev
