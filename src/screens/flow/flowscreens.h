// flowscreens.h -- the skip bar and the operation guide, as the game root creates them
#pragma once

#include <cstdint>

class PnTask;

void SkipBar_Create(PnTask* parent);
void SkipBar_Delete();
void GuideMgr_Create(PnTask* parent);
void GuideMgr_Delete();
