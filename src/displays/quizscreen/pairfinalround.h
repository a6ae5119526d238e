// pairfinalround.h -- CPairFinalRound: the doubles final round's screen layer: the four players'
// portraits photographed once into a sheet, the bout's match-up panel, the win-through challenge,
// turn markers, the two pair gauges that count to 10 with their race sounds, the winning rule's
// explanation and point-up banners; CPointUpEffect, one banner
//
//   new CPairFinalRound(gameMgr2);                 // doubles games only; bank "quiz_common_doubles"
//   PairFinalRound_Command(PAIRFINAL_MATCH_UP, n); // refused (0) unless idle
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

class CAnimTrack;
class CModelObj;

enum PairFinalCommand : int32_t {
    PAIRFINAL_MATCH_UP = 0,
    PAIRFINAL_CHALLENGE = 1,
    PAIRFINAL_TURN = 2,
    PAIRFINAL_GAUGE_L = 3,
    PAIRFINAL_GAUGE_L_HOLD = 4,
    PAIRFINAL_GAUGE_R = 5,
    PAIRFINAL_GAUGE_R_HOLD = 6,
    PAIRFINAL_GAUGES_END = 7,
    PAIRFINAL_WIN_INFO = 8,
    PAIRFINAL_POINT_UP = 9,
};

enum PairFinalState : int32_t {
    PAIRFINAL_LOADING = 0,
    PAIRFINAL_PHOTOS = 1,
    PAIRFINAL_IDLE = 2,
    PAIRFINAL_MATCH_UP_SHOW = 3,
    PAIRFINAL_MATCH_UP_IN = 4,
    PAIRFINAL_MATCH_UP_HOLD = 5,
    PAIRFINAL_MATCH_UP_OUT = 6,
    PAIRFINAL_CHALLENGE_SHOW = 7,
    PAIRFINAL_CHALLENGE_IN = 8,
    PAIRFINAL_CHALLENGE_HOLD = 9,
    PAIRFINAL_WIN_INFO_SHOW = 11,
    PAIRFINAL_WIN_INFO_IN = 12,
    PAIRFINAL_WIN_INFO_HOLD = 13,
    PAIRFINAL_WIN_INFO_OUT = 14,
};

class CPointUpEffect : public PnTask {
public:
    CPointUpEffect(PnTask* parent, int32_t pattern);
    ~CPointUpEffect() override = default;
    void Update() override;
    void Draw() override;

    int32_t m_iPattern;
    CSprite sprite;
    float m_fTime = 0.0f;
};

class CPairFinalRound : public PnTask {
public:
    explicit CPairFinalRound(PnTask* parent);
    ~CPairFinalRound() override;
    void Update() override;
    void Draw() override;
    void Draw2() override;

    // 1 taken (or ignored by rule), 0 refused or an unknown type.
    int32_t Command(int32_t type, int32_t value);
    // Member n's photograph track (0-3), or with n 10-13 member n - 10's track deleted.
    void SetMemberTrack(int32_t n);

    int32_t m_iState = PAIRFINAL_LOADING;
    float m_fTime = 0.0f;
    float m_fPrevTime = 0.0f;
    int32_t m_iLoaded = 0;
    int32_t m_iFrames = 0;
    int32_t m_iValue = 0;
    CModelObj* m_pModel = nullptr;
    CAnimTrack* m_pMemberTrack[4] = {};
    CSprite* m_pMatchUp = nullptr;
    CSprite* m_pChallenge = nullptr;
    CSprite* m_pTurn[2] = {};
    CSprite* m_pGauge[2] = {};
    CSprite* m_pWinInfo = nullptr;
    int32_t m_iGaugeCmd[2] = {};
    float m_fGaugeWait[2] = {};
    int32_t m_iGaugeHold[2] = {};
    float m_fGaugePrevFrame[2] = {};

private:
    void StateStep();
    void SetState(int32_t state);
    bool Cue(float t) const { return m_fTime >= t && t > m_fPrevTime; }
    void CreateSprites();
    void GaugeCommand(int32_t g, int32_t value, bool hold);
    int32_t GaugeStep(int32_t g);
    void ShowPanel(CSprite* s);
    void DrawSheet();
    void DrawPortraits();
};

// The live final round's command (0 without one).
int32_t PairFinalRound_Command(int32_t type, int32_t value);
CPairFinalRound* PairFinalRound_Get();
