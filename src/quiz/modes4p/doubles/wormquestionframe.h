// wormquestionframe.h -- the doubles hidden-panel quiz's question frame (cover, timer bar, the
// answering pair's change display, the layout points of the text, picture and prompt) and its
// answer and pass buttons
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

// The swap of the two persons of the pair that plays: flame 0 or 1 lit.
class CWormChangeDisplay {
public:
    CWormChangeDisplay();
    void Setup(int32_t rows, int32_t swap);
    void Show(int32_t withPersons);
    void ChangeOver();
    void Reset();
    void Update();
    void Draw();

    float m_vPos[4] = {};
    CSprite m_Base;
    CSprite m_Person[2];
    CSprite m_Flame[2];
    float m_vPersonPos[2][4] = {};
    int32_t m_iSwap = 0;
    int32_t m_iRows = -1;
};

class CWormQuestionFrame {
public:
    CWormQuestionFrame();
    void SetupQuestion(int32_t rows, int32_t swap);
    void ShowGaugeStart();
    void ShowGaugeEnd();
    void ShowCover(int32_t label);
    void HideCover();
    void HideBase();
    // 0 the change display with the persons, 1 the change over, 2 without the persons.
    void ShowChange(int32_t kind);
    void ResetChange() { m_Change.Reset(); }
    void Update();
    void Draw();
    // The base's timer clip of the row count 0-7.
    static int32_t TimerClip(int32_t rows);

    CSprite m_Base;
    CSprite m_Cover;
    CWormChangeDisplay m_Change;
    int32_t m_iRows = 0;
    float m_vPromptPos[2] = {};
    float m_vTextPos[3] = {};
    float m_vPictureOrigin[3] = {};
    int32_t m_iTimerState = 0; // 0 none, 1 start pose, 2 end pose
    float m_fTimerLength = 0.0f;

private:
    void StoreTimerLength(int32_t state);
};

// The quiz window's custom text position cleared (nothing without a window).
void WormQuestionFrame_ClearTextPos();

class CWormAnswerButtons {
public:
    CWormAnswerButtons();
    void Show();
    void Update();
    void PressAnswer() { Press(&m_AnswerButton, &m_PassButton); }
    void PressPass() { Press(&m_PassButton, &m_AnswerButton); }
    void ShowPassInfo();
    void HideAll();
    void Draw();

    int32_t m_iChoice = 0; // 0 none, 1 answer, 2 pass
    CSprite m_ButtonBase;
    CSprite m_AnswerButton;
    CSprite m_PassButton;
    CSprite m_PassInfo;

private:
    void Press(CSprite* pressed, CSprite* other);
    void PlayOut(CSprite* s);
    void EndOfPress(CSprite* s);
    void Touch();
};
