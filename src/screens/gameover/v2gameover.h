// v2gameover.h -- CV2GameOver, the screen that ends a credit's play (V2GameOver_Create makes it;
// tests reach its states and sprites through this header)
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "netcmd/password.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/internal/continuesave.h"
#include "screens/screentask.h"

enum GameOverSprite : int32_t {
    GO_OFFER,
    GO_OFFER_TIMER,
    GO_YES,
    GO_NO,
    GO_WAIT,
    GO_WAIT_DIGITS,
    GO_CANCEL,
    GO_PASS_OFFER,
    GO_PASS_BUTTON,
    GO_PASS_WINDOW,
    GO_PASS_PLATE,
    GO_PASS_MESSAGE,
    GO_END,
    GO_PASS_TIMER,
    GO_INVITE,
    GO_EXPLAIN_BUTTON,
    GO_EXPLAIN,
    GO_NOTICE,
    GO_EXPLAIN_TIMER,
    GO_CLOSE,
    GO_BONUS,
    GO_ROW0,
    GO_ROW1,
    GO_ROW2,
    GO_STREAK,
    GO_TOTAL,
    GO_LOGO1,
    GO_LOGO2,
    GO_LOGO3,
    GO_SPRITES,
    // The store continue's, built only in store two-player games and COM battles.
    GO_STORE_WINDOW = GO_SPRITES,
    GO_STORE_YES,
    GO_STORE_NO,
    GO_STORE_COINS,
    GO_ALL_SPRITES
};

// The states, by the numbers the game over's logs give (29, 30 and 31 have no step).
enum GameOverPhase : int32_t {
    GAMEOVER_MONITOR = 0,          // the mode monitor to its game-over mode
    GAMEOVER_MONITOR_WAIT = 1,     // until the monitor has switched
    GAMEOVER_MONITOR_DONE = 2,     // a frame
    GAMEOVER_END_OF_PLAY = 3,      // the branch of the end of play
    GAMEOVER_CARD_OFFER_TIMER = 4, // the offer to make an IC card: its countdown
    GAMEOVER_CARD_OFFER_OPEN = 5,
    GAMEOVER_CARD_OFFER = 6, // Yes, No or the countdown's end
    GAMEOVER_CARD_OFFER_CLOSE = 7,
    GAMEOVER_CARD_OFFER_CLOSED = 8, // Yes: the new card's window; else the continue screens
    GAMEOVER_CARD_WAIT_TIMER = 9,   // the new card's window: its countdown
    GAMEOVER_CARD_WAIT_OPEN = 10,
    GAMEOVER_CARD_WAIT_LOCK = 11,  // the reader locked for a card once no box is open
    GAMEOVER_CARD_WAIT = 12,       // the new-card check
    GAMEOVER_CARD_WAIT_CLOSE = 13, // Cancel or the countdown's end
    GAMEOVER_CARD_WAIT_CLOSED = 14,
    GAMEOVER_NEW_CARD_CLOSE = 15,  // a new card accepted
    GAMEOVER_NEW_CARD = 16,        // then the name entry ("MCNAMEENTRY")
    GAMEOVER_CONTINUE_DELAY = 17,  // a card user's wait before the continue screens
    GAMEOVER_CONTINUE_LOAD = 18,   // the continue screens' banks asked for
    GAMEOVER_CONTINUE_CREATE = 19, // the continue map, or the stamp continue in event games
    GAMEOVER_CONTINUE_POLL = 20,   // until it has ended
    GAMEOVER_NO_CONTINUE = 21,
    GAMEOVER_NO_CONTINUE_END = 22,
    GAMEOVER_STORE_TIMER = 23, // the store continue: its countdown once no box is open
    GAMEOVER_STORE_OPEN = 24,
    GAMEOVER_STORE = 25, // the credits; Yes, No or the countdown's end
    GAMEOVER_STORE_CLOSE = 26,
    GAMEOVER_STORE_PAY = 27,      // a Yes paid: the continue
    GAMEOVER_DOUBLES_CREATE = 28, // the doubles and four-player continue
    GAMEOVER_DOUBLES = 32,        // until it has ended
    GAMEOVER_PASS_OFFER = 33,     // the password offer
    GAMEOVER_PASS_OFFER_OPEN = 34,
    GAMEOVER_PASS_OFFER_SHOWN = 35,
    GAMEOVER_PASS_OFFER_CLOSE = 36,
    GAMEOVER_PASS_OFFER_CLOSED = 37, // the password asked for: its issue
    GAMEOVER_PASSWORD_START = 38,
    GAMEOVER_PASSWORD_OPEN = 39,
    GAMEOVER_PASSWORD_ISSUE = 40,
    GAMEOVER_PASSWORD_SHOWN = 41, // End or the countdown's end
    GAMEOVER_PASSWORD_CLOSE = 42,
    GAMEOVER_PASSWORD_CLOSED = 43,
    GAMEOVER_INVITE = 44, // the network service's invitation
    GAMEOVER_INVITE_OPEN = 45,
    GAMEOVER_INVITE_SHOWN = 46,
    GAMEOVER_INVITE_CLOSE = 47,
    GAMEOVER_INVITE_CLOSED = 48, // the explanation asked for: its window
    GAMEOVER_EXPLAIN_TIMER = 49,
    GAMEOVER_EXPLAIN_OPEN = 50,
    GAMEOVER_EXPLAIN_SHOWN = 51, // Close or the countdown's end
    GAMEOVER_EXPLAIN_CLOSE = 52,
    GAMEOVER_EXPLAIN_CLOSED = 53,
    GAMEOVER_NOTICE = 54, // the doubles' service notice
    GAMEOVER_NOTICE_OPEN = 55,
    GAMEOVER_NOTICE_SHOWN = 56,
    GAMEOVER_NOTICE_CLOSE = 57,
    GAMEOVER_NOTICE_CLOSED = 58,
    GAMEOVER_BONUS = 59, // the member's bonus window, when its record is new
    GAMEOVER_BONUS_OPEN = 60,
    GAMEOVER_BONUS_SHOWN = 61,
    GAMEOVER_BONUS_SEND = 62,  // the bonus sent to the phone, with its sound
    GAMEOVER_BONUS_COUNT = 63, // the total counted down
    GAMEOVER_BONUS_COUNTED = 64,
    GAMEOVER_BONUS_HOLD = 65,
    GAMEOVER_BONUS_CLOSE = 66,
    GAMEOVER_BONUS_CLOSED = 67,
    GAMEOVER_LOGO_WAIT = 68, // game over: the logo once no box is open
    GAMEOVER_LOGO_SHOW = 69,
    GAMEOVER_LOGO = 70,           // a card user's card ejected next
    GAMEOVER_SERVICE_BRANCH = 71, // the branch of the service windows
    GAMEOVER_LOGO_HOLD = 72,
    GAMEOVER_LOGO_HIDE = 73,
    GAMEOVER_FADE = 74, // the screen and the sound faded out
    GAMEOVER_FADE_WAIT = 75,
    GAMEOVER_TRUNK_END = 76,
    GAMEOVER_END_WAIT = 77,
    GAMEOVER_END = 78,          // the end of the game: the attract mode
    GAMEOVER_CONTINUE_END = 79, // the continue: the play ended for it
    GAMEOVER_CARD_SAVE = 80,    // a card user's card written, the server data reloaded
    GAMEOVER_CARD_SAVE_RESULT = 81,
    GAMEOVER_CONTINUED_PLAY = 82, // the start of the continued play once no box is open
    GAMEOVER_TO_SELECT = 83,      // on to the mode select ("SELECT")
    GAMEOVER_SAVE_FAILED = 84,    // the failed save's box
    GAMEOVER_FRESH_GUEST = 85,    // the player continues as a fresh guest
    GAMEOVER_EJECT = 86,          // the card's ejection
    GAMEOVER_EJECT_LOOP = 87,
    GAMEOVER_EJECT_WAIT = 88,
    GAMEOVER_EJECTED = 89,
};

// Not the one of its kind: its creator remembers it nowhere. Its state (m_Phase, with the state
// clock) is one of GAMEOVER_*, a row of kPhases.
class CV2GameOver : public CPhaseTask<CV2GameOver> {
public:
    explicit CV2GameOver(PnTask* parent);
    ~CV2GameOver() override;
    void Update() override;
    void Draw() override;

    int32_t m_bLayoutBuilt = 0, m_bStoreBuilt = 0;
    float m_fTimer = 0.0f; // its own: the countdown the player sees (digits, timer sprite, the store's timer)
    int32_t m_bTimerOn = 0;
    CTouchArea m_Touch;
    int32_t m_iTouchKind = 0;
    int32_t m_bMember = 0;
    int32_t m_iTick = 0;
    int32_t m_bCardAccepted = 0, m_bPasswordRequested = 0, m_bExplainRequested = 0, m_bContinueChosen = 0;
    int32_t m_Rows[3][3] = {}; // kind, small number, large number
    int32_t m_iRowCount = 0;
    int32_t m_iStreakKind = 0, m_iStreakValue = 0;
    int32_t m_iBonusTotal = 0, m_iBonusStep = 1;
    CPasswordCommit m_Password;
    char m_szPassword[64] = {};
    CSprite m_Sprites[GO_ALL_SPRITES];
    CSysDialog* m_pBox = nullptr;
    int32_t m_iLoopPort = -1;
    int32_t m_bCardSound = 0;
    int32_t m_bPartner = 0, m_bBothCardUsers = 0;
    char m_szKeepDays[128] = {};
    gameover::ContinueSave m_Save;
    int32_t m_iGameType = 0;
    int32_t m_bCom = 0;

private:
    void AfterFrameAndBox();
    void SetTouch(int32_t kind);
    void Box(int32_t kind, int32_t number, const char* text = nullptr);
    void StartTimer(float frames, int32_t ticks);
    void StopLoop();
    void BuildLayout();
    // The states' steps, in the order of the table.
    void SwitchMonitor();
    void MonitorWait();
    void EndOfPlay();
    void CardOfferTimer();
    void OpenCardOffer();
    void CloseCardOffer();
    void CardOfferClosed();
    void CardWaitTimer();
    void OpenCardWait();
    void LockCard();
    void CancelCardWait();
    void CloseNewCard();
    void ToNameEntry();
    void LoadContinue();
    void StoreTimer();
    void StartStore();
    void EndStore();
    void PayStore();
    void CreateDoubles();
    void PollDoubles();
    void OpenPassOffer();
    void ClosePassOffer();
    void PassOfferClosed();
    void StartPassword();
    void OpenPassword();
    void ClosePassword();
    void OpenInvite();
    void CloseInvite();
    void InviteClosed();
    void ExplainTimer();
    void OpenExplain();
    void CloseExplain();
    void OpenNotice();
    void CloseNotice();
    void BonusCheck();
    void ShowBonus();
    void SendBonus();
    void CountBonus();
    void BonusCounted();
    void CloseBonus();
    void LogoIn();
    void LogoShown();
    void ServiceWindows();
    float LogoOutFrames() const;
    void LogoOut();
    void FadeOut();
    void EndTrunk();
    void EndOfGame();
    void EndForContinue();
    void SaveCard();
    void CardSaveResult();
    void StartContinuedPlay();
    void ToSelect();
    void SaveFailed();
    void MakeGuest();
    void EjectCard();
    void StopEjectLoop();
    // What they call.
    int32_t Branch();
    bool RebootNotice();
    int32_t ServiceBranch();
    void CardStep();
    void TakeNewCard();
    void CloseWait();
    void OpenContinue();
    void StartContinue();
    void PollContinue();
    void OpenStore();
    void StoreCreditStep();
    void CloseCoins();
    void CloseStore();
    void OpenPasswordWindow();
    void PasswordStep();
    void OpenBonus();
    void ShowLogo();
    void HideLogo();
    void EndGame();
    void ToModeSelect();
    void TimerStep();
    void TouchStep();
    void SpriteStep();
    void DrawPartnerNotice();
    void DrawPassword();
    static const ScreenPhase<CV2GameOver> kPhases[87];
};
