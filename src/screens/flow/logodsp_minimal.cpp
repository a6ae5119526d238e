// logodsp_minimal.cpp -- the least of the logo overlay
#include "screens/flow/logodsp.h"

// Minimal: no overlay task yet.
void LogoDspMgr_Create(PnTask*) {}
