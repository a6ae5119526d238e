// bakuha.h -- kind 2's sub-manager: the two-player explosion field (fuse gauge, fire, bombs,
// moving-flame notices, four bonus cards and their 5-point awards, two fuse-length counters)
//
// The fire position runs from -3 (the own bomb, shown left) to +3 (the rival's); the mode moves
// it (commands 2, 5, 6) and asks whether it reached an end or a card (queries 2-5).
#pragma once

#include <cstdint>

#include "quiz/modes/digitcounter.h"
#include "quizdata/quizmgr.h"
#include "render/sprites/spritegroup.h"

class CBakuhaSubMgr : public CQuizSubMgr {
public:
    explicit CBakuhaSubMgr(PnTask* parent);
    ~CBakuhaSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Phase1Pre() override;
    void Draw() override;
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    struct Award {
        int32_t active;
        float delay;  // frames
        int32_t side; // 0 rival, 1 own
        int32_t points;
    };

    CSpriteGroup m_Sprites; // layout row 30
    CQuizDigitCounter m_OwnCounter, m_RivalCounter;
    float m_fCommitted = 0.0f; // P
    float m_fImmediate = 0.0f; // B
    float m_fPrevImmediate = 0.0f;
    float m_fAnimated = 0.0f; // A', following A
    float m_fTarget = 0.0f;   // A
    float m_fShown = 0.0f;    // P + B + A' truncated to hundredths
    float m_fTime = 0.0f;
    int32_t m_aDanger[2] = {};
    int32_t m_aFlame[2] = {};
    float m_fAlpha = 0.0f;
    float m_fAlphaSpeed = -0.1f;
    float m_fNextSound = 90.0f;
    int32_t m_iExploding = -1;
    int32_t m_aBonus[4] = {};
    int32_t m_iSkipFirstDraw = 1;
    Award m_aAwards[10] = {};

private:
    float Drawn() const { return m_fCommitted + m_fImmediate + m_fAnimated; }
    void ReturnCards();
    void EndExplosion();
    void Explode(int32_t bomb);
    void TakeCard(int32_t card);
    void PayAwards(float dt);
    void ShowPosition(float x, float y);
    void ShowFrames(float x, float y);
    void ShowDanger();
    void PlayFlameSounds();
    void ShowFlameNotices();
};
