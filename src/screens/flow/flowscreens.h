// flowscreens.h -- the skip bar and the operation guide, as the game root creates them
#pragma once

#include <cstdint>

class PnTask;

void SkipBar_Create(PnTask* parent);
void SkipBar_Delete();
// The skip bar shown at (x, y) with the priority, hidden (animated or not); nonzero when it was
// touched this frame.
void SkipBar_Open(int32_t priority, float x, float y);
void SkipBar_Close(int32_t animated);
int32_t SkipBar_CheckSkip();
// Test hook of the least form: the next SkipBar_CheckSkip calls report a touch while set.
void SkipBar_SetStandInTouch(int32_t touched);
void GuideMgr_Create(PnTask* parent);
void GuideMgr_Delete();
// The in-store four-player screen's matching time in seconds.
float StoreFight4P_GetMatchingTime();
void StoreFight4P_Create(PnTask* parent);
int32_t StoreFight4P_IsReady();
void StoreFight4P_SetHumans(int32_t others);
void StoreFight4P_RequestEnd();
void StoreFight4P_RequestEndFull();
int32_t StoreFight4P_IsEnd();
void StoreFight4P_Delete();
