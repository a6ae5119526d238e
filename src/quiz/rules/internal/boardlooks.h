// boardlooks.h -- the clip verbs of the four-player boards' sprites and their set-up from a bank
//
//   open:  visible, no queued clip, no auto-hide, clip 0 from frame 0, clip 2 queued
//   close: no queued clip, looping, clip 1 from frame 0, hiding itself at the clip's end
#pragma once

#include <cstdint>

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

// Sets the sprite up from the bank: chart, animation and texture by path, looping at speed 1.0;
// then the clip at frame 0 and the priority, evaluated once, shown or hidden.
void Setup(CSprite* s, const char* chart, const char* anim, const char* texture, int32_t clip, int32_t priority,
           int32_t visible);

} // namespace boardlook
