// kr_tr.h -- the hop-probe library of the network-service client
//
// Counts the router hops to an IPv4 address: for TTL 1, 2, ... it sends its probes as UDP
// datagrams with that TTL to a port nobody listens on (KRTR_PORT + TTL - 1). The target answers
// a probe that reaches it with "port unreachable"; that TTL is the hop count. A TTL whose probes
// bring no answer within KRTR_WAIT_MS (on the frame clock's steady time, host/frameclock.h, so the
// frames of a program in lock-step) moves on to the next; after the largest TTL the probe finishes
// with 0 hops. Needs no privileges: the answer shows as ECONNREFUSED on the socket.
// Everything runs inside krtrPoll, on the caller's thread, without blocking.
#pragma once

#include <cstdint>

struct sockaddr;

// The probe library is the platform's; ours answers what the network library's wrapper needs (the
// calls, their return codes and states), over real sockets, with no vendor service behind it.
constexpr int KRTR_WORK_BASE = 2080;
constexpr int KRTR_WORK_PER_PROBE = 72;
constexpr int KRTR_WORK_MIN = 2292;
constexpr int KRTR_PORT = 33434;
constexpr int KRTR_WAIT_MS = 1000;
constexpr int KRTR_TTL_LIMIT = 100;

enum KrtrState { KRTR_STATE_NONE = 0, KRTR_STATE_READY = 1, KRTR_STATE_PROBING = 2, KRTR_STATE_FINISHED = 3 };

enum KrtrResult {
    KRTR_OK = 0,
    KRTR_ERR_PARAM = 1,
    KRTR_ERR_ALREADY = 2,
    KRTR_ERR_NOINIT = 3,
    KRTR_ERR_PROBING = 4,
    KRTR_ERR_FAMILY = 5,
    KRTR_ERR_WORK_SIZE = 6,
};

// 0; 1 for a null area or one smaller than KRTR_WORK_MIN; 2 when already initialised.
int krtrInit(void* work, int size);
// 0 when initialised, not probing and 1 <= n < KRTR_TTL_LIMIT; else 3, 4 or 1.
int krtrSetTtl(int n);
// Probes per TTL: 0 when initialised, not probing and n >= 1; else 3, 4 or 1.
int krtrSetProbes(int n);
// 0 when the probe started; 1 null, 5 not IPv4, 3 not initialised, 4 already probing, 6 a work
// area too small for TTL x probes.
int krtrStart(const struct sockaddr* target);
// One probing step; the state afterwards (0 when not initialised).
int krtrPoll();
// The state; in FINISHED the hop count is stored (0 when the target never answered).
int krtrGetHops(int* hops);
// Stops a running probe (back to READY).
void krtrCancel();
// Ends the library; krtrInit may be called again.
void krtrExit();

// The first probe port (KRTR_PORT unless a test names one).
void krtrSetPort(int port);
// The probes go to this IPv4 address (network order) instead of the target; 0 restores
// the target. Development builds and tests keep the probes on the loopback this way.
void krtrSetRedirect(uint32_t address);
