// doublespages.cpp -- the pair information page and the first-information pages: slide in, stand
// ten seconds or until skipped, slide out
#include "screens/doubles/doublespages.h"

#include "app/frametimer.h"
#include "displays/quizscreen/screenhelpers.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"
#include "screens/flow/skipbar.h"

namespace {

constexpr int32_t kLayer = 61;
constexpr int32_t kDrawPriority = 2000;
constexpr float kSlideIn = 30.0f, kStand = 600.0f;

constexpr char kInfoBank[] = "pair_info";
constexpr char kInfoChart[] = "pair_info/PXC/Wzv3_Doubles_Pair_Info_01";
constexpr char kInfoAnim[] = "pair_info/PXA/Wzv3_Doubles_Pair_Info_01";
constexpr char kInfoTexture[] = "pair_info/TEX/Wzv3_Doubles_Pair_Info_01";
constexpr float kInfoSkipBarAt = 40.0f, kInfoSlideOut = 60.0f;

constexpr char kFirstBank[] = "doubles_result";
struct FirstAssets {
    const char *chart, *anim, *texture;
};
const FirstAssets kFirst[2] = {
    {"doubles_result/PXC/Wzv3_1stInfo_Pair", "doubles_result/PXA/1stInfo_Pair", "doubles_result/TEX/Wzv3_1stInfo_Pair"},
    {"doubles_result/PXC/Wzv3_1stInfo_Affinity", "doubles_result/PXA/1stInfo_Affinity",
     "doubles_result/TEX/Wzv3_1stInfo_Affinity"},
};
constexpr char kTouchGroup[] = "gameresult/first_message";
constexpr float kFirstLoadHold = 15.0f;

enum { CLIP_IN = 0, CLIP_OUT = 1, CLIP_STAND = 2, CLIP_DECIDED = 3 };

void Play(const char* path, int32_t column) { SoundMgr_PlayPort(SoundMgr_GetPortSe(), path, 2, column, 512.0f, 0); }
void Kikon() { Play("se/Kikon.adx", 294); }

} // namespace

// ---- the page base

template <class T>
CDoublesSpritePage<T>::CDoublesSpritePage(PnTask* parent, const char* bank) : CScreenTask<T>(parent), m_pBank(bank)
{
    SkipBar_Reset();
    this->HoldBank(bank);
}

template <class T>
bool CDoublesSpritePage<T>::Entry()
{
    if (Entered()) {
        return false;
    }
    m_iEntered = this->m_Phase.Phase();
    return true;
}

template <class T>
bool CDoublesSpritePage<T>::Load(const char* chart, const char* anim, const char* texture)
{
    if (m_iSpriteReady != 0 || !DataBankMgr_IsLoaded(m_pBank)) {
        return false;
    }
    m_Sprite.Setup(DataBankMgr_GetPxc(chart), DataBankMgr_GetPxa(anim), DataBankMgr_GetTex(texture), 1, 1.0f, 5000);
    m_Sprite.BindElements();
    m_Sprite.SetFrame(0.0f);
    m_Sprite.SetLoop(0);
    m_Sprite.SetSpeed(1.0f);
    m_Sprite.SetPriority(kDrawPriority);
    m_Sprite.SetVisible(0);
    m_iSpriteReady = 1;
    this->m_Phase.Go(this->m_Phase.Phase()); // frames from the set-up on (no change: its steps, enter untouched)
    m_iEntered = this->m_Phase.Phase();
    return true;
}

template <class T>
void CDoublesSpritePage<T>::End()
{
    if (Entry()) {
        SkipBar_Close(0);
    } else {
        this->m_iDone = 1;
    }
}

template <class T>
void CDoublesSpritePage<T>::ClipToEnd(int32_t clip)
{
    m_Sprite.SetClip(clip);
    m_Sprite.SetFrame(float(m_Sprite.GetClipLength()));
    m_Sprite.Evaluate(0);
}

template <class T>
void CDoublesSpritePage<T>::Advance()
{
    if (m_iSpriteReady != 0) {
        m_Sprite.UpdateScaled(1.0f);
        m_Sprite.Evaluate(0);
    }
}

template <class T>
void CDoublesSpritePage<T>::Draw()
{
    if (m_iSpriteReady == 0) {
        return;
    }
    const QuizDrawScope scope(kLayer);
    m_Sprite.Draw(nullptr);
}

// ---- the pair information page

template class CDoublesSpritePage<CPairInfo>;
template class CDoublesSpritePage<CDoublesFirstInfo>;

CPairInfo::CPairInfo(PnTask* parent) : CDoublesSpritePage(parent, kInfoBank) {}

void CPairInfo::Update()
{
    if (m_iSpriteReady != 0 && Entered() && SkipBar_CheckSkip() != 0) {
        CutShort();
    }
    RunRows(kStates);
    Advance();
}

// Each row: the state, its name, its frames (counted from the frame it was entered in: its entry's
// "timer at n" in the frame after is n + 1 frames), the state after, its step each frame (then the
// sprite advances) and what it does as it ends.
const ScreenPhase<CPairInfo> CPairInfo::kStates[5] = {
    {DOUBLESPAGE_LOAD, "load", 0.0f, DOUBLESPAGE_SLIDE_IN, &CPairInfo::Loading},
    {DOUBLESPAGE_SLIDE_IN, "slide in", kSlideIn, DOUBLESPAGE_STAND, &CPairInfo::SlideIn, nullptr,
     &CPairInfo::EndSlideIn},
    {DOUBLESPAGE_STAND, "stand", kStand, PAIRINFO_SLIDE_OUT, &CPairInfo::Stand},
    {PAIRINFO_SLIDE_OUT, "slide out", kInfoSlideOut, PAIRINFO_END, &CPairInfo::SlideOut, nullptr,
     &CPairInfo::EndSlideOut},
    {PAIRINFO_END, "end", 0.0f, PAIRINFO_END, &CPairInfo::End},
};

void CPairInfo::Loading()
{
    if (Load(kInfoChart, kInfoAnim, kInfoTexture)) {
        return;
    }
    if (m_iSpriteReady != 0) {
        GoOn();
    }
}

void CPairInfo::SlideIn()
{
    if (Entry()) {
        m_Sprite.SetVisible(1);
        m_Sprite.SetClip(CLIP_IN);
        m_Sprite.SetFrame(0.0f);
        Kikon();
    }
}

void CPairInfo::EndSlideIn() { ClipToEnd(CLIP_IN); }

void CPairInfo::Stand()
{
    if (Entry()) {
        m_Sprite.SetClip(CLIP_STAND);
        m_Sprite.SetFrame(0.0f);
        m_Sprite.SetLoop(1);
    }
    RunSteps(kStandSteps);
}

// The standing's steps: the skip bar opens once more than 40 frames have passed.
const ScreenPhase<CPairInfo> CPairInfo::kStandSteps[2] = {
    {0, "standing", kInfoSkipBarAt, 1, nullptr, nullptr, &CPairInfo::OpenSkipBar},
    {1, "skip bar", 0.0f, 1, nullptr},
};

void CPairInfo::OpenSkipBar()
{
    SkipBar_Open(2000, 932.0f, 688.0f);
    m_iSkipShown = 1;
}

void CPairInfo::SlideOut()
{
    if (Entry()) {
        m_Sprite.SetClip(CLIP_OUT);
        m_Sprite.SetFrame(0.0f);
        m_Sprite.SetLoop(0);
    }
}

void CPairInfo::EndSlideOut() { ClipToEnd(CLIP_OUT); }

// The page up already, or a new one.
CPairInfo* PairInfo_Create(PnTask* parent)
{
    CPairInfo* up = CPairInfo::Get();
    return up != nullptr ? up : CPairInfo::Create(parent);
}

int32_t PairInfo_IsEnd() { return CPairInfo::IsDone() ? 1 : 0; }

void PairInfo_Kill() { CPairInfo::Delete(); }

// ---- the first-information pages

CDoublesFirstInfo::CDoublesFirstInfo(PnTask* parent, int32_t kind)
    : CDoublesSpritePage(parent, kFirstBank), m_iKind(kind == FIRSTINFO_AFFINITY ? kind : FIRSTINFO_PAIR)
{
    TouchArea_Init(&m_Touch);
    TouchArea_SetGroup(&m_Touch, kTouchGroup);
}

CDoublesFirstInfo::~CDoublesFirstInfo() { TouchArea_Destroy(&m_Touch); }

void CDoublesFirstInfo::Update()
{
    RunRows(kStates);
    Advance();
}

// Each row: the state, its name, its frames (as the pair information's), the state after, its step
// each frame (then the sprite advances) and what it does as it ends; the decided and out states
// end with their clips.
const ScreenPhase<CDoublesFirstInfo> CDoublesFirstInfo::kStates[6] = {
    // The load's frames count from the sprite's set-up, which starts them anew.
    {DOUBLESPAGE_LOAD, "load", AtFrames(kFirstLoadHold), DOUBLESPAGE_LOAD, &CDoublesFirstInfo::Loading},
    {DOUBLESPAGE_SLIDE_IN, "slide in", kSlideIn, DOUBLESPAGE_STAND, &CDoublesFirstInfo::SlideIn, nullptr,
     &CDoublesFirstInfo::EndSlideIn},
    {DOUBLESPAGE_STAND, "stand", kStand, FIRSTINFO_STATE_DECIDED, &CDoublesFirstInfo::Stand},
    {FIRSTINFO_STATE_DECIDED, "decided", 0.0f, FIRSTINFO_STATE_OUT, &CDoublesFirstInfo::Decided},
    {FIRSTINFO_STATE_OUT, "out", 0.0f, FIRSTINFO_STATE_END, &CDoublesFirstInfo::Out},
    {FIRSTINFO_STATE_END, "end", 0.0f, FIRSTINFO_STATE_END, &CDoublesFirstInfo::End},
};

void CDoublesFirstInfo::PlayClip(int32_t clip, int32_t loop)
{
    m_Sprite.SetClip(clip);
    m_Sprite.SetFrame(0.0f);
    m_Sprite.SetLoop(loop);
}

// Held 15 frames after the sprite's set-up.
void CDoublesFirstInfo::Loading()
{
    if (m_iSpriteReady == 0 && DataBankMgr_IsLoaded(m_pBank)) {
        SkipBar_Open(2000, 932.0f, 688.0f);
    }
    if (Load(kFirst[m_iKind].chart, kFirst[m_iKind].anim, kFirst[m_iKind].texture)) {
        return;
    }
    if (m_iSpriteReady != 0 && RowOver()) {
        ChangePhase(kStates, DOUBLESPAGE_SLIDE_IN);
    }
}

void CDoublesFirstInfo::SlideIn()
{
    if (Entry()) {
        m_Sprite.SetVisible(1);
        PlayClip(CLIP_IN, 0);
        Kikon();
    }
}

void CDoublesFirstInfo::EndSlideIn() { ClipToEnd(CLIP_IN); }

// The page's button or the skip ends the stand.
void CDoublesFirstInfo::Stand()
{
    if (Entry()) {
        PlayClip(CLIP_STAND, 1);
    }
    int32_t id = 0;
    const bool button = TouchArea_HitTest(&m_Touch) != 0 && TouchArea_GetHitId(&m_Touch, "button", &id) != 0;
    if (button || SkipBar_CheckSkip() != 0) {
        CutShort();
    }
}

// The clip played to its end, then the state after.
void CDoublesFirstInfo::ClipOut(int32_t clip)
{
    if (Entry()) {
        PlayClip(clip, 0);
        if (clip == CLIP_DECIDED) {
            Play("se/20_Kettei.adx", 22);
        }
        return;
    }
    if (m_Sprite.GetFrame() >= float(m_Sprite.GetClipLength())) {
        ClipToEnd(clip);
        GoOn();
    }
}

void CDoublesFirstInfo::Decided() { ClipOut(CLIP_DECIDED); }
void CDoublesFirstInfo::Out() { ClipOut(CLIP_OUT); }

// The page up already (of either kind), or a new one.
CDoublesFirstInfo* DoublesFirstInfo_Create(PnTask* parent, int32_t kind)
{
    CDoublesFirstInfo* up = CDoublesFirstInfo::Get();
    return up != nullptr ? up : CDoublesFirstInfo::Create(parent, kind);
}

int32_t DoublesFirstInfo_IsEnd() { return CDoublesFirstInfo::IsDone() ? 1 : 0; }

void DoublesFirstInfo_Kill() { CDoublesFirstInfo::Delete(); }
