// spriteplayer.h -- CSpritePlayer: plays one sprite scene against one cell chart
#pragma once

#include <cstdint>

// Minimal: the clip, frame, speed and loop state the game drives; elements and evaluation later.
class CSpritePlayer {
public:
    CSpritePlayer() = default;
    virtual ~CSpritePlayer() = default;
    virtual void Advance(float dt);
    virtual int32_t Evaluate(int32_t force);

    void SetClip(int32_t clip) { m_iClip = clip; }
    int32_t GetClip() const { return m_iClip; }
    void SetFrame(float frame) { m_fFrame = frame; }
    float GetFrame() const { return m_fFrame; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    float GetSpeed() const { return m_fSpeed; }
    void SetLoop(int32_t flag)
    {
        m_bLoop = uint8_t(flag != 0);
        m_iLoopCount = flag ? -1 : 1;
    }
    uint8_t GetLoop() const { return m_bLoop; }

protected:
    int32_t m_iClip = 0;
    int32_t m_iLoopCount = 1;
    float m_fFrame = 0.0f;
    float m_fSpeed = 1.0f;
    uint8_t m_bLoop = 0;
};
