// storefightvsresult.h -- CStoreFightVsResult, the result scene after each VS of an in-store fight:
// the round scores, after a later round the totals counted up, the outcome with its voice, music
// and lamps (only src/screens/notices/storefight and its tests include this)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/spritegroup.h"
#include "render/text/texttexture.h"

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

class CStoreFightVsResult : public PnTask {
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
    int32_t m_iStep = 0;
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
    void Step();
    void PlacePanels();
    void LayOut(StoreFightScorePanel& p);
    void StartCountUp(int32_t ownFrom, int32_t rivalFrom, int32_t ownTo, int32_t rivalTo);
};

CStoreFightVsResult* StoreFightVsResult_Get();
// The process-wide round-1 memory (own, rival), written by the round-1 scene.
void StoreFightVsResult_GetRound1(int32_t* own, int32_t* rival);
