// skipbar.cpp -- the skip bar: the panel's touch read while shown, the acknowledgement once per
// skip, the closing timed by the sprite's clips
#include "screens/flow/skipbar.h"

#include "devices/jvsio.h"
#include "devices/touchpanel.h"
#include "displays/ingame/guide.h"
#include "framework/platform/vqplatform.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"
#include "resource/soundmgr.h"
#include "screens/flow/flowscreens.h"

namespace {

// Keeps one skip bar task and drives its states from the ends of its sprite's clips. In a frame,
// Phase1Pre gathers the touch while the bar is shown, the screens ask for it through
// SkipBar_CheckSkip, Update moves the state on when a clip ends, and Draw2 hands the touch over to
// the last-frame field and clears it. The SkipBar_* functions forward to the bar behind this
// pointer and do nothing or return 0 when it is null.
CSkipBar* g_pSkipBar = nullptr;

// The skip clip serves two states: looped while idle, and once through as the acknowledgement.
constexpr int32_t kOpenClip = 0, kCloseClip = 1, kSkipClip = 2;
constexpr uint8_t kTouchSwitch = 0x02; // the bit the touch panel reports in panel mode
constexpr int32_t kSkipGuide = 1;
constexpr const char* kSkipSound = "se/Skip.adx";
constexpr int32_t kSoundRow = 2, kSoundColumn = 346;

} // namespace

CSkipBar::CSkipBar(PnTask* parent) : PnTask(parent) { Reset(); }

CSkipBar::~CSkipBar()
{
    // Not on the screen base: a resident manager the program makes once; it is asked for until it
    // is destroyed.
    if (g_pSkipBar == this) {
        // SkipBar_Delete has already cleared the pointer when a killed bar is destroyed, and a new
        // bar may be registered by then; the comparison keeps the old one from clearing it.
        g_pSkipBar = nullptr;
    }
}

// Clip, frame and state change together, so the clip end that Update sees belongs to the current
// state.
void CSkipBar::Play(int32_t clip, int32_t loop, int32_t state)
{
    m_Sprite.SetClip(clip);
    m_Sprite.SetLoop(loop);
    m_Sprite.SetFrame(0.0f);
    m_iState = state;
}

void CSkipBar::Reset()
{
    m_iShown = 0;
    m_iTouched = 0;
    m_iTouchedLastFrame = 0;
    m_fX = m_fY = -512.0f;
    m_iNoGuide = 0;
    m_Sprite.Setup(DataBankMgr_GetPxc("common/PXC/Wz_BarTest"), DataBankMgr_GetPxa("common/PXA/BarTest_Skip"),
                   DataBankMgr_GetTex("common/TEX/Wz_BarTest"), 1, 1.0f, 5000);
    m_Sprite.SetVisible(0);
    // The hidden sprite makes Update return early, so the bar stays in this state, which does not
    // count as closed, until it is opened.
    Play(kOpenClip, 0, SKIPBAR_RESET);
}

void CSkipBar::Open(int32_t priority, float x, float y, int32_t noGuide)
{
    m_iShown = 1;
    m_fX = x;
    m_fY = y;
    m_iNoGuide = noGuide;
    m_Sprite.SetVisible(1);
    m_Sprite.SetPriority(priority);
    // A bar that is opening or idle keeps its running clip; from any other state, closing
    // included, the opening starts over.
    if (m_iState != SKIPBAR_OPENING && m_iState != SKIPBAR_IDLE) {
        Play(kOpenClip, 0, SKIPBAR_OPENING);
    }
    // Drops a touch gathered before the opening, so that it cannot skip the new passage.
    m_iTouched = 0;
    m_iTouchedLastFrame = 0;
    if (!m_iNoGuide) {
        GuideMgr_FadeIn(kSkipGuide);
    }
}

void CSkipBar::Phase1Pre()
{
    if (!m_iShown) {
        return;
    }
    TouchPanel_SelectState(0);
    const VqPlatformNode* board = JvsIo_GetPlayerBoard(0);
    // Only ever sets the flag; Draw2 clears it. The switch is read as a level, so holding it
    // counts as a touch in each frame.
    if (TouchPanel_IsTrigger() || (board != nullptr && (board->player[0][0].current & kTouchSwitch) != 0)) {
        m_iTouched = 1;
    }
}

// The touch is returned without being used up, so several callers in one frame get the same
// answer, while the state check keeps the clip and sound from starting again during the
// acknowledgement.
int32_t CSkipBar::CheckSkip()
{
    if (m_iTouched && m_iState != SKIPBAR_ACKNOWLEDGING) {
        Play(kSkipClip, 0, SKIPBAR_ACKNOWLEDGING);
        SoundMgr_PlayPort(SoundMgr_GetPortSe(), kSkipSound, kSoundRow, kSoundColumn, 512.0f, 0);
    }
    return m_iTouched;
}

// A sprite that is already hidden keeps its state: closing a bar that was reset but not opened
// leaves it at SKIPBAR_RESET, and SkipBar_IsClosed still gives 0.
void CSkipBar::Close(int32_t immediate)
{
    if (!m_iNoGuide) {
        GuideMgr_FadeOut();
    }
    if (m_Sprite.IsVisible()) {
        if (immediate) {
            m_Sprite.SetVisible(0);
            m_iState = SKIPBAR_CLOSED;
        } else if (m_iState == SKIPBAR_ACKNOWLEDGING) {
            m_iState = SKIPBAR_CLOSE_AFTER_ACK;
        } else {
            Play(kCloseClip, 0, SKIPBAR_CLOSING);
        }
    }
    // Input stops here, although the sprite may still be playing its way to SKIPBAR_CLOSED.
    m_iShown = 0;
}

void CSkipBar::Update()
{
    m_Sprite.UpdateScaled(1.0f);
    m_Sprite.Evaluate(0);
    if (!m_Sprite.IsVisible() || !m_Sprite.IsEnd()) {
        return;
    }
    switch (m_iState) {
    case SKIPBAR_OPENING: Play(kSkipClip, 1, SKIPBAR_IDLE); break;
    case SKIPBAR_CLOSE_AFTER_ACK: Play(kCloseClip, 0, SKIPBAR_CLOSING); break;
    case SKIPBAR_CLOSING:
        m_Sprite.SetVisible(0);
        m_iState = SKIPBAR_CLOSED;
        break;
    // An ended acknowledgement stays as it is until Close or a new opening moves it on.
    default: break;
    }
}

void CSkipBar::Draw2()
{
    m_iTouchedLastFrame = m_iTouched;
    m_iTouched = 0;
}

CSkipBar* SkipBar_Get() { return g_pSkipBar; }

int32_t SkipBar_Create(PnTask* parent)
{
    if (g_pSkipBar != nullptr) {
        return 0;
    }
    g_pSkipBar = new CSkipBar(parent);
    return 1;
}

int32_t SkipBar_Delete()
{
    if (g_pSkipBar == nullptr) {
        return 0;
    }
    // Kill only marks the task, and the object is destroyed later, so the pointer is cleared here
    // to let a new bar be made at once.
    g_pSkipBar->Kill();
    g_pSkipBar = nullptr;
    return 1;
}

void SkipBar_Reset()
{
    if (g_pSkipBar != nullptr) {
        g_pSkipBar->Reset();
    }
}

void SkipBar_Open(int32_t priority, float x, float y)
{
    if (g_pSkipBar != nullptr) {
        g_pSkipBar->Open(priority, x, y, 0);
    }
}

void SkipBar_OpenNoGuide(int32_t priority, float x, float y)
{
    if (g_pSkipBar != nullptr) {
        g_pSkipBar->Open(priority, x, y, 1);
    }
}

int32_t SkipBar_CheckSkip() { return g_pSkipBar != nullptr ? g_pSkipBar->CheckSkip() : 0; }

void SkipBar_Close(int32_t immediate)
{
    if (g_pSkipBar != nullptr) {
        g_pSkipBar->Close(immediate);
    }
}

// A bar that has been reset, or no bar at all, also gives 0, so waiting for 1 only makes sense
// after an opening.
int32_t SkipBar_IsClosed() { return g_pSkipBar != nullptr && g_pSkipBar->m_iState == SKIPBAR_CLOSED ? 1 : 0; }

int32_t SkipBar_IsTouched() { return g_pSkipBar != nullptr ? g_pSkipBar->m_iTouchedLastFrame : 0; }
