// fastrensou.h -- CFastRensouSystem, the two-player association buzzer quiz's hint board: nine
// panels over hint words drawn from the question by the seed, whole panels opened one per step or,
// on the split board, two or three sub-panels per panel opened in turn round the board; and the
// penalty cover over it all
//
//   FastRensouSystem_Create(mode);  FastRensouSystem_SetQuestion(&q, seed, tutorial);
//   each step: FastRensouSystem_OpenNext();     // steps: FastRensouSystem_GetPanelNum()
//   FastRensouSystem_Delete();
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

class CQuizQuestion;

class CFastRensouSystem : public PnTask {
public:
    static constexpr int32_t PANELS = 9;
    static constexpr int32_t SUBS = 3;
    static constexpr int32_t HINT_BYTES = 64;
    static constexpr int32_t HINT_INDEXES = 32; // hints past the 32nd are never placed
    static constexpr int32_t TYPE_WHOLE = 0, TYPE_SPLIT = 2;

    explicit CFastRensouSystem(PnTask* parent);
    ~CFastRensouSystem() override;

    void Update() override;
    void Draw() override;

    void SetQuestion(CQuizQuestion* question, int32_t seed, int32_t noSplit);
    void BuildPanels();
    void ShowPanels();
    void OpenNext();
    void ShowCover();
    void HideCover();
    int32_t GetPanelNum() const { return m_iType == TYPE_SPLIT ? m_iSubPanelNum : PANELS; }

    int32_t m_iPanelClose[PANELS] = {};
    char m_szHint[PANELS][HINT_BYTES] = {};
    int32_t m_iUsed[HINT_INDEXES] = {};
    int32_t m_iSeed = 0;
    CQuizQuestion* m_pQuestion = nullptr;
    int32_t m_iCover = 0;
    int32_t m_iType = TYPE_WHOLE;
    int32_t m_iSplit[PANELS] = {};
    int32_t m_iSubPanelNum = 0;
    int32_t m_iOpenPanel = 0;
    int32_t m_iSubClose[PANELS][SUBS] = {};
    int32_t m_iSubOrder[PANELS][SUBS] = {};
    int32_t m_iBunkatsuRate = 0;
    int32_t m_iBunkatsu2Num = 0;
    int32_t m_iNoSplit = 0;
    CSprite m_sprPanelSet;
    CSprite m_sprPanelBase;
    CSprite m_sprPanel[PANELS];
    CSprite m_sprCover;
    CSprite m_sprSubPanel[PANELS][SUBS];

private:
    void ChooseType();
    void LoadLayout();
    // Closed panels (or sub-panels) back to their closed look.
    void CloseLooks();
};

void FastRensouSystem_Create(PnTask* parent);
void FastRensouSystem_Delete();
// The hints are the question's choices of group 3; the flag keeps every panel whole.
void FastRensouSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t noSplit);
// Board type 0 (whole panels) or 2 (split panels); 0 without the system.
int32_t FastRensouSystem_GetType();
// Opening steps of the board: 9, or the split board's sub-panels.
int32_t FastRensouSystem_GetPanelNum();
void FastRensouSystem_OpenNext();
void FastRensouSystem_ShowCover();
void FastRensouSystem_HideCover();
// The instance, or null.
CFastRensouSystem* FastRensouSystem_Get();
