// net_cabinet_auth.h -- polled wrappers over the network service's authentication and hop-probe
// libraries (network/kr/kr_abex.h, network/kr/kr_tr.h)
//
// CNetCabinetAuth: IDLE -> (Start) WORK -> DONE or ERROR -> (Start) WORK ...
//   The library is initialised on the first attempt and kept for later ones until the cabinet's
//   identity changes; its answer's values are readable in DONE.
// CNetHopProbe:   (Init) IDLE -> (Start) WORK -> DONE -> (Init) IDLE
// Both run on their owner's thread, one step per Update; the libraries do their network work
// inside those steps, never blocking.
#pragma once

#include <cstdint>
#include <netinet/in.h>

#include "network/system/net_state.h"
#include "network/system/net_time.h"

enum NetAuthState { NET_AUTH_IDLE = 0, NET_AUTH_WORK = 1, NET_AUTH_DONE = 2, NET_AUTH_ERROR = 3 };

// What went wrong, for the caller to show.
enum NetAuthError {
    NET_AUTH_ERR_NONE = 0,
    NET_AUTH_ERR_TIMEOUT = 1, // the service did not answer in time
    NET_AUTH_ERR_REFUSED = 2, // the service refused the cabinet
    NET_AUTH_ERR_OTHER = 3,
};

class CNetCabinetAuth {
public:
    static constexpr int WORK_SIZE = 84104;
    static constexpr int TIMEOUT_MS = 60000;

    CNetCabinetAuth();
    virtual ~CNetCabinetAuth();
    CNetCabinetAuth(const CNetCabinetAuth&) = delete;
    CNetCabinetAuth& operator=(const CNetCabinetAuth&) = delete;

    // Stores the identity (cut to 7, 7 and 15 characters) and the value; a changed identity ends
    // the library, so that the next attempt authenticates as the new one. 1.
    int SetParams(const char* gameId, const char* version, const char* serial, uint32_t value);
    // Addresses in network order. 1 when an attempt was asked for; 0 without parameters or while
    // an attempt runs.
    int Start(in_addr_t server, in_addr_t router);
    void Update();
    int GetState() const { return m_state.m_iState; }
    int GetError() const { return m_iError; }
    // In DONE the whole seconds of the moment of success; else 0.
    int32_t GetAuthTime() const;
    // In DONE the answer's value of key ("host=" ...), or null when absent; null in other states.
    const char* GetValue(const char* key) const;

private:
    // Initialises and configures the library; false after asking for ERROR.
    bool InitLibrary();
    void ReadStat();
    void Fail(int errorClass);

    NetState m_state;
    int m_iError = NET_AUTH_ERR_NONE;
    uint8_t m_bParamsSet = 0;
    uint8_t m_bReady = 0;
    uint8_t* m_pWork;
    in_addr_t m_server = 0;
    in_addr_t m_router = 0;
    char m_gameId[8] = {};
    char m_version[8] = {};
    char m_serial[16] = {};
    uint32_t m_uValue = 0;
    CNetTimeValue m_authTime;
};

enum NetHopState { NET_HOP_IDLE = 0, NET_HOP_WORK = 1, NET_HOP_DONE = 2 };

class CNetHopProbe {
public:
    static constexpr int MAX_TTL = 32;
    static constexpr int MAX_PROBES = 16;
    static constexpr int WORK_SIZE = MAX_TTL * 72 * MAX_PROBES + 2080;

    CNetHopProbe();
    virtual ~CNetHopProbe();
    CNetHopProbe(const CNetHopProbe&) = delete;
    CNetHopProbe& operator=(const CNetHopProbe&) = delete;

    // Values below 1 become 1; at most MAX_TTL and MAX_PROBES. 1, or 0 when the library could not
    // be initialised.
    int Init(int maxTtl, int probes);
    // Only in IDLE; 1 when the probe towards the address (network order) started.
    int Start(in_addr_t address);
    void Update();
    int GetState() const { return m_state.m_iState; }
    // In DONE the hop count (0 when the target never answered); else 0.
    int GetHops() const { return m_state.m_iState == NET_HOP_DONE ? m_iHops : 0; }

private:
    NetState m_state;
    struct sockaddr_in m_target;
    uint8_t m_bInitialised = 0;
    uint8_t m_bStart = 0;
    int m_iHops = 0;
    uint8_t m_work[WORK_SIZE];
};
