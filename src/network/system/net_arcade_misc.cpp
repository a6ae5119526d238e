// net_arcade_misc.cpp -- store discovery: where the store master runs, and this cabinet's number
#include "network/system/net_arcade_misc.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "network/system/net_logging.h"

namespace {
const char kSrc[] = "network/system/net_arcade_misc.cpp";
constexpr int kReplyMax = 256;
} // namespace

// --- common ---------------------------------------------------------------------------------

CNetUdpQuery::CNetUdpQuery() = default;

CNetUdpQuery::~CNetUdpQuery()
{
    if (m_iSocket >= 0) {
        close(m_iSocket);
    }
}

void CNetUdpQuery::FailSetup(int err)
{
    NET_SYSERR(kSrc, err);
    if (m_iSocket >= 0) {
        close(m_iSocket);
        m_iSocket = -1;
    }
    m_state.Force(NET_QUERY_DONE);
}

bool CNetUdpQuery::OpenSocket()
{
    m_iSocket = socket(AF_INET, SOCK_DGRAM, IPPROTO_UDP);
    if (m_iSocket < 0) {
        FailSetup(errno);
        return false;
    }
    struct sockaddr_in any;
    memset(&any, 0, sizeof(any));
    any.sin_family = AF_INET;
    any.sin_addr.s_addr = htonl(INADDR_ANY);
    if (bind(m_iSocket, reinterpret_cast<struct sockaddr*>(&any), sizeof(any)) != 0) {
        FailSetup(errno);
        return false;
    }
    return true;
}

int CNetUdpQuery::ReceiveReply(char* buf)
{
    if (m_state.Enter()) {
        m_timer.SetTimerNow();
    }
    memset(buf, 0, kReplyMax);
    ssize_t r = recv(m_iSocket, buf, kReplyMax, MSG_DONTWAIT);
    if (r >= 0) {
        buf[kReplyMax - 1] = '\0';
        return 1;
    }
    if (errno != EAGAIN && errno != EINTR) {
        NET_SYSERR(kSrc, errno);
        return -1;
    }
    return NetWholeSecondsSince(m_timer) >= NET_DISCOVERY_WAIT_SECONDS ? -1 : 0;
}

void CNetUdpQuery::Poll()
{
    m_state.Apply();
    switch (m_state.m_iState) {
    case NET_QUERY_WAIT:
        if (m_state.Enter()) {
            NetLogDebug("%s COMES INTO STATUS WAIT", Name());
        }
        if (m_bStart && SendQuery()) {
            m_state.Request(NET_QUERY_POLL);
        }
        break;
    case NET_QUERY_POLL: {
        char reply[kReplyMax];
        int got = ReceiveReply(reply);
        if (got == 1) {
            TakeReply(reply);
        }
        if (got != 0) {
            NetLogDebug("%s GOES OUTOF STATUS POLL", Name());
            m_state.Request(NET_QUERY_DONE);
        }
        break;
    }
    default:
        if (m_state.Enter()) {
            NetLogDebug("%s COMES INTO STATUS DONE", Name());
        }
        break;
    }
}

// --- IP SEARCH ------------------------------------------------------------------------------

CNetIpSearch::CNetIpSearch(const char* target, int port)
{
    strcpy(m_result, "127.0.0.1");
    memset(&m_target, 0, sizeof(m_target));
    m_target.sin_family = AF_INET;
    m_target.sin_addr.s_addr = inet_addr(target);
    m_target.sin_port = htons(uint16_t(port));
    if (!OpenSocket()) {
        return;
    }
    int on = 1;
    if (setsockopt(m_iSocket, SOL_SOCKET, SO_BROADCAST, &on, sizeof(on)) != 0) {
        FailSetup(errno);
    }
}

int CNetIpSearch::Start()
{
    if (m_state.m_iState != NET_QUERY_WAIT) {
        return 0;
    }
    m_bStart = 1;
    return 1;
}

bool CNetIpSearch::SendQuery()
{
    if (sendto(m_iSocket, "", 0, 0, reinterpret_cast<struct sockaddr*>(&m_target), sizeof(m_target)) < 0) {
        NET_SYSERR(kSrc, errno); // the reply is still waited for
    }
    NetLogDebug("IP SEARCH GOES OUTOF STATUS WAIT");
    return true;
}

void CNetIpSearch::TakeReply(const char* reply)
{
    char word[17];
    if (sscanf(reply, "%16s", word) == 1) {
        strcpy(m_result, word);
    }
}

int CNetIpSearch::GetResult(char* dst, int length)
{
    if (m_state.m_iState != NET_QUERY_DONE || length < 1) {
        return 0;
    }
    snprintf(dst, size_t(length), "%s", m_result);
    m_state.Request(NET_QUERY_WAIT);
    return 1;
}

// --- ENUM STR -------------------------------------------------------------------------------

CNetEnumStr::CNetEnumStr(const char* host, int port)
{
    m_query[0] = '\0';
    if (!OpenSocket()) {
        return;
    }
    struct sockaddr_in peer;
    memset(&peer, 0, sizeof(peer));
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = inet_addr(host);
    peer.sin_port = htons(uint16_t(port));
    if (connect(m_iSocket, reinterpret_cast<struct sockaddr*>(&peer), sizeof(peer)) != 0) {
        FailSetup(errno);
    }
}

int CNetEnumStr::SetQuery(const char* text)
{
    if (m_state.m_iState != NET_QUERY_WAIT) {
        return 0;
    }
    snprintf(m_query, sizeof(m_query), "%s", text);
    m_bStart = 1;
    return 1;
}

bool CNetEnumStr::SendQuery()
{
    if (send(m_iSocket, m_query, strlen(m_query), 0) < 0) {
        NET_SYSERR(kSrc, errno);
        m_bStart = 0;
        return false;
    }
    return true;
}

void CNetEnumStr::TakeReply(const char* reply)
{
    int number;
    if (sscanf(reply, "%d", &number) == 1) {
        m_iResult = number;
    }
}

int CNetEnumStr::GetResult(int* out) const
{
    if (m_state.m_iState != NET_QUERY_DONE) {
        return 0;
    }
    *out = m_iResult;
    return 1;
}
