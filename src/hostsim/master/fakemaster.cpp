// fakemaster.cpp -- the stand-in store master's thread: accept, read frames, answer by script
#include "hostsim/master/fakemaster.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <sys/socket.h>
#include <time.h>
#include <unistd.h>

#include "host/clock.h"
#include "hostsim/sim_socket.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_pack.h"

namespace {

// How often the master looks at a manual clock for its turn tap (it cannot wake it).
constexpr int64_t kManualTurnMs = 20;
// Sockets the thread's wait list holds without growing.
constexpr size_t kPollFdsKept = 16;

} // namespace

// Sets up the listener and the wake-up pipe before starting the thread, because Run uses both from
// its first turn. m_iPort stays 0 unless bind, listen and getsockname all succeed; getsockname is
// what turns a requested port 0 into the real one.
CFakeStoreMaster::CFakeStoreMaster(int port)
{
    m_iListener = socket(AF_INET, SOCK_STREAM, 0);
    int on = 1;
    setsockopt(m_iListener, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    socklen_t len = sizeof(a);
    // A port taken by another program: no port (listen would bind some other one by itself).
    if (bind(m_iListener, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) == 0 && listen(m_iListener, 4) == 0 &&
        getsockname(m_iListener, reinterpret_cast<struct sockaddr*>(&a), &len) == 0) {
        m_iPort = ntohs(a.sin_port);
    }
    if (pipe(m_iWake) != 0) {
        // poll ignores negative descriptors, so the loop can keep this entry in its list even
        // without a pipe.
        m_iWake[0] = m_iWake[1] = -1;
    }
    m_pollFds.reserve(kPollFdsKept); // the wake-up, the listener and a store's cabinets
    m_thread = std::thread([this] {
        {
            std::lock_guard<std::mutex> g(m_lock);
            m_bRunning = true;
        }
        m_running.notify_all();
        Run();
    });
    std::unique_lock<std::mutex> g(m_lock);
    // The condition is tested under the lock, so a thread that has set m_bRunning before this wait
    // begins is not missed.
    m_running.wait(g, [this] { return m_bRunning; });
}

CFakeStoreMaster::~CFakeStoreMaster()
{
    // The flag is set before the byte is written, so a thread woken by the pipe finds it set and
    // leaves its loop.
    m_bStop = true;
    if (m_iWake[1] >= 0 && write(m_iWake[1], "x", 1) < 0) {
        // the thread still sees the stop flag within its poll period
    }
    // The sockets are closed only after the join, since the thread may still be polling or reading
    // them.
    m_thread.join();
    std::lock_guard<std::mutex> g(m_lock);
    for (Peer& p : m_peers) {
        close(p.fd);
    }
    if (m_iListener >= 0) {
        close(m_iListener);
    }
    close(m_iWake[0]);
    close(m_iWake[1]);
}

void CFakeStoreMaster::OnCode(int requestCode, std::vector<Reply> replies)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_scripts[requestCode] = std::move(replies);
}

// Run calls the handler while holding m_lock, so once this returns the old handler is no longer
// running. For the same reason a handler must not call the methods that take m_lock, such as Push,
// SendTo or Requests: the mutex is not recursive and the thread would block on itself. It answers
// through its replies list.
void CFakeStoreMaster::SetHandler(Handler handler)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_handler = std::move(handler);
}

// Taps run under m_lock as the handler does, with the same ban on calling back into the locking
// methods.
void CFakeStoreMaster::SetTap(int code, Handler tap)
{
    std::lock_guard<std::mutex> g(m_lock);
    if (tap) {
        m_taps[code] = std::move(tap);
    } else {
        m_taps.erase(code);
    }
}

void CFakeStoreMaster::SetLostTap(LostTap tap)
{
    // Held while the tap runs: whoever removes it knows it is not running any more.
    std::lock_guard<std::mutex> g(m_lostLock);
    m_lost = std::move(tap);
}

// Waits for a running turn tap to finish, so the tap must not call this itself. Setting a tap does
// not wake the thread; it is first called at the loop's next turn.
void CFakeStoreMaster::SetTurnTap(TurnTap tap)
{
    std::lock_guard<std::mutex> g(m_turnLock);
    m_turn = std::move(tap);
}

void CFakeStoreMaster::SetWallRelay(bool on)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_bRelay = on;
}

int CFakeStoreMaster::PeerCount()
{
    std::lock_guard<std::mutex> g(m_lock);
    return int(m_peers.size());
}

bool CFakeStoreMaster::HasPeer(int peer) { return !PeerAddress(peer).empty(); }

std::string CFakeStoreMaster::PeerAddress(int peer)
{
    std::lock_guard<std::mutex> g(m_lock);
    for (const Peer& p : m_peers) {
        if (p.id == peer) {
            return p.address;
        }
    }
    return "";
}

// The caller holds m_lock. An index past the last peer sends nothing, which SendTo relies on when
// no cabinet is connected.
void CFakeStoreMaster::SendFrame(size_t peer, int sendId, const Reply& reply)
{
    std::string msg(NET_MSG_MIN, '\0');
    NetMsgHeaderOf(msg.data())
        ->Set(uint16_t(sendId), 0x0102, 200, uint16_t(reply.dstArcade), uint8_t(reply.dstCabinet));
    // The header's minimum length already includes the command byte, so the code is written in
    // place and the body appended. The two length bytes do not count themselves: a message of 300
    // bytes is preceded by 01 2C.
    msg[NET_MSG_CODE_OFFSET] = char(reply.code);
    msg += reply.body;
    // One write a frame: a length alone would wait for the peer's acknowledgement.
    const std::string framed = std::string{char(uint8_t(msg.size() >> 8)), char(uint8_t(msg.size()))} + msg;
    if (peer < m_peers.size()) {
        HostSim_SendAll(m_peers[peer].fd, framed.data(), framed.size());
    }
}

void CFakeStoreMaster::SendReplies(size_t peer, int sendId, const std::vector<Reply>& replies)
{
    for (const Reply& r : replies) {
        size_t to = peer;
        // Turns the connection's number into its present index. If none matches, to stays at the
        // requester, whose number then fails the test below, and the reply is dropped: with
        // connections 0 and 2 open, a reply for 1 goes nowhere.
        for (size_t i = 0; r.peer >= 0 && i < m_peers.size(); ++i) {
            to = m_peers[i].id == r.peer ? i : to;
        }
        if (r.peer < 0 || m_peers[to].id == r.peer) {
            SendFrame(to, r.sendId >= 0 ? r.sendId : sendId, r);
        }
    }
}

void CFakeStoreMaster::Push(int code, const std::string& body, int dstArcade, int dstCabinet)
{
    std::lock_guard<std::mutex> g(m_lock);
    for (size_t p = 0; p < m_peers.size(); ++p) {
        SendFrame(p, 0, Reply{code, body, dstArcade, dstCabinet});
    }
}

// Index 0 is the oldest connection still open, as new peers are appended and removal keeps the
// order.
bool CFakeStoreMaster::SendTo(int sendId, const Reply& reply)
{
    std::lock_guard<std::mutex> g(m_lock);
    SendFrame(0, sendId, reply);
    return !m_peers.empty();
}

bool CFakeStoreMaster::SendToPeer(int peer, int sendId, const Reply& reply)
{
    std::lock_guard<std::mutex> g(m_lock);
    for (size_t i = 0; i < m_peers.size(); ++i) {
        if (m_peers[i].id == peer) {
            SendFrame(i, sendId, reply);
            return true;
        }
    }
    return false;
}

// Needs m_lock. The peers behind the removed one move down an index, so an index must not be kept
// across this call; a connection's number stays valid.
void CFakeStoreMaster::ClosePeer(size_t i)
{
    close(m_peers[i].fd);
    m_peers.erase(m_peers.begin() + long(i));
}

void CFakeStoreMaster::Drop()
{
    std::lock_guard<std::mutex> g(m_lock);
    for (Peer& p : m_peers) {
        // shutdown ends the connection itself, where close only gives up this descriptor.
        // Connections ended here are not reported to the lost tap.
        shutdown(p.fd, SHUT_RDWR);
    }
    while (!m_peers.empty()) {
        ClosePeer(0);
    }
    if (m_iListener >= 0) {
        close(m_iListener);
        // With -1 the loop's poll skips the listener, and a list it built earlier no longer
        // matches it.
        m_iListener = -1;
    }
}

bool CFakeStoreMaster::IsConnected()
{
    std::lock_guard<std::mutex> g(m_lock);
    return !m_peers.empty();
}

std::vector<CFakeStoreMaster::Request> CFakeStoreMaster::Requests()
{
    std::lock_guard<std::mutex> g(m_lock);
    return m_requests;
}

std::vector<CFakeStoreMaster::Request> CFakeStoreMaster::RequestsFrom(size_t first)
{
    std::lock_guard<std::mutex> g(m_lock);
    // The test also covers a first beyond the end, where the iterator would be invalid.
    return first < m_requests.size()
               ? std::vector<Request>(m_requests.begin() + std::ptrdiff_t(first), m_requests.end())
               : std::vector<Request>();
}

std::vector<CFakeStoreMaster::Request> CFakeStoreMaster::RequestsOf(int code)
{
    std::lock_guard<std::mutex> g(m_lock);
    std::vector<Request> out;
    for (const Request& r : m_requests) {
        if (r.code == code) {
            out.push_back(r);
        }
    }
    return out;
}

// Counts all requests recorded since the start, as the list is never shortened. Messages taken by
// a tap, hellos and keep-alives do not count.
bool CFakeStoreMaster::WaitRequests(size_t n)
{
    std::unique_lock<std::mutex> g(m_lock);
    m_requestCame.wait(g, [&] { return m_requests.size() >= n || m_bStop; });
    return m_requests.size() >= n;
}

std::string CFakeStoreMaster::Pack(const char* layout, ...)
{
    uint8_t buf[NET_MSG_MAX];
    va_list ap;
    va_start(ap, layout);
    const int n = PackVap(buf, sizeof(buf), layout, ap);
    va_end(ap);
    return n < 0 ? std::string() : std::string(reinterpret_cast<const char*>(buf), size_t(n));
}

// Runs on the master's thread with m_lock held by Run. The order decides who gets a message: a tap
// first, then the record and the relay, then a script, and the handler last.
void CFakeStoreMaster::Handle(size_t peer, const std::string& message)
{
    if (message.size() < size_t(NET_MSG_MIN)) {
        return;
    }
    const int sendId = NetMsgHeaderOf(message.data())->GetSendId();
    const int code = uint8_t(message[NET_MSG_CODE_OFFSET]);
    if (code == NET_CMD_KEEPALIVE || code == NET_CMD_HELLO) {
        return;
    }
    // Carries the connection's number and not its index, because the request is kept longer than
    // the index is valid.
    const Request request{sendId, code, message, m_peers[peer].id};
    std::vector<Reply> replies;
    auto tap = m_taps.find(code);
    if (tap != m_taps.end()) {
        // The tap's return value is not used: whatever it puts in the list is sent.
        tap->second(request, replies);
        SendReplies(peer, sendId, replies);
        return;
    }
    m_requests.push_back(request);
    // A waiter needs m_lock to go on, and Run keeps it until this turn's messages are handled. An
    // answer given directly below has therefore been sent before WaitRequests returns.
    m_requestCame.notify_all();
    if (m_bRelay && code == 19) {
        // Only the body is passed on; SendFrame gives it a new header with the default destination
        // and send id 0.
        const Reply wall{19, message.substr(NET_MSG_CODE_OFFSET + 1)};
        for (size_t p = 0; p < m_peers.size(); ++p) {
            if (p != peer) {
                SendFrame(p, 0, wall);
            }
        }
    }
    if (sendId == 0) {
        if (m_handler) {
            m_handler(request, replies);
        }
        return;
    }
    // A test's script for the code wins over the handler's own answer.
    auto it = m_scripts.find(code);
    // A script's replies go to the requester with the request's send id; their own peer and sendId
    // fields are not looked at. An empty script still ends here, so the handler is not asked.
    if (it != m_scripts.end()) {
        for (const Reply& r : it->second) {
            SendFrame(peer, sendId, r);
        }
        return;
    }
    if (m_handler && m_handler(request, replies)) {
        SendReplies(peer, sendId, replies);
    }
}

// Each turn calls the turn tap, waits in poll, takes a new connection, reads the ready ones and
// reports the lost ones. m_lock is free during the wait and both of those taps, so other threads
// can send meanwhile and these taps may call the locking methods.
void CFakeStoreMaster::Run()
{
    while (!m_bStop) {
        int64_t turn = INT64_MAX;
        {
            std::lock_guard<std::mutex> g(m_turnLock);
            if (m_turn) {
                turn = m_turn();
            }
        }
        // Until a socket or the wake-up moves, or the turn's tap wants its next turn.
        int wait = -1;
        if (turn != INT64_MAX) {
            // Microseconds are rounded up to milliseconds: 1500 left gives 2. Rounding down would
            // give waits of 0 and a busy loop during the last millisecond. A turn already due
            // gives 0.
            const int64_t ms = std::max<int64_t>(0, (turn - Clock_MonotonicMicro() + 999) / 1000);
            wait = int(std::min<int64_t>(ms, Clock_IsManual() ? kManualTurnMs : INT_MAX));
        }
        std::vector<struct pollfd>& fds = m_pollFds;
        fds.clear();
        {
            std::lock_guard<std::mutex> g(m_lock);
            // The wake-up is always entry 0, the listener entry 1 and the peers start at 2; the
            // code after poll depends on these places.
            fds.push_back({m_iWake[0], POLLIN, 0});
            fds.push_back({m_iListener, POLLIN, 0});
            for (const Peer& p : m_peers) {
                fds.push_back({p.fd, POLLIN, 0});
            }
        }
        // A timeout also starts the loop again, which is how the turn tap gets its call when no
        // socket moves. The byte in the pipe is never read, as it is written only after the stop
        // flag is set.
        if (poll(fds.data(), nfds_t(fds.size()), wait) <= 0 || m_bStop) {
            continue;
        }
        std::vector<int> lost;
        std::unique_lock<std::mutex> g(m_lock);
        // Drop may have closed the listener during the wait, so the polled descriptor is compared
        // with the present one before accept.
        if (fds[1].fd >= 0 && fds[1].fd == m_iListener && (fds[1].revents & POLLIN)) {
            struct sockaddr_in from = {};
            socklen_t length = sizeof(from);
            const int fd = accept(m_iListener, reinterpret_cast<struct sockaddr*>(&from), &length);
            if (fd >= 0) {
                // Answers go out at once, not held back until the cabinet acknowledges the last one.
                const int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
                char address[INET_ADDRSTRLEN] = "?";
                inet_ntop(AF_INET, &from.sin_addr, address, sizeof(address));
                // The number is counted up and never given out again, whereas the system reuses
                // descriptors.
                m_peers.push_back(Peer{fd, std::string(), m_iNextPeer++, address});
            }
        }
        for (size_t f = 2; f < fds.size(); ++f) {
            if (!(fds[f].revents & (POLLIN | POLLHUP | POLLERR))) {
                continue;
            }
            size_t i = 0;
            // Peers may have gone since the list was built, so the entry is matched by descriptor
            // and not by position.
            while (i < m_peers.size() && m_peers[i].fd != fds[f].fd) {
                ++i;
            }
            if (i == m_peers.size()) {
                continue; // closed meanwhile
            }
            char buf[4096];
            // Must not block, as m_lock is held. At most 4096 bytes are read per peer and turn; if
            // more are waiting, the next poll returns at once.
            const ssize_t r = recv(m_peers[i].fd, buf, sizeof(buf), MSG_DONTWAIT);
            if (r <= 0) {
                // 0 means the cabinet closed its side. EAGAIN only means there is nothing to read
                // now, and the peer stays.
                if (r == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
                    lost.push_back(m_peers[i].id);
                    ClosePeer(i);
                }
                continue;
            }
            std::string& in = m_peers[i].in;
            in.append(buf, size_t(r));
            // TCP keeps no message borders, so one read may hold several frames or part of one.
            // With 00 05, five bytes and a single 00 in hand, the first seven bytes are handled
            // and the last waits for more.
            while (in.size() >= 2) {
                const size_t n = (size_t(uint8_t(in[0])) << 8) | uint8_t(in[1]);
                if (in.size() < 2 + n) {
                    break;
                }
                const std::string message = in.substr(2, n);
                in.erase(0, 2 + n);
                Handle(i, message);
            }
        }
        // Released before m_lostLock is taken, so the two are never held together here. By now the
        // lost peers are out of the list, so HasPeer is false for them when the tap is told.
        g.unlock();
        if (!lost.empty()) {
            std::lock_guard<std::mutex> told(m_lostLock);
            for (int peer : lost) {
                if (m_lost) {
                    m_lost(peer);
                }
            }
        }
    }
}
