// netmgr.cpp -- the network manager: link, status, use mode, icons, requests; the resolver task
#include "system/netmgr.h"

#include <cstdarg>
#include <cstdio>

#include "app/links.h"
#include "app/services/reboot.h"
#include "app/sysinfo.h"
#include "framework/task/pntask.h"
#include "host/frameclock.h"
#include "host/sysroot.h"
#include "netcmd/netport.h"
#include "netcmd/netrequest.h"
#include "network/client/net_resolve.h"
#include "network/system/net_time.h"
#include "system/downloadsub.h"
#include "system/masterlink.h"
#include "system/netsettings.h"

namespace {

// Kept without a manager: the login sets it before the manager's users look.
int32_t g_serverStatus = 0;
int32_t g_serverStatusTime = 0;
// Held as 0 or 1 by NetMgr_SetBusy. It is kept outside the manager, so a manager created later
// shows the current flag with its first icons.
int32_t g_busy = 0;
// Test knobs, answered while their objects are missing.
int32_t g_knobLink = NETLINK_OFFLINE;
// Answered for any name, even a null one, because NetResolve_GetAddr looks for the task before it
// looks at its argument.
uint32_t g_knobAddr = 0;

// ShowIcons pairs these by index with its values and with m_Shown, so the three orders must change
// together.
constexpr int32_t kIconParts[3] = {7, 8, 9}; // net status, server status, busy
constexpr char kSignatureFile[] = "/home/disk1//share/conf//signature.txt";
char g_signature[64] = {};
NetStatusLineSource g_statusLine = nullptr;
// Differs from the statuses and the busy flag in use, so the first ShowIcons sends all three parts
// even when their values are 0.
constexpr int32_t kIconUnsent = -99;

} // namespace

struct CNetMgr {
    // Starts at the highest net status, so the minimum in ComputeUseMode restricts nothing until
    // NetMgr_SetMode asks for less.
    int32_t m_iAskedMode = 2;
    int32_t m_iUseMode = 0;
    int32_t m_iNetStatus = 0;
    // The last value each part accepted, not the last one offered to it.
    int32_t m_Shown[3] = {kIconUnsent, kIconUnsent, kIconUnsent};
    int64_t m_llLastReport = 0;
    CNetMasterLink m_Link;

    // Once an hour of being ONLINE.
    void Report()
    {
        const int64_t now = FrameClock_SteadyMicro();
        if (m_Link.GetState() != NETLINK_ONLINE) {
            // Moving the stamp on each frame without the link makes the hour one of unbroken
            // ONLINE time: a drop after 59 minutes starts the count again.
            m_llLastReport = now;
            return;
        }
        if (now - m_llLastReport < NET_STATUS_REPORT_MICRO) {
            return;
        }
        // Stamped with the current time, not the time the report was due, so a late frame shifts
        // the next report instead of shortening the gap before it.
        m_llLastReport = now;
        char line[256] = {};
        if (g_statusLine != nullptr) {
            g_statusLine(line, sizeof(line));
        } else {
            const CSystemInfo* info = SysInfo_Get();
            snprintf(line, sizeof(line), "VER %s", info != nullptr ? info->versionTextLong : "");
        }
        // A source that fills the whole buffer is cut here at 255 characters, so the upload gets a
        // terminated string.
        line[sizeof(line) - 1] = '\0';
        DownloadSub_SendStatusLine(line);
    }

    int32_t ComputeNetStatus() const
    {
        if (m_Link.GetState() != NETLINK_ONLINE) {
            return 0;
        }
        // The raw server word is enough, as the link is known to be ONLINE here. With status 1,
        // type 2 and no maintenance the result is 2; once a reboot countdown starts it is 1.
        const bool limited = g_serverStatus == 0 || m_Link.GetServerType() == 0 ||
                             RebootScheduler_IsMainteTime() != 0 || RebootScheduler_IsCountdown() != 0;
        return limited ? 1 : 2;
    }
    void ComputeUseMode()
    {
        // This role ignores m_iAskedMode, though NetMgr_SetMode still stores it.
        if (SysInfo_GetMachineRole() == MACHINE_ROLE_LIVE) {
            m_iUseMode = m_iNetStatus;
        } else {
            // Asked 1 with net status 2 gives 1; asked 2 with the link down gives 0, which makes
            // Queue refuse requests.
            m_iUseMode = m_iAskedMode < m_iNetStatus ? m_iAskedMode : m_iNetStatus;
        }
    }
    // A changed value goes to its bar part; it is sent again until an open part takes it.
    void ShowIcons()
    {
        // The server status comes through the getter, so its icon drops to 0 with the link while
        // the stored word stays as the login left it.
        const int32_t values[3] = {m_iNetStatus, NetMgr_GetServerStatus(), g_busy};
        for (int i = 0; i < 3; ++i) {
            if (values[i] == m_Shown[i]) {
                continue;
            }
            const GeneralBarParam block{values[i]};
            // An answer other than 1 leaves m_Shown alone, which is what brings the retry next
            // frame. If the value returns to the shown one before a part takes it, nothing more is
            // sent.
            if (App_Links().GeneralBar_SendCommand(kIconParts[i], GENERALBAR_CHANGE, &block) == 1) {
                m_Shown[i] = values[i];
            }
        }
    }
};

namespace {

CNetMgr* g_pNetMgr = nullptr;

// The common door of the request functions and of the port. A non-null record must begin with an
// int32_t status word, because a refusal writes -1 there for whoever polls it.
int32_t Queue(int32_t kind, void* record, int32_t type)
{
    if (g_pNetMgr == nullptr || g_pNetMgr->m_iUseMode == 0) {
        if (record != nullptr) {
            static_cast<int32_t*>(record)[0] = -1;
        }
        return -1;
    }
    // Push takes the item type before the kind, the reverse of this function's order; both are
    // int32_t, so the compiler would not notice a swap.
    return g_pNetMgr->m_Link.GetQueue()->Push(type, kind, record);
}

// Static because NetCmd_SetManagerPort is given its address, and the port stays set from
// NetMgr_Create until NetMgr_Destroy.
const NetCmdManagerPort kPort = {Queue, NetMgr_IsOnline, NetMgr_SetMode};

// ---- the resolver task ----

class CNetResolveTask : public PnTask {
public:
    explicit CNetResolveTask(PnTask* parent) : PnTask(parent), m_Resolve(NetMgr_GetEndpoints().lookup)
    {
        m_Resolve.Start();
        for (int i = 0; i < NETHOST_COUNT; ++i) {
            m_Resolve.Add(NetMgr_HostName(NetHostName(i)));
        }
        // Published last, once the resolver is started and the table's names are queued.
        s_pTask = this;
    }
    ~CNetResolveTask() override
    {
        // From here NetResolve_GetAddr answers the test address again and NetResolve_Create may
        // build a new task.
        s_pTask = nullptr;
        m_Resolve.Stop();
    }
    static CNetResolveTask* s_pTask;
    CNetResolve m_Resolve;
};
CNetResolveTask* CNetResolveTask::s_pTask = nullptr;

} // namespace

void NetMgr_Create()
{
    if (g_pNetMgr != nullptr) {
        return;
    }
    NetMgr_SetEndpoints(&NetMgr_GetEndpoints()); // the libraries' part, as this build has it
    g_pNetMgr = new CNetMgr;
    g_pNetMgr->m_Link.SetPushAccepted(1);
    // Set once the manager exists, since Queue refuses everything without it.
    NetCmd_SetManagerPort(&kPort);
}

void NetMgr_Destroy()
{
    if (g_pNetMgr == nullptr) {
        return;
    }
    // Taken down in reverse: first the port, so no new request enters that way, then the uploads
    // while the manager still exists, then the manager itself. The server status and the busy flag
    // survive.
    NetCmd_SetManagerPort(nullptr);
    DownloadSub_CancelUploads();
    delete g_pNetMgr;
    g_pNetMgr = nullptr;
}

void NetMgr_Update()
{
    if (g_pNetMgr != nullptr) {
        // The link steps first, so the status, the icons and the hourly report all work from this
        // frame's link state.
        g_pNetMgr->m_Link.Update();
        NetMgr_UpdateStatus();
        g_pNetMgr->Report();
        DownloadSub_UpdateUploads();
    }
}

void NetMgr_UpdateStatus()
{
    if (g_pNetMgr == nullptr) {
        return;
    }
    // The order matters: the use mode is derived from the net status, and the icons show the
    // result.
    g_pNetMgr->m_iNetStatus = g_pNetMgr->ComputeNetStatus();
    g_pNetMgr->ComputeUseMode();
    g_pNetMgr->ShowIcons();
}

int32_t NetMgr_GetLinkState() { return g_pNetMgr != nullptr ? g_pNetMgr->m_Link.GetState() : g_knobLink; }
void NetMgr_SetLinkState(int32_t state) { g_knobLink = state; }

int32_t NetMgr_GetServerStatus()
{
    // The login's word counts only while the link to the store master is up.
    return g_pNetMgr == nullptr || g_pNetMgr->m_Link.GetState() == NETLINK_ONLINE ? g_serverStatus : 0;
}
void NetMgr_SetServerStatus(int32_t status)
{
    g_serverStatus = status;
    // The login's time as the fetcher's job is given it: the program's calendar, as every other time
    // it hands on.
    CNetTimeValue now;
    // Stamped on every call, also when the status is 0 or unchanged.
    now.SetNow();
    g_serverStatusTime = now.m_iSec;
}
int32_t NetMgr_GetServerStatusTime() { return g_serverStatusTime; }
int32_t NetMgr_GetServerType() { return g_pNetMgr != nullptr ? g_pNetMgr->m_Link.GetServerType() : 0; }
int32_t NetMgr_GetNetStatus() { return g_pNetMgr != nullptr ? g_pNetMgr->m_iNetStatus : 0; }
int32_t NetMgr_GetUseMode() { return g_pNetMgr != nullptr ? g_pNetMgr->m_iUseMode : 0; }
int32_t NetMgr_GetMode() { return NetMgr_GetUseMode(); }

void NetMgr_SetMode(int32_t mode)
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_iAskedMode = mode;
        // Recomputed at once against the last net status, so a request made later in the same
        // frame is already judged by the new mode.
        g_pNetMgr->ComputeUseMode();
    }
}

int32_t NetMgr_IsOnline()
{
    // The net status is the one of the last update, but the server word is read directly: setting
    // it to 0 turns the answer to 0 without waiting for a frame.
    return g_pNetMgr != nullptr && g_pNetMgr->m_iNetStatus == 2 && g_pNetMgr->m_iUseMode != 0 && g_serverStatus == 1
               ? 1
               : 0;
}

void NetMgr_SetBusy(int32_t busy) { g_busy = busy != 0 ? 1 : 0; }

void NetMgr_ReadSignature()
{
    // Cleared first, so a missing or empty file does not leave the previous signature in place.
    g_signature[0] = '\0';
    // Under the delivered share folder: a pipe planted there must not stop the attract screen.
    FILE* f = SysRoot_OpenRegular(kSignatureFile, "r");
    if (f == nullptr) {
        return;
    }
    char line[256];
    if (fgets(line, sizeof(line), f) != nullptr) {
        size_t n = 0;
        // Stops at the first byte outside 0x20 to 0x7E, which covers the newline, the terminator
        // and bytes above ASCII: "AB", a tab, then "CD" gives "AB".
        while (line[n] >= 0x20 && line[n] < 0x7F && n < sizeof(g_signature) - 1) {
            g_signature[n] = line[n];
            ++n;
        }
        g_signature[n] = '\0';
    }
    fclose(f);
}
const char* NetMgr_GetSignature() { return g_signature; }
void NetMgr_SetStatusLineSource(NetStatusLineSource source) { g_statusLine = source; }

// The four doors differ only in the item type and share Queue's refusal rules.
int32_t NetMgr_Request(int32_t kind, void* record) { return Queue(kind, record, NETITEM_PLAIN); }
int32_t NetMgr_RequestFlag16(int32_t kind, void* record) { return Queue(kind, record, NETITEM_FLAG16); }
int32_t NetMgr_RequestFlag8(int32_t kind, void* record) { return Queue(kind, record, NETITEM_FLAG8); }
int32_t NetMgr_RequestObj(int32_t kind, void* record) { return Queue(kind, record, NETITEM_OBJ); }

void NetMgr_CancelRequest(int32_t kind, void* record)
{
    // The use mode is not asked here, unlike in Queue: a request accepted earlier may still be
    // waiting after the mode went to 0.
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_Link.GetQueue()->Cancel(kind, record);
    }
}

void NetMgr_Reset()
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_Link.GetQueue()->Reset();
    }
}

int32_t NetMgr_Send(int* sendId, const char* layout, ...)
{
    if (g_pNetMgr == nullptr) {
        return -1;
    }
    va_list ap;
    va_start(ap, layout);
    // The arguments must match the layout in number and type, as the compiler cannot check them
    // against it.
    const int r = g_pNetMgr->m_Link.SendV(sendId, layout, ap);
    va_end(ap);
    return r == 1 ? 1 : 0;
}

// The pointer is good only until NetMgr_Destroy, as the link is a member of the manager.
CNetMasterLink* NetMgr_GetLink() { return g_pNetMgr != nullptr ? &g_pNetMgr->m_Link : nullptr; }

void NetMgr_SetMasterAddress(const char* host, int port, int enumPort)
{
    if (g_pNetMgr != nullptr) {
        g_pNetMgr->m_Link.SetMaster(host, port, enumPort);
    }
}

void NetResolve_Create(PnTask* parent)
{
    if (CNetResolveTask::s_pTask == nullptr) {
        // The constructor records the task in s_pTask, so the result of new is not needed here.
        new CNetResolveTask(parent);
    }
}

void NetResolve_Add(const char* host)
{
    if (g_pNetMgr != nullptr && CNetResolveTask::s_pTask != nullptr && host != nullptr) {
        CNetResolveTask::s_pTask->m_Resolve.Add(host);
    }
}

uint32_t NetResolve_GetAddr(const char* host)
{
    // The missing task is tested first: only then does the test address count. With a task but no
    // manager the answer is 0.
    if (CNetResolveTask::s_pTask == nullptr) {
        return g_knobAddr;
    }
    if (g_pNetMgr == nullptr || host == nullptr) {
        return 0;
    }
    return CNetResolveTask::s_pTask->m_Resolve.Lookup(host);
}
void NetResolve_SetAddr(uint32_t addr) { g_knobAddr = addr; }
