// yontakub.h -- CAnswerPanelYontakuB: four text choices (three after command 26) and a PASS button
// with which the player declines to answer. Its selection is a choice index 0-3 (-1 none); a pass
// is judged 5 and serves the panel's one answer.
#pragma once

#include <cstdint>

#include "quiz/panels/answerpanel.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"

class CAnswerPanelYontakuB : public CAnswerPanel {
public:
    explicit CAnswerPanelYontakuB(PnTask* parent);
    ~CAnswerPanelYontakuB() override;

    void Update() override;
    void Draw() override;
    void LoadQuestion(int32_t id, uint64_t seed) override;
    void LoadSampleQuestion() override;
    void ResetSelect() override;
    int32_t SetLayoutMode(int32_t flag) override;
    int32_t SetBaseY(int32_t y) override;
    int32_t GetChoiceText(int32_t i, char* buffer) override;
    int32_t Judge() override;
    int32_t GetSelect() override { return m_iChoice; }
    // i < 0 passes; 0-3 chooses; above 3 only the choice 0.
    void Select(int32_t i) override;
    void CpuSelect() override;
    int32_t CpuPick(int32_t seed, int32_t wantCorrect) override;
    void ScriptedAnswer(const AnswerPanelScriptPick& pick) override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    void SetChoiceState(int32_t i, int32_t state);

    CTouchArea m_TouchArea;
    CSpriteGroup m_MainGroup;
    int32_t m_iChoice = -1;
    int32_t m_iChoiceCount = 4;
    int32_t m_abEnabled[4] = {};
    int32_t m_aiState[4] = {};
    int32_t m_bFrameOpen = 0;
    int32_t m_bPassed = 0;

private:
    CSprite* PassButton();
    void OpenFrame();
    void CloseFrame();
    void EnableAll(int32_t state);
};
