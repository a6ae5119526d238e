// fastpanel.h -- the visual buzzer quiz's reveal: a picture or the question's word uncovered panel
// by panel (or by mosaic, zoom, spotlights) as the question time runs, and the penalty cover
#pragma once

#include <cstdint>

class PnTask;
class CQuizQuestion;

void FastPanelSystem_Create(PnTask* parent);
void FastPanelSystem_Delete();
// Chooses the pattern from the question and seed and builds the reveal.
void FastPanelSystem_SetQuestion(int32_t questionId, CQuizQuestion* question, int32_t seed);
void FastPanelSystem_ShowRate();
// Advances the reveal to the rate (0..1); the panels that should be open (0 without panels).
int32_t FastPanelSystem_SetOpenRate(float rate);
void FastPanelSystem_CloseFrame();
void FastPanelSystem_ShowCover();
void FastPanelSystem_HideCover();
int32_t FastPanelSystem_GetPattern(); // 0
// Panels opened so far; -1 without the system or for a pattern without panels (5-13).
int32_t FastPanelSystem_GetOpenedCount();
// The reveal sound's port, -1 for a pattern without one.
int32_t FastPanelSystem_PlayRevealSound();
// The cover is down, the rate last given (tests).
int32_t FastPanelSystem_IsCoverShown();
float FastPanelSystem_GetOpenRate();
