// net_dgram_io.h -- UDP datagram framing of the daemons: CRC-16 packets, several to a datagram
//
// Packet (big-endian):  off size field
//                         0   2   CRC-16/GENIBUS of the payload as it stands in the packet
//                         2   2   payload length n (the header not counted)
//                         4   2   serial: the writer's counter, 1 after construction or Reset,
//                                 one more per packet, wrapping from 65535 to 0
//                         6   n   payload (scrambled when the object's scramble flag is on)
// Datagram: whole packets back to back, at most NET_DGRAM_MAX bytes; a packet never spans two.
//
// Readers and writers are polled state machines (net_state.h): 0 idle, 1 active, 2 error. The
// socket belongs to the owner; these classes never close it. Buffers are fixed at construction
// and must hold at least NET_DGRAM_MAX bytes.
#pragma once

#include <cstddef>
#include <cstdint>
#include <netinet/in.h>

#include "network/system/net_polled_buffer.h"

constexpr int NET_DGRAM_MAX = 1406;
constexpr int NET_DGRAM_HEADER_SIZE = 6;
// The largest payload that fits in one datagram.
constexpr int NET_DGRAM_PAYLOAD_MAX = NET_DGRAM_MAX - NET_DGRAM_HEADER_SIZE;

enum NetDgramState { NET_DGRAM_IDLE = 0, NET_DGRAM_ACTIVE = 1, NET_DGRAM_ERROR = 2 };

struct NetDgramHeader {
    uint8_t crc[2];
    uint8_t length[2];
    uint8_t serial[2];
};
static_assert(sizeof(NetDgramHeader) == NET_DGRAM_HEADER_SIZE);
static_assert(offsetof(NetDgramHeader, crc) == 0);
static_assert(offsetof(NetDgramHeader, length) == 2);
static_assert(offsetof(NetDgramHeader, serial) == 4);

// CRC-16/GENIBUS: polynomial 0x1021, initial 0xFFFF, not reflected, final xor 0xFFFF.
uint16_t NetCrc16(const void* bytes, int n);

// What the datagram readers and writers share beyond the polled buffer: the two directions' steps.
class CNetDgramBase : public CNetPolledBuffer {
protected:
    CNetDgramBase(int bufferSize, int socket);
    // Receives one datagram when NET_DGRAM_MAX bytes are free; a longer datagram is dropped.
    int PollReceive(int* called);
    // Sends the first total held bytes as one datagram to dest.
    int PollSendTo(int* called, int total, const struct sockaddr_in& dest, const char* errorTrace);
};

class CNetPacketDgramReader : public CNetDgramBase {
public:
    explicit CNetPacketDgramReader(int bufferSize);
    int Start(int socket, int scramble, int serialCheck);
    int Poll(int* called = nullptr) { return PollReceive(called); }
    // 1 with the next good packet's payload copied to dst (at most capacity bytes) and its length
    // stored; 0 when none is available. Packets failing the serial window or the CRC, and packets
    // longer than capacity, are dropped one by one; a front packet claiming more bytes than are
    // held makes the reader drop everything held.
    int GetPacket(void* dst, int capacity, int* length);
    void Reset();

private:
    bool SerialPasses(uint16_t s) const;

    int m_iScramble = 0;
    int m_iSerialCheck = 0;
    uint16_t m_uLastSerial = 0;
};

class CNetPacketDgramWriter : public CNetDgramBase {
public:
    explicit CNetPacketDgramWriter(int bufferSize);
    int Start(int socket, int scramble, const struct sockaddr_in& dest);
    // 1 with the packet appended; 0 when it does not fit in the free space or could never be sent
    // (payload above NET_DGRAM_PAYLOAD_MAX).
    int PutPacket(const void* payload, int n);
    // Sends as many whole held packets as one datagram holds; the bytes sent.
    int Poll(int* called = nullptr);
    int Reset();

private:
    int m_iScramble = 0;
    struct sockaddr_in m_dest;
    uint16_t m_uNextSerial = 1;
};

// Unframed pair: raw bytes, one datagram per writer poll. No daemon of the system uses it.
class CNetDgramReader : public CNetDgramBase {
public:
    explicit CNetDgramReader(int bufferSize);
    int Start(int socket);
    int Poll(int* called = nullptr) { return PollReceive(called); }
    // Up to n held bytes from the front; their number.
    int Read(void* dst, int n);
    void Reset();
};

class CNetDgramWriter : public CNetDgramBase {
public:
    explicit CNetDgramWriter(int bufferSize);
    int Start(int socket, const struct sockaddr_in& dest);
    // 1 when n + 6 bytes are free and the bytes were appended; else 0.
    int Put(const void* data, int n);
    // Sends everything held as one datagram.
    int Poll(int* called = nullptr);
    void Reset() { m_iHeld = 0; }

private:
    struct sockaddr_in m_dest;
};
