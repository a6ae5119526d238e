// traininghud.h -- the training scene as the quiz modes see it: whether one runs and has ended, the
// timer position it sets, the panel's input notices and the avatars' reaction values; the scene
// (screens/titlematch/training.h, a floor above) publishes the first two and takes the others
#pragma once

#include <cstdint>

// The scene's ended word; 1 when no scene runs.
int32_t Training_IsEnd();
// The timer position the scene sets (x, y, z, w); zeros when none runs.
void Training_GetTimerPos(float out[4]);
// The answer panel took input in this frame (the scene refuses its tabs for 30 frames).
void Training_NotifyInput();
// The avatars' reaction value: avatar 0, 1 or both (-1); -1 as the value freezes them.
void Training_SetCount(int32_t value, int32_t avatar);

constexpr int32_t TRAININGHUD_QUEUE = 32;
// The scene publishes itself with its timer position (null: none runs; the queues are emptied).
void TrainingHud_SetScene(const float* timerPos);
void TrainingHud_SetEnded(int32_t ended);
// The input notices since the last take.
int32_t TrainingHud_TakeInputs();
// The reaction values asked for since the last take, oldest first (the last 32): their count.
int32_t TrainingHud_TakeCounts(int32_t values[TRAININGHUD_QUEUE], int32_t avatars[TRAININGHUD_QUEUE]);
// The values still waiting to be taken, oldest first: their count.
int32_t TrainingHud_GetCounts(const int32_t** values);
