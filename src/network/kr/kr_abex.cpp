// kr_abex.cpp -- the cabinet-authentication library of the network-service client
#include "network/kr/kr_abex.h"

#include <arpa/inet.h>
#include <cctype>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "host/frameclock.h"

namespace {

// One instance's state. The answer lives in the caller's work area, so the value
// pointers handed out stay valid as long as the caller keeps it.
struct AbexState {
    bool started = false;
    char* answer = nullptr; // the work area
    int answerLength = 0;
    bool hasAnswer = false;
    int stat = KRE_ABEX_STAT_ERR_NOINIT;
    int lastErrno = 0;
    int socket = -1;
    std::string request;
    size_t sent = 0;
    int64_t startMicro = 0;
    int timeoutMs = KRE_ABEX_TIMEOUT_MIN_MS;
    in_addr_t server = 0;
    std::string gameId, version, serial;
    uint32_t value = 0;
};

AbexState g_abex;
int g_servicePort = KRE_ABEX_SERVICE_PORT;

bool LengthIn(const char* text, size_t lo, size_t hi)
{
    if (text == nullptr) {
        return false;
    }
    size_t n = strlen(text);
    return n >= lo && n <= hi;
}

in_addr_t AddressOf(const uint8_t field[16])
{
    in_addr_t a;
    memcpy(&a, field, sizeof(a));
    return a;
}

std::string Encode(const std::string& text)
{
    static const char kHex[] = "0123456789ABCDEF";
    std::string out;
    for (unsigned char c : text) {
        if (isalnum(c) || c == '.' || c == '-' || c == '_') {
            out += char(c);
        } else {
            out += '%';
            out += kHex[c >> 4];
            out += kHex[c & 15];
        }
    }
    return out;
}

void CloseSocket()
{
    if (g_abex.socket >= 0) {
        close(g_abex.socket);
        g_abex.socket = -1;
    }
}

void Finish(int stat, int err = 0)
{
    CloseSocket();
    g_abex.stat = stat;
    if (err != 0) {
        g_abex.lastErrno = err;
    }
}

void BeginRequest()
{
    CloseSocket();
    g_abex.hasAnswer = false;
    g_abex.answerLength = 0;
    g_abex.sent = 0;
    g_abex.request = "GET /auth?game=" + Encode(g_abex.gameId) + "&version=" + Encode(g_abex.version) +
                     "&serial=" + Encode(g_abex.serial) + "&value=" + std::to_string(g_abex.value) + " HTTP/1.0\n\n";
    g_abex.startMicro = FrameClock_SteadyMicro();
    g_abex.stat = KRE_ABEX_STAT_QUEUED;
}

void StepConnect()
{
    g_abex.socket = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (g_abex.socket < 0) {
        Finish(KRE_ABEX_STAT_ERR_SYSTEM, errno);
        return;
    }
    struct sockaddr_in peer;
    memset(&peer, 0, sizeof(peer));
    peer.sin_family = AF_INET;
    peer.sin_addr.s_addr = g_abex.server;
    peer.sin_port = htons(uint16_t(g_servicePort));
    if (connect(g_abex.socket, reinterpret_cast<struct sockaddr*>(&peer), sizeof(peer)) != 0 && errno != EINPROGRESS) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, errno);
        return;
    }
    g_abex.stat = KRE_ABEX_STAT_CONNECTING;
}

void StepConnecting()
{
    struct pollfd p = {g_abex.socket, POLLOUT, 0};
    if (poll(&p, 1, 0) <= 0) {
        return;
    }
    int err = 0;
    socklen_t len = sizeof(err);
    getsockopt(g_abex.socket, SOL_SOCKET, SO_ERROR, &err, &len);
    if (err != 0) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, err);
        return;
    }
    g_abex.stat = KRE_ABEX_STAT_EXCHANGING;
}

// The status line's number and the body's "key=value" lines, each ended by a NUL in place.
void TakeAnswer()
{
    char* a = g_abex.answer;
    a[g_abex.answerLength] = '\0';
    const char* space = strchr(a, ' ');
    int status = space != nullptr ? atoi(space + 1) : 0;
    if (status >= 400 && status <= 499) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_NG);
        return;
    }
    // The header ends at the first empty line, with or without CRs.
    char* crlf = strstr(a, "\r\n\r\n");
    char* lf = strstr(a, "\n\n");
    char* body = nullptr;
    if (crlf != nullptr && (lf == nullptr || crlf < lf)) {
        body = crlf + 4;
    } else if (lf != nullptr) {
        body = lf + 2;
    }
    if (status != 200 || body == nullptr) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, EPROTO);
        return;
    }
    // Values are read from the body only: the header is blanked.
    memset(a, '\0', size_t(body - a));
    for (char* p = body; *p; ++p) {
        if (*p == '\r' || *p == '\n') {
            *p = '\0';
        }
    }
    g_abex.hasAnswer = true;
    Finish(KRE_ABEX_STAT_AUTHENTICATED);
}

void StepExchange()
{
    while (g_abex.sent < g_abex.request.size()) {
        ssize_t w = send(g_abex.socket, g_abex.request.data() + g_abex.sent, g_abex.request.size() - g_abex.sent,
                         MSG_NOSIGNAL | MSG_DONTWAIT);
        if (w < 0) {
            if (errno == EAGAIN) {
                return;
            }
            Finish(KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, errno);
            return;
        }
        g_abex.sent += size_t(w);
    }
    int room = KRE_ABEX_WORK_SIZE - 1 - g_abex.answerLength;
    if (room <= 0) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, EMSGSIZE);
        return;
    }
    ssize_t r = recv(g_abex.socket, g_abex.answer + g_abex.answerLength, size_t(room), MSG_DONTWAIT);
    if (r > 0) {
        g_abex.answerLength += int(r);
    } else if (r == 0) {
        TakeAnswer();
    } else if (errno != EAGAIN) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_COMMUNICATION, errno);
    }
}

bool Working() { return g_abex.stat > 0 && g_abex.stat != KRE_ABEX_STAT_AUTHENTICATED; }

} // namespace

int krAbExInit(void* work, const KrAbExParam* param)
{
    if (work == nullptr) {
        return KRE_ABEX_ERR_NO_WORK;
    }
    if (param == nullptr || param->addressKind != KRE_ABEX_ADDRESS_IPV4 || AddressOf(param->server) == 0 ||
        AddressOf(param->router) == 0 || AddressOf(param->loopback) == 0 || !LengthIn(param->gameId, 1, 7) ||
        !LengthIn(param->version, 1, 7) || !LengthIn(param->serial, 1, 15) || param->value > KRE_ABEX_VALUE_MAX) {
        return KRE_ABEX_ERR_PARAM;
    }
    if (g_abex.started) {
        return KRE_ABEX_ERR_ALREADY;
    }
    g_abex = AbexState();
    g_abex.started = true;
    g_abex.answer = static_cast<char*>(work);
    g_abex.server = AddressOf(param->server);
    g_abex.gameId = param->gameId;
    g_abex.version = param->version;
    g_abex.serial = param->serial;
    g_abex.value = param->value;
    BeginRequest();
    return KRE_ABEX_OK;
}

int krAbExSetOption(int option, const void* block)
{
    if (!g_abex.started) {
        return KRE_ABEX_ERR_NOINIT;
    }
    if (block == nullptr) {
        return KRE_ABEX_ERR_PARAM;
    }
    int32_t words[3];
    memcpy(words, block, sizeof(words));
    switch (option) {
    case KRE_ABEX_OPTION_LIB_CONFIG:
    case KRE_ABEX_OPTION_AUTH_MODE: return (words[0] == 0 || words[0] == 1) ? KRE_ABEX_OK : KRE_ABEX_ERR_PARAM;
    case KRE_ABEX_OPTION_AUTH_TIMEOUT:
        g_abex.timeoutMs = words[0] < KRE_ABEX_TIMEOUT_MIN_MS ? KRE_ABEX_TIMEOUT_MIN_MS : words[0];
        return KRE_ABEX_OK;
    case KRE_ABEX_OPTION_COMPRESS_WORK: {
        void* area;
        memcpy(&area, block, sizeof(area));
        return area != nullptr ? KRE_ABEX_OK : KRE_ABEX_ERR_PARAM;
    }
    default: return KRE_ABEX_ERR_PARAM;
    }
}

int krAbExAuthRequest()
{
    if (!g_abex.started) {
        return KRE_ABEX_ERR_NOINIT;
    }
    if (g_abex.stat == KRE_ABEX_STAT_QUEUED) {
        return KRE_ABEX_ERR_QUEUED;
    }
    if (g_abex.stat == KRE_ABEX_STAT_CONNECTING || g_abex.stat == KRE_ABEX_STAT_EXCHANGING) {
        return KRE_ABEX_ERR_CONNECTING;
    }
    BeginRequest();
    return KRE_ABEX_OK;
}

void krAbExProcess()
{
    if (!g_abex.started || !Working()) {
        return;
    }
    if (FrameClock_SteadyMicro() - g_abex.startMicro >= int64_t(g_abex.timeoutMs) * 1000) {
        Finish(KRE_ABEX_STAT_ERR_AUTH_TIMEOUT);
        return;
    }
    switch (g_abex.stat) {
    case KRE_ABEX_STAT_QUEUED: StepConnect(); break;
    case KRE_ABEX_STAT_CONNECTING: StepConnecting(); break;
    case KRE_ABEX_STAT_EXCHANGING: StepExchange(); break;
    default: break;
    }
}

int krAbExGetStat() { return g_abex.started ? g_abex.stat : KRE_ABEX_STAT_ERR_NOINIT; }

int krAbExGetErrno()
{
    if (!g_abex.started) {
        return KRE_ABEX_ERR_NOINIT;
    }
    int err = g_abex.lastErrno;
    g_abex.lastErrno = 0;
    return err;
}

int krAbExGetValue(const char* key, const char** out)
{
    if (!g_abex.started) {
        return KRE_ABEX_ERR_NOINIT;
    }
    if (key == nullptr || out == nullptr || key[0] == '\0') {
        return KRE_ABEX_ERR_PARAM;
    }
    if (!g_abex.hasAnswer) {
        return KRE_ABEX_ERR_NO_ANSWER;
    }
    size_t n = strlen(key);
    for (int i = 0; i < g_abex.answerLength;) {
        const char* line = g_abex.answer + i;
        size_t len = strlen(line);
        if (len >= n && strncmp(line, key, n) == 0) {
            *out = line + n;
            return KRE_ABEX_OK;
        }
        i += int(len) + 1;
    }
    return KRE_ABEX_ERR_PARAM;
}

void krAbExExit()
{
    CloseSocket();
    g_abex = AbexState();
}

void krAbExSetServicePort(int port) { g_servicePort = port; }
