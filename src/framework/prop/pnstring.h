// pnstring.h -- PnString, the framework's reference-counted byte string, and its Shift-JIS reader
//
// A PnString is one pointer to a shared block from the framework heap; copies share the block and
// a change to a shared block first makes a private copy. Lengths and indexes count bytes; searches
// and case changes walk by characters, so a double-byte Shift-JIS character is never split.
#pragma once

#include <cstdarg>
#include <cstdint>

// Block header; the characters follow (length bytes, then a NUL, inside the capacity).
struct PnStringBlock {
    int32_t capacity; // character bytes the block holds: a power of two, at least 16
    int32_t length;
    int32_t refs;
    char chars[1];
};
constexpr uint32_t PNSTRING_HEADER_SIZE = 12;

class PnString {
public:
    PnString() = default;
    PnString(const char* text);
    PnString(const char* bytes, int32_t n);
    PnString(const PnString& o);
    PnString& operator=(const PnString& o);
    PnString& operator=(const char* text);
    ~PnString() { Release(); }

    // The characters ("" for the empty string) and the length in bytes.
    const char* GetText() const { return m_p ? m_p->chars : ""; }
    int32_t GetLength() const { return m_p ? m_p->length : 0; }
    bool IsEmpty() const { return GetLength() == 0; }
    // The block, for tests and for code that must see sharing (null for the empty string).
    const PnStringBlock* GetBlock() const { return m_p; }
    int32_t GetCapacity() const { return m_p ? m_p->capacity : 0; }
    int32_t GetRefCount() const { return m_p ? m_p->refs : 0; }

    // Drops this handle's share of the block; the string becomes empty.
    void Release();

    // New block by the capacity rule for max(length, reserve), count 1, length bytes copied.
    static PnStringBlock* NewBuffer(const char* source, int32_t length, int32_t reserve);
    // The smallest power of two that is at least 16 and greater than n.
    static int32_t CapacityFor(int32_t n);

    void Append(const char* bytes, int32_t n);
    void Append(const char* text);
    void Append(const PnString& s) { Append(s.GetText(), s.GetLength()); }
    void AppendChars(int32_t n, char byte);
    void AssignChars(int32_t n, char byte);

    // printf-style; arguments may point into this string. An empty result gives the empty string.
    void Format(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void FormatV(const char* format, va_list ap);
    void AppendFormat(const char* format, ...) __attribute__((format(printf, 2, 3)));
    void AppendFormatV(const char* format, va_list ap);

    void Reserve(int32_t n);
    void Grow(int32_t n);

    void MakeUpper();
    void MakeLower();
    void MakeSJIS();

    // Byte index of the first (last) character position that matches, or -1.
    int32_t Find(const char* text, int32_t start = 0) const;
    int32_t Find(char byte, int32_t start = 0) const;
    int32_t ReverseFind(const char* text) const;
    int32_t ReverseFind(char byte) const;

    PnString Left(int32_t n) const;
    PnString Right(int32_t n) const;
    // A negative start counts as 0 and a negative count as 0; the result never leaves the text.
    PnString Mid(int32_t start, int32_t count) const;

    static PnString Concat(const char* text, const PnString& s);
    static PnString Concat(const PnString& s, const char* text);
    static PnString Concat(const PnString& a, const PnString& b);

private:
    explicit PnString(PnStringBlock* adopt) : m_p(adopt) {}
    // Gives the string a block of its own that no other handle shares (null stays null).
    void MakePrivate();
    void ReplaceBlock(int32_t n);
    // Formats completely and hands the finished text to sink.
    template <typename Sink>
    static void FormatInto(const char* format, va_list ap, Sink sink);

    PnStringBlock* m_p = nullptr;
};
static_assert(sizeof(PnString) == 4, "a string is one pointer");

// Sets buffer[size - 1] to 0 and formats at most size - 1 bytes; vsnprintf's result.
int PnVsnprintf(char* buffer, int32_t size, const char* format, va_list ap);

// Character kinds of the readers.
enum { PNCHAR_SINGLE = 0, PNCHAR_DOUBLE = 1, PNCHAR_END = 2 };

// Walks a string character by character. The plain reader sees one byte per character.
class PnCharReader {
public:
    PnCharReader() = default;
    explicit PnCharReader(const PnString* s) { Attach(s); }
    virtual ~PnCharReader() = default;
    // Decodes the character at p into the current character; nonzero unless it is the end.
    virtual int Decode(const uint8_t* p);

    void Attach(const PnString* s);
    int Reset();
    // Steps to the next character; nonzero unless the end was reached (the reader then stays there).
    int Next();
    // Steps back n characters; 0 when it had to stop at position 0.
    int Back(int32_t n);
    // Moves to the last character before the end (position 0 for an empty or one-character string).
    void ToLast();

    int32_t GetPos() const { return m_iPos; }
    int GetKind() const { return m_iKind; }
    const uint8_t* GetChar() const { return m_aChar; }
    // Bytes of the current character: 1 or 2, 0 at the end.
    int32_t GetCharSize() const { return m_iKind == PNCHAR_DOUBLE ? 2 : m_iKind == PNCHAR_SINGLE ? 1 : 0; }

protected:
    int DecodeAt(int32_t pos);

    const PnString* m_pString = nullptr;
    int32_t m_iPos = 0;
    uint8_t m_aChar[3] = {0, 0, 0};
    int32_t m_iKind = PNCHAR_END;
};

// Shift-JIS: a first byte 0x81-0x9F or 0xE0-0xFC takes the next byte with it, unless that is the NUL.
class PnSjisCharReader : public PnCharReader {
public:
    PnSjisCharReader() = default;
    explicit PnSjisCharReader(const PnString* s) { Attach(s); }
    int Decode(const uint8_t* p) override;
};

// The first byte of a Shift-JIS double-byte character.
inline bool PnIsSjisLead(uint8_t b) { return (b >= 0x81 && b <= 0x9F) || (b >= 0xE0 && b <= 0xFC); }
