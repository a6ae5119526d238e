// fastwormeaten.h -- CFastWormEatenSystem, the technical buzzer quiz's hidden panels: the question
// text under 8 or 16 panels lying end to end (their widths from "../../data/wormpanel/worm.ini" by
// the text's length), opened step by step in an order drawn from the seed, and the weight of the
// characters opened so far
//
//   New_FastWormEatenSystem(tech);  FastWormEatenSystem_SetQuestion(&q, seed, 1);
//   each step: FastWormEatenSystem_OpenStep();  score = FastWormEatenSystem_GetOpenScore();
//   Delete_FastWormEatenSystem();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

class CQuizQuestion;

// One panel: the characters first .. first + width - 1 of the text.
struct WormPanel {
    int32_t opened;
    int32_t first;
    int32_t width;
};

class CFastWormEatenSystem : public PnTask {
public:
    static constexpr int32_t PANELS = 16;
    static constexpr int32_t TEXT_BYTES = 1024;
    static constexpr int32_t CELLS = 60; // 15 a row, 4 rows
    static constexpr int32_t ROW_CELLS = 15;
    static constexpr int32_t MAX_WIDTH = 15;

    explicit CFastWormEatenSystem(PnTask* parent);
    ~CFastWormEatenSystem() override;

    void Update() override;
    void Draw() override;
    void Kill() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t mode);
    void ShowBoard();
    int32_t OpenStep();
    void HideBoard();
    int32_t GetOpenScore() const;
    int32_t GetTotalScore() const;
    // The panel holding character i (the first whose end lies past it), or -1.
    int32_t PanelOf(int32_t i) const;
    int32_t CharCount() const { return m_iLastChar + 1; }

    int32_t m_iMode = 0;
    int32_t m_iPanelNum = 0;
    char m_szText[TEXT_BYTES] = {};
    int32_t m_iLastChar = 0;
    WormPanel m_Panels[PANELS] = {};
    int32_t m_iStep = 0;
    int32_t m_aiOrder[PANELS] = {};
    CSprite m_Base0;
    CSprite m_Base1; // the text is drawn only while it is visible
    CSprite m_Grid;  // never drawn: its elements place the character cells
    CSprite m_PanelSprites[PANELS];

private:
    void ReadWidths();
    void LoadLayout();
    // The screen point of character cell i; false without that element (or a cell past the grid).
    bool CellPos(int32_t i, float* x, float* y) const;
};

// Weight of the two-byte character at text: hiragana 1, katakana and full-width digits 2, kanji 3,
// anything else 0.
int32_t FastWormEatenSystem_CharWeight(const char* text);

void New_FastWormEatenSystem(PnTask* parent);
void Delete_FastWormEatenSystem();
void FastWormEatenSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t mode);
void FastWormEatenSystem_SetSampleQuestion();
// Opens the panels of the next step; the next step's number.
int32_t FastWormEatenSystem_OpenStep();
void FastWormEatenSystem_HideBoard();
// 8 or 16 (0 before a question); 1 without the system.
int32_t FastWormEatenSystem_GetPanelCount();
int32_t FastWormEatenSystem_GetOpenScore();
int32_t FastWormEatenSystem_GetTotalScore();
CFastWormEatenSystem* FastWormEatenSystem_Get();
