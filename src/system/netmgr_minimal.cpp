// netmgr_minimal.cpp -- the least of the network-service client
#include "system/netmgr.h"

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
