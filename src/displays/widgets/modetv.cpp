// modetv.cpp -- the mode TV: each mode a row of set-up steps on the five sprites of its layout
#include "displays/widgets/modetv.h"

#include "app/links.h"
#include "displays/widgets/modetvtask.h"
#include "game/game.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/screenfade.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"

namespace {

// Set by ModeTV_Create, not by the constructor.
CModeTV* g_pModeTV = nullptr;

constexpr int32_t kLayout = 124, kSpriteCount = 5, kAssetGroup = 0, kLayer = 61;
constexpr int32_t kCardTv = 1, kCharaTv = 3, kCreditNumber = 4, kCreditElement = 33;
constexpr int32_t kSwitchOffMode = 10;
constexpr float kSwitchOffFadeFrame = 62.0f;
constexpr const char* kOutSound = "se/392_modetv_out.adx";
constexpr int32_t kSoundRow = 2, kSoundColumn = 58;

// A step's frame: a number, or the mode's start frame, or the card-mode TV's frame by the card.
constexpr float kStartFrame = -1.0f, kCardFrame = -2.0f;
constexpr float kCardFrameIC = 2.0f, kCardFrameNoIC = 5.0f;
enum Play : int32_t { STILL, LOOPING, ONCE_HIDING };

// Steps run in order and may name one sprite twice: mode 2 sets the card TV to clip 3 at frame 0,
// then loops clip 1 from the start frame.
struct Step {
    int32_t sprite;
    int32_t clip;
    float frame;
    Play play;
    int32_t attach; // 1: attached to the card-mode TV's credit element first
};
// count must match the steps written: the unused ones are zeroed and would otherwise set up sprite
// 0 with clip 0.
struct ModeRow {
    int32_t mode;
    int32_t sound;    // the switch-off sound
    int32_t priority; // sprite 3's priority first (0: unchanged)
    Step steps[4];
    int32_t count;
};

// A mode without a row, such as 0 or 9, shows nothing. A new mode also needs its case in
// IdleSprite, or it counts as idle at once.
const ModeRow kModes[] = {
    {1, 0, 0, {{2, 6, 0.0f, STILL, 0}}, 1},
    {2, 0, 0, {{kCardTv, 3, 0.0f, STILL, 0}, {kCardTv, 1, kStartFrame, LOOPING, 0}}, 2},
    {3,
     0,
     0,
     {{kCardTv, 3, kCardFrame, STILL, 0},
      {kCardTv, 1, kStartFrame, LOOPING, 0},
      {kCreditNumber, 0, 0.0f, STILL, 1},
      {kCreditNumber, 1, 0.0f, LOOPING, 0}},
     4},
    {4, 0, 0, {{0, 1, kStartFrame, LOOPING, 0}}, 1},
    {5, 1, 0, {{0, 2, 0.0f, ONCE_HIDING, 0}}, 1},
    {6, 0, 5010, {{kCharaTv, 6, kStartFrame, LOOPING, 0}}, 1},
    {7, 1, 0, {{kCharaTv, 8, 0.0f, ONCE_HIDING, 0}}, 1},
    {8, 0, 0, {{2, 5, 82.0f, STILL, 0}}, 1},
    {kSwitchOffMode, 1, 0, {{kCharaTv, 9, 0.0f, ONCE_HIDING, 0}}, 1},
};

// The sprite whose animation tells the mode's end; -1: idle at once.
int32_t IdleSprite(int32_t mode)
{
    switch (mode) {
    case 1:
    case 4:
    case 5:
    case 8: return 2;
    case 2:
    case 3: return kCardTv;
    case 6:
    case 7:
    case kSwitchOffMode: return kCharaTv;
    default: return -1;
    }
}

} // namespace

CModeTV::CModeTV(PnTask* parent) : PnTask(parent)
{
    // The group is referenced before the sprites are made, and the destructor gives both back in
    // reverse order.
    Game_AddRefAssetGroup(kAssetGroup);
    DataBankMgr_Flush();
    m_Sprites.Create(kLayout);
    for (int32_t i = 0; i < 3; ++i) {
        if (CSprite* s = m_Sprites.GetSprite(i)) {
            s->SetVisible(0);
        }
    }
}

CModeTV::~CModeTV()
{
    m_Sprites.Release();
    if (g_pModeTV == this) {
        g_pModeTV = nullptr;
    }
    Game_ReleaseAssetGroup(kAssetGroup);
}

// Only remembered until the next Update, so of several requests in between the last one counts.
// Asking again for the mode already shown does not restart it, even with another start frame.
void CModeTV::Request(int32_t mode, float startFrame)
{
    m_iRequestedMode = mode;
    m_fStartFrame = startFrame;
}

void CModeTV::SetUp(int32_t mode)
{
    const ModeRow* row = nullptr;
    for (const ModeRow& r : kModes) {
        if (r.mode == mode) {
            row = &r;
        }
    }
    if (row == nullptr) {
        return; // everything stays hidden
    }
    if (row->sound) {
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), kOutSound, kSoundRow, kSoundColumn, 512.0f, 0);
    }
    if (row->priority != 0) {
        if (CSprite* s = m_Sprites.GetSprite(kCharaTv)) {
            s->SetPriority(row->priority);
        }
    }
    for (int32_t i = 0; i < row->count; ++i) {
        const Step& step = row->steps[i];
        CSprite* s = m_Sprites.GetSprite(step.sprite);
        if (s == nullptr) {
            continue;
        }
        float frame = step.frame;
        if (frame == kStartFrame) {
            frame = m_fStartFrame;
        } else if (frame == kCardFrame) {
            frame = App_Links().Game_IsICCardUser() ? kCardFrameIC : kCardFrameNoIC;
        }
        // Mode 3 sets up the card TV in its first two steps, before the credit number is hung on
        // it.
        if (step.attach) {
            s->AttachTo(m_Sprites.GetSprite(kCardTv), kCreditElement);
        }
        s->SetVisible(1);
        s->SetClip(step.clip);
        s->SetFrame(frame);
        s->SetAutoHide(step.play == ONCE_HIDING ? 1 : 0); // clears the loop flag
        // Must follow SetAutoHide, or a LOOPING step would lose its loop.
        s->SetLoop(step.play == LOOPING ? 1 : 0);
        s->SetSpeed(step.play == STILL ? 0.0f : 1.0f);
        s->Evaluate(0);
    }
}

void CModeTV::Update()
{
    // Work is done on a change only; setting up every frame would hold the animations at their
    // start.
    if (m_iRequestedMode != m_iShownMode) {
        for (int32_t i = 0; i < kSpriteCount; ++i) {
            if (CSprite* s = m_Sprites.GetSprite(i)) {
                s->SetVisible(0);
                s->ClearNextClip();
            }
        }
        // Lets the fade run again the next time the switch-off mode is entered.
        m_iFadeStarted = 0;
        SetUp(m_iRequestedMode);
        // Taken over even when the mode has no row, so that SetUp is not tried again each frame.
        m_iShownMode = m_iRequestedMode;
    }
    m_Sprites.UpdateScaled(1.0f);
    m_Sprites.Evaluate();
    // Checked after the sprites moved on, so it sees this frame's position: at 61 the TV still
    // plays, at 62 it is hidden and the fade starts. The flag keeps later frames from starting the
    // fade again.
    if (m_iRequestedMode == kSwitchOffMode && !m_iFadeStarted) {
        CSprite* tv = m_Sprites.GetSprite(kCharaTv);
        if (tv != nullptr && tv->GetFrame() >= kSwitchOffFadeFrame) {
            tv->SetVisible(0);
            ScreenFade_Start(3, 1, 8.0f);
            m_iFadeStarted = 1;
        }
    }
}

void CModeTV::Draw()
{
    // The layer chosen before is put back, so that whatever draws next is not sent to layer 61.
    const int32_t remembered = DrawLayer_GetCurrentIndex();
    DrawLayer_Select(kLayer);
    m_Sprites.Draw();
    DrawLayer_Select(remembered);
}

int32_t CModeTV::IsIdle()
{
    // Judges the mode last set up: between a request and the next Update the answer still belongs
    // to the old mode. A looping mode such as 6 stays busy while its sprite is visible.
    const int32_t i = IdleSprite(m_iShownMode);
    const CSprite* s = i < 0 ? nullptr : m_Sprites.GetSprite(i);
    return s == nullptr || !s->IsVisible() ? 1 : 0;
}

CModeTV* ModeTV_Get() { return g_pModeTV; }

int32_t ModeTV_Create(PnTask* parent)
{
    if (g_pModeTV != nullptr) {
        return 0;
    }
    g_pModeTV = new CModeTV(parent);
    return 1;
}

// Without a TV the request is lost; a TV created later does not receive it.
void ModeTV_SetMode(int32_t mode, float startFrame)
{
    if (g_pModeTV != nullptr) {
        g_pModeTV->Request(mode, startFrame);
    }
}

int32_t ModeTV_GetMode() { return g_pModeTV != nullptr ? g_pModeTV->ShownMode() : 0; }

// Idle without a TV, so a caller waiting for the end is not held up.
int32_t ModeTV_IsIdle() { return g_pModeTV != nullptr ? g_pModeTV->IsIdle() : 1; }

int32_t ModeTV_Delete()
{
    if (g_pModeTV == nullptr) {
        return 0;
    }
    g_pModeTV->Kill();
    // Cleared here so that ModeTV_Create can make a new TV; the destructor's comparison then
    // leaves the new one registered.
    g_pModeTV = nullptr;
    return 1;
}
