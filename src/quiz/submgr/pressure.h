// pressure.h -- kind 24's sub-manager: a prize card per display position, settled after each
// question (won, kept again with its level raised, or lost), the seats' prize and penalty numbers
// and the score guide
#pragma once

#include <cstdint>

#include "quizdata/quizmgr.h"
#include "render/sprites/spritegroup.h"

class CPressureSubMgr : public CQuizSubMgr {
public:
    explicit CPressureSubMgr(PnTask* parent);
    ~CPressureSubMgr() override;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void UpdatePost() override;
    void Draw() override;
    // 51 a seat's result, 52 a seat's points, 53 the settlement; every code answers -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 19 a position's card, 20 whether the last settlement changed a card, 21 the success count.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    CSpriteGroup m_Groups[4]; // layout row 61
    int32_t m_aCards[4] = {};
    int32_t m_aLevel[4] = {};
    int32_t m_aPending[4] = {};
    int32_t m_iSoundState = 0; // 0 none, 1 card won, 2 card kept, 3 genre up
    float m_fSoundTimer = 0.0f;
    int32_t m_iChanged = 0;

private:
    void ShowPoints(int32_t pos, int32_t points);
    void Settle();
    void PlaySequence();
    int32_t SuccessCount();
};
