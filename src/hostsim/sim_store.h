// sim_store.h -- the store's network services a cabinet platform provides and this machine lacks:
// the IP SEARCH responder and the operator's network service, both on 127.0.0.1
//
// IP SEARCH responder: a UDP port answering every datagram, to its sender, with the store
// master's address text (the cabinet reads its first word).
// Operator's service: HTTP/1.0 on one port, answering
//   GET /auth?game=..&version=..&serial=..&value=..   200, "key=value" lines (the login's answer)
//   GET /~wz/cgi-bin/setinfo.cgi/<machine id>         200, the centre file's lines
//   anything else                                     404
// Each runs one thread of its own until it is destroyed.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>

class CSimIpSearchResponder {
public:
    // port 0: any free port.
    explicit CSimIpSearchResponder(const std::string& answer, int port = 0);
    ~CSimIpSearchResponder();
    CSimIpSearchResponder(const CSimIpSearchResponder&) = delete;
    CSimIpSearchResponder& operator=(const CSimIpSearchResponder&) = delete;

    // 0 when the port could not be bound.
    int Port() const { return m_iPort; }
    void SetAnswer(const std::string& answer);
    // Queries answered so far.
    int Count() const { return m_iCount.load(); }
    // From now on queries go unanswered (true) or are answered again.
    void SetSilent(bool silent) { m_bSilent = silent; }

private:
    void Run();

    int m_iSocket = -1;
    int m_iPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bSilent{false};
    std::atomic<int> m_iCount{0};
    std::mutex m_lock;
    std::string m_answer;
    std::thread m_thread;
};

// The development store's shop as the operator's service names it at the login: what the cabinet
// shows as its shop's name (the ranking information's store page, the store ranking's rows).
constexpr char kSimShopName[] = "DEVELOPMENT";

class CSimService {
public:
    // port 0: any free port. answer: the authentication's lines; center: the centre file's.
    CSimService(const std::string& answer, const std::string& center, int port = 0);
    ~CSimService();
    CSimService(const CSimService&) = delete;
    CSimService& operator=(const CSimService&) = delete;

    int Port() const { return m_iPort; }

private:
    void Run();
    void Serve(int fd);

    int m_iSocket = -1;
    int m_iPort = 0;
    std::atomic<bool> m_bStop{false};
    std::string m_answer;
    std::string m_center;
    std::thread m_thread;
};
