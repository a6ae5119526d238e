// animramp.h -- AnimRamp4, a four-component linear ramp between two frames; the colour-ramp quad
// (611) runs one per corner for position and colour, and the game's own module types use it too
#pragma once

#include <cstdint>

struct AnimRamp4 {
    int32_t active; // 1 while the ramp runs
    float start[4];
    float end[4];
    float current[4];
    float delta[4]; // current - start
    int32_t startFrame;
    int32_t endFrame;
    int32_t span; // end frame - start frame
    float framesLeft;
    float lastStep; // the step of the previous update
};

// The owner fills start, end and the frames first; a span of 0 or less never runs (the value
// stays at start).
void AnimRamp4_Init(AnimRamp4* ramp);
// Past the end frame the ramp stops on its end value; inside (start, end] it moves by the step of
// the previous update, so it lags one update behind the frame count; before it nothing happens.
void AnimRamp4_Step(AnimRamp4* ramp, int32_t frame, float step);
