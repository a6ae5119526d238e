// gamemgr2_scores.h -- the four-player scores as the running match adds and shows them: the
// survival lives counted up on their tables (gamemgr2_scores.cpp; the survival battle's start in
// the game flow counts them up too)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

// The survival lives counted up on their tables, one point a step.
class CScoreCountUp : public PnTask {
public:
    CScoreCountUp(PnTask* parent, int32_t member, int32_t from, int32_t to, int32_t firstDelay, int32_t stepDelay);
    void Update() override;

    int32_t m_Member;
    int32_t m_Shown;
    int32_t m_Target;
    int32_t m_Steps;
    float m_Delay;
    float m_StepDelay;
    int32_t m_Flag = 0;
    float m_Frames = 0.0f;
};
