// continuemap_parts.h -- what the continue map's files share: whether this credit continued, the defeat
// scenes' picture and camera, the sprites' enter and leave and the numbered voices (only
// src/screens/gameover/continuemap*.cpp include this)
#pragma once

#include <cstdint>
#include <cstdio>

#include "render/sprites/sprite.h"
#include "screens/gameover/internal/resultkit.h"

namespace continuemap {

using gameover::BeginShow;
using gameover::Hide;
using gameover::PlayVoice;

inline int32_t g_continued = 0;

// The defeat scenes: a 232 x 174 picture each of a square 768 logical screen, the camera 17 units
// before the model's middle at 12.2 units up, a field of view of 3640 (20 degrees); shown beside the
// name plates' bases.
constexpr char kMotionScene[] = "continue_map/ABD/Gekiha_result_v300_01";
constexpr char kMotionResource[] = "continue_map/ABR/Gekiha_result_v300_01";
constexpr int32_t kMotionW = 232, kMotionH = 174, kMotionFovy = 3640, kMotionPriority = 3010;
constexpr float kMotionScreen = 768.0f;
constexpr float kMotionEye[3] = {0.0f, 12.2f, 17.0f};
// Enters at clip, the next clip queued.
inline void EnterAt(CSprite* s, int32_t clip, int32_t next)
{
    BeginShow(s);
    s->SetClip(clip);
    s->SetFrame(0.0f);
    s->SetNextClip(next);
}

inline void Leave(CSprite* s)
{
    if (s->IsVisible() != 0) {
        Hide(s);
    }
}

inline void Voice(int32_t number, int32_t column)
{
    char path[40];
    snprintf(path, sizeof path, "system_mirk/%09d.adx", number);
    PlayVoice(path, column);
}

} // namespace continuemap
