// scrdsp_minimal.cpp -- the least of the screen display requests
#include "quiz/screen/scrdsp.h"

// Minimal: no quiz screen or display slots yet.
void ScrDspMgr_Clear() {}
