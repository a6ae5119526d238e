// netmgr_minimal.cpp -- least version of the server-link status
#include "system/netmgr.h"

namespace {
int32_t g_serverUp = 0;
} // namespace

// Minimal: down until the link exists (tests may raise it).
int32_t NetMgr_GetServerStatus() { return g_serverUp; }
// Minimal:
void NetMgr_SetServerStatus(int32_t up) { g_serverUp = up; }
