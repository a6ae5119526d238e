// titlematchplayoff.h -- the title-match panel of a two-player versus intro (CV2TitleMatchPlayoff):
// both players' win rates in the quiz type about to be played, up to three titles of each side, then
// every title at stake sliding in on a large plate while the intro's camera is cued
//
//   TitleMatchPlayoff_Create(vsIntro);        // with the versus intro
//   TitleMatchPlayoff_Start(skipAllowed);     // at the intro's title-match step
//   each frame: cue = TitleMatchPlayoff_GetCameraCue(); if (TitleMatchPlayoff_IsEnd()) ...
//   TitleMatchPlayoff_Delete();               // when the intro is torn down
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

class CPlayerData;

constexpr int32_t PLAYOFF_STAKES = 16;
constexpr int32_t PLAYOFF_SIDE_SLOTS = 3;
// The camera cue: layer 24 of the intro's camera, value 1100 as a title slides in, 2100 at the end.
constexpr int32_t PLAYOFF_CUE_LAYER = 24;
constexpr int32_t PLAYOFF_CUE_IN = PLAYOFF_CUE_LAYER * 65536 + 1100;
constexpr int32_t PLAYOFF_CUE_OUT = PLAYOFF_CUE_LAYER * 65536 + 2100;

// The panel's phases: waiting for its start, coming in (30 frames), the sides' titles (to 150), a
// title at stake: its slide's wait (6) and the title shown (240), then going out (60) and done.
enum TitleMatchPlayoffPhase : int32_t {
    PLAYOFF_WAIT = 0,
    PLAYOFF_IN = 1,
    PLAYOFF_SIDE_TITLES = 2,
    PLAYOFF_SLIDE_WAIT = 3,
    PLAYOFF_STAKE = 4,
    PLAYOFF_OUT = 6,
    PLAYOFF_END = 7,
};

class CV2TitleMatchPlayoff : public CScreenTask<CV2TitleMatchPlayoff> {
public:
    explicit CV2TitleMatchPlayoff(PnTask* parent);
    ~CV2TitleMatchPlayoff() override;
    void Update() override;
    void Draw() override;
    void Draw2() override {}

    int32_t m_iStartRequested = 0;
    int32_t m_iSkipAllowed = 0;
    int32_t m_iLoaded = 0;
    float m_fWaited = 0.0f; // its own: frames waited for the groups, before the phases run
    CSpriteGroup m_Sprites; // layout row 119
    // The phase's time: its frames before this one (the side titles' start at 102 when there are
    // none to show; a skip moves them to the phase's end).
    float Time() const;
    int32_t m_iQuizType = 0;
    uint16_t m_uStake[PLAYOFF_STAKES] = {};
    int32_t m_iIndex = 0;
    float m_fSlideX = 0.0f;
    int32_t m_iSlideIndex = 0;
    int32_t m_iWinRate[2] = {-1, -1}; // own, rival: hundredths of a percent, -1 no record
    int32_t m_iHasSideTitles = 0;
    int32_t m_iSide[2][PLAYOFF_SIDE_SLOTS] = {};
    CTitlePlate m_SidePlate[2 * PLAYOFF_SIDE_SLOTS];
    CTitlePlate m_StakePlate[PLAYOFF_STAKES];
    int32_t m_iFavorites[2] = {};
    int32_t m_iCameraCue = 0;
    int32_t m_aMark[67] = {}; // 1 appearing, 6 leaving

private:
    void SetUp();
    void Start();
    void ShowSideTitles();
    void HideSideTitles();
    bool Skipped();
    void SkipTo(float time);
    // The phases' steps and what they do as they are entered.
    void EnterSides();
    void ShowSides();
    void EnterStake();
    void ShowStake();
    static const ScreenPhase<CV2TitleMatchPlayoff> kPhases[5];
    CSprite* Item(int32_t i) { return m_Sprites.GetSprite(i); }
};

// The quiz type of a two-player title id (10-19 -> 0, 31-39 -> 4, 40-49 -> 7, 50-59 -> 10,
// 151-159 -> 2); -1 for any other id.
int32_t TitleMatchPlayoff_QuizTypeOfTitle(int32_t title);

// One side's three title slots. favorites: the side's three favourite series (the highest held
// title of 10n+9 .. 10n per series in order); without any, the highest held title of the quiz type
// in slot 0, then the versus titles (the fifth, then the first to the fourth) while slots are free.
// versus may be null (no opponent data). Returns 1 when the side shows its favourites.
struct PlayoffSideInput {
    const CPlayerData* player;
    int32_t series[3];
    bool favoritesAllowed;  // league and rematch games only
    const uint16_t* versus; // five ids, or null
};
int32_t TitleMatchPlayoff_PickSideTitles(const PlayoffSideInput& in, int32_t quizType, int32_t slots[3]);

// The win rate's poses of the number panel (clip, frame), in order: 10000 and more clip 5, no
// record clip 6, otherwise the units on clip 1 and each further digit present on clips 2-4.
struct PlayoffRatePose {
    int32_t clip;
    float frame;
};
int32_t TitleMatchPlayoff_RatePoses(int32_t winRate, PlayoffRatePose out[4]);

int32_t TitleMatchPlayoff_Create(PnTask* parent);
int32_t TitleMatchPlayoff_Start(int32_t skipAllowed);
int32_t TitleMatchPlayoff_GetCameraCue();
int32_t TitleMatchPlayoff_IsEnd();
int32_t TitleMatchPlayoff_Delete();
CV2TitleMatchPlayoff* TitleMatchPlayoff_Get();
