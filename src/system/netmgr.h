// netmgr.h -- the network manager and the network-service tasks the start-up and the mode
// controller create
#pragma once

#include <cstdint>

class PnTask;

void NetMgr_Create();
void NetMgr_Destroy();
void NetMgr_Update();

// Mode 1: the network-service login task under the mode controller.
void KestrelLogin_Create();
// True while the login task is in its state 2 (the TEST switch is then ignored).
int32_t KestrelLogin_IsBusy();

void NetResolve_Create(PnTask* parent);
// The LIVE cabinet's download task or a player terminal's file-list task.
void DownloadTask_Create(PnTask* parent);
void DeliverCtl_Create(PnTask* parent);
void TransferTask_Create(PnTask* parent);
