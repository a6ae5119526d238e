// dialogdata.h -- the development data of the system's dialog windows (src/app/dialog): the sheet
// "Wzv2_Dialogue" of the resident bank "common": the window's light plate behind its black text and
// the Yes, No and Skip buttons' plates with their words, where the windows place them
//
//   wzbank::Drive d; wzdev::AddDialogBanks(&d);
#pragma once

#include <cstdint>

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// The window's plate about the window's place (the screen's middle), a cell of its own; the text
// prints black on it.
constexpr int32_t kDialogPlateCell = 10;
constexpr float kDialogPlateW = 760.0f, kDialogPlateH = 320.0f;
// The buttons' plates (centred where the windows put each button) and their words.
constexpr float kDialogButtonW = 160.0f, kDialogButtonH = 56.0f;
constexpr char kDialogYesWords[] = "はい", kDialogNoWords[] = "いいえ", kDialogSkipWords[] = "スキップ";
constexpr uint32_t kDialogYesGround = 0xFF205030u, kDialogNoGround = 0xFF602020u, kDialogSkipGround = 0xFF203060u;

void AddDialogBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev
