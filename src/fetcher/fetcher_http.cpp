// fetcher_http.cpp -- the fetcher's HTTP/1.0 client: one connection per request, LF line ends,
// the reply read until the server closes. Every wait is bounded, and so is every whole transfer.
//
// [SECTION] limits and waits   [SECTION] URL and connect   [SECTION] sending   [SECTION] receiving
#include "fetcher/fetcher_http.h"

#include <arpa/inet.h>
#include <cerrno>
#include <condition_variable>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <mutex>
#include <netdb.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <thread>
#include <time.h>
#include <unistd.h>

#include "fetcher/fetcher_log.h"
#include "fetcher/internal/transfer.h"

// [SECTION] limits and waits

namespace {

std::mutex g_limitsMutex;
FetcherHttpLimits g_limits;

constexpr int kChunk = 65534;

} // namespace

FetcherHttpLimits Fetcher_GetHttpLimits()
{
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    return g_limits;
}

FetcherHttpLimits Fetcher_SetHttpLimits(const FetcherHttpLimits& limits)
{
    std::lock_guard<std::mutex> lock(g_limitsMutex);
    FetcherHttpLimits old = g_limits;
    g_limits = limits;
    return old;
}

namespace fetcher_internal {

namespace {
thread_local int64_t t_deadline = 0; // monotonic microseconds; 0 when no transfer is running
thread_local int t_depth = 0;

int64_t MonoMicro()
{
    struct timespec ts;
    clock_gettime(CLOCK_MONOTONIC, &ts);
    return int64_t(ts.tv_sec) * 1000000 + ts.tv_nsec / 1000;
}
} // namespace

TransferDeadline::TransferDeadline()
{
    if (t_depth++ == 0) {
        t_deadline = MonoMicro() + Fetcher_GetHttpLimits().transferMs * 1000;
    }
}

TransferDeadline::~TransferDeadline()
{
    if (--t_depth == 0) {
        t_deadline = 0;
    }
}

int WaitMs(int waitMs)
{
    if (t_deadline == 0) {
        return waitMs;
    }
    int64_t left = (t_deadline - MonoMicro()) / 1000;
    if (left < 0) {
        left = 0;
    }
    return left < waitMs ? int(left) : waitMs;
}

int WaitFor(int sock, short events, int waitMs)
{
    struct pollfd p = {sock, events, 0};
    for (;;) {
        int r = poll(&p, 1, WaitMs(waitMs));
        if (r < 0 && errno == EINTR) {
            continue;
        }
        if (r <= 0) {
            return r;
        }
        return 1;
    }
}

} // namespace fetcher_internal

using fetcher_internal::TransferDeadline;
using fetcher_internal::WaitFor;

// [SECTION] URL and connect

int Fetcher_ParseUrl(const char* url, std::string* host, int* port, std::string* path)
{
    static const char kScheme[] = "http://";
    if (url == nullptr || strncmp(url, kScheme, 7) != 0) {
        return 1;
    }
    const char* h = url + 7;
    const char* slash = strchr(h, '/');
    if (slash == nullptr) {
        return 1;
    }
    std::string hostPart(h, size_t(slash - h));
    int p = 80;
    size_t colon = hostPart.find(':');
    if (colon != std::string::npos) {
        p = 0;
        for (size_t i = colon + 1; i < hostPart.size() && hostPart[i] >= '0' && hostPart[i] <= '9'; ++i) {
            p = p * 10 + (hostPart[i] - '0');
            if (p > 65535) {
                p = 65535 + 1; // no such port: connecting fails
                break;
            }
        }
        hostPart.resize(colon);
    }
    *host = hostPart;
    *port = p;
    *path = slash;
    return 0;
}

namespace {

// Name lookup on a helper thread so that a dead resolver cannot hold the caller.
bool Resolve(const char* host, struct in_addr* out)
{
    if (inet_aton(host, out) != 0) {
        return true;
    }
    struct Lookup {
        std::mutex m;
        std::condition_variable cv;
        bool done = false;
        bool ok = false;
        struct in_addr addr {};
    };
    auto st = std::make_shared<Lookup>();
    std::string name = host;
    try {
        std::thread([st, name] {
            struct addrinfo hints;
            memset(&hints, 0, sizeof(hints));
            hints.ai_family = AF_INET;
            hints.ai_socktype = SOCK_STREAM;
            struct addrinfo* res = nullptr;
            bool ok = getaddrinfo(name.c_str(), nullptr, &hints, &res) == 0 && res != nullptr;
            std::lock_guard<std::mutex> lock(st->m);
            if (ok) {
                st->addr = reinterpret_cast<struct sockaddr_in*>(res->ai_addr)->sin_addr;
            }
            if (res) {
                freeaddrinfo(res);
            }
            st->ok = ok;
            st->done = true;
            st->cv.notify_all();
        }).detach();
    } catch (...) {
        return false;
    }
    std::unique_lock<std::mutex> lock(st->m);
    st->cv.wait_for(lock, std::chrono::milliseconds(Fetcher_GetHttpLimits().lookupWaitMs), [&] { return st->done; });
    if (!st->done || !st->ok) {
        return false;
    }
    *out = st->addr;
    return true;
}

} // namespace

int Fetcher_Connect(const char* host, int port, int* sock, struct sockaddr_in* addr)
{
    *sock = -1;
    struct sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    if (host == nullptr || !Resolve(host, &sa.sin_addr)) {
        Fetcher_Log("Host not found: [%s]", host ? host : "");
        return 2;
    }
    sa.sin_port = htons(uint16_t(port));
    if (addr) {
        *addr = sa;
    }
    int s = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (s < 0) {
        Fetcher_Log("Failed to create socket.");
        return 1;
    }
    bool ok = port > 0 && port <= 65535;
    if (ok) {
        int flags = fcntl(s, F_GETFL, 0);
        fcntl(s, F_SETFL, flags | O_NONBLOCK);
        int r = connect(s, reinterpret_cast<struct sockaddr*>(&sa), sizeof(sa));
        if (r != 0 && errno == EINPROGRESS) {
            r = WaitFor(s, POLLOUT, Fetcher_GetHttpLimits().connectWaitMs) == 1 ? 0 : -1;
            int err = 0;
            socklen_t len = sizeof(err);
            if (r == 0 && (getsockopt(s, SOL_SOCKET, SO_ERROR, &err, &len) != 0 || err != 0)) {
                r = -1;
            }
        }
        fcntl(s, F_SETFL, flags);
        ok = r == 0;
    }
    if (!ok) {
        Fetcher_Log("Failed to connect socket to [%s].", host);
        close(s);
        return 1;
    }
    *sock = s;
    return 0;
}

// [SECTION] sending

int Fetcher_SendAll(int sock, const void* buffer, int length)
{
    const char* p = static_cast<const char*>(buffer);
    int sent = 0;
    int waitMs = Fetcher_GetHttpLimits().sendWaitMs;
    while (sent < length) {
        int w = WaitFor(sock, POLLOUT, waitMs);
        if (w == 0) {
            Fetcher_Log("send() timeout.");
            return -1;
        }
        if (w < 0) {
            Fetcher_Log("Failed to send packet. \"%s\"", strerror(errno));
            return -1;
        }
        ssize_t n = send(sock, p + sent, size_t(length - sent), MSG_DONTWAIT | MSG_NOSIGNAL);
        if (n < 0) {
            if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR) {
                continue;
            }
            Fetcher_Log("Failed to send packet. \"%s\"", strerror(errno));
            return -1;
        }
        sent += int(n);
    }
    return sent;
}

int Fetcher_RecvAll(int sock, void* buffer, int length)
{
    char* p = static_cast<char*>(buffer);
    int got = 0;
    int waitMs = Fetcher_GetHttpLimits().recvWaitMs;
    while (got < length) {
        int w = WaitFor(sock, POLLIN, waitMs);
        if (w == 0) {
            Fetcher_Log("recv() timeout.");
            return -1;
        }
        ssize_t n = w < 0 ? -1 : recv(sock, p + got, size_t(length - got), 0);
        if (n < 0) {
            if (w > 0 && errno == EINTR) {
                continue;
            }
            Fetcher_Log("Failed to recv packet");
            return -1;
        }
        if (n == 0) {
            break;
        }
        got += int(n);
    }
    return got;
}

void CFetcherHttpRequest::AppendContents(const char* text)
{
    if (!m_contents) {
        m_contents = std::string();
    }
    if (text) {
        *m_contents += text;
    }
}

int CFetcherHttpRequest::Set(std::optional<std::string>* field, const char* text)
{
    field->reset();
    if (text == nullptr) {
        return 1;
    }
    *field = text;
    return 0;
}

int CFetcherHttpRequest::SendLine(int sock, const char* fmt, const char* arg, const char* failure)
{
    int n = snprintf(m_lineBuffer.data(), m_lineBuffer.size(), fmt, arg);
    if (n < 0) {
        return 1;
    }
    if (n >= int(m_lineBuffer.size())) {
        n = int(m_lineBuffer.size()) - 1;
    }
    if (Fetcher_SendAll(sock, m_lineBuffer.data(), n) != n) {
        Fetcher_Log("%s", failure);
        return 1;
    }
    return 0;
}

int CFetcherHttpRequest::SendHeaders(int sock, bool form)
{
    char length[16];
    snprintf(length, sizeof(length), "%d", int(m_contentLength));
    struct Line {
        const char* fmt;
        const char* arg;
    };
    const Line get[] = {
        {"%s\n", m_requestLine->c_str()},
        {"User-Agent: %s\n", m_userAgent->c_str()},
        {"%s", "Content-Type: text/plain\n"},
        {"%s", "Connection: Close\n"},
        {"%s", "Pragma: DFI\n"},
        {"HOST: %s\n", m_host->c_str()},
        {"%s", "\n\n"},
    };
    const Line post[] = {
        {"%s\n", m_requestLine->c_str()},
        {"User-Agent: %s\n", m_userAgent->c_str()},
        {"%s", "Content-Type: application/x-www-form-urlencoded\n"},
        {"%s", "Connection: Close\n"},
        {"%s", "Pragma: DFI\n"},
        {"HOST: %s\n", m_host->c_str()},
        {"Content-Length: %s\n\n", length},
    };
    const Line* lines = form ? post : get;
    for (int i = 0; i < 7; ++i) {
        if (SendLine(sock, lines[i].fmt, lines[i].arg, i == 0 ? "Failed to send header." : "Failed to send header..") !=
            0) {
            return 1;
        }
    }
    return 0;
}

namespace {

int CheckHeaderFields(const CFetcherHttpRequest* r)
{
    if (!r->Host()) {
        Fetcher_Log("Null host detected.");
        return 1;
    }
    if (!r->RequestLine()) {
        Fetcher_Log("Null method detected.");
        return 1;
    }
    if (!r->UserAgent()) {
        Fetcher_Log("Null userAgent detected.");
        return 1;
    }
    return 0;
}

} // namespace

namespace fetcher_internal {

int CheckFormFields(const CFetcherHttpRequest* r)
{
    if (CheckHeaderFields(r) != 0) {
        return 1;
    }
    if (!r->Contents()) {
        Fetcher_Log("Null contents detected.");
        return 1;
    }
    if (r->Contents()->empty()) {
        Fetcher_Log("Empty contents detected.");
        return 1;
    }
    return 0;
}

} // namespace fetcher_internal

using fetcher_internal::CheckFormFields;

int Fetcher_HttpSendGet(CFetcherHttpRequest* request, int sock)
{
    if (CheckHeaderFields(request) != 0) {
        return 1;
    }
    return request->SendHeaders(sock, false);
}

int Fetcher_HttpPostForm(CFetcherHttpRequest* request, int sock)
{
    if (CheckFormFields(request) != 0) {
        return 1;
    }
    request->m_contentLength = int32_t(request->m_contents->size());
    if (request->SendHeaders(sock, true) != 0) {
        return 1;
    }
    int n = request->m_contentLength;
    if (Fetcher_SendAll(sock, request->m_contents->data(), n) != n) {
        Fetcher_Log("Failed to send data.");
        return 1;
    }
    return 0;
}

// [SECTION] receiving

void CFetcherHttpResponse::ClearBody()
{
    m_body.clear();
    m_body.shrink_to_fit();
    m_hasBody = false;
    m_bodyLength = 0;
}

int CFetcherHttpResponse::ReadChunk(int sock)
{
    int got = Fetcher_RecvAll(sock, m_recv.data(), kChunk);
    if (got < 0) {
        return -1;
    }
    m_recv[size_t(got)] = '\0';
    return got;
}

namespace fetcher_internal {

long StatusCode(const char* buf, int length)
{
    const void* blank = memchr(buf, ' ', size_t(length));
    if (blank == nullptr) {
        return 0;
    }
    // The buffer is terminated after the bytes received, so the number cannot run past them.
    return strtol(static_cast<const char*>(blank) + 1, nullptr, 10);
}

int HeaderEnd(const char* buf, int length)
{
    const void* end = memmem(buf, size_t(length), "\r\n\r\n", 4);
    return end ? int(static_cast<const char*>(end) - buf) + 4 : -1;
}

int ReadStatusChunk(CFetcherHttpResponse* response, int sock, const char* readFailure)
{
    int n = response->ReadChunk(sock);
    if (n < 0) {
        Fetcher_Log("%s", readFailure);
        return -1;
    }
    long status = StatusCode(response->Buffer(), n);
    if (status != 200) {
        Fetcher_Log("Failed to recv data because of return state code [%ld].", status);
        return -1;
    }
    return n;
}

} // namespace fetcher_internal

using fetcher_internal::HeaderEnd;
using fetcher_internal::ReadStatusChunk;

int Fetcher_RecvStatus(CFetcherHttpResponse* response, int sock)
{
    int n = ReadStatusChunk(response, sock, "Failed to recv data.");
    if (n < 0) {
        return 1;
    }
    while (n == kChunk) {
        n = response->ReadChunk(sock);
        if (n < 0) {
            Fetcher_Log("Failed to recv data..");
            return 1;
        }
        if (n == 0) {
            Fetcher_Log("Connection closed");
            return 1;
        }
    }
    return 0;
}

int Fetcher_RecvContent(CFetcherHttpResponse* response, int sock)
{
    response->ClearBody();
    int n = ReadStatusChunk(response, sock, "Failed to recv data for getting HTTP header.");
    if (n < 0) {
        return 1;
    }
    const char* buf = response->Buffer();
    // The header is looked for at a line start inside the header block only: the same text in
    // the body (or inside another header's value) is not the reply's length.
    static const char kLength[] = "\nContent-Length: ";
    const int headerEnd = HeaderEnd(buf, n);
    const void* at = memmem(buf, size_t(headerEnd < 0 ? n : headerEnd), kLength, sizeof(kLength) - 1);
    if (at == nullptr) {
        Fetcher_Log("Failed to get contentLength");
        return 1;
    }
    long length = strtol(static_cast<const char*>(at) + sizeof(kLength) - 1, nullptr, 10);
    // The announced length is bounded before anything is allocated for it.
    if (length < 1 || length > Fetcher_GetHttpLimits().maxBody) {
        Fetcher_Log("Failed to recv data because of InvalidContentLength [%ld].", length);
        return 1;
    }
    const int head = headerEnd;
    if (head < 0) {
        Fetcher_Log("Failed to find data contents.");
        return 1;
    }
    FetcherBytes& body = response->m_body;
    try {
        body.resize(size_t(length) + 1);
    } catch (...) {
        Fetcher_Log("Failed to recv data because of InvalidContentLength [%ld].", length);
        return 1;
    }
    // What came with the header is copied; the rest is received straight into the body.
    long have = std::min<long>(n - head, length);
    memcpy(body.data(), buf + head, size_t(have));
    while (have < length) {
        int m = Fetcher_RecvAll(sock, body.data() + have, int(std::min<long>(length - have, kChunk)));
        if (m < 0) {
            Fetcher_Log("Failed to recv data. (NbRestByte %d)", int(length - have));
            response->ClearBody();
            return 1;
        }
        if (m == 0) {
            Fetcher_Log("Connection closed");
            response->ClearBody();
            return 1;
        }
        have += m;
    }
    body[size_t(length)] = '\0';
    response->m_hasBody = true;
    response->m_bodyLength = int32_t(length);
    return 0;
}

int Fetcher_HttpGet(CFetcherHttpGetter* getter, const char* host, const char* path, int port)
{
    TransferDeadline deadline;
    int sock = -1;
    int r = Fetcher_Connect(host, port, &sock, nullptr);
    if (r != 0) {
        Fetcher_Log("Failed to create socket for getting HTTP contents from \"%s\"", host ? host : "");
        return r == 2 ? 2 : 1;
    }
    std::string p = path ? path : "";
    if (p.size() > 1022) {
        p.resize(1022);
    }
    CFetcherHttpRequest& req = getter->m_request;
    req.SetHost(host);
    req.SetRequestLine(("GET " + p + " HTTP/1.0").c_str());
    req.SetUserAgent(getter->m_userAgent.c_str());
    int result = 0;
    if (Fetcher_HttpSendGet(&req, sock) != 0) {
        Fetcher_Log("Failed to send data for getting HTTP contents \"%s %s\".", host, p.c_str());
        result = 1;
    } else if (Fetcher_RecvContent(&getter->m_response, sock) != 0) {
        Fetcher_Log("Failed to recv data for getting HTTP contents \"%s %s\".", host, p.c_str());
        result = 1;
    }
    close(sock);
    return result;
}
