// rankingdspmgr.h -- the ranking display manager of the attract loop: the weekly pro result's six
// lists in two groups (each opened by an intro with the week's dates and the update date), a
// rookie step after each group, then the pair ranking counted down from 50 to 1 in pages of ten
//
//   RankingDspMgr_Create(attract);              // loads its two files, requests "v2_ranking"
//   each frame: if (RankingDspMgr_IsFinished()) RankingDspMgr_Kill();
//
// The pages are the sprite layouts 141 (pro), 142 (rookie) and 143 (pair) of the sprite layout
// table; names, places and shop lines print as plain text.
#pragma once

#include <cstdint>

#include "render/sprites/spritegroup.h"
#include "screens/ranking/rankingfile.h"
#include "screens/screentask.h"

// Stages (m_Phase, rows of kStages) and page kinds of the manager's timeline.
enum RankingDspStage : int32_t {
    RANKINGDSP_WAITING = 0,
    RANKINGDSP_INTRO = 1,
    RANKINGDSP_PAGE = 2,
    RANKINGDSP_FINISHED = 3,
};
enum RankingDspPage : int32_t {
    RANKINGDSP_PRO = 0,
    RANKINGDSP_ROOKIE = 1,
    RANKINGDSP_PAIR = 2,
};
constexpr int32_t RANKINGDSP_PRO_LAYOUT = 141;
constexpr int32_t RANKINGDSP_ROOKIE_LAYOUT = 142;
constexpr int32_t RANKINGDSP_PAIR_LAYOUT = 143;
// The general bar's part 1 titles of the pro and the pair pages.
constexpr int32_t RANKINGDSP_PRO_TITLE = 31;
constexpr int32_t RANKINGDSP_PAIR_TITLE = 28;

class RankingDspMgr : public CScreenTask<RankingDspMgr>, public ranking::RankingDspMgr {
public:
    explicit RankingDspMgr(PnTask* parent);
    ~RankingDspMgr() override;
    void Update() override;
    void Draw() override;
    void Kill() override;

    // Sets the sprite's visibility; when visible also clip and frame (below 0: the clip's length),
    // evaluated, and the speed. Nothing without the sprite.
    void SetSpriteClip(int32_t sprite, int32_t clip, int32_t frame, float speed, int32_t visible);
    // The value in places of one sprite (place i on clip first + i, at least minPlaces, a negative
    // digit at its clip's end), left at speed 0.
    void ShowNumber(int32_t sprite, int32_t firstClip, int32_t value, int32_t minPlaces);
    // Clip c from frame 0, visible, evaluated, speed 1.
    void Play(int32_t sprite, int32_t clip) { SetSpriteClip(sprite, clip, 0, 1.0f, 1); }
    void Start(int32_t sprite);
    void AttachNumber(int32_t sprite, int32_t parent, int32_t element);

    CSpriteGroup m_Group;
    int32_t m_iPageKind = RANKINGDSP_PRO;
    // The page's timeline clock, kept: the pair pages follow one another within one stage, and it
    // marks a page not started (below 0) or skipped (1000 and above).
    float m_fTimer = 0.0f;
    int32_t m_iStep = 0;
    int32_t m_iStepFlag = 0;
    int32_t m_iProCountdown = 6;
    int32_t m_iProBase = 10;
    int32_t m_iPairBase = 50;
    int32_t m_iTextsVisible = 0;
    int32_t m_iFinished = 0;
    int32_t m_iShownList = 0; // the pro list on the page (0-5)

private:
    void Wait();
    void Page();
    void Finish();
    void EnterPage();
    static const ScreenPhase<RankingDspMgr> kStages[];

    void NextStage(int32_t pageKind, int32_t layout);
    void Intro();
    void Title();
    void ProTimeline();
    void ProRows();
    void RookieStep();
    void PairTimeline();
    void PairRows();
    void ShowDates(const ranking::RankDate& first, const ranking::RankDate& second, int32_t parent,
                   int32_t firstElement);
    void DrawTexts();
    void CloseBar();
};

// The manager under the parent (its files loaded, the bank requested); the living one when there
// is one already.
RankingDspMgr* RankingDspMgr_Create(PnTask* parent);
// The finished flag; 1 without a manager.
int32_t RankingDspMgr_IsFinished();
void RankingDspMgr_Kill();
// The instance; null when none lives.
RankingDspMgr* RankingDspMgr_Get();
