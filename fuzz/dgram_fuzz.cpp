// dgram_fuzz.cpp -- libFuzzer target: any datagrams through the daemons' UDP packet reader
//
// Input: a flag byte (bit 0 scramble, bit 1 serial check), the reader's buffer size and the
// receiving area's capacity (two bytes each); then datagrams, each a two-byte length and its bytes.
#include <arpa/inet.h>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

#include "fuzz/fuzz_support.h"
#include "network/system/net_dgram_io.h"

namespace {

constexpr int kMaxDatagrams = 64;

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    const int bufferSize = NET_DGRAM_MAX + in.Word() % (3 * NET_DGRAM_MAX);
    const int capacity = in.Word() % (NET_DGRAM_MAX + 16);
    int fds[2];
    if (socketpair(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK, 0, fds) != 0) {
        return 0;
    }
    CNetPacketDgramReader reader(bufferSize);
    reader.Start(fds[0], flags & 1, (flags >> 1) & 1);
    uint8_t* area = static_cast<uint8_t*>(malloc(size_t(capacity) + 1));
    reader.Poll(); // the started reader goes active
    for (int d = 0; d < kMaxDatagrams && in.RestSize() > 0; ++d) {
        std::string datagram = in.Take(in.Word() % (NET_DGRAM_MAX + 64));
        send(fds[1], datagram.data(), datagram.size(), MSG_DONTWAIT);
        reader.Poll();
        int length = -1;
        while (reader.GetPacket(area, capacity, &length)) {
            if (length < 0 || length > capacity) {
                abort();
            }
        }
    }
    free(area);
    WzFuzzClosePair(fds);
    return 0;
}

WZ_FUZZ_SEEDS
{
    // Two datagrams from the real writer over loopback UDP.
    int tx = socket(AF_INET, SOCK_DGRAM, 0);
    int rx = socket(AF_INET, SOCK_DGRAM, 0);
    struct sockaddr_in a = {};
    a.sin_family = AF_INET;
    a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    bind(rx, reinterpret_cast<struct sockaddr*>(&a), sizeof(a));
    socklen_t len = sizeof(a);
    getsockname(rx, reinterpret_cast<struct sockaddr*>(&a), &len);
    for (int scramble = 0; scramble < 2; ++scramble) {
        CNetPacketDgramWriter writer(4 * NET_DGRAM_MAX);
        writer.Start(tx, scramble, a);
        writer.PutPacket("first", 5);
        writer.PutPacket("second packet", 13);
        std::string seed = {char(scramble | 2), 0, 0, 0, 4};
        for (int i = 0; i < 4; ++i) {
            writer.Poll();
            writer.PutPacket(std::string(200, char('a' + i)).data(), 200);
        }
        char buf[NET_DGRAM_MAX];
        ssize_t n;
        usleep(10000);
        while ((n = recv(rx, buf, sizeof(buf), MSG_DONTWAIT)) > 0) {
            seed += char(n & 255);
            seed += char(n >> 8);
            seed.append(buf, size_t(n));
        }
        WzFuzzSeed(scramble ? "scrambled.bin" : "plain.bin", seed);
    }
    close(tx);
    close(rx);
}
