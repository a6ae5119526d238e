// partanimwidget.cpp -- the part-animation widget: set-up from the current chart and texture, clip
// changes, the per-frame step with its part states, pause, hide and draw
#include "displays/widgets/partanimwidget.h"

#include "resource/bankobjects.h"
#include "resource/databank.h"

namespace {
// Drives one sprite through an intro, a loop and an out. Setup joins an animation to the chart and
// texture last set here, so both setters come before it. Update then advances the sprite and, from
// its end or a StartOut request, picks the next part state and clip. The two pointers are shared
// by all widgets, and a new path affects later Setup calls only.
const CCellChart* g_pChart = nullptr;
HyTexture* g_pTexture = nullptr;
constexpr int32_t kSetupPriority = 5000;
} // namespace

const CCellChart* PartAnimWidget_SetCellChart(const char* path)
{
    g_pChart = DataBankMgr_GetPxc(path);
    return g_pChart;
}

HyTexture* PartAnimWidget_SetTexture(const char* path)
{
    g_pTexture = DataBankMgr_GetTex(path);
    return g_pTexture;
}

void CPartAnimWidget::Setup(const char* animPath, int32_t outClip, int32_t loopClip)
{
    m_Sprite.Setup(g_pChart, DataBankMgr_GetPxa(animPath), g_pTexture, 1, 1.0f, kSetupPriority);
    m_iOutClip = outClip;
    m_iLoopClip = loopClip;
}

void CPartAnimWidget::SetAnim(int32_t clip, int32_t loop, int32_t priority, float frame, int32_t evaluateNow)
{
    m_Sprite.SetClip(clip);
    m_Sprite.SetLoop(loop);
    if (priority != -1) {
        m_Sprite.SetPriority(priority);
    }
    m_Sprite.SetFrame(frame);
    if (evaluateNow) {
        m_Sprite.Evaluate(0);
    }
}

void CPartAnimWidget::SetClipFrame(int32_t clip, float frame)
{
    m_Sprite.SetClip(clip);
    m_Sprite.SetFrame(frame);
    m_Sprite.Evaluate(0);
}

void CPartAnimWidget::SetClip(int32_t clip)
{
    m_Sprite.SetClip(clip);
    m_Sprite.Evaluate(0);
}

// A factor of the frame delta (the screens pass 1.0), not a delta of its own.
void CPartAnimWidget::Animate(float factor)
{
    // Pause stops the clip's time, not the part state: a requested out is still set up while
    // paused.
    if (!m_iPaused) {
        m_Sprite.UpdateScaled(factor);
    }
    m_Sprite.Evaluate(0);
}

int32_t CPartAnimWidget::Update(float factor)
{
    if (!m_iUpdateEnabled) {
        return 0;
    }
    Animate(factor);
    switch (m_iPartState) {
    case PARTANIM_INTRO:
        if (m_Sprite.IsEnd()) {
            // Without a loop clip the intro's clip stays on the sprite, but the state moves on all
            // the same.
            if (m_iLoopClip != -1) {
                SetAnim(m_iLoopClip, 1, -1, 0.0f, 0);
            }
            m_iPartState = PARTANIM_LOOP;
        }
        break;
    case PARTANIM_OUT_REQUESTED:
        if (m_iOutClip != -1) {
            SetAnim(m_iOutClip, 0, -1, 0.0f, 0);
        }
        // The end is first tested in the next update, after the new clip has advanced. Without an
        // out clip, the clip already on the sprite decides it.
        m_iPartState = PARTANIM_OUT_PLAYING;
        break;
    case PARTANIM_OUT_PLAYING:
        if (m_Sprite.IsEnd()) {
            m_iPartState = PARTANIM_OUT_ENDED;
        }
        break;
    default: break;
    }
    return 0;
}

void CPartAnimWidget::Draw(const jbMatrix* parent)
{
    if (m_iDrawEnabled) {
        m_Sprite.Draw(parent);
    }
}
