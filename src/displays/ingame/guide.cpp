// guide.cpp -- the operation guide: the fade queue, the touch reactions and the no-touch warning
// by guide kind
#include "displays/ingame/guide.h"

#include "app/debuglog.h"
#include "app/frametimer.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guidemgr.h"
#include "game/tutorialstate.h"
#include "render/layers/drawlayer.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

CGuideMgr* g_pGuide = nullptr;
GuideHook g_hook = nullptr;

constexpr const char* kBank = "guide";
constexpr const char* kAnims[GUIDE_KINDS] = {
    "guide/PXA/OperationGuid_A", "guide/PXA/OperationGuid_B", "guide/PXA/OperationGuid_C",
    "guide/PXA/OperationGuid_D", "guide/PXA/OperationGuid_E", "guide/PXA/OperationGuid_F",
    "guide/PXA/OperationGuid_G", "guide/PXA/OperationGuid_H", "guide/PXA/OperationGuid_I",
};
constexpr int32_t kPriority = 1990, kLayer = 62, kTutorialLayer = 64, kWarnTimeAfterFade = 5;
constexpr int32_t kSoundRow = 2, kReactColumn = 358, kWarnColumn = 371;

// What a guide reacts to, what resets its warning clock, and whether it warns.
enum Input : int32_t { NONE = 0, TOUCHING = 1, TRIGGER = 2 };
// react and reset are masks of Input bits tested against the frame's touch state; warns set to 0
// keeps the kind silent however long nobody touches.
struct KindRule {
    int32_t react;
    int32_t reset;
    int32_t warns;
};
// Indexed by kind - 1. Kind 2 reacts while the panel is held and restarts its clock on a trigger;
// kind 4 is the reverse.
constexpr KindRule kRules[GUIDE_KINDS] = {
    {TOUCHING, NONE, 0},    {TOUCHING, TRIGGER, 1},        {TOUCHING, TRIGGER, 1},
    {TRIGGER, TOUCHING, 1}, {TRIGGER, TOUCHING, 1},        {TRIGGER, TOUCHING, 1},
    {TOUCHING, TRIGGER, 1}, {TRIGGER | TOUCHING, NONE, 0}, {TRIGGER | TOUCHING, NONE, 0},
};

// Kinds count from 1, since 0 in m_iCurrent and m_iRequested means no guide.
bool IsKind(int32_t kind) { return kind >= 1 && kind <= GUIDE_KINDS; }

} // namespace

CGuideMgr::CGuideMgr(PnTask* parent) : PnTask(parent)
{
    g_pGuide = this;
    DataBankMgr_ReqLoad(kBank, 0, 0);
}

CGuideMgr::~CGuideMgr()
{
    DataBankMgr_ReqFree(kBank, 0);
    // GuideMgr_Delete clears the pointer itself, so a new guide may be registered before this one
    // is destroyed; the test keeps that newer pointer.
    if (g_pGuide == this) {
        g_pGuide = nullptr;
    }
}

void CGuideMgr::SetUp()
{
    for (int32_t k = 0; k < GUIDE_KINDS; ++k) {
        CSprite& s = m_Sprites[k];
        s.Setup(DataBankMgr_GetPxc("guide/PXC/Wzv2_OperationGuid"), DataBankMgr_GetPxa(kAnims[k]),
                DataBankMgr_GetTex("guide/TEX/Wzv2_OperationGuid"), 1, 1.0f, kPriority);
        s.SetClip(GUIDE_CLIP_IDLE);
        s.SetPriority(kPriority);
        s.SetFrame(0.0f);
        s.Evaluate(0);
        s.SetVisible(0);
    }
    m_iSetUp = 1;
}

// A kind without a sprite still becomes current, but Update finds nothing visible and sets it back
// to 0 in the same pass.
void CGuideMgr::FadeIn(int32_t kind)
{
    if (CSprite* s = Sprite(kind)) {
        s->SetFrame(0.0f);
        s->SetVisible(1);
        s->ClearNextClip();
        s->SetAutoHide(0);
        s->SetLoop(1);
        s->SetClip(GUIDE_CLIP_IN);
        s->SetNextClip(GUIDE_CLIP_IDLE); // the fade-in once, then the idle clip looping
        m_iFadingOut = 0;
    }
    m_iCurrent = kind;
    // The request is used up here; left standing, it would make the next Update fade out the guide
    // just shown.
    m_iRequested = 0;
}

void CGuideMgr::ResetWarning()
{
    m_iWarnTime = kWarnTimeAfterFade;
    m_iWarnElapsed = 0;
    m_iWarnRepeat = 0;
    m_iWarnRunning = 0;
}

// Repeated calls are harmless: m_iFadingOut keeps the clip from restarting, while the warning
// clock is reset on each call.
void CGuideMgr::FadeOut()
{
    if (!m_iSetUp) {
        return;
    }
    if (!m_iFadingOut && IsKind(m_iCurrent)) {
        CSprite* s = Sprite(m_iCurrent);
        s->SetFrame(0.0f);
        s->ClearNextClip();
        s->SetClip(GUIDE_CLIP_OUT);
        s->SetAutoHide(1);
        m_iFadingOut = 1;
    }
    ResetWarning();
}

// Fractions of a second are dropped: 2.9 gives a limit of 2.
void CGuideMgr::SetWarnTimer(float seconds, int32_t repeat)
{
    m_iWarnElapsed = 0;
    m_iWarnTime = int32_t(seconds);
    m_iWarnRepeat = repeat;
    m_iWarnRunning = 1;
}

void CGuideMgr::Play(int32_t clip, const char* sound, int32_t column)
{
    CSprite* s = Sprite(m_iCurrent);
    // Only an idle guide takes a new clip. Fades are not cut short, and a finger held down does
    // not restart the reaction and its sound each frame.
    if (s == nullptr || s->GetClip() != GUIDE_CLIP_IDLE) {
        return;
    }
    s->SetFrame(0.0f);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetLoop(1);
    s->SetClip(clip);
    s->SetNextClip(GUIDE_CLIP_IDLE);
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), sound, kSoundRow, column, 512.0f, 0);
}

void CGuideMgr::TouchCheck()
{
    if (!m_iSetUp || !m_iReactions) {
        return;
    }
    if (m_iWarnRunning) {
        m_iWarnElapsed = int32_t(float(m_iWarnElapsed) + FrameTimer_GetFrameDelta());
    }
    if (!IsKind(m_iCurrent)) {
        return;
    }
    const KindRule& rule = kRules[m_iCurrent - 1];
    // The frame a touch begins can carry both bits (3), so kind 4 may react and have its clock
    // reset in the same pass.
    const int32_t input = (TouchPanel_IsTouching() ? TOUCHING : NONE) | (TouchPanel_IsTrigger() ? TRIGGER : NONE);
    if ((rule.react & input) != 0) {
        Play(GUIDE_CLIP_REACT, "se/Untouch.adx", kReactColumn);
    }
    if ((rule.reset & input) != 0) {
        m_iWarnElapsed = 0;
        return;
    }
    // The clock counts in sixtieths of a second: a limit of 5 warns once the count passes 300.
    // With the clock stopped, the count stays at 0 and no warning comes.
    if (rule.warns && m_iWarnElapsed > m_iWarnTime * 60) {
        Play(GUIDE_CLIP_WARN, "se/attention.adx", kWarnColumn);
        m_iWarnElapsed = 0;
        if (!m_iWarnRepeat) {
            m_iWarnRunning = 0;
        }
    }
}

void CGuideMgr::Update()
{
    if (!DataBankMgr_IsLoaded(kBank)) {
        return;
    }
    if (!m_iSetUp) {
        SetUp();
        return;
    }
    // Switching takes several passes. With kind 2 shown and 5 requested, FadeOut runs each pass
    // until no sprite is visible and m_iCurrent falls to 0; the next pass fades 5 in. Requesting
    // the kind already shown also fades it out first. A warning timer set during this wait is
    // wiped by FadeOut.
    if (m_iRequested != 0) {
        if (m_iCurrent != 0) {
            FadeOut();
        } else {
            FadeIn(m_iRequested);
        }
    }
    bool anyVisible = false;
    for (CSprite& s : m_Sprites) {
        anyVisible = anyVisible || s.IsVisible();
    }
    // Visibility marks the end of a fade-out, so this must come after the request step, which has
    // just made a new guide visible.
    if (!anyVisible) {
        m_iCurrent = 0;
        m_iFadingOut = 0;
    }
    for (CSprite& s : m_Sprites) {
        s.Evaluate(0);
        s.UpdateScaled(1.0f);
    }
    TouchCheck();
}

void CGuideMgr::Draw()
{
    if (!m_iSetUp) {
        return;
    }
    // The layer selection is shared drawing state, so the caller's layer is put back after the
    // sprites.
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(m_iFixedLayer || !Tutorial_IsRunning() ? kLayer : kTutorialLayer);
    for (CSprite& s : m_Sprites) {
        s.Draw(nullptr);
    }
    DrawLayer_Select(remembered);
}

CGuideMgr* GuideMgr_Get() { return g_pGuide; }

void GuideMgr_Create(PnTask* parent)
{
    if (g_pGuide == nullptr) {
        new CGuideMgr(parent);
    }
}

void GuideMgr_Delete()
{
    if (g_pGuide != nullptr) {
        g_pGuide->Kill();
        g_pGuide = nullptr;
    }
}

// Only records the request, which Update carries out once the bank is loaded and the sprites are
// set up. A later request replaces one still waiting. The hook is told even when no guide exists.
int32_t GuideMgr_FadeIn(int32_t guide)
{
    if (g_hook != nullptr) {
        g_hook(guide);
    }
    if (g_pGuide == nullptr) {
        return 0;
    }
    DebugLog("GuideMgr_FadeIn:%d", guide);
    g_pGuide->m_iRequested = guide;
    return guide;
}

void GuideMgr_FadeOut()
{
    if (g_hook != nullptr) {
        g_hook(0);
    }
    if (g_pGuide == nullptr) {
        return;
    }
    DebugLog("GuideMgr_FadeOut");
    g_pGuide->FadeOut();
    // Dropping the request as well keeps a guide still waiting its turn from appearing after this
    // fade-out.
    g_pGuide->m_iRequested = 0;
}

void GuideMgr_SetErrorEnable(int32_t on)
{
    DebugLog(on ? "+++++++++ GuideMgr_SetErrorEnable >>> ON  ++++++++++"
                : "+++++++++ GuideMgr_SetErrorEnable >>> OFF ++++++++++");
    if (g_pGuide != nullptr) {
        g_pGuide->m_iReactions = on;
    }
}

void GuideMgr_SetWarnTimer(float seconds, int32_t repeat)
{
    if (g_pGuide != nullptr) {
        g_pGuide->SetWarnTimer(seconds, repeat);
    }
}

int32_t GuideMgr_SetFixedLayer(int32_t on)
{
    if (g_pGuide == nullptr) {
        return 0;
    }
    g_pGuide->m_iFixedLayer = on;
    return on;
}

void GuideMgr_SetTestHook(GuideHook hook) { g_hook = hook; }
