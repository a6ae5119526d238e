// fakerelay.cpp -- the stand-in store master's relay to wzmatchd
#include "hostsim/master/fakerelay.h"

#include <algorithm>
#include <arpa/inet.h>
#include <climits>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/clock.h"
#include "hostsim/sim_socket.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"
#include "network/system/net_stream_io.h"

namespace {

// Carries messages between the master's cabinet connections and one TCP socket, on two threads.
// The master's handler calls Relay, which notes who asked in m_asked under an id of its own and
// sends through Up; Run, on the relay's thread, cuts the incoming stream into messages for Down,
// which looks that id up again to find the cabinet. Up is the one way out, so m_sendLock keeps
// frames whole there, while m_lock guards the ids and the tap.
const int kRelayed[] = {121, 116, 111, 109, 46, 3};
constexpr int kJoinUp = 128;
constexpr int kDown = 3;

} // namespace

CFakeMatchRelay::CFakeMatchRelay(CFakeStoreMaster& master, int matchdPort, int rttSeconds, int rttMicro)
    : m_master(master), m_rtt{rttSeconds, rttMicro}
{
    const int fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(matchdPort));
    // A failed connect leaves m_iSocket at -1: Relay then returns false for each request and Run
    // ends at once.
    if (fd >= 0 && connect(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) == 0) {
        m_iSocket = fd;
    } else if (fd >= 0) {
        close(fd);
    }
    // Stamped before the thread starts, so the first keep-alive falls due KEEPALIVE_SECONDS from
    // here.
    m_lastSend = Clock_MonotonicMicro();
    m_master.SetHandler(
        [this](const CFakeStoreMaster::Request& r, std::vector<CFakeStoreMaster::Reply>&) { return Relay(r); });
    m_thread = std::thread([this] { Run(); });
}

CFakeMatchRelay::~CFakeMatchRelay()
{
    m_master.SetHandler(nullptr);
    m_bStop = true;
    if (m_iSocket >= 0) {
        shutdown(m_iSocket, SHUT_RDWR); // the thread's wait ends
    }
    m_thread.join();
    // Closed only after the join, so the thread cannot poll a descriptor number that has been
    // given to something else.
    if (m_iSocket >= 0) {
        close(m_iSocket);
    }
}

bool CFakeMatchRelay::Relay(const CFakeStoreMaster::Request& request)
{
    bool relayed = false;
    for (int code : kRelayed) {
        relayed = relayed || request.code == code;
    }
    if (!relayed || m_iSocket < 0) {
        return false;
    }
    // Ids run from 1 to 65535 and start again at 1, since 0 means that no answer is awaited. The
    // entry is stored before Up sends, or a quick answer could find nothing in m_asked.
    int upId = 0;
    if (request.sendId != 0) {
        std::lock_guard<std::mutex> g(m_lock);
        upId = m_iNextId;
        m_iNextId = m_iNextId >= 0xFFFF ? 1 : m_iNextId + 1;
        m_asked[upId] = {request.peer, request.sendId};
    }
    // Header and body are taken apart so that a join's two time words can go between them.
    std::string msg = request.message.substr(0, NET_MSG_MIN);
    NetMsgHeaderOf(msg.data())->Set(uint16_t(upId), ARCADE, uint8_t(request.peer + 1), NET_ARCADE_ANY, 255);
    if (request.code == 121) {
        msg[NET_MSG_CODE_OFFSET] = char(kJoinUp);
        msg += CFakeStoreMaster::Pack("LL", m_rtt[0], m_rtt[1]);
    }
    msg += request.message.substr(NET_MSG_MIN);
    Up(msg);
    return true;
}

void CFakeMatchRelay::Lost(int peer)
{
    if (m_iSocket < 0) {
        return;
    }
    // Built from nothing, as no cabinet message is behind it; connection 0 is named as cabinet 1
    // in both header and body.
    std::string msg(NET_MSG_MIN, '\0');
    NetMsgHeaderOf(msg.data())->Set(0, ARCADE, uint8_t(peer + 1), NET_ARCADE_ANY, 255);
    msg[NET_MSG_CODE_OFFSET] = char(kDown);
    msg += CFakeStoreMaster::Pack("HC", ARCADE, peer + 1);
    Up(msg);
}

void CFakeMatchRelay::SetDownTap(DownTap tap)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_tap = std::move(tap);
}

void CFakeMatchRelay::Up(const std::string& message)
{
    std::string out(2, '\0');
    // The length goes high byte first and does not count itself: 300 bytes give 0x01 0x2C.
    out[0] = char(message.size() >> 8);
    out[1] = char(message.size());
    std::string payload(message.size(), '\0');
    NetScramble(message.data(), payload.data(), int(message.size()));
    out += payload;
    std::lock_guard<std::mutex> g(m_sendLock);
    HostSim_SendAll(m_iSocket, out.data(), out.size());
    m_lastSend = Clock_MonotonicMicro();
}

void CFakeMatchRelay::Run()
{
    std::string in;
    while (!m_bStop && m_iSocket >= 0) {
        bool quiet = false;
        int64_t left = 0; // until the keep-alive is due
        {
            std::lock_guard<std::mutex> g(m_sendLock);
            left = m_lastSend + int64_t(KEEPALIVE_SECONDS) * 1000000 - Clock_MonotonicMicro();
            quiet = left <= 0;
        }
        if (quiet) {
            std::string keepAlive(NET_MSG_MIN, '\0');
            NetMsgHeaderOf(keepAlive.data())->Set(0, ARCADE, 0, NET_ARCADE_ANY, 255);
            keepAlive[NET_MSG_CODE_OFFSET] = char(NET_CMD_KEEPALIVE);
            Up(keepAlive);
            ++m_iKeepAlives;
        }
        // Until the daemon sends or the keep-alive is due (a send meanwhile only puts it off); a
        // manual clock is looked at every 20 ms, as it moves without waking this thread.
        const int64_t ms = quiet ? 0 : (left + 999) / 1000;
        struct pollfd p = {m_iSocket, POLLIN, 0};
        // The wait is rounded up, so 1 microsecond left waits 1 ms instead of spinning on 0. A
        // timeout goes round again to look at m_bStop and the clock.
        if (poll(&p, 1, int(std::min<int64_t>(ms, Clock_IsManual() ? 20 : INT_MAX))) <= 0) {
            continue;
        }
        char buf[4096];
        const ssize_t n = recv(m_iSocket, buf, sizeof(buf), MSG_DONTWAIT);
        if (n <= 0) {
            break; // the daemon went
        }
        in.append(buf, size_t(n));
        // TCP keeps no message borders: one read may hold several frames or part of one. A length
        // of 20 waits until 22 bytes are in, and the rest stays for the next read.
        while (in.size() >= 2) {
            const size_t length = (size_t(uint8_t(in[0])) << 8) | uint8_t(in[1]);
            if (in.size() < 2 + length) {
                break;
            }
            std::string message(length, '\0');
            NetDescramble(in.data() + 2, message.data(), int(length));
            in.erase(0, 2 + length);
            Down(message);
        }
    }
}

void CFakeMatchRelay::Down(const std::string& message)
{
    if (message.size() < size_t(NET_MSG_MIN)) {
        return;
    }
    ++m_iReceived;
    const NetMsgHeader* h = NetMsgHeaderOf(message.data());
    const CFakeStoreMaster::Reply reply{uint8_t(message[NET_MSG_CODE_OFFSET]), message.substr(NET_MSG_MIN),
                                        h->GetDstArcadeId(), h->dstCabinet};
    int peer = h->dstCabinet - 1;
    int sendId = 0;
    DownTap tap;
    {
        std::lock_guard<std::mutex> g(m_lock);
        // Copied so that the tap and the master are called without m_lock, which Relay also takes
        // on the master's thread.
        tap = m_tap;
        if (h->GetSendId() != 0) {
            auto it = m_asked.find(h->GetSendId());
            // The entry goes with its first answer, so a second one with the same id is dropped
            // here, before the tap sees it.
            if (it == m_asked.end()) {
                return;
            }
            peer = it->second.first;
            sendId = it->second.second;
            m_asked.erase(it);
        }
    }
    if (tap) {
        tap(peer, reply);
    }
    m_master.SendToPeer(peer, sendId, reply);
}
