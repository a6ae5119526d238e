// storefightvsresult.h -- CStoreFightVsResult, the result scene after each VS of an in-store fight:
// the round scores, after a later round the totals counted up, the outcome with its voice, music
// and lamps (only src/screens/notices/storefight and its tests include this)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"
#include "render/text/texttexture.h"
#include "screens/screentask.h"

// One number display: minus sign, hundreds, tens, ones, unit mark.
struct StoreFightScorePanel {
    float anchor[3] = {};
    CSpriteGroup digits;
    int32_t shown = 0;
    int32_t large = 0;
    int32_t value = 0;
    float colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t state = 0;     // 0 hidden, 1 idle, 2 appearing, 3 leaving
    int32_t highlight = 0; // 0 none, 1 winner, 2 loser
    float clock = 0.0f;
};

enum StoreFightVsOutcome : int32_t { SFVS_WIN, SFVS_LOSE, SFVS_DRAW, SFVS_UNDECIDED };

// The steps of the scene after the first round.
enum : int32_t {
    SFVS_ROUND1_OPEN = 0,   // the scene comes in: then the panels slide in with the comment
    SFVS_ROUND1_PANELS = 1, // the panels: then the round's mark
    SFVS_ROUND1_SHOW = 2,   // the scores shown: then the scene slides out
    SFVS_ROUND1_LEAVE = 3,  // the scene goes once the fade is done
};
// The steps of the scene after a later round.
enum : int32_t {
    SFVS_FINAL_OPEN = 0,         // the scene comes in: then round 1's panels and the names
    SFVS_FINAL_ROUND1_IN = 1,    // round 1's panels: then its mark and its count-up
    SFVS_FINAL_ROUND1_COUNT = 2, // round 1's scores count up (the clock runs on)
    SFVS_FINAL_ROUND1_SHOWN = 3, // round 1's scores shown: then round 2's panels
    SFVS_FINAL_ROUND2_IN = 4,    // round 2's panels: then its mark and the totals' count-up
    SFVS_FINAL_ROUND2_COUNT = 5, // the totals count up
    SFVS_FINAL_TOTAL_SHOWN = 6,  // the totals shown: then the outcome with its voice
    SFVS_FINAL_OUTCOME = 7,      // the outcome: then the fade out
    SFVS_FINAL_FADE = 8,         // the scene goes once the fade is done
};

// The scene's own clock (m_iTimer) counts whole frames from the start of round 1's count-up: the
// round-1 scores stay shown on it, across the count-up's end.
class CStoreFightVsResult : public CScreenTask<CStoreFightVsResult> {
public:
    explicit CStoreFightVsResult(PnTask* parent);
    ~CStoreFightVsResult() override;
    void Phase1Pre() override;
    void Update() override;
    void Draw() override;

    void StartResult();
    void PlayResultVoice();
    // The comment code of a round's scores (round 1) or of the totals (later rounds).
    static int32_t RoundComment(int32_t own, int32_t rival);
    static int32_t TotalComment(int32_t own, int32_t rival);

    CSpriteGroup m_Result; // 0 PtBase, 1 Round1End, 2 Round2End
    CSpriteGroup m_Marks;
    StoreFightScorePanel m_Panels[6];
    CTextTexture m_Names[2] = {};
    int32_t m_iCheerPort = -1, m_iTimpaniPort = -1, m_iGraphPort = -1;
    int32_t m_iMode = 0;
    int32_t m_iTimer = 0;
    int32_t m_iOutcome = SFVS_UNDECIDED;
    float m_fCountUp = 0.0f;
    int32_t m_aShown[2] = {};
    int32_t m_aFrom[2] = {}, m_aTo[2] = {};
    int32_t m_aRound[4] = {}; // own round 1, own round 2, rival round 1, rival round 2
    int32_t m_iNamesOn = 0;
    float m_fNamesAlpha = 0.0f;
    float m_fHitClock = 0.0f;
    int32_t m_iHitIndex = 0;
    int32_t m_iStarted = 0;

private:
    static const ScreenPhase<CStoreFightVsResult> kRound1Steps[4];
    static const ScreenPhase<CStoreFightVsResult> kFinalSteps[9];
    void Round1Open();
    void Round1Panels();
    void Round1Show();
    void Round1Leave();
    void FinalOpen();
    void FinalRound1In();
    void FinalRound1Count();
    void FinalRound1Shown();
    void FinalRound2In();
    void FinalRound2Count();
    void FinalTotalShown();
    void FinalOutcome();
    void FinalFade();
    void PlacePanels();
    void LayOut(StoreFightScorePanel& p);
    void StartCountUp(int32_t ownFrom, int32_t rivalFrom, int32_t ownTo, int32_t rivalTo);
};

CStoreFightVsResult* StoreFightVsResult_Get();
// The process-wide round-1 memory (own, rival), written by the round-1 scene.
void StoreFightVsResult_GetRound1(int32_t* own, int32_t* rival);
