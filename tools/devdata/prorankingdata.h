// prorankingdata.h -- the weekly pro ranking's banks: "proranking_result" (the weekly result's 15
// parts), "proranking_weeklyresult" (the distribution notice's nine sprites of layout row 146),
// "proranking_explain" and "proranking_license" (the explanation and the promotion windows)
//
//   wzbank::Drive d; wzdev::AddProRankingBanks(&d);
//
// Every part is a panel of the quiz-screen sprites: its elements stand on the places' grid (the
// texts' anchors), its clips evaluate them all.
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizscreendata.h"

namespace wzdev {

// Clips of every part (the counter's negative four-digit cells end at clip 22).
constexpr int32_t kProRankingClips = 24;

void AddProRankingBanks(wzbank::Drive* drive, const QuizBankOptions& options = {});

} // namespace wzdev
