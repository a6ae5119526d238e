// pairbakuha.h -- kind 34's sub-manager: the doubles explosion field (one fuse gauge between the
// pairs' bombs, the fire, threshold cards, bomb warnings, chance and pinch notices, penalty
// banners, the blast, two fuse counters and the result board)
//
// Positions are gauge units: 0 the centre, positive towards the rival pair's bomb. The mode moves
// the fire (commands 5, 6, 8) and reads which threshold was crossed; the field decides nothing.
#pragma once

#include <cstdint>

#include "quiz/modes/digitcounter.h"
#include "quiz/submgr/pairresult.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"

class CPairBakuhaSubMgr : public CQuizSubMgr {
public:
    explicit CPairBakuhaSubMgr(PnTask* parent);
    ~CPairBakuhaSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Update() override;
    void Draw() override;
    // The codes of the field's table; 0 for unknown ones.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;

    struct Bomb {
        CSprite sprite;
        CSprite flash;
        int32_t state = -1;
    };
    struct Timed {
        int32_t state = 0;
        float time = 0.0f;
        float prev = 0.0f;
    };
    enum Card : int32_t { OWN1, OWN2, RIVAL1, RIVAL2, BASE, OWN_GAUGE, RIVAL_GAUGE, OWN_DOWN, RIVAL_DOWN, CARDS };

    int32_t m_bLoaded = 0;
    int32_t m_abFlag[6] = {}; // +T1 +T2 +T3, -T1 -T2 -T3
    int32_t m_iP = 0;         // committed
    int32_t m_iD = 0;         // drawn, relative to P
    int32_t m_iF = 0;         // target, relative to P
    int32_t m_iM = 0;         // this question's move, relative to P
    Bomb m_Bombs[2];          // own, rival
    CSprite m_Cards[CARDS];
    CSprite m_Fire;
    CDoublesResultDisplay m_Result;
    CQuizDigitCounter m_Counters[2];
    CSprite m_Plates[2];
    int32_t m_aiCounterValue[2] = {}; // what the fuse counters show
    CSprite m_Notice;
    int32_t m_iNoticeKind = 0; // 1 pinch, 2 chance
    int32_t m_iNoticePort = -1;
    float m_fNoticeRepeat = 0.0f;
    CSprite m_Banner;
    Timed m_BannerState;
    CSprite m_Penalty;
    Timed m_PenaltyState;
    int32_t m_iPenaltyNumber = 0;
    CSprite m_Blasting;
    CSprite m_Cover;
    int32_t m_iCoverMode = 0;
    Timed m_Chance;
    Timed m_Pinch;
    int32_t m_aiT[3] = {}; // T1 T2 T3
    int32_t m_aiPlatePriority[4] = {};
    int32_t m_bActive = 0;
    int32_t m_bBlastReset = 0;
    int32_t m_bFastFire = 0;

    int32_t Length() const { return m_aiT[2]; }
    // The crossing a move to N reports (0-6, 3 for none), its flag set.
    int32_t CheckThreshold(int32_t n);

private:
    void ReadLength();
    void SetupSprites();
    void ResetField();
    void DrawGauge(int32_t shown, int32_t goal);
    void Settle();
    void Blast(int32_t bomb);
    void SetBomb(Bomb& b, int32_t state);
    void StopNotice();
    void HideCover();
    void StartNotice(const char* anim, const char* sound, int32_t column, int32_t kind);
    void UpdateNotices();
    void MoveFire(float d);
};
