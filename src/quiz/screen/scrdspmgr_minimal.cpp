// scrdspmgr_minimal.cpp -- the least of the common quiz screen's life
#include "quiz/screen/scrdspmgr.h"

// Minimal: nothing of its own yet.
void ScrDspMgr_Create(PnTask*) {}
// Minimal: nothing of its own yet.
void ScrDspMgr_Delete() {}
// Minimal: nothing of its own yet.
void ScrDspMgr_Pause() {}
// Minimal: nothing of its own yet.
void ScrDspMgr_Resume() {}
