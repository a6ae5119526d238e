// quizwindow.cpp -- the question window: its sprites, its transitions and its scale
#include "displays/quizscreen/quizwindow.h"

#include "app/debuglog.h"
#include "app/modecontrol.h"
#include "displays/ingame/tutorial.h"
#include "displays/quizscreen/dsphelpers.h"
#include "displays/quizscreen/scrdsp.h"
#include "game/game.h"
#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {

// Runs the question window as a state machine over two sprites from one bank. A request only
// records the transition; the next Update() starts its clip and later ones wait for the clip's
// end. The first Update() makes the sprites, so the bank must be loaded by then. The sprites are
// stepped in Draw(), so a transition gets no further in frames without a draw. The panels' scale
// is worked out from the clip being played and its frame.
constexpr char kBank[] = "quiz_commonV2";
constexpr char kChart[] = "quiz_commonV2/PXC/Wzv2_Quiz_Common";
constexpr char kTexture[] = "quiz_commonV2/TEX/Wzv2_Quiz_Common";
constexpr const char* kWindowAnim[2] = {"quiz_commonV2/PXA/Wzv2_Quiz_Common_Window",
                                        "quiz_commonV2/PXA/Wzv2_Quiz_Common_Window2"};
constexpr char kCoverAnim[] = "quiz_commonV2/PXA/Wzv2_Quiz_Common_Window_Cover";

// The window's clips; clip 5's frame picks the colours.
enum { kClipOpen = 0, kClipClose = 1, kClipShrink = 3, kClipGrow = 4, kClipColour = 5 };
// The clip of each transition state (opening, growing, shrinking, closing).
constexpr int32_t kTransitionClip[4] = {kClipOpen, kClipGrow, kClipShrink, kClipClose};
// Added to the window's priority at each draw: with priority 5020 the frame is drawn at 5016 and
// the cover at 9020.
constexpr int32_t kWindowPriOffset = -4, kCoverPriOffset = 4000;
constexpr int32_t kAnchorElement = 14;
constexpr float kScaleRange = 0.39999998f; // single precision just below 0.4
constexpr float kSmallest = 0.6f;

// The frame of the colour clip: 2 in a league match and in the attract mode's tutorial of a quiz
// type 0-15, 1 in a survival battle, else 0.
float ColourFrame()
{
    // The attract mode is settled here and never reaches the game checks below; a running tutorial
    // of quiz type 18, for example, gives frame 0.
    if (ModeControl_GetMode() == MODE_ATTRACT) {
        const int32_t type = Tutorial_GetQuizType();
        return Tutorial_IsRunning() && type >= 0 && type <= 15 ? 2.0f : 0.0f;
    }
    if (Game_GetGameType() == 0) {
        return 2.0f;
    }
    return Game_IsBattleSurvival() ? 1.0f : 0.0f;
}

} // namespace

// m_iType is also the index into kWindowAnim, so it must stay 0 or 1.
CQuizWindow::CQuizWindow(int32_t quizType) : m_iType(quizType == 18 ? 1 : 0) {}

CQuizWindow::~CQuizWindow()
{
    delete m_pWindow;
    delete m_pCover;
    m_pWindow = m_pCover = nullptr;
}

void CQuizWindow::Request(uint32_t command)
{
    // Only the new state leads to MakeSprites(), so a request that changed it here would leave the
    // window without sprites. The request is dropped, not kept for later.
    if (m_iState == QUIZWIN_NEW) {
        return;
    }
    switch (command) {
    case QUIZWIN_OPEN: m_iState = QUIZWIN_OPENING; break;
    case QUIZWIN_GROW:
    case QUIZWIN_SHRINK:
        m_iState = command == QUIZWIN_GROW ? QUIZWIN_GROWING : QUIZWIN_SHRINKING;
        // The resident flash-report banner reacts to the window's size.
        if (ScrDspMgr_GetSlotState(DSP_SOKUHOU_BANNER) != 0) {
            // The banner's first word is 1 for a growing window and -1 for a shrinking one.
            const int32_t words[5] = {command == QUIZWIN_GROW ? 1 : -1, 0, 0, 0, 0};
            ScrDspMgr_Request(DSP_SOKUHOU_BANNER, SCRDSP_CHANGE, words);
        }
        break;
    case QUIZWIN_CLOSE: m_iState = QUIZWIN_CLOSING; break;
    // An unknown command leaves before the flag below is cleared, so a running transition is not
    // started over.
    default: return;
    }
    m_iStarted = 0;
}

void CQuizWindow::MakeSprites()
{
    const CSpriteScene* windowAnim = DataBankMgr_GetPxa(kWindowAnim[m_iType]);
    if (windowAnim == nullptr) {
        DebugLog("CQuizWindow: no %s", kWindowAnim[m_iType]);
        m_iState = QUIZWIN_UNAVAILABLE;
        return;
    }
    // The table holds the addresses of the members, so one loop fills both sprites and both
    // offsets the same way.
    const struct {
        CSprite** sprite;
        const CSpriteScene* anim;
        int32_t* offset;
        int32_t value;
    } parts[2] = {{&m_pWindow, windowAnim, &m_iWindowPriOffset, kWindowPriOffset},
                  {&m_pCover, DataBankMgr_GetPxa(kCoverAnim), &m_iCoverPriOffset, kCoverPriOffset}};
    for (const auto& p : parts) {
        delete *p.sprite;
        CSprite* s = *p.sprite = new CSprite;
        s->Setup(DataBankMgr_GetPxc(kChart), p.anim, DataBankMgr_GetTex(kTexture), 1, 1.0f, 5000);
        *p.offset = p.value;
        dsp::Play(s, kClipOpen, 0.0f, 0); // the window's open clip; the cover's clip 0
        s->Evaluate(0);
        s->SetVisible(0);
    }
    m_iState = QUIZWIN_READY;
}

void CQuizWindow::Transition()
{
    // Valid only in states 2 to 5, which become indices 0 to 3: shrinking is state 4, index 2,
    // clip 3.
    const int32_t clip = kTransitionClip[m_iState - QUIZWIN_OPENING];
    if (!m_iStarted) {
        if (m_pWindow != nullptr) {
            m_pWindow->SetVisible(1);
            // The colour is picked at every transition start, so a change of game mode shows from
            // the next transition on.
            dsp::Bake(m_pWindow, kClipColour, ColourFrame());
            dsp::Play(m_pWindow, clip, 0.0f, 0);
            if (m_iState == QUIZWIN_OPENING) {
                m_iShown = 1;
            }
        }
        m_iStarted = 1;
    }
    // The clip is compared as well, so the end of some other clip cannot finish this transition.
    if (m_pWindow != nullptr && m_pWindow->GetClip() == clip && m_pWindow->IsEnd()) {
        if (m_iState == QUIZWIN_CLOSING) {
            // The window counts as shown until the closing clip has ended; growing and shrinking
            // leave the flag alone.
            m_iShown = 0;
        }
        m_iState = QUIZWIN_SETTLED;
        m_iStarted = 0;
    }
}

void CQuizWindow::Update()
{
    switch (m_iState) {
    case QUIZWIN_NEW:
        if (DataBankMgr_IsLoaded(kBank) == 1) {
            MakeSprites();
        } else {
            // The bank is looked at once only; loading it later does not bring the window back.
            m_iState = QUIZWIN_UNAVAILABLE;
        }
        m_iStarted = 0;
        break;
    case QUIZWIN_OPENING:
    case QUIZWIN_GROWING:
    case QUIZWIN_SHRINKING:
    case QUIZWIN_CLOSING: Transition(); break;
    default: break; // ready, settled, unavailable
    }
}

void CQuizWindow::Draw()
{
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const struct {
        CSprite* sprite;
        int32_t offset;
    } parts[2] = {{m_pWindow, m_iWindowPriOffset}, {m_pCover, m_iCoverPriOffset}};
    for (const auto& p : parts) {
        if (p.sprite == nullptr) {
            continue;
        }
        p.sprite->UpdateScaled(1.0f);
        p.sprite->Evaluate(0);
        p.sprite->SetPriority(m_iPriority + p.offset);
        p.sprite->Draw(&identity);
    }
}

float CQuizWindow::GetScale() const
{
    // A length of 0 would divide by zero below, so the last scale is returned instead.
    const int32_t length = m_pWindow != nullptr ? m_pWindow->GetClipLength() : 0;
    if (m_pWindow == nullptr || length == 0) {
        return m_fScale;
    }
    const float f = m_pWindow->GetFrame(), n = float(length);
    float scale = m_fScale;
    // Halfway through a clip of 20 frames, at frame 10, shrinking gives 1 - 0.4 x 10 / 20 = 0.8
    // and growing gives 0.6 + 0.2 = 0.8. The closing clip keeps the last scale.
    switch (m_pWindow->GetClip()) {
    case kClipOpen: scale = 1.0f; break;
    case kClipShrink: scale = 1.0f - kScaleRange * f / n; break;
    case kClipGrow: scale = kSmallest + kScaleRange * f / n; break;
    default: break;
    }
    m_fScale = scale < kSmallest ? kSmallest : scale > 1.0f ? 1.0f : scale;
    return m_fScale;
}

void CQuizWindow::GetAnchor(float out[4]) const
{
    if (m_iType != 0 || m_pWindow == nullptr) {
        return;
    }
    // Without values for the element nothing is written, and the fourth float is left alone even
    // on success, so the caller fills out beforehand.
    if (const SpriteElementValues* v = m_pWindow->GetElementValues(kAnchorElement)) {
        out[0] = v->originX;
        out[1] = v->originY;
        out[2] = 0.0f;
    }
}
