// fetcher_form_fuzz.cpp -- libFuzzer target: any reply to the fetcher's compressed form POST
// (a base64 text of a zlib stream of key=value lines), and base64 texts on their own
//
// Input: what the server sends before it closes.
#include <cstdint>
#include <string>
#include <vector>
#include <zlib.h>

#include "fetcher/fetcher_http.h"
#include "fetcher/fetcher_ini.h"
#include "fuzz/fuzz_support.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    int fds[2];
    if (!WzFuzzStreamPair(fds)) {
        return 0;
    }
    WzFuzzFeed(fds[1], data, size);
    CFetcherHttpResponse response;
    if (Fetcher_RecvResponse(&response, fds[0]) == 0) {
        CFetcherIniSection lines;
        lines.ParseLines(&response);
    }
    WzFuzzClosePair(fds);
    // The whole input as a base64 text, decoded into exactly the room its length promises.
    const char* text = reinterpret_cast<const char*>(data);
    int expected = Fetcher_Base64DecodedLength(text, int(size));
    if (expected >= 0) {
        std::vector<unsigned char> out(size_t(expected) + 1);
        Fetcher_Base64Decode(text, int(size), out.data(), expected);
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    // A reply written with the fetcher's own zlib and base64 steps.
    const std::string lines = "RESULT=0\r\nMESSAGE=accepted\r\nNEXT=600\r\n";
    uLongf packed = compressBound(uLong(lines.size()));
    std::vector<unsigned char> z(packed);
    compress(z.data(), &packed, reinterpret_cast<const Bytef*>(lines.data()), uLong(lines.size()));
    int encoded = Fetcher_Base64EncodedLength(int(packed));
    std::string b64(size_t(encoded) + 1, '\0');
    Fetcher_Base64Encode(z.data(), int(packed), b64.data(), encoded + 1);
    b64.resize(size_t(encoded));
    WzFuzzSeed("reply.txt", "HTTP/1.0 200 OK\r\nContent-Type: application/x-www-form-urlencoded\r\n\r\n" + b64);
    WzFuzzSeed("bad_status.txt", "HTTP/1.0 500 Internal Server Error\r\n\r\n");
}
