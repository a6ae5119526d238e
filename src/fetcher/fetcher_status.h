// fetcher_status.h -- the fetcher's status record and the UDP status port that publishes it
#pragma once

#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

struct sockaddr_in;

// Download states.
enum {
    DLST_REQUEST = 0,
    DLST_WAIT_ORDER = 1,
    DLST_SETUP = 2,
    DLST_DOWNLOAD = 3,
    DLST_MERGED = 4,
    DLST_READY = 5,
    DLST_DONE = 6,
    DLST_STOPPED = 7,
    DLST_IO_ERROR = 101,
};

class CFetcherStatus {
public:
    CFetcherStatus() = default;
    virtual ~CFetcherStatus() = default;

    void ResetRequest();
    // Every change of the record is made under the status server's record lock (once attached),
    // so a status reply never mixes two updates.
    std::unique_lock<std::mutex> Guard() const;

    int32_t dvd = -1;
    int32_t net = -1;
    int32_t old_net = -1;
    int32_t work = -1;
    int32_t deliver = -1;
    int32_t nb_ftd = 0;
    int32_t nb_dld = 0;
    std::vector<uint8_t> split_state;
    std::vector<uint16_t> split_sum;
    int32_t last_sysa = 0;
    int32_t io_error = 0;
    int32_t sysa_st = 0;
    int32_t dld_st = 0;
    int32_t order_time = 0;
    int32_t release_time = 0;
    int32_t dld_id = 0;

private:
    friend class CFetcherStatusServer;
    std::mutex* m_lock = nullptr;
};

// Status reply (big-endian):  off size field
//                               0   1   kind 1
//                               1   4   dvd          5  4  net        9  4  work
//                              13   4   old_net     17  4  deliver   21  4  nb_ftd
//                              25   4   nb_dld      29  4  last_sysa 33  4  order_time
//                              37   4   release_time 41 4  dld_id
//                              45   1   io_error    46  1  dld_st
constexpr int FETCHER_STATUS_REPLY_SIZE = 47;
// Fills the reply from a record (the caller holds the lock); the length written, 1 without a record.
int Fetcher_BuildStatusReply(const CFetcherStatus* record, uint8_t out[FETCHER_STATUS_REPLY_SIZE]);

// Thread states.
enum {
    STATUS_THREAD_IDLE = 0,
    STATUS_THREAD_RUNNING = 1,
    STATUS_THREAD_STOP = 2,
    STATUS_THREAD_STOPPING = 3,
    STATUS_THREAD_ENDED = 4,
    STATUS_THREAD_JOINED = 5
};

class CFetcherStatusServer {
public:
    CFetcherStatusServer() = default;
    virtual ~CFetcherStatusServer();
    CFetcherStatusServer(const CFetcherStatusServer&) = delete;
    CFetcherStatusServer& operator=(const CFetcherStatusServer&) = delete;

    void SetRecord(CFetcherStatus* record);
    void Start(uint16_t port);
    bool IsRunning() const;
    void Stop();
    int SendStatus(int sock, const struct sockaddr_in* dest);
    int State() const;

    // The address the port is bound to (127.0.0.1 unless the configuration names another).
    void SetBindAddress(const std::string& address) { m_bindAddress = address; }
    // The longest wait for a datagram (1000 ms); a stop request is seen within it, whatever arrives.
    void SetIdleWaitMs(int ms) { m_idleWaitMs = ms; }

private:
    friend void Fetcher_StatusThread(CFetcherStatusServer* server);
    friend int Fetcher_OpenUdpPort(CFetcherStatusServer* server, int* sock);
    void SetState(uint8_t s);

    uint8_t m_state = STATUS_THREAD_IDLE;
    uint16_t m_port = 0;
    std::thread m_thread;
    mutable std::mutex m_stateLock;
    std::mutex m_recordLock;
    int32_t m_notifySignal = 0;
    CFetcherStatus* m_record = nullptr;
    std::string m_bindAddress = "127.0.0.1";
    int m_idleWaitMs = 1000;
};

void Fetcher_StatusThread(CFetcherStatusServer* server);
// A UDP socket bound to the server's port and address with address reuse; 0 or 1.
int Fetcher_OpenUdpPort(CFetcherStatusServer* server, int* sock);
int Fetcher_SendDatagram(int sock, const void* buffer, int length, const struct sockaddr_in* dest);
