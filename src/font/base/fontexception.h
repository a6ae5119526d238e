// fontexception.h -- the four exception kinds of the font engine (the only code that throws)
//
// Each names the layer that failed and carries a signed code:
//    -1 general (bad index, bad data, overflow)     -39 end of data
//   -54 write without write access                 -108 out of memory
//     1 element index out of range (containers)
// Stream errors of the C library pass through with the value that call reported.
#pragma once

#include <cstdint>

// One class per layer; the four are independent types (none derives from another).
template <typename Layer>
class CFontException {
public:
    explicit CFontException(int32_t c) : code(c) {}
    virtual ~CFontException() = default;
    int32_t code;
};

struct ClLayer; // containers and the engine's 64-bit arithmetic
struct CfLayer; // streams, files, the font object, stem hints, glyph sources, code-range maps
struct CgLayer; // glyph outlines
struct CsLayer; // the hinting scaler

using ClException = CFontException<ClLayer>;
using CfException = CFontException<CfLayer>;
using CgException = CFontException<CgLayer>;
using CsException = CFontException<CsLayer>;

constexpr int32_t FONT_ERR_GENERAL = -1;
constexpr int32_t FONT_ERR_EOF = -39;
constexpr int32_t FONT_ERR_NO_WRITE = -54;
constexpr int32_t FONT_ERR_BAD_MODE = -35;
constexpr int32_t FONT_ERR_NO_MEMORY = -108;
constexpr int32_t FONT_ERR_INDEX = 1;
