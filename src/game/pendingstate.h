// pendingstate.h -- the pending-request state of the game's state machines: a request writes the
// requested state and sets the flag; the next update takes it over
#pragma once

#include <cstdint>

struct PendingState {
    int32_t m_State = 0;
    int32_t m_Next = 0;
    int32_t m_Prev = 0;
    uint8_t m_Request = 0;

    void Request(int32_t state)
    {
        m_Next = state;
        m_Request = 1;
    }
    // At the start of an update: true when a request was taken over (previous := state).
    bool Apply()
    {
        if (m_Request == 0) {
            return false;
        }
        m_Prev = m_State;
        m_State = m_Next;
        m_Request = 0;
        return true;
    }
    void Reset(int32_t state = 0) { *this = PendingState{state, state, state, 0}; }
};
