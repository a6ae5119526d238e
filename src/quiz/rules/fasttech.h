// fasttech.h -- the technical buzzer quiz's reveal: the question text shown in one of six tricky
// ways as the question time runs, and when a CPU member buzzes
#pragma once

#include <cstdint>

class PnTask;
class CQuizQuestion;

void FastTechSystem_Create(PnTask* parent);
void FastTechSystem_Delete();
// The quiz sub-manager's pattern.
int32_t FastTechSystem_QueryPattern();
// Pattern -1 asks the quiz sub-manager.
void FastTechSystem_SetQuestion(CQuizQuestion* question, int32_t seed, int32_t pattern);
void FastTechSystem_Start();
void FastTechSystem_SetProgress(float elapsed, float rate);
// Everything shown at once.
void FastTechSystem_Stop();
void FastTechSystem_RestoreFrameTimer();
// 1 when the CPU member buzzes now.
int32_t FastTechSystem_IsCpuBuzzTime(float elapsed);
int32_t FastTechSystem_PlaySpotSound();
void FastTechSystem_ShowCover();
void FastTechSystem_HideCover();
// The hidden-panel system of patterns 0 and 1.
void Delete_FastWormEatenSystem();
// The pattern in use, whether the reveal runs and whether it was stopped (tests).
int32_t FastTechSystem_GetPattern();
int32_t FastTechSystem_IsRunning();
int32_t FastTechSystem_IsStopped();
