// titlematchcheck_minimal.cpp -- the least of the title manager's title-match check
#include "screens/items/titlematchcheck.h"

#include <cstring>

// Minimal: the title manager keeps no match titles yet, so no title is at stake.
int32_t NickNameMgr_CheckTitleMatch(int32_t, uint16_t list[16], uint16_t titles[4])
{
    memset(list, 0, 16 * sizeof list[0]);
    memset(titles, 0, 4 * sizeof titles[0]);
    return 0;
}
