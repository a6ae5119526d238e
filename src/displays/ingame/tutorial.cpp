// tutorial.cpp -- the tutorial's lesson windows: the message window's slide, the hands, the
// highlight frame, the fade part and the advance request, on the current lesson
#include "displays/ingame/tutorial.h"

#include <cmath>

#include "app/sysinfo.h"
#include "displays/ingame/guide.h"
#include "render/sprites/draw2d.h"
#include "render/sprites/sprite.h"
#include "render/text/fontprint.h"
#include "resource/soundmgr.h"

namespace {

// Borrowed, not owned: the lesson has to be detached before it is destroyed, or the functions
// below would act on a dead object.
CTutorialLesson* g_pLesson = nullptr;

// The demonstration shrunk into the TV frame of a player terminal.
constexpr float kMapScaleX = 0.66015625f, kMapOffsetX = 176.0f;
// A quiz-screen y of 512 becomes 512 * 0.65234375 + 71 = 405 on a player terminal.
constexpr float kMapScaleY = 0.65234375f, kMapOffsetY = 71.0f;
// The LIVE cabinet draws the frame this much higher.
constexpr float kLiveFrameLift = 64.0f;
// The message window: its slide per frame, where it drops to, the raised rest place.
constexpr float kSlideStep = 24.0f;
// Offsets are added to the window's y, which grows downwards: 196 is below the normal place 0 and
// -218 is above it.
constexpr float kDropOffset = 196.0f;
constexpr float kRaisedOffset = -218.0f;
constexpr float kFrameFade = 0.1f;
// One full pulse of the highlight colour takes this much of the state timer.
constexpr float kPulseFrames = 40.0f;
constexpr int32_t kTextX = 512, kTextY = 632;
constexpr char kTurnSound[] = "se/04_WindowTurn.adx";
constexpr int32_t kSeRow = 2, kTurnColumn = 3;

bool IsLive() { return SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE; }

// Null without a lesson, for an index outside the hands and for a hand not set. A sprite that is
// not null therefore proves that g_pLesson and its hand exist, which Tutorial_ShowBalloon relies
// on.
CSprite* HandSprite(int32_t i)
{
    if (g_pLesson == nullptr || i < 0 || i >= TUTORIAL_HANDS || g_pLesson->m_pHands[i] == nullptr) {
        return nullptr;
    }
    return g_pLesson->m_pHands[i]->m_pSprite;
}

void Hide(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(0);
    }
}

// One pass of the frame: the four edges, each centred on its line.
void FrameEdges(const float* r, float lift, int32_t thick, uint32_t colour, int32_t priority)
{
    const int32_t l = int32_t(r[0]), t = int32_t(r[1] - lift), rr = int32_t(r[2]), b = int32_t(r[3] - lift);
    // Half the thickness lies on either side of the line, and each edge is longer by one thickness
    // so that the corners are filled. With thick 8 the left edge covers l - 4 to l + 4 and runs
    // from t - 4 to b + 4.
    const int32_t h = thick / 2;
    Draw2D_FillRect(l - h, t - h, thick, b - t + thick, colour, priority);
    Draw2D_FillRect(rr - h, t - h, thick, b - t + thick, colour, priority);
    Draw2D_FillRect(l - h, t - h, rr - l + thick, thick, colour, priority);
    Draw2D_FillRect(l - h, b - h, rr - l + thick, thick, colour, priority);
}

} // namespace

CTutorialHand::CTutorialHand(PnTask* parent, CSprite* sprite) : PnTask(parent), m_pSprite(sprite)
{
    GuideMgr_SetErrorEnable(0);
}

void CTutorialLesson::Bind(CSprite* textBase, CSprite* secondPlate, CSprite* fadePart)
{
    // The lesson does not own these sprites. Null is accepted, as each use tests for it.
    m_pTextBase = textBase;
    m_pSecondPlate = secondPlate;
    m_pFadePart = fadePart;
}

void CTutorialLesson::Update(float dt)
{
    // The frame alpha is stepped before the message test below, so the highlight frame fades even
    // when no message window is shown. At a delta of 1 a full fade takes about 10 frames.
    const float target = m_iFrameVisible != 0 ? 1.0f : 0.0f;
    const float step = kFrameFade * dt;
    m_fFrameAlpha =
        m_fFrameAlpha < target ? std::fmin(target, m_fFrameAlpha + step) : std::fmax(target, m_fFrameAlpha - step);
    if (m_iMessageVisible == 0) {
        return;
    }
    // While dropping, the window still shows the old text. Passing 196 clears the flag, which
    // makes ShownText switch to the new text, and the next updates bring the window up to its rest
    // place. A drop from 0 takes 9 steps of 24, the last one cut to 196.
    if (m_iMessageDropping != 0) {
        m_fMessageOffset += kSlideStep * dt;
        if (m_fMessageOffset > kDropOffset) {
            m_fMessageOffset = kDropOffset;
            m_iMessageDropping = 0;
        }
    } else {
        const float rest = m_iMessageRaised != 0 ? kRaisedOffset : 0.0f;
        const float move = kSlideStep * dt;
        // The move is limited by the rest place from either side, so the window stops exactly on
        // it and does not swing around it.
        m_fMessageOffset = m_fMessageOffset > rest ? std::fmax(rest, m_fMessageOffset - move)
                                                   : std::fmin(rest, m_fMessageOffset + move);
    }
    if (m_pTextBase != nullptr) {
        jbMatrix m;
        jbIdentityMatrix(&m);
        const jbVector at = {0.0f, m_fMessageOffset, 0.0f};
        jbSetMatrixTranslation(&m, &at);
        m_pTextBase->SetMatrix(&m);
    }
}

void CTutorialLesson::Draw(float stateTimer, int32_t live)
{
    if (m_fFrameAlpha > 0.0f) {
        // The timer is turned into degrees, 40 frames to the circle. At 10 the sine is 1 and green
        // is 192; at 30 it is -1 and green is 0, so the colour swings between red and orange.
        const float p = std::sin(stateTimer * 360.0f / kPulseFrames * float(M_PI) / 180.0f);
        const uint32_t g = uint32_t(int32_t((p + 1.0f) * 0.5f * 192.0f));
        const uint32_t a = uint32_t(int32_t(m_fFrameAlpha * 255.0f)) << 24;
        // The frame follows the priority of the first hand; without that hand or its sprite it is
        // placed around 0.
        const int32_t base =
            m_pHands[0] != nullptr && m_pHands[0]->m_pSprite != nullptr ? m_pHands[0]->m_pSprite->GetPriority() : 0;
        const float lift = live != 0 ? kLiveFrameLift : 0.0f;
        // Both passes lie on the same lines. The white one is 14 wide and so reaches 3 pixels
        // beyond the coloured one of 8 on each side.
        FrameEdges(m_FrameRect, lift, 8, a | 0xFF0000u | g << 8, base + 20);
        FrameEdges(m_FrameRect, lift, 14, a | 0xFFFFFFu, base + 22);
    }
    FontPrint_Reset();
    FontPrint_SetLayer(live != 0 ? 61 : 62);
    FontPrint_SetPriority(live != 0 ? 1994 : 4994);
    FontPrint_SetHAlign(1);
    FontPrint_SetVAlign(1);
    const std::string& text = ShownText();
    if (m_iMessageVisible != 0 && m_pTextBase != nullptr && m_pTextBase->IsVisible() && !text.empty()) {
        // The text is not part of the sprite, so it gets the same offset that Update gives the
        // text base.
        FontPrint_Printf(kTextX, kTextY + int32_t(m_fMessageOffset), "%s", text.c_str());
    }
}

void Tutorial_AttachLesson(CTutorialLesson* lesson) { g_pLesson = lesson; }

void Tutorial_DetachLesson(const CTutorialLesson* lesson)
{
    if (g_pLesson == lesson) {
        g_pLesson = nullptr;
    }
}

CTutorialLesson* Tutorial_GetLesson() { return g_pLesson; }

int32_t Tutorial_MapX(float x) { return IsLive() ? int32_t(x) : int32_t(x * kMapScaleX + kMapOffsetX); }
int32_t Tutorial_MapY(float y) { return IsLive() ? int32_t(y) : int32_t(y * kMapScaleY + kMapOffsetY); }

void Tutorial_ShowBalloon(int32_t balloon, int32_t kind, float x, float y)
{
    CSprite* s = HandSprite(balloon);
    if (s == nullptr) {
        return;
    }
    CTutorialHand* hand = g_pLesson->m_pHands[balloon];
    hand->m_iKind = kind;
    hand->m_Pos[0] = float(Tutorial_MapX(x));
    hand->m_Pos[1] = float(Tutorial_MapY(y));
    s->SetVisible(1);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->Evaluate(1);
    jbMatrix m;
    jbIdentityMatrix(&m);
    const jbVector at = {hand->m_Pos[0], hand->m_Pos[1], 0.0f};
    jbSetMatrixTranslation(&m, &at);
    s->SetMatrix(&m);
}

void Tutorial_HideBalloon(int32_t balloon) { Hide(HandSprite(balloon)); }

int32_t Tutorial_IsBalloonDone(int32_t balloon)
{
    const CSprite* s = HandSprite(balloon);
    return s == nullptr || !s->IsVisible() || !s->GetDrawEnable() || s->IsEnd() ? 1 : 0;
}

void Tutorial_SetMessage(const char* text)
{
    if (g_pLesson == nullptr) {
        return;
    }
    CTutorialLesson& l = *g_pLesson;
    // The raised flag survives the first message, which rises to -218; a message set over a
    // visible one clears it and comes to rest at 0. In a fresh lesson the offset is 240, so the
    // first drop ends in one update at 196.
    if (l.m_iMessageVisible != 0) {
        l.m_iMessageRaised = 0;
    }
    l.m_iMessageVisible = 1;
    l.m_iMessageDropping = 1;
    // The old text is kept because it is drawn until the drop is over.
    l.m_PrevMessage = l.m_Message;
    l.m_Message = text != nullptr ? text : "";
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), kTurnSound, kSeRow, kTurnColumn, 512.0f, 0);
}

void Tutorial_HideMessage()
{
    if (g_pLesson != nullptr) {
        g_pLesson->m_iFrameVisible = 0;
    }
}

void Tutorial_HideAll()
{
    if (g_pLesson == nullptr) {
        return;
    }
    for (int32_t i = 0; i < TUTORIAL_HANDS; ++i) {
        Hide(HandSprite(i));
    }
    Hide(g_pLesson->m_pSecondPlate);
    g_pLesson->m_iFrameVisible = 0;
}

void Tutorial_ResetSlide()
{
    if (g_pLesson != nullptr) {
        // Nothing moves here: Update glides the window from -218 down to 0, 24 per frame, once no
        // drop is running.
        g_pLesson->m_iMessageRaised = 0;
    }
}

void Tutorial_SetFrameRect(float x0, float y0, float x1, float y1)
{
    if (g_pLesson == nullptr) {
        return;
    }
    float* r = g_pLesson->m_FrameRect;
    const float lift = IsLive() ? kLiveFrameLift : 0.0f;
    r[0] = float(Tutorial_MapX(x0));
    // Draw takes the same 64 off again when it is told it is live, so y 100 is stored as 164 and
    // drawn at 100 there. The two lifts have to stay equal.
    r[1] = float(Tutorial_MapY(y0)) + lift;
    r[2] = float(Tutorial_MapX(x1));
    r[3] = float(Tutorial_MapY(y1)) + lift;
    g_pLesson->m_iFrameVisible = 1;
}

void Tutorial_SetPointer(int32_t animation)
{
    CSprite* s = g_pLesson != nullptr ? g_pLesson->m_pFadePart : nullptr;
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    // Fading in plays clip 0 and lets the sprite hide itself at the end; the other way plays clip
    // 1 without that.
    s->SetClip(animation != 0 ? 0 : 1);
    s->SetFrame(0.0f);
    s->SetLoop(0);
    s->SetAutoHide(animation != 0 ? 1 : 0);
}

int32_t Tutorial_GetSkipRequest() { return g_pLesson != nullptr ? g_pLesson->m_iAdvanceRequest : 0; }

void Tutorial_ClearSkipRequest()
{
    if (g_pLesson != nullptr) {
        g_pLesson->m_iAdvanceRequest = 0;
    }
}
