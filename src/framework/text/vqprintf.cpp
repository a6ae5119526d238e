// vqprintf.cpp -- VqSnprintf over vsnprintf, and the 16-bit formatter VqSwprintf
//
//   [output]      the buffer with its limit, the scratch one conversion is built in
//   [format]      flags, width, precision, size
//   [integers]    d i u o x X p
//   [floats]      f e E g G: rounding, normalising, digit by digit
//   [walk]        the format walk and the padding
#include "framework/text/vqprintf.h"

#include <climits>
#include <cmath>
#include <cstdarg>
#include <cstdio>

#include "framework/text/vqstr.h"

namespace {

// ---- [output] ----

// Every conversion's own text is built here; whatever would go past the end is dropped, and
// precisions are cut to this size, so no conversion can run beyond it. Width padding and %s text
// go straight to the output and are bounded only by the buffer.
constexpr uint32_t kScratchUnits = 384;

class Output {
public:
    Output(char16_t* buffer, uint32_t size) : m_buffer(buffer), m_size(size) {}
    bool Full() const { return m_count == m_size; }
    uint32_t Count() const { return m_count; }
    void Put(char16_t u)
    {
        if (m_count < m_size) {
            m_buffer[m_count++] = u;
        }
    }
    void Fill(char16_t u, uint32_t n)
    {
        for (; n > 0 && !Full(); --n) {
            Put(u);
        }
    }
    void Write(const char16_t* s, uint32_t n)
    {
        for (uint32_t i = 0; i < n && !Full(); ++i) {
            Put(s[i]);
        }
    }
    // A full buffer keeps its last unit of output and gets no terminator.
    int Finish()
    {
        if (!Full()) {
            m_buffer[m_count] = 0;
        }
        return int(m_count);
    }

private:
    char16_t* m_buffer;
    uint32_t m_size;
    uint32_t m_count = 0;
};

struct Scratch {
    char16_t units[kScratchUnits];
    uint32_t len = 0;

    void Put(char16_t u)
    {
        if (len < kScratchUnits) {
            units[len++] = u;
        }
    }
    void Put(const char16_t* s)
    {
        while (*s != 0) {
            Put(*s++);
        }
    }
};

// ---- [format] ----

struct Directive {
    bool space = false; // ' ': a space before positive numbers
    bool alt = false;   // '#'
    bool plus = false;  // '+'
    bool left = false;  // '-'
    bool zero = false;  // '0'
    uint32_t width = 0;
    int32_t precision = -1; // -1: not given
    bool half = false;      // 'h': a 16-bit argument
    char16_t conv = 0;
};

const struct {
    char16_t unit;
    bool Directive::*flag;
} kFlags[] = {
    {' ', &Directive::space}, {'#', &Directive::alt},  {'+', &Directive::plus},
    {'-', &Directive::left},  {'0', &Directive::zero},
};

bool TakeFlag(char16_t u, Directive* dir)
{
    for (const auto& f : kFlags) {
        if (f.unit == u) {
            dir->*f.flag = true;
            return true;
        }
    }
    return false;
}

// Decimal digits, saturating rather than wrapping.
int32_t ReadNumber(const char16_t** fmt)
{
    int32_t value = 0;
    for (; **fmt >= '0' && **fmt <= '9'; ++*fmt) {
        int32_t d = **fmt - '0';
        value = value <= (INT32_MAX - d) / 10 ? value * 10 + d : INT32_MAX;
    }
    return value;
}

// The pieces of one conversion in output order; width padding goes around or between them.
struct Piece {
    char16_t sign = 0;
    const char16_t* prefix = u"";
    const char16_t* body = u"";
    uint32_t bodyLen = 0;
    bool zeroPad = false; // the '0' flag may pad this conversion
};

char16_t SignOf(bool negative, const Directive& dir)
{
    if (negative) return '-';
    if (dir.plus) return '+';
    if (dir.space) return ' ';
    return 0;
}

// A numeric conversion whose text is the single digit 0 with a precision of 0 prints nothing.
bool PrintsNothing(const char16_t* text, uint32_t len, const Directive& dir)
{
    return dir.precision == 0 && len == 1 && text[0] == '0';
}

uint32_t ClampedPrecision(const Directive& dir, uint32_t fallback)
{
    if (dir.precision < 0) {
        return fallback;
    }
    return uint32_t(dir.precision) < kScratchUnits ? uint32_t(dir.precision) : kScratchUnits;
}

// ---- [integers] ----

void FormatInteger(const Directive& dir, va_list* ap, Scratch* s, Piece* piece)
{
    char16_t digits[34];
    bool isSigned = dir.conv == 'd' || dir.conv == 'i';
    if (dir.conv == 'p') {
        VqWideUpper(VqUnsignedToWide(uint32_t(reinterpret_cast<uintptr_t>(va_arg(*ap, void*))), digits, 16));
    } else if (isSigned) {
        int32_t v = va_arg(*ap, int);
        VqSignedToWide(dir.half ? int16_t(v) : v, digits, 10);
    } else {
        uint32_t v = va_arg(*ap, unsigned);
        int base = dir.conv == 'o' ? 8 : dir.conv == 'u' ? 10 : 16;
        VqUnsignedToWide(dir.half ? uint16_t(v) : v, digits, base);
        if (dir.conv == 'X') {
            VqWideUpper(digits);
        }
    }
    const char16_t* d = digits;
    bool negative = *d == '-';
    if (negative) {
        ++d;
    }
    uint32_t len = VqWideLen(d);
    if (PrintsNothing(d, len, dir)) {
        return;
    }
    uint32_t precision = ClampedPrecision(dir, 1);
    if (dir.conv == 'o' && dir.alt && precision < len + 1) {
        precision = len + 1; // a leading 0 marks octal
    }
    for (uint32_t i = len; i < precision; ++i) {
        s->Put('0');
    }
    s->Put(d);
    piece->sign = SignOf(negative, dir);
    if (dir.alt && (dir.conv == 'x' || dir.conv == 'X')) {
        piece->prefix = dir.conv == 'x' ? u"0x" : u"0X";
    }
    piece->zeroPad = !(dir.precision >= 0 && uint32_t(dir.precision) > len);
}

// ---- [floats] ----

const struct {
    int exp;
    double value;
} kPowers[] = {
    {256, 1e256}, {128, 1e128}, {64, 1e64}, {32, 1e32}, {16, 1e16}, {8, 1e8}, {4, 1e4}, {2, 1e2}, {1, 1e1},
};

// 10^e from the table; beyond 511 either way a double holds only infinity or 0.
double Pow10(int e)
{
    int m = e < 0 ? -e : e;
    if (m > 511) {
        m = 511;
    }
    double r = 1.0;
    for (const auto& p : kPowers) {
        if (m >= p.exp) {
            r = e < 0 ? r / p.value : r * p.value;
            m -= p.exp;
        }
    }
    return r;
}

// Mantissa in [1, 10) and decimal exponent of a positive finite v; 0 stays 0 with exponent 0.
double Normalise(double v, int* exp)
{
    *exp = 0;
    if (v == 0.0) {
        return 0.0;
    }
    if (v >= 10.0) {
        for (const auto& p : kPowers) {
            if (v >= p.value) {
                v /= p.value;
                *exp += p.exp;
            }
        }
    } else if (v < 1.0) {
        for (const auto& p : kPowers) {
            if (v * p.value < 10.0) {
                v *= p.value;
                *exp -= p.exp;
            }
        }
    }
    // The scalings round; put a mantissa that slipped just outside the range back in.
    if (v < 1.0) {
        v *= 10.0;
        --*exp;
    } else if (v >= 10.0) {
        v /= 10.0;
        ++*exp;
    }
    return v;
}

// Gives the decimal digits of a mantissa one at a time; past 16 significant digits, zeros.
class DigitSource {
public:
    explicit DigitSource(double mantissa) : m_mantissa(mantissa) {}
    char16_t Next()
    {
        if (m_produced >= 16) {
            return '0';
        }
        ++m_produced;
        int d = int(m_mantissa);
        d = d < 0 ? 0 : d > 9 ? 9 : d;
        m_mantissa = (m_mantissa - d) * 10.0 + 5e-15;
        return char16_t('0' + d);
    }

private:
    double m_mantissa;
    int m_produced = 0;
};

void PutFixed(double v, uint32_t precision, Scratch* s)
{
    int exp;
    DigitSource digits(Normalise(v + 0.5 * Pow10(-int(precision)), &exp));
    if (exp < 0) {
        s->Put('0');
    }
    for (int i = 0; i <= exp; ++i) {
        s->Put(digits.Next());
    }
    if (precision > 0) {
        s->Put('.');
        for (int j = 1; j <= int(precision); ++j) {
            s->Put(-j > exp ? char16_t('0') : digits.Next());
        }
    }
}

// d.ddd of the e form; returns the decimal exponent.
int PutExpMantissa(double v, uint32_t precision, Scratch* s)
{
    // Rounded on the mantissa, where half a unit of the last digit is 0.5 * 10^-precision; on
    // the value itself it could overflow near the largest double.
    int exp;
    double m = Normalise(v, &exp);
    if (v != 0.0) {
        m += 0.5 * Pow10(-int(precision));
        if (m >= 10.0) {
            m /= 10.0;
            ++exp;
        }
    }
    DigitSource digits(m);
    s->Put(digits.Next());
    if (precision > 0) {
        s->Put('.');
        for (uint32_t j = 0; j < precision; ++j) {
            s->Put(digits.Next());
        }
    }
    return exp;
}

void PutExponent(int exp, bool upper, Scratch* s)
{
    s->Put(upper ? 'E' : 'e');
    s->Put(exp < 0 ? '-' : '+');
    if (exp < 0) {
        exp = -exp;
    }
    if (exp < 10) {
        s->Put('0');
    }
    char16_t digits[34];
    s->Put(VqSignedToWide(exp, digits, 10));
}

// The g form drops trailing zeros of the fraction, and the point when no digit is left.
void StripFraction(Scratch* s)
{
    bool point = false;
    for (uint32_t i = 0; i < s->len; ++i) {
        point = point || s->units[i] == '.';
    }
    if (!point) {
        return;
    }
    while (s->units[s->len - 1] == '0') {
        --s->len;
    }
    if (s->units[s->len - 1] == '.') {
        --s->len;
    }
}

void PutGeneral(double v, uint32_t precision, bool upper, Scratch* s)
{
    int exp;
    Normalise(v, &exp);
    if (v == 0.0 || (exp >= -4 && exp < int(precision))) {
        int fraction = int(precision) - exp - 1;
        PutFixed(v, fraction > 1 ? uint32_t(fraction) : 1u, s);
        StripFraction(s);
        return;
    }
    exp = PutExpMantissa(v, precision, s);
    StripFraction(s);
    PutExponent(exp, upper, s);
}

void FormatFloat(const Directive& dir, va_list* ap, Scratch* s, Piece* piece)
{
    double v = va_arg(*ap, double);
    bool negative = v < 0;
    piece->sign = SignOf(negative, dir);
    if (!std::isfinite(v)) {
        s->Put(std::isnan(v) ? u"nan" : u"infinity");
        return;
    }
    piece->zeroPad = true;
    v = std::fabs(v);
    uint32_t precision = ClampedPrecision(dir, 6);
    switch (dir.conv) {
    case 'f': PutFixed(v, precision, s); break;
    case 'e':
    case 'E': PutExponent(PutExpMantissa(v, precision, s), dir.conv == 'E', s); break;
    default: PutGeneral(v, precision, dir.conv == 'G', s); break;
    }
    if (PrintsNothing(s->units, s->len, dir)) {
        s->len = 0;
        piece->sign = 0;
    }
}

// ---- [walk] ----

void Emit(const Directive& dir, const Piece& piece, Output* out)
{
    uint32_t prefixLen = VqWideLen(piece.prefix);
    uint32_t used = (piece.sign != 0 ? 1 : 0) + prefixLen + piece.bodyLen;
    uint32_t pad = dir.width > used ? dir.width - used : 0;
    bool zeros = dir.zero && !dir.left && piece.zeroPad;
    if (!dir.left && !zeros) {
        out->Fill(' ', pad);
    }
    if (piece.sign != 0) {
        out->Put(piece.sign);
    }
    out->Write(piece.prefix, prefixLen);
    if (zeros) {
        out->Fill('0', pad);
    }
    out->Write(piece.body, piece.bodyLen);
    if (dir.left) {
        out->Fill(' ', pad);
    }
}

void Convert(const Directive& dir, va_list* ap, Output* out)
{
    Scratch s;
    Piece piece;
    char16_t unit = dir.conv;
    switch (dir.conv) {
    case 'd':
    case 'i':
    case 'u':
    case 'o':
    case 'x':
    case 'X':
    case 'p': FormatInteger(dir, ap, &s, &piece); break;
    case 'f':
    case 'e':
    case 'E':
    case 'g':
    case 'G': FormatFloat(dir, ap, &s, &piece); break;
    case 'n': {
        int* count = va_arg(*ap, int*);
        if (count != nullptr) {
            *count = int(out->Count());
        }
        return;
    }
    case 's': {
        const char16_t* text = va_arg(*ap, const char16_t*);
        piece.body = text != nullptr ? text : u"(null)";
        uint32_t limit = dir.precision >= 0 ? uint32_t(dir.precision) : UINT32_MAX;
        while (piece.bodyLen < limit && piece.body[piece.bodyLen] != 0) {
            ++piece.bodyLen;
        }
        Emit(dir, piece, out);
        return;
    }
    case 'c': unit = char16_t(va_arg(*ap, int) & 0xFF); [[fallthrough]];
    default:
        piece.body = &unit;
        piece.bodyLen = 1;
        Emit(dir, piece, out);
        return;
    }
    piece.body = s.units;
    piece.bodyLen = s.len;
    Emit(dir, piece, out);
}

// A format that ends inside a conversion ends the output there.
int Format(Output* out, const char16_t* fmt, va_list* ap)
{
    while (*fmt != 0 && !out->Full()) {
        if (*fmt != '%') {
            out->Put(*fmt++);
            continue;
        }
        ++fmt;
        Directive dir;
        while (TakeFlag(*fmt, &dir)) {
            ++fmt;
        }
        if (*fmt == '*') {
            ++fmt;
            int32_t w = va_arg(*ap, int);
            if (w < 0) {
                dir.left = true;
                w = w == INT32_MIN ? INT32_MAX : -w;
            }
            dir.width = uint32_t(w);
        } else {
            dir.width = uint32_t(ReadNumber(&fmt));
        }
        if (*fmt == '.') {
            ++fmt;
            if (*fmt == '*') {
                ++fmt;
                int32_t p = va_arg(*ap, int);
                dir.precision = p < 0 ? -1 : p;
            } else {
                dir.precision = ReadNumber(&fmt);
            }
        }
        if (*fmt == 'h') {
            dir.half = true;
            ++fmt;
        } else if (*fmt == 'l') {
            ++fmt;
        }
        dir.conv = *fmt;
        if (dir.conv == 0) {
            break;
        }
        ++fmt;
        Convert(dir, ap, out);
    }
    return out->Finish();
}

} // namespace

int VqSnprintf(char* buffer, uint32_t size, const char* format, ...)
{
    if (buffer == nullptr || size == 0 || format == nullptr) {
        return 0;
    }
    va_list ap;
    va_start(ap, format);
    int n = vsnprintf(buffer, size, format, ap);
    va_end(ap);
    return n;
}

int VqSwprintf(char16_t* buffer, uint32_t size, const char16_t* format, ...)
{
    if (buffer == nullptr || size == 0 || format == nullptr) {
        return 0;
    }
    Output out(buffer, size);
    va_list ap;
    va_start(ap, format);
    int n = Format(&out, format, &ap);
    va_end(ap);
    return n;
}
