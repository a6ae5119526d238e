// chikindata.h -- the two-player closest-number race's development data: the gauge's sprites of
// "quiz_chickenrace" (the own board left, the rival's right, each with its ten cells rising from
// the bottom, the roulette between them) and its touch group, whose OK button stands under the
// own board on the own press indicator, which carries its words
//
//   wzbank::Drive d; wzdev::AddChikinBanks(&d); env.UseBanks(d);
//   env.UseTouchAreas({wzdev::ChikinTouchGroup()});
#pragma once

#include <cstdint>

#include "tools/devdata/quizscreendata.h"
#include "tools/quizpack/quizpackwriter.h"

namespace wzdev {

// The boards' middles (the own one where the screen puts the own side's marks, the rival's where
// it puts the rival's) and their size; cell i (0 the lowest) stands kChikinCellStep higher than
// cell i - 1, cell 0 at ChikinCellY(0).
constexpr float kChikinOwnBoardX = 180.0f, kChikinRivalBoardX = 844.0f, kChikinBoardY = 418.0f;
constexpr float kChikinBoardW = 240.0f, kChikinBoardH = 390.0f;
constexpr float kChikinCellW = 200.0f, kChikinCellH = 30.0f, kChikinCellStep = 36.0f;
constexpr float ChikinCellY(int32_t i) { return kChikinBoardY + 162.0f - kChikinCellStep * float(i); }
// The cells' colours of the lit (own, rival), the drained and the locked-in clips (the own lit
// cells once the guess is taken).
constexpr int32_t kChikinOwnLitCell = 5, kChikinRivalLitCell = 3, kChikinDrainedCell = 0, kChikinLockedCell = 9;
// The OK button: the own press indicator's plate with its words.
constexpr char kChikinOkWords[] = "ＯＫ";
constexpr uint32_t kChikinOkGround = 0xFF205030u;
constexpr float kChikinOkX = kChikinOwnBoardX, kChikinOkY = 690.0f, kChikinOkW = 200.0f, kChikinOkH = 56.0f;
static_assert(CaptionGroundReads(kChikinOkGround));

void AddChikinBanks(wzbank::Drive* drive);
// "quiz/chickenrace": BUTTON_OK on the OK button.
QuizPack::TouchGroup ChikinTouchGroup();

} // namespace wzdev
