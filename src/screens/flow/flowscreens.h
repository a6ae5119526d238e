// flowscreens.h -- the skip bar and the map stamps as the game root and the match managers reach
// them (the operation guide: displays/ingame/guide.h; the genre select, the in-store wait: their own)
#pragma once

#include <cstdint>

#include "screens/flow/genreselect4p.h"
#include "screens/flow/mapstamp.h"
#include "screens/flow/storefight4p.h"

class PnTask;

// 1 created, 0 when a bar exists; 1 when a bar was killed, 0 without one.
int32_t SkipBar_Create(PnTask* parent);
int32_t SkipBar_Delete();
// The skip bar shown with the priority (and operation guide 1), hidden (at once or by its closing
// clip); nonzero when it was touched this frame (screens/flow/skipbar.h).
void SkipBar_Open(int32_t priority, float x, float y);
void SkipBar_Close(int32_t immediate = 0);
int32_t SkipBar_CheckSkip();
