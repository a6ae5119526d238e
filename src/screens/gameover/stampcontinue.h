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

// The screen's states, by their numbers: the card and its service stamps, the notice, the offer and
// its decision, what Yes and No do, the full card's bonus and the second card, the processing.
enum StampContinueState : int32_t {
    STAMPSTATE_OPEN_CARD = 0,
    STAMPSTATE_TITLE_IN = 4,
    STAMPSTATE_SERVICE_CHECK = 5,
    STAMPSTATE_SERVICE_VOICE = 61,
    STAMPSTATE_SERVICE_SHOWN = 62,
    STAMPSTATE_ADD_SERVICE = 7,
    STAMPSTATE_SERVICE_STAMPED = 10,
    STAMPSTATE_FIRST_INFO = 64,
    STAMPSTATE_FIRST_INFO_CLOSE = 65,
    STAMPSTATE_SERVICE_CLOSED = 67,
    STAMPSTATE_NOTICE = 20,
    STAMPSTATE_NOTICE_WAIT = 20000,
    STAMPSTATE_GUEST_NOTICE_WAIT = 5000,
    STAMPSTATE_OPEN_OFFER = 25,
    STAMPSTATE_OFFER_SHOWN = 30,
    STAMPSTATE_DECIDE = 40,
    STAMPSTATE_YES_PRESSED = 60,
    STAMPSTATE_YES_CLOSE_OFFER = 70,
    STAMPSTATE_CONTINUE_VOICE = 721,
    STAMPSTATE_CONTINUE_SHOWN = 72,
    STAMPSTATE_CONTINUE_STAMPS = 73,
    STAMPSTATE_CONTINUE_STAMPED = 75,
    STAMPSTATE_CONTINUE_HOLD = 76,
    STAMPSTATE_CONTINUE_LEAVE = 766,
    STAMPSTATE_CONTINUE_LEFT = 77,
    STAMPSTATE_NO_PRESSED = 80,
    STAMPSTATE_NO_CLOSE_OFFER = 90,
    STAMPSTATE_NO_LEAVE = 96,
    STAMPSTATE_NO_LEFT = 97,
    STAMPSTATE_GUEST_END = 110,
    STAMPSTATE_PROCESS = 120,
    STAMPSTATE_SAVE = 130,
    STAMPSTATE_SAVING = 135,
    STAMPSTATE_START_PLAY = 200,
    STAMPSTATE_BACK_UP = 298,
    STAMPSTATE_BACK_UP_SHOWN = 299,
    STAMPSTATE_MAKE_GUEST = 300,
    STAMPSTATE_GUEST_WAIT = 400,
    STAMPSTATE_DONE = 500,
    STAMPSTATE_CARD_FULL = 1000,
    STAMPSTATE_BONUS_SHOWN = 1150,
    STAMPSTATE_BONUS_HOLD = 1200,
    STAMPSTATE_CARD_TURN = 1300,
    STAMPSTATE_SECOND_CARD_IN = 1350,
    STAMPSTATE_SECOND_CARD = 1400,
    STAMPSTATE_SECOND_STAMPS = 1450,
    STAMPSTATE_SECOND_STAMPED = 1500,
};

// The notice before the offer (m_iMode), by its number.
enum StampContinueNotice : int32_t {
    STAMPNOTICE_NONE = 0,
    STAMPNOTICE_REBOOT = 2,
    STAMPNOTICE_MAINTENANCE = 3,
    STAMPNOTICE_OFFLINE = 4,
    STAMPNOTICE_EVENT_CLOSED = 6,
    STAMPNOTICE_CLOSING_TIME = 8,
    STAMPNOTICE_REST_LIMIT = 9,
    STAMPNOTICE_REST_WARNING = 10,
};

// The states (m_Phase) are rows with their frames; the title's slide-in hands its clock on to the
// service's check, and the bonus's skip moves the clock.
class CStampContinue : public CScreenTask<CStampContinue> {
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
    int32_t m_iCountdownSecond = 0;
    int32_t m_iReturnState = 0;
    float m_fCountdown = 0.0f; // its own: the gauge shows it, a coin starts it again, it stops at 607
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
    float m_fBonusSoundDelay = 0.0f; // its own: it runs on past the skips of the bonus's states
    int32_t m_bPanelVoice = 0;       // the credit panel's sound is still to play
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
    // On to the row's next state with the frames of this one counting on.
    void CarryOn();
    // On to the row's next state at a skip.
    void SkipOn();
    void Box(int32_t kind, int32_t number, const char* text = nullptr);
    void ShowCard(int32_t c);
    void StampStep(int32_t c, int32_t a, int32_t b);
    void ShowStamp(Stamp* st, int32_t c, float delay);
    void LandPending(int32_t c);
    void CloseCredit();
    void ShowOffer();
    void ShowDayBonus();
    void DrawDayBonusText();
    void CreditStep();
    bool CountdownStep();
    void StepSprites(float dt);
    void Step(bool skip, bool timeout);
    // The states' steps, in the order of their table (the frame's skip and time-out beside them).
    void OpenCard();
    void TitleIn();
    void ServiceCheck();
    void ServiceVoice();
    void ServiceShown();
    void AddServiceStamps();
    float ServiceStampedFrames() const;
    void ServiceStamped();
    void FirstInfoShown();
    void FirstInfoTaken();
    void CloseFirstInfo();
    void ServiceClosed();
    void NoticeStep();
    void NoticeWait();
    void GuestNoticeWait();
    void OpenOffer();
    void OfferShown();
    void DecideStep();
    // After the decision: Yes.
    void YesPressed();
    void YesCloseOffer();
    void ContinueVoice();
    void ContinueShown();
    void ContinueStamps();
    float ContinueStampedFrames() const;
    void ContinueStamped();
    void ContinueLeave();
    void ContinueLeft();
    // No, and a guest's end.
    void NoPressed();
    void NoLeft();
    // The continue's processing once accepted.
    void Process();
    void Save();
    void Saving();
    void StartPlay();
    void BackUp();
    void BackUpShown();
    void MakeGuest();
    // The full card's bonus and the second card.
    void CardFull();
    void BonusShown();
    void BonusHold();
    void CardTurn();
    void SecondCardIn();
    void SecondCard();
    float SecondStampedFrames() const;
    void SecondStamped();
    static const ScreenPhase<CStampContinue> kPhases[47];
    bool m_bSkip = false, m_bTimeout = false;
    void Decide(bool timeout);
    void CloseOffer();
    void SkipFirstCard();
    void LeaveCard();
    void DrawName(int32_t c, int32_t priority);
};

// The screen, or null (tests).
CStampContinue* StampContinue_Get();
