// kr_abex.h -- the cabinet-authentication library of the network-service client
//
// One instance per process, started on the caller's work area. All its network work happens
// inside krAbExProcess, on the caller's thread, without blocking. Exchange with the service
// (HTTP/1.0 on the server address, port KRE_ABEX_SERVICE_PORT):
//   GET /auth?game=<id>&version=<v>&serial=<s>&value=<n> HTTP/1.0      texts percent-encoded
//   200 with a body of "key=value" lines     authenticated; the values answer krAbExGetValue
//   4xx                                      refused
//   anything else, or no connection          communication failure
// A request that has no answer within the first authentication time-out has timed out (counted on
// the frame clock's steady time, host/frameclock.h).
#pragma once

#include <cstdint>

// The authentication library is the operator's; ours answers what the network library's wrapper
// needs (the calls, their return codes and the states) against a service on this machine, as the
// operator's own service is not here. The service's page and port are this library's settings.
constexpr int KRE_ABEX_WORK_SIZE = 84104;
constexpr int KRE_ABEX_COMPRESS_WORK_SIZE = 307200;
constexpr int KRE_ABEX_OPTION_SIZE = 128;
constexpr int KRE_ABEX_ADDRESS_IPV4 = 4;
constexpr int KRE_ABEX_SERVICE_PORT = 80;
constexpr int KRE_ABEX_TIMEOUT_MIN_MS = 60000;
constexpr int KRE_ABEX_VALUE_MAX = 99;

enum KrAbExResult {
    KRE_ABEX_OK = 0,
    KRE_ABEX_ERR_NO_REQUEST = -90,
    KRE_ABEX_ERR_CONNECTING = -92,
    KRE_ABEX_ERR_QUEUED = -93,
    KRE_ABEX_ERR_NO_ANSWER = -94,
    KRE_ABEX_ERR_ALREADY = -96,
    KRE_ABEX_ERR_PARAM = -97,
    KRE_ABEX_ERR_NO_WORK = -98,
    KRE_ABEX_ERR_NOINIT = -99,
};

enum KrAbExStat {
    KRE_ABEX_STAT_QUEUED = 101,
    KRE_ABEX_STAT_AUTHENTICATED = 103,
    KRE_ABEX_STAT_CONNECTING = 104,
    KRE_ABEX_STAT_EXCHANGING = 105,
    KRE_ABEX_STAT_ERR_AUTH_NG = -499,
    KRE_ABEX_STAT_ERR_AUTH_TIMEOUT = -498,
    KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION = -497,
    KRE_ABEX_STAT_ERR_NOINIT = -199,
    KRE_ABEX_STAT_ERR_SYSTEM = -198,
};

enum KrAbExOption {
    KRE_ABEX_OPTION_LIB_CONFIG = 0,
    KRE_ABEX_OPTION_AUTH_MODE = 1,
    KRE_ABEX_OPTION_AUTH_TIMEOUT = 6,
    KRE_ABEX_OPTION_COMPRESS_WORK = 8,
};

// The cabinet's parameters; addresses are IPv4 in their first four bytes (network order), the
// rest zero.
struct KrAbExParam {
    const char* gameId;  // 1 to 7 characters
    const char* version; // 1 to 7 characters
    const char* serial;  // 1 to 15 characters
    int32_t addressKind; // KRE_ABEX_ADDRESS_IPV4
    uint8_t router[16];
    uint8_t server[16];
    uint8_t loopback[16];
    uint32_t value; // at most KRE_ABEX_VALUE_MAX
};

// Starts the instance and its first authentication request. 0; -98 without a work area of
// KRE_ABEX_WORK_SIZE bytes; -97 for an invalid parameter block; -96 when already started.
int krAbExInit(void* work, const KrAbExParam* param);
// 0; -99 not started; -97 an unknown option or a bad value (options 0 and 1: the first word 0 or
// 1; option 6: three time-outs in ms, each raised to at least 60000; option 8: a pointer to a
// compression work area of KRE_ABEX_COMPRESS_WORK_SIZE bytes, not null).
int krAbExSetOption(int option, const void* block);
// 0 when a new request was started; -99 not started; -93 or -92 while one is still starting.
int krAbExAuthRequest();
// One step of the exchange with the service.
void krAbExProcess();
// The state: 103 authenticated, a KRE_ABEX_STAT_ERR_* code, or another positive value while working.
int krAbExGetStat();
// The system error number of the last communication failure, then cleared; -99 not started.
int krAbExGetErrno();
// 0 with *out pointing at the value of key (e.g. "host=") in the last answer, valid until the
// next request or krAbExExit; -94 no answer held; -97 key absent or a null argument; -99 not started.
int krAbExGetValue(const char* key, const char** out);
// Ends the instance; krAbExGetStat then reports -199.
void krAbExExit();

// The service's port (KRE_ABEX_SERVICE_PORT unless a test names one).
void krAbExSetServicePort(int port);
