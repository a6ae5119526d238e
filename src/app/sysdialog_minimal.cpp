// sysdialog_minimal.cpp -- the least of the dialog manager
#include "app/sysdialog.h"

namespace {
bool g_bExists = false;
}

// Minimal: no task and no message file yet; only whether it exists.
int32_t SysDiaMgr_Create()
{
    if (g_bExists) {
        return 0;
    }
    g_bExists = true;
    return 1;
}

// Minimal: see SysDiaMgr_Create.
int32_t SysDiaMgr_Delete()
{
    if (!g_bExists) {
        return 0;
    }
    g_bExists = false;
    return 1;
}
