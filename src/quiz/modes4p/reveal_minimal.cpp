// reveal_minimal.cpp -- the least of the picture and technical reveals the four-player buzzer quiz
// drives: what it asks is kept; the reveals draw nothing until their systems land
#include "quiz/modes4p/internal/reveal.h"

namespace {
Reveal4PStandIn g_reveal;
} // namespace

// Minimal:
Reveal4PStandIn& Reveal4P_StandIn() { return g_reveal; }
// Minimal:
void Reveal4P_PanelCreate(PnTask*) { g_reveal.panel = 1; }
// Minimal:
void Reveal4P_PanelDelete() { g_reveal.panel = 0; }
// Minimal:
void Reveal4P_PanelSetQuestion(int32_t, CQuizQuestion*, int32_t) {}
// Minimal:
void Reveal4P_PanelSetOpenRate(float rate) { g_reveal.openRate = rate; }
// Minimal:
void Reveal4P_PanelShowCover(int32_t show) { g_reveal.panelCover = show; }
// Minimal: no reveal sound yet.
int32_t Reveal4P_PanelPlaySound() { return -1; }
// Minimal: pattern 0.
int32_t Reveal4P_PanelGetPattern() { return 0; }
// Minimal:
void Reveal4P_TechCreate(PnTask*) { g_reveal.tech = 1; }
// Minimal:
void Reveal4P_TechDelete() { g_reveal.tech = 0; }
// Minimal:
void Reveal4P_TechSetQuestion(CQuizQuestion*, int32_t, int32_t pattern) { g_reveal.techPattern = pattern; }
// Minimal:
void Reveal4P_TechStart() { g_reveal.techStopped = 0; }
// Minimal:
void Reveal4P_TechStop() { g_reveal.techStopped = 1; }
// Minimal:
void Reveal4P_TechSetProgress(float, float rate) { g_reveal.techRate = rate; }
// Minimal:
void Reveal4P_TechShowCover(int32_t show) { g_reveal.techCover = show; }
// Minimal: see Reveal4P_PanelPlaySound.
int32_t Reveal4P_TechPlaySound() { return -1; }
