// quiz4pdata.h -- the four-player quiz screen's banks: the cut-in camera's shot and board scenes
// and the seat cameras' board and effect scenes in "quiz_commonV2", the round-result scenes
// ("round_result_singles", "round_result_doubles"), the qualifying result's camera
// ("vs_4pyosen_result"), the survival battle's effects ("survival_battle"), the reversal round's
// stars ("v2_tablestar"), the answer-right markers ("quiz_v2_tatou_turn", "quiz_v2_doubt"), the
// points and emblem sprites of "quiz_commonV2", the doubles buzzer's penalty text
// ("quiz_pair_hayaoshi"), the buzzer quiz's penalty panels ("quiz_v2_hayaoshi", row 57) and the
// final round's banners and ranking ("v2_tablestar", row 58)
//
//   wzbank::Drive d; wzdev::AddQuiz4PBanks(&d);                        // the development data
//   wzdev::QuizStageOptions o; o.sprites.lengths["Wzv3_SB_Rule_ALL"][0] = 5;  // a test's
#pragma once

#include "tools/databank/bankwriter.h"
#include "tools/devdata/quizstagedata.h"

#include <utility>

namespace wzdev {

void AddQuiz4PBanks(wzbank::Drive* drive, const QuizStageOptions& options = {});

// The four-player screens' seats (display positions 0-3, left to right).
constexpr float kQuiz4PSeatX[4] = {128.0f, 382.0f, 636.0f, 890.0f};
// The buzzer quiz's penalty panels ("quiz_v2_hayaoshi", layout row 57): the own one between the
// question and the board, the small ones on the carrier's places above the seats' badges; each
// says kQuiz4PPenaltyWords over the misses (element 1 the ones "%d回", element 2 the tens) and the
// seconds left (element 3 the ones "%d秒", element 4 the tens), the tens clear below 10. No list
// gives these words; they are ours.
constexpr float kQuiz4PPenaltyLargeY = 330.0f, kQuiz4PPenaltyLargeW = 360.0f, kQuiz4PPenaltyLargeH = 96.0f;
constexpr float kQuiz4PPenaltySmallY = 400.0f, kQuiz4PPenaltySmallW = 240.0f, kQuiz4PPenaltySmallH = 80.0f;
constexpr float kQuiz4PPenaltyDigitX[4] = {-28.0f, -84.0f, 84.0f, 28.0f}, kQuiz4PPenaltyDigitY = 16.0f;
constexpr float kQuiz4PPenaltyDigitW = 56.0f, kQuiz4PPenaltyDigitH = 32.0f;
constexpr char kQuiz4PPenaltyWords[] = "ペナルティ", kQuiz4PPenaltyMissWords[] = "%d回";
constexpr char kQuiz4PPenaltySecondWords[] = "%d秒";
// The final round's banners ("v2_tablestar", layout row 58) above the stars: one correct seat takes
// all, two or more split, nobody; the ranking (clip 3's frame r says r + 1 and kQuiz4PRankWords,
// clip 4's frame below it 0 a winner's words, 1 a loser's) under its base's plate. These words are
// ours.
constexpr float kQuiz4PBannerY = 160.0f, kQuiz4PBannerW = 480.0f, kQuiz4PBannerH = 96.0f;
constexpr float kQuiz4PRankingBaseY = 240.0f, kQuiz4PRankingBaseW = 320.0f, kQuiz4PRankingBaseH = 56.0f;
constexpr float kQuiz4PRankingY = 340.0f, kQuiz4PRankingW = 160.0f, kQuiz4PRankingH = 128.0f;
constexpr std::pair<const char*, const char*> kQuiz4PBannerWords[] = {{"Wzv2_GyakutenRound_Soudori", "総取り！"},
                                                                      {"Wzv2_GyakutenRound_Yamawake", "山分け！"},
                                                                      {"Wzv2_GyakutenRound_Bosyu", "正解者なし"}};
constexpr char kQuiz4PRankingBaseWords[] = "最終順位", kQuiz4PRankWords[] = "位";
constexpr char kQuiz4PWinnerWords[] = "勝ち越し", kQuiz4PLoserWords[] = "負け越し";

// The layers of the scenes, as the displays start them.
extern const std::vector<int32_t> kQuizCutInShotLayers;  // body 1-8, faces 10 and 20, common 100
extern const std::vector<int32_t> kQuizBoardLayers;      // panels 51-54 and 61-64
extern const std::vector<int32_t> kQuizSeatEffectLayers; // 21, 22, 31, 32
extern const std::vector<int32_t> kQuizResultLayers;     // seats 1-8, main 10

} // namespace wzdev
