// flowsprites.h -- the layout-part steps the screens into a match share: a part set up from its
// bank's sheet (hidden, evaluated at its clip), opened with an entry clip and a queued one, closed
// with a clip that hides it at its end, evaluated at a clip's frame; and the wait for the banks
#pragma once

#include <cstdint>

class CSprite;

// The part of animation "<bank>/PXA/<anim>" on the sheet "<bank>/PXC/<sheet>" and "<bank>/TEX/<sheet>",
// looping at speed 1.0 with the priority, evaluated at frame 0 of the clip and hidden.
void FlowSprite_SetUp(CSprite* s, const char* bank, const char* sheet, const char* anim, int32_t clip,
                      int32_t priority);
// Shown, looping, clip a from frame 0 with clip b queued.
void FlowSprite_Open(CSprite* s, int32_t a, int32_t b);
// Clip c from frame 0 without a queued clip, hidden at its end.
void FlowSprite_Close(CSprite* s, int32_t clip);
// Clip c at the frame, evaluated (the clip stays selected).
void FlowSprite_EvaluateAt(CSprite* s, int32_t clip, float frame);

// Shown, clip c once from frame 0 with the next clip (-1 none; looping or once by nextLoop).
void FlowSprite_PlayOnce(CSprite* s, int32_t clip, int32_t next = -1, int32_t nextLoop = 1);
// A sound effect on a free effect port (volume row 2), a voice on a free voice port (row 3), at
// the centre, not forced.
void FlowSound_PlaySe(const char* path, int32_t column);
void FlowSound_PlayVoice(const char* path, int32_t column);

// While the banks are not in: true for SCREEN_LOAD_LIMIT_FRAMES frames (counted in *waited), then
// false, so the screen goes on without its parts; the give-up is logged once (before it is built).
// bank2 may be null.
bool FlowScreen_WaitForBanks(const char* bank1, const char* bank2, float* waited, int32_t built, const char* who);
