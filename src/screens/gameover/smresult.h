// smresult.h -- the limited special match's result page: whether the player met the required
// result, then its reward: a prize chosen in 20 seconds from eight genre lists or the lottery, a
// sum of prize gold, or the item-get screen
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

struct SmPrizeEntry {
    int32_t kind, partId, level; // kind 0 costume, 1 accessory; level 0-9
};

enum SmRewardKind : int32_t { SMRESULT_CHOICE, SMRESULT_GOLD, SMRESULT_ITEMGET };
constexpr int32_t SMRESULT_LOTTERY = 8;

// The states, by their numbers.
enum SmResultPhase : int32_t {
    SMR_START = 0,
    SMR_OPEN = 1,
    SMR_RESULT_OPEN = 2, // the match's result
    SMR_RESULT = 3,      // 120 frames or the skip bar
    SMR_RESULT_CLOSE = 4,
    SMR_VERDICT_OPEN = 5, // its success or failure
    SMR_VERDICT = 6,      // 120 frames or the skip bar
    SMR_VERDICT_CLOSE = 7,
    SMR_REWARD = 8, // the reward of a success
    SMR_GOLD_OPEN = 9,
    SMR_GOLD = 10, // 180 frames or the skip bar
    SMR_GOLD_CLOSE = 11,
    SMR_ITEM_OPEN = 12,
    SMR_ITEM = 13,
    SMR_ITEM_END = 14,
    SMR_CHOICE_OPEN = 15, // the prize choice
    SMR_CHOICE_WAIT = 16,
    SMR_CHOICE_SHOWN = 17,
    SMR_CHOICE = 18, // until a prize is decided
    SMR_CHOICE_CLOSE = 19,
    SMR_CHOICE_CLOSED = 20,
    SMR_PRIZE_OPEN = 21, // the prize's window
    SMR_PRIZE = 22,      // 300 frames or the skip bar
    SMR_PRIZE_CLOSE = 23,
    SMR_PLATES_CLOSE = 24,
    SMR_PLATES_CLOSED = 25,
    SMR_BONUS_CHANCE = 26,
    SMR_END = 27, // finished 60 frames on
};

// The one up (its state m_Phase one of SMR_*).
class V2SmResult : public CScreenTask<V2SmResult> {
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

    int32_t m_iLaidOut = 0, m_iFinished = 0;
    // Timers of their own: the choice's time left is a count-down shown and ticked by whole seconds
    // from 1200 frames while the state's clock runs to its 2400; the buttons' blink runs over every
    // state, wrapping at 100.
    float m_fRemain = 0.0f, m_fBlink = 0.0f;
    int32_t m_iSelected = -1, m_iDecided = 0, m_iCountSecond = 0;
    int32_t m_iRewardKind = SMRESULT_CHOICE, m_iFailed = 0, m_iRequirementFrame = 0, m_iPrizeGold = 0;
    SmPrizeEntry m_Prizes[8][128] = {};
    int32_t m_NextPrize[8] = {}, m_PrizeCount[8] = {}, m_Available[9] = {};
    CTouchArea m_Touch;
    CPrizeItem m_PrizeItem; // the prize the plates show
    const int32_t* m_pSetting = nullptr;
    CSprite m_Result, m_Gold, m_Base, m_Timer, m_Pos, m_Buttons[9], m_Decide, m_Covers[9], m_Plate, m_CountPlate,
        m_Window;

private:
    void To(int32_t state);
    void LoadLayout();
    void OpenChoice();
    void ShowPrize();
    void Touches();
    void DrawPrize();
    void DrawGetWindow();
    // The states' steps, in the order of the table.
    void OpenResult();
    void CloseSkipBar();
    void OpenVerdict();
    void RewardBranch();
    void OpenGold();
    void CloseGold();
    void OpenItem();
    void ItemShown();
    void EndItem();
    void OpenChoiceStep();
    void ChoiceStep();
    void CloseChoice();
    void ChoiceClosed();
    void OpenPrizeWindow();
    void ClosePrizeWindow();
    void ClosePlates();
    void BonusChanceShown();
    void EndStep();
    static const ScreenPhase<V2SmResult> kPhases[28];
};
