// text_sjis.cpp -- Shift-JIS classes and counting, half- to full-width, kana and letter forms
#include <cstring>

#include "app/misc/internal/textout.h"
#include "app/misc/text.h"

namespace WzMisc {

namespace {

// One range of first bytes, both ends included, with the length in bytes of its characters and
// their class bit.
struct CharClassRange {
    uint8_t lo, hi;
    int8_t len;
    uint16_t cls;
};

// The ranges do not overlap, so their order has no effect. 0x00, 0x80, 0x85, 0x86, 0xEB-0xEF and
// 0xFD-0xFF are in none of them, and GetCharClass answers -1 for these.
const CharClassRange kCharClasses[] = {
    {0x01, 0x1F, 1, kClassControl},  {0x20, 0x7F, 1, kClassAscii},   {0xA0, 0xDF, 1, kClassHalfKana},
    {0x81, 0x84, 2, kClassJisRow},   {0x87, 0x87, 2, kClassSpecial}, {0x88, 0x9F, 2, kClassKanji},
    {0xE0, 0xEA, 2, kClassKanji},    {0xF0, 0xF3, 2, kClassExtF0},   {0xF4, 0xF9, 2, kClassExtF4},
    {0xFA, 0xFC, 2, kClassExtKanji},
};

// Full-width forms of 0x20-0x7E, then of the half-width katakana 0xA1-0xDF. The quotes become
// ” and ’, the backslash ￥, and the voiced marks stay separate spacing marks.
constexpr uint8_t kHalfAsciiFirst = 0x20, kHalfAsciiLast = 0x7E;
// The two byte ranges share one table: 95 ASCII entries, then 63 katakana entries, 158 in all.
// Changing a bound means changing the table with it, which the static_assert checks by count only.
constexpr uint8_t kHalfKanaFirst = 0xA1, kHalfKanaLast = 0xDF;
// clang-format off
const uint16_t kFullWidth[158] = {
    0x8140, 0x8149, 0x8168, 0x8194, 0x8190, 0x8193, 0x8195, 0x8166, 0x8169, 0x816A, 0x8196, 0x817B,
    0x8143, 0x817C, 0x8144, 0x815E, 0x824F, 0x8250, 0x8251, 0x8252, 0x8253, 0x8254, 0x8255, 0x8256,
    0x8257, 0x8258, 0x8146, 0x8147, 0x8183, 0x8181, 0x8184, 0x8148, 0x8197, 0x8260, 0x8261, 0x8262,
    0x8263, 0x8264, 0x8265, 0x8266, 0x8267, 0x8268, 0x8269, 0x826A, 0x826B, 0x826C, 0x826D, 0x826E,
    0x826F, 0x8270, 0x8271, 0x8272, 0x8273, 0x8274, 0x8275, 0x8276, 0x8277, 0x8278, 0x8279, 0x816D,
    0x818F, 0x816E, 0x814F, 0x8151, 0x814D, 0x8281, 0x8282, 0x8283, 0x8284, 0x8285, 0x8286, 0x8287,
    0x8288, 0x8289, 0x828A, 0x828B, 0x828C, 0x828D, 0x828E, 0x828F, 0x8290, 0x8291, 0x8292, 0x8293,
    0x8294, 0x8295, 0x8296, 0x8297, 0x8298, 0x8299, 0x829A, 0x816F, 0x8162, 0x8170, 0x8160,
    // 0xA1-0xDF
    0x8142, 0x8175, 0x8176, 0x8141, 0x8145, 0x8392, 0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8383,
    0x8385, 0x8387, 0x8362, 0x815B, 0x8341, 0x8343, 0x8345, 0x8347, 0x8349, 0x834A, 0x834C, 0x834E,
    0x8350, 0x8352, 0x8354, 0x8356, 0x8358, 0x835A, 0x835C, 0x835E, 0x8360, 0x8363, 0x8365, 0x8367,
    0x8369, 0x836A, 0x836B, 0x836C, 0x836D, 0x836E, 0x8371, 0x8374, 0x8377, 0x837A, 0x837D, 0x837E,
    0x8380, 0x8381, 0x8382, 0x8384, 0x8386, 0x8388, 0x8389, 0x838A, 0x838B, 0x838C, 0x838D, 0x838F,
    0x8393, 0x814A, 0x814B,
};
// clang-format on
static_assert(sizeof(kFullWidth) / sizeof(kFullWidth[0]) ==
              (kHalfAsciiLast - kHalfAsciiFirst + 1) + (kHalfKanaLast - kHalfKanaFirst + 1));

// The full-width form of a half-width byte, or 0.
uint16_t FullWidthOf(uint8_t b)
{
    // For example "0" is 0x30, index 16, which holds 0x824F.
    if (b >= kHalfAsciiFirst && b <= kHalfAsciiLast) {
        return kFullWidth[b - kHalfAsciiFirst];
    }
    if (b >= kHalfKanaFirst && b <= kHalfKanaLast) {
        // The katakana start after the 95 ASCII entries, so 0xA1 reads index 95, 0x8142. 0xA0 and
        // 0x7F lie outside both ranges and give 0.
        return kFullWidth[(kHalfAsciiLast - kHalfAsciiFirst + 1) + (b - kHalfKanaFirst)];
    }
    return 0;
}

// 0x1F ends a line just as a line feed does, for the character count and for the longest line.
bool IsLineEnd(uint8_t b) { return b == 0x0A || b == 0x1F; }

// Full-width codes the unit conversions work on.
constexpr uint16_t kWideSpace = 0x8140;
constexpr uint16_t kRow1First = 0x8140, kRow1Last = 0x81F4;
constexpr uint16_t kUpperA = 0x8260, kUpperZ = 0x8279, kLowerA = 0x8281, kLowerZ = 0x829A;
constexpr uint16_t kHiraFirst = 0x829F, kHiraMi = 0x82DD, kHiraMu = 0x82DE, kHiraLast = 0x82F1;
// Katakana have a hole at 0x837F, because 0x7F is not a valid trail byte, while hiragana run on
// without one. Both are therefore split between Mi and Mu, and each half has its own distance.
constexpr uint16_t kKataFirst = 0x8340, kKataMi = 0x837E, kKataMu = 0x8380, kKataLast = 0x8393;
// The large form of each of these is the next code, which UnitLargeKana relies on; a code without
// that property must not be added.
const uint16_t kSmallKana[] = {0x8340, 0x8342, 0x8344, 0x8346, 0x8348, 0x8362, 0x8383, 0x8385, 0x8387};
const uint16_t kKeptSymbols[] = {0x815B, 0x815C, 0x8160, 0x817C, 0x81A8, 0x81CB}; // ー ― ～ − → ⇒

// Lies above 16 bits, so no converted unit can equal it; this is why the rules return uint32_t.
constexpr uint32_t kDrop = 0x10000; // a unit rule's answer for "leave the unit out"

template <size_t N>
bool InList(const uint16_t (&list)[N], uint16_t c)
{
    for (uint16_t v : list) {
        if (v == c) {
            return true;
        }
    }
    return false;
}

bool IsRow1(uint16_t c) { return c >= kRow1First && c <= kRow1Last; }

uint32_t UnitKatakana(uint16_t c)
{
    // The distance is 0xA1 up to Mi, so 0x829F becomes 0x8340, and 0xA2 from Mu on, so 0x82DE
    // becomes 0x8380. With one distance the second half would be off by one.
    if (c >= kHiraFirst && c <= kHiraMi) {
        return c + (kKataFirst - kHiraFirst);
    }
    if (c >= kHiraMu && c <= kHiraLast) {
        return c + (kKataMu - kHiraMu);
    }
    return c;
}

uint32_t UnitHiragana(uint16_t c)
{
    // The reverse of UnitKatakana, with the same two distances. Katakana after 0x8393 have no
    // partner in the hiragana range and stay as they are.
    if (c >= kKataFirst && c <= kKataMi) {
        return c - (kKataFirst - kHiraFirst);
    }
    if (c >= kKataMu && c <= kKataLast) {
        return c - (kKataMu - kHiraMu);
    }
    return c;
}

// Only small katakana are listed, for example 0x8362 becomes 0x8363; small hiragana pass
// unchanged.
uint32_t UnitLargeKana(uint16_t c) { return InList(kSmallKana, c) ? c + 1u : c; }
// The two alphabets lie 0x21 apart: 0x8281 becomes 0x8260.
uint32_t UnitUpper(uint16_t c) { return (c >= kLowerA && c <= kLowerZ) ? c - (kLowerA - kUpperA) : c; }
uint32_t UnitLower(uint16_t c) { return (c >= kUpperA && c <= kUpperZ) ? c + (kLowerA - kUpperA) : c; }
// The row begins with the full-width space, 0x8140, so spaces are dropped along with the symbols.
uint32_t UnitNoSymbol(uint16_t c) { return IsRow1(c) ? kDrop : c; }
uint32_t UnitNoSymbolKeepDash(uint16_t c) { return (IsRow1(c) && !InList(kKeptSymbols, c)) ? kDrop : c; }
uint32_t UnitNoSpace(uint16_t c) { return c == kWideSpace ? kDrop : c; }

// Walks the source in two-byte units; a lone last byte is copied as it stands.
int32_t ConvertUnits(char* dst, const char* src, int32_t size, uint32_t (*rule)(uint16_t))
{
    TextOut out(dst, size);
    const int32_t len = int32_t(strlen(src));
    int32_t i = 0;
    // Units are paired from the start of the text, not by lead byte. A single half-width byte in
    // the middle shifts every later pair, so the source must be full-width throughout.
    for (; i + 1 < len; i += 2) {
        // The casts matter where char is signed: a byte such as 0x82 would be negative and spoil
        // the combined code.
        const uint16_t c = uint16_t((uint8_t(src[i]) << 8) | uint8_t(src[i + 1]));
        const uint32_t r = rule(c);
        // A dropped unit takes no room. When a unit does not fit, the conversion ends, yet the
        // full source length is still returned, so the result does not tell that the text was cut.
        if (r != kDrop && !out.PutWide(uint16_t(r))) {
            return len;
        }
    }
    if (i < len) {
        out.PutByte(uint8_t(src[i]));
    }
    return len;
}

} // namespace

// A lead byte right before the terminator counts as 1, so a caller stepping by this length cannot
// jump over the terminator.
int32_t SjisCharLen(const char* p) { return (IsSjisLead(uint8_t(p[0])) && p[1] != 0) ? 2 : 1; }

int32_t GetCharClass(const char* text, uint32_t* mask)
{
    const uint8_t b = uint8_t(text[0]);
    for (const CharClassRange& r : kCharClasses) {
        if (b < r.lo || b > r.hi) {
            continue;
        }
        // Tested before the mask is touched, so a cut-off lead byte adds no class.
        if (r.len == 2 && text[1] == 0) {
            return -1;
        }
        if (mask != nullptr) {
            *mask |= r.cls;
        }
        return r.len;
    }
    return -1;
}

uint32_t GetTextClasses(const char* text)
{
    uint32_t mask = 0;
    // Ends at the terminator, but also at the first unclassified byte or cut-off character; what
    // follows adds nothing, and HasKanji does not see kanji there.
    for (int32_t n; (n = GetCharClass(text, &mask)) > 0;) {
        text += n;
    }
    return mask;
}

int32_t HasKanji(const char* text) { return (GetTextClasses(text) & kClassKanjiLike) != 0 ? 1 : 0; }

int32_t CountChars(const char* text)
{
    int32_t count = 0;
    while (*text != 0) {
        if (!IsLineEnd(uint8_t(*text))) {
            count++;
        }
        text += SjisCharLen(text);
    }
    return count;
}

int32_t GetMaxLineChars(const char* text)
{
    int32_t best = 0;
    int32_t line = 0;
    while (*text != 0) {
        if (IsLineEnd(uint8_t(*text))) {
            // The best length is kept up to date with each character, so a last line without a
            // line end counts too: "ab\ncde" gives 3.
            line = 0;
        } else if (++line > best) {
            best = line;
        }
        text += SjisCharLen(text);
    }
    return best;
}

int32_t TextEquals(const char* a, const char* b) { return strcmp(a, b) == 0 ? 1 : 0; }

int32_t FindWideChar(const char* ch, const char* text)
{
    const int32_t len = int32_t(strlen(text));
    // Steps by whole units, so a match cannot start on a trail byte as long as the text is
    // full-width throughout. An empty ch matches nothing, since no text byte before the end is 0.
    for (int32_t i = 0; i + 1 < len; i += 2) {
        if (text[i] == ch[0] && text[i + 1] == ch[1]) {
            return i / 2;
        }
    }
    return -1;
}

void ToFullWidth(const char* text, char* buffer, int32_t size, int32_t keepDot)
{
    TextOut out(buffer, size);
    if (size < 2) {
        return;
    }
    while (*text != 0) {
        const int32_t n = SjisCharLen(text);
        bool ok;
        if (n == 2) {
            ok = out.Put(text, 2);
        } else {
            char conv[3];
            const int32_t wide = ToFullWidthChar(uint8_t(*text), conv, keepDot);
            // Two bytes go out for each converted one, so "AB" needs a buffer of 5 with the
            // terminator. The first character that does not fit ends the conversion.
            ok = out.Put(conv, wide ? 2 : 1);
        }
        if (!ok) {
            return;
        }
        text += n;
    }
}

int32_t ToFullWidthChar(uint8_t byte, char* out, int32_t keepDot)
{
    // A kept dot takes the same way as a byte without a full-width form, such as a control code:
    // it is handed back unchanged with 0.
    const uint16_t wide = (keepDot && byte == '.') ? 0 : FullWidthOf(byte);
    if (wide == 0) {
        out[0] = char(byte);
        out[1] = 0;
        return 0;
    }
    out[0] = char(wide >> 8);
    out[1] = char(wide & 0xFF);
    out[2] = 0;
    return 1;
}

int32_t ToKatakana(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitKatakana); }
int32_t ToHiragana(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitHiragana); }
int32_t ToLargeKana(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitLargeKana); }
int32_t ToUpperWide(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitUpper); }
int32_t ToLowerWide(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitLower); }
int32_t RemoveSymbols(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitNoSymbol); }
int32_t RemoveSymbolsKeepDash(char* dst, const char* src, int32_t size)
{
    return ConvertUnits(dst, src, size, UnitNoSymbolKeepDash);
}
int32_t RemoveWideSpaces(char* dst, const char* src, int32_t size) { return ConvertUnits(dst, src, size, UnitNoSpace); }

} // namespace WzMisc
