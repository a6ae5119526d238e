// skipbar.h -- the skip bar: while a screen shows it, a touch anywhere on the panel (or the panel's
// touch switch) cuts the screen's presentation short. One task, reached through the SkipBar_*
// functions (the game root's create and delete, the screens' open, check and close in
// flowscreens.h; the rest here); it draws nothing, its sprite only times its states, and opening it
// fades in operation guide 1, which carries the visible hint.
//
//   SkipBar_Open(2000, 932.0f, 688.0f);      // the passage begins
//   each frame: if (SkipBar_CheckSkip()) { SkipBar_Close(0); ... }
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "render/sprites/sprite.h"

// The bar's states, as its sprite plays them.
enum SkipBarState : int32_t {
    SKIPBAR_CLOSED = -2,
    SKIPBAR_RESET = -1,
    SKIPBAR_OPENING = 0,
    SKIPBAR_IDLE = 1,
    SKIPBAR_CLOSING = 2,
    SKIPBAR_ACKNOWLEDGING = 3,
    SKIPBAR_CLOSE_AFTER_ACK = 4,
};

class CSkipBar : public PnTask {
public:
    explicit CSkipBar(PnTask* parent);
    ~CSkipBar() override;
    void Phase1Pre() override; // input
    void Update() override;
    void Draw2() override; // the frame's input latched

    void Reset();
    void Open(int32_t priority, float x, float y, int32_t noGuide);
    int32_t CheckSkip();
    void Close(int32_t immediate);

    int32_t m_iShown = 0;
    int32_t m_iTouched = 0;
    int32_t m_iTouchedLastFrame = 0;
    float m_fX = -512.0f, m_fY = -512.0f;
    int32_t m_iNoGuide = 0;
    CSprite m_Sprite;
    int32_t m_iState = SKIPBAR_RESET;

private:
    void Play(int32_t clip, int32_t loop, int32_t state);
};

// The bar, null without one.
CSkipBar* SkipBar_Get();
void SkipBar_Reset();
// As SkipBar_Open, the operation guide left alone (neither faded in nor, at the close, out).
void SkipBar_OpenNoGuide(int32_t priority, float x, float y);
// 1 when a bar exists and its closing has ended.
int32_t SkipBar_IsClosed();
// The previous frame's skip input; 0 without a bar.
int32_t SkipBar_IsTouched();
