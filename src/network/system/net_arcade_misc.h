// net_arcade_misc.h -- store discovery: where the store master runs, and this cabinet's number
//
// Two polled UDP queries to responders of the cabinet platform, outside this system:
//   IP SEARCH  an empty datagram broadcast to port 30500; the first word of the first reply
//              (at most 16 characters) is the store master's dotted IPv4 address.
//   ENUM STR   a query text (no terminator) sent to port 30600 of a host; the reply holds the
//              cabinet number in decimal.
// Neither has a thread: the owner polls; every socket call is non-blocking; each waits at most
// NET_DISCOVERY_WAIT_SECONDS for its reply, measured on the clock.
#pragma once

#include <cstdint>
#include <netinet/in.h>

#include "network/system/net_state.h"
#include "network/system/net_time.h"

constexpr int NET_IP_SEARCH_PORT = 30500;
constexpr int NET_ENUM_STR_PORT = 30600;
constexpr int NET_DISCOVERY_WAIT_SECONDS = 20;

enum NetQueryState { NET_QUERY_WAIT = 0, NET_QUERY_POLL = 1, NET_QUERY_DONE = 2 };

// What both queries share: the UDP socket, the state machine and the reply wait.
class CNetUdpQuery {
public:
    int GetState() const { return m_state.m_iState; }
    // WAIT sends the query once started, POLL takes the reply (or gives up), DONE holds the result.
    void Poll();
    CNetUdpQuery(const CNetUdpQuery&) = delete;
    CNetUdpQuery& operator=(const CNetUdpQuery&) = delete;

protected:
    CNetUdpQuery();
    virtual ~CNetUdpQuery();
    // A UDP socket bound to any address, port 0; false (logged, state DONE) when it cannot be set up.
    bool OpenSocket();
    // Logs the failed call, closes the socket and ends in DONE.
    void FailSetup(int err);
    // In POLL: 1 with a reply's text in buf (256 bytes, terminated); -1 when the wait is over
    // (a receive error, or the time-out); 0 while waiting.
    int ReceiveReply(char* buf);

    // What each query puts into Poll: the name on its trace lines, its send in WAIT (true goes on
    // to POLL) and what it takes from a reply's text.
    virtual const char* Name() const = 0;
    virtual bool SendQuery() = 0;
    virtual void TakeReply(const char* reply) = 0;

    uint8_t m_bStart = 0;
    int m_iSocket = -1;
    NetState m_state;
    CNetTimeValue m_timer;
};

class CNetIpSearch : public CNetUdpQuery {
public:
    // The target is the broadcast address and port of the store; tests name a loopback responder.
    explicit CNetIpSearch(const char* target = "255.255.255.255", int port = NET_IP_SEARCH_PORT);
    // 1 in WAIT (the start flag is set and stays set), else 0.
    int Start();
    // 1 in DONE with the address copied (at most length - 1 characters) and WAIT requested, so
    // the next search runs; 0 in any other state.
    int GetResult(char* dst, int length);

private:
    const char* Name() const override { return "IP SEARCH"; }
    bool SendQuery() override;
    void TakeReply(const char* reply) override;

    struct sockaddr_in m_target;
    char m_result[17];
};

class CNetEnumStr : public CNetUdpQuery {
public:
    // host is a dotted IPv4 text (no name lookup).
    explicit CNetEnumStr(const char* host, int port = NET_ENUM_STR_PORT);
    // 1 in WAIT with the query (at most 23 characters) stored and the start flag set; else 0.
    int SetQuery(const char* text);
    // Whether a query is set and not yet sent; a failed send clears it and leaves the object in WAIT.
    bool HasQuery() const { return m_bStart != 0; }
    // 1 in DONE with the cabinet number (-1 when none came); else 0. One query per object.
    int GetResult(int* out) const;

private:
    const char* Name() const override { return "ENUM STR"; }
    bool SendQuery() override;
    void TakeReply(const char* reply) override;

    char m_query[24];
    int32_t m_iResult = -1;
};
