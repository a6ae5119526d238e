// quizcheck.h -- the quiz data check: every slot, the special-genre slot and the previous packs,
// one item a frame under a "QUIZ DATA CHECK" list, or all at once
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CQuizDataCheck : public PnTask {
public:
    explicit CQuizDataCheck(PnTask* parent);
    ~CQuizDataCheck() override;
    void Update() override;
    void Draw() override;

    int32_t m_iDone = 0;
    int32_t m_iSpecialChecked = 0;
    int32_t m_iPackPhase = 0;
    int32_t m_aSlotStatus[64] = {};
    int32_t m_aPackStatus[16] = {};
    int32_t m_iNext = 0;
    int32_t m_iCurrent = -1;
    float m_fTimer = 0.0f;
};

extern CQuizDataCheck* g_pQuizDataCheck;

void QuizDataCheck_Create(PnTask* parent);
// 1 once no check task exists.
int32_t QuizDataCheck_Kill();
int32_t QuizDataCheck_Run();
