// expect_testing.h -- value checks the graphics core tests share, and a capture of its messages
#pragma once

#include <gtest/gtest.h>

#include <string>

#include "graphicscore/jberror.h"
#include "graphicscore/jbmatrix.h"

namespace jbtest {

// Every element of a within eps of b's, naming the first that is not.
inline void ExpectMatrixNear(const jbMatrix& a, const jbMatrix& b, float eps)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(a.m[i], b.m[i], eps) << "element " << i;
    }
}

// Collects what the graphics core says through its message output while it lives.
class MessageCapture {
public:
    MessageCapture() : m_old(jbSetMessageOutput(Collect)) { Text().clear(); }
    ~MessageCapture() { jbSetMessageOutput(m_old); }
    MessageCapture(const MessageCapture&) = delete;
    MessageCapture& operator=(const MessageCapture&) = delete;
    static std::string& Text()
    {
        static std::string text;
        return text;
    }
    bool Contains(const std::string& s) const { return Text().find(s) != std::string::npos; }
    void Clear() { Text().clear(); }

private:
    static void Collect(const char* text) { Text() += text; }
    JbMessageOutput m_old;
};

} // namespace jbtest
