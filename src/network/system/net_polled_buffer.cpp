// net_polled_buffer.cpp -- the buffer, start and idle/active steps the stream and datagram movers share
#include "network/system/net_polled_buffer.h"

#include <cstring>

#include "network/system/net_logging.h"
#include "network/system/net_stream_io.h"

// Keeps received or waiting bytes at the front of one zero-filled heap buffer and steps a polled
// state machine. Begin sets the start flag and requests idle; the next StepToActive enters idle
// and requests active, and the one after that returns true. TakeFront copies bytes out and has
// Consume close the gap.
CNetPolledBuffer::CNetPolledBuffer(int bufferSize, int socket)
    : m_iSocket(socket), m_pBuffer(new uint8_t[size_t(bufferSize)]()), m_iBufferSize(bufferSize), m_iLimit(bufferSize)
{
}

CNetPolledBuffer::~CNetPolledBuffer() { delete[] m_pBuffer; }

void CNetPolledBuffer::Begin(int socket)
{
    m_iSocket = socket;
    m_bStart = 1;
    m_state.Request(kIdle);
}

void CNetPolledBuffer::Consume(int n)
{
    // The ranges overlap when fewer bytes are dropped than remain, hence memmove. n must lie
    // between 0 and m_iHeld.
    memmove(m_pBuffer, m_pBuffer + n, size_t(m_iHeld - n));
    m_iHeld -= n;
}

int CNetPolledBuffer::TakeFront(void* dst, int n)
{
    int take = n < m_iHeld ? n : m_iHeld;
    if (take <= 0) {
        return 0;
    }
    memcpy(dst, m_pBuffer, size_t(take));
    Consume(take);
    return take;
}

bool CNetPolledBuffer::StepToActive(int* called, const char* errorTrace)
{
    if (called) {
        *called = 0;
    }
    m_state.Apply();
    switch (m_state.m_iState) {
    case kIdle:
        m_state.Enter();
        if (m_bStart) {
            m_state.Request(kActive);
        }
        return false;
    case kActive: m_state.Enter(); return true;
    default:
        // Enter runs even without an errorTrace, so the state is entered either way.
        if (m_state.Enter() && errorTrace) {
            NetLogDebug("0x%08x, %s", unsigned(reinterpret_cast<uintptr_t>(this)), errorTrace);
        }
        return false;
    }
}

void CNetPolledBuffer::CopyPayload(const void* src, void* dst, int n, int scramble)
{
    if (scramble) {
        NetScramble(src, dst, n);
    } else if (n > 0) {
        memcpy(dst, src, size_t(n));
    }
}
