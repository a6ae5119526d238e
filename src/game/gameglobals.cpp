// gameglobals.cpp -- the program-wide objects of the game flow, made before main in this order
// and destroyed at exit: the VS detail log, the play log and the spare player record that the
// access functions hand out while no game exists
#include "game/playlog.h"
#include "game/vsdetaillog.h"

namespace {
CVsDetailLog g_VsDetailLog;
CPlayLog g_PlayLog;
} // namespace

CVsDetailLog& VsDetailLog() { return g_VsDetailLog; }
CPlayLog& PlayLog() { return g_PlayLog; }
