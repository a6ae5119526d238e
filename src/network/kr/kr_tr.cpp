// kr_tr.cpp -- the hop-probe library of the network-service client
#include "network/kr/kr_tr.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "host/frameclock.h"

namespace {

// The probe's state. The work area is only checked for its size: the platform's layout of it is
// nobody's to read.
struct TrState {
    bool initialised = false;
    int workSize = 0;
    int state = KRTR_STATE_NONE;
    int maxTtl = 30;
    int probes = 3;
    int ttl = 0;
    int hops = 0;
    int socket = -1;
    int64_t sentMicro = 0;
    struct sockaddr_in target = {};
};

TrState g_tr;
int g_port = KRTR_PORT;
uint32_t g_redirect = 0; // network order; 0: the target itself

void CloseSocket()
{
    if (g_tr.socket >= 0) {
        close(g_tr.socket);
        g_tr.socket = -1;
    }
}

void Finish(int hops)
{
    CloseSocket();
    g_tr.hops = hops;
    g_tr.state = KRTR_STATE_FINISHED;
}

// Sends this TTL's probes; false when the socket cannot be set up (the probe ends). An answer
// to an earlier probe can already show on a later send: *answered tells.
bool SendProbes(bool* answered)
{
    *answered = false;
    g_tr.socket = socket(AF_INET, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (g_tr.socket < 0) {
        return false;
    }
    int ttl = g_tr.ttl;
    struct sockaddr_in to = g_tr.target;
    if (g_redirect != 0) {
        to.sin_addr.s_addr = g_redirect;
    }
    to.sin_port = htons(uint16_t(g_port + g_tr.ttl - 1));
    if (setsockopt(g_tr.socket, IPPROTO_IP, IP_TTL, &ttl, sizeof(ttl)) != 0 ||
        connect(g_tr.socket, reinterpret_cast<struct sockaddr*>(&to), sizeof(to)) != 0) {
        return false;
    }
    static const char kProbe[] = "krtr";
    for (int i = 0; i < g_tr.probes; ++i) {
        if (send(g_tr.socket, kProbe, sizeof(kProbe), MSG_NOSIGNAL | MSG_DONTWAIT) < 0 && errno == ECONNREFUSED) {
            *answered = true;
        }
    }
    g_tr.sentMicro = FrameClock_SteadyMicro();
    return true;
}

void Step()
{
    if (g_tr.socket < 0) {
        g_tr.ttl++;
        if (g_tr.ttl > g_tr.maxTtl) {
            Finish(0);
            return;
        }
        bool answered = false;
        if (!SendProbes(&answered)) {
            Finish(0);
        } else if (answered) {
            Finish(g_tr.ttl);
        }
        return;
    }
    char reply[64];
    ssize_t r = recv(g_tr.socket, reply, sizeof(reply), MSG_DONTWAIT);
    if (r >= 0 || errno == ECONNREFUSED) {
        // The target itself answered: "port unreachable", or a reply from whatever listens.
        Finish(g_tr.ttl);
        return;
    }
    if (errno != EAGAIN && errno != EWOULDBLOCK) {
        Finish(0); // unreachable from here on
        return;
    }
    if (FrameClock_SteadyMicro() - g_tr.sentMicro >= int64_t(KRTR_WAIT_MS) * 1000) {
        CloseSocket(); // next TTL on the next step
    }
}

int Settable()
{
    if (!g_tr.initialised) {
        return KRTR_ERR_NOINIT;
    }
    return g_tr.state == KRTR_STATE_PROBING ? KRTR_ERR_PROBING : KRTR_OK;
}

} // namespace

int krtrInit(void* work, int size)
{
    if (work == nullptr || size < KRTR_WORK_MIN) {
        return KRTR_ERR_PARAM;
    }
    if (g_tr.initialised) {
        return KRTR_ERR_ALREADY;
    }
    g_tr = TrState();
    g_tr.initialised = true;
    g_tr.workSize = size;
    g_tr.state = KRTR_STATE_READY;
    return KRTR_OK;
}

int krtrSetTtl(int n)
{
    int rc = Settable();
    if (rc == KRTR_OK && (n < 1 || n >= KRTR_TTL_LIMIT)) {
        rc = KRTR_ERR_PARAM;
    }
    if (rc == KRTR_OK) {
        g_tr.maxTtl = n;
    }
    return rc;
}

int krtrSetProbes(int n)
{
    int rc = Settable();
    if (rc == KRTR_OK && n < 1) {
        rc = KRTR_ERR_PARAM;
    }
    if (rc == KRTR_OK) {
        g_tr.probes = n;
    }
    return rc;
}

int krtrStart(const struct sockaddr* target)
{
    if (target == nullptr) {
        return KRTR_ERR_PARAM;
    }
    if (target->sa_family != AF_INET) {
        return KRTR_ERR_FAMILY;
    }
    int rc = Settable();
    if (rc != KRTR_OK) {
        return rc;
    }
    if (int64_t(g_tr.maxTtl) * KRTR_WORK_PER_PROBE * g_tr.probes + KRTR_WORK_BASE > g_tr.workSize) {
        return KRTR_ERR_WORK_SIZE;
    }
    memcpy(&g_tr.target, target, sizeof(g_tr.target));
    g_tr.ttl = 0;
    g_tr.hops = 0;
    CloseSocket();
    g_tr.state = KRTR_STATE_PROBING;
    return KRTR_OK;
}

int krtrPoll()
{
    if (!g_tr.initialised) {
        return KRTR_STATE_NONE;
    }
    if (g_tr.state == KRTR_STATE_PROBING) {
        Step();
    }
    return g_tr.state;
}

int krtrGetHops(int* hops)
{
    if (g_tr.initialised && g_tr.state == KRTR_STATE_FINISHED && hops != nullptr) {
        *hops = g_tr.hops;
    }
    return g_tr.initialised ? g_tr.state : KRTR_STATE_NONE;
}

void krtrCancel()
{
    if (g_tr.initialised && g_tr.state == KRTR_STATE_PROBING) {
        CloseSocket();
        g_tr.state = KRTR_STATE_READY;
    }
}

void krtrExit()
{
    CloseSocket();
    g_tr = TrState();
}

void krtrSetPort(int port) { g_port = port; }
void krtrSetRedirect(uint32_t address) { g_redirect = address; }
