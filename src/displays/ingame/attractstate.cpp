// attractstate.cpp -- the attract mode's published state
#include "displays/ingame/attractstate.h"

#include <sys/stat.h>

#include "host/sysroot.h"

namespace {
int32_t g_up = 0;
} // namespace

// Any non-zero value is stored as 1, so Attract_Exists returns exactly 0 or 1.
void AttractState_SetUp(int32_t up) { g_up = up != 0 ? 1 : 0; }

int32_t Attract_Exists() { return g_up; }

int32_t Advertise_IsWarningShown()
{
    // The file is looked up only while the attract task is up; one left behind by an ended task
    // does not count as a shown warning.
    struct stat st;
    return Attract_Exists() && stat(SysRoot_Path("/var/tmp/warning").c_str(), &st) == 0 ? 1 : 0;
}

namespace {
AttractLogoData g_logoData = nullptr;
} // namespace

void AttractState_SetLogoData(AttractLogoData get) { g_logoData = get; }
const void* AdvLogoParam_GetData(int32_t n) { return g_logoData != nullptr ? g_logoData(n) : nullptr; }
