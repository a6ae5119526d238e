// partanimwidget.h -- CPartAnimWidget: one animated screen part (a sprite with a switchable clip,
// paused, hidden, drawn) and its part state: an intro, a looping clip after it, an out on request
//
//   PartAnimWidget_SetCellChart("v2_league/PXC/League");  PartAnimWidget_SetTexture("v2_league/TEX/League");
//   w.Setup("v2_league/PXA/League_Panel", -1, -1);
//   w.SetAnim(digitPlace, 0, -1, float(digit), 1);   // whenever the shown value changes
//   every frame: w.Update(1.0f);  in the draw: w.Draw(nullptr);
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

class CCellChart;
class HyTexture;
struct jbMatrix;

// Part states.
enum PartAnimState : int32_t {
    PARTANIM_INTRO = 0,
    PARTANIM_LOOP = 1,
    PARTANIM_OUT_REQUESTED = 10000,
    PARTANIM_OUT_PLAYING = 10001,
    PARTANIM_OUT_ENDED = 10002,
};

// The chart and texture every later Setup takes (they stay set for the screen's other widgets).
const CCellChart* PartAnimWidget_SetCellChart(const char* path);
HyTexture* PartAnimWidget_SetTexture(const char* path);

class CPartAnimWidget {
public:
    CPartAnimWidget() = default;
    virtual ~CPartAnimWidget() = default;
    CPartAnimWidget(const CPartAnimWidget&) = delete;
    CPartAnimWidget& operator=(const CPartAnimWidget&) = delete;

    // Clips -1: none.
    virtual void Setup(const char* animPath, int32_t outClip, int32_t loopClip);
    // Priority -1 keeps the sprite's.
    virtual void SetAnim(int32_t clip, int32_t loop, int32_t priority, float frame, int32_t evaluateNow);
    virtual void SetClipFrame(int32_t clip, float frame);
    virtual void SetClip(int32_t clip);
    // factor: of the frame delta (1.0 a frame's worth).
    virtual void Animate(float factor);
    virtual int32_t Update(float factor);
    virtual void Pause() { m_iPaused = 1; }
    virtual void Resume() { m_iPaused = 0; }
    virtual void DisableUpdate() { m_iUpdateEnabled = 0; }
    virtual void EnableUpdate() { m_iUpdateEnabled = 1; }
    virtual void Hide() { m_iDrawEnabled = 0; }
    virtual void Show() { m_iDrawEnabled = 1; }
    virtual void Draw(const jbMatrix* parent);
    virtual int32_t IsEnd() { return m_Sprite.IsEnd(); }
    virtual void StartOut() { m_iPartState = PARTANIM_OUT_REQUESTED; }

    // The training and versus screens' names of the same operations: a clip played, the per-frame
    // step with its part state, the step switched off and on, the close asked for.
    void Play(int32_t clip, int32_t loop, int32_t priority, float frame, int32_t evaluate)
    {
        SetAnim(clip, loop, priority, frame, evaluate);
    }
    int32_t Step(float factor) { return Update(factor); }
    void Deactivate() { DisableUpdate(); }
    void Activate() { EnableUpdate(); }
    void StartClose() { StartOut(); }

    CSprite m_Sprite;
    int32_t m_iPartState = PARTANIM_INTRO;
    int32_t m_iOutClip = -1;
    int32_t m_iLoopClip = -1;
    int32_t m_iUpdateEnabled = 1;
    int32_t m_iPaused = 0;
    int32_t m_iDrawEnabled = 1;
};
