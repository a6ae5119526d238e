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

// Minimal: binds chart and animation, loop, speed and priority; the texture comes with the drawing.
void CSprite::Setup(const CCellChart* chart, const CSpriteScene* anim, const HyTexture* /*texture*/, int32_t loop,
                    float speed, int32_t priority)
{
    SetCellChart(chart);
    SetAnimation(anim);
    SetLoop(loop);
    SetSpeed(speed);
    m_iPriority = priority;
    BindElements();
}

// Minimal: one frame per call times the factor (the frame timer is the application's). Without a
// scene (the data banks hand out none yet) the frame runs over the stand-in's clip length.
void CSprite::UpdateScaled(float factor)
{
    if (GetAnimation() != nullptr) {
        Advance(factor);
        return;
    }
    SetFrame(GetFrame() + factor * GetSpeed());
    if (GetLoop() && GetFrame() >= GetClipLength()) {
        SetFrame(GetFrame() - GetClipLength());
    }
}

// Minimal: the scene's clip length; the stand-in's length without a scene.
float CSprite::GetClipLength() const
{
    if (GetAnimation() == nullptr) {
        return g_clipLength;
    }
    const CSpriteClip* clip = SpriteScene_GetClip(GetAnimation(), GetClip());
    return clip != nullptr ? float(SpriteClip_GetLength(clip)) : -1.0f;
}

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
    g_hook({this, GetClip(), GetFrame(), DrawLayer_GetCurrentIndex(), priority, m_fDepth, x, y});
}

SpriteDrawHook CSprite_SetDrawHook(SpriteDrawHook hook)
{
    SpriteDrawHook old = g_hook;
    g_hook = hook;
    return old;
}

// Minimal: test knob.
void CSprite_SetStandInClipLength(float frames) { g_clipLength = frames; }
