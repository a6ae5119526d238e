// masterlink.cpp -- the store-master link: search, connect, keep the state, pass messages to the
// dispatcher
#include "system/masterlink.h"

#include <cstdio>

#include "host/clock.h"
#include "host/frameclock.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"
#include "network/client/net_master_client.h"
#include "network/system/net_arcade_misc.h"
#include "network/system/net_time.h"
#include "system/netmgr.h"
#include "system/netsettings.h"

namespace {

// The link's own clock: the time since boot, or the frame clock of a program stepped in lock-step,
// as the client's silence limit counts it. Its status asks keep the connection heard within that
// limit, so they must count the same time: a program that runs its frames faster than a sixtieth
// of a second would otherwise ask too seldom for its frames and drop a sound link.
int64_t LinkNowMicro() { return FrameClock_IsOn() ? FrameClock_TimerMicro() : Clock_MonotonicMicro(); }

} // namespace

CNetMasterLink::CNetMasterLink()
{
    MakeClient(NetMgr_GetEndpoints().enumPort);
    m_pQueue = new CNetRequestQueue;
    m_pQueue->SetLink(this);
    m_iPort = NetMgr_GetEndpoints().masterPort;
}

CNetMasterLink::~CNetMasterLink()
{
    delete m_pQueue;
    delete m_pSearch;
    delete m_pClient;
}

void CNetMasterLink::MakeClient(int enumPort)
{
    delete m_pClient;
    m_pClient = new CNetMasterClient(enumPort);
    m_pClient->Start();
    m_iEnumPort = enumPort;
}

void CNetMasterLink::SetMaster(const char* host, int port, int enumPort)
{
    if (enumPort != m_iEnumPort) {
        MakeClient(enumPort);
    }
    snprintf(m_host, sizeof(m_host), "%s", host);
    m_iPort = port;
    m_bFixed = true;
    m_llRetryAt = 0;
    if (m_iState != NETLINK_ONLINE) {
        delete m_pSearch;
        m_pSearch = nullptr;
        m_iState = NETLINK_OFFLINE;
    }
}

void CNetMasterLink::Update()
{
    StepState();
    m_pQueue->Update();
}

void CNetMasterLink::StepState()
{
    switch (m_iState) {
    case NETLINK_OFFLINE: StepOffline(); break;
    case NETLINK_SEARCH: StepSearch(); break;
    case NETLINK_CONNECT: StepConnect(); break;
    case NETLINK_ONLINE: StepOnline(); break;
    case NETLINK_DISCONNECT: GoOffline(); break;
    default: m_iState = NETLINK_OFFLINE; break;
    }
}

// Waits out the retry delay, then looks for the master (or takes the known one).
void CNetMasterLink::StepOffline()
{
    if (LinkNowMicro() < m_llRetryAt || !m_pClient->IsIdle()) {
        return;
    }
    if (!m_bFixed) {
        const NetEndpoints& e = NetMgr_GetEndpoints();
        m_pSearch = new CNetIpSearch(e.searchTarget, e.searchPort);
        m_pSearch->Start();
    }
    m_iState = NETLINK_SEARCH;
}

void CNetMasterLink::StepSearch()
{
    if (m_pSearch != nullptr) {
        m_pSearch->Poll();
        if (m_pSearch->GetResult(m_host, sizeof(m_host)) != 1) {
            return;
        }
        delete m_pSearch;
        m_pSearch = nullptr;
        m_iPort = NetMgr_GetEndpoints().masterPort;
    }
    if (m_pClient->Connect(m_host, m_iPort, NET_MASTER_CONNECT_TIMEOUT, 0) == 1) {
        m_iState = NETLINK_CONNECT;
    } else {
        GoOffline();
    }
}

void CNetMasterLink::StepConnect()
{
    if (m_pClient->IsConnected()) {
        m_iState = NETLINK_ONLINE;
        m_iServerType = 0;
        AskServerStat();
    } else if (m_pClient->IsConnectDone()) {
        GoOffline(); // the attempt failed
    }
}

void CNetMasterLink::StepOnline()
{
    if (!m_pClient->IsConnected()) {
        m_iState = NETLINK_DISCONNECT;
        return;
    }
    TakeServerStat();
    if (LinkNowMicro() - m_llLastStat >= SERVER_STAT_INTERVAL) {
        AskServerStat();
    }
}

void CNetMasterLink::GoOffline()
{
    m_iState = NETLINK_OFFLINE;
    m_iServerType = 0;
    m_llRetryAt = LinkNowMicro() + RETRY_DELAY;
}

// Queued like any caller's request, every time: an ask still unanswered is no reason to wait, for
// a queue reset (a card's game root) drops it without a word, and a link that waited for it would
// never ask again and go silent.
void CNetMasterLink::AskServerStat()
{
    m_llLastStat = LinkNowMicro();
    m_pQueue->PushType6(NETREQ_SERVER_STAT, m_ServerStat);
}

void CNetMasterLink::TakeServerStat()
{
    if (m_ServerStat[0] == 1) {
        m_iServerType = m_ServerStat[1];
        ++m_iServerStatReplies;
        m_ServerStat[0] = -1; // taken
    }
}

int CNetMasterLink::SendV(int* sendId, const char* layout, va_list ap)
{
    return IsOnline() ? m_pClient->SendV(sendId, layout, ap) : -1;
}
int CNetMasterLink::RecvV(int sendId, const char* layout, va_list ap)
{
    return IsOnline() ? m_pClient->RecvV(sendId, layout, ap) : -1;
}
int CNetMasterLink::HasReply(int sendId) { return IsOnline() ? (m_pClient->HasReply(sendId) ? 1 : 0) : -1; }
int CNetMasterLink::PeekCommand(int sendId) { return IsOnline() ? m_pClient->PeekCommand(sendId) : -1; }
int CNetMasterLink::Cancel(int sendId) { return IsOnline() ? m_pClient->Cancel(sendId) : -1; }
int CNetMasterLink::GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet)
{
    return m_pClient->GetLastHeader(dstArcade, dstCabinet, srcArcade, srcCabinet);
}
