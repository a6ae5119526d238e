// sim_store.cpp -- the IP SEARCH responder and the operator's service, on 127.0.0.1
#include "hostsim/sim_store.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

namespace {

constexpr int kPollMs = 20;

// A socket bound to 127.0.0.1:port (0: any); -1 when it cannot be had. *bound gets the port.
int BindLoopback(int type, int port, int* bound)
{
    const int fd = socket(AF_INET, type | SOCK_CLOEXEC, 0);
    if (fd < 0) {
        return -1;
    }
    int on = 1;
    setsockopt(fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
    struct sockaddr_in a;
    memset(&a, 0, sizeof(a));
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    a.sin_port = htons(uint16_t(port));
    socklen_t len = sizeof(a);
    if (bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) != 0 ||
        (type == SOCK_STREAM && listen(fd, 8) != 0) ||
        getsockname(fd, reinterpret_cast<struct sockaddr*>(&a), &len) != 0) {
        close(fd);
        return -1;
    }
    *bound = ntohs(a.sin_port);
    return fd;
}

bool Readable(int fd)
{
    struct pollfd p = {fd, POLLIN, 0};
    return poll(&p, 1, kPollMs) > 0;
}

} // namespace

CSimIpSearchResponder::CSimIpSearchResponder(const std::string& answer, int port) : m_answer(answer)
{
    m_iSocket = BindLoopback(SOCK_DGRAM, port, &m_iPort);
    m_thread = std::thread([this] { Run(); });
}

CSimIpSearchResponder::~CSimIpSearchResponder()
{
    m_bStop = true;
    m_thread.join();
    if (m_iSocket >= 0) {
        close(m_iSocket);
    }
}

void CSimIpSearchResponder::SetAnswer(const std::string& answer)
{
    std::lock_guard<std::mutex> g(m_lock);
    m_answer = answer;
}

void CSimIpSearchResponder::Run()
{
    while (!m_bStop && m_iSocket >= 0) {
        if (!Readable(m_iSocket)) {
            continue;
        }
        char buf[256];
        struct sockaddr_in from;
        socklen_t len = sizeof(from);
        if (recvfrom(m_iSocket, buf, sizeof(buf), MSG_DONTWAIT, reinterpret_cast<struct sockaddr*>(&from), &len) < 0 ||
            m_bSilent) {
            continue;
        }
        std::string answer;
        {
            std::lock_guard<std::mutex> g(m_lock);
            answer = m_answer;
        }
        sendto(m_iSocket, answer.data(), answer.size(), 0, reinterpret_cast<struct sockaddr*>(&from), len);
        ++m_iCount;
    }
}

CSimService::CSimService(const std::string& answer, const std::string& center, int port)
    : m_answer(answer), m_center(center)
{
    m_iSocket = BindLoopback(SOCK_STREAM, port, &m_iPort);
    m_thread = std::thread([this] { Run(); });
}

CSimService::~CSimService()
{
    m_bStop = true;
    m_thread.join();
    if (m_iSocket >= 0) {
        close(m_iSocket);
    }
}

void CSimService::Run()
{
    while (!m_bStop && m_iSocket >= 0) {
        if (!Readable(m_iSocket)) {
            continue;
        }
        const int fd = accept(m_iSocket, nullptr, nullptr);
        if (fd >= 0) {
            Serve(fd);
            close(fd);
        }
    }
}

// One request per connection; the answer ends when the connection closes.
void CSimService::Serve(int fd)
{
    std::string head;
    char buf[512];
    for (int waits = 0; head.find("\n\n") == std::string::npos && head.find("\r\n\r\n") == std::string::npos &&
                        head.size() < 4096 && waits < 100;) {
        if (!Readable(fd)) {
            ++waits;
            continue;
        }
        const ssize_t n = recv(fd, buf, sizeof(buf), 0);
        if (n <= 0) {
            break;
        }
        head.append(buf, size_t(n));
    }
    const bool auth = head.compare(0, 10, "GET /auth?") == 0;
    const bool setinfo = head.compare(0, 30, "GET /~wz/cgi-bin/setinfo.cgi/") == 0;
    const std::string& body = auth ? m_answer : m_center;
    std::string reply = auth || setinfo ? "HTTP/1.0 200 OK\r\n" : "HTTP/1.0 404 Not Found\r\n";
    reply += "Content-Length: " + std::to_string(auth || setinfo ? body.size() : 0) + "\r\n\r\n";
    if (auth || setinfo) {
        reply += body;
    }
    send(fd, reply.data(), reply.size(), MSG_NOSIGNAL);
}
