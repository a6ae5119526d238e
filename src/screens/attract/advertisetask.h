// advertisetask.h -- the attract task (mode 2): its asset groups, the page cycle with the title and
// its board ids, the attract and scheduled movies, the demo plays, the advertisement logo, the
// ranking, today's-quiz and advert icon pages, the start of a game by a touch or an IC card, the
// store's synchronisation by wall messages and the store-event code
//
//   AdvertiseMode_Create();        // the mode table's entry of mode 2
//   CAdvertise* a = Advertise_Get(); a->m_Phase.Phase() ... a->m_iTitlePhase ...   // tests
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

class CAnimTrack;
class CModelObj;
struct CTextTexture;

// The mode task of mode 2: the attract task, the display screen, the characters (and the item
// manager on the LIVE) are its children.
class CAdvertiseSub : public PnTask {
public:
    explicit CAdvertiseSub(PnTask* parent);
    ~CAdvertiseSub() override;
};

// The title's timeline (frames of the title page).
constexpr int32_t ADVTITLE_STEPS = 8;
constexpr float ADVTITLE_STEP_FRAMES[ADVTITLE_STEPS] = {1, 630, 659, 660, 880, 910, 1130, 1380};
constexpr float ADVTITLE_MARKER_START = 654.0f; // a title with the warning marker present starts here
constexpr float ADVTITLE_START_GATE = 650.0f;   // no start before this frame of the title
enum AdvTitlePhase : int32_t {
    ADVTITLE_WARNING = 0,
    ADVTITLE_WARNING_FADING = 1,
    ADVTITLE_MAKER = 2,
    ADVTITLE_MAKER_FADING = 3,
    ADVTITLE_SERVICE = 4,
    ADVTITLE_SERVICE_FADING = 5,
    ADVTITLE_DONE = 8,
};
// The board ids' lines (centred) and the logo page's version text.
constexpr float ADVTITLE_BOARD_X = 512.0f, ADVTITLE_MAIN_Y = 620.0f, ADVTITLE_BASE_Y = 660.0f;
constexpr int32_t ADVLOGO_VERSION_MAJOR = 3, ADVLOGO_VERSION_MINOR = 5;

class CAdvertise : public CPhaseTask<CAdvertise> {
public:
    explicit CAdvertise(PnTask* parent);
    ~CAdvertise() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // start record
    int32_t m_iStartAccepted = 0;
    int32_t m_iScheduledWait = 0;
    float m_fSinceStart = 0.0f;
    int32_t m_iFirstAttract = 0;
    int32_t m_iCardLockRequested = 0;
    float m_fCardLockCountdown = 30.0f;
    int32_t m_iStartKind = 0; // 0 none, 1 IC card, 2 touch, 3 joined today's quiz, 4 confirmed
    int32_t m_iModeRequested = 0;
    // state record: the state is the phase (m_Phase), its frames the time in state; a page asks for
    // the next by the change request, which the next update carries out
    int32_t m_iNextState = 0, m_iPrevState = 0;
    uint8_t m_bChangeRequest = 0;
    int32_t m_iEndFade = 0;
    int32_t m_iTitleabRequested = 0;
    // store-event code
    CTextTexture* m_pCodeTexture = nullptr;
    int32_t m_iCodeShown = 0;
    int32_t m_iStoreLogoReady = 0;
    // title timeline: the title page's frames from where the title starts (654 once the marker
    // exists, else 0); the cues' frames and the start gate read it
    float m_fTitleStart = 0.0f;
    float TitleTime() const { return m_fTitleStart + m_Phase.Frames(); }
    int32_t m_aTitleStep[ADVTITLE_STEPS] = {};
    int16_t m_sBoardAlphaMode = 0;
    float m_fBoardAlpha = 0.0f;
    const char* m_pMainBoardId = "";
    const char* m_pBaseBoardId = "";
    CSprite m_Warning, m_MakerLogo, m_ServiceLogo, m_StoreLogo;
    int32_t m_iTitlePhase = ADVTITLE_WARNING;
    // logo page
    CModelObj* m_pLogoModel = nullptr;
    CAnimTrack* m_pLogoTracks[4] = {};
    int32_t m_aLogoLayer[2] = {};
    // always-present sprites
    CSprite m_Prompt, m_SpIcon, m_MakerMark;
    // page record
    int32_t m_iPageDone = 0; // the page's end wait is over (its steps, kEndSteps)
    int32_t m_iMakerMarkShown = 0, m_iLogoSound = 0, m_iMonthSound = 0, m_iBgm57 = 0;
    int32_t m_aEarlyKill[4] = {}; // the fade once-flags of the movie, today's quiz and the advert icons (0)
    // page-alive flags
    int32_t m_iDemoAlive = 0, m_iLogoAlive = 0, m_iNationalAlive = 0, m_iRankMgrAlive = 0, m_iAdIconAlive = 0,
            m_iGenreAlive = 0, m_iEventAlive = 0, m_iStoreAlive = 0, m_iTodaysAlive = 0;
    int32_t m_iAssetsReady = 0, m_iTitleDone = 0, m_iJumpPending = 0;
    int32_t m_iPromptShown = 0; // its wait: the page's time in state
    // demo record. The demo's quiz-type title (the display queue's request type 5, made directly
    // here) is up for the page's first frames; the demo's phases are the page's steps (kDemoSteps).
    int32_t m_iDemoTitleUp = 0;
    // The version text's alpha on the logo page.
    float m_fVersionAlpha = 0.0f;

private:
    // The pages: what each does as it is entered (the state change) and each frame it is up, and the
    // frames after which its step gives up or ends it by time (RowOver); each page stays until it
    // ends by the change request. The state numbers are the pages' (AdvertiseState).
    static const ScreenPhase<CAdvertise> kPages[20];
    // A page's wait for its end: its steps, which count the frames after its media or screen has
    // finished (run only in the frames in which it has), the last step's enter setting the page done;
    // the short ranking pages kill their screen on the way. A demo page's phases: its steps.
    static const ScreenPhase<CAdvertise> kEndSteps[3];
    static const ScreenPhase<CAdvertise> kShortEndSteps[4];
    static const ScreenPhase<CAdvertise> kDemoSteps[4];
    void ScreenFinished() { StepOn(); }
    void EndWaitOver() { m_iPageDone = 1; }
    void KillEarly();
    void DemoTitleClosed();
    void BeginDemoPlay();
    void StepDemoRunning();
    // Into the page: its end fade anew, then what the page does as it comes up.
    void ChangePage(int32_t state);
    void EnterStart();
    void StepStart();
    void StepCycleEnd();
    void EnterTitlePage() { EnterTitle(m_Phase.Phase()); }
    void EnterRankingPage() { EnterRanking(m_Phase.Phase()); }
    void EnterAdIconPage() { EnterAdIcon(m_Phase.Phase()); }
    void DetectStart();
    void StartSequence();
    void CheckScheduledMovie();
    // The page end rule: jump pending, a start, or the page's own successor.
    void EndPage(int32_t successor);
    bool StartIsOld() const;
    bool PageMustEnd() const { return StartIsOld() || m_iJumpPending != 0; }
    // fades that a start skips
    void Fade(int32_t mode, float speed);
    void PromptIdle(int32_t visible);
    void PromptActive();
    void PromptTimer();
    void PublishView();

    void EnterTitle(int32_t state);
    void StepTitle();
    void DrawTitle();
    void EnterMovie();
    void StepMovie();
    void EnterScheduled();
    void StepScheduled();
    void EnterDemo();
    void StepDemo();
    void StartDemoPlay();
    void StepDemoPlay();
    void EndDemoPlay(int32_t byJumpOrStart);
    void EnterLogo();
    void StepLogo();
    void FreeLogo();
    void CycleLogoLayers();
    void EnterRanking(int32_t state);
    void StepRanking();
    void KillRankingScreen(int32_t state);
    void EnterTodaysQuiz();
    void StepTodaysQuiz();
    void EnterAdIcon(int32_t state);
    void StepAdIcon();
    void DrawStoreEvent();
};

// The attract task (null when none).
CAdvertise* Advertise_Get();
