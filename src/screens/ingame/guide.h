// guide.h -- the operation guide: made and deleted by the game root, its guides faded in and out
// by the quiz manager, the quiz modes and the screens
#pragma once

#include <cstdint>

class PnTask;

void GuideMgr_Create(PnTask* parent);
void GuideMgr_Delete();

// Fades in operation guide 1-9; the guide manager's answer.
int32_t GuideMgr_FadeIn(int32_t guide);
// Fades out the shown guide.
void GuideMgr_FadeOut();

// Shows the guide's time warning for the seconds given (on: 1).
void GuideMgr_SetWarnTimer(float seconds, int32_t on);
// Switches the guide's no-touch warning on or off.
void GuideMgr_SetErrorEnable(int32_t on);

// Test hook of the stand-in: called with the guide faded in, and with 0 for a fade-out; its answer
// is FadeIn's result (null: no hook, FadeIn answers 0).
using GuideHook = int32_t (*)(int32_t guide);
void GuideMgr_SetTestHook(GuideHook hook);
