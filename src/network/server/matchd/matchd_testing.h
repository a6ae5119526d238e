// matchd_testing.h -- joins as the store master forwards them, and the daemon's answers read back
// (tests, the fuzz target's seeds and the benchmark), and a raw peer of the daemon
#pragma once

#include <arpa/inet.h>
#include <cstdarg>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>
#include <vector>

#include "netcmd/netrecords.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "network/system/net_stream_io.h"

namespace matchdtest {

constexpr char kConditions[] = "sameplace=0,crossleague=1,sameteam=1,pollint=10,exclude1=0,exclude2=0,bit=0,bitnum=0";

// A cabinet's join record: members wanted, every stage 10 s waiting for all of them.
inline PartyJoinRecord Record(int32_t user, int32_t members, const char* conditions = kConditions)
{
    PartyJoinRecord r = {};
    r.Domain = 0;
    r.UserId = user;
    r.PlaceId = 0x10;
    r.League = 1;
    r.MemberNum = members;
    r.VsNum = 4;
    r.VsSec = 1200;
    for (int s = 0; s < 6; ++s) {
        r.Range1[s] = r.Range2[s] = 100;
        r.Timeout[s] = 10;
        r.HumanNum[s] = members;
    }
    snprintf(r.String, sizeof(r.String), "%s", conditions);
    return r;
}

// The 128 message of a join: header, the round-trip time, the join's fields.
inline std::string Join128(const PartyJoinRecord& r, int sendId, int arcade, int cabinet)
{
    uint8_t buf[NET_MSG_MAX];
    const int n = Pack(buf, sizeof(buf), NET_LAYOUT_HEADER "128ELLCLLLHHCCCHBBBBB32M128S", 0, 1500, r.Domain, r.UserId,
                       r.MobileId, r.TeamId, r.PlaceId, r.League, r.MemberNum, r.CpuNum, r.VsNum, r.VsSec, 8u, r.Param,
                       24u, r.Range1, 24u, r.Range2, 24u, r.Timeout, 24u, r.HumanNum, r.Version, r.String);
    NetMsgHeaderOf(buf)->Set(uint16_t(sendId), uint16_t(arcade), uint8_t(cabinet), NET_ARCADE_ANY, 255);
    return std::string(reinterpret_cast<const char*>(buf), n > 0 ? size_t(n) : 0);
}

// Any other request: code and packed body.
inline std::string Request(int code, int sendId, int arcade, int cabinet, const std::string& body)
{
    std::string m(NET_MSG_MIN, '\0');
    NetMsgHeaderOf(m.data())->Set(uint16_t(sendId), uint16_t(arcade), uint8_t(cabinet), NET_ARCADE_ANY, 255);
    m[NET_MSG_CODE_OFFSET] = char(code);
    return m + body;
}

inline std::string Packed(const char* layout, ...)
{
    uint8_t buf[NET_MSG_MAX];
    va_list ap;
    va_start(ap, layout);
    const int n = PackVap(buf, sizeof(buf), layout, ap);
    va_end(ap);
    return std::string(reinterpret_cast<const char*>(buf), n > 0 ? size_t(n) : 0);
}

// A join answer (120) read back.
struct JoinAnswer {
    int32_t sendId = 0, dstArcade = 0, dstCabinet = 0;
    int32_t result = -1, session = 0, members = 0;
    int32_t human[4] = {}, order[4] = {}, arcade[4] = {}, cabinet[4] = {};
    uint64_t seed[4] = {};
};

inline bool ReadJoinAnswer(const std::string& m, JoinAnswer* a)
{
    if (m.size() < size_t(NET_MSG_MIN) || uint8_t(m[NET_MSG_CODE_OFFSET]) != 120) {
        return false;
    }
    const NetMsgHeader* h = NetMsgHeaderOf(m.data());
    a->sendId = h->GetSendId();
    a->dstArcade = h->GetDstArcadeId();
    a->dstCabinet = h->dstCabinet;
    int32_t len[5] = {};
    static uint8_t blocks[5][NET_PACK_BLOCK_MAX];
    if (UnPack(m.data() + NET_MSG_MIN, int(m.size()) - NET_MSG_MIN, "CHCBBBBB", &a->result, &a->session, &a->members,
               &len[0], blocks[0], &len[1], blocks[1], &len[2], blocks[2], &len[3], blocks[3], &len[4],
               blocks[4]) != 1) {
        return false;
    }
    int32_t* areas[4] = {a->human, a->order, a->arcade, a->cabinet};
    for (int b = 0; b < 4; ++b) {
        memcpy(areas[b], blocks[b], len[b] <= 16 ? size_t(len[b]) : 0);
    }
    memcpy(a->seed, blocks[4], len[4] <= 32 ? size_t(len[4]) : 0);
    return true;
}

// A party-session report (110) read back.
struct Report {
    int32_t dstCabinet = 0, session = 0, flags = 0, member = 0, count = 0;
    int32_t order[4] = {};
    std::string table;
};

inline bool ReadReport(const std::string& m, Report* r)
{
    if (m.size() < size_t(NET_MSG_MIN) || uint8_t(m[NET_MSG_CODE_OFFSET]) != 110) {
        return false;
    }
    r->dstCabinet = NetMsgHeaderOf(m.data())->dstCabinet;
    int32_t value = 0, len[3] = {};
    static uint8_t blocks[3][NET_PACK_BLOCK_MAX];
    if (UnPack(m.data() + NET_MSG_MIN, int(m.size()) - NET_MSG_MIN, "LHCCCZZZ", &value, &r->session, &r->flags,
               &r->member, &r->count, &len[0], blocks[0], &len[1], blocks[1], &len[2], blocks[2]) != 1) {
        return false;
    }
    memcpy(r->order, blocks[1], len[1] == 16 ? 16 : 0);
    r->table.assign(reinterpret_cast<const char*>(blocks[2]), size_t(len[2]));
    return true;
}

// Connects a socket to the daemon on 127.0.0.1 from a loopback address of its own (a peer host;
// "": the system's choice, 127.0.0.1); false when it cannot.
inline bool ConnectFrom(int fd, int port, const char* from = "")
{
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    if (from != nullptr && *from != '\0') {
        if (inet_pton(AF_INET, from, &a.sin_addr) != 1 || (ntohl(a.sin_addr.s_addr) >> 24) != 127 ||
            bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) != 0) {
            return false;
        }
    }
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    return connect(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) == 0;
}

// A raw connection speaking the front server's framing.
class RawPeer {
public:
    // receiveBuffer > 0: the socket's receive buffer, set before it connects; from: its host.
    explicit RawPeer(int port, int receiveBuffer = 0, const char* from = "")
    {
        m_fd = socket(AF_INET, SOCK_STREAM, 0);
        int on = 1;
        setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on)); // each message goes at once
        if (receiveBuffer > 0) {
            setsockopt(m_fd, SOL_SOCKET, SO_RCVBUF, &receiveBuffer, sizeof(receiveBuffer));
        }
        if (!ConnectFrom(m_fd, port, from)) {
            close(m_fd);
            m_fd = -1;
        }
    }
    ~RawPeer()
    {
        if (m_fd >= 0) {
            close(m_fd);
        }
    }
    int Fd() const { return m_fd; }
    // The frame of a message: its length (or a claimed one, for a frame cut short) and the
    // scrambled payload.
    static std::string Frame(const std::string& payload, int claimed = -1)
    {
        const int n = claimed >= 0 ? claimed : int(payload.size());
        std::string out(2, '\0');
        out[0] = char(n >> 8);
        out[1] = char(n);
        std::string scrambled(payload.size(), '\0');
        NetScramble(payload.data(), scrambled.data(), int(payload.size()));
        return out + scrambled;
    }
    void SendFrame(const std::string& payload, int claimed = -1) { SendAll(Frame(payload, claimed)); }
    // Blocks until every byte went or the connection failed; false then.
    bool SendAll(const std::string& bytes)
    {
        for (size_t at = 0; at < bytes.size();) {
            const ssize_t n = send(m_fd, bytes.data() + at, bytes.size() - at, MSG_NOSIGNAL);
            if (n <= 0) {
                return false;
            }
            at += size_t(n);
        }
        return true;
    }
    // The next message (descrambled), waited for; "" once the connection ended (*closed).
    std::string Receive(bool* closed)
    {
        *closed = false;
        for (;;) {
            if (m_in.size() >= 2) {
                const size_t n = (size_t(uint8_t(m_in[0])) << 8) | uint8_t(m_in[1]);
                if (m_in.size() >= n + 2) {
                    std::string m(n, '\0');
                    NetDescramble(m_in.data() + 2, m.data(), int(n));
                    m_in.erase(0, n + 2);
                    return m;
                }
            }
            struct pollfd p = {m_fd, POLLIN, 0};
            if (poll(&p, 1, -1) > 0) {
                char buf[16384];
                const ssize_t r = recv(m_fd, buf, sizeof(buf), 0);
                if (r <= 0) {
                    *closed = true;
                    return "";
                }
                m_in.append(buf, size_t(r));
            }
        }
    }

private:
    int m_fd = -1;
    std::string m_in;
};

} // namespace matchdtest
