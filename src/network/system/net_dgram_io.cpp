// net_dgram_io.cpp -- UDP datagram framing of the daemons: CRC-16 packets, several to a datagram
#include "network/system/net_dgram_io.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>

#include "network/system/net_byteorder.h"
#include "network/system/net_logging.h"

namespace {

const char kSrc[] = "network/system/net_dgram_io.cpp";

constexpr std::array<uint16_t, 256> MakeCrcTable()
{
    std::array<uint16_t, 256> t{};
    for (int i = 0; i < 256; ++i) {
        uint16_t c = uint16_t(i << 8);
        for (int b = 0; b < 8; ++b) {
            c = (c & 0x8000) ? uint16_t((c << 1) ^ 0x1021) : uint16_t(c << 1);
        }
        t[size_t(i)] = c;
    }
    return t;
}
constexpr std::array<uint16_t, 256> kCrcTable = MakeCrcTable();

} // namespace

uint16_t NetCrc16(const void* bytes, int n)
{
    const uint8_t* p = static_cast<const uint8_t*>(bytes);
    uint16_t crc = 0xFFFF;
    for (int i = 0; i < n; ++i) {
        crc = uint16_t((crc << 8) ^ kCrcTable[((crc >> 8) ^ p[i]) & 0xFF]);
    }
    return uint16_t(crc ^ 0xFFFF);
}

// --- common ---------------------------------------------------------------------------------

static_assert(NET_DGRAM_IDLE == 0 && NET_DGRAM_ACTIVE == 1, "the shared idle and active steps");

CNetDgramBase::CNetDgramBase(int bufferSize, int socket) : CNetPolledBuffer(bufferSize, socket) {}

int CNetDgramBase::PollReceive(int* called)
{
    if (!StepToActive(called, "STREAM READ: ERROR") || m_iLimit - m_iHeld < NET_DGRAM_MAX) {
        return 0;
    }
    if (called) {
        *called = 1;
    }
    ssize_t r = recv(m_iSocket, m_pBuffer + m_iHeld, NET_DGRAM_MAX, MSG_DONTWAIT | MSG_TRUNC);
    if (r < 0) {
        if (errno != EAGAIN && errno != EINTR) {
            NET_SYSERR(kSrc, errno);
            m_state.Request(NET_DGRAM_ERROR);
        }
        return 0;
    }
    if (r == 0 || r > NET_DGRAM_MAX) {
        return 0; // empty, or longer than a datagram may be: only part of it was stored
    }
    m_iHeld += int(r);
    return int(r);
}

int CNetDgramBase::PollSendTo(int* called, int total, const struct sockaddr_in& dest, const char* errorTrace)
{
    if (!StepToActive(called, errorTrace) || total == 0) {
        return 0;
    }
    if (called) {
        *called = 1;
    }
    ssize_t r = sendto(m_iSocket, m_pBuffer, size_t(total), MSG_DONTWAIT,
                       reinterpret_cast<const struct sockaddr*>(&dest), sizeof(dest));
    if (r < 0) {
        if (errno != EAGAIN && errno != EINTR) {
            NET_SYSERR(kSrc, errno);
            m_state.Request(NET_DGRAM_ERROR);
        }
        return 0;
    }
    Consume(int(r));
    return int(r);
}

// --- framed reader --------------------------------------------------------------------------

CNetPacketDgramReader::CNetPacketDgramReader(int bufferSize) : CNetDgramBase(bufferSize, 0) {}

int CNetPacketDgramReader::Start(int socket, int scramble, int serialCheck)
{
    m_iScramble = scramble;
    m_iSerialCheck = serialCheck;
    Begin(socket);
    return 1;
}

void CNetPacketDgramReader::Reset()
{
    m_iHeld = 0;
    m_iLimit = m_iBufferSize;
    m_uLastSerial = 0;
}

bool CNetPacketDgramReader::SerialPasses(uint16_t s) const
{
    const int last = m_uLastSerial;
    return (s > last && s - last < 0x4000) || (s < last && last - s > 0x4000);
}

int CNetPacketDgramReader::GetPacket(void* dst, int capacity, int* length)
{
    while (m_iHeld >= NET_DGRAM_HEADER_SIZE) {
        const NetDgramHeader* h = reinterpret_cast<const NetDgramHeader*>(m_pBuffer);
        const int n = NetGetBe16(h->length);
        const uint16_t s = NetGetBe16(h->serial);
        if (m_iHeld < n + NET_DGRAM_HEADER_SIZE) {
            m_iHeld = 0;
            return 0;
        }
        const uint8_t* payload = m_pBuffer + NET_DGRAM_HEADER_SIZE;
        bool good = true;
        if (m_iSerialCheck && !SerialPasses(s)) {
            NetLogDebug("UDP SER ERROR %d VS %d", s, m_uLastSerial);
            good = false;
        } else if (NetCrc16(payload, n) != NetGetBe16(h->crc)) {
            NetLogDebug("UDP CRC ERROR");
            good = false;
        } else if (n > capacity) {
            NetLogPrint("UDP PACKET SIZE %d OVER %d", n, capacity);
            good = false;
        }
        if (good) {
            CopyPayload(payload, dst, n, m_iScramble);
            *length = n;
            m_uLastSerial = s;
        }
        Consume(n + NET_DGRAM_HEADER_SIZE);
        if (good) {
            return 1;
        }
    }
    return 0;
}

// --- framed writer --------------------------------------------------------------------------

CNetPacketDgramWriter::CNetPacketDgramWriter(int bufferSize) : CNetDgramBase(bufferSize, -1)
{
    memset(&m_dest, 0, sizeof(m_dest));
}

int CNetPacketDgramWriter::Start(int socket, int scramble, const struct sockaddr_in& dest)
{
    m_iScramble = scramble;
    m_dest = dest;
    Begin(socket);
    return 1;
}

int CNetPacketDgramWriter::Reset()
{
    m_iHeld = 0;
    m_uNextSerial = 1;
    return 1;
}

int CNetPacketDgramWriter::PutPacket(const void* payload, int n)
{
    if (n < 0 || n > NET_DGRAM_PAYLOAD_MAX || n + NET_DGRAM_HEADER_SIZE > m_iBufferSize - m_iHeld) {
        NetLogDebug("send: buffer over");
        return 0;
    }
    NetDgramHeader* h = reinterpret_cast<NetDgramHeader*>(m_pBuffer + m_iHeld);
    uint8_t* body = m_pBuffer + m_iHeld + NET_DGRAM_HEADER_SIZE;
    NetPutBe16(h->length, uint16_t(n));
    NetPutBe16(h->serial, m_uNextSerial);
    m_uNextSerial = uint16_t(m_uNextSerial + 1);
    CopyPayload(payload, body, n, m_iScramble);
    NetPutBe16(h->crc, NetCrc16(body, n));
    m_iHeld += n + NET_DGRAM_HEADER_SIZE;
    return 1;
}

int CNetPacketDgramWriter::Poll(int* called)
{
    int total = 0;
    while (total + NET_DGRAM_HEADER_SIZE <= m_iHeld) {
        int size = NET_DGRAM_HEADER_SIZE + NetGetBe16(m_pBuffer + total + 2);
        if (total + size > NET_DGRAM_MAX) {
            break;
        }
        total += size;
    }
    return PollSendTo(called, total, m_dest, "STREAM WRITE: ERROR");
}

// --- unframed -------------------------------------------------------------------------------

CNetDgramReader::CNetDgramReader(int bufferSize) : CNetDgramBase(bufferSize, 0) {}

int CNetDgramReader::Start(int socket)
{
    Begin(socket);
    return 1;
}

int CNetDgramReader::Read(void* dst, int n) { return TakeFront(dst, n); }

void CNetDgramReader::Reset()
{
    m_iHeld = 0;
    m_iLimit = m_iBufferSize;
}

CNetDgramWriter::CNetDgramWriter(int bufferSize) : CNetDgramBase(bufferSize, -1) { memset(&m_dest, 0, sizeof(m_dest)); }

int CNetDgramWriter::Start(int socket, const struct sockaddr_in& dest)
{
    m_dest = dest;
    Begin(socket);
    return 1;
}

int CNetDgramWriter::Put(const void* data, int n)
{
    if (n < 0 || n + NET_DGRAM_HEADER_SIZE > m_iBufferSize - m_iHeld) {
        NetLogDebug("send: buffer over");
        return 0;
    }
    if (n > 0) {
        memcpy(m_pBuffer + m_iHeld, data, size_t(n));
    }
    m_iHeld += n;
    return 1;
}

int CNetDgramWriter::Poll(int* called) { return PollSendTo(called, m_iHeld, m_dest, "STREAM WRITE: ERROR"); }
