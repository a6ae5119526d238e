// pnstring.cpp -- PnString blocks, copy on write, formatting, searches and the character readers
#include "framework/prop/pnstring.h"

#include <cstdio>

#include "framework/heap/vqheap.h"
#include "framework/mem/vqmem.h"
#include "framework/text/vqstr.h"
#include "host/log/vqlog.h"

namespace {

// Formatting: texts up to this many bytes use the stack; longer ones a doubling heap buffer.
constexpr int32_t kStackFormatSize = 512;
constexpr int32_t kFirstHeapFormatSize = 1024;
// Largest capacity a block may have; longer texts are refused as an allocation failure.
constexpr int32_t kMaxCapacity = 0x40000000;

} // namespace

// ---- blocks ----

int32_t PnString::CapacityFor(int32_t n)
{
    if (n >= kMaxCapacity) {
        return -1;
    }
    int32_t c = 16;
    while (c <= n) {
        c <<= 1;
    }
    return c;
}

PnStringBlock* PnString::NewBuffer(const char* source, int32_t length, int32_t reserve)
{
    if (length < 0) {
        length = 0;
    }
    int32_t cap = CapacityFor(length > reserve ? length : reserve);
    if (cap < 0) {
        VqLogWarning("PnString: %d bytes is too long.", length > reserve ? length : reserve);
        return nullptr;
    }
    auto* b = static_cast<PnStringBlock*>(VqHeapAlloc(PNSTRING_HEADER_SIZE + uint32_t(cap), 0));
    if (!b) {
        return nullptr;
    }
    b->capacity = cap;
    b->length = length;
    b->refs = 1;
    if (source && length > 0) {
        VqMemMove(b->chars, source, uint32_t(length));
    }
    b->chars[length] = 0;
    return b;
}

PnString::PnString(const char* text)
{
    uint32_t n = text ? VqStrLen(text) : 0;
    if (n > 0) {
        m_p = NewBuffer(text, int32_t(n), 0);
    }
}

PnString::PnString(const char* bytes, int32_t n)
{
    if (bytes && n > 0) {
        m_p = NewBuffer(bytes, n, 0);
    }
}

PnString::PnString(const PnString& o) : m_p(o.m_p)
{
    if (m_p) {
        m_p->refs++;
    }
}

PnString& PnString::operator=(const PnString& o)
{
    PnStringBlock* old = m_p;
    m_p = o.m_p;
    if (m_p) {
        m_p->refs++;
    }
    if (old && --old->refs <= 0) {
        VqHeapFree(old, 0);
    }
    return *this;
}

PnString& PnString::operator=(const char* text)
{
    PnString tmp(text);
    return *this = tmp;
}

void PnString::Release()
{
    if (m_p && --m_p->refs <= 0) {
        VqHeapFree(m_p, 0);
    }
    m_p = nullptr;
}

void PnString::MakePrivate()
{
    if (!m_p || m_p->refs <= 1) {
        return;
    }
    if (m_p->length == 0) {
        Release();
        return;
    }
    PnStringBlock* copy = NewBuffer(m_p->chars, m_p->length, 0);
    m_p->refs--;
    m_p = copy;
}

// ---- appending ----

namespace {

// Copies n bytes from bytes, or n fill bytes when bytes is null.
void PutBytes(char* dst, const char* bytes, int32_t n, char fill)
{
    if (bytes) {
        VqMemMove(dst, bytes, uint32_t(n));
    } else {
        VqMemSet(dst, uint8_t(fill), uint32_t(n));
    }
}

} // namespace

// The one growth rule of Append and AppendChars: in place in a private block with room, else a
// new block that takes the old text first (the bytes may lie inside the old block).
static void AppendBytes(PnStringBlock*& p, const char* bytes, int32_t n, char fill)
{
    if (n <= 0) {
        return;
    }
    if (!p) {
        p = PnString::NewBuffer(nullptr, 0, n);
        if (p) {
            PutBytes(p->chars, bytes, n, fill);
            p->length = n;
            p->chars[n] = 0;
        }
        return;
    }
    int64_t total = int64_t(p->length) + n;
    if (total >= kMaxCapacity) {
        VqLogWarning("PnString: %lld bytes is too long.", static_cast<long long>(total));
        return;
    }
    int32_t t = int32_t(total);
    if (p->refs <= 1 && p->capacity > t) {
        PutBytes(p->chars + p->length, bytes, n, fill);
    } else {
        PnStringBlock* nb = PnString::NewBuffer(p->chars, p->length, t);
        if (!nb) {
            return;
        }
        PutBytes(nb->chars + p->length, bytes, n, fill);
        if (--p->refs <= 0) {
            VqHeapFree(p, 0);
        }
        p = nb;
    }
    p->length = t;
    p->chars[t] = 0;
}

void PnString::Append(const char* bytes, int32_t n)
{
    if (bytes) {
        AppendBytes(m_p, bytes, n, 0);
    }
}

void PnString::Append(const char* text)
{
    if (text) {
        Append(text, int32_t(VqStrLen(text)));
    }
}

void PnString::AppendChars(int32_t n, char byte) { AppendBytes(m_p, nullptr, n, byte); }

void PnString::AssignChars(int32_t n, char byte)
{
    Release();
    AppendBytes(m_p, nullptr, n, byte);
}

// ---- formatting ----

int PnVsnprintf(char* buffer, int32_t size, const char* format, va_list ap)
{
    if (!buffer || size <= 0) {
        return -1;
    }
    buffer[size - 1] = 0;
    return vsnprintf(buffer, size_t(size), format, ap);
}

template <typename Sink>
void PnString::FormatInto(const char* format, va_list ap, Sink sink)
{
    if (!format) {
        sink("", 0);
        return;
    }
    // A buffer of s bytes takes at most s - 2 text bytes.
    char stackBuf[kStackFormatSize];
    va_list cp;
    va_copy(cp, ap);
    int r = PnVsnprintf(stackBuf, kStackFormatSize - 1, format, cp);
    va_end(cp);
    stackBuf[kStackFormatSize - 1] = 0;
    if (r < 0) {
        // An invalid conversion or an encoding failure: nothing usable was produced.
        sink("", 0);
        return;
    }
    if (r <= kStackFormatSize - 2) {
        sink(stackBuf, r);
        return;
    }
    if (r >= kMaxCapacity) {
        VqLogWarning("PnString: %d bytes is too long.", r);
        sink("", 0);
        return;
    }
    int32_t s = kFirstHeapFormatSize;
    while (s - 2 < r) {
        s <<= 1;
    }
    auto* heapBuf = static_cast<char*>(VqHeapAlloc(uint32_t(s), 0));
    if (!heapBuf) {
        sink("", 0);
        return;
    }
    heapBuf[s - 1] = 0;
    va_copy(cp, ap);
    r = PnVsnprintf(heapBuf, s - 1, format, cp);
    va_end(cp);
    sink(heapBuf, r < 0 ? 0 : r);
    VqHeapFree(heapBuf, 0);
}

void PnString::FormatV(const char* format, va_list ap)
{
    FormatInto(format, ap, [this](const char* text, int32_t n) {
        // The new block is made before the old one goes: arguments may point into it.
        PnStringBlock* nb = n > 0 ? NewBuffer(text, n, 0) : nullptr;
        Release();
        m_p = nb;
    });
}

void PnString::Format(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    FormatV(format, ap);
    va_end(ap);
}

void PnString::AppendFormatV(const char* format, va_list ap)
{
    FormatInto(format, ap, [this](const char* text, int32_t n) { Append(text, n); });
}

void PnString::AppendFormat(const char* format, ...)
{
    va_list ap;
    va_start(ap, format);
    AppendFormatV(format, ap);
    va_end(ap);
}

// ---- capacity ----

void PnString::Reserve(int32_t n)
{
    if (!m_p) {
        if (n > 0) {
            m_p = NewBuffer(nullptr, 0, n);
        }
        return;
    }
    if (m_p->refs > 1 || (n > 0 && n >= m_p->capacity)) {
        ReplaceBlock(n);
    }
}

void PnString::Grow(int32_t n)
{
    if (!m_p) {
        if (n > 0) {
            m_p = NewBuffer(nullptr, 0, n);
        }
        return;
    }
    if (n > 0 && n >= m_p->capacity) {
        ReplaceBlock(n);
    }
}

// A private copy sized for max(length, n) takes the place of the block (the empty string when
// the text is empty); the old block loses this handle's count.
void PnString::ReplaceBlock(int32_t n)
{
    PnStringBlock* nb = nullptr;
    if (m_p->length > 0) {
        nb = NewBuffer(m_p->chars, m_p->length, n);
        if (!nb) {
            return;
        }
    }
    if (--m_p->refs <= 0) {
        VqHeapFree(m_p, 0);
    }
    m_p = nb;
}

// ---- case ----

namespace {

template <char From, char To>
void MapLetters(PnString& s, char* chars)
{
    PnSjisCharReader r(&s);
    for (; r.GetKind() != PNCHAR_END; r.Next()) {
        char& c = chars[r.GetPos()];
        if (r.GetKind() == PNCHAR_SINGLE && c >= From && c <= From + 25) {
            c = char(c - From + To);
        }
    }
}

} // namespace

void PnString::MakeUpper()
{
    MakePrivate();
    if (m_p) {
        MapLetters<'a', 'A'>(*this, m_p->chars);
    }
}

void PnString::MakeLower()
{
    MakePrivate();
    if (m_p) {
        MapLetters<'A', 'a'>(*this, m_p->chars);
    }
}

void PnString::MakeSJIS() { VqLogWarning("PnString::MakeSJIS() is not support yet..."); }

// ---- searches ----

namespace {

// Walks every character position from 0 and reports those whose bytes start with the pattern
// (n bytes, never compared past the terminator). last: keep going and give the last match.
int32_t Search(const PnString& s, const char* pattern, int32_t n, bool firstByteOnly, int32_t start, bool last)
{
    int32_t found = -1;
    const char* text = s.GetText();
    int32_t len = s.GetLength();
    PnSjisCharReader r(&s);
    for (; r.GetKind() != PNCHAR_END; r.Next()) {
        int32_t pos = r.GetPos();
        if (pos < start) {
            continue;
        }
        bool match = firstByteOnly ? text[pos] == pattern[0]
                                   : n <= len - pos && VqStrCompareN(text + pos, pattern, uint32_t(n)) == 0;
        if (match) {
            found = pos;
            if (!last) {
                break;
            }
        }
    }
    return found;
}

} // namespace

int32_t PnString::Find(const char* text, int32_t start) const
{
    if (!text) {
        return -1;
    }
    return Search(*this, text, int32_t(VqStrLen(text)), false, start, false);
}

int32_t PnString::Find(char byte, int32_t start) const { return Search(*this, &byte, 1, true, start, false); }

// The last match is the one a backward walk meets first; walking forward keeps every step on a
// character boundary, which stepping back through Shift-JIS bytes cannot promise.
int32_t PnString::ReverseFind(const char* text) const
{
    if (!text) {
        return -1;
    }
    return Search(*this, text, int32_t(VqStrLen(text)), false, 0, true);
}

int32_t PnString::ReverseFind(char byte) const { return Search(*this, &byte, 1, true, 0, true); }

// ---- parts ----

PnString PnString::Left(int32_t n) const
{
    int32_t len = GetLength();
    if (n <= 0 || len == 0) {
        return PnString();
    }
    if (n >= len) {
        return *this;
    }
    return PnString(NewBuffer(m_p->chars, n, 0));
}

PnString PnString::Right(int32_t n) const
{
    int32_t len = GetLength();
    if (n <= 0 || len == 0) {
        return PnString();
    }
    if (n >= len) {
        return *this;
    }
    return PnString(NewBuffer(m_p->chars + len - n, n, 0));
}

PnString PnString::Mid(int32_t start, int32_t count) const
{
    int32_t len = GetLength();
    if (start < 0) {
        start = 0;
    }
    if (int64_t(start) + count > len) {
        count = len - start; // negative when start lies beyond the end
    }
    if (count <= 0 || len == 0) {
        return PnString();
    }
    return PnString(NewBuffer(m_p->chars + start, count, 0));
}

PnString PnString::Concat(const char* text, const PnString& s)
{
    if (!text || !text[0]) {
        return s;
    }
    PnString r(text);
    r.Append(s);
    return r;
}

PnString PnString::Concat(const PnString& s, const char* text)
{
    PnString r(s);
    if (text && text[0]) {
        r.Append(text);
    }
    return r;
}

PnString PnString::Concat(const PnString& a, const PnString& b)
{
    if (a.IsEmpty()) {
        return b;
    }
    PnString r(a);
    if (!b.IsEmpty()) {
        r.Append(b);
    }
    return r;
}

// ---- character readers ----

int PnCharReader::Decode(const uint8_t* p)
{
    m_aChar[0] = p[0];
    m_aChar[1] = 0;
    m_aChar[2] = 0;
    m_iKind = p[0] ? PNCHAR_SINGLE : PNCHAR_END;
    return p[0] != 0;
}

int PnSjisCharReader::Decode(const uint8_t* p)
{
    if (p[0] && PnIsSjisLead(p[0]) && p[1]) {
        m_aChar[0] = p[0];
        m_aChar[1] = p[1];
        m_aChar[2] = 0;
        m_iKind = PNCHAR_DOUBLE;
        return 1;
    }
    return PnCharReader::Decode(p);
}

int PnCharReader::DecodeAt(int32_t pos)
{
    m_iPos = pos;
    return Decode(reinterpret_cast<const uint8_t*>(m_pString->GetText()) + pos);
}

void PnCharReader::Attach(const PnString* s)
{
    m_pString = s;
    m_iPos = 0;
    if (s) {
        DecodeAt(0);
    } else {
        m_aChar[0] = 0;
        m_iKind = PNCHAR_END;
    }
}

int PnCharReader::Reset()
{
    if (!m_pString) {
        return 0;
    }
    return DecodeAt(0);
}

int PnCharReader::Next()
{
    if (!m_pString || m_iKind == PNCHAR_END) {
        return 0;
    }
    return DecodeAt(m_iPos + GetCharSize());
}

// A step back finds the character that ends at the current position by walking forward from the
// start: a Shift-JIS second byte can look like a first byte, so the bytes before a position do
// not tell where the previous character begins.
int PnCharReader::Back(int32_t n)
{
    if (!m_pString) {
        return 0;
    }
    int r = 1;
    for (int32_t i = 0; i < n; i++) {
        int32_t target = m_iPos;
        if (target == 0) {
            DecodeAt(0);
            return 0;
        }
        int32_t q = 0;
        for (;;) {
            DecodeAt(q);
            int32_t next = q + GetCharSize();
            if (GetCharSize() == 0 || next >= target) {
                break;
            }
            q = next;
        }
        r = DecodeAt(q);
    }
    return r;
}

void PnCharReader::ToLast()
{
    if (!m_pString) {
        return;
    }
    DecodeAt(0);
    while (m_iKind != PNCHAR_END) {
        int32_t here = m_iPos;
        DecodeAt(here + GetCharSize());
        if (m_iKind == PNCHAR_END) {
            DecodeAt(here);
            return;
        }
    }
}
