// technical.h -- the buzzer kinds' sub-managers: the technical reveal patterns of a match (kind
// 10) and, built on them, the per-seat miss and penalty displays with the final-round ranking
// (kinds 16, 20-22, 28, 35, 38-40)
#pragma once

#include <cstdint>

#include "quizdata/quizmgr.h"
#include "render/sprites/spritegroup.h"

// The two reveal patterns (0-5) of the match and the quiz from which the second holds. They are
// drawn from the match's global seed, so every quiz of the match and every cabinet gets the same
// ones although each quiz makes a new object.
class CTechnicalSubMgr : public CQuizSubMgr {
public:
    explicit CTechnicalSubMgr(PnTask* parent);
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Update() override {}
    void Draw() override {}
    // 0: the patterns drawn from seed a. Every code answers -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 12: the switch quiz (99999 without a switch; b != 0 stores b); 13: the pattern of the
    // current quiz + a; else -1.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    int32_t m_iSeed = 0;
    int32_t m_iSwitchQuiz = 3;
    int32_t m_iFirstPattern = 0;
    int32_t m_iSecondPattern = 2;

private:
    void DrawPatterns(int32_t seed);
};

// Per display position 0-3: a miss flag, a miss counter and questions to sit out; the penalty
// displays; in the final round the ranking with its sound. Every query answers 0 while kind 35
// runs.
class CKachikoshiSubMgr : public CTechnicalSubMgr {
public:
    CKachikoshiSubMgr(PnTask* parent, int32_t kind);
    ~CKachikoshiSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Update() override;
    void Draw() override;
    // 32-41 here (then the technical command as well); the others the technical command only.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 14 penalty time of a miss count, 15 a position's miss count, 16 its questions to sit out.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    CSpriteGroup m_FinalGroup;
    CSpriteGroup m_SeatGroups[4];
    int32_t m_aMissFlag[4] = {};
    int32_t m_aMissCounter[4] = {};
    int32_t m_aSitOut[4] = {};
    int32_t m_iIsFinal = 0;
    float m_fRankingTimer = 0.0f;

private:
    void CountMiss(int32_t pos);
    void ShowRanking(int32_t rank, int32_t winner);
    void ShowPenalty(int32_t code, int32_t pos, int32_t b);
    int32_t PenaltyTime(int32_t misses);
};
