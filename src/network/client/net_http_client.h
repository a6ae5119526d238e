// net_http_client.h -- one HTTP/1.0 GET per connection, and the polled web download built on it
//
// Request (line ends are single LF; nothing else is sent):
//   GET <path> HTTP/1.0\n
//   User-Agent: <agent>\n        only when an agent text is set
//   \n
// The response is taken whole once the server closes the connection (no keep-alive). The body
// starts after the first two LF in a row (a CR anywhere is ignored); in the body every LF comes
// out as CR LF.
//
// CNetWebGet states: 0 idle -> 1 connecting -> 2 requesting -> 3 done -> (next request) 1.
// A 2xx body replaces the target file through "<target>.tmp" and a rename; every other outcome
// leaves the target file as it was.
#pragma once

#include <cstdint>

#include "network/client/net_connect_thread.h"
#include "network/system/net_lock.h"
#include "network/system/net_state.h"
#include "network/system/net_stream_io.h"
#include "network/system/net_time.h"

constexpr int NET_HTTP_PORT = 80;

class CNetHttpClient : public CNetConnectThread {
public:
    static constexpr int BUFFER_SIZE = 65536;
    static constexpr int REQUEST_MAX = 512; // the formatted request, its terminator included
    static constexpr int WRITER_LIMIT = 1024;

    CNetHttpClient();
    ~CNetHttpClient() override;

    // Owner's thread. 1 when the request was queued; 0 when refused: a path or agent holding CR
    // or LF (it would add header lines), a request that does not fit REQUEST_MAX, or no room.
    int Request(const char* path, const char* agent);
    // Copies the body into dst (at most *capacity bytes, not terminated) and stores the bytes
    // written in *capacity; returns the status code (0 when the response had none).
    int GetBody(void* dst, int* capacity);

    // Connection thread.
    void OnConnect(int socket) override;
    void OnDisconnect() override;
    int Process() override;

private:
    NetRwLock m_recvLock;
    NetRwLock m_sendLock;
    CNetStreamReader m_reader;
    CNetStreamWriter m_writer;
    uint8_t* m_pResponse;
    int m_iResponseLength = 0;
    int m_iStatus = 0;
};

enum NetWebGetState { NET_WEB_IDLE = 0, NET_WEB_CONNECTING = 1, NET_WEB_REQUESTING = 2, NET_WEB_DONE = 3 };

class CNetWebGet {
public:
    static constexpr int TEXT_MAX = 127;
    static constexpr int AGENT_MAX = 15;
    static constexpr int TIMEOUT_SECONDS = 180;

    // port: the server's port (HTTP's own unless a test names one).
    explicit CNetWebGet(int port = NET_HTTP_PORT);
    ~CNetWebGet();
    CNetWebGet(const CNetWebGet&) = delete;
    CNetWebGet& operator=(const CNetWebGet&) = delete;

    // The User-Agent text (at most 15 characters); null, empty or a text holding CR or LF leaves
    // it as it was.
    void SetBindAddress(const char* text);
    // 1 when accepted: only while idle or done with no request pending, and for a path without
    // CR or LF. The texts are cut to 127 characters; target is a system path.
    int Request(const char* host, const char* path, const char* target);
    bool IsIdle() const;
    int GetState() const { return m_state.m_iState; }
    // One step; the owner calls it once per frame.
    void Poll();

private:
    void StopClient();
    void StepConnecting();
    void StepRequesting();
    // Writes a 2xx body through the temporary file.
    void WriteTarget(const uint8_t* body, int length);

    NetState m_state;
    char m_host[TEXT_MAX + 1] = {};
    char m_path[TEXT_MAX + 1] = {};
    char m_target[TEXT_MAX + 1] = {};
    char m_agent[AGENT_MAX + 1] = {};
    CNetHttpClient* m_pClient = nullptr;
    CNetTimeValue m_requestTime;
    uint8_t m_bRequest = 0;
    int m_iPort;
};
