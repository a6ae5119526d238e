// titles_minimal.cpp -- the least of the title manager's current record's first word
#include "screens/items/titles.h"

// Minimal: no title manager record yet.
int32_t NickNameMgr_GetCurrentWord() { return 0; }
