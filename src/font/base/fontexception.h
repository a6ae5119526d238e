// fontexception.h -- the four exception kinds of the font engine (the only code that throws)
//
// Each names the layer that failed and carries a signed code:
//    -1 general (bad index, bad data, overflow)     -39 end of data
//   -54 write without write access                 -108 out of memory
//     1 element index out of range (containers)
// Stream errors of the C library pass through with the value that call reported.
#pragma once

#include <cstdint>

// Containers and the engine's 64-bit arithmetic.
class ClException
{
  public:
    explicit ClException(int32_t c) : code(c) {}
    virtual ~ClException() = default;
    int32_t code;
};

// Streams, files, the font object, stem hints, glyph sources, code-range maps.
class CfException
{
  public:
    explicit CfException(int32_t c) : code(c) {}
    virtual ~CfException() = default;
    int32_t code;
};

// Glyph outlines.
class CgException
{
  public:
    explicit CgException(int32_t c) : code(c) {}
    virtual ~CgException() = default;
    int32_t code;
};

// The hinting scaler.
class CsException
{
  public:
    explicit CsException(int32_t c) : code(c) {}
    virtual ~CsException() = default;
    int32_t code;
};

constexpr int32_t FONT_ERR_GENERAL = -1;
constexpr int32_t FONT_ERR_EOF = -39;
constexpr int32_t FONT_ERR_NO_WRITE = -54;
constexpr int32_t FONT_ERR_BAD_MODE = -35;
constexpr int32_t FONT_ERR_NO_MEMORY = -108;
constexpr int32_t FONT_ERR_INDEX = 1;
