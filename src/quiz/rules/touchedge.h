// touchedge.h -- a touch that begins on a rectangle of a touch area, once per touch: the rule
// systems test their areas every frame and act on the first frame only
#pragma once

#include <cstdint>

#include "render/sprites/toucharea.h"

struct RuleTouchEdge {
    int32_t held = 0;
    bool Began(CTouchArea* area)
    {
        const int32_t hit = TouchArea_HitTestBegin(area);
        const bool began = hit && !held;
        held = hit;
        return began;
    }
};
