// stepsprite.h -- CStepSprite: a sprite that works through a script of clips by itself: a screen
// pushes steps (play a clip, play it and hide at its end, wait some frames with or without hiding)
// and the sprite takes one when its clip has ended, or several at once when they are chained
//
//   sprite.Setup(chart, anim, texture, 0, 1.0f, 5000);
//   sprite.PushPlayOnce(-1, 0, -1, 0.0f, 0, 0);   // the entry once
//   sprite.PushWait(30.0f, 0);                    // then 30 frames (chained: the next is set up)
//   sprite.PushPlay(-1, 2, -1, 0.0f, 1, 0);       // then the idle loop
//   each frame: sprite.Update(); sprite.Draw(nullptr);
#pragma once

#include <cstdint>
#include <deque>

#include "render/sprites/sprite.h"

class CStepSprite : public CSprite {
public:
    struct Step {
        int32_t priority; // -1 keeps the current one
        int32_t clip;
        int32_t nextClip; // -1 none
        float frame;
        int32_t loop;
        int32_t chain;     // take the following step in the same update
        int32_t hideAtEnd; // 1: hide when the clip ends
        int32_t wait;      // 1: a wait step
        float waitTime;
        int32_t hideDuringWait;
    };

    CStepSprite() = default;
    ~CStepSprite() override = default;

    void PushPlay(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop, int32_t chain);
    void PushPlayOnce(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop, int32_t chain);
    void PushWait(float time, int32_t hide);
    void PlayNow(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop);
    void PlayOnceNow(int32_t priority, int32_t clip, int32_t nextClip, float frame, int32_t loop);
    void Wait(float time, int32_t hide);
    // Empties the script and shows the clip's first frame, hiding at its end.
    void Reset(int32_t clip);
    void ClearQueue();
    void ForceNext() { m_iForceNext = 1; }
    int32_t IsQueueEmpty() const { return m_Queue.empty() ? 1 : 0; }
    int32_t IsWaiting() const { return m_fWaitTime > 0.0f ? 1 : 0; }
    void SetPause() { m_iPaused = 1; }
    void ClearPause() { m_iPaused = 0; }
    void SuppressDraw() { m_iDrawSuppressed = 1; }
    void AllowDraw() { m_iDrawSuppressed = 0; }
    int32_t IsDrawSuppressed() const { return m_iDrawSuppressed; }
    void SetUserValue(int32_t v) { m_iUserValue = v; }
    int32_t GetUserValue() const { return m_iUserValue; }
    int32_t GetStepCount() const { return m_iStepCount; }
    int32_t IsStarted() const { return m_iStarted; }

    // Once a frame, by the owner (hides CSprite::Update, which stays the sprite's advance).
    void Update();
    void Draw(const jbMatrix* parent);

private:
    void Perform(const Step& step);

    int32_t m_iStepCount = -1;
    int32_t m_iStarted = 0;
    std::deque<Step> m_Queue;
    float m_fWaitTime = 0.0f;
    int32_t m_iForceNext = 0;
    int32_t m_iDrawSuppressed = 0;
    int32_t m_iHiddenForWait = 0;
    int32_t m_iUserValue = 0;
    int32_t m_iPaused = 0;
};
