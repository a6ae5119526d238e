// titlematch_minimal.cpp -- the least of the title-match screen
#include "screens/titlematch/titlematch.h"
// Minimal: no screen is made.
void TitleMatch_Create(PnTask*) {}
// Minimal: ended without a screen.
int32_t TitleMatch_IsEnd() { return 1; }
// Minimal: nothing to close.
void TitleMatch_RequestClose() {}
// Minimal: closed without a screen.
int32_t TitleMatch_IsPastClosing() { return 1; }
// Minimal: nothing to close.
void TitleMatch_Close() {}

namespace {
int32_t g_playoffStarted = 0;
}
// Minimal: no panel of its own; the intro's hand-over ends as soon as it is started.
void TitleMatchPlayoff_Create(PnTask*) { g_playoffStarted = 0; }
// Minimal: see TitleMatchPlayoff_Create.
void TitleMatchPlayoff_Start(int32_t) { g_playoffStarted = 1; }
// Minimal: no camera cue.
int32_t TitleMatchPlayoff_GetCameraCue() { return 0; }
// Minimal: ended once started.
int32_t TitleMatchPlayoff_IsEnd() { return g_playoffStarted; }
// Minimal: see TitleMatchPlayoff_Create.
void TitleMatchPlayoff_Delete() { g_playoffStarted = 0; }
