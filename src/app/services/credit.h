// credit.h -- the credit task: coin sounds, the credit text and state in the general bar, credit
// during attract, the hourly bookkeeping, and the Credit_ functions screens ask and pay through
//
// Sits on the platform credit library (amCredit*). Every Credit_ function answers 0 (or does
// nothing) while no task exists.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CCreditMgr : public PnTask {
public:
    explicit CCreditMgr(PnTask* parent);
    // Clears the global pointer.
    ~CCreditMgr() override;
    void Update() override;
    void Draw() override;

    int32_t m_iStarted = 0;
    int32_t m_iDisplayEnabled = 1;
    int32_t m_SeatFlags[4] = {};
    int32_t m_SeatMarks[4] = {};
    int32_t m_iTextChanged = 0;
    int32_t m_iChangedSeat = 0;
    char m_LastTexts[4][16] = {};
    int32_t m_iLastServiceCount = 0;
    int32_t m_iLastCredits = 0;

    // The per-frame step of Credit_Update.
    void Step();
    void ResetBaseline();
};

void Credit_Create(PnTask* parent);
// Once a frame: one coin sound, credit-text tracking.
void Credit_Update();
int32_t Credit_IsFreePlay();
// Configuration byte n (0..31); 0 in free play.
int32_t Credit_GetConfigByte(int32_t n);
// The credits a play of that kind (0-7; a continue is kind 1) costs by the configuration; 0 in free
// play or for another kind. Bytes 0 and 1 are caps (credits held, service credits), not prices.
int32_t Credit_GetPlayCost(int32_t kind);
int32_t Credit_GetCredits(int32_t seat);
int32_t Credit_IsCreditFull(int32_t seat);
// 0 no credit, 1 some but not enough, 2 enough (2 in free play).
int32_t Credit_IsEnough(int32_t seat, int32_t kind);
// 1 when the play was paid; 0 until the task has started.
int32_t Credit_Pay(int32_t seat, int32_t kind);
int32_t Credit_IsTextChanged();
// A coin changed a seat's credits in the last pass of the task: its credit text changed.
inline int32_t Credit_HasCoinChanged() { return Credit_IsTextChanged(); }
void Credit_SetDisplay(int32_t value);
int32_t Credit_GetPaidFlag(int32_t i);
void Credit_SetPaidFlag(int32_t i);
int32_t Credit_ClearPaidFlags();
void Credit_SetSeatMark(int32_t i);
void Credit_ResetBaseline();

CCreditMgr* Credit_Get();
// The text shown in general-bar part 10.
const char* Credit_GetBarText();
