// v2gameover.h -- CV2GameOver, the screen that ends a credit's play (V2GameOver_Create makes it;
// tests reach its states and sprites through this header)
#pragma once

#include <cstdint>

#include "app/dialog/sysdialog.h"
#include "framework/task/pntask.h"
#include "netcmd/password.h"
#include "render/sprites/sprite.h"
#include "render/sprites/toucharea.h"
#include "screens/gameover/internal/continuesave.h"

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

class CV2GameOver : public PnTask {
public:
    explicit CV2GameOver(PnTask* parent);
    ~CV2GameOver() override;
    void Update() override;
    void Draw() override;

    int32_t m_iState = 0;
    float m_fClock = 0.0f;
    int32_t m_bLayoutBuilt = 0, m_bStoreBuilt = 0;
    float m_fTimer = 0.0f;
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
    void Next(int32_t state);
    void SetTouch(int32_t kind);
    void Box(int32_t kind, int32_t number, const char* text = nullptr);
    void StartTimer(float frames, int32_t ticks);
    void StopLoop();
    void BuildLayout();
    void Step();
    void StepLater(bool next, bool noBox);
    void StepBonusAndEnd(bool next, bool noBox);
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
};
