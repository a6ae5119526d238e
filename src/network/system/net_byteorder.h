// net_byteorder.h -- the one place where big-endian wire fields are read and written
//
// Everything on the network is big-endian; records are byte arrays on the wire and go through
// these helpers, never through a host-order struct copied onto a socket.
#pragma once

#include <cstdint>

inline uint16_t NetGetBe16(const void* p)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return uint16_t((b[0] << 8) | b[1]);
}

inline uint32_t NetGetBe32(const void* p)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return (uint32_t(b[0]) << 24) | (uint32_t(b[1]) << 16) | (uint32_t(b[2]) << 8) | uint32_t(b[3]);
}

inline uint64_t NetGetBe64(const void* p)
{
    const uint8_t* b = static_cast<const uint8_t*>(p);
    return (uint64_t(NetGetBe32(b)) << 32) | NetGetBe32(b + 4);
}

inline void NetPutBe16(void* p, uint16_t v)
{
    uint8_t* b = static_cast<uint8_t*>(p);
    b[0] = uint8_t(v >> 8);
    b[1] = uint8_t(v);
}

inline void NetPutBe32(void* p, uint32_t v)
{
    uint8_t* b = static_cast<uint8_t*>(p);
    b[0] = uint8_t(v >> 24);
    b[1] = uint8_t(v >> 16);
    b[2] = uint8_t(v >> 8);
    b[3] = uint8_t(v);
}

inline void NetPutBe64(void* p, uint64_t v)
{
    uint8_t* b = static_cast<uint8_t*>(p);
    NetPutBe32(b, uint32_t(v >> 32));
    NetPutBe32(b + 4, uint32_t(v));
}
