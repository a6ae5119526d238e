// masterlink.h -- CNetMasterLink: the cabinet's link to the store master, and the owner of the
// request dispatcher
//
// Link states: 2 OFFLINE, 3 SEARCH, 4 CONNECT, 5 DISCONNECT, 6 ONLINE. Per frame the link takes
// one step of its state and then runs the dispatcher, in every state. While ONLINE it asks the
// store master's status (SERVER_STAT) on arrival and every 8 seconds.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "netcmd/netlink.h"

class CNetMasterClient;
class CNetRequestQueue;

class CNetMasterLink : public CNetRequestLink {
public:
    static constexpr int64_t SERVER_STAT_INTERVAL = 8 * 1000000;

    CNetMasterLink();
    ~CNetMasterLink() override;
    CNetMasterLink(const CNetMasterLink&) = delete;
    CNetMasterLink& operator=(const CNetMasterLink&) = delete;

    // Minimal: where the store master listens (the search for the server cabinet comes later);
    // enumPort is where the cabinet-number query goes. Without it the link stays OFFLINE.
    void SetMaster(const char* host, int port, int enumPort);
    void Update();
    int32_t GetState() const { return m_iState; }
    CNetRequestQueue* GetQueue() { return m_pQueue; }
    void SetPushAccepted(int32_t accept) { m_iPushAccept = accept; }

    int SendV(int* sendId, const char* layout, va_list ap) override;
    int RecvV(int sendId, const char* layout, va_list ap) override;
    int HasReply(int sendId) override;
    int PeekCommand(int sendId) override;
    int Cancel(int sendId) override;
    int GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet) override;
    int IsPushAccepted() override { return m_iPushAccept; }

private:
    void StepState();
    void AskServerStat();
    bool IsOnline() const { return m_iState == 6; }

    CNetMasterClient* m_pClient = nullptr;
    CNetRequestQueue* m_pQueue = nullptr;
    int32_t m_iState = 2;
    int32_t m_iPushAccept = 0;
    char m_host[64] = {};
    int m_iPort = 0;
    int64_t m_llLastStat = 0;
    int32_t m_ServerStat[2] = {}; // status word, the master's server status
};
