// netmgr_minimal.cpp -- the least of the network manager the game core's services ask
#include "system/netmgr.h"

#include "netcmd/netport.h"
#include "netcmd/netrequest.h"
#include "system/masterlink.h"

namespace {
int32_t g_link = NETLINK_OFFLINE;
uint32_t g_addr;
int32_t g_serverUp = 0;
} // namespace

// Minimal: the network manager is its use mode and its store-master link.
struct CNetMgr {
    int32_t m_iUseMode = 1;
    CNetMasterLink m_Link;
    bool m_bMasterSet = false;
};

namespace {
CNetMgr* g_pNetMgr = nullptr;

int32_t Queue(int32_t kind, void* record, int32_t type)
{
    if (g_pNetMgr == nullptr || g_pNetMgr->m_iUseMode == 0) {
        if (record != nullptr) {
            static_cast<int32_t*>(record)[0] = -1;
        }
        return -1;
    }
    return g_pNetMgr->m_Link.GetQueue()->Push(type, kind, record);
}

const NetCmdManagerPort kPort = {Queue, NetMgr_IsOnline, NetMgr_SetMode};
} // namespace

// Minimal: the link's state once it has a master to reach, else the state the test set.
int32_t NetMgr_GetLinkState()
{
    return g_pNetMgr != nullptr && g_pNetMgr->m_bMasterSet ? g_pNetMgr->m_Link.GetState() : g_link;
}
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

// Minimal: the manager with its link; the link accepts pushes from here on.
void NetMgr_Create()
{
    if (g_pNetMgr != nullptr) {
        return;
    }
    g_pNetMgr = new CNetMgr;
    g_pNetMgr->m_Link.SetPushAccepted(1);
    NetCmd_SetManagerPort(&kPort);
}

// Minimal: see NetMgr_Create.
void NetMgr_Destroy()
{
    NetCmd_SetManagerPort(nullptr);
    delete g_pNetMgr;
    g_pNetMgr = nullptr;
}

// Minimal: the link's frame step.
void NetMgr_Update()
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_Link.Update();
    }
}

// Minimal: see Queue.
int32_t NetMgr_Request(int32_t kind, void* record) { return Queue(kind, record, NETITEM_PLAIN); }
// Minimal: see Queue.
int32_t NetMgr_RequestFlag16(int32_t kind, void* record) { return Queue(kind, record, NETITEM_FLAG16); }
// Minimal: see Queue.
int32_t NetMgr_RequestFlag8(int32_t kind, void* record) { return Queue(kind, record, NETITEM_FLAG8); }
// Minimal: see Queue.
int32_t NetMgr_RequestObj(int32_t kind, void* record) { return Queue(kind, record, NETITEM_OBJ); }

// Minimal: enough for the callers so far.
void NetMgr_CancelRequest(int32_t kind, void* record)
{
    if (g_pNetMgr != nullptr && g_pNetMgr->m_iUseMode != 0) {
        g_pNetMgr->m_Link.GetQueue()->Cancel(kind, record);
    }
}

// Minimal: enough for the callers so far.
void NetMgr_Reset()
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_Link.GetQueue()->Reset();
    }
}

// Minimal: the link's state stands for the manager's network status.
int32_t NetMgr_IsOnline()
{
    return g_pNetMgr != nullptr && g_pNetMgr->m_iUseMode != 0 && g_pNetMgr->m_Link.GetState() == NETLINK_ONLINE ? 1 : 0;
}

// Minimal: enough for the callers so far.
void NetMgr_SetMode(int32_t mode)
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_iUseMode = mode;
    }
}

// Minimal: enough for the callers so far.
int32_t NetMgr_GetUseMode() { return g_pNetMgr != nullptr ? g_pNetMgr->m_iUseMode : 0; }
// Minimal: enough for the callers so far.
int32_t NetMgr_GetMode() { return NetMgr_GetUseMode(); }

// Minimal: online while the link is, local only with a manager whose link is down.
int32_t NetMgr_GetNetStatus()
{
    if (g_pNetMgr == nullptr) {
        return 0;
    }
    return g_pNetMgr->m_Link.GetState() == NETLINK_ONLINE ? 2 : 1;
}

// Minimal: enough for the callers so far.
CNetMasterLink* NetMgr_GetLink() { return g_pNetMgr != nullptr ? &g_pNetMgr->m_Link : nullptr; }

// Minimal: stands in for the search for the server cabinet.
void NetMgr_SetMasterAddress(const char* host, int port, int enumPort)
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_Link.SetMaster(host, port, enumPort);
        g_pNetMgr->m_bMasterSet = true;
    }
}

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
