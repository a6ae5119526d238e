// fetcher_command_fuzz.cpp -- libFuzzer target: any line a local client sends to the fetcher's
// command port ("WORD argument" CR LF)
//
// Input: what the client sends before it closes.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <sys/socket.h>
#include <unistd.h>

#include "fetcher/fetcher_command.h"
#include "fuzz/fuzz_support.h"

namespace {

// A port nobody uses: the kernel's pick for a socket closed at once.
uint16_t FreePort()
{
    int s = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(s, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(s, reinterpret_cast<struct sockaddr*>(&a), &len);
    close(s);
    return ntohs(a.sin_port);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static CFetcherCommandServer server;
    static uint16_t port = 0;
    if (port == 0) {
        WzFuzzSetup();
        server.SetReadWaitMs(2000);
        for (int i = 0; i < 8 && port == 0; ++i) {
            port = FreePort();
            if (Fetcher_OpenCommandPort(&server, port) != 0) {
                port = 0;
            }
        }
        if (port == 0) {
            abort();
        }
    }
    int c = socket(AF_INET, SOCK_STREAM, 0);
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_port = htons(port);
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    if (connect(c, reinterpret_cast<struct sockaddr*>(&a), sizeof(a)) == 0) {
        WzFuzzFeed(c, data, size < 4096 ? size : 4096);
        const char* command = nullptr;
        const char* argument = nullptr;
        for (int i = 0; i < 100 && Fetcher_AcceptCommand(&server, &command, &argument) == 0; ++i) {
            usleep(1000); // the connection is queued, but the emulator may take a moment
        }
        if (command != nullptr) {
            volatile size_t n = strlen(command) + (argument ? strlen(argument) : 0);
            (void)n;
        }
    }
    close(c);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("status.txt", "STATUS\r\n");
    WzFuzzSeed("update.txt", "UPDATE http://127.0.0.1:8080/request.txt\r\n");
    WzFuzzSeed("no_end.txt", "STOP now");
}
