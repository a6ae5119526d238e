// vqstr.cpp -- string routines: one template per routine serves 8-bit and 16-bit text
//
//   [units]      unit codes, sets, case folding
//   [basic]      length, copy, append, compare, search, token, fill
//   [line ends]  statistics and conversion
//   [numbers]    integer and float texts, escape decoding (16-bit only)
#include "framework/text/vqstr.h"

#include <cmath>

#include "host/log/vqlog.h"

namespace {

// ---- [units] ----

constexpr uint32_t kNoLimit = UINT32_MAX;

// The step through uint8_t makes bytes from 0x80 up come out as 128..255 even where plain char is
// signed; a direct conversion would turn them into huge codes and upset the order in Compare.
uint32_t Code(char u) { return uint8_t(u); }
uint32_t Code(char16_t u) { return u; }

// 'A' (65) becomes 97, while '[' (91) just above 'Z' stays as it is. It works on codes, so Compare
// can fold after Code has widened both units.
uint32_t LowerCode(uint32_t c) { return (c >= 'A' && c <= 'Z') ? c + ('a' - 'A') : c; }

// The set ends at its own 0 unit, so 0 can never be a member and an empty set contains nothing.
template <typename T>
bool InSet(T u, const T* set)
{
    for (; *set != 0; ++set) {
        if (*set == u) {
            return true;
        }
    }
    return false;
}

// Length of the leading run of units whose membership in the set is `inSet`.
template <typename T>
uint32_t Run(const T* text, const T* set, bool inSet)
{
    uint32_t i = 0;
    // The test for 0 is needed when inSet is false: the terminator is in no set, so it would count
    // as part of the run and the loop would leave the text.
    while (text[i] != 0 && InSet(text[i], set) == inSet) {
        ++i;
    }
    return i;
}

// ---- [basic] ----

template <typename T>
uint32_t Len(const T* text)
{
    uint32_t i = 0;
    while (text[i] != 0) {
        ++i;
    }
    return i;
}

// The assignment is the loop test, so the 0 is stored before the loop ends. dst needs room for
// Len(src) + 1 units.
template <typename T>
T* Copy(T* dst, const T* src)
{
    T* d = dst;
    while ((*d++ = *src++) != 0) {
    }
    return dst;
}

// Fills exactly n units: "ab" with n = 5 gives a, b and three zeros. When src has n or more units
// no terminator is written, so the caller has to add one before using dst as a text.
template <typename T>
T* CopyN(T* dst, const T* src, uint32_t n)
{
    uint32_t i = 0;
    for (; i < n && src[i] != 0; ++i) {
        dst[i] = src[i];
    }
    for (; i < n; ++i) {
        dst[i] = 0;
    }
    return dst;
}

// n limits the units taken from src and says nothing about the room in dst, which must hold the
// old text, the added units and a terminator. With kNoLimit the terminator of src alone ends the
// copy.
template <typename T>
T* AppendN(T* dst, const T* src, uint32_t n)
{
    T* d = dst + Len(dst);
    uint32_t i = 0;
    for (; i < n && src[i] != 0; ++i) {
        d[i] = src[i];
    }
    // Written even when n is 0, where it only replaces the terminator that Len found.
    d[i] = 0;
    return dst;
}

// The 8-bit compares give only the sign, the 16-bit ones the difference of the units.
enum class CmpResult { Sign, Difference };

// Common core of all the compare routines: n = kNoLimit lets the texts run to their terminators,
// fold lowers both sides before they are compared, and how picks the form of a non-zero result.
template <typename T>
int Compare(const T* a, const T* b, uint32_t n, bool fold, CmpResult how)
{
    for (uint32_t i = 0; i < n; ++i) {
        uint32_t ca = Code(a[i]);
        uint32_t cb = Code(b[i]);
        if (fold) {
            ca = LowerCode(ca);
            cb = LowerCode(cb);
        }
        // A text that ends early is decided here as well, since its 0 meets a real unit: "ab"
        // against "abc" gives -1 as a sign and 0 - 'c' = -99 as a difference.
        if (ca != cb) {
            if (how == CmpResult::Sign) {
                return ca < cb ? -1 : 1;
            }
            // Codes are at most 0xFFFF, so the difference stays within -65535..65535 and cannot
            // overflow.
            return int(ca) - int(cb);
        }
        // Both codes are equal at this point, so one 0 means that both texts have ended; going on
        // would read past the terminators.
        if (ca == 0) {
            break;
        }
    }
    return 0;
}

// The unit is tested before the end of the text, so a search for 0 returns the address of the
// terminator instead of null.
template <typename T>
T* FindChar(const T* text, T unit)
{
    for (;; ++text) {
        if (*text == unit) {
            return const_cast<T*>(text);
        }
        if (*text == 0) {
            return nullptr;
        }
    }
}

// Walks the whole text and remembers the latest match. As in FindChar the match test comes first,
// so unit 0 yields the terminator.
template <typename T>
T* FindLastChar(const T* text, T unit)
{
    const T* last = nullptr;
    for (;; ++text) {
        if (*text == unit) {
            last = text;
        }
        if (*text == 0) {
            return const_cast<T*>(last);
        }
    }
}

// Tries the pattern at each position in turn, so the cost can grow to text length times pattern
// length. The flag exists because the two public forms treat an empty pattern differently.
template <typename T>
T* Find(const T* text, const T* pattern, bool emptyFindsNothing)
{
    if (emptyFindsNothing && (text[0] == 0 || pattern[0] == 0)) {
        return nullptr;
    }
    for (;; ++text) {
        uint32_t i = 0;
        // No separate check for the end of the text is needed: its 0 differs from each pattern
        // unit the loop still accepts, so the mismatch stops it.
        while (pattern[i] != 0 && text[i] == pattern[i]) {
            ++i;
        }
        // Must come before the end-of-text test, so that an empty pattern matches an empty text
        // when emptyFindsNothing is false.
        if (pattern[i] == 0) {
            return const_cast<T*>(text);
        }
        if (*text == 0) {
            return nullptr;
        }
    }
}

// The run of non-members stops at the first member or at the terminator, and the second case means
// nothing was found.
template <typename T>
T* FindAny(const T* text, const T* set)
{
    const T* p = text + Run(text, set, false);
    return *p != 0 ? const_cast<T*>(p) : nullptr;
}

// With an empty set nothing is skipped, so a non-empty text comes back at its first unit.
template <typename T>
T* SkipSet(const T* text, const T* set)
{
    const T* p = text + Run(text, set, true);
    return *p != 0 ? const_cast<T*>(p) : nullptr;
}

// Give the text on the first call and null on the later ones, which go on from saved. Tokens are
// cut in place: on ",,ab,c" the first call skips two commas, overwrites the one after "ab" with 0
// and saves the position of 'c'. The buffer must be writable and outlive the last call.
template <typename T>
T* Token(T* text, const T* delims, T*& saved)
{
    T* s = text != nullptr ? text : saved;
    // Happens only when null is passed before any text was ever given, as saved is never set back
    // to null.
    if (s == nullptr) {
        return nullptr;
    }
    // Skips a whole run of delimiters, so neighbouring delimiters never produce an empty token.
    s += Run(s, delims, true);
    if (*s == 0) {
        // Parks saved on the terminator, so further calls with null keep returning null.
        saved = s;
        return nullptr;
    }
    T* end = s + Run(s, delims, false);
    // The terminator is not stepped over: saved then stays on it and the next call ends there
    // instead of reading beyond the buffer.
    if (*end != 0) {
        *end++ = 0;
    }
    saved = end;
    return s;
}

template <typename T>
T* Reverse(T* text)
{
    uint32_t n = Len(text);
    // Swaps pairs from the outside in; the middle unit of an odd length stays. For an empty text n
    // / 2 is 0, so n - 1 - i is never computed from n = 0.
    for (uint32_t i = 0; i < n / 2; ++i) {
        T t = text[i];
        text[i] = text[n - 1 - i];
        text[n - 1 - i] = t;
    }
    return text;
}

// Keeps the length of the text: it stops at the terminator even when n is larger, and adds no
// padding.
template <typename T>
T* SetN(T* text, T unit, uint32_t n)
{
    for (uint32_t i = 0; i < n && text[i] != 0; ++i) {
        text[i] = unit;
    }
    return text;
}

// Positions kept between calls of the token routines, one for each unit width. All callers of one
// form share its position, so starting a second text abandons the first.
char* g_strTokenPos = nullptr;
char16_t* g_wideTokenPos = nullptr;

// ---- [line ends] ----

enum class Break { None, LoneCr, LoneLf, Pair };

// What starts at text[i], looking no further than index end - 1.
template <typename T>
Break BreakAt(const T* text, uint32_t i, uint32_t end)
{
    // A CR at the last index before end counts as lone even if an LF follows outside the range.
    if (text[i] == '\r') {
        return (i + 1 < end && text[i + 1] == '\n') ? Break::Pair : Break::LoneCr;
    }
    return text[i] == '\n' ? Break::LoneLf : Break::None;
}

template <typename T>
void CountLineEnds(VqLineEndCount* count, const T* text, uint32_t n)
{
    // A null count ends the work at once. Otherwise the counters are cleared before text is
    // checked, so a null text leaves zeros and not old values.
    if (count == nullptr) {
        return;
    }
    *count = VqLineEndCount{};
    if (text == nullptr) {
        return;
    }
    for (uint32_t i = 0; i < n && text[i] != 0; ++i) {
        switch (BreakAt(text, i, n)) {
        // This continue belongs to the for loop and passes over uTotal, while the breaks below
        // leave only the switch and reach it.
        case Break::None: continue;
        case Break::LoneCr: ++count->uCr; break;
        case Break::LoneLf: ++count->uLf; break;
        case Break::Pair:
            ++count->uCrLf;
            ++i;
            break;
        }
        ++count->uTotal;
    }
}

// Indexed directly by VqLineEndKind, so the rows must keep the order of its values. count tells
// how many units to write, because the pair leaves no room for a 0.
const struct {
    char16_t units[2];
    uint32_t count;
} kLineEnds[] = {
    {{'\r', 0}, 1},    // VQLINEEND_CR
    {{'\n', 0}, 1},    // VQLINEEND_LF
    {{'\r', '\n'}, 2}, // VQLINEEND_CRLF
};

// Walks n + 1 units (or up to the terminator) and gives the size in bytes of the result; writes it
// too when dst is set. The caller has checked the kind.
template <typename T>
uint32_t ConvertLineEnds(T* dst, int kind, const T* src, uint32_t n)
{
    const auto& ending = kLineEnds[kind];
    // The extra unit is normally the terminator. For kNoLimit the sum would wrap to 0 and nothing
    // would be converted.
    uint32_t end = n < kNoLimit ? n + 1 : n;
    uint32_t out = 0;
    for (uint32_t i = 0; i < end; ++i) {
        Break b = BreakAt(src, i, end);
        if (b == Break::None) {
            if (dst != nullptr) {
                dst[out] = src[i];
            }
            ++out;
            // Tested after the unit was stored and counted, so the terminator belongs to the
            // output and to the returned size.
            if (src[i] == 0) {
                break;
            }
            continue;
        }
        // One break may grow from one unit to two, so dst can need more room than src takes;
        // LineEndSize tells how much.
        for (uint32_t k = 0; k < ending.count; ++k) {
            if (dst != nullptr) {
                dst[out] = T(ending.units[k]);
            }
            ++out;
        }
        if (b == Break::Pair) {
            // Passes the LF of the pair, which would otherwise be converted a second time as a
            // lone one.
            ++i;
        }
    }
    return out * uint32_t(sizeof(T));
}

// Guards the index into kLineEnds; the kind arrives as a plain int, so negative values have to be
// turned away too.
bool IsLineEndKind(int kind) { return kind >= 0 && kind < int(sizeof(kLineEnds) / sizeof(kLineEnds[0])); }

template <typename T>
uint32_t Convert(T* dst, int kind, const T* src, uint32_t n)
{
    // A null dst is refused here because ConvertLineEnds would take it as a request to measure and
    // return a size with nothing written.
    if (!IsLineEndKind(kind) || dst == nullptr || src == nullptr || n == 0) {
        return 0;
    }
    return ConvertLineEnds(dst, kind, src, n);
}

template <typename T>
uint32_t LineEndSize(int kind, const T* text, uint32_t n)
{
    if (!IsLineEndKind(kind) || text == nullptr || n == 0) {
        return 0;
    }
    // Same walk as the conversion, so both give the same size for the same input. T is spelled out
    // because it cannot be deduced from nullptr.
    return ConvertLineEnds<T>(nullptr, kind, text, n);
}

// ---- [numbers] ----

bool IsBlank(char16_t u) { return u == ' ' || (u >= 9 && u <= 13); }

// 0-35 for 0-9, A-Z and a-z; 36 for anything else, which is no digit in any base.
uint32_t DigitValue(char16_t u)
{
    if (u >= '0' && u <= '9') return u - '0';
    if (u >= 'A' && u <= 'Z') return u - 'A' + 10;
    if (u >= 'a' && u <= 'z') return u - 'a' + 10;
    return 36;
}

// The 36 that DigitValue gives for a non-digit is not below any base accepted here, so one
// comparison with the base ends a number.
bool IsBase(int base) { return base >= 2 && base <= 36; }

// Widens the 8-bit digits of the log's integer texts, which follow the same rules.
char16_t* WidenDigits(const char* digits, char16_t* dst)
{
    uint32_t i = 0;
    // The test looks at the digit just stored, so the terminator is copied before the loop ends.
    do {
        dst[i] = char16_t(uint8_t(digits[i]));
    } while (digits[i++] != 0);
    return dst;
}

// Skips blanks and takes a sign; returns the index after them.
uint32_t SkipBlanksAndSign(const char16_t* text, uint32_t n, bool* negative)
{
    uint32_t i = 0;
    while (i < n && IsBlank(text[i])) {
        ++i;
    }
    *negative = false;
    // Takes one sign at most: "+-5" leaves the '-' in front of the digits, and the integer parser
    // then returns 0.
    if (i < n && (text[i] == '+' || text[i] == '-')) {
        *negative = text[i] == '-';
        ++i;
    }
    return i;
}

// Exponents beyond this only take a float to 0 or infinity; stop counting there.
constexpr int kExponentCap = 128;

const struct {
    char16_t code;
    char16_t unit;
} kEscapes[] = {
    {'a', 7}, {'b', 8}, {'f', 12}, {'n', 10}, {'r', 13}, {'t', 9}, {'v', 11}, {'"', '"'}, {'\'', '\''}, {'\\', '\\'},
};

// *unit is written only on a match, so the result must be checked before it is read.
bool Unescaped(char16_t code, char16_t* unit)
{
    for (const auto& e : kEscapes) {
        if (e.code == code) {
            *unit = e.unit;
            return true;
        }
    }
    return false;
}

} // namespace

// ---- 8-bit text ----

uint32_t VqStrLen(const char* text) { return Len(text); }
uint32_t VqStrSize(const char* text) { return Len(text) + 1; }
char* VqStrCopy(char* dst, const char* src) { return Copy(dst, src); }
char* VqStrCopyN(char* dst, const char* src, uint32_t n) { return CopyN(dst, src, n); }
char* VqStrAppend(char* dst, const char* src) { return AppendN(dst, src, kNoLimit); }
char* VqStrAppendN(char* dst, const char* src, uint32_t n) { return AppendN(dst, src, n); }
int VqStrCompare(const char* a, const char* b) { return Compare(a, b, kNoLimit, false, CmpResult::Sign); }
int VqStrCompareN(const char* a, const char* b, uint32_t n) { return Compare(a, b, n, false, CmpResult::Sign); }
// The int is cut to a char, so 256 searches for 0, just as 0 itself does.
char* VqStrFindChar(const char* text, int unit) { return FindChar(text, char(unit)); }
char* VqStrFindLastChar(const char* text, int unit) { return FindLastChar(text, char(unit)); }
char* VqStrFind(const char* text, const char* pattern) { return Find(text, pattern, false); }
char* VqStrFindAny(const char* text, const char* set) { return FindAny(text, set); }
char* VqStrSkipSet(const char* text, const char* set) { return SkipSet(text, set); }
uint32_t VqStrSpan(const char* text, const char* set) { return Run(text, set, true); }
uint32_t VqStrCSpan(const char* text, const char* set) { return Run(text, set, false); }
char* VqStrToken(char* text, const char* delims) { return Token(text, delims, g_strTokenPos); }
char* VqStrReverse(char* text) { return Reverse(text); }
char* VqStrSet(char* text, int unit) { return SetN(text, char(unit), kNoLimit); }
char* VqStrSetN(char* text, int unit, uint32_t n) { return SetN(text, char(unit), n); }
int VqStrBomSize(const char*, uint32_t) { return -1; }
void VqStrCountLineEnds(VqLineEndCount* count, const char* text, uint32_t n) { CountLineEnds(count, text, n); }
uint32_t VqStrConvertLineEnds(char* dst, int kind, const char* src, uint32_t n) { return Convert(dst, kind, src, n); }
uint32_t VqStrLineEndSize(int kind, const char* text, uint32_t n) { return LineEndSize(kind, text, n); }

// ---- 16-bit text ----

uint32_t VqWideLen(const char16_t* text) { return Len(text); }
// Two bytes for each unit, terminator included: a text of 2 units gives 6, where the 8-bit form
// gives 3.
uint32_t VqWideSize(const char16_t* text) { return Len(text) * 2 + 2; }
char16_t* VqWideCopy(char16_t* dst, const char16_t* src) { return Copy(dst, src); }
char16_t* VqWideCopyN(char16_t* dst, const char16_t* src, uint32_t n) { return CopyN(dst, src, n); }
char16_t* VqWideAppend(char16_t* dst, const char16_t* src) { return AppendN(dst, src, kNoLimit); }
char16_t* VqWideAppendN(char16_t* dst, const char16_t* src, uint32_t n) { return AppendN(dst, src, n); }

int VqWideCompare(const char16_t* a, const char16_t* b)
{
    return Compare(a, b, kNoLimit, false, CmpResult::Difference);
}

int VqWideCompareN(const char16_t* a, const char16_t* b, uint32_t n)
{
    return Compare(a, b, n, false, CmpResult::Difference);
}

int VqWideCompareNoCase(const char16_t* a, const char16_t* b)
{
    return Compare(a, b, kNoLimit, true, CmpResult::Difference);
}

int VqWideCompareNoCaseN(const char16_t* a, const char16_t* b, uint32_t n)
{
    return Compare(a, b, n, true, CmpResult::Difference);
}

char16_t* VqWideFindChar(const char16_t* text, char16_t unit) { return FindChar(text, unit); }
char16_t* VqWideFindLastChar(const char16_t* text, char16_t unit) { return FindLastChar(text, unit); }
char16_t* VqWideFind(const char16_t* text, const char16_t* pattern) { return Find(text, pattern, true); }
char16_t* VqWideFindAny(const char16_t* text, const char16_t* set) { return FindAny(text, set); }
char16_t* VqWideSkipSet(const char16_t* text, const char16_t* set) { return SkipSet(text, set); }
uint32_t VqWideSpan(const char16_t* text, const char16_t* set) { return Run(text, set, true); }
uint32_t VqWideCSpan(const char16_t* text, const char16_t* set) { return Run(text, set, false); }
char16_t* VqWideToken(char16_t* text, const char16_t* delims) { return Token(text, delims, g_wideTokenPos); }
char16_t* VqWideReverse(char16_t* text) { return Reverse(text); }
char16_t* VqWideSet(char16_t* text, char16_t unit) { return SetN(text, unit, kNoLimit); }
char16_t* VqWideSetN(char16_t* text, char16_t unit, uint32_t n) { return SetN(text, unit, n); }

char16_t* VqWideUpper(char16_t* text)
{
    for (char16_t* p = text; *p != 0; ++p) {
        if (*p >= 'a' && *p <= 'z') {
            *p = char16_t(*p - ('a' - 'A'));
        }
    }
    return text;
}

char16_t* VqWideLower(char16_t* text)
{
    for (char16_t* p = text; *p != 0; ++p) {
        *p = char16_t(LowerCode(*p));
    }
    return text;
}

int VqWideHasBom(const char16_t* text, uint32_t size)
{
    // size is in bytes, so 2 means one whole unit; it is tested before text[0] is read.
    return text != nullptr && size >= 2 && (text[0] == 0xFEFF || text[0] == 0xFFFE) ? 1 : 0;
}

int VqWideBomSize(const char16_t* text, uint32_t size) { return VqWideHasBom(text, size) * 2; }

void VqWideCountLineEnds(VqLineEndCount* count, const char16_t* text, uint32_t n) { CountLineEnds(count, text, n); }

uint32_t VqWideConvertLineEnds(char16_t* dst, int kind, const char16_t* src, uint32_t n)
{
    return Convert(dst, kind, src, n);
}

uint32_t VqWideLineEndSize(int kind, const char16_t* text, uint32_t n) { return LineEndSize(kind, text, n); }

// ---- numbers ----

char16_t* VqUnsignedToWide(uint32_t value, char16_t* dst, int base)
{
    if (dst == nullptr || !IsBase(base)) {
        return nullptr;
    }
    // Base 2 gives the longest text, 32 digits and a terminator.
    char digits[34];
    return WidenDigits(VqUIntToStr(value, digits, base), dst);
}

char16_t* VqSignedToWide(int32_t value, char16_t* dst, int base)
{
    if (dst == nullptr || !IsBase(base)) {
        return nullptr;
    }
    char digits[34];
    return WidenDigits(VqIntToStr(value, digits, base), dst);
}

int32_t VqWideToInt(const char16_t* text, int base) { return VqWideToIntN(text, kNoLimit, base); }

int32_t VqWideToIntN(const char16_t* text, uint32_t n, int base)
{
    if (text == nullptr || n == 0 || !IsBase(base)) {
        return 0;
    }
    bool negative;
    uint32_t i = SkipBlanksAndSign(text, n, &negative);
    // Unsigned, so too many digits wrap modulo 2^32 instead of overflowing a signed type:
    // "4294967296" gives 0.
    uint32_t value = 0;
    for (; i < n; ++i) {
        uint32_t d = DigitValue(text[i]);
        if (d >= uint32_t(base)) {
            break;
        }
        value = value * uint32_t(base) + d;
    }
    // Subtracting from 0 negates modulo 2^32: 1 becomes 0xFFFFFFFF, which reads as -1.
    return int32_t(negative ? 0u - value : value);
}

float VqWideToFloat(const char16_t* text) { return VqWideToFloatN(text, kNoLimit); }

float VqWideToFloatN(const char16_t* text, uint32_t n)
{
    if (text == nullptr || n == 0) {
        return 0.0f;
    }
    bool negative;
    uint32_t i = SkipBlanksAndSign(text, n, &negative);
    float value = 0.0f;
    for (; i < n && DigitValue(text[i]) < 10; ++i) {
        value = value * 10.0f + float(DigitValue(text[i]));
    }
    // The exponent is parsed inside this branch, so the point alone opens the way to it: "1.e3"
    // gives 1000, while "1e3" stops at 1.
    if (i < n && text[i] == '.') {
        float weight = 0.1f;
        for (++i; i < n && DigitValue(text[i]) < 10; ++i) {
            value += float(DigitValue(text[i])) * weight;
            weight *= 0.1f;
        }
        if (i < n && (text[i] == 'e' || text[i] == 'E')) {
            ++i;
            while (i < n && IsBlank(text[i])) {
                ++i;
            }
            bool negativeExp = false;
            if (i < n && (text[i] == '+' || text[i] == '-')) {
                negativeExp = text[i] == '-';
                ++i;
            }
            int exponent = 0;
            for (; i < n && DigitValue(text[i]) < 10; ++i) {
                // Later digits are still consumed but no longer added. The largest value reached
                // is 127 * 10 + 9 = 1279, so the int cannot overflow.
                if (exponent < kExponentCap) {
                    exponent = exponent * 10 + int(DigitValue(text[i]));
                }
            }
            for (int k = 0; k < exponent && k < kExponentCap; ++k) {
                value *= negativeExp ? 0.1f : 10.0f;
            }
        }
    }
    return negative ? -value : value;
}

char16_t* VqFloatToWide(float value, uint32_t n, char16_t* dst)
{
    if (n == 0 || dst == nullptr) {
        return nullptr;
    }
    char16_t* p = dst;
    // Points at the last of the n + 1 units. put never moves p beyond it, so there is room for the
    // terminator at each exit.
    char16_t* const end = dst + n;
    auto put = [&](char16_t u) {
        if (p < end) {
            *p++ = u;
        }
    };
    auto putText = [&](const char* s) {
        while (*s != 0) {
            put(char16_t(*s++));
        }
    };
    double v = value; // exact; the digits below are computed on it
    // NaN and infinity must leave before the digit loops, which need a finite value.
    if (std::isnan(v)) {
        putText("nan");
        *p = 0;
        return dst;
    }
    // Negative zero is not below 0 and therefore prints without a sign.
    if (v < 0) {
        put('-');
        v = -v;
    }
    if (std::isinf(v)) {
        putText("inf");
        *p = 0;
        return dst;
    }
    double whole = std::floor(v);
    double fraction = v - whole;
    char16_t digits[48]; // a float's integer part has at most 39 digits
    int count = 0;
    // Runs at least once, so a value below 1 still gets its "0". The digits arrive lowest first
    // and the next loop puts them out in reverse.
    do {
        digits[count++] = char16_t('0' + int(std::fmod(whole, 10.0)));
        whole = std::floor(whole / 10.0);
    } while (whole >= 1.0 && count < 48);
    while (count > 0) {
        put(digits[--count]);
    }
    if (p == end) {
        *p = 0;
        return dst;
    }
    *p++ = '.';
    char16_t* const firstDecimal = p;
    // Each pass moves the next decimal digit in front of the point: 0.25 gives 2, then 5, and
    // leaves 0. A whole number gets its single "0" from the first pass; when the point took the
    // last place, put drops the digit.
    do {
        fraction *= 10.0;
        int d = int(fraction);
        fraction -= d;
        put(char16_t('0' + d));
    } while (fraction != 0.0 && p < end);
    // Zeros remain when the digits were cut at n: 0.1f with n = 8 is "0.100000" here and becomes
    // "0.1". The first decimal is kept.
    while (p > firstDecimal + 1 && p[-1] == '0') {
        --p;
    }
    *p = 0;
    return dst;
}

uint32_t VqWideUnescape(char16_t* dst, const char16_t* src, const char16_t** errorAt)
{
    return VqWideUnescapeN(dst, src, kNoLimit, errorAt);
}

uint32_t VqWideUnescapeN(char16_t* dst, const char16_t* src, uint32_t n, const char16_t** errorAt)
{
    // Cleared before anything else, so a pointer left from an earlier call cannot be taken for an
    // error.
    if (errorAt != nullptr) {
        *errorAt = nullptr;
    }
    // dst is not touched on this path and gets no terminator.
    if (src == nullptr) {
        return 0;
    }
    uint32_t out = 0;
    auto emit = [&](char16_t u) {
        if (dst != nullptr) {
            dst[out] = u;
        }
        ++out;
    };
    uint32_t i = 0;
    while (i < n && src[i] != 0) {
        if (src[i] != '\\') {
            emit(src[i++]);
            continue;
        }
        // A backslash with nothing after it is reported at itself, any other bad escape at its code.
        bool last = i + 1 >= n || src[i + 1] == 0;
        char16_t unit;
        // last is tested first, so src[i + 1] is read only when it lies within n and is not the
        // terminator.
        if (!last && Unescaped(src[i + 1], &unit)) {
            emit(unit);
            i += 2;
            continue;
        }
        if (errorAt != nullptr) {
            *errorAt = src + (last ? i : i + 1);
            break;
        }
        // Drops the backslash together with its code, or a trailing backslash alone, which also
        // ends the loop.
        i += last ? 1 : 2;
    }
    if (dst != nullptr) {
        // Reached after an error too, so dst holds the terminated text decoded up to the bad
        // escape. Two source units give at most one here, so the source length plus one unit is
        // enough room.
        dst[out] = 0;
    }
    return out;
}
