// screenfade.cpp -- the screen fader task: fade modes, shake, the switch effect with its
// heartbeat, and the overlay quad on layer 64
#include "render/sprites/screenfade.h"

#include "graphics/hyenv.h"
#include "graphicscore/jbrandom.h"
#include "host/frameclock.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"
#include "resource/soundmgr.h"

namespace {

// Animates one full-screen overlay through the single fader held in g_fade. The free functions
// mostly write its fields; Update then advances level, shake, filter request and heartbeat by the
// frame delta, and Draw turns mode and level into an opacity and queues the quad. That opacity
// stays in m_fAlpha after the draw, where the hold mode and ScreenFade_StartFromCurrent pick it
// up. Begin uses g_fade unchecked, so its callers test it first.
CScreenFade* g_fade = nullptr;
ScreenFadeHook g_hook = nullptr;

constexpr float kHoldFrames = 2.0f;
constexpr float kHeartbeatFrames = 84.0f;
constexpr int32_t kOverlayLayer = 64;
constexpr float kOverlayZ = -1.41f;
constexpr float kSwitchSpeed = 5.0f;
constexpr int32_t kQuizEventHeartbeat = 12;

bool IsFading(int32_t mode) { return mode == SCREENFADE_IN || mode == SCREENFADE_OUT; }

// Leaves m_fLevel alone: a caller that wants a fresh start sets the level itself. The hold time is
// refilled only on entering the hold mode.
void Begin(int32_t mode, int32_t colour, float speed)
{
    g_fade->m_iMode = mode;
    g_fade->m_iColour = colour;
    g_fade->m_fSpeed = speed;
    if (mode == SCREENFADE_HOLD) {
        g_fade->m_fHold = kHoldFrames;
    }
}

} // namespace

CScreenFade::CScreenFade(PnTask* parent) : PnTask(parent) {}

CScreenFade::~CScreenFade()
{
    // Only the registered fader clears the pointer. After that ScreenFade_Create can build a new
    // one.
    if (g_fade == this) {
        g_fade = nullptr;
    }
}

void CScreenFade::Update()
{
    const float d = FrameClock_Delta();
    if (m_fShake > 0.0f) {
        m_fShake -= 0.5f * d;
        const int32_t n = int32_t(m_fShake);
        // At n = 0 there is no range left to draw from, so nothing is sent and the last offset
        // stays until an update starts with the shake at 0 or below and centres the picture.
        if (n > 0) {
            // Two named draws fix the order, x before y. As call arguments their order would be
            // unspecified.
            const int32_t r1 = int32_t(jbRandomInt(uint32_t(2 * n)));
            const int32_t r2 = int32_t(jbRandomInt(uint32_t(2 * n)));
            CameraMgr_SetShake(n - r1, n - r2);
        }
    } else {
        m_fShake = 0.0f;
        CameraMgr_SetShake(0, 0);
    }
    if (IsFading(m_iMode)) {
        const float next = m_fLevel + m_fSpeed * d;
        // Stops at exactly 255, the value ScreenFade_IsDone waits for. At speed 8 and delta 1,
        // frame 31 gives 248 and frame 32 gives 256, cut to 255.
        m_fLevel = next < 255.0f ? next : 255.0f;
    }
    if (m_iFilterRequest) {
        PostFilter_Start();
        PostFilter_SetMode(POSTFILTER_SEPIA);
        PostFilter_SetParam(1.0f);
        // Cleared at once, so one request starts the filter once.
        m_iFilterRequest = 0;
    }
    if (m_iHeartbeat) {
        m_fHeartbeatTimer -= d;
        if (m_fHeartbeatTimer <= 0.0f) {
            // Set, not added, so an overshoot is dropped. The timer starts at 0, which puts the
            // beats on frames 1, 85 and 169 at delta 1.
            m_fHeartbeatTimer = kHeartbeatFrames;
            SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/HeartBeat03.adx", 2, 274, 512.0f, 0);
        }
    }
}

void CScreenFade::Draw()
{
    float opacity = 0.0f;
    switch (m_iMode) {
    case SCREENFADE_IN:
        opacity = 255.0f - float(int32_t(m_fLevel));
        m_fAlpha = opacity;
        break;
    case SCREENFADE_OUT:
        opacity = float(int32_t(m_fLevel));
        m_fAlpha = opacity;
        break;
    case SCREENFADE_SOLID:
        opacity = 255.0f;
        m_fAlpha = opacity;
        break;
    case SCREENFADE_IDLE:
    case SCREENFADE_CLEARED: m_fAlpha = 0.0f; break;
    case SCREENFADE_HOLD:
        // Counted per Draw call. At delta 1 the time goes 2, 1, 0, -1, and the third draw still
        // shows the overlay because the mode change takes effect on the next one.
        m_fHold -= FrameClock_Delta();
        if (m_fHold < 0.0f) {
            m_fHold = 0.0f;
            m_iMode = SCREENFADE_CLEARED;
        }
        opacity = m_fAlpha;
        break;
    // An unknown mode draws nothing and keeps the old m_fAlpha.
    default: return;
    }
    // The enabled test comes after the switch, so m_fAlpha and the hold time keep moving while the
    // overlay is switched off.
    if (opacity <= 0.0f || !m_iEnabled) {
        return;
    }
    m_fAlpha = opacity < 255.0f ? opacity : 255.0f;
    const uint32_t rgb = m_iColour == 1 || m_iColour == 2 ? 0xFFFFFFu : 0u;
    const uint32_t colour = uint32_t(int32_t(m_fAlpha)) << 24 | rgb;

    const int32_t previous = DrawLayer_GetCurrentIndex();
    HyEnv* env = DrawLayer_Select(kOverlayLayer);
    if (env == nullptr) {
        return;
    }
    env->UniqueAttr();
    for (uint8_t& off : env->GetAttr()->m_depthWriteOff) {
        off = 1;
    }
    jbMatrix moved, shift;
    jbIdentityMatrix(&shift);
    shift.m[14] = kOverlayZ;
    jbMultiplyMatrixAB(&moved, &shift, &HyBaseMatrix);
    env->LoadMatrix(&moved);
    const HyPrimVertexEx quad[4] = {{0, 0, kOverlayZ, colour},
                                    {1024, 0, kOverlayZ, colour},
                                    {0, 768, kOverlayZ, colour},
                                    {1024, 768, kOverlayZ, colour}};
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    HyPrimBegin();
    HyPrimSetFormat(4, 1);
    HyPrimAddVerticesEx(quad, 4, 4, &identity);
    HyPrimEnd();
    // Draw does not push a matrix; it leaves the layer with HyBaseMatrix loaded.
    env->LoadMatrix(&HyBaseMatrix);
    DrawLayer_Select(previous);
}

// ---- free functions --------------------------------------------------------------------------

void ScreenFade_Create(PnTask* parent)
{
    if (g_fade == nullptr) {
        g_fade = new CScreenFade(parent);
    }
}

CScreenFade* ScreenFade_Get() { return g_fade; }

void ScreenFade_Start(int32_t mode, uint32_t colour, float speed)
{
    // Called before the null test, so the hook hears a start even when there is no fader.
    if (g_hook != nullptr) {
        g_hook({mode, colour, speed});
    }
    if (g_fade == nullptr) {
        return;
    }
    g_fade->m_fLevel = 0.0f;
    Begin(mode, int32_t(colour), speed);
}

void ScreenFade_StartFromCurrent(int32_t mode, int32_t colour, float speed)
{
    if (g_fade == nullptr) {
        return;
    }
    float level = 0.0f;
    // Turns the shown opacity back into the level that would give it. With 200 on screen a fade
    // out goes on from 200 and a fade in from 55; other modes start at 0.
    if (mode == SCREENFADE_OUT) {
        level = float(int32_t(g_fade->m_fAlpha));
    } else if (mode == SCREENFADE_IN) {
        level = float(int32_t(255.0f - g_fade->m_fAlpha));
    }
    g_fade->m_fLevel = level;
    Begin(mode, colour, speed);
}

void ScreenFade_Set(int32_t mode, int32_t colour, float speed)
{
    if (g_fade != nullptr) {
        Begin(mode, colour, speed);
    }
}

int32_t ScreenFade_IsDone()
{
    if (g_fade == nullptr) {
        return 1;
    }
    // Turns to 1 as soon as Update reaches 255, which is before that frame's Draw.
    return IsFading(g_fade->m_iMode) && g_fade->m_fLevel < 255.0f ? 0 : 1;
}

void ScreenFade_Shake(int32_t amplitude)
{
    // Shakes do not add up: a request counts only if it exceeds what is left of the running one.
    if (g_fade != nullptr && float(amplitude) > g_fade->m_fShake) {
        g_fade->m_fShake = float(amplitude);
    }
}

int32_t ScreenFade_StartSwitch(int32_t arg, int32_t withHeartbeat)
{
    if (g_fade == nullptr) {
        return 0;
    }
    SoundMgr_StopBgm();
    SoundMgr_PlayPort(SoundMgr_GetPortSe(), "se/49_Switch.adx", 2, 145, 512.0f, 0);
    g_fade->m_fLevel = 0.0f;
    // A fade in from white; 255 / 5 makes it 51 frames at delta 1.
    Begin(SCREENFADE_IN, 1, kSwitchSpeed);
    g_fade->m_iFilterRequest = 1;
    g_fade->m_iSwitching = 1;
    g_fade->m_iSwitchArg = arg;
    if (!withHeartbeat) {
        return 1;
    }
    const int32_t result = RenderLink_QuizEvent(kQuizEventHeartbeat, arg, 0, 0);
    g_fade->m_iHeartbeat = 1;
    g_fade->m_fHeartbeatTimer = 0.0f;
    return result;
}

void ScreenFade_ClearSwitch()
{
    if (g_fade != nullptr) {
        // Also drops a request that Update has not served yet. The fade itself and m_iSwitchArg
        // are left as they are.
        g_fade->m_iFilterRequest = 0;
        g_fade->m_iSwitching = 0;
        g_fade->m_iHeartbeat = 0;
    }
}

int32_t ScreenFade_IsSwitching() { return g_fade != nullptr ? g_fade->m_iSwitching : 0; }

int32_t ScreenFade_GetSwitchArg() { return g_fade != nullptr ? g_fade->m_iSwitchArg : 0; }

void ScreenFade_StopHeartbeat()
{
    if (g_fade != nullptr) {
        g_fade->m_iHeartbeat = 0;
    }
}

ScreenFadeHook ScreenFade_SetHook(ScreenFadeHook hook)
{
    ScreenFadeHook old = g_hook;
    g_hook = hook;
    return old;
}
