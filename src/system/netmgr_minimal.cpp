// netmgr_minimal.cpp -- the least of the network manager the game core's services ask
#include "system/netmgr.h"

namespace {
int32_t g_link = NETLINK_OFFLINE;
uint32_t g_addr;
int32_t g_serverUp = 0;
} // namespace

// Minimal: the state the test set.
int32_t NetMgr_GetLinkState() { return g_link; }
// Minimal: one address for every name.
uint32_t NetResolve_GetAddr(const char* /*host*/) { return g_addr; }
// Minimal: test hook.
void NetMgr_SetLinkState(int32_t state) { g_link = state; }
// Minimal: test hook.
void NetResolve_SetAddr(uint32_t addr) { g_addr = addr; }

// Minimal: down until the link exists (tests may raise it).
int32_t NetMgr_GetServerStatus() { return g_serverUp; }
// Minimal:
void NetMgr_SetServerStatus(int32_t up) { g_serverUp = up; }
