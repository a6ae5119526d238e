// signature_fuzz.cpp -- libFuzzer target: any bytes as the cabinet's signature file, read as the
// uploads take it: the signature is at most 63 printable characters, the front of the file's
// first line
//
// Input: the file's bytes.
#include <cstdint>
#include <cstring>
#include <string>

#include "fuzz/fuzz_support.h"
#include "system/netmgr.h"

namespace {
constexpr char kFile[] = "/home/disk1//share/conf//signature.txt";
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(kFile, data, size);
    NetMgr_ReadSignature();
    const char* sig = NetMgr_GetSignature();
    const size_t n = strnlen(sig, 64);
    if (n > 63 || n > size || memcmp(sig, data, n) != 0) {
        __builtin_trap();
    }
    for (size_t i = 0; i < n; ++i) {
        if (uint8_t(sig[i]) < 0x20 || uint8_t(sig[i]) >= 0x7F) {
            __builtin_trap();
        }
    }
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("two_lines.txt", std::string("SIG-0001\nsecond line\n"));
    WzFuzzSeed("crlf.txt", std::string("SIG-0002\r\n"));
    WzFuzzSeed("long.txt", std::string(300, 'S') + "\n");
    WzFuzzSeed("control.txt", std::string("SIG\x01-0003\n", 10));
}
