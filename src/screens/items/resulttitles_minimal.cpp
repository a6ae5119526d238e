// resulttitles_minimal.cpp -- the least of the title manager's result titles: the ids a test gives
#include "screens/items/resulttitles.h"

#include <algorithm>

namespace {
uint16_t g_titles[16] = {};
}

// Minimal: the title manager judges no titles yet; the list holds what a test gave.
const uint16_t* NickNameMgr_GetVsTitleList() { return g_titles; }
// Minimal: as above.
void NickNameMgr_CollectPairTitles(uint16_t list[16], int32_t, int32_t) { std::copy(g_titles, g_titles + 16, list); }
void NickNameMgr_SetStandInResultTitles(const uint16_t* ids, int32_t count)
{
    std::fill(g_titles, g_titles + 16, uint16_t(0));
    for (int32_t i = 0; ids != nullptr && i < count && i < 16; ++i) {
        g_titles[i] = ids[i];
    }
}
