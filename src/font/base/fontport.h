// fontport.h -- the font engine's port layer: memory hooks onto the framework heap, its own string
// and memory routines, and the text converter (whose conversions this engine does not carry)
#pragma once

#include <cstdint>

// Memory hooks. Every buffer of the engine (and the text renderer's glyph bitmaps) comes from
// here; a null result is turned into an exception by the caller that asked.
void* FontPortAlloc(uint32_t size);
void FontPortFree(void* block);
// A new block of size bytes keeping min(size, old usable size) bytes of the old one. The old
// block is released in every case, also when the new one cannot be had (then null).
void* FontPortRealloc(uint32_t size, void* old);
void* FontPortCalloc(uint32_t size);

// Test seam: after `pass` further allocations have been served, the next `fail` allocations
// fail as if the heap were exhausted (fail 0xFFFFFFFF: every later one). (0, 0) switches it off.
void FontPortTestFailAllocs(uint32_t pass, uint32_t fail);
// Allocations asked for since start (served or failed).
uint32_t FontPortTestAllocCount();

// Strings of 8-bit characters and of 32-bit units, zero-terminated.
int FontPortStrCmp(const char* a, const char* b);
int FontPortStrCat(char* dst, const char* src);
int FontPortStrCpy(char* dst, const char* src);
uint32_t FontPortStrLen(const char* s);
int FontPortWcsCmp(const wchar_t* a, const wchar_t* b);
int FontPortWcsCat(wchar_t* dst, const wchar_t* src);
int FontPortWcsCpy(wchar_t* dst, const wchar_t* src);
uint32_t FontPortWcsLen(const wchar_t* s);

// Sets n bytes to the low byte of value.
void FontPortMemSet(void* dst, int value, uint32_t n);
// Copies n bytes; the ranges may overlap. Source first.
void FontPortMemMove(const void* src, void* dst, uint32_t n);

// Converts font names and character codes between encodings. None of the conversions is
// available in this engine: every one reports failure, and callers fall back (empty names,
// no derived code maps).
class CgTextConverter {
public:
    virtual ~CgTextConverter() = default;

    int ConvertChar(uint32_t code, int kind, int32_t* result);
    int ConvertCharTo(int kind, uint32_t code, int32_t* result);
    int ConvertText(const void* src, uint32_t srcBytes, int kind, void* dst, uint32_t dstCapacity, uint32_t* count);
    int ConvertTextTo(int kind, const void* src, uint32_t srcLength, void* dst, uint32_t dstCapacity, uint32_t* count);

    // Row and cell of a JIS X 0208 code, and back.
    static void JisToRowCell(uint32_t code, int* row, int* cell);
    static void RowCellToJis(int row, int cell, uint32_t* code);
};
