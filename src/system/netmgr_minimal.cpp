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

#include "app/modecontrol.h"
#include "framework/task/pntask.h"

// Minimal: no network manager or store-master link yet.
void NetMgr_Create() {}
// Minimal: see NetMgr_Create.
void NetMgr_Destroy() {}
// Minimal: see NetMgr_Create.
void NetMgr_Update() {}

// Minimal: a login task that does nothing; the cabinet stays in mode 1.
void KestrelLogin_Create() { ModeControl_SetModeTask(new PnTask(ModeControl_Get())); }
// Minimal: the login never gets busy.
int32_t KestrelLogin_IsBusy() { return 0; }

// Minimal: no resolver task yet.
void NetResolve_Create(PnTask*) {}
// Minimal: no download or file-list task yet.
void DownloadTask_Create(PnTask*) {}
// Minimal: no delivery control yet.
void DeliverCtl_Create(PnTask*) {}
// Minimal: no transfer task yet.
void TransferTask_Create(PnTask*) {}
