// vsresult.h -- the result screens of a match: the versus result and the event versus result of a
// one-against-one VS, the qualifying results of the four-player contests and of doubles
//
//   VsResult_Create(this);                        // the match manager, on entering its result mode
//   each frame: if (VsResult_IsEnd()) next mode;  // the screen killed itself
//   Vs4PYosenResult_Create(this); ... Vs4PYosenResult_IsEnd() ... Vs4PYosenResult_Kill();
#pragma once

#include <cstdint>

class PnTask;

// The versus result under the parent (the new one takes the instance; no guard).
void VsResult_Create(PnTask* parent);
// 1 while no versus result exists.
int32_t VsResult_IsEnd();
// The own result of the current VS by the match manager's scores: 1 win, 0 loss, 2 draw (a REMATCH
// tie goes to the better four-player placing).
int32_t VsResult_GetResult();
// The caption of statistic row 0-2 for the quiz kind of the current VS.
const char* VsResult_GetStatCaption(int32_t row);

// The event versus result under the parent, unless one exists; 1 while none exists.
void VsEventResult_Create(PnTask* parent);
int32_t VsEventResult_IsEnd();

// The four-player qualifying result (league, four-player, store four-player); for game type
// DOUBLES these forward to the doubles qualifying result.
void Vs4PYosenResult_Create(PnTask* parent);
int32_t Vs4PYosenResult_IsEnd();
void Vs4PYosenResult_Kill();
void VsPairYosenResult_Create(PnTask* parent);
int32_t VsPairYosenResult_IsEnd();
void VsPairYosenResult_Kill();
