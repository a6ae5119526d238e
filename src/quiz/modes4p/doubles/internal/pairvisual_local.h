// pairvisual_local.h -- what the hidden-word visual quiz's three sources share (only
// src/quiz/modes4p/doubles includes this): display slots and actions, the press timing, the sprite
// looks of opening and closing, a display request of one code word (the four-player modes')
#pragma once

#include <cstdint>

#include "displays/quizscreen/scrdsp.h"
#include "quiz/modes4p/internal/modes4p_local.h"
#include "quiz/modes4p/pressorder.h"
#include "render/sprites/sprite.h"

namespace pairvisual {

// Display slots and actions.
constexpr int32_t kSlotChara = 70, kSlotCommon = 74, kSlotCutIn = 93;
using Modes4P::kActStart, Modes4P::kActStop, Modes4P::kActData, Modes4P::kActPause, Modes4P::kActResume;
// Code bits: a cut-in, shown after an own press, the answering pair.
constexpr int32_t kCutIn = 0x600000, kShownBefore = 0x100000, kAnswering = 0x200000;

// A press and the keeper: the buzzer quizzes' schedule (quiz/modes4p/pressorder.h).
constexpr float kOrderQueryFrames = PRESSORDER_QUERY_FRAMES;
constexpr float kOrderLimit = PRESSORDER_LIMIT_FRAMES;

using Modes4P::Request;

// Frames as 1/100 s.
inline int32_t Centi(float frames) { return int32_t(frames * 100.0f / 60.0f); }

// Visible from frame 0 of clip 0, clip 2 queued, kept at the end.
inline void OpenClip(CSprite* s)
{
    if (s != nullptr) {
        s->SetVisible(1);
        s->SetFrame(0.0f);
        s->SetClip(0);
        s->SetNextClip(2);
        s->SetAutoHide(0);
    }
}
// Clip 1 from frame 0, nothing queued; hidden at its end when hide is set.
inline void CloseClip(CSprite* s, int32_t hide = 1)
{
    if (s != nullptr) {
        s->SetFrame(0.0f);
        s->SetClip(1);
        s->ClearNextClip();
        s->SetAutoHide(hide);
    }
}

} // namespace pairvisual
