// textout.h -- a bounded writer into a caller's text buffer, shared by the text helpers
#pragma once

#include <cstdint>
#include <cstring>

namespace WzMisc {

// Holds at most size - 1 bytes and keeps the buffer terminated after every append. An append
// that does not fit whole is refused, so a double-byte character is never cut in half.
class TextOut {
public:
    TextOut(char* buffer, int32_t size) : m_buf(buffer), m_size(size), m_len(0)
    {
        if (m_size > 0) {
            m_buf[0] = 0;
        }
    }
    bool Fits(int32_t n) const { return m_size > 0 && m_len + n <= m_size - 1; }
    bool Put(const char* p, int32_t n)
    {
        if (!Fits(n)) {
            return false;
        }
        memcpy(m_buf + m_len, p, size_t(n));
        m_len += n;
        m_buf[m_len] = 0;
        return true;
    }
    bool PutByte(uint8_t b)
    {
        const char c = char(b);
        return Put(&c, 1);
    }
    bool PutWide(uint16_t code)
    {
        const char two[2] = {char(code >> 8), char(code & 0xFF)};
        return Put(two, 2);
    }
    void Clear()
    {
        m_len = 0;
        if (m_size > 0) {
            m_buf[0] = 0;
        }
    }
    int32_t Length() const { return m_len; }

private:
    char* m_buf;
    int32_t m_size;
    int32_t m_len;
};

// Length of the character at p: 2 for a lead byte with its trail, else 1 (a lead byte cut off by
// the terminator counts alone, so no scan steps over the end).
int32_t SjisCharLen(const char* p);

// Appends the whole characters of [p, end) that fit, optionally without line feeds.
void PutChars(TextOut& out, const char* p, const char* end, bool skipLineFeeds);

} // namespace WzMisc
