// titleplatedata.h -- the title plates' banks "titleplate_a", "titleplate_b" and "titleplate_c": each
// a sheet "Wz_NickNameA" (B, C) and the frame's animation "NickNameA_NickName" (B, C) with the
// appearing clip 0, the disappearing clip 1 and clip 2 of one plain frame per design (89)
//
//   wzbank::Drive d; wzdev::AddTitlePlateBanks(&d);
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

constexpr int32_t kTitlePlateDesigns = 89;
// The large plate's ("titleplate_c") size; every design's frame is the root's cell 1.
constexpr float kTitlePlateLargeW = 620.0f, kTitlePlateLargeH = 64.0f;
constexpr int32_t kTitlePlateCell = 1;

void AddTitlePlateBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev
