// masterlink_minimal.cpp -- the least of the store-master link: connect to a given master, keep
// the state, pass messages to the dispatcher
#include "system/masterlink.h"

#include <cstdio>

#include "host/clock.h"
#include "netcmd/netkinds.h"
#include "netcmd/netrequest.h"
#include "network/client/net_master_client.h"
#include "system/netmgr.h"

// Minimal: the client starts when a master is named.
CNetMasterLink::CNetMasterLink()
{
    m_pQueue = new CNetRequestQueue;
    m_pQueue->SetLink(this);
}

// Minimal: see the constructor.
CNetMasterLink::~CNetMasterLink()
{
    delete m_pQueue;
    delete m_pClient;
}

// Minimal: a fixed master instead of the search.
void CNetMasterLink::SetMaster(const char* host, int port, int enumPort)
{
    delete m_pClient;
    m_pClient = new CNetMasterClient(enumPort);
    m_pClient->Start();
    snprintf(m_host, sizeof(m_host), "%s", host);
    m_iPort = port;
    m_iState = NETLINK_OFFLINE;
}

// Minimal: one step of the link state, then the dispatcher.
void CNetMasterLink::Update()
{
    StepState();
    m_pQueue->Update();
}

// Minimal: OFFLINE -> CONNECT -> ONLINE, and back to OFFLINE when the connection ends.
void CNetMasterLink::StepState()
{
    if (m_pClient == nullptr) {
        return;
    }
    switch (m_iState) {
    case NETLINK_OFFLINE:
        if (m_pClient->IsIdle() && m_pClient->Connect(m_host, m_iPort, NET_MASTER_CONNECT_TIMEOUT, 0) == 1) {
            m_iState = NETLINK_CONNECT;
        }
        break;
    case NETLINK_CONNECT:
        if (m_pClient->IsConnected()) {
            m_iState = NETLINK_ONLINE;
            AskServerStat();
        } else if (m_pClient->IsConnectDone()) {
            m_iState = NETLINK_OFFLINE; // the attempt failed
        }
        break;
    case NETLINK_ONLINE:
        if (!m_pClient->IsConnected()) {
            m_iState = NETLINK_DISCONNECT;
        } else if (Clock_MonotonicMicro() - m_llLastStat >= SERVER_STAT_INTERVAL) {
            AskServerStat();
        }
        break;
    default: m_iState = NETLINK_OFFLINE; break;
    }
}

// Minimal: queued like any caller's request.
void CNetMasterLink::AskServerStat()
{
    m_llLastStat = Clock_MonotonicMicro();
    m_pQueue->PushType6(NETREQ_SERVER_STAT, m_ServerStat);
}

// Minimal: straight to the client while ONLINE.
int CNetMasterLink::SendV(int* sendId, const char* layout, va_list ap)
{
    return IsOnline() ? m_pClient->SendV(sendId, layout, ap) : -1;
}
// Minimal: see SendV.
int CNetMasterLink::RecvV(int sendId, const char* layout, va_list ap)
{
    return IsOnline() ? m_pClient->RecvV(sendId, layout, ap) : -1;
}
// Minimal: see SendV.
int CNetMasterLink::HasReply(int sendId) { return IsOnline() ? (m_pClient->HasReply(sendId) ? 1 : 0) : -1; }
// Minimal: see SendV.
int CNetMasterLink::PeekCommand(int sendId) { return IsOnline() ? m_pClient->PeekCommand(sendId) : -1; }
// Minimal: see SendV.
int CNetMasterLink::Cancel(int sendId) { return IsOnline() ? m_pClient->Cancel(sendId) : -1; }
// Minimal: the client's last header.
int CNetMasterLink::GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet)
{
    if (m_pClient == nullptr) {
        return 0;
    }
    return m_pClient->GetLastHeader(dstArcade, dstCabinet, srcArcade, srcCabinet);
}
