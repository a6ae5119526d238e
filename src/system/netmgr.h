// netmgr.h -- the network manager as the game core asks it, and the network-service tasks the
// start-up and the mode controller create
#pragma once

#include <cstdint>

#include "app/links.h" // NETLINK_* link states


int32_t NetMgr_GetLinkState();
// The cached IPv4 address of a host name as stored in a socket address (first octet in the
// lowest byte); 0 while unresolved or without the resolver.
uint32_t NetResolve_GetAddr(const char* host);

// 1 while the server link is up, 0 otherwise.
int32_t NetMgr_GetServerStatus();
void NetMgr_SetServerStatus(int32_t up);

// Test hooks of the stand-in.
void NetMgr_SetLinkState(int32_t state);
void NetResolve_SetAddr(uint32_t addr);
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
