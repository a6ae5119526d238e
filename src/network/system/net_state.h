// net_state.h -- the state-request pattern of every polled object of the network library
//
// A change is requested by storing the next state and setting the changed flag; the next poll
// makes it current (the old state becomes the previous one), and the new state's handler takes
// the set flag as its entry signal and clears it.
#pragma once

#include <cstdint>

struct NetState {
    int32_t m_iState = 0;
    int32_t m_iNextState = 0;
    int32_t m_iPrevState = 0;
    uint8_t m_bChanged = 1;

    void Request(int32_t s)
    {
        m_iNextState = s;
        m_bChanged = 1;
    }
    // Top of every poll.
    void Apply()
    {
        if (m_bChanged) {
            m_iPrevState = m_iState;
            m_iState = m_iNextState;
        }
    }
    // State and next state at once, the changed flag set.
    void Force(int32_t s)
    {
        m_iPrevState = m_iState;
        m_iState = m_iNextState = s;
        m_bChanged = 1;
    }
    // The handler's entry test: true once after the state was entered.
    bool Enter()
    {
        if (!m_bChanged) {
            return false;
        }
        m_bChanged = 0;
        return true;
    }
};
