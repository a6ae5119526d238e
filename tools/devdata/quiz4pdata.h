// quiz4pdata.h -- the four-player quiz screen's banks: the cut-in camera's shot and board scenes
// and the seat cameras' board and effect scenes in "quiz_commonV2", the round-result scenes
// ("round_result_singles", "round_result_doubles"), the qualifying result's camera
// ("vs_4pyosen_result"), the survival battle's effects ("survival_battle"), the reversal round's
// stars ("v2_tablestar"), the answer-right markers ("quiz_v2_tatou_turn", "quiz_v2_doubt"), the
// points and emblem sprites of "quiz_commonV2" and the doubles buzzer's penalty text
// ("quiz_pair_hayaoshi")
//
//   wzbank::Drive d; wzdev::AddQuiz4PBanks(&d);                        // the development data
//   wzdev::QuizStageOptions o; o.sprites.lengths["Wzv3_SB_Rule_ALL"][0] = 5;  // a test's
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

namespace wzdev {

void AddQuiz4PBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// The layers of the scenes, as the displays start them.
extern const std::vector<int32_t> kQuizCutInShotLayers;  // body 1-8, faces 10 and 20, common 100
extern const std::vector<int32_t> kQuizBoardLayers;      // panels 51-54 and 61-64
extern const std::vector<int32_t> kQuizSeatEffectLayers; // 21, 22, 31, 32
extern const std::vector<int32_t> kQuizResultLayers;     // seats 1-8, main 10

} // namespace wzdev
