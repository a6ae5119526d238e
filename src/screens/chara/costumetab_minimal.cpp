// costumetab_minimal.cpp -- the least of the costume select screen as a training tab
#include "screens/chara/costumetab.h"

namespace {
int32_t g_open = 0;
}
// Minimal: no costume screen of its own; it is open between its open and close calls.
void CostumeTab_Create(PnTask*) { g_open = 0; }
// Minimal: see CostumeTab_Create.
void CostumeTab_Open() { g_open = 1; }
// Minimal: closes at once.
void CostumeTab_Close() { g_open = 0; }
// Minimal: see CostumeTab_Create.
int32_t CostumeTab_IsClosed() { return g_open ? 0 : 1; }
// Minimal: see CostumeTab_Create.
void CostumeTab_Kill() { g_open = 0; }
