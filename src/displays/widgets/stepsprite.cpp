// stepsprite.cpp -- the step sprite's script: play, play once and wait steps, taken one per clip
// end or chained
#include "displays/widgets/stepsprite.h"

#include "app/frametimer.h"

// Plays queued clip steps in order. The Push methods append to the queue, Update takes the front
// step when the clip has ended or ForceNext was called, and Perform applies it to the sprite.
// PlayNow and PlayOnceNow go straight to Perform and leave the queue as it was. A running wait
// comes before all of this in Update.
void CStepSprite::PushPlay(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop, int32_t chain)
{
    m_Queue.push_back({priority, clip, nextClip, frame, loop, chain, 0, 0, 0.0f, 0});
}

void CStepSprite::PushPlayOnce(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop,
                               int32_t chain)
{
    // Differs from PushPlay in the seventh value alone, hideAtEnd. The values are positional and
    // must follow the order of Step's fields.
    m_Queue.push_back({priority, clip, nextClip, frame, loop, chain, 1, 0, 0.0f, 0});
}

void CStepSprite::PushWait(float time, int32_t hide) { m_Queue.push_back({0, 0, 0, 0.0f, 0, 1, 0, 1, time, hide}); }

void CStepSprite::PlayNow(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop)
{
    Perform({priority, clip, nextClip, frame, loop, 0, 0, 0, 0.0f, 0});
}

void CStepSprite::PlayOnceNow(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop)
{
    Perform({priority, clip, nextClip, frame, loop, 0, 1, 0, 0.0f, 0});
}

void CStepSprite::Wait(float time, int32_t hide)
{
    m_fWaitTime = time;
    if (hide) {
        m_iHiddenForWait = 1;
        SetVisible(0);
    }
}

void CStepSprite::Perform(const Step& s)
{
    if (s.wait) {
        Wait(s.waitTime, s.hideDuringWait);
        return;
    }
    // A closing animation of a sprite that is not shown stays unseen.
    m_iDrawSuppressed = s.hideAtEnd && !IsVisible() ? 1 : 0;
    // Must come after the IsVisible() test above, which needs the state from before this step.
    SetVisible(1);
    ClearNextClip();
    SetAutoHide(s.hideAtEnd);
    if (s.priority >= 0) {
        SetPriority(s.priority);
    }
    SetClip(s.clip);
    if (s.nextClip >= 0) {
        SetNextClip(s.nextClip);
    }
    SetFrame(s.frame);
    if (s.loop) {
        SetLoop(1);
    }
    Evaluate(0);
}

void CStepSprite::Reset(int32_t clip)
{
    ClearQueue();
    m_iForceNext = 0;
    SetClip(clip);
    ClearNextClip();
    SetLoop(0);
    SetFrame(0.0f);
    SetAutoHide(1);
    Evaluate(0);
}

void CStepSprite::ClearQueue()
{
    m_Queue.clear();
    // Starts at -1 so that the first step taken makes it 0, the index of the latest step.
    m_iStepCount = -1;
    m_iStarted = 0;
    m_fWaitTime = 0.0f;
}

void CStepSprite::Update()
{
    if (m_fWaitTime > 0.0f) {
        m_fWaitTime -= FrameTimer_GetFrameDelta();
        if (m_fWaitTime <= 0.0f) {
            m_fWaitTime = 0.0f;
            if (m_iHiddenForWait) {
                m_iHiddenForWait = 0;
                SetVisible(1);
            }
        }
        // Neither the clip nor the queue moves during a wait, and a ForceNext request is kept
        // until it is over. Pause does not stop the countdown.
        return;
    }
    if (!m_Queue.empty() && (IsEnd() || m_iForceNext)) {
        m_iForceNext = 0;
        while (!m_Queue.empty()) {
            // Copied because pop_front destroys the element.
            const Step s = m_Queue.front();
            m_Queue.pop_front();
            Perform(s);
            ++m_iStepCount;
            m_iStarted = 1;
            if (!s.chain) {
                break;
            }
        }
    }
    if (!m_iPaused) {
        UpdateScaled(1.0f);
    }
    Evaluate(0);
}

void CStepSprite::Draw(const jbMatrix* parent)
{
    // Only the drawing is skipped: the clip still runs to its end, so the queue can go on.
    if (!m_iDrawSuppressed) {
        CSprite::Draw(parent);
    }
}
