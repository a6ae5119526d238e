// masterlink.h -- CNetMasterLink: the cabinet's link to the store master, and the owner of the
// request dispatcher
//
//   OFFLINE -(5 s after the last loss)-> SEARCH (IP SEARCH for the master's address)
//           -> CONNECT (the master's port, 20 s) -> ONLINE -> DISCONNECT -> OFFLINE
// A failed attempt goes back to OFFLINE, and the next one starts 5 s later (the link's seconds are
// the network library's timers': on the frame clock the game's frames). Per frame the link
// takes one step of its state and then runs the dispatcher, in every state. While ONLINE it asks
// the store master's status (SERVER_STAT) on arrival and every 8 seconds; every call of the
// dispatcher's face answers -1 while the link is not ONLINE, so waiting slots end with -1.
#pragma once

#include <cstdarg>
#include <cstdint>

#include "netcmd/netlink.h"

class CNetIpSearch;
class CNetMasterClient;
class CNetRequestQueue;

class CNetMasterLink : public CNetRequestLink {
public:
    static constexpr int64_t SERVER_STAT_INTERVAL = 8 * 1000000;
    static constexpr int64_t RETRY_DELAY = 5 * 1000000;

    CNetMasterLink();
    ~CNetMasterLink() override;
    CNetMasterLink(const CNetMasterLink&) = delete;
    CNetMasterLink& operator=(const CNetMasterLink&) = delete;

    // A master at a known address instead of the IP SEARCH (tests); the next attempt goes there.
    void SetMaster(const char* host, int port, int enumPort);
    void Update();
    int32_t GetState() const { return m_iState; }
    CNetRequestQueue* GetQueue() { return m_pQueue; }
    void SetPushAccepted(int32_t accept) { m_iPushAccept = accept; }
    // The SERVER_STAT reply's byte; 0 until a reply came on this connection.
    int32_t GetServerType() const { return m_iServerType; }
    // SERVER_STAT replies taken so far.
    int32_t GetServerStatReplies() const { return m_iServerStatReplies; }
    // The address the last search found (or the fixed master's).
    const char* GetMasterHost() const { return m_host; }

    int SendV(int* sendId, const char* layout, va_list ap) override;
    int RecvV(int sendId, const char* layout, va_list ap) override;
    int HasReply(int sendId) override;
    int PeekCommand(int sendId) override;
    int Cancel(int sendId) override;
    int GetLastHeader(int* dstArcade, int* dstCabinet, int* srcArcade, int* srcCabinet) override;
    int IsPushAccepted() override { return m_iPushAccept; }

private:
    void StepState();
    void StepOffline();
    void StepSearch();
    void StepConnect();
    void StepOnline();
    void GoOffline();
    void AskServerStat();
    void TakeServerStat();
    bool IsOnline() const { return m_iState == 6; }
    void MakeClient(int enumPort);

    CNetMasterClient* m_pClient = nullptr;
    CNetRequestQueue* m_pQueue = nullptr;
    CNetIpSearch* m_pSearch = nullptr;
    int32_t m_iState = 2;
    int32_t m_iPushAccept = 0;
    char m_host[64] = {};
    int m_iPort = 0;
    int m_iEnumPort = 0;
    bool m_bFixed = false;
    int64_t m_llRetryAt = 0;
    int64_t m_llLastStat = 0;
    int32_t m_iServerType = 0;
    int32_t m_iServerStatReplies = 0;
    int32_t m_ServerStat[2] = {-1, 0}; // status word, the master's server type
};
