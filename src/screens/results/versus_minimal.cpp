// versus_minimal.cpp -- the least of the versus intros, the result screens, the play-off screen, the score count-up and
// the result pages of a one-against-one game
#include "screens/results/versus.h"

#include "app/config/bookkeeping.h"
#include "app/config/configmgr.h"
#include "app/errors/errlog.h"
#include "app/frametimer.h"
#include "app/modecontrol.h"
#include "app/services/credit.h"
#include "devices/iccardmgr.h"
#include "devices/touchpanel.h"
#include "framework/task/pntask.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "render/sprites/screenfade.h"
#include "resource/soundmgr.h"
#include "screens/attract/advertise.h"
#include "screens/ingame/leastscreen.h"
#include "screens/ingame/standins.h"

// Minimal: no screen is made.
void RoundResult_Create(PnTask*) {}
// Minimal: nothing to close.
void RoundResult_Close() {}
// Minimal: nothing to close.
void RoundResult_CloseDisplays() {}
// Minimal: no screen is made.
void Continue_Create(PnTask*, int32_t, float) {}
// Minimal: without a screen the player ends.
int32_t Continue_GetResult() { return StandIn_Answer("Continue_GetResult", 1); }
// Minimal: nothing to delete.
void Continue_Delete() {}

namespace {

constexpr float kContinueFrames = 600.0f;
constexpr float kDecideDelay = 30.0f;
constexpr float kLogoFrames = 120.0f;
constexpr float kFadeFrames = 36.0f;
constexpr float kEndFrames = 120.0f;

enum GameOverStep : int32_t { GO_CONTINUE, GO_LOGO, GO_FADE, GO_END, GO_DONE };

// Minimal: the game-over screen without its windows, card offer, continue maps, password issue,
// service invitation and bonus window: the continue offer (the A button or a touch continues when
// the credit is there, the B button or the time limit declines), then the game over and the end
// of the game, or the continued play's mode select.
class CV2GameOver : public PnTask {
public:
    explicit CV2GameOver(PnTask* parent) : PnTask(parent) { ScreenFade_Start(SCREENFADE_CLEARED, 0, 8.0f); }
    void Update() override
    {
        const float dt = FrameTimer_GetFrameDelta();
        m_fTimer += dt;
        switch (m_iStep) {
        case GO_CONTINUE:
            m_fLeft -= dt;
            if (m_fTimer > kDecideDelay && LeastScreen_Decided() && CreditForContinue()) {
                Credit_Pay(0, 1);
                Continue();
            } else if (TouchPanel_IsTriggerB() != 0 || m_fLeft < 0.0f) {
                SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/Cancel.adx", 2, 217, 512.0f, 0);
                Next(GO_LOGO);
                SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/GameOver_Logo.adx", 2, 257, 512.0f, 0);
                if (Game_IsICCardUser() != 0) {
                    IcCardMgr_RequestUnlock();
                }
            }
            break;
        case GO_LOGO:
            if (m_fTimer > kLogoFrames) {
                ScreenFade_Start(SCREENFADE_OUT, 1, 8.0f);
                SoundMgr_FadeOutAll(180.0f);
                Next(GO_FADE);
            }
            break;
        case GO_FADE:
            if (m_fTimer > kFadeFrames + kEndFrames) {
                SoundMgr_StopBgm();
                Next(GO_END);
            }
            break;
        case GO_END:
            EndGame();
            m_iStep = GO_DONE;
            break;
        default: break;
        }
    }
    void Draw() override
    {
        LeastScreen_Print(0, "GAME OVER");
        if (m_iStep == GO_CONTINUE) {
            LeastScreen_Print(1, "CONTINUE? %d", int32_t(m_fLeft > 0.0f ? m_fLeft / 60.0f : 0.0f));
            LeastScreen_Print(2, CreditForContinue() ? "YES: TOUCH  NO: B" : "INSERT COINS  NO: B");
            LeastScreen_Print(3, "CREDIT %d", Credit_GetCredits(0));
        } else {
            LeastScreen_Print(1, "THANK YOU FOR PLAYING");
        }
    }

private:
    static bool CreditForContinue() { return Credit_IsFreePlay() != 0 || Credit_IsEnough(0, 1) == 2; }
    void Next(int32_t step)
    {
        m_iStep = step;
        m_fTimer = 0.0f;
    }
    // Minimal: the card save and the reload of the server data after a continue come with the
    // screen's card steps.
    void Continue()
    {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/20_Kettei.adx", 2, 22, 512.0f, 0);
        Game_ContinueEnd();
        Game_ContinueStart(0);
        CConfigMgr::EndPlay(0);
        Bookkeeping_CheckWrite();
        CConfigMgr::StartPlay(0);
        Game_SetNextSequence(GAMESEQ_SELECT);
        m_iStep = GO_DONE;
    }
    // The play's end and the attract mode (the mode controller then removes the game).
    static void EndGame()
    {
        CConfigMgr::EndPlay(0);
        CConfigMgr::ClosePlay();
        Bookkeeping_CheckWrite();
        Game_GameEnd();
        Advertise_SetStartType(0);
        ModeControl_ReqMode(MODE_ATTRACT, 0);
    }

    int32_t m_iStep = GO_CONTINUE;
    float m_fTimer = 0.0f;
    float m_fLeft = kContinueFrames;
};

} // namespace

// Minimal: the continue offer and the game over as text (see CV2GameOver).
void GameOver_Create(PnTask* parent) { new CV2GameOver(parent); }
