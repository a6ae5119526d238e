// sprite_minimal.cpp -- the least of CSprite the game's helpers and dialogs need
#include "render/sprite.h"

#include "graphics/core/jbmatrix.h"
#include "graphics/objects/hyenv.h"
#include "render/drawlayer.h"

namespace {
float g_clipLength = 10.0f;
SpriteDrawHook g_hook = nullptr;
} // namespace

// Minimal: the player's evaluation while visible and drawn.
int32_t CSprite::Evaluate(int32_t arg)
{
    if (!m_iVisible || !m_iDrawEnable) {
        return 0;
    }
    return CSpritePlayer::Evaluate(arg);
}

// Minimal: keeps the animation, loop, speed and priority.
void CSprite::Setup(const CCellChart* /*chart*/, const CCellAnim* anim, const HyTexture* /*texture*/,
                    int32_t loop, float speed, int32_t priority)
{
    m_pAnim = anim;
    SetLoop(loop);
    SetSpeed(speed);
    m_iPriority = priority;
}

// Minimal: one frame per call times the factor (the frame timer is the application's); a looped
// clip wraps at its length.
void CSprite::UpdateScaled(float factor)
{
    Advance(factor);
    if (m_bLoop && m_fFrame >= GetClipLength()) {
        m_fFrame -= GetClipLength();
    }
}

// Minimal: every clip has the stand-in's length.
float CSprite::GetClipLength() const { return g_clipLength; }

// Minimal: hands the draw to the hook.
void CSprite::Draw(const jbMatrix* parent)
{
    if (!m_iVisible || g_hook == nullptr) {
        return;
    }
    float x = parent != nullptr ? parent->m[12] : 0.0f;
    float y = parent != nullptr ? parent->m[13] : 0.0f;
    HyEnv* env = HyGetCurrentEnv();
    uint16_t priority = env != nullptr ? env->GetAttr()->m_priority : 0;
    g_hook({this, m_iClip, m_fFrame, DrawLayer_GetCurrentIndex(), priority, m_fDepth, x, y});
}

SpriteDrawHook CSprite_SetDrawHook(SpriteDrawHook hook)
{
    SpriteDrawHook old = g_hook;
    g_hook = hook;
    return old;
}

// Minimal: test knob.
void CSprite_SetStandInClipLength(float frames) { g_clipLength = frames; }
