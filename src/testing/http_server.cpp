// http_server.cpp -- a scripted HTTP/1.0 server on 127.0.0.1 for the tests of HTTP clients
#include "testing/http_server.h"

#include <arpa/inet.h>
#include <cstring>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>

namespace wztest {

namespace {

// Sends all n bytes, however few each send takes; false once the connection fails. MSG_NOSIGNAL
// turns a vanished client into an error return, where SIGPIPE would end the test program.
bool SendAll(int s, const char* p, size_t n)
{
    while (n > 0) {
        ssize_t w = send(s, p, n, MSG_NOSIGNAL);
        if (w <= 0) {
            return false;
        }
        p += w;
        n -= size_t(w);
    }
    return true;
}

// Reads until the peer closes or the wait runs out, so that closing never resets the connection.
void DrainUntilClosed(int s, int waitMs)
{
    char buf[4096];
    for (;;) {
        struct pollfd p = {s, POLLIN, 0};
        // The wait starts anew with each piece received, so waitMs limits the silence and not the
        // total time. With 0, only what has already arrived is taken.
        if (poll(&p, 1, waitMs) <= 0 || recv(s, buf, sizeof(buf), 0) <= 0) {
            return;
        }
    }
}

const char* Reason(int status) { return status == 200 ? "OK" : status == 404 ? "Not Found" : "Error"; }

} // namespace

TestHttpServer::TestHttpServer()
{
    m_listen = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    struct sockaddr_in sa;
    memset(&sa, 0, sizeof(sa));
    sa.sin_family = AF_INET;
    // The port stays 0 from the memset, so the system picks a free one and test programs can run
    // side by side; getsockname below reads which.
    sa.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (m_listen < 0 || bind(m_listen, reinterpret_cast<sockaddr*>(&sa), sizeof(sa)) != 0 ||
        listen(m_listen, 64) != 0) {
        throw std::runtime_error("test http server: cannot listen");
    }
    socklen_t len = sizeof(sa);
    getsockname(m_listen, reinterpret_cast<sockaddr*>(&sa), &len);
    m_port = ntohs(sa.sin_port);
    // Started last, when the socket is listening and the port is known.
    m_thread = std::thread([this] { AcceptLoop(); });
}

TestHttpServer::~TestHttpServer()
{
    // The flag is set before the shutdown wakes the blocked accept, so the loop finds it and
    // returns. The socket is closed only after the join, so its number cannot be reused while the
    // loop still accepts on it.
    m_stop = true;
    shutdown(m_listen, SHUT_RDWR);
    m_thread.join();
    close(m_listen);
    std::vector<Worker> workers;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // The workers are taken out under the lock but joined without it: Handle locks m_mutex
        // itself, and joining while holding it would deadlock. No worker can be added by now, as
        // the accepting thread has ended.
        workers.swap(m_workers);
    }
    for (auto& w : workers) {
        w.thread.join();
    }
}

std::string TestHttpServer::Url(const std::string& path) const
{
    return "http://127.0.0.1:" + std::to_string(m_port) + path;
}

void TestHttpServer::Serve(const std::string& path, const std::string& body)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // The path must equal the request's exactly, query string included. Serving a path again
    // replaces its body.
    m_files[path] = body;
}

void TestHttpServer::Remove(const std::string& path)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_files.erase(path);
}

void TestHttpServer::SetFault(const std::string& path, Fault fault, int param, int times)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // A positive times counts down with each request of the path, 0 leaves the rule idle and a
    // negative one lasts until it is replaced or cleared.
    m_faults[path] = FaultRule{fault, param, times};
}

void TestHttpServer::ClearFaults()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_faults.clear();
}

void TestHttpServer::SetPostStatus(int status)
{
    std::lock_guard<std::mutex> lock(m_mutex);
    // Applies to POSTs of every path, whether or not a file is served there.
    m_postStatus = status;
}

std::vector<RecordedRequest> TestHttpServer::Requests() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_requests;
}

int TestHttpServer::CountRequests(const std::string& path) const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    int n = 0;
    for (const auto& r : m_requests) {
        // Counts GETs and POSTs alike; the comparison adds 1 or 0.
        n += r.path == path;
    }
    return n;
}

void TestHttpServer::ClearRequests()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    m_requests.clear();
}

void TestHttpServer::AcceptLoop()
{
    while (!m_stop) {
        int c = accept4(m_listen, nullptr, nullptr, SOCK_CLOEXEC);
        if (c < 0) {
            if (m_stop) {
                return;
            }
            continue;
        }
        // Finished connections are joined as new ones come, so a long run keeps few threads.
        std::vector<Worker> finished;
        {
            std::lock_guard<std::mutex> lock(m_mutex);
            for (auto it = m_workers.begin(); it != m_workers.end();) {
                // A set flag means Handle has returned, so the join below hardly waits. Moving the
                // worker out first lets that join happen without the lock.
                if (it->done->load()) {
                    finished.push_back(std::move(*it));
                    it = m_workers.erase(it);
                } else {
                    ++it;
                }
            }
        }
        for (auto& w : finished) {
            w.thread.join();
        }
        // Shared by the thread and its Worker entry, so the flag stays valid while the vector
        // moves or erases entries.
        auto done = std::make_shared<std::atomic<bool>>(false);
        std::lock_guard<std::mutex> lock(m_mutex);
        m_workers.push_back(Worker{std::thread([this, c, done] {
                                       Handle(c);
                                       done->store(true);
                                   }),
                                   done});
    }
}

void TestHttpServer::Handle(int c)
{
    std::string in;
    char buf[65536];
    size_t headEnd = std::string::npos;
    size_t sepLen = 0;
    while (headEnd == std::string::npos) {
        struct pollfd p = {c, POLLIN, 0};
        // A client silent for 5 seconds, or gone before its head is complete, is dropped without
        // being recorded.
        if (poll(&p, 1, 5000) <= 0) {
            close(c);
            return;
        }
        ssize_t n = recv(c, buf, sizeof(buf), 0);
        if (n <= 0) {
            close(c);
            return;
        }
        in.append(buf, size_t(n));
        size_t a = in.find("\r\n\r\n");
        size_t b = in.find("\n\n");
        // Both CRLF and bare LF heads are accepted and the earlier blank line wins, so a "\n\n"
        // inside the body does not move the end of a CRLF head.
        if (a != std::string::npos && (b == std::string::npos || a < b)) {
            headEnd = a;
            sepLen = 4;
        } else if (b != std::string::npos) {
            headEnd = b;
            sepLen = 2;
        }
    }
    RecordedRequest req;
    req.head = in.substr(0, headEnd);
    size_t sp1 = req.head.find(' ');
    size_t sp2 = req.head.find(' ', sp1 + 1);
    req.method = req.head.substr(0, sp1);
    // For "GET /a HTTP/1.0" the spaces are at 3 and 6, so the path is the 2 characters from 4.
    // Without a second space it runs to the end of the head.
    req.path = req.head.substr(sp1 + 1, sp2 == std::string::npos ? std::string::npos : sp2 - sp1 - 1);
    std::string rest = in.substr(headEnd + sepLen);
    size_t cl = req.head.find("Content-Length: ");
    if (req.method == "POST" && cl != std::string::npos) {
        // 16 is the length of "Content-Length: ", which is matched in exactly this case.
        size_t want = size_t(atol(req.head.c_str() + cl + 16));
        while (rest.size() < want) {
            struct pollfd p = {c, POLLIN, 0};
            if (poll(&p, 1, 5000) <= 0) {
                // A body that stops early is still recorded and answered, with the bytes that
                // came.
                break;
            }
            ssize_t n = recv(c, buf, sizeof(buf), 0);
            if (n <= 0) {
                break;
            }
            rest.append(buf, size_t(n));
        }
        req.body = rest.substr(0, want);
    }

    FaultRule rule;
    std::string body;
    bool found = false;
    int status = 200;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // Recorded before any reply goes out, so a test that has its answer finds the request in
        // Requests().
        m_requests.push_back(req);
        auto f = m_faults.find(req.path);
        if (f != m_faults.end() && f->second.times != 0) {
            rule = f->second;
            // With times 2 the first two requests get the fault and the third is served normally.
            if (f->second.times > 0) {
                --f->second.times;
            }
        }
        if (req.method == "POST") {
            found = true;
            status = m_postStatus;
            body = "OK";
        } else {
            auto file = m_files.find(req.path);
            found = file != m_files.end();
            if (found) {
                body = file->second;
            }
        }
    }
    if (!found) {
        status = 404;
        body = "not found";
    }
    // Faults come after the lookup, so this status also replaces a 404.
    if (rule.fault == Fault::STATUS) {
        status = rule.param;
        body = "fault";
    }
    // The client gets no reply byte, only the end of the connection.
    if (rule.fault == Fault::CUT) {
        DrainUntilClosed(c, 0);
        close(c);
        return;
    }
    if (rule.fault == Fault::FLIP_BYTE && size_t(rule.param) < body.size()) {
        // XOR with a non-zero value always changes the byte (0x41 becomes 0x1B) and keeps the
        // length, so only a check of the content can notice. A position past the end changes
        // nothing.
        body[size_t(rule.param)] = char(body[size_t(rule.param)] ^ 0x5A);
    }
    if (rule.fault == Fault::RAW) {
        // The served body is the whole reply, so the test writes its own status line and headers
        // in it.
        SendAll(c, body.data(), body.size());
        shutdown(c, SHUT_WR);
        DrainUntilClosed(c, 2000);
        close(c);
        return;
    }
    std::string head = "HTTP/1.0 " + std::to_string(status) + " " + Reason(status) + "\r\n";
    // The length announced is that of the full body, before the cuts and additions below. For 10
    // bytes, SHORT_BODY announces 10 and sends 5, EXTRA_BYTES announces 10 and sends 12.
    size_t announced = rule.fault == Fault::ZERO_LENGTH ? 0 : body.size();
    if (rule.fault != Fault::NO_LENGTH) {
        head += "Content-Length: " + std::to_string(announced) + "\r\n";
    }
    head += "Content-Type: application/octet-stream\r\n\r\n";
    std::string sent = body;
    if (rule.fault == Fault::ZERO_LENGTH) {
        sent.clear();
    } else if (rule.fault == Fault::SHORT_BODY) {
        sent = body.substr(0, body.size() / 2);
    } else if (rule.fault == Fault::EXTRA_BYTES) {
        sent += "XY";
    }
    bool ok = SendAll(c, head.data(), head.size());
    if (rule.fault == Fault::SLOW_BODY) {
        // One byte every param milliseconds: 100 bytes at 20 take 2 seconds. A client that leaves
        // makes ok false and ends the loop.
        for (size_t i = 0; ok && i < sent.size(); ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(rule.param));
            ok = SendAll(c, &sent[i], 1);
        }
    } else if (ok) {
        SendAll(c, sent.data(), sent.size());
    }
    if (rule.fault != Fault::KEEP_OPEN) {
        // Only the sending side closes, so the client sees the end of the reply while its
        // remaining bytes can still be read. With KEEP_OPEN it sees no end until it closes itself
        // or stays silent for 10 seconds.
        shutdown(c, SHUT_WR);
    }
    DrainUntilClosed(c, rule.fault == Fault::KEEP_OPEN ? 10000 : 2000);
    close(c);
}

} // namespace wztest
