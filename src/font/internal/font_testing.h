// font_testing.h -- helpers shared by the font engine's tests (never included by engine code)
#pragma once

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

#include "font/base/fontexception.h"
#include "font/base/fontport.h"

namespace fonttest {

// Makes allocations fail while it lives: `pass` more succeed, then `fail` fail.
class FailAllocs
{
  public:
    FailAllocs(uint32_t pass, uint32_t fail) { FontPortTestFailAllocs(pass, fail); }
    ~FailAllocs() { FontPortTestFailAllocs(0, 0); }
};

// Allocations asked for during the object's life.
class AllocCounter
{
  public:
    AllocCounter() : m_start(FontPortTestAllocCount()) {}
    uint32_t Count() const { return FontPortTestAllocCount() - m_start; }

  private:
    uint32_t m_start;
};

// Runs f and returns the code of the exception of type E it throws (a failure when none).
template <typename E, typename F> int32_t CodeOf(F&& f)
{
    try {
        f();
    } catch (const E& e) {
        return e.code;
    }
    ADD_FAILURE() << "nothing thrown";
    return 0x7FFFFFFF;
}

} // namespace fonttest
