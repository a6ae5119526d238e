// inflation.h -- kind 8's sub-manager: the ordering quiz's point counter of the match, shown times
// 5 as a number in the middle of the screen that grows with it
#pragma once

#include <cstdint>

#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"

class CInflationSubMgr : public CQuizSubMgr {
public:
    explicit CInflationSubMgr(PnTask* parent);
    ~CInflationSubMgr() override = default;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Phase1Pre() override;
    void Draw() override;
    // 29 counts, 30 shows, 31 hides (0); else -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 11: the counter; else -1.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;
    // The drawn scale: 1 + 0.1 per count, at most 2.
    float Scale() const;

    int32_t m_iSetUp = 0;
    int32_t m_iCounter = 0;
    CSprite m_Number;

private:
    void SetUp();
};
