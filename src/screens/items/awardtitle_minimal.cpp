// awardtitle_minimal.cpp -- the least of the title manager's list of titles to award
#include "screens/items/nicknamemgr.h"

// Minimal: the title manager keeps no list of titles to award yet: the title is not given.
void NickNameMgr_AddAwardTitle(int32_t) {}
// Minimal: the title tables carry no version yet: only "none needed" (0 or below) holds.
int32_t NickNameMgr_CheckVersion(int32_t version) { return version <= 0 ? 1 : 0; }
