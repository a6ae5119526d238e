// fetcher_status.cpp -- the fetcher's status record and the UDP status port thread
#include "fetcher/fetcher_status.h"

#include <arpa/inet.h>
#include <cerrno>
#include <csignal>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

#include "fetcher/fetcher_log.h"

void CFetcherStatus::ResetRequest()
{
    work = -1;
    nb_ftd = 0;
    nb_dld = 0;
    order_time = 0;
    release_time = 0;
    dld_id = 0;
}

std::unique_lock<std::mutex> CFetcherStatus::Guard() const
{
    return m_lock ? std::unique_lock<std::mutex>(*m_lock) : std::unique_lock<std::mutex>();
}

namespace {

void PutBE32(uint8_t* p, int32_t v)
{
    uint32_t u = uint32_t(v);
    p[0] = uint8_t(u >> 24);
    p[1] = uint8_t(u >> 16);
    p[2] = uint8_t(u >> 8);
    p[3] = uint8_t(u);
}

} // namespace

int Fetcher_BuildStatusReply(const CFetcherStatus* r, uint8_t out[FETCHER_STATUS_REPLY_SIZE])
{
    if (r == nullptr) {
        out[0] = 0;
        return 1;
    }
    out[0] = 1;
    const int32_t fields[] = {r->dvd,    r->net,       r->work,       r->old_net,      r->deliver, r->nb_ftd,
                              r->nb_dld, r->last_sysa, r->order_time, r->release_time, r->dld_id};
    int off = 1;
    for (int32_t v : fields) {
        PutBE32(out + off, v);
        off += 4;
    }
    out[45] = uint8_t(r->io_error);
    out[46] = uint8_t(r->dld_st);
    return FETCHER_STATUS_REPLY_SIZE;
}

CFetcherStatusServer::~CFetcherStatusServer()
{
    Stop();
    if (m_thread.joinable()) {
        m_thread.join();
    }
}

void CFetcherStatusServer::SetState(uint8_t s)
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    m_state = s;
}

int CFetcherStatusServer::State() const
{
    std::lock_guard<std::mutex> lock(m_stateLock);
    return m_state;
}

bool CFetcherStatusServer::IsRunning() const { return State() == STATUS_THREAD_RUNNING; }

void CFetcherStatusServer::SetRecord(CFetcherStatus* record)
{
    std::lock_guard<std::mutex> lock(m_recordLock);
    m_record = record;
    if (record) {
        record->m_lock = &m_recordLock;
    }
}

void CFetcherStatusServer::Stop()
{
    int s = State();
    if (s == STATUS_THREAD_IDLE || s == STATUS_THREAD_JOINED) {
        return;
    }
    for (;;) {
        {
            std::lock_guard<std::mutex> lock(m_stateLock);
            if (m_state == STATUS_THREAD_RUNNING) {
                m_state = STATUS_THREAD_STOP;
            }
            if (m_state != STATUS_THREAD_RUNNING && m_state != STATUS_THREAD_STOP) {
                break;
            }
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    SetState(STATUS_THREAD_JOINED);
}

void CFetcherStatusServer::Start(uint16_t port)
{
    m_port = port;
    int s = State();
    if (s != STATUS_THREAD_IDLE && s != STATUS_THREAD_JOINED) {
        Stop();
    }
    if (m_thread.joinable()) {
        m_thread.join();
    }
    SetState(STATUS_THREAD_IDLE);
    try {
        m_thread = std::thread(Fetcher_StatusThread, this);
    } catch (...) {
        return;
    }
    while (State() == STATUS_THREAD_IDLE) {
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    s = State();
    if (s == STATUS_THREAD_RUNNING || s == STATUS_THREAD_JOINED) {
        return;
    }
    m_thread.join();
    SetState(STATUS_THREAD_JOINED);
}

int Fetcher_OpenUdpPort(CFetcherStatusServer* server, int* sock)
{
    *sock = -1;
    int port = server->m_port;
    int s = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        Fetcher_Log("Failed to create socket for listen Port:%d", port);
        return 1;
    }
    // No SO_REUSEADDR: on UDP it would let a second process bind the same port and take the
    // game's status requests.
    struct sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    sa.sin_port = htons(uint16_t(port));
    if (inet_aton(server->m_bindAddress.c_str(), &sa.sin_addr) == 0 ||
        bind(s, reinterpret_cast<struct sockaddr*>(&sa), sizeof(sa)) != 0) {
        Fetcher_Log("Failed to bind socket for listen Port:%d", port);
        close(s);
        return 1;
    }
    *sock = s;
    return 0;
}

int Fetcher_SendDatagram(int sock, const void* buffer, int length, const struct sockaddr_in* dest)
{
    struct pollfd p = {sock, POLLOUT, 0};
    if (poll(&p, 1, 1000) <= 0) {
        Fetcher_Log("select() timeout while wait to send requestReply packet");
        return -1;
    }
    ssize_t n = sendto(sock, buffer, size_t(length), 0, reinterpret_cast<const struct sockaddr*>(dest), sizeof(*dest));
    if (n < 0) {
        Fetcher_Log("Failed to send requestReply packet. \"%s\"", strerror(errno));
        return -1;
    }
    return int(n);
}

int CFetcherStatusServer::SendStatus(int sock, const struct sockaddr_in* dest)
{
    uint8_t reply[FETCHER_STATUS_REPLY_SIZE];
    int length;
    {
        std::lock_guard<std::mutex> lock(m_recordLock);
        length = Fetcher_BuildStatusReply(m_record, reply);
    }
    int sent = Fetcher_SendDatagram(sock, reply, length, dest);
    if (sent != length) {
        Fetcher_Log("Failt to send reportRequestReply packet");
        return sent < 0 ? -1 : sent;
    }
    return 0;
}

void Fetcher_StatusThread(CFetcherStatusServer* server)
{
    Fetcher_Console("UDP Server thread started.");
    int sock = -1;
    if (Fetcher_OpenUdpPort(server, &sock) != 0) {
        Fetcher_Log("Failed to open listen port for waiting request packet.");
        server->SetState(STATUS_THREAD_ENDED);
        Fetcher_Console("UDP Server thread failed & exit.");
        return;
    }
    server->SetState(STATUS_THREAD_RUNNING);
    for (;;) {
        // The stop request is looked at on every turn, not only after a quiet wait: a sender that
        // keeps the port busy must not hold a stop (and the daemon's shut-down) back.
        {
            std::lock_guard<std::mutex> lock(server->m_stateLock);
            if (server->m_state == STATUS_THREAD_STOP) {
                server->m_state = STATUS_THREAD_STOPPING;
                break;
            }
        }
        struct pollfd p = {sock, POLLIN, 0};
        int w = poll(&p, 1, server->m_idleWaitMs);
        if (w == 0) {
            continue;
        }
        if (w < 0) {
            if (errno == EINTR) {
                continue;
            }
            break;
        }
        uint8_t request[64];
        struct sockaddr_in src;
        socklen_t srcLen = sizeof(src);
        ssize_t n = recvfrom(sock, request, sizeof(request), 0, reinterpret_cast<struct sockaddr*>(&src), &srcLen);
        if (n <= 0) {
            Fetcher_Log("Failed to recv request packet.");
            continue;
        }
        int reply = socket(AF_INET, SOCK_DGRAM | SOCK_CLOEXEC, 0);
        if (reply < 0) {
            Fetcher_Log("Failed to create socket.");
            break;
        }
        if (request[0] == 1) {
            int r = server->SendStatus(reply, &src);
            if (r != 0) {
                Fetcher_Log("Failed to send request reply report packet:%d.", r);
                close(reply);
                continue;
            }
        }
        if (server->m_notifySignal != 0) {
            kill(getpid(), server->m_notifySignal);
        }
        close(reply);
    }
    close(sock);
    Fetcher_Console("UDP Server thread terminated.");
    server->SetState(STATUS_THREAD_ENDED);
}
