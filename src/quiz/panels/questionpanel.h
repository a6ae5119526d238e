// questionpanel.h -- CAnswerPanelQuestion: the panel of the modes that take their answers
// elsewhere (their own buttons or a rule system): it loads the question and shows its text, and
// takes no input, never decides and always judges wrong
#pragma once

#include <cstdint>

#include "quiz/panels/answerpanel.h"

class CAnswerPanelQuestion : public CAnswerPanel {
public:
    explicit CAnswerPanelQuestion(PnTask* parent);

    // The reveal amount stays where the mode puts it.
    void Update() override {}
    // The stored question with its picture, neither subset nor shuffled; the seed is not used.
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void ResetSelect() override {}
    int32_t IsInputDone() override { return m_iInputDone; }
    int32_t Judge() override { return JUDGE_WRONG; }
    int32_t GetSelect() override { return 0; }
    void Select(int32_t) override {}
    void SetRemoteSelect(int32_t) override {}
    void CpuSelect() override {}
    // No command acts, the base's neither.
    int32_t Command(int32_t, int32_t, int32_t) override { return 0; }

    int32_t m_iInputDone = 0;
};
