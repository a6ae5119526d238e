// vqstr.h -- the framework's string routines on 8-bit text and on 16-bit (UTF-16) text
//
// "Unit" is one byte of 8-bit text or one char16_t of 16-bit text; every text ends with a 0 unit.
// Case changes touch the ASCII letters only. Routines that return text return the destination;
// the search routines return a position inside the searched text (null when nothing is found),
// writable when the caller's text is.
#pragma once

#include <cstdint>

// Line-end statistics filled by VqStrCountLineEnds / VqWideCountLineEnds.
struct VqLineEndCount {
    uint32_t uCr;    // lone CR
    uint32_t uLf;    // lone LF
    uint32_t uCrLf;  // CR LF pairs
    uint32_t uTotal; // line breaks, a pair counted once
};
static_assert(sizeof(VqLineEndCount) == 16);

// What the line-end conversions turn every line break into.
enum VqLineEndKind { VQLINEEND_CR = 0, VQLINEEND_LF = 1, VQLINEEND_CRLF = 2 };

// ---- 8-bit text ----

uint32_t VqStrLen(const char* text);
uint32_t VqStrSize(const char* text); // bytes including the terminator
char* VqStrCopy(char* dst, const char* src);
char* VqStrCopyN(char* dst, const char* src, uint32_t n); // strncpy: exactly n bytes
char* VqStrAppend(char* dst, const char* src);
char* VqStrAppendN(char* dst, const char* src, uint32_t n); // at most n bytes, then a terminator
int VqStrCompare(const char* a, const char* b);             // -1, 0 or 1 on unsigned bytes
int VqStrCompareN(const char* a, const char* b, uint32_t n);
char* VqStrFindChar(const char* text, int unit); // 0 finds the terminator
char* VqStrFindLastChar(const char* text, int unit);
char* VqStrFind(const char* text, const char* pattern); // strstr
char* VqStrFindAny(const char* text, const char* set);  // strpbrk
char* VqStrSkipSet(const char* text, const char* set);  // first byte not in the set, or null
uint32_t VqStrSpan(const char* text, const char* set);
uint32_t VqStrCSpan(const char* text, const char* set);
char* VqStrToken(char* text, const char* delims); // strtok; its own saved position
char* VqStrReverse(char* text);
char* VqStrSet(char* text, int unit);
char* VqStrSetN(char* text, int unit, uint32_t n);
int VqStrBomSize(const char* text, uint32_t size); // 8-bit text has no byte-order mark: -1
void VqStrCountLineEnds(VqLineEndCount* count, const char* text, uint32_t n);
// Copies n + 1 bytes (the last normally the terminator, which also ends the copy early) with every
// line break made into the kind's; the output size in bytes, 0 for a bad kind or missing text.
uint32_t VqStrConvertLineEnds(char* dst, int kind, const char* src, uint32_t n);
uint32_t VqStrLineEndSize(int kind, const char* text, uint32_t n);

// ---- 16-bit text ----

uint32_t VqWideLen(const char16_t* text);
uint32_t VqWideSize(const char16_t* text); // bytes including the terminator
char16_t* VqWideCopy(char16_t* dst, const char16_t* src);
char16_t* VqWideCopyN(char16_t* dst, const char16_t* src, uint32_t n);
char16_t* VqWideAppend(char16_t* dst, const char16_t* src);
char16_t* VqWideAppendN(char16_t* dst, const char16_t* src, uint32_t n);
// The 16-bit compares give the difference of the first differing units, 0 when equal.
int VqWideCompare(const char16_t* a, const char16_t* b);
int VqWideCompareN(const char16_t* a, const char16_t* b, uint32_t n);
int VqWideCompareNoCase(const char16_t* a, const char16_t* b);
int VqWideCompareNoCaseN(const char16_t* a, const char16_t* b, uint32_t n);
char16_t* VqWideFindChar(const char16_t* text, char16_t unit);
char16_t* VqWideFindLastChar(const char16_t* text, char16_t unit);
char16_t* VqWideFind(const char16_t* text, const char16_t* pattern); // null for an empty text or pattern
char16_t* VqWideFindAny(const char16_t* text, const char16_t* set);
char16_t* VqWideSkipSet(const char16_t* text, const char16_t* set);
uint32_t VqWideSpan(const char16_t* text, const char16_t* set);
uint32_t VqWideCSpan(const char16_t* text, const char16_t* set);
char16_t* VqWideToken(char16_t* text, const char16_t* delims);
char16_t* VqWideReverse(char16_t* text);
char16_t* VqWideSet(char16_t* text, char16_t unit);
char16_t* VqWideSetN(char16_t* text, char16_t unit, uint32_t n);
char16_t* VqWideUpper(char16_t* text);
char16_t* VqWideLower(char16_t* text);
// A byte-order mark (0xFEFF or 0xFFFE) in the first unit of at least 2 bytes: 1 / its size 2; else 0.
int VqWideHasBom(const char16_t* text, uint32_t size);
int VqWideBomSize(const char16_t* text, uint32_t size);
void VqWideCountLineEnds(VqLineEndCount* count, const char16_t* text, uint32_t n);
uint32_t VqWideConvertLineEnds(char16_t* dst, int kind, const char16_t* src, uint32_t n);
uint32_t VqWideLineEndSize(int kind, const char16_t* text, uint32_t n);

// Digits in base 2..36 (0-9, then a-z), terminated; null for another base or a null destination.
// VqSignedToWide is signed in base 10 only; other bases print the 32-bit pattern. 34 units hold any.
char16_t* VqUnsignedToWide(uint32_t value, char16_t* dst, int base);
char16_t* VqSignedToWide(int32_t value, char16_t* dst, int base);
// Leading white space, an optional sign, then digits below the base; 32-bit wrap-around.
// 0 for a bad base, missing text or n = 0.
int32_t VqWideToInt(const char16_t* text, int base);
int32_t VqWideToIntN(const char16_t* text, uint32_t n, int base);
// Single precision; an exponent is read only after a fraction part ("1.5e3", not "1e3").
float VqWideToFloat(const char16_t* text);
float VqWideToFloatN(const char16_t* text, uint32_t n);
// At most n characters and a terminator (dst holds n + 1 units): 0 gives "0", "0." or "0.0".
char16_t* VqFloatToWide(float value, uint32_t n, char16_t* dst);
// Decodes \a \b \f \n \r \t \v \" \' \\; the count of units produced, terminator excluded.
// A null dst only counts. On an unknown escape, *errorAt receives the unit after the backslash
// (the backslash itself when it is the last unit) and decoding stops; with errorAt null the bad
// escape is dropped and decoding goes on. *errorAt is null when nothing was wrong.
uint32_t VqWideUnescape(char16_t* dst, const char16_t* src, const char16_t** errorAt);
uint32_t VqWideUnescapeN(char16_t* dst, const char16_t* src, uint32_t n, const char16_t** errorAt);
