// abex_fuzz.cpp -- libFuzzer target: any answer of the operator's authentication service, sent by
// a loopback server, through the cabinet-authentication library (status line and key=value body)
//
// Input: what the service sends before it closes the connection.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fcntl.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "network/kr/kr_abex.h"

namespace {

int Listener(int* port)
{
    static int fd = -1;
    static int bound = 0;
    if (fd < 0) {
        fd = socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        struct sockaddr_in a = {};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        bind(fd, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
        listen(fd, 4);
        socklen_t len = sizeof(a);
        getsockname(fd, reinterpret_cast<struct sockaddr*>(&a), &len);
        bound = ntohs(a.sin_port);
    }
    *port = bound;
    return fd;
}

bool Working(int stat) { return stat > 0 && stat != KRE_ABEX_STAT_AUTHENTICATED; }

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    int port;
    int listener = Listener(&port);
    krAbExSetServicePort(port);
    KrAbExParam param = {};
    param.gameId = "SDXX";
    param.version = "1.00";
    param.serial = "A1234567890";
    param.addressKind = KRE_ABEX_ADDRESS_IPV4;
    const in_addr_t loopback = htonl(INADDR_LOOPBACK);
    memcpy(param.router, &loopback, 4);
    memcpy(param.server, &loopback, 4);
    memcpy(param.loopback, &loopback, 4);
    // An exact-size work area: the answer is kept in it.
    char* work = static_cast<char*>(malloc(KRE_ABEX_WORK_SIZE));
    if (krAbExInit(work, &param) != KRE_ABEX_OK) {
        abort();
    }
    int peer = -1;
    // Loopback answers at once; the bound is only for a machine under heavy load.
    const time_t giveUp = time(nullptr) + 10;
    while (Working(krAbExGetStat()) && time(nullptr) < giveUp) {
        krAbExProcess();
        if (peer < 0) {
            peer = accept(listener, nullptr, nullptr);
            if (peer >= 0) {
                fcntl(peer, F_SETFL, fcntl(peer, F_GETFL) | O_NONBLOCK);
                WzFuzzFeed(peer, data, size);
            }
        } else {
            char request[512];
            while (recv(peer, request, sizeof(request), MSG_DONTWAIT) > 0) {
            }
            usleep(100);
        }
    }
    if (Working(krAbExGetStat())) {
        abort(); // the exchange must end once the service has closed
    }
    static const char* const kKeys[] = {"host=", "stat=", "a", "=", "value="};
    for (const char* key : kKeys) {
        const char* value = nullptr;
        if (krAbExGetValue(key, &value) == KRE_ABEX_OK) {
            volatile size_t n = strlen(value);
            (void)n;
        }
    }
    krAbExExit();
    if (peer >= 0) {
        close(peer);
    }
    free(work);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("authenticated.txt",
               "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nstat=1\r\nhost=10.0.0.2\r\nregion=3\r\n");
    WzFuzzSeed("refused.txt", "HTTP/1.0 403 Forbidden\n\n");
    WzFuzzSeed("lf_only.txt", "HTTP/1.0 200 OK\n\nhost=server.example\nstat=0\n");
}
