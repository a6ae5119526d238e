// matchd.cpp -- the match daemon's threads: accept and pass, workers; its command line
#include "network/server/matchd/matchd.h"

#include <algorithm>
#include <arpa/inet.h>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <deque>
#include <malloc.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/eventfd.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/clock.h"
#include "host/frameclock.h"
#include "network/system/net_byteorder.h"
#include "network/system/net_logging.h"
#include "network/system/net_msg_header.h"
#include "network/system/net_stream_io.h"

namespace {

constexpr size_t kAcceptStack = 2 * 1024 * 1024;
constexpr int kAcceptsPerTurn = 64;
// A worker gives its heap back once half of at least this many connections have gone.
constexpr size_t kTrimFrom = 64;

uint64_t SeedOf(uint64_t given)
{
    if (given != 0) {
        return given;
    }
    std::random_device rd;
    return (uint64_t(rd()) << 32) | rd();
}

void Signal(int eventFd)
{
    const uint64_t one = 1;
    if (write(eventFd, &one, sizeof(one)) < 0 && errno != EAGAIN) {
        NetLogSysError(__FILE__, __LINE__, errno);
    }
}

void Drain(int eventFd)
{
    uint64_t count = 0;
    while (read(eventFd, &count, sizeof(count)) > 0) {
    }
}

} // namespace

namespace {

// The shorter of two poll waits (-1: for good).
int Sooner(int a, int b) { return a < 0 || (b >= 0 && b < a) ? b : a; }

} // namespace

int64_t Matchd_PassTick(int64_t lastPass, int64_t changedAt, int64_t every)
{
    if (changedAt == INT64_MAX) {
        return INT64_MAX;
    }
    const int64_t first = lastPass + every;
    return changedAt <= first ? first : lastPass + (changedAt - lastPass + every - 1) / every * every;
}

int Matchd_WaitMs(int64_t now, int64_t due, bool steady)
{
    if (due == INT64_MAX) {
        return -1;
    }
    if (due <= now) {
        return 0;
    }
    const int64_t ms = (due - now + 999) / 1000;
    return !steady ? std::min(int64_t(MATCHD_LOOK_MS), ms) : ms >= INT_MAX ? INT_MAX : int(ms);
}

// ---- workers ----

namespace {

// A connection that has sent a whole message and sits on none cut ranks after every other.
constexpr int64_t kProven = int64_t(1) << 60;

// Whether bytes hold a whole frame at their front.
bool WholeAtFront(const std::string& bytes)
{
    return bytes.size() >= 2 && bytes.size() >= size_t(NetGetBe16(bytes.data())) + 2;
}

// Frees what a text holds once it is empty (a cleared string keeps its room).
void Release(std::string& s)
{
    if (s.empty() && s.capacity() > 32) {
        std::string().swap(s);
    }
}

} // namespace

struct CNetMatchdWorker::Connection {
    Connection(int s, int32_t i, uint32_t order, uint32_t from, int64_t now)
        : socket(s), id(i), serial(order), host(from), accepted(now), heard(now), rank(now)
    {
    }
    bool Pending() const { return queued > 0; }
    bool Backed() const { return queued > size_t(WRITE_CHUNK); }
    // Where it stands when descriptors run out (see ShedCandidate).
    void Rank() { rank = !whole ? accepted : cut >= 0 ? cut : kProven + lastWhole; }
    // When one of its limits runs out unless it moves first (Serve's and Flush's; INT64_MAX: none).
    int64_t Due() const
    {
        int64_t due = INT64_MAX;
        if (!backed && !eof) {
            due = heard + MATCHD_SILENCE_MICRO + 1;
            due = cut >= 0 ? std::min(due, cut + MATCHD_SILENCE_MICRO + 1) : due;
        }
        return Pending() ? std::min(due, moved + MATCHD_SILENCE_MICRO + 1) : due;
    }

    const int socket;
    const int32_t id;
    const uint32_t serial;
    const uint32_t host;
    const int64_t accepted;
    std::string in;                // bytes received and not yet taken
    std::deque<std::string> queue; // framed answers, in chunks of about WRITE_CHUNK bytes
    size_t sent = 0;               // of the front chunk
    size_t queued = 0;             // bytes of the queue not yet sent
    bool overflow = false;
    int64_t heard;         // the last byte received
    int64_t cut = -1;      // the first byte of the message cut now, -1 none
    int64_t lastWhole = 0; // the last whole message
    bool whole = false;    // one came
    int64_t moved = 0;     // the last byte sent, or when something began to wait
    std::atomic<int64_t> rank;
    // Worker thread only: its requests wait while its answers do; the peer has sent its last.
    bool backed = false;
    bool eof = false;
    bool done = false;
    bool shed = false; // under the worker's lock
};

CNetMatchdWorker::CNetMatchdWorker(CMatchd* daemon, int index, int scramble)
    : m_pDaemon(daemon), m_iIndex(index), m_iScramble(scramble)
{
}

CNetMatchdWorker::~CNetMatchdWorker() { Stop(); }

bool CNetMatchdWorker::Start()
{
    m_iWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    if (m_iWake < 0) {
        NetLogSysError(__FILE__, __LINE__, errno);
        return false;
    }
    m_thread = std::thread([this] { Run(); });
    return true;
}

void CNetMatchdWorker::Stop()
{
    if (m_thread.joinable()) {
        m_bStop = true;
        Signal(m_iWake);
        m_thread.join();
    }
    std::lock_guard<std::mutex> g(m_lock);
    for (auto& [id, c] : m_conns) {
        close(c->socket);
    }
    m_conns.clear();
    for (const Given& given : m_given) {
        close(given.socket);
    }
    m_given.clear();
    m_iCount = 0;
    if (m_iWake >= 0) {
        close(m_iWake);
        m_iWake = -1;
    }
}

void CNetMatchdWorker::Wake()
{
    if (!m_bWoken.exchange(true)) {
        Signal(m_iWake);
    }
}

void CNetMatchdWorker::Adopt(int socket, uint32_t serial, uint32_t host)
{
    ++m_iCount;
    {
        std::lock_guard<std::mutex> g(m_lock);
        m_given.push_back({socket, serial, host});
    }
    Wake();
}

bool CNetMatchdWorker::Post(int32_t conn, const std::string& message)
{
    if (message.size() > size_t(NET_FRAME_MAX)) {
        return true; // the table never makes one: nothing that cannot be framed goes
    }
    {
        std::lock_guard<std::mutex> g(m_lock);
        const auto it = m_conns.find(conn);
        if (it == m_conns.end()) {
            return false;
        }
        Connection& c = *it->second;
        const size_t framed = message.size() + 2;
        if (c.queued + framed > MATCHD_QUEUE_MAX) {
            c.overflow = true; // the worker closes it
        } else {
            if (!c.Pending()) {
                c.moved = Clock_MonotonicMicro();
            }
            if (c.queue.empty() || c.queue.back().size() + framed > size_t(WRITE_CHUNK)) {
                c.queue.emplace_back();
            }
            std::string& chunk = c.queue.back();
            const size_t at = chunk.size();
            chunk.resize(at + framed);
            NetPutBe16(&chunk[at], uint16_t(message.size()));
            if (m_iScramble != 0) {
                NetScramble(message.data(), &chunk[at + 2], int(message.size()));
            } else {
                memcpy(&chunk[at + 2], message.data(), message.size());
            }
            c.queued += framed;
        }
    }
    Wake();
    return true;
}

void CNetMatchdWorker::Candidates(std::vector<ShedCandidate>* out)
{
    std::lock_guard<std::mutex> g(m_lock);
    for (const auto& [id, c] : m_conns) {
        if (!c->shed) {
            out->push_back({c->rank.load(std::memory_order_relaxed), c->serial, id, this, c->host});
        }
    }
}

bool CNetMatchdWorker::Shed(int32_t conn)
{
    bool marked = false;
    {
        std::lock_guard<std::mutex> g(m_lock);
        const auto it = m_conns.find(conn);
        if (it != m_conns.end() && !it->second->shed) {
            it->second->shed = true;
            marked = true;
        }
    }
    Wake();
    return marked;
}

bool CNetMatchdWorker::Flush(Connection& c, int64_t now)
{
    while (!c.queue.empty()) {
        std::string& front = c.queue.front();
        const ssize_t n = send(c.socket, front.data() + c.sent, front.size() - c.sent, MSG_NOSIGNAL | MSG_DONTWAIT);
        if (n < 0 && (errno == EAGAIN || errno == EINTR)) {
            break;
        }
        if (n <= 0) {
            if (errno != EPIPE && errno != ECONNRESET) {
                NetLogSysError(__FILE__, __LINE__, errno);
            }
            return false;
        }
        c.sent += size_t(n);
        c.queued -= size_t(n);
        c.moved = now;
        if (c.sent == front.size()) {
            c.queue.pop_front();
            c.sent = 0;
        }
    }
    if (c.queue.empty()) {
        std::deque<std::string>().swap(c.queue); // a deque keeps a block of its own
    }
    if (c.overflow || (c.Pending() && now - c.moved > MATCHD_SILENCE_MICRO)) {
        m_deafLog.Note(now, std::to_string(c.id));
        return false;
    }
    return !c.done || c.Pending();
}

bool CNetMatchdWorker::TakeWhole(Connection& c, int64_t now)
{
    uint8_t msg[NET_MSG_MAX];
    size_t at = 0;
    while (!c.backed && c.in.size() - at >= 2) {
        const size_t n = NetGetBe16(c.in.data() + at);
        if (n > size_t(NET_MSG_MAX)) {
            return false;
        }
        if (c.in.size() - at < n + 2) {
            break;
        }
        if (m_iScramble != 0) {
            NetDescramble(c.in.data() + at + 2, msg, int(n));
        } else {
            memcpy(msg, c.in.data() + at + 2, n);
        }
        at += n + 2;
        c.whole = true;
        c.lastWhole = now;
        if (!m_pDaemon->Take(c.id, msg, int(n))) {
            return false;
        }
        std::lock_guard<std::mutex> g(m_lock);
        c.backed = c.Backed();
    }
    c.in.erase(0, at);
    Release(c.in);
    // One limit for a cut message from its first byte: a new one begins when the last one ended.
    if (c.in.empty() || WholeAtFront(c.in)) {
        c.cut = -1;
    } else if (c.cut < 0 || at > 0) {
        c.cut = now;
    }
    return true;
}

bool CNetMatchdWorker::Serve(Connection& c, short events, int64_t now)
{
    if (!c.backed && !c.eof && (events & (POLLIN | POLLHUP | POLLERR)) != 0) {
        // Until the buffer is full or the socket has no more; a last read takes a seen end.
        for (size_t got = 0; got < size_t(READ_BUFFER);) {
            const ssize_t n = recv(c.socket, m_read, size_t(READ_BUFFER) - got, MSG_DONTWAIT);
            if (n > 0) {
                c.in.append(reinterpret_cast<const char*>(m_read), size_t(n));
                got += size_t(n);
                c.heard = now;
                continue;
            }
            if (n == 0) {
                c.eof = true;
            } else if (errno != EAGAIN && errno != EINTR) {
                if (errno != ECONNRESET) {
                    NetLogSysError(__FILE__, __LINE__, errno);
                }
                return false;
            }
            break;
        }
    }
    if (!TakeWhole(c, now)) {
        m_brokenLog.Note(now, std::to_string(c.id));
        return false;
    }
    c.Rank();
    // A peer that has sent its last still gets its answers (Flush ends it once they are out).
    c.done = c.eof && !WholeAtFront(c.in);
    if (c.backed || c.done) {
        return true;
    }
    if (now - c.heard > MATCHD_SILENCE_MICRO) {
        m_silentLog.Note(now, std::to_string(c.id));
        return false;
    }
    if (c.cut >= 0 && now - c.cut > MATCHD_SILENCE_MICRO) {
        m_cutLog.Note(now, std::to_string(c.id));
        return false;
    }
    return true;
}

void CNetMatchdWorker::Run()
{
    std::vector<struct pollfd> fds;
    std::vector<Connection*> order;
    std::vector<int32_t> ended;
    std::vector<std::pair<int32_t, uint32_t>> opened;
    while (!m_bStop) {
        const int64_t start = Clock_MonotonicMicro();
        fds.assign(1, {m_iWake, POLLIN, 0});
        order.clear();
        int64_t due = INT64_MAX;
        for (const CMatchLogLimit* log : {&m_silentLog, &m_cutLog, &m_deafLog, &m_brokenLog, &m_shedLog}) {
            due = std::min(due, log->Due());
        }
        {
            std::lock_guard<std::mutex> g(m_lock);
            opened.clear();
            for (const Given& given : m_given) {
                const int32_t id = int32_t((uint32_t(m_iIndex) << 24) | (m_nextSerial++ & 0xFFFFFF));
                m_conns.emplace(id, std::make_unique<Connection>(given.socket, id, given.serial, given.host, start));
                opened.push_back({id, given.host});
            }
            m_given.clear();
            int backed = 0;
            for (auto& [id, c] : m_conns) {
                c->backed = c->Backed();
                backed += c->backed ? 1 : 0;
                if (c->backed) {
                    // Not read meanwhile: its silence, or its cut message, is not the peer's.
                    c->heard = start;
                    c->cut = c->cut >= 0 ? start : -1;
                }
                const bool reading = !c->backed && !c->eof && !c->shed;
                const short events = short((reading ? POLLIN : 0) | (c->Pending() ? POLLOUT : 0));
                fds.push_back({c->socket, events, 0});
                order.push_back(c.get());
                // Whole requests held back while its answers waited, or one to shed, at once.
                due = std::min(due, c->shed || (!c->backed && WholeAtFront(c->in)) ? start : c->Due());
            }
            m_iBacked = backed;
        }
        // The table learns their hosts before their first messages (its lock is never taken
        // under the worker's).
        for (const auto& [id, host] : opened) {
            m_pDaemon->Opened(id, host);
        }
        poll(fds.data(), nfds_t(fds.size()), Matchd_WaitMs(start, due, !Clock_IsManual()));
        // Drained before the flag is cleared: a wake-up between the two is for this turn (what it
        // gave is taken below or at the next turn's start); one after it signals again.
        Drain(m_iWake);
        m_bWoken = false;
        const int64_t now = Clock_MonotonicMicro();
        for (CMatchLogLimit* log : {&m_silentLog, &m_cutLog, &m_deafLog, &m_brokenLog, &m_shedLog}) {
            log->Flush(now);
        }
        ended.clear();
        int freed = 0;
        for (size_t i = 0; i < order.size(); ++i) {
            bool shed = false;
            {
                std::lock_guard<std::mutex> g(m_lock);
                shed = order[i]->shed;
            }
            if (shed) {
                m_shedLog.Note(now, std::to_string(order[i]->id));
                ended.push_back(order[i]->id);
            } else if (!Serve(*order[i], fds[i + 1].revents, now)) {
                ended.push_back(order[i]->id);
            }
        }
        // What the requests caused, here and from the other workers, goes out.
        {
            std::lock_guard<std::mutex> g(m_lock);
            for (Connection* c : order) {
                if (!c->shed && !Flush(*c, now)) {
                    ended.push_back(c->id);
                }
            }
        }
        for (int32_t id : ended) {
            int socket = -1;
            uint32_t host = 0;
            {
                std::lock_guard<std::mutex> g(m_lock);
                const auto it = m_conns.find(id);
                if (it == m_conns.end()) {
                    continue; // ended twice in one turn
                }
                socket = it->second->socket;
                host = it->second->host;
                // Marked to be shed, whatever ended it (it may have been marked during this turn).
                freed += it->second->shed ? 1 : 0;
                m_conns.erase(it);
            }
            --m_iCount;
            m_pDaemon->Closed(id, host);
            close(socket);
        }
        if (freed > 0) {
            m_pDaemon->Freed(freed);
        }
        // What the connections held goes back to the system once most of them have gone (the
        // heap keeps freed blocks otherwise).
        const size_t open = m_conns.size();
        m_iTrimAt = std::max(m_iTrimAt, open);
        if (!ended.empty() && open <= m_iTrimAt / 2 && m_iTrimAt >= kTrimFrom) {
#if !defined(__SANITIZE_ADDRESS__)
            // Under AddressSanitizer the heap is the sanitizer's: the C library's arenas hold
            // nothing of it, and trimming them beside threads that end crashed there.
            malloc_trim(0);
#endif
            m_iTrimAt = open;
        }
    }
}

// ---- the daemon ----

CMatchd::CMatchd(const Options& options) : m_options(options), m_table(SeedOf(options.seed), options.limits) {}

int64_t CMatchd::TableNow() const
{
    return m_frames.IsOpen() ? FrameClock_FramesMicro(FrameClock_Frames()) : Clock_MonotonicMicro();
}

CMatchd::~CMatchd() { Stop(); }

bool CMatchd::Start(bool bindAny)
{
    if (!m_options.frames.empty() && !m_frames.Open(m_options.frames)) {
        NetLogPrint("MATCHD: cannot map the frame count %s", m_options.frames.c_str());
        return false;
    }
    if (m_frames.IsOpen()) {
        FrameClock_Follow(&m_frames); // the table's clock: the store's frames
    }
    m_iListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC | SOCK_NONBLOCK, 0);
    m_iWake = eventfd(0, EFD_NONBLOCK | EFD_CLOEXEC);
    int on = 1;
    setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(bindAny ? INADDR_ANY : INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(m_options.port));
    socklen_t len = sizeof(a);
    if (m_iListen < 0 || m_iWake < 0 || bind(m_iListen, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) != 0 ||
        listen(m_iListen, SOMAXCONN) != 0 ||
        getsockname(m_iListen, reinterpret_cast<struct sockaddr*>(&a), &len) != 0) {
        NetLogSysError(__FILE__, __LINE__, errno);
        return false;
    }
    m_iPort = ntohs(a.sin_port);
    for (int i = 0; i < m_options.workers; ++i) {
        m_workers.push_back(std::make_unique<CNetMatchdWorker>(this, i, m_options.scramble));
        if (!m_workers.back()->Start()) {
            return false;
        }
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kAcceptStack);
    m_bAccepting = pthread_create(
                       &m_accept, &attr,
                       [](void* self) -> void* {
                           static_cast<CMatchd*>(self)->AcceptLoop();
                           return nullptr;
                       },
                       this) == 0;
    pthread_attr_destroy(&attr);
    if (!m_bAccepting) {
        NetLogPrint("pthread_create: failed");
    }
    return m_bAccepting;
}

void CMatchd::Stop()
{
    m_bStop = true;
    if (m_bAccepting) {
        Signal(m_iWake);
        pthread_join(m_accept, nullptr);
        m_bAccepting = false;
    }
    for (auto& w : m_workers) {
        w->Stop();
    }
    m_workers.clear();
    if (m_frames.IsOpen()) {
        FrameClock_Follow(nullptr);
    }
    for (int* fd : {&m_iListen, &m_iWake}) {
        if (*fd >= 0) {
            close(*fd);
            *fd = -1;
        }
    }
}

size_t CMatchd::WaitingJoins()
{
    std::lock_guard<std::mutex> g(m_tableLock);
    return m_table.JoinCount();
}

int CMatchd::Connections() const
{
    int n = 0;
    for (const auto& w : m_workers) {
        n += w->Connections();
    }
    return n;
}

int CMatchd::HeldBack() const
{
    int n = 0;
    for (const auto& w : m_workers) {
        n += w->HeldBack();
    }
    return n;
}

bool CMatchd::HostTakes(uint32_t host)
{
    int share = m_options.hostConnections;
    struct rlimit r;
    if (share <= 0) {
        share = getrlimit(RLIMIT_NOFILE, &r) == 0 && r.rlim_cur < rlim_t(INT_MAX) ? int(r.rlim_cur / 4) : INT_MAX;
    }
    std::lock_guard<std::mutex> g(m_hostLock);
    int& open = m_hostConnections[host];
    if (open >= share) {
        return false;
    }
    ++open;
    return true;
}

bool CMatchd::AcceptSome()
{
    for (int n = 0; n < kAcceptsPerTurn; ++n) {
        struct sockaddr_in from;
        socklen_t fromLength = sizeof(from);
        memset(&from, 0, sizeof(from));
        const int fd =
            accept4(m_iListen, reinterpret_cast<struct sockaddr*>(&from), &fromLength, SOCK_CLOEXEC | SOCK_NONBLOCK);
        if (fd < 0) {
            const int err = errno;
            // Out of descriptors, accept fails whether or not a peer waits: only a waiting one
            // needs room (the last accept may just have taken the last descriptor).
            struct pollfd p = {m_iListen, POLLIN, 0};
            const bool full = (err == EMFILE || err == ENFILE) && poll(&p, 1, 0) == 1;
            if (err != EAGAIN && err != EINTR && err != ECONNABORTED && (full || (err != EMFILE && err != ENFILE))) {
                m_acceptLog.Note(Clock_MonotonicMicro(), strerror(err));
            }
            return !full;
        }
        const uint32_t host = from.sin_family == AF_INET ? ntohl(from.sin_addr.s_addr) : 0;
        if (!HostTakes(host)) {
            char text[INET_ADDRSTRLEN] = {};
            inet_ntop(AF_INET, &from.sin_addr, text, sizeof(text));
            m_hostLog.Note(Clock_MonotonicMicro(), text);
            close(fd);
            continue;
        }
        int on = 1;
        setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
        setsockopt(fd, SOL_SOCKET, SO_SNDBUF, &MATCHD_SEND_BUFFER, sizeof(MATCHD_SEND_BUFFER));
        CNetMatchdWorker* least = m_workers[0].get();
        for (auto& w : m_workers) {
            if (w->Connections() < least->Connections()) {
                least = w.get();
            }
        }
        least->Adopt(fd, ++m_acceptSerial, host);
    }
    return true;
}

int CMatchd::ShedOldest(int count)
{
    std::vector<CNetMatchdWorker::ShedCandidate> all;
    for (auto& w : m_workers) {
        w->Candidates(&all);
    }
    {
        std::lock_guard<std::mutex> g(m_tableLock);
        for (CNetMatchdWorker::ShedCandidate& c : all) {
            c.standing = int(m_table.StandingOf(c.conn));
        }
    }
    // Each host's connections in the order they go; then one at a time from the host with the
    // most left.
    std::sort(all.begin(), all.end(),
              [](const CNetMatchdWorker::ShedCandidate& a, const CNetMatchdWorker::ShedCandidate& b) {
                  return a.host != b.host ? a.host < b.host : a < b;
              });
    struct Host {
        size_t next, end;
    };
    std::vector<Host> hosts;
    for (size_t i = 0; i < all.size(); ++i) {
        if (i == 0 || all[i].host != all[i - 1].host) {
            hosts.push_back({i, i});
        }
        hosts.back().end = i + 1;
    }
    int marked = 0;
    for (int k = 0; k < count; ++k) {
        Host* from = nullptr;
        for (Host& h : hosts) {
            const size_t left = h.end - h.next;
            const size_t most = from != nullptr ? from->end - from->next : 0;
            if (left > most || (left == most && left > 0 && all[h.next] < all[from->next])) {
                from = &h;
            }
        }
        if (from == nullptr) {
            break;
        }
        const CNetMatchdWorker::ShedCandidate& c = all[from->next++];
        marked += c.worker->Shed(c.conn) ? 1 : 0;
    }
    m_iShedding += marked;
    return marked;
}

void CMatchd::Freed(int count)
{
    m_iShedding -= count;
    Signal(m_iWake);
}

void CMatchd::AcceptLoop()
{
    const int64_t every = m_options.passMicro;
    // Passes keep to ticks a passMicro apart, as if one ran at each: one that would find nothing to
    // do is skipped. A message is taken in at the first tick from its time on, so the joins that
    // came together meet in one pass. The first tick is the start. Ticks, messages and limits count
    // the table's clock: the process's, or a store's frames, where the daemon looks again every
    // MATCHD_FRAME_LOOK_MS and tells the store's barrier each count it has done its passes at
    // (CFrameCountFile::Acknowledge), so that they fall on the same frame whatever the machine's speed.
    const bool frames = m_frames.IsOpen();
    int64_t lastPass = TableNow();
    bool listening = true;
    while (!m_bStop) {
        const bool steady = !Clock_IsManual() && !frames;
        const int64_t start = TableNow();
        int64_t changedAt = INT64_MAX, tableDue = INT64_MAX;
        {
            std::lock_guard<std::mutex> g(m_tableLock);
            changedAt = m_changedAt;
            tableDue = m_table.Due(start);
        }
        int wait = Matchd_WaitMs(start, Matchd_PassTick(lastPass, changedAt, every), steady);
        // What the table has due, looked at again.
        if (tableDue != INT64_MAX) {
            wait = Sooner(wait, Matchd_WaitMs(start, std::max(lastPass + every, tableDue), steady));
        }
        if (frames) {
            wait = Sooner(wait, MATCHD_FRAME_LOOK_MS);
        }
        // A failed accept's line; out of descriptors, the listener is left alone for one look.
        const int64_t real = Clock_MonotonicMicro();
        wait =
            Sooner(Sooner(wait, Matchd_WaitMs(real, std::min(m_acceptLog.Due(), m_hostLog.Due()), !Clock_IsManual())),
                   listening ? -1 : MATCHD_LOOK_MS);
        struct pollfd p[2] = {{m_iWake, POLLIN, 0}, {listening ? m_iListen : -1, POLLIN, 0}};
        poll(p, 2, wait);
        Drain(m_iWake);
        // Out of descriptors the listener stays readable: a batch of connections is shed (none
        // while those shed before are still closing) and the listener is left alone until a
        // worker has closed them (or for one wait when there was none to shed); the peers wait
        // in its queue meanwhile.
        listening = (p[1].revents & POLLIN) == 0 || AcceptSome();
        if (!listening && m_iShedding.load() <= 0) {
            ShedOldest(MATCHD_SHED_BATCH);
        }
        m_acceptLog.Flush(Clock_MonotonicMicro());
        m_hostLog.Flush(Clock_MonotonicMicro());
        const int64_t count = FrameClock_Frames();
        const int64_t now = frames ? FrameClock_FramesMicro(count) : TableNow();
        if (now - lastPass >= every) {
            bool pass = false;
            {
                std::lock_guard<std::mutex> g(m_tableLock);
                pass = now >= Matchd_PassTick(lastPass, m_changedAt, every) || m_table.Due(now) <= now;
                if (pass) {
                    m_changedAt = INT64_MAX; // what comes from here on is in the pass, or marks the next
                }
            }
            if (pass) {
                lastPass = now;
                RunPass(now);
            } else {
                lastPass += (now - lastPass) / every * every; // the ticks gone by
            }
        }
        if (frames) {
            m_frames.Acknowledge(count);
        }
    }
}

void CMatchd::RunPass(int64_t now)
{
    MatchSnapshot snapshot;
    {
        std::lock_guard<std::mutex> g(m_tableLock);
        snapshot = m_table.Snapshot(now);
    }
    const MatchPlan plan = CMatchTable::Match(snapshot);
    std::lock_guard<std::mutex> g(m_tableLock);
    m_table.Apply(plan, now);
    Deliver();
}

bool CMatchd::Take(int32_t conn, const uint8_t* message, int length)
{
    std::lock_guard<std::mutex> g(m_tableLock);
    const bool ok = m_table.Take(conn, message, length, TableNow());
    Deliver();
    Changed();
    return ok;
}

void CMatchd::Opened(int32_t conn, uint32_t host)
{
    std::lock_guard<std::mutex> g(m_tableLock);
    m_table.Opened(conn, host);
}

void CMatchd::Closed(int32_t conn, uint32_t host)
{
    {
        std::lock_guard<std::mutex> g(m_hostLock);
        const auto it = m_hostConnections.find(host);
        if (it != m_hostConnections.end() && --it->second <= 0) {
            m_hostConnections.erase(it);
        }
    }
    std::lock_guard<std::mutex> g(m_tableLock);
    m_table.Closed(conn, TableNow());
    Deliver();
    Changed();
}

void CMatchd::Changed()
{
    if (m_changedAt == INT64_MAX) {
        m_changedAt = TableNow();
        Signal(m_iWake);
    }
}

void CMatchd::Deliver()
{
    for (const MatchOut& out : m_table.Outbox()) {
        const size_t index = size_t(uint32_t(out.conn) >> 24);
        if (out.conn < 0 || index >= m_workers.size() || !m_workers[index]->Post(out.conn, out.message)) {
            NetLogPrint("MATCHD: message %d to a closed connection dropped",
                        out.message.size() > size_t(NET_MSG_CODE_OFFSET) ? uint8_t(out.message[NET_MSG_CODE_OFFSET])
                                                                         : 0);
        }
    }
    m_table.Outbox().clear();
}

// ---- the command line ----

const char MATCHD_USAGE[] = "usage: wzmatchd [-p port] [-w workers] [-s 0|1] [-r seed] [-f frames] [-a]";

namespace {

// The options, in the order the help lists them.
struct Option {
    char letter;
    const char* value;            // the value's name in the help; null: a flag
    unsigned long long low, high; // a number's range; both 0: a text
    const char* what;
    bool Number() const { return high > 0; }
};
const Option kOptions[] = {
    {'p', "port", 0, 65535, "the port to listen on (30037; 0: any free one, printed on standard output)"},
    {'w', "workers", 1, MATCHD_WORKERS_MAX, "worker threads (8)"},
    {'s', "0|1", 0, 1, "scrambled payloads (1, as the front servers send them)"},
    {'r', "seed", 0, ULLONG_MAX, "the seed of the members' seeds (0: from the system)"},
    {'f', "frames", 0, 0,
     "the file of a store's frame count, which the stages, sessions and passes count, a frame a sixtieth of a "
     "second (default: the machine's clock)"},
    {'a', nullptr, 0, 0, "listen on every address (default: 127.0.0.1 only)"},
};

// A whole decimal number within [low, high].
bool Whole(const char* text, unsigned long long low, unsigned long long high, unsigned long long* out)
{
    if (text == nullptr || *text < '0' || *text > '9') {
        return false;
    }
    char* end = nullptr;
    errno = 0;
    const unsigned long long v = strtoull(text, &end, 10);
    if (*end != '\0' || errno != 0 || v < low || v > high) {
        return false;
    }
    *out = v;
    return true;
}

} // namespace

std::string Matchd_Help()
{
    std::string text = std::string(MATCHD_USAGE) + "\n";
    for (const Option& o : kOptions) {
        std::string line = std::string("  -") + o.letter;
        if (o.value != nullptr) {
            line += std::string(" ") + o.value;
        }
        line.resize(14, ' ');
        line += o.what;
        if (o.value != nullptr && o.Number()) {
            line += ", " + std::to_string(o.low) + "-" + std::to_string(o.high);
        }
        text += line + "\n";
    }
    return text + "Runs until SIGTERM or SIGINT.\n";
}

bool Matchd_ParseOptions(int argc, char* const* argv, CMatchd::Options* options, bool* bindAny, std::string* why)
{
    std::string ignored;
    std::string& error = why != nullptr ? *why : ignored;
    *bindAny = false;
    for (int i = 0; i < argc; ++i) {
        const char* a = argv[i];
        const Option* o = nullptr;
        for (const Option& k : kOptions) {
            if (a[0] == '-' && a[1] == k.letter && a[2] == '\0') {
                o = &k;
            }
        }
        if (o == nullptr) {
            error = std::string("unknown option ") + a;
            return false;
        }
        if (o->letter == 'a') {
            *bindAny = true;
            continue;
        }
        unsigned long long v = 0;
        if (i + 1 >= argc) {
            error = std::string(a) + " needs a value";
            return false;
        }
        if (!o->Number()) {
            options->frames = argv[++i];
            continue;
        }
        if (!Whole(argv[++i], o->low, o->high, &v)) {
            error = std::string(a) + " " + argv[i] + ": not a whole number in " + std::to_string(o->low) + "-" +
                    std::to_string(o->high);
            return false;
        }
        switch (o->letter) {
        case 'p': options->port = int(v); break;
        case 'w': options->workers = int(v); break;
        case 's': options->scramble = int(v); break;
        default: options->seed = uint64_t(v); break;
        }
    }
    return true;
}
