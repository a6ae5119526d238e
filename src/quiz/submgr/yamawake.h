// yamawake.h -- kind 27's sub-manager: the divide quiz's next question level, a flag and a
// one-time chance per party member, and the seats' gloves, penalty marks and used marks
#pragma once

#include <cstdint>

#include "quizdata/quizmgr.h"
#include "render/sprites/sprite.h"

class CYamawakeSubMgr : public CQuizSubMgr {
public:
    explicit CYamawakeSubMgr(PnTask* parent);
    ~CYamawakeSubMgr() override = default;
    static CQuizSubMgr* Create(PnTask* parent, int32_t kind);

    void Update() override;
    void Draw() override;
    // 71-76; every code answers -1.
    int32_t Command(int32_t code, int32_t a, int32_t b) override;
    // 36 next level, 37 level, 38 a member's flag, 39 set flags, 40 a member's chance, 41 status.
    int32_t Query(int32_t code, int32_t a, int32_t b) override;

    int32_t m_iLevel = -1;
    int32_t m_iLastResult = 0;
    int32_t m_iReportCount = 0;
    int32_t m_iReady = 0;
    int32_t m_iStatusReady = 0, m_iStatusAsked = 0;
    int32_t m_aChance[4] = {1, 1, 1, 1};
    int32_t m_aFlags[4] = {};
    CSprite m_GloveNull;
    CSprite m_aGloves[4];
    CSprite m_PosMarker;
    CSprite m_aPenaltyMarks[4];
    CSprite m_aUsedMarks[4];

private:
    void SetUp();
    // The member whose marks a display position shows.
    int32_t MemberAt(int32_t pos) const;
    void PlayGloves(int32_t a, int32_t b);
    void ShowPenaltyMarks(int32_t a);
    void ShowUsedMarks(int32_t a);
    int32_t NextLevel(int32_t last, int32_t league);
    int32_t SetFlags() const;
};
