// titles_minimal.cpp -- the least of the title manager's current record's first word
#include "screens/items/titles.h"

// Final least form: the title manager's records name no current record (the four-player manager
// only logs its first word), so the play log's word is that of the zeroed record without one.
int32_t NickNameMgr_GetCurrentWord() { return 0; }
