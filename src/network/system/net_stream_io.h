// net_stream_io.h -- non-blocking byte movers for connected TCP sockets, and the message framing
//
// Game-protocol framing (every TCP hop of the system):
//   off size field
//     0   2   payload length n, big-endian (its own two bytes not counted)
//     2   n   payload (scrambled when the connection's scramble flag is on; the length never is)
//
// Each object is a polled state machine (net_state.h) driven by its owner's thread:
//   0 idle, 1 active, 2 closed (peer closed, or a broken pipe), 3 error.
// Start requests state 0 with the start flag, so a started object is active on its second Poll.
// The socket is not owned: these classes never close it. No allocation after construction.
#pragma once

#include <cstdint>

#include "network/system/net_polled_buffer.h"

enum NetStreamState { NET_STREAM_IDLE = 0, NET_STREAM_ACTIVE = 1, NET_STREAM_CLOSED = 2, NET_STREAM_ERROR = 3 };

// Largest payload the 2-byte length can frame.
constexpr int NET_FRAME_MAX = 65535;

// Payload byte i of an n-byte payload is combined with byte (n + i) mod 1024 of the system's
// scramble table. The transformation is its own inverse; source and destination may be the same.
void NetScramble(const void* src, void* dst, int n);
void NetDescramble(const void* src, void* dst, int n);

// What the four stream classes share beyond the polled buffer: the two directions' steps.
class CNetStreamBase : public CNetPolledBuffer {
public:
    // Bytes held: received and not yet taken, or appended and not yet sent.
    int GetHeld() const { return m_iHeld; }

protected:
    explicit CNetStreamBase(int bufferSize);
    // One step of a reader (receive up to limit - held) or of a writer (send what is held); the
    // bytes moved. called, when given, receives 1 when a socket call was made.
    int PollReceive(int* called);
    int PollSend(int* called);
};

// Unframed byte stream in (HTTP, file transfer, delivery client).
class CNetStreamReader : public CNetStreamBase {
public:
    explicit CNetStreamReader(int bufferSize);
    // wanted <= 0: the whole buffer; else at most wanted bytes are held. 1.
    int Start(int socket, int wanted);
    int Poll(int* called = nullptr) { return PollReceive(called); }
    // n bytes from the front when at least n (and at least one) are held; else 0, nothing taken.
    int Read(void* dst, int n);
    // Up to n held bytes from the front; their number.
    int ReadSome(void* dst, int n);
    bool HasData() const { return m_iHeld > 0; }
    void Clear() { m_iHeld = 0; }
};

// Unframed byte stream out.
class CNetStreamWriter : public CNetStreamBase {
public:
    explicit CNetStreamWriter(int bufferSize);
    // limit <= 0: the whole buffer; else at most limit bytes may be held. 1.
    int Start(int socket, int limit);
    // 1 when all n bytes fit and were appended; else 0 (logged), nothing appended.
    int Write(const void* src, int n);
    int Poll(int* called = nullptr) { return PollSend(called); }
    void Clear() { m_iHeld = 0; }
};

// Framed messages in.
class CNetPacketReader : public CNetStreamBase {
public:
    explicit CNetPacketReader(int bufferSize);
    int Start(int socket, int scramble);
    int Poll(int* called = nullptr) { return PollReceive(called); }
    // Whether a whole message is held (its two length bytes and its payload).
    bool HasPacket() const;
    // 1 with the front message's payload copied (descrambled) to dst and its length stored; 0
    // when no whole message is held. A message longer than capacity, or one the buffer can never
    // hold, is refused: nothing is copied, everything held is dropped, the reader turns to the
    // error state and the owner ends the connection.
    int GetPacket(void* dst, int capacity, int* length);
    // Drops everything held.
    void Reset();

private:
    int m_iScramble = 0;
};

// Framed messages out.
class CNetPacketWriter : public CNetStreamBase {
public:
    explicit CNetPacketWriter(int bufferSize);
    int Start(int socket, int scramble);
    // 1 when the framed message (n + 2 bytes) fits in the free space and was appended (payload
    // scrambled when the flag is on); else 0, nothing appended. n above NET_FRAME_MAX is refused.
    int PutPacket(const void* payload, int n);
    int Poll(int* called = nullptr) { return PollSend(called); }
    void Clear() { m_iHeld = 0; }

private:
    int m_iScramble = 0;
};
