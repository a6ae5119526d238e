// boardlooks.h -- the clip verbs of the four-player boards' sprites and their set-up from a bank
//
//   open:  visible, no queued clip, no auto-hide, clip 0 from frame 0, clip 2 queued
//   close: no queued clip, looping, clip 1 from frame 0, hiding itself at the clip's end
#pragma once

#include <cstdint>
#include <initializer_list>

#include "anim/sprite/spriteplayer.h"
#include "graphicscore/jbvector.h"
#include "render/sprites/sprite.h"

namespace boardlook {

// Visible, no queued clip, no auto-hide, the clip from frame 0; then `next` queued (-1: none).
inline void PlayFrom(CSprite* s, int32_t clip, int32_t next)
{
    s->SetVisible(1);
    s->ClearNextClip();
    s->SetAutoHide(0);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    if (next >= 0) {
        s->SetNextClip(next);
    }
}
inline void Open(CSprite* s) { PlayFrom(s, 0, 2); }
inline void Close(CSprite* s)
{
    s->ClearNextClip();
    s->SetLoop(1);
    s->SetClip(1);
    s->SetFrame(0.0f);
    s->SetAutoHide(1);
}
// Evaluated once at a clip and frame (digits, variants), the clip left there.
inline void Pose(CSprite* s, int32_t clip, float frame)
{
    s->SetClip(clip);
    s->SetFrame(frame);
    s->Evaluate(0);
}

// Clip 3 from frame 0 once, hiding at its end: a decided button.
inline void Press(CSprite* s)
{
    PlayFrom(s, 3, -1);
    s->SetLoop(0);
    s->SetAutoHide(1);
}
// A toggled choice button: on, pressed then selected (clip 3, then 4); off, idle (clip 2, looping).
inline void ToggleLook(CSprite* s, int32_t on)
{
    if (on) {
        PlayFrom(s, 3, 4);
    } else {
        PlayFrom(s, 2, -1);
        s->SetLoop(1);
    }
}
// The decide button: active (clip 2 looping, left alone when there) with something chosen, else
// held disabled at the end of clip 0.
inline void DecideLook(CSprite* s, int32_t any)
{
    if (!any) {
        s->SetClip(0);
        s->SetFrame(float(s->GetClipLength()));
        s->SetLoop(0);
    } else if (s->GetClip() != 2) {
        s->SetClip(2);
        s->SetFrame(0.0f);
        s->SetLoop(1);
    }
}
// A wait sprite's count (the cell of clip 3 at frame n) refreshed while it plays clip 2, which is
// left at its frame; at any other clip nothing changes.
inline void RefreshCount(CSprite* s, int32_t n)
{
    if (s->GetClip() != 2) {
        return;
    }
    const float frame = s->GetFrame();
    Pose(s, 3, float(n));
    s->SetClip(2);
    s->SetFrame(frame);
}
// The end of the own selection: the base, its text and the first n buttons close (after 15
// frames when the decide button was pressed, clip 3); a pressed decide button plays on into clip 1
// and hides, an unpressed one closes.
inline void CloseSelection(CSprite* base, CSprite* text, CSprite* buttons, int32_t n, CSprite* decide)
{
    const bool pressed = decide->GetClip() == 3;
    for (CSprite* sp : {base, text}) {
        Close(sp);
        sp->SetDelay(pressed ? 15.0f : 0.0f);
    }
    for (int32_t i = 0; i < n; i++) {
        Close(&buttons[i]);
        buttons[i].SetDelay(pressed ? 15.0f : 0.0f);
    }
    if (pressed) {
        decide->SetNextClip(1);
        decide->SetNextClipAutoHide(1);
    } else {
        Close(decide);
    }
}
// Stepped by the frame delta, then evaluated.
inline void Step(CSprite* s)
{
    s->UpdateScaled(1.0f);
    s->Evaluate(0);
}
// Idle and selected buttons (clips 2 and 4) show the shared blink frame; others step.
void StepButtons(CSprite* buttons, int32_t n, float blinkFrame);
// The shared blink frame after a frame delta: 0 up to 100, then again from 0.
inline float NextBlink(float frame, float dt) { return frame + dt > 100.0f ? 0.0f : frame + dt; }

// An element's evaluated position (0 without it).
float ElementX(const CSprite& s, int32_t e);
float ElementY(const CSprite& s, int32_t e);
// A text shows only over a fully opaque element: alpha 1, else 0.
float TextAlpha(const SpriteElementValues* e);
// A collapsing column's places after a frame: gravity 1 per frame squared on each speed.
void Fall(jbVector* pos, jbVector* speed, int32_t n, float dt);
// The buttons' texts (the printer set up by the caller): each visible button's text at the place
// element of pos plus its text element, yellow while selected (clips 3 and 4), white otherwise.
void PrintButtonTexts(CSprite* buttons, const CSprite& pos, int32_t n, int32_t textElement,
                      const char* (*text)(const void* owner, int32_t i), const void* owner);
// The four black bars between the seats.
void DrawDividers();

// Sets the sprite up from the bank: chart, animation and texture by path, looping at speed 1.0;
// then the clip at frame 0 and the priority, evaluated once, shown or hidden.
void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t clip, int32_t priority,
           int32_t visible);

} // namespace boardlook
