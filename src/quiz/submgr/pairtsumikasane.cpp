// pairtsumikasane.cpp -- kind 33's sub-manager: the turn-order sign of the doubles stacking quiz
//
// The sign shows, for the own pair and for the other pair, which member answers first. It keeps no
// order of its own: every question start reads it from the game, which the turn-change screen set.
#include "game/game.h"
#include "quiz/submgr/internal/subparts.h"
#include "quiz/submgr/pairsubmgr.h"
#include "render/layers/drawlayer.h"

namespace {
constexpr char kChart[] = "quiz_pair_tsumikasane/PXC/Wzv3_Quiz_Doubles_Tumi";
constexpr char kAnim[] = "quiz_pair_tsumikasane/PXA/Quiz_Doubles_Tumi_Turn";
constexpr char kTexture[] = "quiz_pair_tsumikasane/TEX/Wzv3_Quiz_Doubles_Tumi";
constexpr int32_t kPriority = 7002;
constexpr int32_t kLayer = 61;
// Cells of the sign: the own pair's order, the other pair's; the in and hold clips posed at their
// last frames, then the idle loop; the out clip.
constexpr int32_t kOwnOrderClip = 5, kOtherOrderClip = 6, kInClip = 0, kHoldClip = 3, kIdleClip = 2, kOutClip = 1;

void Pose(CSprite& s, int32_t clip, float frame)
{
    s.SetClip(clip);
    s.SetFrame(frame);
    s.Evaluate(0);
}
} // namespace

CPairTsumikasaneSubMgr::CPairTsumikasaneSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    subparts::Setup(&m_TurnSprite, kChart, kAnim, kTexture, kPriority);
}

CPairTsumikasaneSubMgr::~CPairTsumikasaneSubMgr() = default;

CQuizSubMgr* CPairTsumikasaneSubMgr::Create(PnTask* parent, int32_t) { return new CPairTsumikasaneSubMgr(parent); }

void CPairTsumikasaneSubMgr::UpdatePost() { m_TurnSprite.UpdateScaled(1.0f); }

void CPairTsumikasaneSubMgr::Draw()
{
    DrawLayer_Select(kLayer);
    if (m_bShown) {
        m_TurnSprite.Draw(nullptr);
    }
}

int32_t CPairTsumikasaneSubMgr::Command(int32_t code, int32_t, int32_t)
{
    switch (code) {
    case 1:
        Pose(m_TurnSprite, kOwnOrderClip, Game_GetPairTurn(0) ? 0.0f : 1.0f);
        Pose(m_TurnSprite, kOtherOrderClip, Game_GetPairTurn(2) ? 0.0f : 1.0f);
        for (int32_t clip : {kInClip, kHoldClip}) {
            m_TurnSprite.SetClip(clip);
            Pose(m_TurnSprite, clip, float(m_TurnSprite.GetClipLength()));
        }
        Pose(m_TurnSprite, kIdleClip, 0.0f);
        m_bShown = 1;
        return 0;
    case 83:
        Pose(m_TurnSprite, kOutClip, 0.0f);
        m_bShown = 0;
        return 0;
    default: return -1;
    }
}

int32_t CPairTsumikasaneSubMgr::Query(int32_t, int32_t, int32_t) { return 0; }
