// answertable_minimal.cpp -- the least of the answer tables of a one-against-one VS, as the match manager reaches them
#include "screens/widgets/answertable.h"

// Minimal: nothing of its own yet.
void TableDspMgr_NewTables(int32_t, int32_t) {}
// Minimal: 1 until the screen exists.
int32_t TableDspMgr_IsReady() { return 1; }
// Minimal: nothing of its own yet.
void TableDspMgr_SetScore(int32_t, int32_t) {}
