// stampcontinue.h -- CStampContinue, the stamp-card continue (StampContinue_Create makes it; tests
// reach its states, counts and sprites through this header)
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "network/system/net_time.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/gameover.h"
#include "screens/gameover/internal/continuesave.h"
#include "screens/screentask.h"

constexpr int32_t kStampSlots = 10;

enum StampContinueSprite : int32_t {
    SC_TITLE,
    SC_CARD0,
    SC_CARD1,
    SC_BASE,
    SC_CONTINUEBASE, // the credit panel
    SC_SERVICE,
    SC_BONUS,
    SC_YES,
    SC_NO,
    SC_STAR,
    SC_FIRSTINFO,
    SC_DAYBONUS,
    SC_SPRITES
};

class CStampContinue : public PnTask {
public:
    CStampContinue(PnTask* parent, int32_t isEvent, float basePriority);
    ~CStampContinue() override;
    void Update() override;
    void Draw() override;

    struct Stamp {
        CSprite sprite;
        float delay = 0.0f;
        int32_t landed = 0, active = 0;
    };

    const char* m_pName = nullptr;
    int32_t m_iStampsPerContinue = 0;
    int32_t m_bEvent = 0;
    float m_fBase = 5000.0f;
    int32_t m_iStampCount = 0, m_iStampsToAdd = 0, m_iStampsBefore = 0, m_iShown = 0;
    float m_fTimer = 0.0f;
    int32_t m_iState = 0;
    int32_t m_iCountdownSecond = 0;
    int32_t m_iReturnState = 0;
    float m_fCountdown = 0.0f;
    int32_t m_bCountdownRunning = 0, m_bCreditWasNone = 0, m_bContinueBaseClosing = 0;
    int32_t m_bYesEnabled = 0;
    float m_fYesLock = 1.0f, m_fNoLock = 1.0f;
    int32_t m_bCreditDone = 0;
    int32_t m_iResult = STAMPCONTINUE_UNDECIDED;
    int32_t m_iMode = 0;
    int32_t m_iCurrentCard = 0;
    CSprite m_Sprites[SC_SPRITES];
    Stamp m_Stamps[2][kStampSlots];
    CTouchArea m_StampTouch, m_InfoTouch;
    int32_t m_bCardUser = 0;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_bDialogDone = 0;
    gameover::ContinueSave m_Save;
    float m_fVoiceDelay = 0.0f, m_fBonusSoundDelay = 0.0f;
    int32_t m_bSkipDone = 0, m_bFirstPlayService = 0, m_bSpecialMatchKind = 0, m_bLimitedSpOpen = 0;
    CTitlePlate m_TitlePlate;
    int32_t m_iHour = 0;
    CNetTimeValue m_Now;
    // The next day-title notice: day title id (0 none), the title it rewards, its bonus.
    int32_t m_aDayBonus[3] = {};

private:
    int32_t NoticeMode() const;
    void LoadLayout();
    void Next(int32_t state);
    void Box(int32_t kind, int32_t number, const char* text = nullptr);
    void ShowCard(int32_t c);
    void StampStep(int32_t c, int32_t a, int32_t b);
    void LandPending(int32_t c);
    void CloseCredit();
    void ShowOffer();
    void ShowDayBonus();
    void DrawDayBonusText();
    void CreditStep();
    bool CountdownStep();
    void StepSprites(float dt);
    void Step(bool skip, bool timeout);
    // The states' steps up to the decision, in the order of their table; the frame's skip and time-out.
    void OpenCard();
    void TitleIn();
    void ServiceCheck();
    void ServiceVoice();
    void ServiceShown();
    void AddServiceStamps();
    void ServiceStamped();
    void FirstInfoShown();
    void CloseFirstInfo();
    void ServiceClosed();
    void NoticeWait();
    void GuestNoticeWait();
    void OpenOffer();
    void OfferShown();
    void DecideStep();
    static const ScreenPhase<CStampContinue> kSteps[16];
    bool m_bSkip = false, m_bTimeout = false;
    void NoticeStep();
    void Decide(bool timeout);
    void StepAfterDecision(bool skip);
    void CloseOffer();
    void SkipFirstCard();
    void LeaveCard();
    void StepCardComplete(bool skip);
    void StepProcessing();
    void DrawName(int32_t c, int32_t priority);
};

// The screen, or null (tests).
CStampContinue* StampContinue_Get();
