// fastget.h -- the card-grab system of the two-player card-grab quiz: how many cards, which of
// them meet the condition, the cards filled from the question's choices with the shared seed, the
// dealing and passing, the grab effects and the CPU's decision and reaction time
//
//   FastGetSystem_Create(mode); FastGetSystem_SetQuestionId(id); FastGetSystem_SetQuestion(&q, seed);
//   per card: FastGetSystem_NextCard(); FastGetSystem_SetCardActive(1); ... FastGetSystem_PassCard();
//
// One instance while the mode runs; without it every function does nothing and answers the value
// given beside it.
#pragma once

#include <cstdint>

class CDashCard;
class PnTask;
class CQuizQuestion;

constexpr int32_t FASTGET_CARDS = 10;

void FastGetSystem_Create(PnTask* parent);
void FastGetSystem_Delete();
void FastGetSystem_SetQuestionId(int32_t id);
// Stores the question and builds the board from the seed.
void FastGetSystem_SetQuestion(CQuizQuestion* question, int32_t seed);
void FastGetSystem_ResetTimer();
void FastGetSystem_NextCard();
void FastGetSystem_PassCard();
void FastGetSystem_DashSelf();
void FastGetSystem_DashRival();
// 1 correct, 2 wrong.
void FastGetSystem_SetResult(int32_t result);
int32_t FastGetSystem_GetCardNo();        // 0
int32_t FastGetSystem_IsCurrentCorrect(); // 0
int32_t FastGetSystem_IsAllCardsDone();   // 0
void FastGetSystem_SetCardActive(int32_t value);
void FastGetSystem_ClearCardActive();
int32_t FastGetSystem_IsCardActive();             // 1
int32_t FastGetSystem_CpuWillGrab();              // 0
float FastGetSystem_GetCpuTime();                 // 2.0 seconds
int32_t FastGetSystem_FilterValue(int32_t value); // 0
// The board (tests): cards, correct cards, and card i's choice text and flag ("" and 0 outside).
int32_t FastGetSystem_GetCardNum();
int32_t FastGetSystem_GetCorrectNum();
const char* FastGetSystem_GetCardText(int32_t i);
int32_t FastGetSystem_IsCardCorrect(int32_t i);
// The dealt card (null without an instance).
CDashCard* FastGetSystem_GetCard();
