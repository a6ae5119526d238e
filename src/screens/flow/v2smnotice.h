// v2smnotice.h -- the special-match notice of the match composition: a banner with its jingle and
// the announcer's line, and for the limited special match the prize that can be won
#pragma once

#include <cstdint>

#include "displays/widgets/itemmgr.h"
#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"
#include "screens/screentask.h"

// The notice's phases.
enum SmNoticePhase : int32_t {
    SMNOTICE_LOAD = 0,
    SMNOTICE_PRIZE = 1,
    SMNOTICE_BANNER = 2,
    SMNOTICE_LINE = 3,
    SMNOTICE_OUT = 4,
    SMNOTICE_DONE = 5,
};

class CV2SmNotice : public CPhaseTask<CV2SmNotice> {
public:
    static constexpr int32_t kBlockWords = 11;
    explicit CV2SmNotice(PnTask* parent);
    ~CV2SmNotice() override;
    void Update() override;
    void Draw() override;
    // The special match's state block (kind, sub kind, ..., prize kinds, ids by sex); null: none.
    void SetBlock(const int32_t* block);
    bool IsEnd() const { return m_Phase.Phase() >= SMNOTICE_DONE; }

    void BuildSprite();
    // The phases' steps, in the order of their table.
    void Load();
    void LoadPrize();
    void ShowBanner();
    void SayLine();
    void LineSaid();
    void CloseBanner();
    // The own player's character sex (0 without player data): which prize of the block is offered.
    static int32_t OwnSex();

    int32_t m_Block[kBlockWords] = {};
    CSprite m_Sprite;
    bool m_bSprite = false;
    char m_szPrize[64] = {};
    int32_t m_iPort = -1;
    int32_t m_iPrizeKind = 0;
    CPrizeItem m_Prize;
    bool m_bPicture = false;
    bool m_bChallenge = false; // the challenge's sound played in the banner
};
