// smresult.h -- the limited special match's result page: whether the player met the required
// result, then its reward: a prize chosen in 20 seconds from eight genre lists or the lottery, a
// sum of prize gold, or the item-get screen
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"

struct SmPrizeEntry {
    int32_t kind, partId, level; // kind 0 costume, 1 accessory; level 0-9
};

enum SmRewardKind : int32_t { SMRESULT_CHOICE, SMRESULT_GOLD, SMRESULT_ITEMGET };
constexpr int32_t SMRESULT_LOTTERY = 8;

class V2SmResult : public PnTask {
public:
    explicit V2SmResult(PnTask* parent);
    ~V2SmResult() override;
    void Update() override;
    void Draw() override;

    void SetData();
    void BuildPrizeList(int32_t genre);
    // The choice's frame: the time, its ticks and the decision at 0 seconds.
    void StepChoice();
    void Select(int32_t category, bool sound);
    void Decide();

    int32_t m_iState = 0;
    float m_fStateTime = 0.0f;
    int32_t m_iLaidOut = 0, m_iFinished = 0;
    float m_fRemain = 0.0f, m_fBlink = 0.0f;
    int32_t m_iSelected = -1, m_iDecided = 0, m_iCountSecond = 0;
    int32_t m_iRewardKind = SMRESULT_CHOICE, m_iFailed = 0, m_iRequirementFrame = 0, m_iPrizeGold = 0;
    SmPrizeEntry m_Prizes[8][128] = {};
    int32_t m_NextPrize[8] = {}, m_PrizeCount[8] = {}, m_Available[9] = {};
    CTouchArea m_Touch;
    const int32_t* m_pSetting = nullptr;
    CSprite m_Result, m_Gold, m_Base, m_Timer, m_Pos, m_Buttons[9], m_Decide, m_Covers[9], m_Plate, m_CountPlate,
        m_Window;

private:
    void To(int32_t state);
    void LoadLayout();
    void OpenChoice();
    void ShowPrize();
    void Touches();
};
