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

// Test hooks of the stand-in (the state answered while the link has no master to reach).
void NetMgr_SetLinkState(int32_t state);
void NetResolve_SetAddr(uint32_t addr);
class PnTask;

void NetMgr_Create();
void NetMgr_Destroy();
void NetMgr_Update();

// Requests through the store-master link's dispatcher (item types 6, 22, 14, 2): 1 queued, 0 the
// ring is full; -1 without a network manager or with the network not used (the record's status
// word then -1: nothing else would end it).
int32_t NetMgr_Request(int32_t kind, void* record);
int32_t NetMgr_RequestFlag16(int32_t kind, void* record);
int32_t NetMgr_RequestFlag8(int32_t kind, void* record);
int32_t NetMgr_RequestObj(int32_t kind, void* record);
void NetMgr_CancelRequest(int32_t kind, void* record);
void NetMgr_Reset();
// 1 when the manager exists, the network is used and the store-master link is ONLINE.
int32_t NetMgr_IsOnline();
// Network use mode: 0 not used.
void NetMgr_SetMode(int32_t mode);
// One message as laid out (NET_LAYOUT_HEADER first) on the store-master link, with the send id
// stored through sendId when given: 1 written, 0 refused (the link not ONLINE included), -1
// without a network manager.
int32_t NetMgr_Send(int* sendId, const char* layout, ...);
// Recomputes the network status from the link and the cabinet settings.
void NetMgr_UpdateStatus();
class CNetMasterLink;
CNetMasterLink* NetMgr_GetLink();
// Where the store master listens, until the link searches for it itself.
void NetMgr_SetMasterAddress(const char* host, int port, int enumPort);

// Mode 1: the network-service login task under the mode controller.
void KestrelLogin_Create();
// True while the login task is in its state 2 (the TEST switch is then ignored).
int32_t KestrelLogin_IsBusy();

void NetResolve_Create(PnTask* parent);
// The LIVE cabinet's download task or a player terminal's file-list task.
void DownloadTask_Create(PnTask* parent);
void DeliverCtl_Create(PnTask* parent);
void TransferTask_Create(PnTask* parent);
