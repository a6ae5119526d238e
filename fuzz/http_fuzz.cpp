// http_fuzz.cpp -- libFuzzer target: any HTTP server reply through the game's HTTP client
// (status line and body taken as CNetWebGet takes them)
//
// Input: two capacity bytes for the body reads, then what the server sends before it closes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "network/client/net_http_client.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const int capacities[] = {in.Byte(), in.Byte() * 64, CNetHttpClient::BUFFER_SIZE + 1};
    int fds[2];
    if (!WzFuzzStreamPair(fds)) {
        return 0;
    }
    CNetHttpClient client;
    client.OnConnect(fds[0]);
    client.Request("/path/file.txt", "agent");
    WzFuzzFeed(fds[1], in.Rest(), in.RestSize());
    for (int i = 0; i < 256 && client.Process(); ++i) {
    }
    for (int capacity : capacities) {
        uint8_t* body = static_cast<uint8_t*>(malloc(size_t(capacity) + 1));
        int length = capacity;
        client.GetBody(body, &length);
        if (length < 0 || length > capacity) {
            abort();
        }
        free(body);
    }
    client.OnDisconnect();
    WzFuzzClosePair(fds);
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("ok.txt",
               std::string("\x10\x02") + "HTTP/1.0 200 OK\r\nContent-Type: text/plain\r\n\r\nline one\nline two\n");
    WzFuzzSeed("not_found.txt", std::string("\x04\x01") + "HTTP/1.0 404 Not Found\n\nmissing");
    WzFuzzSeed("no_body.txt", std::string("\x08\x08") + "HTTP/1.1 204 No Content\r\n");
}
