// titlenames_minimal.cpp -- the least of the title manager's answers the title plate needs
#include "screens/titlematch/titlenames.h"

#include <cstdio>

// Minimal: without the title table every title above 0 can be shown.
int32_t NickNameMgr_IsTitleUsable(int32_t id) { return id > 0 ? 1 : 0; }
// Minimal: without the title table a title shows its number.
const char* NickNameMgr_GetTitleName(int32_t id)
{
    static char name[32];
    snprintf(name, sizeof name, "TITLE %d", id);
    return name;
}
// Minimal: without the title table every title wears design 0.
int32_t NickNameMgr_GetPlateDesign(int32_t) { return 0; }
