// net_polled_buffer.h -- what the stream and datagram movers share: the socket, a fixed buffer and
// the idle/active steps of their polled state machine
#pragma once

#include <cstdint>

#include "network/system/net_state.h"

// State 0 is idle and 1 active in every mover; the higher states are each family's end states.
class CNetPolledBuffer {
public:
    int GetState() const { return m_state.m_iState; }
    CNetPolledBuffer(const CNetPolledBuffer&) = delete;
    CNetPolledBuffer& operator=(const CNetPolledBuffer&) = delete;

protected:
    static constexpr int32_t kIdle = 0;
    static constexpr int32_t kActive = 1;

    CNetPolledBuffer(int bufferSize, int socket);
    ~CNetPolledBuffer();
    // Requests idle with the start flag, so a started object is active on its second poll.
    void Begin(int socket);
    // Drops n bytes from the front, moving the rest down.
    void Consume(int n);
    // Copies up to n held bytes from the front to dst and drops them; their number.
    int TakeFront(void* dst, int n);
    // The top of every poll: true when active. called, when given, is cleared. An idle object
    // goes active once started; entering an end state logs errorTrace to the trace hook, if given.
    bool StepToActive(int* called, const char* errorTrace);
    // n payload bytes from src to dst, scrambled when scramble is set (the same for descrambling).
    static void CopyPayload(const void* src, void* dst, int n, int scramble);

    NetState m_state;
    uint8_t m_bStart = 0;
    int m_iSocket;
    uint8_t* m_pBuffer;
    int m_iBufferSize;
    int m_iLimit;
    int m_iHeld = 0;
};
