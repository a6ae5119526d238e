// titlematchplayoff_minimal.cpp -- the least of the play-off title-match panel of a versus intro
#include "screens/titlematch/titlematch.h"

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
