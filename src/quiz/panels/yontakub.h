// yontakub.h -- CAnswerPanelYontakuB, the four-choice panel with a pass, and CAnswerPanelSantaku,
// its three-choice form: a pass decides the panel with no choice and judges as passed
#pragma once

#include <cstdint>

#include "quiz/panels/yontaku.h"
#include "render/sprites/toucharea.h"

class CAnswerPanelYontakuB : public CAnswerPanelYontaku {
public:
    explicit CAnswerPanelYontakuB(PnTask* parent);
    ~CAnswerPanelYontakuB() override;

    // The choices' touches, then the pass button's.
    void Update() override;
    // -1 is the pass: decided at once.
    void Select(int32_t i) override;
    int32_t Judge() override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    int32_t m_bPassed = 0;
    int32_t m_iPassHeld = 0; // a touch on the pass acts on its first frame only
    CTouchArea m_PassArea;
};

class CAnswerPanelSantaku : public CAnswerPanelYontakuB {
public:
    explicit CAnswerPanelSantaku(PnTask* parent);
};
