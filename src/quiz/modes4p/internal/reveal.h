// reveal.h -- the picture reveal (visual buzzer quiz) and the technical reveal as the four-player
// buzzer quiz drives them; only src/quiz/modes4p includes this
#pragma once

#include <cstdint>

class PnTask;
class CQuizQuestion;

void Reveal4P_PanelCreate(PnTask* parent);
void Reveal4P_PanelDelete();
void Reveal4P_PanelSetQuestion(int32_t questionId, CQuizQuestion* question, int32_t seed);
void Reveal4P_PanelSetOpenRate(float rate);
void Reveal4P_PanelShowCover(int32_t show);
int32_t Reveal4P_PanelPlaySound(); // the port, -1 none
int32_t Reveal4P_PanelGetPattern();

void Reveal4P_TechCreate(PnTask* parent);
void Reveal4P_TechDelete();
// Pattern -1 asks the quiz sub-manager.
void Reveal4P_TechSetQuestion(CQuizQuestion* question, int32_t seed, int32_t pattern);
void Reveal4P_TechStart();
void Reveal4P_TechStop();
void Reveal4P_TechSetProgress(float frames, float rate);
void Reveal4P_TechShowCover(int32_t show);
int32_t Reveal4P_TechPlaySound(); // the port, -1 none

// What was asked of them (tests): the last open rate and technical progress, and the covers.
struct Reveal4PStandIn {
    int32_t panel = 0, tech = 0; // alive
    float openRate = 0.0f, techRate = 0.0f;
    int32_t panelCover = 0, techCover = 0, techStopped = 0, techPattern = -2;
};
Reveal4PStandIn& Reveal4P_StandIn();
