// text.h -- Shift-JIS text helpers: classes, counting, full width, kana and letter forms,
// escapes, CSV fields, substrings and lines
//
// A character is one byte (ASCII, half-width katakana, control codes) or a lead byte and a trail
// byte. Every function that writes into a caller's buffer takes the buffer's size, writes at most
// size - 1 bytes and the terminator, and never leaves half of a double-byte character at the end.
#pragma once

#include <cstdint>

#include "resource/wzmisc.h"

namespace WzMisc {

// Character class bits.
constexpr uint32_t kClassAscii = 0x01;
constexpr uint32_t kClassHalfKana = 0x02;
constexpr uint32_t kClassJisRow = 0x04;   // lead 0x81-0x84: symbols, alphanumerics, kana
constexpr uint32_t kClassKanji = 0x08;    // lead 0x88-0x9F, 0xE0-0xEA
constexpr uint32_t kClassSpecial = 0x10;  // lead 0x87
constexpr uint32_t kClassExtKanji = 0x20; // lead 0xFA-0xFC
constexpr uint32_t kClassExtF4 = 0x40;    // lead 0xF4-0xF9
constexpr uint32_t kClassExtF0 = 0x80;    // lead 0xF0-0xF3
constexpr uint32_t kClassControl = 0x100; // 0x01-0x1F
constexpr uint32_t kClassKanjiLike = kClassKanji | kClassExtKanji | kClassExtF0;

// Length (1 or 2) of the first character, its class ORed into *mask when given; -1 for the
// terminator, an unclassified byte or a lead byte cut off by the terminator.
int32_t GetCharClass(const char* text, uint32_t* mask);
uint32_t GetTextClasses(const char* text);
inline constexpr auto& GetCharClasses = GetTextClasses; // the quiz draws' name
int32_t HasKanji(const char* text);
// Characters, a double-byte one counting 1; line feeds and 0x1F are not counted.
int32_t CountChars(const char* text);
int32_t GetMaxLineChars(const char* text);
int32_t TextEquals(const char* a, const char* b);
// Index, in two-byte units, of the first unit equal to the first two bytes of ch; -1 if none.
int32_t FindWideChar(const char* ch, const char* text);

// Half-width to full-width; with keepDot a "." stays as it is.
void ToFullWidth(const char* text, char* buffer, int32_t size, int32_t keepDot);
// out receives the full-width form and 1, or the byte itself and 0; out holds 3 bytes.
int32_t ToFullWidthChar(uint8_t byte, char* out, int32_t keepDot);

// Conversions of full-width text in two-byte units into dst (at most size - 1 bytes); each
// returns the source length in bytes.
int32_t ToKatakana(char* dst, const char* src, int32_t size);
int32_t ToHiragana(char* dst, const char* src, int32_t size);
int32_t ToLargeKana(char* dst, const char* src, int32_t size);
int32_t ToUpperWide(char* dst, const char* src, int32_t size);
int32_t ToLowerWide(char* dst, const char* src, int32_t size);
int32_t RemoveSymbols(char* dst, const char* src, int32_t size);
// Keeps ー ― ～ − → ⇒.
int32_t RemoveSymbolsKeepDash(char* dst, const char* src, int32_t size);
int32_t RemoveWideSpaces(char* dst, const char* src, int32_t size);

// Decodes \\ \n \c \d \e \f \i \l \u; an unknown escape yields the character without the
// backslash.
void UnescapeText(const char* text, char* buffer, int32_t size);
// Each backslash that is a character of its own becomes the full-width yen sign.
void EscapeYen(const char* text, char* buffer, int32_t size);

// The field at byte position start of a writable line; the position after it, or -1 after the
// last field. quote is a byte value (-1 or 0xFF: no quoting); at most outSize - 1 bytes are kept
// and an outSize below 1 writes nothing.
int32_t GetCsvField(char* line, char* out, char separator, int32_t start, int32_t outSize, int32_t quote);

// Non-overlapping occurrences; 0 for an empty pattern.
int32_t CountText(const char* text, const char* pattern);
// 1 when something was replaced; a result longer than size - 1 leaves dst empty and gives 0.
int32_t ReplaceText(char* dst, const char* text, const char* pattern, const char* replacement, int32_t size);
// Everything between each start mark and the following end mark, appended; 1 when a pair was
// found and the text ended outside a pair.
int32_t ExtractBetween(char* dst, const char* text, const char* startMark, const char* endMark, int32_t size);
// The text without line feeds (at most 1023 bytes and size - 1); the source length in bytes.
int32_t RemoveNewlines(const char* text, char* dst, int32_t size);
// Line n (0-based; the last line when there are fewer), at most 1023 bytes and size - 1.
void GetLine(char* dst, const char* text, int32_t n, int32_t size);

} // namespace WzMisc
