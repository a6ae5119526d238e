// hosts_fuzz.cpp -- libFuzzer target: any bytes as the development build's hosts file and a name
// looked up in it, into a caller's buffer of any size and alignment: the answer is the address the
// file gives the name (read here on its own), names the name, holds one address and lies wholly
// inside the buffer
//
// Input: byte 0 the buffer's size (0-255), byte 1 its offset from an aligned start (0-7), then
// the name up to a zero byte, then the file.
#include <arpa/inet.h>

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <netdb.h>
#include <string>
#include <vector>

#include "fuzz/fuzz_support.h"
#include "system/netsettings.h"

namespace {

// The address the file gives the name, read independently: line by line whatever their length (a
// line counts up to a zero byte), words split at blanks, tabs and line ends, a word starting with
// '#' ending the line, the first word an address; 0 for none (an address 0.0.0.0 counts as none).
in_addr_t Expected(const std::string& name, const uint8_t* file, size_t size)
{
    const std::string text(reinterpret_cast<const char*>(file), size);
    for (size_t at = 0; at < text.size();) {
        size_t end = text.find('\n', at);
        end = end == std::string::npos ? text.size() : end;
        std::string line = text.substr(at, end - at);
        line = line.substr(0, line.find('\0'));
        at = end + 1;
        std::vector<std::string> words;
        for (size_t w = 0; w < line.size();) {
            const size_t start = line.find_first_not_of(" \t\r", w);
            if (start == std::string::npos) {
                break;
            }
            const size_t stop = std::min(line.find_first_of(" \t\r", start), line.size());
            words.push_back(line.substr(start, stop - start));
            w = stop;
        }
        struct in_addr a;
        if (words.empty() || words[0][0] == '#' || inet_aton(words[0].c_str(), &a) == 0) {
            continue;
        }
        for (size_t k = 1; k < words.size() && words[k][0] != '#'; ++k) {
            if (words[k] == name && a.s_addr != 0) {
                return a.s_addr;
            }
        }
    }
    return 0;
}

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
    struct in_addr dotted;
    const bool isDotted = inet_aton(name.c_str(), &dotted) != 0;
    const in_addr_t expected = isDotted ? dotted.s_addr : name.empty() ? 0 : Expected(name, in.Rest(), in.RestSize());
    if (list == nullptr) {
        // Not found, or found with too small a buffer.
        if (err == 0 || (err == HOST_NOT_FOUND && expected != 0)) {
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
        if (memcmp(list[0], &expected, 4) != 0) {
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
    WzFuzzSeed("long_line.bin", std::string("\x80\x00", 2) + "dsl-router" + '\0' + "# " + std::string(253, 'x') +
                                    " 127.0.0.9 dsl-router\n");
}
