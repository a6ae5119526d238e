// yamawake.cpp -- the divide quiz's level, member flags and chances, and its seat marks
#include "quiz/submgr/yamawake.h"

#include <algorithm>

#include "app/modecontrol.h"
#include "displays/plates/nameplate.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "game/gamemgr.h"
#include "gameparam/gameparam.h"
#include "host/log/vqlog.h"
#include "quiz/submgr/internal/subparts.h"
#include "render/layers/drawlayer.h"
#include "resource/databank.h"

namespace {

// Answers numbered commands and queries for one quiz object and shows its state on four display
// positions. Commands 71, 72 and 76 change the state; 73 to 75 only start sprite animations, the
// marks by reading the state back through Query. Query 36 works out a new level and stores it, so
// it is no plain read. Flags and chances are indexed by member but sprites by position, and
// MemberAt joins the two. Update builds the sprites once the bank is loaded, and Draw shows
// nothing before that.
constexpr char kBank[] = "quiz_divide";
constexpr char kChart[] = "quiz_divide/PXC/Wzv2_Quiz_Yamawake";
constexpr char kTexture[] = "quiz_divide/TEX/Wzv2_Quiz_Yamawake";
constexpr int32_t kLayer = 61;
constexpr int32_t kDivideKind = 27;
constexpr int32_t kDivideKindPlate = 7;
constexpr int32_t kGameMode = 3;
constexpr int32_t kMinLevel = 1, kMaxLevel = 5;
// Element of the glove carrier that places glove i.
constexpr int32_t kGloveElement[4] = {4, 1, 2, 3};
// The seat reaction sent when a penalty mark closes.
constexpr int32_t kMarkClosedReaction = 1100;

void SetUpSprite(CSprite* s, const char* anim, int32_t priority, int32_t clip)
{
    subparts::SetupHidden(s, kChart, anim, kTexture, priority, clip);
}

} // namespace

// Plates are switched once, at construction: a position that has no plate at this moment is passed
// over and not tried again here.
CYamawakeSubMgr::CYamawakeSubMgr(PnTask* parent) : CQuizSubMgr(parent)
{
    for (int32_t id = 0; id < 4; id++) {
        if (CNamePlateV2* plate = ScrDspMgr_FindNamePlate(id, 1)) {
            plate->ChangeKind(kDivideKindPlate);
        }
    }
    VqLogDebug("YAMAWAKE_SUBMGR CONST INIT COMPLETE");
}

CQuizSubMgr* CYamawakeSubMgr::Create(PnTask* parent, int32_t) { return new CYamawakeSubMgr(parent); }

void CYamawakeSubMgr::SetUp()
{
    SetUpSprite(&m_GloveNull, "quiz_divide/PXA/Quiz_Yamawake_PunchingGlove_Null", 3990, 0);
    SetUpSprite(&m_PosMarker, "quiz_divide/PXA/Quiz_Yamawake__Pos_Yamawake", 3990, 0);
    for (int32_t i = 0; i < 4; i++) {
        SetUpSprite(&m_aGloves[i], "quiz_divide/PXA/Quiz_Yamawake_PunchingGlove", 3998, 2);
        // Glove 0 hangs on carrier element 4 and gloves 1 to 3 on elements 1 to 3, whereas both
        // kinds of mark use element i of the position marker directly.
        m_aGloves[i].AttachTo(&m_GloveNull, kGloveElement[i]);
        SetUpSprite(&m_aPenaltyMarks[i], "quiz_divide/PXA/Quiz_Yamawake_Yamawake_Penalty", 3988, 0);
        m_aPenaltyMarks[i].AttachTo(&m_PosMarker, i);
        SetUpSprite(&m_aUsedMarks[i], "quiz_divide/PXA/Wzv2_Yamawake_used", 3986, 2);
        m_aUsedMarks[i].AttachTo(&m_PosMarker, i);
    }
}

int32_t CYamawakeSubMgr::MemberAt(int32_t pos) const
{
    // The result goes straight into Query, whose seat check turns a number that is no seat into
    // flag 0 or chance -1, so neither kind of mark opens for it.
    return ModeControl_GetMode() == kGameMode ? Game_PosToMemberNo2(pos) : pos;
}

int32_t CYamawakeSubMgr::SetFlags() const
{
    return int32_t(std::count_if(m_aFlags, m_aFlags + 4, [](int32_t f) { return f != 0; }));
}

int32_t CYamawakeSubMgr::Command(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    case 71:
        if (subparts::IsSeat(a)) {
            // Stored as 0 or 1 whatever b is, because Query 38 hands the value out unchanged: b =
            // 7 reads back as 1.
            m_aFlags[a] = b != 0 ? 1 : 0;
        }
        break;
    case 72:
        m_iLastResult = a;
        m_iReportCount++;
        // A report counts as an answer only if query 41 was asked before it. A report that comes
        // first copies 0 here, and the asker waits for the next one.
        m_iStatusReady = m_iStatusAsked;
        VqLogDebug("YAMAWAKE_SUBMGR NEXTQUIZ_STATUS %i,%i,%i,%i", m_aFlags[0], m_aFlags[1], m_aFlags[2], m_aFlags[3]);
        break;
    case 73: PlayGloves(a, b); break;
    case 74: ShowPenaltyMarks(a); break;
    case 75: ShowUsedMarks(a); break;
    case 76:
        // The chance starts at 1 and stops at 0, so a repeated command cannot push it to -1, the
        // answer query 40 keeps for a number that is no seat.
        if (subparts::IsSeat(a) && m_aChance[a] > 0) {
            m_aChance[a]--;
        }
        break;
    default: break;
    }
    return -1;
}

void CYamawakeSubMgr::PlayGloves(int32_t a, int32_t b)
{
    switch (a) {
    case 0:
        // Tested before the loop, since PlayIn makes glove 0 visible and the plate effects would
        // then not be reset.
        if (!m_aGloves[0].IsVisible()) {
            GameMgr2_ResetPlateEffects(0);
        }
        for (CSprite& g : m_aGloves) {
            // Gloves already shown are left alone, so repeating the command does not restart their
            // entrance.
            if (!g.IsVisible()) {
                subparts::PlayIn(&g);
            }
        }
        break;
    case 1:
        for (CSprite& g : m_aGloves) {
            subparts::PlayOut(&g);
        }
        break;
    case 2:
        if (subparts::IsSeat(b)) {
            subparts::PlayOnce(&m_aGloves[b], 3, 2);
        }
        break;
    case 3:
        for (CSprite& g : m_aGloves) {
            subparts::PlayOnce(&g, 4, 2);
        }
        break;
    default: break;
    }
}

void CYamawakeSubMgr::ShowPenaltyMarks(int32_t a)
{
    for (int32_t i = 0; i < 4; i++) {
        CSprite& mark = m_aPenaltyMarks[i];
        const int32_t flagged = Query(38, MemberAt(i), 0);
        // Opening needs a set flag and closing a cleared one, so the caller must send command 71
        // before 74. A mark whose flag is still set ignores a = 1.
        if (a == 0 && !mark.IsVisible() && flagged) {
            subparts::PlayIn(&mark);
        } else if (a == 1 && mark.IsVisible() && !flagged) {
            subparts::PlayOut(&mark);
            const int32_t reaction[5] = {kMarkClosedReaction, 0, 0, 0, 0};
            // Sent only in the closing branch, once per mark that closes, to the slot of the
            // display position and not of the member: position 1 uses slot 71.
            ScrDspMgr_Request(70 + i, 3, reaction);
        }
    }
}

void CYamawakeSubMgr::ShowUsedMarks(int32_t a)
{
    for (int32_t i = 0; i < 4; i++) {
        CSprite& mark = m_aUsedMarks[i];
        // Opens only for a chance of exactly 0. Unlike the penalty marks, closing below does not
        // look at the member's state again.
        if (a == 0 && !mark.IsVisible() && Query(40, MemberAt(i), 0) == 0) {
            subparts::PlayIn(&mark);
        } else if (a == 1 && mark.IsVisible()) {
            subparts::PlayOut(&mark);
        }
    }
}

// Picks the level in three ways: the row's lowest before any report, even for the last question; a
// fixed level for the last question; otherwise a step from the stored level. The step is applied
// on each call, so asking twice after one report moves the level twice; query 37 reads it without
// moving it.
int32_t CYamawakeSubMgr::NextLevel(int32_t last, int32_t league)
{
    // The levels with a positive ratio in the league's row (both 0 when none).
    const int32_t lo = GameParam_GetQueLvRatio4PMinLevel(kDivideKind, league);
    const int32_t hi = GameParam_GetQueLvRatio4PMaxLevel(kDivideKind, league);
    if (m_iReportCount == 0) {
        m_iLevel = lo;
    } else if (last != 0) {
        m_iLevel = GameParam_GetYamawakeLastQueLv(league);
    } else {
        // More set flags select a lower column: none gives 3, two give 1, and four would give -1,
        // which the clamp lifts to 0.
        const int32_t column = std::clamp(3 - SetFlags(), 0, 3);
        // With level 2, a matrix entry of +1 and a row of 2 to 4 this gives 3; from 4 it stays 4.
        // std::clamp requires lo not to exceed hi.
        m_iLevel = std::clamp(m_iLevel + GameParam_GetYamawakeQueLvMat(m_iLastResult, column), lo, hi);
    }
    // Covers the branches that skip the clamp above and a row without ratios, whose bounds are
    // both 0: a level of 0 becomes 1.
    m_iLevel = std::clamp(m_iLevel, kMinLevel, kMaxLevel);
    return m_iLevel;
}

int32_t CYamawakeSubMgr::Query(int32_t code, int32_t a, int32_t b)
{
    switch (code) {
    case 36: return NextLevel(a, b);
    case 37: return m_iLevel;
    case 38: return subparts::IsSeat(a) ? m_aFlags[a] : 0;
    case 39: return SetFlags();
    case 40: return subparts::IsSeat(a) ? m_aChance[a] : -1;
    case 41:
        if (m_iStatusReady) {
            return 1;
        }
        // Asking leaves a note that the next report turns into readiness. Neither field is cleared
        // afterwards, so once the answer is 1 it stays 1.
        m_iStatusAsked = 1;
        return 0;
    default: return -1;
    }
}

void CYamawakeSubMgr::Update()
{
    // Checked on each update because the sprites need the bank's chart, animations and textures;
    // until it is loaded, nothing is set up or advanced.
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (!m_iReady) {
        SetUp();
        m_iReady = 1;
        VqLogDebug("YAMAWAKE_SUBMGR SPR INIT COMPLETE");
        // The sprites are first advanced on the following update, not on the one that sets them
        // up.
        return;
    }
    for (int32_t i = 0; i < 4; i++) {
        for (CSprite* s : {&m_aGloves[i], &m_aPenaltyMarks[i], &m_aUsedMarks[i]}) {
            s->UpdateScaled(1.0f);
            s->Evaluate(0);
        }
    }
}

void CYamawakeSubMgr::Draw()
{
    const int32_t old = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    if (m_iReady) {
        for (int32_t i = 0; i < 4; i++) {
            m_aPenaltyMarks[i].Draw(nullptr);
            m_aGloves[i].Draw(nullptr);
            m_aUsedMarks[i].Draw(nullptr);
        }
    }
    // Restored even when nothing was drawn, so that later drawing lands on the layer the caller
    // had selected.
    DrawLayer_Select(old);
}
