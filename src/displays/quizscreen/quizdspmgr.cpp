// quizdspmgr.cpp -- the two-player modes' ready-made sprites: set-up, open, close, the frame
#include "displays/quizscreen/quizdspmgr.h"

#include "app/debuglog.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

// Runs a fixed set of ready-made sprites that are opened and closed by part number through one
// live manager, held in this pointer. The kParts table says which data, sound and clips a part
// uses. Open and Close only choose clips and flags; the sprites then play, loop or hide themselves
// as Update advances them, and Draw puts them on one layer. The free functions at the end forward
// to the manager and do nothing, or answer 0, without one.
CQuizDspMgr* g_pQuizDspMgr = nullptr;

namespace {

constexpr char kBank[] = "quiz_disp";
constexpr int32_t kSpriteLayer = 61;
constexpr int32_t kLayerAfter = 49; // what the draw leaves current, whatever was before
constexpr int32_t kPriority = 3000;

// A part's sprite sits in m_aSprite at the position of its row, not at its part number, so
// m_aSprite needs an entry for every row.
struct PartRow {
    int32_t part;
    const char *chart, *anim, *texture;
    int32_t initialClip;
    // The opening: its sound (null: none) and column, and how the clip goes on.
    const char* sound;
    int32_t column;
    // kEnterHold plays clip 0 and then loops clip 2; kOnceHide plays clip 0 and hides;
    // kChosenThenLoop plays the clip passed to Open and then loops clip 4. The other two ignore
    // that argument.
    enum Open { kEnterHold, kOnceHide, kChosenThenLoop } open;
    int32_t closeClip; // -1: no close
};
// The second-chance arrows come from the resident bank "quiz_common".
constexpr PartRow kParts[5] = {
    {QUIZDSP_KAITOU, "quiz_disp/PXC/Wz_Quiz_Hayaoshi", "quiz_disp/PXA/Quiz_Hayaoshi_Hayaoshi",
     "quiz_disp/TEX/Wz_Quiz_Hayaoshi", 0, "se/Joho_Open.adx", 285, PartRow::kEnterHold, 1},
    {QUIZDSP_2NDCHANCE_LTOR, "quiz_common/PXC/Wz_Quiz_2ndChance", "quiz_common/PXA/Quiz_2ndChance_LtoR",
     "quiz_common/TEX/Wz_Quiz_2ndChance", 0, nullptr, 0, PartRow::kOnceHide, -1},
    {QUIZDSP_2NDCHANCE_RTOL, "quiz_common/PXC/Wz_Quiz_2ndChance", "quiz_common/PXA/Quiz_2ndChance_RtoL",
     "quiz_common/TEX/Wz_Quiz_2ndChance", 0, nullptr, 0, PartRow::kOnceHide, -1},
    {QUIZDSP_MY_TURN, "quiz_disp/PXC/Wz_Quiz_WormEatenTurn", "quiz_disp/PXA/Wz_Quiz_WormEatenTurn_MyTurn",
     "quiz_disp/TEX/Wz_Quiz_WormEatenTurn", 4, "se/Move_To.adx", 314, PartRow::kChosenThenLoop, 3},
    {QUIZDSP_RIVAL_TURN, "quiz_disp/PXC/Wz_Quiz_WormEatenTurn", "quiz_disp/PXA/Wz_Quiz_WormEatenTurn_RivalTurn",
     "quiz_disp/TEX/Wz_Quiz_WormEatenTurn", 4, "se/Move_From.adx", 313, PartRow::kChosenThenLoop, 3},
};
constexpr int32_t kHoldClip = 2, kTurnLoopClip = 4;

// The row of a part, null for part 1 and parts outside 0-5.
const PartRow* RowOf(int32_t part)
{
    for (const PartRow& r : kParts) {
        if (r.part == part) {
            return &r;
        }
    }
    return nullptr;
}

} // namespace

CQuizDspMgr::CQuizDspMgr(PnTask* parent) : PnTask(parent)
{
    g_pQuizDspMgr = this;
    DataBankMgr_ReqLoad(kBank, 0, 0);
    // Has to come before SetUp, which fetches chart, animation and texture from the bank straight
    // away.
    DataBankMgr_Flush(); // its sprites exist from the first frame
    SetUp();
}

CQuizDspMgr::~CQuizDspMgr()
{
    DataBankMgr_ReqFree(kBank, 0);
    // QuizDspMgr_Delete clears the pointer itself, so a new manager may already be registered when
    // the old one is destroyed; the test keeps that one in place.
    if (g_pQuizDspMgr == this) {
        g_pQuizDspMgr = nullptr;
    }
}

CSprite* CQuizDspMgr::Part(int32_t part)
{
    const PartRow* r = RowOf(part);
    return r != nullptr ? &m_aSprite[r - kParts] : nullptr;
}

void CQuizDspMgr::SetUp()
{
    for (const PartRow& r : kParts) {
        CSprite& s = m_aSprite[&r - kParts];
        const CSpriteScene* anim = DataBankMgr_GetPxa(r.anim);
        // A missing animation is only logged, and the loop goes on to the remaining parts.
        if (anim == nullptr) {
            DebugLog("QuizDspMgr: %s missing", r.anim);
        }
        s.Setup(DataBankMgr_GetPxc(r.chart), anim, DataBankMgr_GetTex(r.texture), 1, 1.0f, 5000);
        s.SetClip(r.initialClip);
        s.SetPriority(kPriority);
        s.SetFrame(0.0f);
        s.Evaluate(0);
        s.SetVisible(0);
    }
    m_iSetUp = 1;
}

void CQuizDspMgr::Open(int32_t part, int32_t clip)
{
    const PartRow* r = RowOf(part);
    if (r == nullptr) {
        return;
    }
    if (r->sound != nullptr) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), r->sound, 2, r->column, 512.0f, 0);
    }
    CSprite& s = m_aSprite[r - kParts];
    // Opening restarts the part from frame 0 even when it is already showing. Dropping the queued
    // clip and setting auto-hide anew below also overrides a close still in progress.
    s.SetFrame(0.0f);
    s.SetVisible(1);
    s.SetLoop(1);
    s.ClearNextClip();
    switch (r->open) {
    case PartRow::kEnterHold:
        s.SetAutoHide(0);
        s.SetClip(0);
        s.SetNextClip(kHoldClip);
        s.SetNextClipLoop(1);
        break;
    case PartRow::kOnceHide:
        s.SetClip(0);
        s.SetAutoHide(1);
        break;
    case PartRow::kChosenThenLoop:
        s.SetAutoHide(0);
        s.SetClip(clip);
        s.SetNextClip(kTurnLoopClip);
        s.SetNextClipLoop(1);
        break;
    }
}

void CQuizDspMgr::Close(int32_t part)
{
    const PartRow* r = RowOf(part);
    // The second-chance arrows have no closing clip, so closing them does nothing; they hide by
    // themselves after clip 0.
    if (r == nullptr || r->closeClip < 0) {
        return;
    }
    CSprite& s = m_aSprite[r - kParts];
    s.SetClip(r->closeClip);
    s.SetFrame(0.0f);
    // Without this the loop clip queued by Open would follow the closing clip: the first row would
    // go from clip 1 back to clip 2 instead of hiding.
    s.ClearNextClip();
    s.SetAutoHide(1);
}

void CQuizDspMgr::Update()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (!m_iSetUp) {
        SetUp();
    }
    for (CSprite& s : m_aSprite) {
        s.UpdateScaled(1.0f);
        s.Evaluate(0);
    }
}

void CQuizDspMgr::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    DrawLayer_Select(kSpriteLayer);
    for (CSprite& s : m_aSprite) {
        s.Draw(nullptr);
    }
    DrawLayer_Select(kLayerAfter);
}

int32_t QuizDspMgr_Create(PnTask* parent)
{
    if (g_pQuizDspMgr != nullptr) {
        return 0;
    }
    // The result is not stored here because the constructor registers the object in g_pQuizDspMgr.
    new CQuizDspMgr(parent);
    return 1;
}

int32_t QuizDspMgr_Delete()
{
    if (g_pQuizDspMgr == nullptr) {
        return 0;
    }
    g_pQuizDspMgr->Kill();
    // Cleared at once, so later calls see no manager even if the killed task has not been
    // destroyed yet.
    g_pQuizDspMgr = nullptr;
    return 1;
}

void QuizDspMgr_Open(int32_t part, int32_t clip)
{
    if (g_pQuizDspMgr == nullptr) {
        DebugLog("g_pQuizDspMgr == NULL");
        return;
    }
    g_pQuizDspMgr->Open(part, clip);
}

void QuizDspMgr_Close(int32_t part)
{
    if (g_pQuizDspMgr == nullptr) {
        DebugLog("g_pQuizDspMgr == NULL");
        return;
    }
    g_pQuizDspMgr->Close(part);
}

// Reports visibility, so a part still counts as open while its closing clip plays. An unknown part
// gives 0.
int32_t QuizDspMgr_IsOpen(int32_t part)
{
    const CSprite* s = g_pQuizDspMgr != nullptr ? g_pQuizDspMgr->Part(part) : nullptr;
    return s != nullptr && s->IsVisible() ? 1 : 0;
}
