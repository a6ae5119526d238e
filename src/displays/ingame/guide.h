// guide.h -- the operation guide: made and deleted by the game root, its guides faded in and out
// by the quiz manager, the quiz modes and the screens (the rest of it: displays/ingame/guidemgr.h)
#pragma once

#include <cstdint>

class PnTask;

void GuideMgr_Create(PnTask* parent);
void GuideMgr_Delete();

// Fades in operation guide 1-9 (once the shown one has faded out); the kind, 0 without a guide.
int32_t GuideMgr_FadeIn(int32_t guide);
// Fades out the shown guide.
void GuideMgr_FadeOut();

// Switches the guide's no-touch warning on or off.
void GuideMgr_SetErrorEnable(int32_t on);

// Every fade request goes to the hook as it was made, before the manager's checks: the guide
// faded in, 0 for a fade-out (the shared test kit's screens listen there; the game sets none).
using GuideHook = int32_t (*)(int32_t guide);
void GuideMgr_SetTestHook(GuideHook hook);
