// vsresult_internal.h -- the versus result's and the event versus result's tasks, for their
// sources and tests
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

// The title plates of a won VS: up to twelve, in columns of four that slide left.
class CVsResultNickname : public PnTask {
public:
    static constexpr int32_t kSlots = 12;
    explicit CVsResultNickname(PnTask* parent);
    ~CVsResultNickname() override;
    void Update() override;
    void Draw() override;
    // The plates come in (once, only on a won VS with titles).
    void Reveal(int32_t won);

    CSpriteGroup m_Effects[kSlots];
    CTitlePlate m_Plates[kSlots];
    int32_t m_aMarked[kSlots] = {};
    int32_t m_aTitle[kSlots] = {};
    int32_t m_iAny = 0;
    int32_t m_iRevealed = 0;
    float m_fSlide = 0.0f;
    float m_fSlideTimer = 0.0f; // its own: a task without phases, its slide's clock runs twice with two columns
};

// The versus result's states (m_iState), by their numbers.
enum VsResultState : int32_t {
    VSRESULT_OPEN = 0,   // the banner and the skip bar come up
    VSRESULT_TITLES = 1, // the title plates revealed
    VSRESULT_ROWS = 2,   // the statistics rows stop, the tie-break mark
    VSRESULT_HOLD = 3,   // held
    VSRESULT_SHOW = 4,   // shown, then the fade out
    VSRESULT_CLOSE = 5,  // closing, then the end
    VSRESULT_ENDED = 6,  // the kill pending
};

class CVsResult : public CPhaseTask<CVsResult> {
public:
    static constexpr int32_t kSetupDelay = 20;
    static constexpr float kKillFrames = 16.0f;
    // The wait for the victory presentation or the league judge's bank, then it goes on alone.
    static constexpr float kWaitLimit = 600.0f;

    explicit CVsResult(PnTask* parent);
    ~CVsResult() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;

    void StartResult();
    void SetupStatPlates();
    void SetScoreDigits();
    // 0 the own value is better, 1 the rival's, 2 even, 3 a row other than 0-2.
    static int32_t CompareStat(int32_t row);

    int32_t m_iDelay = kSetupDelay;
    int32_t m_iSetUp = 0;
    int32_t m_iResult = 0;
    int32_t m_iQuizKind = 0;
    int32_t m_iJudgeMode = 0;
    int32_t m_iWin = 0, m_iDraw = 0;
    int32_t m_iSpecialBanner = 0;
    int32_t m_iTieBreak = 0;
    int32_t m_iScoresShown = 0;
    int32_t m_iClosing = 0;
    int32_t m_iMusic = 0;
    int32_t m_iFadeOut = 0;
    int32_t m_iKillPending = 0;
    float m_fKillCount = kKillFrames;
    float m_fNameAlpha = 0.0f;
    float m_fWaited = 0.0f; // its own: the wait for the presentation comes before the states
    int32_t m_iCheerPort = -1;
    int32_t m_iBannerDelay = 0;
    CSprite* m_pBanner = nullptr;
    CVsResultNickname* m_pTitles = nullptr;
    CSpriteGroup m_Digits;  // layout row 3
    CSpriteGroup m_Parts;   // layout row 2
    CSpriteGroup m_Banners; // layout row 16
    CSprite m_Plates[6];    // side x 3 + row

private:
    // The states (m_Phase): the frames of each, the state after, the skip test each frame and what a
    // state does as it ends.
    static const ScreenPhase<CVsResult> kStates[6];
    void Skippable();
    void StepTitles();
    void ShowBanner();
    void RevealTitles();
    void StopRows();
    void StartClosing();
    bool SkipTest();
    void EndNow();
    void UpdateRows();
};

class CVsEventResult : public CPhaseTask<CVsEventResult> {
public:
    static constexpr float kResultFrames = 360.0f;
    static constexpr float kOpeningFrames = 216.0f;
    static constexpr float kFloorFrames = 90.0f;
    static constexpr float kFadeFrames = 60.0f;

    explicit CVsEventResult(PnTask* parent);
    ~CVsEventResult() override;
    void Update() override;
    void UpdatePost() override;
    void Draw() override;
    void Build();

    int32_t m_iSetUp = 0;
    int32_t m_iOwnScore = 0, m_iRivalScore = 0;
    int32_t m_iResult = 0;
    int32_t m_iFloorKind3 = 0;
    int32_t m_iBonusVoice = 0;
    int32_t m_iCheerPort = -1;
    CSpriteGroup m_Parts;        // layout row 8
    CSpriteGroup m_OwnBanners;   // layout row 15
    CSpriteGroup m_RivalBanners; // layout row 15
    CSprite m_Plates[6];

private:
    // The phases from the build on: the result, the event opening's slide (a floor of kind 3), the
    // floor's presentation, the fade, the end.
    enum : int32_t { EV_RESULT, EV_OPENING, EV_FLOOR, EV_FADE, EV_END };
    static const ScreenPhase<CVsEventResult> kPhases[5];
    void Result();
    void FloorGoesOn();
    void Floor();
    float FloorFrames() const;
};

CVsResult* VsResult_Get();
CVsEventResult* VsEventResult_Get();
