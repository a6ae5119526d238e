// trainingloop_parts.h -- what the training quiz loop's files share: the panels' and lamps' clips, the
// name plates' kind, priorities and places, the voice call and the digits on a sprite's clips (only
// src/screens/titlematch/trainingloop*.cpp include this)
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"
#include "screens/flow/flowsprites.h"

namespace trainingloop {

// The panels' and lamps' clips: the lamps' clear, the level-up panel's, the set-cleared panel's,
// the misses notice's and the current run's out.
constexpr int32_t kPlateWaiting = 2, kPlateKindB = 1, kPlateKindC = 2, kPlatePriority = 1954;
// The name plates: their kind, priorities and places (single training; pair training's two).
constexpr int32_t kNamePlateKind = 8, kOwnPlatePriority = 4968, kPartnerPlatePriority = 4970;
constexpr float kOwnPlatePlace[2] = {105.0f, 626.0f};
constexpr float kPairUpperPlate[2] = {105.0f, 328.0f}, kPairLowerPlate[2] = {105.0f, 658.0f};
constexpr int32_t kLampClearClip = 2, kLevelUpOutClip = 3, kClearedOutClip = 1, kNoticeOutClip = 1, kRunOutClip = 1;

inline void PlayVoice(const char* path, int32_t column) { FlowSound_PlayVoice(path, column); }

// The digits of a value on clips first, first + 1, ... (one clip per place). The sprite's own
// clip goes on afterwards: left on a digit clip, the HUD's advance would run that digit on.
inline void ShowDigits(CSprite* s, int32_t firstClip, int32_t places, int32_t value)
{
    if (s == nullptr) {
        return;
    }
    s->SetVisible(1);
    const int32_t clip = s->GetClip();
    const float frame = s->GetFrame();
    for (int32_t i = 0; i < places; ++i) {
        FlowSprite_EvaluateAt(s, firstClip + i, float(value % 10));
        value /= 10;
        if (value == 0) {
            break;
        }
    }
    s->SetClip(clip);
    s->SetFrame(frame);
}

} // namespace trainingloop
