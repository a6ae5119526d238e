// tatoumatch.h -- the multiple-answer match's rule system (CTatouMatchSystem, one task at a time):
// 8 or 10 slots of which several are correct, each side's selection, the CPU rival's selection,
// the level-by-level reveal of both stacks (a wrong item collapses the side's count to 0), the
// winner and the perfect bonus. Side 0 is the own player, side 1 the rival.
//
// Every free function acts on the one instance and answers its neutral value (0) without it. A
// selection crosses the network as a 16-bit mask, bit i = slot i.
#pragma once

#include <cstdint>

class CQuizQuestion;
class PnTask;

constexpr int32_t TATOU_SLOTS_MAX = 10;

void TatouMatchSystem_Create(PnTask* parent);
void TatouMatchSystem_Delete();
void TatouMatchSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t tutorial);
void TatouMatchSystem_OpenInput();
void TatouMatchSystem_CloseInput();
// With its sound; PresetSelect without.
void TatouMatchSystem_ToggleSelect(int32_t slot);
void TatouMatchSystem_PresetSelect(int32_t slot);
void TatouMatchSystem_Decide();
int32_t TatouMatchSystem_IsDecided();
int32_t TatouMatchSystem_IsBothDecided();
uint16_t TatouMatchSystem_GetSelectBits();
void TatouMatchSystem_SetRivalSelectBits(uint16_t mask);
void TatouMatchSystem_DecideCpu();
void TatouMatchSystem_StartReveal();
int32_t TatouMatchSystem_GetRevealSteps();
void TatouMatchSystem_RevealStep(int32_t n);
void TatouMatchSystem_GetResult();
// 1 own count higher, 2 rival's, 0 equal.
int32_t TatouMatchSystem_GetResultCode();
int32_t TatouMatchSystem_GetCorrectAnswerNum();
int32_t TatouMatchSystem_GetChoiceNum();
int32_t TatouMatchSystem_GetSelectNum(int32_t side);
int32_t TatouMatchSystem_GetWrongNum(int32_t side);
// The side's stack count so far (correct items revealed, 0 after a collapse).
int32_t TatouMatchSystem_GetCount(int32_t side);
// Whether slot i is correct (tests and the tutorial).
int32_t TatouMatchSystem_IsCorrect(int32_t slot);

// The touch rectangle of slot i and of the decide button (left, top, right, bottom).
void TatouMatchSystem_SlotRect(int32_t slot, float out[4]);
void TatouMatchSystem_DecideRect(float out[4]);
