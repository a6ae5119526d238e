// guide.h -- the operation guides as the quiz manager shows them
#pragma once

#include <cstdint>

// Fades in operation guide 1-9; the guide manager's answer.
int32_t GuideMgr_FadeIn(int32_t guide);
// Fades out the shown guide.
void GuideMgr_FadeOut();

// Switches the guide's no-touch warning on or off.
void GuideMgr_SetErrorEnable(int32_t on);

// Test hook of the stand-in: called with the guide faded in, and with 0 for a fade-out; its answer
// is FadeIn's result (null: no hook, FadeIn answers 0).
using GuideHook = int32_t (*)(int32_t guide);
void GuideMgr_SetTestHook(GuideHook hook);
