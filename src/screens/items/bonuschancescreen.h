// bonuschancescreen.h -- the bonus chance screen (ジンガーチャンス): one queued lottery result shown as
// three prize boxes, a ten-count, the chosen box opening and the prize popup
//
//   BonusChance_Create(this, 0);          // the next waiting result of the lottery's ring
//   ... each frame: if (BonusChance_IsNone()) the screen has gone
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "resource/rescache.h"
#include "screens/items/bonuschance.h"

class CBonusChance;
struct HyTexture;

class CBonusChanceStep {
public:
    explicit CBonusChanceStep(CBonusChance* owner) : m_pOwner(owner) {}
    virtual void Update() = 0;
    virtual void Draw() = 0;
    virtual ~CBonusChanceStep() = default;

    void UpdateStage(float dt);
    void DrawStage();

    CBonusChance* m_pOwner;
};

// The threshold number over the lottery stage (a count below 1 shows none): its number and plate,
// set up the first time the stage is due to show it.
class CBonusChanceCounter {
public:
    CBonusChanceCounter(CBonusChance* owner, int32_t count) : m_iCount(count), m_pOwner(owner) {}
    void Setup();

    int32_t m_iCount;
    int32_t m_iShown = 0;
    CSprite m_Number, m_Plate;
    int32_t m_iActive = 1;
    CBonusChance* m_pOwner;
};

class CBonusChance : public PnTask {
public:
    CBonusChance(PnTask* parent, int32_t kind, const int32_t prize[10], int32_t threshold);
    ~CBonusChance() override;

    void Update() override;
    void Draw() override;

    void SetNextStep(CBonusChanceStep* step);
    void SetTimerCount(int32_t n);
    void SetupLayouts();
    void LoadStageLayouts();
    void LoadPrizeLayouts();
    void PreparePrize();
    void UpdatePicture();
    void Bind(CSprite* sprite, const char* part, int32_t priority);

    int32_t m_iLayoutsReady = 0;
    CBonusChanceStep* m_pStep = nullptr;
    CBonusChanceStep* m_pNextStep = nullptr;
    int32_t m_iKind;
    CSprite m_Background, m_SuperChara, m_TitleChara, m_Timer, m_GuideChara;
    CSprite m_BoxBase[3], m_Box[3];
    int32_t m_aBoxLeaving[3] = {};
    CSprite m_BoxPos, m_BoxBasePos;
    CSprite m_PopWindow, m_PopRareTitle, m_PopTitle, m_PopInfo, m_PopRareStars, m_PopBackground;
    CSprite m_BoxItemPath, m_PairEffect;
    int32_t m_iEndRequest = 0;
    int32_t m_aPrize[10];
    int32_t m_iThreshold;
    int32_t m_iChequeAmount = 0;
    // The cheque of a prize-money prize, bound on its first update for kinds 0 and 3.
    CSprite m_Cheque;
    int32_t m_iChequeReady = 0;
    void UpdateCheque(int32_t advance);
    CBonusChanceCounter m_Counter;
    // The prize's name (Shift-JIS), empty when its catalogue has none.
    char m_szPrizeName[128] = {};
    // The prize's picture, lent by the picture cache or by the prize item; null until loaded.
    HyTexture* m_pPrizePicture = nullptr;
    CItemData m_PrizeItem;
    int32_t m_iItemPicturePending = 0;
    CResCacheTexture* m_pPictureCache = nullptr;
    int32_t m_iPictureSlot = -1;
    const char* m_pGroup;
    const char* m_pLayout;
    int32_t m_iChosen = 0;
};

// Creates the screen for the next waiting result (super 1: draws and grants a super chance
// first). Non-zero when a screen already existed.
int32_t BonusChance_Create(PnTask* parent, int32_t super);
int32_t BonusChance_IsPrizeShown();
int32_t BonusChance_IsNone();
CBonusChance* BonusChance_GetScreen();
// The result pages' names for the two queries.
inline int32_t BonusChance_IsDecided() { return BonusChance_IsPrizeShown(); }
inline int32_t BonusChance_IsEnd() { return BonusChance_IsNone(); }
