// stagesprites.h -- the sprite habits the event staging tasks share: setting a part up from its
// sheet, showing, hiding, opening and closing it, digit clips, and their sounds
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

class PnTask;

namespace evstage {

// Chart "<bank>/PXC/<sheet>", texture "<bank>/TEX/<sheet>", animation "<bank>/PXA/<anim>"; no loop,
// speed 1.0, priority 5000, hidden. Missing assets leave the part without animation (logged).
void SetupPart(CSprite* s, const char* bank, const char* sheet, const char* anim, int32_t loop = 0);
// Clip at a frame, evaluated. Every bake also goes to the hook (the tests' recorder; null none).
void Bake(CSprite* s, int32_t clip, float frame);
using BakeHook = void (*)(const CSprite* s, int32_t clip, float frame);
BakeHook SetBakeHook(BakeHook hook);
// Visible, nothing queued, auto-hide off, looping; clip at frame evaluated; then clip 0 from 0 with
// clip 2 queued.
void Show(CSprite* s, int32_t clip = 0, float frame = 0.0f);
// Frame 0, nothing queued, clip 1, hiding itself at the clip's end.
void Hide(CSprite* s);
// Visible at the priority, nothing queued, loop off, clip 0 with clip 2 queued, frame 0, evaluated.
void Open(CSprite* s, int32_t priority);
// Nothing queued, loop off, clip 1 hiding at its end, frame 0, evaluated.
void Close(CSprite* s);
// Nothing queued, loop off, the clip from frame 0, evaluated.
void PlayClip(CSprite* s, int32_t clip);
// Clip 0 from frame 0 with clip 2 queued (looping), evaluated.
void Rest(CSprite* s);
// Place p (0 the units) on clip first + p at the digit, the units always, higher places only while
// |value| reaches them; always: places evaluated whatever the value.
void Digits(CSprite* s, int32_t first, int32_t places, int32_t value, int32_t always = 1);
// An effect on a free effect port (row 2) or a voice on a voice port (row 3), centred, not forced.
void Se(const char* path, int32_t column);
void Voice(const char* path, int32_t column);
// Position (x, y) of an element of a sprite, (0, 0) without it.
void ElementAt(const CSprite* s, int32_t element, float* x, float* y);
uint32_t ElementColour(const CSprite* s, int32_t element);

// The task singletons (screens on the screen base): a second create is refused (0), a kill answers
// whether one was up.
template <class T, class... Args>
int32_t CreateOne(PnTask* parent, Args... args)
{
    return T::Create(parent, args...) != nullptr ? 1 : 0;
}
template <class T>
int32_t KillOne()
{
    if (T::Get() == nullptr) {
        return 0;
    }
    T::Delete();
    return 1;
}

} // namespace evstage
