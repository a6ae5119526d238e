// netmgr.h -- the network manager CNetMgr: the store-master link, the network status and use mode,
// the status icons, the request entry points; the resolver task; the network-service tasks the
// start-up and the mode controller create
//
// Status, recomputed every frame (NetMgr_UpdateStatus):
//   net status   0 the link is not ONLINE
//                1 ONLINE, but the server status or the server type is 0, or the maintenance or
//                  the reboot notice window is open (the reboot scheduler's flags)
//                2 otherwise: the store network and the servers work
//   server status  1 after a successful login to the operator's service (NetMgr_SetServerStatus),
//                  while the link is ONLINE
//   server type    the SERVER_STAT reply's byte: 0 none, 1 in-store servers, 2 the centre's
//   use mode       a DAREDAZUV keeps min(the mode asked for, the net status); the LIVE's follows
//                  the net status
// General-bar parts 7, 8, 9 show the net status, the server status and the busy flag (a change
// goes out as command 3 with the value in the block's first word).
#pragma once

#include <cstdint>

#include "app/links.h" // NETLINK_* link states

class PnTask;
class CNetMasterLink;

void NetMgr_Create();
void NetMgr_Destroy();
// Per frame: the link (and the dispatcher), then the status.
void NetMgr_Update();

// The link's state (2 offline, 3 search, 4 connect, 5 disconnect, 6 online).
int32_t NetMgr_GetLinkState();
// 1 while the servers are reachable: the login's word while the store-master link is ONLINE
// (0 while it is not); without a manager the word as the login left it.
int32_t NetMgr_GetServerStatus();
// Sets the server status word and stamps its time.
void NetMgr_SetServerStatus(int32_t status);
// Seconds of the last NetMgr_SetServerStatus (0 before any).
int32_t NetMgr_GetServerStatusTime();
// The SERVER_STAT reply's server type (0 without a manager or a reply).
int32_t NetMgr_GetServerType();
// 0 offline, 1 local only, 2 network online.
int32_t NetMgr_GetNetStatus();
void NetMgr_UpdateStatus();
// The network use mode 0, 1 or 2; GetMode is the same value.
int32_t NetMgr_GetUseMode();
int32_t NetMgr_GetMode();
void NetMgr_SetMode(int32_t mode);
// 1 when the manager exists, the net status is 2, the use mode is on and the server status is 1.
int32_t NetMgr_IsOnline();
// The status icons' busy flag (part 9): set by the content tasks while they move files.
void NetMgr_SetBusy(int32_t busy);
// Re-reads the signature line of "/home/disk1//share/conf//signature.txt" (printable, at most 63
// characters; empty without the file). The uploads carry it.
void NetMgr_ReadSignature();
const char* NetMgr_GetSignature();
// The hourly machine-status report: once an hour while the link is ONLINE the line this source
// writes (the program's version line) goes up as an upload of kind 134. Without a source: the
// program's version text.
using NetStatusLineSource = void (*)(char* buffer, int size);
void NetMgr_SetStatusLineSource(NetStatusLineSource source);
// On the frame clock's steady time (host/frameclock.h).
constexpr int64_t NET_STATUS_REPORT_MICRO = int64_t(3600) * 1000000;

// Requests through the store-master link's dispatcher (item types 6, 22, 14, 2): 1 queued, 0 the
// ring is full; -1 without a network manager or with the use mode 0 (the record's status word
// then -1: nothing else would end it).
int32_t NetMgr_Request(int32_t kind, void* record);
int32_t NetMgr_RequestFlag16(int32_t kind, void* record);
int32_t NetMgr_RequestFlag8(int32_t kind, void* record);
int32_t NetMgr_RequestObj(int32_t kind, void* record);
// Drops the queued requests of that kind and record and detaches the slots serving the record,
// whatever the use mode, so a cancelled record is never written.
void NetMgr_CancelRequest(int32_t kind, void* record);
void NetMgr_Reset();
// Sends one message through the link without a request slot: -1 without a manager, 0 refused
// (also when the link is not ONLINE), else 1.
int32_t NetMgr_Send(int* sendId, const char* layout, ...);

CNetMasterLink* NetMgr_GetLink();
// Test knob: the store master at a known address, instead of the IP SEARCH.
void NetMgr_SetMasterAddress(const char* host, int port, int enumPort);
// Test knob: the link state answered while no manager exists.
void NetMgr_SetLinkState(int32_t state);

// The resolver task (created once under the parent): queues the host-name table's names.
void NetResolve_Create(PnTask* parent);
// Queues a name for resolution; nothing without the manager and the resolver task.
void NetResolve_Add(const char* host);
// The cached IPv4 address of a name as stored in a socket address (network order: the first
// octet in the lowest byte); 0 while unresolved, without the manager or the resolver task.
uint32_t NetResolve_GetAddr(const char* host);
// Test knob: the address answered for every name while no resolver task exists.
void NetResolve_SetAddr(uint32_t addr);

// Mode 1: the network-service login task under the mode controller (kestrel.h).
void KestrelLogin_Create();
int32_t KestrelLogin_IsBusy();

// The LIVE cabinet's download task or a player terminal's file-list task.
void DownloadTask_Create(PnTask* parent);
void DeliverCtl_Create(PnTask* parent);
void TransferTask_Create(PnTask* parent);
