// yontakub_minimal.cpp -- the least of the pass panels: the four-choice panel's looks with a pass
// button ("quiz/yontaku_pass"); the pass button's own sprites come with the panel itself
#include "quiz/panels/yontakub.h"

#include "screens/flow/tutorial.h"

// Minimal: the four-choice panel's sprites, the pass only as a touch area.
CAnswerPanelYontakuB::CAnswerPanelYontakuB(PnTask* parent) : CAnswerPanelYontaku(parent)
{
    TouchArea_Init(&m_PassArea);
    TouchArea_SetGroup(&m_PassArea, "quiz/yontaku_pass");
}

CAnswerPanelYontakuB::~CAnswerPanelYontakuB() { TouchArea_Destroy(&m_PassArea); }

void CAnswerPanelYontakuB::Update()
{
    CAnswerPanelYontaku::Update();
    const int32_t hit = TouchArea_HitTestBegin(&m_PassArea) && TouchArea_IsHit(&m_PassArea, "PASS");
    const bool began = hit && !m_iPassHeld;
    m_iPassHeld = hit;
    if (began && m_bInputActive && !m_bDecided && !Tutorial_IsRunning()) {
        Select(-1);
    }
}

void CAnswerPanelYontakuB::Select(int32_t i)
{
    if (i != -1) {
        m_bPassed = 0;
        CAnswerPanelYontaku::Select(i);
        return;
    }
    m_bPassed = 1;
    m_iChoice = -1;
    PlayTouchSound();
    Decide();
}

int32_t CAnswerPanelYontakuB::Judge()
{
    if (m_bPassed && !m_bInputActive) {
        return JUDGE_PASSED;
    }
    return CAnswerPanelYontaku::Judge();
}

int32_t CAnswerPanelYontakuB::Command(int32_t code, int32_t a, int32_t b)
{
    if (code == ANSCMD_INPUT_ON) {
        m_bPassed = 0;
    }
    return CAnswerPanelYontaku::Command(code, a, b);
}

// Minimal: the three-choice layout of the four-choice panel.
CAnswerPanelSantaku::CAnswerPanelSantaku(PnTask* parent) : CAnswerPanelYontakuB(parent)
{
    Command(ANSCMD_THREE_CHOICES, 0, 0);
}
