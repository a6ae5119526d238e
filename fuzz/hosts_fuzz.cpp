// hosts_fuzz.cpp -- libFuzzer target: any bytes as the development build's hosts file and a name
// looked up in it, into a caller's buffer of any size and alignment: an answer names the name,
// holds one address and lies wholly inside the buffer
//
// Input: byte 0 the buffer's size (0-255), byte 1 its offset from an aligned start (0-7), then
// the name up to a zero byte, then the file.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <string>

#include "fuzz/fuzz_support.h"
#include "system/netsettings.h"

namespace {
bool Inside(const void* p, size_t bytes, const char* buffer, size_t size)
{
    const char* c = static_cast<const char*>(p);
    return c >= buffer && size_t(c - buffer) <= size && bytes <= size - size_t(c - buffer);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzInput in(data, size);
    const size_t bufferSize = in.Byte();
    const size_t offset = in.Byte() % 8;
    const std::string name = in.TakeUntilZero();
    WzFuzzWriteFile("/etc/hosts", in.Rest(), in.RestSize());
    char* block = static_cast<char*>(malloc(offset + bufferSize + 1));
    char* buffer = block + offset;
    struct hostent host;
    memset(&host, 0, sizeof(host));
    int err = -1;
    char** list = NetHosts_Lookup(name.c_str(), &host, buffer, int(bufferSize), &err);
    if (list == nullptr) {
        if (err == 0) {
            __builtin_trap();
        }
    } else {
        const size_t nameSize = strlen(host.h_name) + 1;
        if (err != 0 || list != host.h_addr_list || host.h_addrtype != AF_INET || host.h_length != 4 ||
            !Inside(host.h_name, nameSize, buffer, bufferSize) || strcmp(host.h_name, name.c_str()) != 0 ||
            !Inside(list, 2 * sizeof(char*), buffer, bufferSize) || list[1] != nullptr ||
            !Inside(list[0], 4, buffer, bufferSize) || !Inside(host.h_aliases, sizeof(char*), buffer, bufferSize) ||
            host.h_aliases[0] != nullptr) {
            __builtin_trap();
        }
        // A dotted name is its own address.
        struct in_addr dotted;
        if (inet_aton(name.c_str(), &dotted) != 0 && memcmp(list[0], &dotted.s_addr, 4) != 0) {
            __builtin_trap();
        }
    }
    free(block);
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string hosts = "# the store's network\n127.0.0.1 localhost\n127.0.0.2 tenpo-router bb-router  # both\n"
                              "\t127.0.0.3\tkestrel-service\r\nnot-an-address wz-gameweb\n";
    WzFuzzSeed("found.bin", std::string("\x80\x00", 2) + "bb-router" + '\0' + hosts);
    WzFuzzSeed("small_buffer.bin", std::string("\x10\x03", 2) + "kestrel-service" + '\0' + hosts);
    WzFuzzSeed("dotted.bin", std::string("\x40\x01", 2) + "10.1.2.3" + '\0' + hosts);
    WzFuzzSeed("missing.bin", std::string("\x80\x00", 2) + "wz-gameweb" + '\0' + hosts);
    WzFuzzSeed("long_line.bin", std::string("\x80\x00", 2) + "dsl-router" + '\0' + "# " + std::string(260, 'x') +
                                    " 127.0.0.9 dsl-router\n");
}
