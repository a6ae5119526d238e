// gameparam_testing.h -- the parameter objects made afresh and filled from a shipped file a test
// wrote (tests only)
#pragma once

#include <cstdio>

#include "gameparam/gameparam.h"

namespace paramtest {

// The shipped file at a system path; 1 when it read without an error. GameParam_Finalize frees both.
inline int32_t ReadShipped(const char* sysPath)
{
    GameParam_Finalize();
    g_pGameParamFileInfo = new GameParamFileInfo;
    GameParam_SetDefaults(&g_pGameParamFileInfo->saved);
    GameParam_SetPaths(g_pGameParamFileInfo);
    snprintf(g_pGameParamFileInfo->shippedPath, sizeof(g_pGameParamFileInfo->shippedPath), "%s", sysPath);
    g_pGameParam = new GameParam;
    GameParam_SetDefaults(g_pGameParam);
    const int32_t ok = GameParam_Read(g_pGameParam, 1);
    g_pGameParamFileInfo->saved = *g_pGameParam;
    return ok;
}

} // namespace paramtest
