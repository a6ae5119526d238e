// http_server.h -- a scripted HTTP/1.0 server on 127.0.0.1 for the tests of HTTP clients: serves files
// from memory, records every request (POST bodies included) and injects faults on chosen paths
#pragma once

#include <atomic>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace wztest {

enum class Fault {
    NONE,
    STATUS,      // answer with status `param` and a small body
    FLIP_BYTE,   // change the body byte at index `param`
    ZERO_LENGTH, // "Content-Length: 0" and no body
    SHORT_BODY,  // announce the whole body, send half of it, close
    CUT,         // close the connection without a reply
    SLOW_BODY,   // send the body one byte every `param` milliseconds
    KEEP_OPEN,   // send the reply and keep the connection open
    EXTRA_BYTES, // send two bytes more than announced
    NO_LENGTH,   // no Content-Length header
    RAW,         // send the served text as the whole response, status line and header included
};

struct RecordedRequest {
    std::string method;
    std::string path;
    std::string head; // request line and header lines as received
    std::string body;
};

class TestHttpServer {
public:
    TestHttpServer();
    ~TestHttpServer();
    TestHttpServer(const TestHttpServer&) = delete;
    TestHttpServer& operator=(const TestHttpServer&) = delete;

    int Port() const { return m_port; }
    std::string Url(const std::string& path) const;
    void Serve(const std::string& path, const std::string& body);
    void Remove(const std::string& path);
    // Applies a fault to the next `times` requests of a path (-1: every request).
    void SetFault(const std::string& path, Fault fault, int param = 0, int times = -1);
    void ClearFaults();
    // Status answered to every POST (200 by default).
    void SetPostStatus(int status);
    std::vector<RecordedRequest> Requests() const;
    int CountRequests(const std::string& path) const;
    void ClearRequests();

private:
    struct FaultRule {
        Fault fault = Fault::NONE;
        int param = 0;
        int times = -1;
    };
    void AcceptLoop();
    void Handle(int conn);

    int m_listen = -1;
    int m_port = 0;
    std::atomic<bool> m_stop{false};
    std::thread m_thread;
    mutable std::mutex m_mutex;
    std::map<std::string, std::string> m_files;
    std::map<std::string, FaultRule> m_faults;
    std::vector<RecordedRequest> m_requests;
    struct Worker {
        std::thread thread;
        std::shared_ptr<std::atomic<bool>> done;
    };
    std::vector<Worker> m_workers;
    int m_postStatus = 200;
};

} // namespace wztest
