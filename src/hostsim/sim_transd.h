// sim_transd.h -- a stand-in for the LIVE cabinet's wztransd on 127.0.0.1: downloads of the files
// of one share folder (the transfer protocol of network/client/net_transd_client.h, kind 1)
//
// A remote path "/home/disk1/share/<rel>" is served from "<folder>/<rel>"; anything else, or a
// missing file, ends the connection without a size. Each connection runs on a thread of its own,
// so the recorder sees how many transfers ran at once.
#pragma once

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

class CSimTransd {
public:
    explicit CSimTransd(const std::string& folder);
    ~CSimTransd();
    CSimTransd(const CSimTransd&) = delete;
    CSimTransd& operator=(const CSimTransd&) = delete;

    int Port() const { return m_iPort; }
    // Each transfer waits this long before it sends its size.
    void SetDelayMs(int ms) { m_iDelayMs = ms; }
    // The remote paths asked for, in order.
    std::vector<std::string> Requests();
    // The most transfers that ran at the same time.
    int MostAtOnce() const { return m_iMost.load(); }

private:
    void Run();
    void Serve(int fd);

    std::string m_folder;
    int m_iSocket = -1;
    int m_iPort = 0;
    std::atomic<bool> m_bStop{false};
    std::atomic<int> m_iDelayMs{0};
    std::atomic<int> m_iNow{0};
    std::atomic<int> m_iMost{0};
    std::mutex m_lock;
    std::vector<std::string> m_requests;
    std::vector<std::thread> m_workers;
    std::thread m_thread;
};
