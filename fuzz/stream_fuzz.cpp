// stream_fuzz.cpp -- libFuzzer target: any bytes from a TCP peer through the game-protocol framing
// (CNetPacketReader) or the unframed reader, as the connection threads poll them
//
// Input: a flag byte (bit 0 scramble, bit 1 the unframed reader), the reader's buffer size and the
// receiving area's capacity (two bytes each); the rest is what the peer sends before it closes.
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <sys/socket.h>

#include "fuzz/fuzz_support.h"
#include "network/system/net_stream_io.h"

namespace {

// Polls enough for the whole input and the close to arrive, however the reader splits them.
constexpr int kPolls = 2 * int(WZ_FUZZ_FEED_MAX) / 1024 + 64;

void Framed(int socket, int bufferSize, int capacity, int scramble)
{
    CNetPacketReader reader(bufferSize);
    reader.Start(socket, scramble);
    uint8_t* area = static_cast<uint8_t*>(malloc(size_t(capacity) + 1));
    for (int i = 0; i < kPolls && reader.GetState() <= NET_STREAM_ACTIVE; ++i) {
        reader.Poll();
        int length = -1;
        while (reader.HasPacket() && reader.GetPacket(area, capacity, &length)) {
            if (length < 0 || length > capacity) {
                abort();
            }
        }
    }
    free(area);
}

void Unframed(int socket, int bufferSize, int capacity)
{
    CNetStreamReader reader(bufferSize);
    reader.Start(socket, capacity);
    uint8_t* area = static_cast<uint8_t*>(malloc(size_t(bufferSize)));
    for (int i = 0; i < kPolls && reader.GetState() <= NET_STREAM_ACTIVE; ++i) {
        reader.Poll();
        if (reader.GetHeld() > bufferSize) {
            abort();
        }
        reader.Read(area, 4);
        reader.ReadSome(area, bufferSize);
    }
    free(area);
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzInput in(data, size);
    const uint8_t flags = in.Byte();
    const int bufferSize = 1 + in.Word() % (NET_FRAME_MAX + 16);
    const int capacity = in.Word() % (NET_FRAME_MAX + 16);
    int fds[2];
    if (!WzFuzzStreamPair(fds)) {
        return 0;
    }
    WzFuzzFeed(fds[1], in.Rest(), in.RestSize());
    if (flags & 2) {
        Unframed(fds[0], bufferSize, capacity);
    } else {
        Framed(fds[0], bufferSize, capacity, flags & 1);
    }
    WzFuzzClosePair(fds);
    return 0;
}

WZ_FUZZ_SEEDS
{
    const std::string payloads[] = {"hello", std::string(300, 'x'), std::string(1, '\0')};
    for (int scramble = 0; scramble < 2; ++scramble) {
        int fds[2];
        WzFuzzStreamPair(fds);
        CNetPacketWriter writer(65536);
        writer.Start(fds[0], scramble);
        for (const std::string& p : payloads) {
            writer.PutPacket(p.data(), int(p.size()));
        }
        for (int i = 0; i < 4; ++i) {
            writer.Poll();
        }
        // Flags, buffer 65536 and capacity 2048 (little-endian words), then the framed messages.
        std::string seed = {char(scramble), 0, 0, 0, 8};
        char chunk[4096];
        ssize_t n;
        while ((n = recv(fds[1], chunk, sizeof(chunk), MSG_DONTWAIT)) > 0) {
            seed.append(chunk, size_t(n));
        }
        WzFuzzSeed(scramble ? "three_scrambled.bin" : "three_plain.bin", seed);
        WzFuzzClosePair(fds);
    }
}
