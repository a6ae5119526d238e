// fourstartmarks.h -- a seat's special marks beside its name plate on the match
// composition: the pro-ranking badge with its position, up to four ranker marks and the titles
// that come with them
#pragma once

#include <cstdint>

#include "displays/plates/titleplate.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

struct SpecialPlayerInfo {
    int32_t markCount = 0;
    int32_t titleCount = 0;
    // 0 none; 1-28 ranker pictures 1-28; 30, 31 the prefecture marks; 32 ranker picture 29. Entry 0
    // stays 0 beside a pro badge, whose title it holds.
    uint16_t markKind[4] = {};
    uint16_t titleId[4] = {};
    int32_t prefecture = 0;
    uint16_t proKind = 0; // 0 none, 1-3
    uint16_t proTitleId = 0;
    uint16_t proPosition = 0;
    uint16_t proLevel = 0; // 0-5
};

// The marks' phases: the bank, the marks one by one, idle for a mode, the titles, the
// close and the final close, done.
enum SpecialPlayerPhase : int32_t {
    SPMARKS_LOAD = 0,
    SPMARKS_MARKS = 1,
    SPMARKS_IDLE = 2,
    SPMARKS_TITLES = 3,
    SPMARKS_CLOSE = 4,
    SPMARKS_FINAL_CLOSE = 5,
    SPMARKS_DONE = 6,
};

class CFourStartSpecialPlayer : public CPhaseTask<CFourStartSpecialPlayer> {
public:
    static constexpr int32_t kSprites = 6;
    explicit CFourStartSpecialPlayer(PnTask* parent);
    ~CFourStartSpecialPlayer() override;
    void Update() override;
    void Draw() override;
    void SetInfo(const SpecialPlayerInfo* info);
    // Modes 1 (titles), 2 (close), 3 (final close), taken only while idle (phase 2).
    void SetMode(int32_t mode);
    // Waiting for a mode, or done.
    bool IsIdle() const { return m_Phase.Phase() == SPMARKS_IDLE || m_Phase.Phase() == SPMARKS_DONE; }

    void BuildSprites();
    // The phases' steps, in the order of their table.
    void Load();
    void ShowMarks();
    void ShowTitles();
    void CloseMarks();
    bool IsProBadge(int32_t mark) const { return mark == 0 && m_Info.proKind != 0; }
    CSprite* Mark(int32_t j) { return m_bHas[j + 2] ? &m_Sprite[j + 2] : nullptr; }

    int32_t m_iMark = 0;
    int32_t m_iSeat = 0;
    SpecialPlayerInfo m_Info;
    CSprite m_Sprite[kSprites];
    bool m_bHas[kSprites] = {};
    int32_t m_iOffset[kSprites] = {-262, -272, -264, -264, -264, -264};
    CTitlePlate m_Title[4];
};
