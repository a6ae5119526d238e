// fetcher_http_fuzz.cpp -- libFuzzer target: any reply of the delivery server to the fetcher's GET
// (status line, Content-Length, body) and its key=value body
//
// Input: a byte choosing the read (bit 0: status only, as for a split file's HEAD-like check),
// then what the server sends before it closes.
#include <cstdint>
#include <string>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_ini.h"
#include "fuzz/fetcher_seeds.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const uint8_t mode = in.Byte();
    int fds[2];
    if (!WzFuzzStreamPair(fds)) {
        return 0;
    }
    WzFuzzFeed(fds[1], in.Rest(), in.RestSize());
    CFetcherHttpResponse response;
    if (mode & 1) {
        Fetcher_RecvStatus(&response, fds[0]);
    } else if (Fetcher_RecvContent(&response, fds[0]) == 0) {
        CFetcherIniSection lines;
        lines.ParseLines(&response);
    }
    WzFuzzClosePair(fds);
    return 0;
}

WZ_FUZZ_SEEDS
{
    std::string body = WzFuzzDelivery().RequestText("http://127.0.0.1:8080");
    WzFuzzSeed("request.txt", std::string(1, '\0') + "HTTP/1.0 200 OK\r\nContent-Length: " +
                                  std::to_string(body.size()) + "\r\nContent-Type: text/plain\r\n\r\n" + body);
    WzFuzzSeed("status.txt", std::string(1, '\1') + "HTTP/1.1 200 OK\r\nServer: test\r\n\r\n");
    WzFuzzSeed("not_found.txt", std::string(1, '\0') + "HTTP/1.0 404 Not Found\r\nContent-Length: 0\r\n\r\n");
}
