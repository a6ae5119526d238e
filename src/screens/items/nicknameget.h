// nicknameget.h -- CV2NickNameGet: the title get screen, presenting each newly obtained title of
// one list, counting the player's titles up and showing the VIP card every few titles
//
//   NickNameGet_CreateResult(this);                       // or CardIn, Delivered, CardInEvent, VipCard
//   if (NickNameGet_HasTitle()) NickNameGet_Start();      // kind 1 (and VIP mode 2) wait for it
//   each frame: if (NickNameGet_IsEnd()) NickNameGet_Delete();
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/items/nicknamemgr.h"
#include "screens/screentask.h"

class CPlayerData;

enum : int32_t {
    NICKNAMEGET_CARDIN = 0,
    NICKNAMEGET_RESULT = 1,
    NICKNAMEGET_DELIVERED = 2,
    NICKNAMEGET_CARDIN_EVENT = 3,
    NICKNAMEGET_VIPCARD = 4,
};
enum NickNameGetPart : int32_t {
    NNG_PLATE_01,
    NNG_PLATE_02,
    NNG_TITLE,
    NNG_NICKNAME,
    NNG_SHINE,
    NNG_VIPCARD,
    NNG_COUNTUP,
    NNG_PARTS
};
constexpr int32_t NICKNAMEGET_LIST = 256;
constexpr int32_t NICKNAMEGET_VIP_SLOTS = 257;

// The VIP interval of a title count by VipCardParam1_Tbl's rows; 0 (no card) for an interval of
// 0 or below or without parameters.
int32_t VipCard_Interval(int32_t count);
// 1 when a card is due at the count.
int32_t VipCard_IsDue(int32_t count);

// The screen's phases, and the steps of an entry's show.
enum NickNameGetPhase : int32_t {
    NICKGET_NEXT = 0,
    NICKGET_SHOW = 1,
    NICKGET_ENDING = 2,
    NICKGET_ENDED = 3,
};
enum NickNameGetStep : int32_t {
    NICKGET_STEP_OPEN = 0,
    NICKGET_STEP_DIGITS = 1,
    NICKGET_STEP_COUNTUP = 2,
    NICKGET_STEP_REVEAL = 3,
    NICKGET_STEP_CLOSE_BAR = 4,
    NICKGET_STEP_COMMENT = 5,
    NICKGET_STEP_COMMENT_HOLD = 6,
    NICKGET_STEP_COMMENT_END = 7,
    NICKGET_STEP_VIPCARD = 8,
    NICKGET_STEP_VIPCARD_BAR = 9,
    NICKGET_STEP_VIPCARD_HOLD = 10,
    NICKGET_STEP_VIPCARD_OUT = 11,
    NICKGET_STEP_CLOSE = 12,
};

class CV2NickNameGet : public CScreenTask<CV2NickNameGet> {
public:
    CV2NickNameGet(PnTask* parent, int32_t kind, int32_t value);
    ~CV2NickNameGet() override;
    void Update() override;
    void Draw() override;

    int32_t HasTitle() const;
    int32_t GetTitlesToNextCard() const;

    int32_t m_iKind = 0;
    int32_t m_iEnd = 0;
    uint16_t m_TitleList[NICKNAMEGET_LIST] = {};
    int32_t m_iNicknameID = 0;
    int32_t m_iNicknameX = 0, m_iNicknameY = 0;
    int32_t m_iIndex = 0;
    char m_szMessage[256] = {};
    char m_szComment[1024] = {};
    char m_szNote[256] = {};
    TitleGetPair m_GetList[TITLE_GET_PAIRS] = {};
    int32_t m_iLayoutReady = 0;
    int32_t m_iStartReq = 0;
    int32_t m_iHoldNextDigits = 0;
    int32_t m_iVipCardDue = 0;
    int32_t m_iTitleCount = 0;
    int32_t m_iTitleCountEnd = 0;
    int32_t m_iVipGetHisCopy = 0;
    int32_t m_VipRestDays[NICKNAMEGET_VIP_SLOTS] = {};
    int32_t m_VipLimitDay[NICKNAMEGET_VIP_SLOTS] = {};
    int32_t m_iVipCardIndex = 0;
    float m_fRoll = 0.0f;
    int32_t m_iVipMode = 0;
    int32_t m_iVipDaysAdded = 0;
    int32_t m_bBanksRequested = 0; // freed again by the destructor
    CSprite m_Parts[NNG_PARTS];
    CTitlePlate m_TitlePlate;

private:
    bool EntryAt(int32_t index) const;
    void EnterState(int32_t state);
    template <void (CV2NickNameGet::*Work)()>
    void Due();
    void SetupEntry();
    void RunStep();
    void Reveal();
    void LoadLayout();
    void CountStep();
    void InitCountUp();
    void WriteNextDigits();
    void RefreshCountUp();
    void UpdateParts();
    void ShowVipCard();
    void PlayOut(int32_t part);
    float EntryWait() const;
    void NextEntry();
    void Finish();
    void OpenWindow();
    void NextDigits();
    void CountUp();
    void RevealStep();
    void CloseBar();
    void ShowComment();
    void EndComment();
    void VipCardStep();
    void OpenSkipBar();
    void VipCardOut();
    void CloseEntry();

    static const ScreenPhase<CV2NickNameGet> kPhases[3];
    static const ScreenPhase<CV2NickNameGet> kShowSteps[13];
};

CV2NickNameGet* NickNameGet_Get();
void NickNameGet_CreateCardIn(PnTask* parent);
void NickNameGet_CreateResult(PnTask* parent);
void NickNameGet_CreateDelivered(PnTask* parent);
void NickNameGet_CreateCardInEvent(PnTask* parent);
void NickNameGet_CreateVipCard(PnTask* parent, int32_t a, int32_t b);
int32_t NickNameGet_HasTitle();
void NickNameGet_Start();
int32_t NickNameGet_IsEnd();
void NickNameGet_Delete();
// The game flow's names: the card-in titles, the in-store result's, the result's, the VIP card
// and the start permission.
inline void NickNameGet_CreateNew(PnTask* parent) { NickNameGet_CreateCardIn(parent); }
inline void NickNameGet_CreateForShop(PnTask* parent) { NickNameGet_CreateResult(parent); }
inline void NickNameGet_CreateForResult(PnTask* parent) { NickNameGet_CreateResult(parent); }
inline void NickNameGet_Create(PnTask* parent, int32_t value, int32_t addend)
{
    NickNameGet_CreateVipCard(parent, value, addend);
}
inline void NickNameGet_RequestEnd() { NickNameGet_Start(); }
