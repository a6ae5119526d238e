// awardtitle_minimal.cpp -- the least of the title manager's list of titles to award
#include "screens/items/nicknamemgr.h"

// Minimal: the title manager keeps no list of titles to award yet: the title is not given.
void NickNameMgr_AddAwardTitle(int32_t) {}
