// cardmode.h -- the IC-card mode: the screen every credit's game starts in. It reads and checks
// the inserted card, rejects an unusable one with its message, offers guest, password and renewal
// play, waits for the coins and hands the player to the game flow (or the cabinet to the attract
// mode)
//
//   CardMode_Create(game);                 // the game flow's start sequence, once per game start
//   ... the screen runs its session of CARDMODE_STATES states by itself; it ends when a state
//   asks the game flow for its next sequence, or the attract mode for a cancel, time-out or reject.
//
// Index: cardmode.cpp (frame cycle, count-down and credit watch, dispatchers, screen operations,
// free functions), cardmode_check.cpp (start, card check, rejections, exits), cardmode_decide.cpp (decision page,
// registration, server data, password states),
// cardmode_notices.cpp (card-property notices, mobile link), cardmode_conv.cpp (conversions),
// cardmode_transfer.cpp (the transfer of an old card to a new one).
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "netcmd/cardtrans.h"
#include "netcmd/serverload.h"
#include "netcmd/userid.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"
#include "render/sprites/spritegroup.h"
#include "render/sprites/toucharea.h"
#include "screens/screentask.h"

class CDialogWindow;
class HyTexture;
class PnString;
class VqFileHandle;

constexpr int32_t CARDMODE_STATES = 93;

// The session's states (their numbers are the card mode's own).
enum CardModeState : int32_t {
    CM_START = 0,
    CM_TRANSBUTTON_POL = 1,
    CM_EXIT = 2,
    CM_EXIT2 = 3,
    CM_CHECK_MAINTE = 4,
    CM_DSP_MAINTE = 5,
    CM_DSP_LIVEREBOOT = 6,
    CM_CARDCHECKPRE = 7,
    CM_CARDCHECK = 8,
    CM_CARDCHECK5 = 9,
    CM_CARDCHECK10 = 10,
    CM_CARDCHECK15 = 11,
    CM_CARDCHECK20 = 12,
    CM_CARDCHECK30 = 13,
    CM_EVENTCARD = 14,
    CM_DISCHARGE_TWOCARD = 15,
    CM_DISCHARGE_EVENT = 16,
    CM_DISCHARGE_DATABROKEN = 17,
    CM_DISCHARGE_TRANSFERED = 18,
    CM_DISCHARGE_TRANSFEREDMOBILE = 19,
    CM_DISCHARGE_TRANSFEREDEVENT = 20,
    CM_DISCHARGE_UNJUST = 21,
    CM_DISCHARGE_USED = 22,
    CM_DISCHARGE_CARDVERERR = 23,
    CM_DISCHARGE_VER1TRANSERR = 24,
    CM_TRANSFER_PRE = 25,
    CM_TRANSFER_PRE5 = 26,
    CM_TRANSFER_PRE10 = 27,
    CM_TRANSFER_PRE15 = 28,
    CM_TRANSFER_PRE20 = 29,
    CM_TRANSFER = 30,
    CM_TRANSFER2 = 31,
    CM_TRANSFER3 = 32,
    CM_TRANSFER3_2 = 33,
    CM_TRANSFER3_3 = 34,
    CM_TRANSFER3_4 = 35,
    CM_TRANSFER3_44 = 36,
    CM_TRANSFER3_5 = 37,
    CM_TRANSFER4 = 38,
    CM_TRANSFER5_0 = 39,
    CM_TRANSFER5_1 = 40,
    CM_TRANSFER5_5 = 41,
    CM_TRANSFER5_7 = 42,
    CM_TRANSFER5_10 = 43,
    CM_RESETTRIAL = 44,
    CM_TIMEOUT = 45,
    CM_ILLEGAL = 46,
    CM_SETTING1 = 47,
    CM_USECARDDECIDE1 = 48,
    CM_USERINFOGET = 49,
    CM_PLDATASET = 50,
    CM_MOBILECHECK_NOTICE = 51,
    CM_MOBILECHECK_NOTICE_HIMO = 52,
    CM_MOBILECHECK_NOTICE_HIMO2 = 53,
    CM_MOBILECHECK_NOTICE_HIMO3 = 54,
    CM_MOBILECHECK_NOTICE_HIMO3_1 = 55,
    CM_MOBILECHECK_NOTICE_HIMO3_2 = 56,
    CM_MOBILECHECK_NOTICE_HIMO4PRE = 57,
    CM_MOBILECHECK_NOTICE_HIMO4 = 58,
    CM_MOBILECHECK_NOTICE_HIMO4_1 = 59,
    CM_MOBILECHECK_NOTICE_HIMO4_2 = 60,
    CM_MOBILECHECK_NOTICE_RE0 = 61,
    CM_MOBILECHECK_NOTICE_RE0_WARNING = 62,
    CM_MOBILECHECK_NOTICE_RE1 = 63,
    CM_MOBILECHECK_NOTICE_RE2 = 64,
    CM_MOBILECHECK_NOTICE_RE3 = 65,
    CM_MOBILECHECK_NOTICE_RE4 = 66,
    CM_MOBILECHECK_NOTICE_USEDCARD = 67,
    CM_MOBILECHECK = 68,
    CM_EVENTWARNING = 69,
    CM_PASSWORD_PRE = 70,
    CM_PASSWORD_EXEC = 71,
    CM_PASSWORD_ERROR = 72,
    CM_TWOCARDCHECK_NG = 73,
    CM_NAMEERR = 74,
    CM_VER1CONV = 75,
    CM_VER1CONV_10 = 76,
    CM_VER1CONV_15 = 77,
    CM_VER1CONV_20 = 78,
    CM_VER1CONV_30 = 79,
    CM_VER1CONV_40 = 80,
    CM_VER1CONV_NETERR = 81,
    CM_VER1CONV_EXIT = 82,
    CM_TRANSFER_VER_ERR = 83,
    CM_VER2CONV = 84,
    CM_VER2CONV_10 = 85,
    CM_VER2CONV_15 = 86,
    CM_VER2CONV_20 = 87,
    CM_VER2CONV_30 = 88,
    CM_VER2CONV_40 = 89,
    CM_VER2CONV_NETERR = 90,
    CM_VER2CONV_EXIT = 91,
    CM_END = 92,
};

// The screen's constants, in frames.
constexpr float CARDMODE_COUNT_FRAMES = 1259.4f;      // 21 s, shown as 20
constexpr float CARDMODE_SHORT_COUNT_FRAMES = 659.4f; // 11 s: transfer and password steps
constexpr float CARDMODE_WARN_FRAMES = 390.0f;        // 6.5 s
constexpr float CARDMODE_DELAY_FRAMES = 30.0f;
constexpr float CARDMODE_CLOSE_FRAMES = 96.0f;
constexpr float CARDMODE_EXIT_FRAMES = 30.0f;

// The sprites of the card-mode row.
enum CardModeSprite : int32_t {
    CMS_MONITOR = 0,
    CMS_GUEST = 1,
    CMS_CARD = 2,
    CMS_PASSWORD = 3,
    CMS_RENEW = 4,
    CMS_REISSUE = 5,
    CMS_CANCEL = 6,
    CMS_PLATE = 7,
    CMS_PLATE_TEAM = 8,
    CMS_CREDIT = 9,
    CMS_VERUP = 10,
    CMS_EXPIRATION = 11,
    CMS_SPRITES = 12,
};
// A sprite's phase word.
enum CardModePhase : int32_t {
    CMP_UNSET = -1,
    CMP_HIDDEN = 0,
    CMP_OPENING = 1,
    CMP_IDLE = 2,
    CMP_INACTIVE = 3,
    CMP_PRESSED = 4,
    CMP_CLOSING = 6,
    CMP_MONITOR_IDLE = 7,
};
// The panel's touch ids (area "cardmode").
enum CardModeTouch : int32_t {
    CMT_GUEST = 0,
    CMT_CARD = 1,
    CMT_REISSUE = 2,
    CMT_RENEW = 3,
    CMT_PASSWORD = 4,
    CMT_CANCEL = 5,
};

// The status bytes of a GET_CARD_PROPERTY_FIRST answer and what the reader says of the card.
struct CardPropertyInput {
    int32_t a, b, c;     // the three status bytes
    int32_t writeDone;   // the reader's card write has finished (a freshly initialised card)
    int32_t dataReady;   // the reader holds two read cards
    int32_t twoLocked;   // the two cards are locked
    int32_t marked;      // the card concerned is already marked 35, 36 or 37
    int32_t storeStatus; // 1: the class keeps b x 128 in its high bits
};
// The card property class: 3 and 4 mark the card transferred to a mobile account, 5 transferred
// for an event, 8 a card version error, 0-2 nothing to mark (bits 7 and up: b when stored).
int32_t ComputePropertyClass(const CardPropertyInput& in);

// The monitor's pages (m_iMonitor), by their numbers.
enum CardMonitorPage : int32_t {
    CMM_OFF = 0,
    CMM_OPENING = 1,         // the monitor comes on; the page asked for waits (m_iMonitorNext)
    CMM_START = 2,           // the start panel's page
    CMM_CARD = 3,            // the card's plate
    CMM_CREDIT_SOME = 4,     // a card's player: some credit, not enough
    CMM_CREDIT_NONE = 5,     // a card's player: no credit
    CMM_CLOSED = 6,          // the monitor goes out
    CMM_CREDIT_SOME_NEW = 7, // a new player: some credit, not enough
    CMM_CREDIT_NONE_NEW = 8, // a new player: no credit
    CMM_NOTICE = 9,          // the notices' page
    CMM_PAGE_PENDING = 10,   // opened, the page asked for on its way
};

// The start panel's steps (START's), by their numbers.
enum CardStartStep : int32_t {
    CARDSTART_CARD = 0,
    CARDSTART_BUTTONS = 2,
    CARDSTART_GUEST = 3,
    CARDSTART_COINS = 4,
    CARDSTART_PAID = 5,
    CARDSTART_CANCEL = 100,
    CARDSTART_CANCEL_BUTTONS = 110,
    CARDSTART_CANCEL_DONE = 120,
    CARDSTART_STARTED = 10000,
    CARDSTART_RENEW = 20000,
    CARDSTART_RENEW_CLOSED = 20002,
    CARDSTART_PASSWORD = 30000,
    CARDSTART_PASSWORD_CLOSED = 30002,
};
// The steps of the decision page and of the renewal button (USECARDDECIDE1's, TRANSBUTTON_POL's),
// by their numbers.
enum CardButtonStep : int32_t {
    CARDBUTTON_CHOICE = 0,
    CARDBUTTON_CARD = 3,
    CARDBUTTON_COINS = 4,
    CARDBUTTON_PAID = 5,
    CARDBUTTON_REISSUE = 10,
    CARDBUTTON_REISSUE_CLOSE = 12,
    CARDBUTTON_PASSWORD = 20,
    CARDBUTTON_PASSWORD_CLOSED = 22,
    CARDBUTTON_CHANGED = 10000, // a change of state is pending
    CARDBUTTON_CANCEL = 10001,
    CARDBUTTON_CANCEL_CLOSED = 10002,
    CARDBUTTON_RENEW = 20000,
    CARDBUTTON_RENEW_CLOSED = 20002,
};
// The registration's steps (SETTING1's).
enum CardRegisterStep : int32_t {
    REGISTER_ASSIGN = 0,
    REGISTER_CLOSE = 1,
    REGISTER_WAIT = 2,
    REGISTER_DONE = 3,
    REGISTER_ERROR = 100,
    REGISTER_ERROR_DONE = 101,
};
// The registered player's steps (USERINFOGET's).
enum CardUserInfoStep : int32_t {
    USERINFO_SERVER = 0,
    USERINFO_PENALTY = 1,
    USERINFO_WRITE = 2,
    USERINFO_PAY = 3,
    USERINFO_CLOSE = 4,
    USERINFO_RESET = 5,
    USERINFO_NOTICE = 6,
    USERINFO_DONE = 7,
    USERINFO_WRITE_FAILED = 100,
    USERINFO_WRITE_FAILED_NOTICE = 101,
};
// The card check's steps (CARDCHECK, m_iStep): the cards read, then the first card's properties.
enum CardCheckStep : int32_t {
    CARDCHECK_READ = 0,
    CARDCHECK_PROPERTIES = 10,
};
// The transfer's first steps (TRANSFER_PRE's); the properties as in the card check.
enum CardTransferPreStep : int32_t {
    TRANSFERPRE_WAIT = 0,
    TRANSFERPRE_CANCEL = 1,
    TRANSFERPRE_CANCEL_CLOSE = 2,
    TRANSFERPRE_DONE = 3,
    TRANSFERPRE_PROPERTIES = CARDCHECK_PROPERTIES,
};
// The password card's steps (PASSWORD_PRE's).
enum CardPasswordPreStep : int32_t {
    PASSWORDPRE_WAIT = 0,
    PASSWORDPRE_CANCEL = 1,
    PASSWORDPRE_DONE = 2,
};
// The exits' closing wait (EXIT's, TIMEOUT's and NAMEERR's steps): the message, then the monitor's
// close once it has gone, then what follows.
enum CardClosingStep : int32_t {
    CLOSING_MESSAGE = 0,
    CLOSING_MONITOR = 1,
    CLOSING_DONE = 2,
};
// A transfer write's course (m_iResult of states 32-37): running, failed, written, and its failure's
// message up.
enum CardTransferWrite : int32_t {
    TRANSFERWRITE_RUNNING = 0,
    TRANSFERWRITE_FAILED = 1,
    TRANSFERWRITE_DONE = 2,
    TRANSFERWRITE_ERROR_SHOWN = 11,
};

// The session's states are the rows of kStates, one a state by its number and name; a change asked
// for (RequestState, SetState) is made at the next frame, before that frame's step, as the card
// mode's changes go. A row's frames are the phase's clock: more than them, counted from the frame
// the state was entered, the entering frame's step seeing 0.
class CCardMode : public CScreenTask<CCardMode> {
public:
    explicit CCardMode(PnTask* parent);
    ~CCardMode() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;

    // ---- the operations every state uses
    // The current state: the phase the rows run.
    int32_t State() const { return m_Phase.Phase(); }
    // A change of state, made at the next frame (SetState: the same change, the name the states use
    // where the next state's step must not run before its entry).
    void RequestState(int32_t n);
    void SetState(int32_t n);
    // On to the state of the row's phase after (at the next frame).
    void NextState();
    void OpenDialog(int32_t kind, int32_t number, const char* text = nullptr, int32_t value = 0);
    // A message that names two things.
    void OpenDialogTexts(int32_t kind, int32_t number, const char* text, const char* text2);
    void CloseDialog();
    // Each frame: once the box has finished it is closed and the state changes to n (true).
    bool WaitDialogThen(int32_t n);
    void ShowCoinPanel(int32_t newPlayer);
    void ShowMonitor(int32_t page);
    void CloseMonitor(int32_t fadeKind);
    void CloseExitPanel();
    void CloseButton(int32_t n);
    void ClosePanel();
    void PressButton(int32_t n);
    void IdleButton(int32_t n);
    void ComeUpButton(int32_t n);   // clip 0, then clip 4 looping (idle)
    void InactiveButton(int32_t n); // clip 7, then clip 5 looping
    void StandInactive(int32_t n);  // shown inactive at once: clip 2, then clip 5 looping
    void ShowCancelButton();        // clip 10 at frame 1, then clip 0 and its idle loop
    void ShowPrice(int32_t n);      // the price of a play at clip 10
    void ShowVipBadge();
    void GoCardSetup();
    int32_t CheckCardData(int32_t forTransfer);
    void StartGuestGame();
    // The card id of the current slot (0 when none) as the player's access code.
    uint32_t CurrentCardId() const;
    // The card image's penalty test and the name for the plate (a current image in m_CardData).
    void TakeCurrentImage();
    // The network is usable: status 2, a mode and the server link up.
    static bool NetUsable();
    // The property class of an answer for the card in slot (-1: current), with the corrections.
    int32_t PropertyClassOf(const CGetCardPropertyFirst& answer, int32_t slot, int32_t storeStatus) const;
    int32_t ButtonTouched(); // this frame's touch id on the panel, -1 none
    int32_t SpriteEnded(int32_t n);
    int32_t SpriteVisible(int32_t n);

    // ---- the decision page, registration, server data, password states (cardmode_decide.cpp)
    void StartCardWrite(const uint8_t* image, int32_t kind);
    void WriteAgain();
    int32_t StepCardWrite(); // 0 running, 1 written, -1 failed
    // ---- the card-property notices and mobile link (cardmode_notices.cpp)
    void UpdateMobileCheck();
    void DispatchClass(int32_t c);
    // Every notice's entry first: its step and its server request reset.
    void BeginNotice();
    // A notice that shows its message (OpenStateMessage) and goes on to its row's next once it has
    // finished.
    void EnterNoticeMessage();
    void EnterMobileNotice();
    void EnterHimo();
    void EnterHimo2();
    void EnterMobileLink(); // 54 and 67 (the link without a user id), 58 (with one)
    void EnterHimo4Pre();
    void EnterReMark(); // 63, 64, 66: the message and the card's mark
    void EnterRe3();
    void EnterEventWarning();
    void UpdateQuestion(); // 51, 52, 53: the answer's state
    void UpdateMobileLink();
    void UpdateHimo4Pre();
    void UpdateRe0();
    void UpdateReMark();
    void UpdateRe3();
    void UpdateEventWarning();
    // Once the box has finished with an answer: closed, and on to yes (1) or no (true).
    bool AnswerThen(int32_t yes, int32_t no);
    void TakeReaderIds();
    void HandOver(int32_t sequence);
    void EnterSetting1();
    void UpdateSetting1();
    // The registration's steps, in the order of their table.
    void RegisterAssign();
    void RegisterWindowClosed();
    void RegisterHandOver();
    void RegisterError();
    void EnterDecide();
    void UpdateDecide();
    // The decision page's steps, in the order of their table (a choice reads this frame's touch,
    // m_iTouched).
    void DecideChoice();
    bool DecideCancelTouched(); // the cancel taken (true)
    void DecideOffered();
    void DecideCardPressed();
    void DecideCoins();
    void DecideWaitForCoins();
    void DecidePaid();
    void DecideReissue();
    void DecideReissueClose();
    void DecidePasswordClosed();
    void DecideRenewClosed();
    void DecideCancelClosed();
    void EnterUserInfoGet();
    void UpdateUserInfoGet();
    // The registered player's steps, in the order of their table.
    void UserInfoServerData();
    void UserInfoPenalty();
    void UserInfoWrite();
    void UserInfoPay();
    void UserInfoClose();
    void UserInfoNotice();
    void UserInfoWriteFailed();
    void UserInfoWriteFailedNotice();
    void UpdatePlDataSet();
    void UpdateEnd();
    void EnterPasswordPre();
    void UpdatePasswordPre();
    void PasswordPreWait();
    void PasswordPreCancelled();
    void EnterPasswordExec();
    void UpdatePasswordExec();
    void EnterNameErr();

    // ---- the conversions of older cards (cardmode_conv.cpp)
    // The two generations share their steps, each in its own states.
    void EnterConvAsk();
    void UpdateConvAsk();
    void EnterConvAsk2();
    void UpdateConvAsk2();
    void EnterConvProp();
    void UpdateConvProp();
    void EnterConvTake();
    void EnterConvWait();
    void EnterConvHand();
    void UpdateConvHand();
    void EnterConvExit();

    // The team of the card's player once its mobile property has come (Algorithms of the plate).
    void UpdateTeam();
    void UpdateTeamPictures();
    // The name plate's words, and a team's name, emblem and frame on it.
    void DrawPlate();

    // ---- the transfer of an old card (cardmode_transfer.cpp)
    void EnterTransferPre();
    void EnterTransferPre10();
    void EnterTransferPre20();
    void EnterTransferAsk(); // 30, 31
    void EnterTransfer3();
    void EnterTransferWrite(); // 33, 35, 36, 37: the write of the state
    void EnterTransfer3_3();
    void EnterTransfer4();
    void EnterTransfer5_0();
    void EnterTransfer5_1();
    void EnterTransfer5_7();
    void EnterTransfer5_10();
    void UpdateTransferPre5();
    void UpdateTransferPre10();
    void UpdateTransferPre15();
    void UpdateTransferPre20();
    void UpdateTransferAsk();
    void UpdateTransferAsk2();
    void UpdateTransfer3_3();
    void UpdateTransfer5_1();
    void UpdateTransfer5_5();
    void UpdateTransfer5_7();
    // The property answer of a transfer card (slot 0 or 1): its mark, or the next check.
    void TransferProperty(const CGetCardPropertyFirst& answer, int32_t slot);
    void UpdateTransferPre();
    // The transfer's first steps, in the order of their table.
    void TransferPreWait();
    void TransferPreCancel();
    void TransferPreDialogGone(); // a box that has finished is closed
    void TransferPreCancelClose();
    void TransferPreProperties();
    void UpdateTransferAnswer(int32_t onNo);
    // The old card's record onto the new card, the new erased, the new finished: one frame of the
    // write, with the failure message and its backup.
    void UpdateTransferWrite();
    void UpdateTransferMark();
    void UpdateTransferRestore();
    void OpenTransferError(int32_t backupKind);

    // ---- the dispatchers
    // The states: a row each, with what it does as it is entered and each frame.
    static const ScreenPhase<CCardMode> kStates[CARDMODE_STATES];
    void EnterDspMainte();
    void EnterCardCheck5();
    // A kind write's entry (states 11, 26, 28; 9 with the network's test).
    void EnterKindWrite();
    // The message of the state (rejections, notices, errors) from its table.
    void OpenStateMessage();
    void EnterCardCheck20();
    void EnterPasswordError();
    void UpdateCardCheck5();
    void UpdateCardCheck15();
    // A state that shows its box: once it has finished, on to the state's row's next.
    void UpdateDialogThenNext();
    void UpdateCount();
    // The monitor's pages: what each shows on it once its page has come up (none: the plates and
    // the credit hidden).
    static const ScreenPhase<CCardMode> kMonitorPages[6];
    void UpdateMonitor();
    void ShowMonitorPlate();
    void ShowMonitorCredit();
    void HideMonitorParts();

    // ---- the states of the start, check and exits
    void EnterStart();
    void UpdateStart();
    // The start panel's steps, in the order of their table.
    void GuestStart();
    void CardShown();
    void StartButtons();
    void GuestPressed();
    void WaitForCoins();
    void GuestPaid();
    void StartButtonsBack(); // the cancel's buttons come up again
    void StartCancelled();   // the cancel's last delay has passed: the panel takes a card again
    void RenewOrPasswordClosed();
    void EnterTransButton();
    void UpdateTransButton();
    // The renewal button's steps, in the order of their table.
    void TransButtonChoice();
    void TransButtonClose();
    void TransButtonRenewed();
    void TransButtonCancelled();
    void UpdateCheckMainte();
    void EnterCardCheckPre();
    void EnterCardCheck();
    void UpdateCardCheck();
    // Marks the network down when it is; with both card images read on a working network starts the
    // card's properties (step 10) and returns true.
    bool StartPropertiesWhenBothRead();
    // A kind write's result, logged; once the reader is not busy, on to the row's next.
    void UpdateKindWrite(int32_t finished, const char* log);
    void EnterCardCheck10();
    void UpdateCardCheck10();
    void UpdateCardCheck20();
    void EnterCardCheck30();
    void UpdateCardCheck30();
    void EnterEventCard();
    void UpdateEventCard();
    void EnterDischarge();
    void EnterExit();
    void UpdateExit();
    // The closing wait's steps (EXIT's, TIMEOUT's and NAMEERR's), in the order of their table.
    void ClosingMessageGone();
    void CloseMonitorToExit();
    void ExitClosed();
    void NameErrClosed();
    void EnterTimeout();
    void EnterExit2();
    void UpdateExit2();
    void EnterResetTrial();
    void UpdateResetTrial();

    CTouchArea m_Touch;
    int32_t m_iWarnEnable = 0;
    int32_t m_bWarned = 0;
    int32_t m_iPropClass = 0;
    int32_t m_bKindReset = 0;
    int32_t m_iPropResult = 0;
    int32_t m_bReady = 0;
    int32_t m_bKindWritten = 0;
    int32_t m_bNetDown = 0;
    int32_t m_bNewCard = 0;
    int32_t m_bButtonsShown = 0;
    int32_t m_bTwoCards = 0;
    int32_t m_bCreditChanged = 0;
    int32_t m_iNextState = CM_START;
    char m_bChange = 0;
    int32_t m_iChoice = -1;
    CPlayerData m_PlayerData;
    CICCardData m_CardData;
    int32_t m_iRwInit = 2;
    int32_t m_iRwState = 0;
    // The count-down: its own clock, shown on the general bar and running across states.
    float m_fCount = CARDMODE_COUNT_FRAMES;
    float m_fCountShown = CARDMODE_COUNT_FRAMES;
    // The frames the closing wait of EXIT or TIMEOUT held: EXIT2's clock goes on from them.
    float m_fClosedFrames = 0.0f;
    int32_t m_iCreditNeed = 0;
    int32_t m_iCreditNeedSeen = -1;
    CSpriteGroup m_Sprites;
    int32_t m_aPhase[CMS_SPRITES] = {};
    int32_t m_iCoinState = 0;
    char m_bCoinPanelSet = 0;
    char m_bStartPressed = 0;
    int32_t m_bCounting = 0;
    int32_t m_bCancelable = 0;
    CSysDialog* m_pDialog = nullptr;
    int32_t m_iResult = 0;
    int32_t m_iTouched = -1; // the decision page's touch of this frame
    char m_szName[32] = {};
    int32_t m_iPlateKind = 0;
    int32_t m_iMainteKind = 0;
    int32_t m_bDialogDone = 0;
    int32_t m_iStep = 0;
    CGetCardPropertyFirst m_PropCheck, m_Prop, m_PropOther;
    int32_t m_bPropCheckRun = 0;
    int32_t m_bPasswordMode = 0;
    int32_t m_bMobilePropRun = 0;
    int32_t m_iMonitor = 0;
    int32_t m_iMonitorNext = 0;
    char m_bTeamIntro = 0;
    int32_t m_bTeam = 0;
    int32_t m_bMonitorSe = 0;
    float m_fSeWait = 0.0f; // its own clock: the monitor's sounds, across states
    int32_t m_iCardRest = 0;
    char m_bClosing = 0;
    char m_iFadeKind = 0;
    int32_t m_iTvMode = 0;
    char m_bDischarged = 0;
    int32_t m_bPenalty = 0;
    char m_bGameStarted = 0;
    int32_t m_bDecided = 0;
    int32_t m_bPasswordChosen = 0;
    int32_t m_bReissueOffered = 0;
    int32_t m_iServerResult = 0;
    int32_t m_bHandedOver = 0;
    const uint8_t* m_pWriteImage = nullptr;
    int32_t m_iWriteKind = 0;
    GetUerIdAc m_UserIdLink;
    CLinkCardToMobile m_MobileLink0, m_MobileLink1;
    GetUerIdAc m_UserIdAssign;
    CServerUpdate m_ServerUpdate;
    // The mobile property and the team it names.
    CGetMobileProPerty m_MobileProp;
    char m_szTeamName[33] = {};
    int32_t m_iEmblemId = -1;
    int32_t m_iFlameId = -1;
    // The team's emblem and emblem frame, read from the team folder.
    HyTexture* m_pEmblemTex = nullptr;
    HyTexture* m_pFlameTex = nullptr;
    VqFileHandle* m_pEmblemFile = nullptr;
    VqFileHandle* m_pFlameFile = nullptr;
    int32_t m_bEmblemLoading = 0;
    int32_t m_bFlameLoading = 0;
    // The registration's message window (SETTING1), owned.
    CDialogWindow* m_pRegisterWindow = nullptr;
    // The transfer of an old card.
    BasicDataRecord m_CommitReq{};
    CBeginCardReissue m_Reissue;
    CEndCardReissue m_ReissueEnd;
    uint32_t m_iTransferId[5] = {}; // the reader's words of the old and new slot, old id, new id, new id
    int32_t m_bTransferShown = 0;
    int32_t m_bReissueFail = 0;
    int32_t m_bTransferFailed = 0; // the commit or the end of the reissue failed
    CICCardData m_OldCard;
};

// Creates the card mode under the parent (the game flow's CGame); clears the started flag.
void CardMode_Create(PnTask* parent);
// The screen, or null.
CCardMode* CardMode_Get();
// Whether the running game was started from the card mode; the flag is cleared.
int32_t CardMode_TakeStartedFlag();
// 1 when the text equals the card password kept for the reissue, byte for byte.
int32_t CardMode_CheckPassword(const char* text);
// Appends n in full-width digits without leading zeros; n above 999 is 999.
void CardMode_NumToFullWidth(PnString* out, int32_t n);
// The team name of a 32-byte field, up to its first 0 byte and never past the field (which need
// not end in a 0): into out (size + 1 bytes), terminated; its length.
int32_t CardMode_TeamName(const char* field, int32_t size, char* out);
// The emblem a team's emblem number shows: 185 and 187 show 72, numbers from 242 up none (-1).
int32_t CardMode_EmblemId(int32_t emblem);
// The number of the card a transfer made: the reader's transfer counter plus 2, within 0-999.
int32_t CardMode_TransferNumber(int32_t counter);
// The game was started from the card mode (the started flag is set).
void CardMode_NoteStarted();
// The card password a card's property brought for the reissue screen; cleared when a card is read.
extern char g_szReissueCode[32];
// The name of a state ("" outside 0-92).
const char* CardMode_StateName(int32_t state);
