// matchcomp.h -- the match composition screen of a four-player or league match's start, as its
// runner makes and watches it
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

class CMatchComp : public PnTask {
public:
    static constexpr int32_t kFinalState = 14;
    explicit CMatchComp(PnTask* parent);
    ~CMatchComp() override;
    void Update() override;
    void Draw() override;
    // 0 ... kFinalState.
    int32_t m_iState = 0;
    float m_fTimer = 0.0f;
};
