// net_stream_io.cpp -- non-blocking byte movers for connected TCP sockets, and the message framing
#include "network/system/net_stream_io.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <sys/socket.h>

#include "network/system/net_byteorder.h"
#include "network/system/net_logging.h"

namespace {

// Moves bytes between connected sockets and a fixed buffer without blocking, and cuts the stream
// into length-prefixed messages. A reader's poll appends what recv delivers behind the held bytes,
// and the owner takes them from the front; a writer's owner appends, and its poll sends from the
// front. Both directions share the buffer, its held count and its limit. A poll that finds the
// connection lost requests the new state, which becomes current at the next poll.
const char kSrc[] = "network/system/net_stream_io.cpp";

// Every program of the system builds the same 1024-byte table from the same seed.
constexpr std::array<uint8_t, 1024> MakeScrambleTable()
{
    std::array<uint8_t, 1024> t{};
    uint32_t x = 0x5A17C0DEu;
    for (auto& b : t) {
        x = x * 1103515245u + 12345u;
        b = uint8_t(x >> 16);
    }
    return t;
}
constexpr std::array<uint8_t, 1024> kScrambleTable = MakeScrambleTable();

} // namespace

void NetScramble(const void* src, void* dst, int n)
{
    const uint8_t* in = static_cast<const uint8_t*>(src);
    uint8_t* out = static_cast<uint8_t*>(dst);
    for (int i = 0; i < n; ++i) {
        // XOR at equal indexes is what permits an in-place call and makes a second pass restore
        // the input. For n = 3 the table bytes 3, 4 and 5 are used.
        out[i] = uint8_t(in[i] ^ kScrambleTable[size_t(n + i) % kScrambleTable.size()]);
    }
}

void NetDescramble(const void* src, void* dst, int n) { NetScramble(src, dst, n); }

// --- common ---------------------------------------------------------------------------------

static_assert(NET_STREAM_IDLE == 0 && NET_STREAM_ACTIVE == 1, "the shared idle and active steps");

CNetStreamBase::CNetStreamBase(int bufferSize) : CNetPolledBuffer(bufferSize, -1) {}

int CNetStreamBase::PollReceive(int* called)
{
    // A full buffer must skip recv: a request for zero bytes would return 0 and be taken for the
    // peer's close. A close is therefore noticed only once the owner has made room.
    if (!StepToActive(called, nullptr) || m_iHeld >= m_iLimit) {
        return 0;
    }
    if (called) {
        *called = 1;
    }
    ssize_t r = recv(m_iSocket, m_pBuffer + m_iHeld, size_t(m_iLimit - m_iHeld), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r > 0) {
        m_iHeld += int(r);
        return int(r);
    }
    if (r == 0) {
        m_state.Request(NET_STREAM_CLOSED);
    } else if (errno != EAGAIN && errno != EINTR) {
        NET_SYSERR(kSrc, errno);
        m_state.Request(NET_STREAM_ERROR);
    }
    return 0;
}

int CNetStreamBase::PollSend(int* called)
{
    if (!StepToActive(called, nullptr) || m_iHeld == 0) {
        return 0;
    }
    if (called) {
        *called = 1;
    }
    ssize_t r = send(m_iSocket, m_pBuffer, size_t(m_iHeld), MSG_NOSIGNAL | MSG_DONTWAIT);
    if (r > 0) {
        Consume(int(r));
        return int(r);
    }
    if (r < 0 && errno != EAGAIN && errno != EINTR) {
        // Kept in a local because the logging call may change errno before the comparison with
        // EPIPE.
        int err = errno;
        NET_SYSERR(kSrc, err);
        m_state.Request(err == EPIPE ? NET_STREAM_CLOSED : NET_STREAM_ERROR);
    }
    return 0;
}

// --- unframed -------------------------------------------------------------------------------

CNetStreamReader::CNetStreamReader(int bufferSize) : CNetStreamBase(bufferSize) {}

int CNetStreamReader::Start(int socket, int wanted)
{
    m_iLimit = (wanted <= 0 || wanted > m_iBufferSize) ? m_iBufferSize : wanted;
    Begin(socket);
    return 1;
}

int CNetStreamReader::Read(void* dst, int n)
{
    if (n < 1 || m_iHeld < n) {
        return 0;
    }
    return TakeFront(dst, n);
}

int CNetStreamReader::ReadSome(void* dst, int n) { return TakeFront(dst, n); }

CNetStreamWriter::CNetStreamWriter(int bufferSize) : CNetStreamBase(bufferSize) {}

int CNetStreamWriter::Start(int socket, int limit)
{
    m_iLimit = (limit <= 0 || limit > m_iBufferSize) ? m_iBufferSize : limit;
    Begin(socket);
    return 1;
}

int CNetStreamWriter::Write(const void* src, int n)
{
    // Comparing with the free space avoids the overflow that held + n could give. With limit 8 and
    // 5 held, 4 more bytes are refused; BUFSIZ in the log shows the limit, not the buffer size.
    if (n < 0 || n > m_iLimit - m_iHeld) {
        NetLogPrint("SIZ=%d, BUFSIZ=%d, READSIZE=%d", n, m_iLimit, m_iHeld);
        return 0;
    }
    memcpy(m_pBuffer + m_iHeld, src, size_t(n));
    m_iHeld += n;
    return 1;
}

// --- framed ---------------------------------------------------------------------------------

CNetPacketReader::CNetPacketReader(int bufferSize) : CNetStreamBase(bufferSize) {}

int CNetPacketReader::Start(int socket, int scramble)
{
    m_iScramble = scramble;
    Begin(socket);
    return 1;
}

// A message is whole once more than its two length bytes are held and all of its payload is: a
// zero-length message waits for the first byte after it.
bool CNetPacketReader::HasPacket() const { return m_iHeld > 2 && m_iHeld >= NetGetBe16(m_pBuffer) + 2; }

int CNetPacketReader::GetPacket(void* dst, int capacity, int* length)
{
    if (m_iHeld < 2) {
        return 0;
    }
    int n = NetGetBe16(m_pBuffer);
    // Tested before the message is whole, since one larger than the buffer would never become so.
    // With a limit of 4096, a length of 65535 is refused as soon as its two bytes are held.
    if (n > capacity || n + 2 > m_iLimit) {
        NetLogPrint("STREAM READ: PACKET SIZE %d OVER %d", n, capacity < m_iLimit - 2 ? capacity : m_iLimit - 2);
        m_iHeld = 0;
        // Force, unlike Request, makes the error the current state at once, without another poll.
        m_state.Force(NET_STREAM_ERROR);
        return 0;
    }
    if (!HasPacket()) {
        return 0;
    }
    CopyPayload(m_pBuffer + 2, dst, n, m_iScramble);
    *length = n;
    Consume(n + 2);
    return 1;
}

void CNetPacketReader::Reset()
{
    m_iHeld = 0;
    m_iLimit = m_iBufferSize;
}

CNetPacketWriter::CNetPacketWriter(int bufferSize) : CNetStreamBase(bufferSize) {}

int CNetPacketWriter::Start(int socket, int scramble)
{
    m_iScramble = scramble;
    Begin(socket);
    return 1;
}

int CNetPacketWriter::PutPacket(const void* payload, int n)
{
    // The bound on n matters because the 16-bit cast below would turn 70000 into 4464.
    if (n < 0 || n > NET_FRAME_MAX || n + 2 > m_iBufferSize - m_iHeld) {
        return 0;
    }
    uint8_t* at = m_pBuffer + m_iHeld;
    NetPutBe16(at, uint16_t(n));
    CopyPayload(payload, at + 2, n, m_iScramble);
    m_iHeld += n + 2;
    return 1;
}
