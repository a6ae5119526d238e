// matchd.cpp -- the match daemon's threads: accept and pass, workers
#include "network/server/matchd/matchd.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <random>
#include <sys/socket.h>
#include <unistd.h>

#include "host/clock.h"
#include "network/system/net_logging.h"
#include "network/system/net_msg_header.h"

namespace {

constexpr int kPollMs = 10;
constexpr size_t kAcceptStack = 2 * 1024 * 1024;

uint64_t SeedOf(uint64_t given)
{
    if (given != 0) {
        return given;
    }
    std::random_device rd;
    return (uint64_t(rd()) << 32) | rd();
}

} // namespace

// ---- workers ----

CNetMatchdWorker::CNetMatchdWorker(CMatchd* daemon, int index, int scramble)
    : m_pDaemon(daemon), m_iIndex(index), m_iScramble(scramble), m_reader(BUFFER), m_writer(BUFFER)
{
}

void CNetMatchdWorker::OnAccept(int socket)
{
    std::lock_guard<std::mutex> g(m_sendLock);
    m_iSocket = socket;
    m_reader.Start(socket, m_iScramble);
    m_reader.Reset();
    m_writer.Start(socket, m_iScramble);
    m_writer.Clear();
    m_iGeneration = (m_iGeneration + 1) & 0xFFFF;
    m_iConn = (m_iIndex << 16) | m_iGeneration;
}

void CNetMatchdWorker::OnClose()
{
    const int32_t conn = m_iConn.exchange(-1);
    m_pDaemon->Closed(conn);
    std::lock_guard<std::mutex> g(m_sendLock);
    m_writer.Clear();
    m_iSocket = -1;
}

int CNetMatchdWorker::Process()
{
    struct pollfd p = {m_iSocket, POLLIN, 0};
    poll(&p, 1, kPollMs);
    m_reader.Poll();
    uint8_t msg[NET_MSG_MAX];
    int length = 0;
    while (m_reader.GetPacket(msg, sizeof(msg), &length) == 1) {
        if (!m_pDaemon->Take(m_iConn, msg, length)) {
            NetLogPrint("MATCHD: broken framing, the connection ends");
            return 0;
        }
    }
    const int reader = m_reader.GetState();
    std::lock_guard<std::mutex> g(m_sendLock);
    m_writer.Poll();
    const int writer = m_writer.GetState();
    return reader == NET_STREAM_CLOSED || reader == NET_STREAM_ERROR || writer == NET_STREAM_CLOSED ||
                   writer == NET_STREAM_ERROR
               ? 0
               : 1;
}

bool CNetMatchdWorker::Post(int32_t conn, const std::string& message)
{
    std::lock_guard<std::mutex> g(m_sendLock);
    if (conn < 0 || conn != m_iConn) {
        return false;
    }
    return m_writer.PutPacket(message.data(), int(message.size())) == 1;
}

// ---- the daemon ----

CMatchd::CMatchd(const Options& options) : m_options(options), m_table(SeedOf(options.seed)) {}

CMatchd::~CMatchd() { Stop(); }

bool CMatchd::Start(bool bindAny)
{
    m_iListen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    int on = 1;
    setsockopt(m_iListen, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(bindAny ? INADDR_ANY : INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(m_options.port));
    socklen_t len = sizeof(a);
    if (m_iListen < 0 || bind(m_iListen, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) != 0 ||
        listen(m_iListen, 16) != 0 || getsockname(m_iListen, reinterpret_cast<struct sockaddr*>(&a), &len) != 0) {
        NetLogSysError(__FILE__, __LINE__, errno);
        return false;
    }
    m_iPort = ntohs(a.sin_port);
    for (int i = 0; i < m_options.workers; ++i) {
        m_workers.push_back(new CNetMatchdWorker(this, i, m_options.scramble));
        m_workers.back()->Start();
    }
    pthread_attr_t attr;
    pthread_attr_init(&attr);
    pthread_attr_setstacksize(&attr, kAcceptStack);
    m_bAccepting = pthread_create(&m_accept, &attr, AcceptMain, this) == 0;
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
        pthread_join(m_accept, nullptr);
        m_bAccepting = false;
    }
    for (CNetMatchdWorker* w : m_workers) {
        w->Stop();
        delete w;
    }
    m_workers.clear();
    if (m_iListen >= 0) {
        close(m_iListen);
        m_iListen = -1;
    }
}

void* CMatchd::AcceptMain(void* self)
{
    static_cast<CMatchd*>(self)->AcceptLoop();
    return nullptr;
}

void CMatchd::AcceptLoop()
{
    int64_t lastPass = 0;
    while (!m_bStop) {
        struct pollfd p = {m_iListen, POLLIN, 0};
        if (poll(&p, 1, kPollMs) > 0) {
            const int fd = accept4(m_iListen, nullptr, nullptr, SOCK_CLOEXEC);
            if (fd >= 0) {
                int on = 1;
                setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
                bool taken = false;
                for (CNetMatchdWorker* w : m_workers) {
                    if (!taken && w->GetState() == NET_WORKER_WAIT) {
                        taken = w->HandOver(fd) == 1;
                    }
                }
                if (!taken) {
                    NetLogPrint("MATCHD: no free worker, connection refused");
                    close(fd);
                }
            }
        }
        const int64_t now = Clock_MonotonicMicro();
        if (now - lastPass >= MATCH_PASS_MICRO) {
            lastPass = now;
            std::lock_guard<std::mutex> g(m_tableLock);
            m_table.Pass(now);
            Deliver();
        }
    }
}

bool CMatchd::Take(int32_t conn, const uint8_t* message, int length)
{
    std::lock_guard<std::mutex> g(m_tableLock);
    const bool ok = m_table.Take(conn, message, length, Clock_MonotonicMicro());
    Deliver();
    return ok;
}

void CMatchd::Closed(int32_t conn)
{
    std::lock_guard<std::mutex> g(m_tableLock);
    m_table.Closed(conn, Clock_MonotonicMicro());
    Deliver();
}

void CMatchd::Deliver()
{
    for (const MatchOut& out : m_table.Outbox()) {
        const int index = out.conn >> 16;
        if (out.conn < 0 || index >= int(m_workers.size()) || !m_workers[size_t(index)]->Post(out.conn, out.message)) {
            NetLogPrint("MATCHD: message %d to a closed connection dropped",
                        out.message.size() > size_t(NET_MSG_CODE_OFFSET) ? uint8_t(out.message[NET_MSG_CODE_OFFSET])
                                                                         : 0);
        }
    }
    m_table.Outbox().clear();
}
