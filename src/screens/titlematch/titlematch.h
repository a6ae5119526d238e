// titlematch.h -- the title-match screen of a four-player round (CV2TitleMatch): each player's
// average placing in the round's quiz type, the titles they hold and, when a title is at stake,
// the title match's staging; and the title-match panel of a one-against-one versus intro
//
//   TitleMatch_Create(matchMgr);            // the round's title-match mode begins
//   if (TitleMatch_IsFinished()) ...        // each frame: the member is done
//   TitleMatch_RequestEnd();                // the title-match-end mode: slide out once finished
//   if (TitleMatch_IsEnd()) TitleMatch_Delete();
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "render/sprites/spritegroup.h"
#include "screens/screentask.h"

class CModelObj;
class CAnimTrack;

constexpr int32_t TITLEMATCH_POSITIONS = 4;
// The grade's challenger mark: a rival whose average placing is the best and better than the own.
constexpr int32_t TITLEMATCH_CHALLENGER = 16;

// The screen's phases: waiting for its groups, the panels (60 frames), the titles held (150), the
// title at stake (its cues at 15 and 210, done at 240), sliding out (60) and ended.
enum TitleMatchPhase : int32_t {
    TITLEMATCH_LOADING = 0,
    TITLEMATCH_PANELS = 1,
    TITLEMATCH_TITLES = 2,
    TITLEMATCH_STAKE = 3,
    TITLEMATCH_OUT = 4,
    TITLEMATCH_OUT_STAKE = 5,
    TITLEMATCH_ENDED = 6,
};

class CV2TitleMatch : public CScreenTask<CV2TitleMatch> {
public:
    explicit CV2TitleMatch(PnTask* parent);
    ~CV2TitleMatch() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    int32_t m_iStartRequested = 0;
    int32_t m_iEndRequested = 0;
    int32_t m_iFinished = 0;
    int32_t m_iLoaded = 0;
    CSpriteGroup m_Sprites; // layout row 118
    // The phase's time (its frames before this one; a skip moves them to the phase's end) and the
    // time of the frame before, between which the stake's cues fire.
    float Time() const;
    float m_fPrevTime = 0.0f;
    int32_t m_iQuizType = 0;
    uint16_t m_uStake = 0;
    uint16_t m_uTitle[TITLEMATCH_POSITIONS] = {};
    int32_t m_iAverage[TITLEMATCH_POSITIONS] = {};
    int32_t m_iGrade[TITLEMATCH_POSITIONS] = {};
    CTitlePlate m_Plate[TITLEMATCH_POSITIONS];
    CTitlePlate m_StakePlate;
    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pTrack = nullptr;
    int32_t m_aMark[9] = {};     // 1 appearing, 6 leaving
    int32_t m_iCaptionValue = 0; // the value last set into the caption's layer 10

private:
    bool Doubles() const;
    void SetUp();
    void Start();
    void ShowTitles();
    void SlideOut();
    bool Passed(float mark) const { return Time() >= mark && m_fPrevTime < mark; }
    bool Skip(float mark);
    void Caption(int32_t value);
    // The phases' steps.
    void ShowPanels();
    void ShowHeldTitles();
    void StageStake();
    static const ScreenPhase<CV2TitleMatch> kPhases[5];
    CSprite* Item(int32_t i) { return m_Sprites.GetSprite(i); }
};

// The title ids 20-149 (30-59 excepted) belong to a four-player quiz type in blocks of ten; 0 for
// any other id.
int32_t TitleMatch_QuizTypeOfTitle(int32_t title);

// All the asset groups of the list are in (the title-match screens wait for theirs).
bool TitleMatch_BanksLoaded(const char* const* banks, int32_t count);

// Creates the screen under the match manager: 1, or 0 when one exists.
int32_t TitleMatch_Create(PnTask* parent);
// The finished flag (0 without a screen): the member is done.
int32_t TitleMatch_IsFinished();
// The screen slides out once it has finished.
void TitleMatch_RequestEnd();
// 1 once it has slid out (its phase above TITLEMATCH_OUT_STAKE); 0 without a screen.
int32_t TitleMatch_IsEnd();
// Kills the screen: 1, or 0 without one.
int32_t TitleMatch_Delete();
CV2TitleMatch* TitleMatch_Get();

// The play-off's title-match panel of a versus intro: screens/titlematch/titlematchplayoff.h.
#include "screens/titlematch/titlematchplayoff.h"
