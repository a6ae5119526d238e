// vswindows.h -- the tutorial, waiting and genre windows of a one-against-one VS
#pragma once

#include <cstdint>

class PnTask;

// The tutorial of a quiz type.
void Tutorial_Open(PnTask* parent, int32_t quizType);
// The waiting window (CV2Waiting).
void Waiting_Open(PnTask* parent, int32_t quizType, int32_t waitingOnly, int32_t changeBgm);
int32_t Tutorial_IsReady();
int32_t Tutorial_IsFinished();
void Tutorial_RequestEnd();
void Tutorial_Release();
void GenreSelect_Create(PnTask* parent);
void GenreSelect_Release();
// Side 0/1: the chosen genre, -1 none yet.
int32_t GenreSelect_GetChoice(int32_t side);
int32_t GenreSelect_IsDone();
