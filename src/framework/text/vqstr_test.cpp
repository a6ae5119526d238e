// vqstr_test.cpp -- the string routines, each table run through the 8-bit and the 16-bit forms
#include "framework/text/vqstr.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <string>
#include <type_traits>

namespace {

// Means "no limit" in the tables. The compare, integer and float tests run such rows through the
// unlimited form as well as the one that takes n.
constexpr uint32_t kAll = UINT32_MAX;

// The two forms of each routine under one name, so one typed test covers both.
template <typename T>
struct Fns;

// auto lets each pointer keep the signature of its routine, so FindChar takes an int here and a
// char16_t in the other version. The tests pass a T, which converts to either.
template <>
struct Fns<char> {
    static constexpr auto Len = VqStrLen;
    static constexpr auto Size = VqStrSize;
    static constexpr auto Copy = VqStrCopy;
    static constexpr auto CopyN = VqStrCopyN;
    static constexpr auto Append = VqStrAppend;
    static constexpr auto AppendN = VqStrAppendN;
    static constexpr auto Compare = VqStrCompare;
    static constexpr auto CompareN = VqStrCompareN;
    static constexpr auto FindChar = VqStrFindChar;
    static constexpr auto FindLastChar = VqStrFindLastChar;
    static constexpr auto Find = VqStrFind;
    static constexpr auto FindAny = VqStrFindAny;
    static constexpr auto SkipSet = VqStrSkipSet;
    static constexpr auto Span = VqStrSpan;
    static constexpr auto CSpan = VqStrCSpan;
    static constexpr auto Token = VqStrToken;
    static constexpr auto Reverse = VqStrReverse;
    static constexpr auto Set = VqStrSet;
    static constexpr auto SetN = VqStrSetN;
    static constexpr auto CountLineEnds = VqStrCountLineEnds;
    static constexpr auto ConvertLineEnds = VqStrConvertLineEnds;
    static constexpr auto LineEndSize = VqStrLineEndSize;
};

// Must offer the same names as the char version, because the typed tests are compiled against
// both. Routines with no 8-bit counterpart here, such as the caseless compares and the number
// parsers, have plain tests further down.
template <>
struct Fns<char16_t> {
    static constexpr auto Len = VqWideLen;
    static constexpr auto Size = VqWideSize;
    static constexpr auto Copy = VqWideCopy;
    static constexpr auto CopyN = VqWideCopyN;
    static constexpr auto Append = VqWideAppend;
    static constexpr auto AppendN = VqWideAppendN;
    static constexpr auto Compare = VqWideCompare;
    static constexpr auto CompareN = VqWideCompareN;
    static constexpr auto FindChar = VqWideFindChar;
    static constexpr auto FindLastChar = VqWideFindLastChar;
    static constexpr auto Find = VqWideFind;
    static constexpr auto FindAny = VqWideFindAny;
    static constexpr auto SkipSet = VqWideSkipSet;
    static constexpr auto Span = VqWideSpan;
    static constexpr auto CSpan = VqWideCSpan;
    static constexpr auto Token = VqWideToken;
    static constexpr auto Reverse = VqWideReverse;
    static constexpr auto Set = VqWideSet;
    static constexpr auto SetN = VqWideSetN;
    static constexpr auto CountLineEnds = VqWideCountLineEnds;
    static constexpr auto ConvertLineEnds = VqWideConvertLineEnds;
    static constexpr auto LineEndSize = VqWideLineEndSize;
};

// The bytes of s (n of them, or up to its terminator) as units of T.
template <typename T>
std::basic_string<T> Units(const char* s, size_t n = std::string::npos)
{
    // Without a count the text ends at its first 0. Literals with zeros inside need the count: for
    // "ab\0XXXX" strlen would give 2 and lose the rest.
    if (n == std::string::npos) {
        n = strlen(s);
    }
    std::basic_string<T> out;
    for (size_t i = 0; i < n; ++i) {
        // Going through uint8_t turns the byte 0xFF into the unit 0x00FF; where char is signed, a
        // direct conversion to char16_t would give 0xFFFF.
        out += T(uint8_t(s[i]));
    }
    return out;
}

// Selects the expected column in tables where the 8-bit and 16-bit forms answer differently.
template <typename T>
constexpr bool kNarrow = std::is_same_v<T, char>;

// An empty fixture that only carries the type parameter: each typed test on it runs once with char
// and once with char16_t.
template <typename T>
class VqStrBoth : public ::testing::Test {
};
using UnitTypes = ::testing::Types<char, char16_t>;
TYPED_TEST_SUITE(VqStrBoth, UnitTypes);

TYPED_TEST(VqStrBoth, LengthAndSize)
{
    using T = TypeParam;
    const struct {
        const char* text;
        uint32_t len;
    } cases[] = {{"", 0}, {"a", 1}, {"hello", 5}, {"\x82\xa0\x82\xa2", 4}};
    for (const auto& c : cases) {
        auto text = Units<T>(c.text);
        EXPECT_EQ(Fns<T>::Len(text.c_str()), c.len) << c.text;
        // Size is in bytes, so "hello" must give 6 for char and 12 for char16_t.
        EXPECT_EQ(Fns<T>::Size(text.c_str()), (c.len + 1) * sizeof(T)) << c.text;
    }
}

// Each row edits an 8-unit buffer; the buffers are written as 7 visible characters plus the
// literal's terminator, with X marking units that must stay untouched.
TYPED_TEST(VqStrBoth, CopyAppendFillReverse)
{
    using T = TypeParam;
    // A failure prints the operation as its number, counted from 0 in this order, so "op 3" is
    // AppendN.
    enum Op { Copy, CopyN, Append, AppendN, Set, SetN, Reverse };
    const struct {
        Op op;
        const char* before;
        const char* src; // the unit for Set / SetN
        uint32_t n;
        const char* after;
    } cases[] = {
        {Copy, "XXXXXXX", "ab", 0, "ab\0XXXX"},     {CopyN, "XXXXXXX", "ab", 5, "ab\0\0\0XX"}, // zero-filled up to n
        {CopyN, "XXXXXXX", "abcdef", 3, "abcXXXX"}, // no terminator when the source is long
        {CopyN, "XXXXXXX", "ab", 0, "XXXXXXX"},     {Append, "ab\0XXXX", "cd", 0, "abcd\0XX"},
        {Append, "\0XXXXXX", "", 0, "\0XXXXXX"},    {AppendN, "ab\0XXXX", "cdef", 2, "abcd\0XX"},
        {AppendN, "ab\0XXXX", "cd", 9, "abcd\0XX"}, {AppendN, "ab\0XXXX", "cd", 0, "ab\0XXXX"},
        {Set, "abc\0XXX", "z", 0, "zzz\0XXX"},      {SetN, "abc\0XXX", "z", 2, "zzc\0XXX"},
        {SetN, "abc\0XXX", "z", 9, "zzz\0XXX"},     {Reverse, "abcd\0XX", "", 0, "dcba\0XX"},
        {Reverse, "abc\0XXX", "", 0, "cba\0XXX"},   {Reverse, "\0XXXXXX", "", 0, "\0XXXXXX"},
    };
    for (const auto& c : cases) {
        // The explicit 8 keeps the zeros inside the literal and its terminator. Each row gets a
        // fresh buffer, so no edit carries over to the next.
        auto buf = Units<T>(c.before, 8);
        auto src = Units<T>(c.src);
        T* dst = buf.data();
        T* result = nullptr;
        switch (c.op) {
        case Copy: result = Fns<T>::Copy(dst, src.c_str()); break;
        case CopyN: result = Fns<T>::CopyN(dst, src.c_str(), c.n); break;
        case Append: result = Fns<T>::Append(dst, src.c_str()); break;
        case AppendN: result = Fns<T>::AppendN(dst, src.c_str(), c.n); break;
        // Set and SetN take a single unit, so only the first one of src is passed.
        case Set: result = Fns<T>::Set(dst, src[0]); break;
        case SetN: result = Fns<T>::SetN(dst, src[0], c.n); break;
        case Reverse: result = Fns<T>::Reverse(dst); break;
        }
        // The routines must return the start of the buffer, not the place where they stopped
        // writing.
        EXPECT_EQ(result, dst);
        // Compares all 8 units and not just the text up to its 0, so a write beyond the expected
        // end shows up as a lost X.
        EXPECT_EQ(buf, Units<T>(c.after, 8)) << "op " << c.op << " on " << c.before << " with " << c.src;
    }
}

TYPED_TEST(VqStrBoth, CompareGivesSignOrDifference)
{
    using T = TypeParam;
    const struct {
        const char* a;
        const char* b;
        uint32_t n;
        int narrow; // -1, 0 or 1
        int wide;   // difference of the units
    } cases[] = {
        {"abc", "abc", kAll, 0, 0},
        {"abc", "abd", kAll, -1, 'c' - 'd'},
        {"abz", "abc", kAll, 1, 'z' - 'c'},
        {"ab", "abc", kAll, -1, -'c'},
        {"", "", kAll, 0, 0},
        {"\xff", "a", kAll, 1, 0xff - 'a'}, // bytes compare unsigned
        {"abcX", "abcY", 3, 0, 0},
        {"abcX", "abcY", 4, -1, 'X' - 'Y'},
        {"a", "b", 0, 0, 0},
        {"ab", "ab", 10, 0, 0},
    };
    for (const auto& c : cases) {
        auto a = Units<T>(c.a);
        auto b = Units<T>(c.b);
        // The two columns agree in sign but not in size: "abz" against "abc" is 1 in the 8-bit
        // form and 'z' - 'c' = 23 in the 16-bit form.
        int want = kNarrow<T> ? c.narrow : c.wide;
        // Compare has no n, so only rows without a limit can go through it.
        if (c.n == kAll) {
            EXPECT_EQ(Fns<T>::Compare(a.c_str(), b.c_str()), want) << c.a << " vs " << c.b;
        }
        // Rows with kAll run here too, which shows that the largest n behaves like no limit.
        EXPECT_EQ(Fns<T>::CompareN(a.c_str(), b.c_str(), c.n), want) << c.a << " vs " << c.b << " n " << c.n;
    }

    // Equal texts shorter than n: nothing past the common terminator counts.
    auto a = Units<T>("ab\0x", 4);
    // The given length of 4 keeps the unit behind the 0 in the string; it is the only place where
    // the two texts differ.
    auto b = Units<T>("ab\0y", 4);
    EXPECT_EQ(Fns<T>::CompareN(a.c_str(), b.c_str(), 4), 0);
}

TYPED_TEST(VqStrBoth, Searches)
{
    using T = TypeParam;
    // Failures print these as numbers from 0, so "op 4" is SkipSet.
    enum Op { FindChar, FindLastChar, Find, FindAny, SkipSet, Span, CSpan };
    // No offset or count is negative, so -1 can stand for a null result in the same column.
    constexpr int kNull = -1;
    const struct {
        Op op;
        const char* text;
        const char* arg; // the unit for FindChar / FindLastChar ("" searches for 0)
        int narrow;      // offset of the result, kNull, or the count for Span / CSpan
        int wide;
    } cases[] = {
        {FindChar, "hello", "l", 2, 2},
        {FindChar, "hello", "", 5, 5}, // 0 finds the terminator
        {FindChar, "hello", "z", kNull, kNull},
        {FindLastChar, "hello", "l", 3, 3},
        {FindLastChar, "hello", "h", 0, 0}, // a match in the first unit
        {FindLastChar, "", "", 0, 0},       // the terminator of an empty text
        {FindLastChar, "abc", "", 3, 3},
        {FindLastChar, "abc", "z", kNull, kNull},
        {Find, "hello world", "o w", 4, 4},
        {Find, "aaab", "aab", 1, 1},
        {Find, "abc", "abcd", kNull, kNull},
        {Find, "", "a", kNull, kNull},
        {Find, "hello", "", 0, kNull}, // only the 16-bit form refuses an empty pattern
        {Find, "", "", 0, kNull},
        {FindAny, "hello", "ol", 2, 2},
        {FindAny, "hello", "xyz", kNull, kNull},
        {FindAny, "", "a", kNull, kNull},
        {SkipSet, "  x y", " ", 2, 2},
        {SkipSet, "aaa", "a", kNull, kNull},
        {SkipSet, "", "a", kNull, kNull},
        {SkipSet, "abc", "", 0, 0},
        {Span, "abcabcx", "cba", 6, 6},
        {Span, "xabc", "abc", 0, 0},
        {Span, "", "abc", 0, 0},
        {CSpan, "abc;def", ";,", 3, 3},
        {CSpan, "abc", "", 3, 3},
        {CSpan, ";abc", ";", 0, 0},
    };
    for (const auto& c : cases) {
        auto text = Units<T>(c.text);
        // For an empty arg, arg[0] is the string's own terminator, which may be read; that is how
        // a row searches for 0.
        auto arg = Units<T>(c.arg);
        const T* t = text.c_str();
        const T* found = nullptr;
        int got = 0;
        switch (c.op) {
        case FindChar: found = Fns<T>::FindChar(t, arg[0]); break;
        case FindLastChar: found = Fns<T>::FindLastChar(t, arg[0]); break;
        case Find: found = Fns<T>::Find(t, arg.c_str()); break;
        case FindAny: found = Fns<T>::FindAny(t, arg.c_str()); break;
        case SkipSet: found = Fns<T>::SkipSet(t, arg.c_str()); break;
        case Span: got = int(Fns<T>::Span(t, arg.c_str())); break;
        case CSpan: got = int(Fns<T>::CSpan(t, arg.c_str())); break;
        }
        // Span and CSpan have already put their count into got. The other operations return a
        // pointer, which becomes an offset from the start so that one table serves both kinds.
        if (c.op != Span && c.op != CSpan) {
            got = found != nullptr ? int(found - t) : kNull;
        }
        EXPECT_EQ(got, kNarrow<T> ? c.narrow : c.wide)
            << "op " << c.op << " on '" << c.text << "' with '" << c.arg << "'";
    }
}

TYPED_TEST(VqStrBoth, TokensSplitInPlace)
{
    using T = TypeParam;
    // Has delimiters at the start, doubled in the middle and at the end; a splitter that returned
    // empty tokens would add extra bars to the result.
    auto text = Units<T>(",,ab,c;;d,");
    auto delims = Units<T>(",;");
    std::basic_string<T> seen;
    // Only the first call names the text, the later ones pass null to go on from the saved
    // position. data() is used because the routine writes zeros into the string.
    for (T* tok = Fns<T>::Token(text.data(), delims.c_str()); tok != nullptr;
         tok = Fns<T>::Token(nullptr, delims.c_str())) {
        seen += tok;
        // Marks where each token ends, so a wrong split such as "a" and "bc" cannot pass for "ab"
        // and "c".
        seen += T('|');
    }
    EXPECT_EQ(seen, Units<T>("ab|c|d|"));
    // The loop has already received one null. A second one shows that the saved position rests on
    // the terminator and does not move past it.
    EXPECT_EQ(Fns<T>::Token(nullptr, delims.c_str()), nullptr); // stays at the end

    // Nothing but delimiters: skipping them reaches the end of the text, so the very first call
    // returns null.
    auto blank = Units<T>(",;,");
    EXPECT_EQ(Fns<T>::Token(blank.data(), delims.c_str()), nullptr);
}

TEST(VqStr, EachTokenFormKeepsItsOwnPosition)
{
    // Arrays and not pointers to literals, since the tokens are cut by writing into them.
    char narrow[] = "a b c";
    char16_t wide[] = u"x y z";
    EXPECT_STREQ(VqStrToken(narrow, " "), "a");
    // Wrapped in a string so that the contents are compared and not the addresses.
    EXPECT_EQ(std::u16string(VqWideToken(wide, u" ")), u"x");
    // The 16-bit form has started a text of its own since the last 8-bit call; "b" comes back only
    // if that left the 8-bit position alone.
    EXPECT_STREQ(VqStrToken(nullptr, " "), "b");
    EXPECT_EQ(std::u16string(VqWideToken(nullptr, u" ")), u"y");
    EXPECT_STREQ(VqStrToken(nullptr, " "), "c");
    EXPECT_EQ(std::u16string(VqWideToken(nullptr, u" ")), u"z");
}

TYPED_TEST(VqStrBoth, LineEnds)
{
    using T = TypeParam;
    const struct {
        const char* text;
        uint32_t n;
        int kind;
        const char* converted;
        // Given apart from the text because the terminator is not part of each result. "a\nb\nc"
        // with n = 2 covers the three units a, LF and b, which become four with no 0 at the end.
        uint32_t units; // written by the conversion (the terminator when it is reached)
        VqLineEndCount count;
    } cases[] = {
        {"a\r\nb", 4, VQLINEEND_CR, "a\rb", 4, {0, 0, 1, 1}},
        {"a\r\nb", 4, VQLINEEND_CRLF, "a\r\nb", 5, {0, 0, 1, 1}},
        {"a\rb\nc\r\n", 7, VQLINEEND_LF, "a\nb\nc\n", 7, {1, 1, 1, 3}},
        {"\n\r", 2, VQLINEEND_CRLF, "\r\n\r\n", 5, {1, 1, 0, 2}},
        {"abc", 3, VQLINEEND_LF, "abc", 4, {0, 0, 0, 0}},
        {"a\nb\nc", 2, VQLINEEND_CRLF, "a\r\nb", 4, {0, 1, 0, 1}}, // n + 1 units, no terminator reached
        {"a\n", 9, VQLINEEND_CRLF, "a\r\n", 4, {0, 1, 0, 1}},      // the terminator ends a long n
    };
    for (const auto& c : cases) {
        auto text = Units<T>(c.text);
        // Cutting the literal at units takes in its own 0 where the conversion is expected to
        // write one: "a\rb" with 4 units is compared including the terminator.
        auto want = Units<T>(c.converted, c.units);
        // Sixteen units are more than any row writes, and the X filling shows how far the
        // conversion went.
        std::basic_string<T> out(16, T('X'));
        uint32_t size = Fns<T>::ConvertLineEnds(out.data(), c.kind, text.c_str(), c.n);
        // The routine returns bytes, so the same row gives twice the number in the 16-bit run.
        EXPECT_EQ(size, c.units * sizeof(T)) << c.text;
        EXPECT_EQ(out.substr(0, c.units), want) << c.text;
        // The first unit after the result must still hold its X.
        EXPECT_EQ(out[c.units], T('X')) << c.text;
        // Measuring and converting have to agree, as a caller may size its buffer with the first
        // before calling the second.
        EXPECT_EQ(Fns<T>::LineEndSize(c.kind, text.c_str(), c.n), size) << c.text;

        // Starts from values other than zero, so a routine that added to the old counters would
        // fail.
        VqLineEndCount count = {9, 9, 9, 9};
        // Counting looks at n units where the conversion looks at n + 1, yet both get the same n
        // from the row.
        Fns<T>::CountLineEnds(&count, text.c_str(), c.n);
        EXPECT_EQ(count.uCr, c.count.uCr) << c.text;
        EXPECT_EQ(count.uLf, c.count.uLf) << c.text;
        EXPECT_EQ(count.uCrLf, c.count.uCrLf) << c.text;
        EXPECT_EQ(count.uTotal, c.count.uTotal) << c.text;
    }
}

TYPED_TEST(VqStrBoth, LineEndsRefuseBadArguments)
{
    using T = TypeParam;
    auto text = Units<T>("a\nb");
    std::basic_string<T> out(8, T('X'));
    // 3 is the first value past VQLINEEND_CRLF and -1 the last one before VQLINEEND_CR, so both
    // edges of the range are tried.
    EXPECT_EQ(Fns<T>::ConvertLineEnds(out.data(), 3, text.c_str(), 3), 0u);
    EXPECT_EQ(Fns<T>::ConvertLineEnds(out.data(), -1, text.c_str(), 3), 0u);
    EXPECT_EQ(Fns<T>::ConvertLineEnds(out.data(), 0, nullptr, 3), 0u);
    EXPECT_EQ(Fns<T>::ConvertLineEnds(out.data(), 0, text.c_str(), 0), 0u);
    // A missing destination is an error for the conversion; only LineEndSize measures without one.
    EXPECT_EQ(Fns<T>::ConvertLineEnds(nullptr, 0, text.c_str(), 3), 0u);
    // Checked once after all the refused calls: none of them may have written to the buffer.
    EXPECT_EQ(out, std::basic_string<T>(8, T('X')));
    EXPECT_EQ(Fns<T>::LineEndSize(3, text.c_str(), 3), 0u);
    EXPECT_EQ(Fns<T>::LineEndSize(0, nullptr, 3), 0u);

    VqLineEndCount count = {9, 9, 9, 9};
    Fns<T>::CountLineEnds(&count, text.c_str(), 0);
    // The counters held 9 before the call, so zeros prove that the structure is cleared even when
    // there is nothing to count.
    EXPECT_EQ(count.uTotal + count.uLf, 0u);
    count = {9, 9, 9, 9};
    Fns<T>::CountLineEnds(&count, nullptr, 3);
    EXPECT_EQ(count.uTotal + count.uLf, 0u);
    Fns<T>::CountLineEnds(nullptr, text.c_str(), 3); // nothing to fill, no crash
}

TEST(VqStr, WideCaseAndCaselessCompare)
{
    // '@' and '[' stand next to 'A' and 'Z', '`' and '{' next to 'a' and 'z', so a range that is
    // off by one would change one of them. The unit 0x3042 lies outside ASCII and must stay as it
    // is.
    char16_t text[] = u"aZ09@[`{\x3042z";
    EXPECT_EQ(std::u16string(VqWideUpper(text)), u"AZ09@[`{\x3042Z");
    // Works on the text already changed by VqWideUpper, since both edit in place. The second
    // letter, 'Z' from the start, therefore ends as 'z'.
    EXPECT_EQ(std::u16string(VqWideLower(text)), u"az09@[`{\x3042z");

    const struct {
        const char16_t* a;
        const char16_t* b;
        uint32_t n;
        // Folding can turn the order round: '[' against 'A' is 91 - 97 = -6 once 'A' is lowered,
        // where the raw units would give 91 - 65 = 26.
        int expect;
    } cases[] = {
        {u"ABC", u"abc", kAll, 0},
        {u"abc", u"ABD", kAll, 'c' - 'd'},
        {u"[", u"A", kAll, '[' - 'a'}, // both sides lowered before the difference
        {u"HELLOx", u"helloY", 5, 0},
        {u"HELLOx", u"helloY", 6, 'x' - 'y'},
        {u"a", u"\x3042", kAll, 'a' - 0x3042},
    };
    for (const auto& c : cases) {
        if (c.n == kAll) {
            EXPECT_EQ(VqWideCompareNoCase(c.a, c.b), c.expect);
        }
        EXPECT_EQ(VqWideCompareNoCaseN(c.a, c.b, c.n), c.expect);
    }
}

TEST(VqStr, ByteOrderMarks)
{
    const char16_t le[] = {0xFEFF, 'a', 0};
    const char16_t be[] = {0xFFFE, 0};
    const char16_t none[] = {'a', 0};
    EXPECT_EQ(VqWideHasBom(le, 4), 1);
    EXPECT_EQ(VqWideBomSize(le, 4), 2);
    EXPECT_EQ(VqWideHasBom(be, 2), 1);
    // One byte is less than a unit, so the answer is 0 although the unit in memory does hold a
    // mark.
    EXPECT_EQ(VqWideHasBom(le, 1), 0);
    EXPECT_EQ(VqWideBomSize(le, 1), 0);
    EXPECT_EQ(VqWideHasBom(none, 4), 0);
    EXPECT_EQ(VqWideHasBom(nullptr, 4), 0);
    // The 8-bit form ignores its arguments, so it answers -1 whatever bytes the text starts with.
    EXPECT_EQ(VqStrBomSize("\xef\xbb\xbf", 3), -1);
}

TEST(VqStr, IntegerTexts)
{
    const struct {
        // Holds the 32-bit pattern, and isSigned picks the routine: 0xFFFFFFFF is printed in base
        // 10 as -1 by one and as 4294967295 by the other.
        uint32_t value;
        int base;
        bool isSigned;
        const char16_t* expect; // null: refused
    } cases[] = {
        {0x80000000u, 10, true, u"-2147483648"},
        {0xFFFFFFFFu, 16, true, u"ffffffff"}, // other bases print the pattern
        {0xFFFFFFFFu, 10, true, u"-1"},
        {0xFFFFFFFFu, 10, false, u"4294967295"},
        {5, 2, false, u"101"},
        {0, 2, true, u"0"},
        {35, 36, false, u"z"},
        {1, 1, false, nullptr},
        {1, 37, true, nullptr},
    };
    for (const auto& c : cases) {
        // Base 2 sets the upper limit with 32 digits and a terminator, which fits in 40 units.
        char16_t buf[40];
        const char16_t* got =
            c.isSigned ? VqSignedToWide(int32_t(c.value), buf, c.base) : VqUnsignedToWide(c.value, buf, c.base);
        if (c.expect == nullptr) {
            EXPECT_EQ(got, nullptr) << c.value << " base " << c.base;
        } else {
            // An assertion and not an expectation: the next line builds a string from the pointer,
            // which must not happen with null.
            ASSERT_EQ(got, buf);
            EXPECT_EQ(std::u16string(got), c.expect) << c.value << " base " << c.base;
        }
    }
    EXPECT_EQ(VqSignedToWide(1, nullptr, 10), nullptr);
    EXPECT_EQ(VqUnsignedToWide(1, nullptr, 10), nullptr);
}

TEST(VqStr, ParseIntegers)
{
    // The overflow rows follow from the bit patterns: 4294967295 is 0xFFFFFFFF and reads as -1,
    // 2147483648 is 0x80000000 and reads as INT32_MIN. "zZ" in base 36 is 35 * 36 + 35 = 1295,
    // with both letter cases worth 35.
    const struct {
        const char16_t* text;
        uint32_t n;
        int base;
        int32_t expect;
    } cases[] = {
        {u"  -42", kAll, 10, -42},
        {u"\t\n\v\f\r+17", kAll, 10, 17},
        {u"12x", kAll, 10, 12},
        {u"ff", kAll, 16, 255},
        {u"FF", kAll, 16, 255},
        {u"zZ", kAll, 36, 35 * 36 + 35},
        {u"19", kAll, 8, 1},
        {u"4294967295", kAll, 10, -1}, // 32-bit wrap-around
        {u"2147483648", kAll, 10, INT32_MIN},
        {u"-", kAll, 10, 0},
        {u"", kAll, 10, 0},
        {u"12", kAll, 1, 0},
        {u"12", kAll, 37, 0},
        {u"12345", 3, 10, 123},
        {u"-12", 1, 10, 0}, // the sign counts against n
        {u"-12", 2, 10, -1},
        {u"  5", 2, 10, 0},
        {u"5", 0, 10, 0},
    };
    for (const auto& c : cases) {
        // Used only for the failure message, where the units are narrowed one by one to make a
        // printable std::string.
        std::u16string text(c.text);
        if (c.n == kAll) {
            EXPECT_EQ(VqWideToInt(c.text, c.base), c.expect) << std::string(text.begin(), text.end());
        }
        EXPECT_EQ(VqWideToIntN(c.text, c.n, c.base), c.expect) << std::string(text.begin(), text.end()) << " n " << c.n;
    }
    EXPECT_EQ(VqWideToInt(nullptr, 10), 0);
}

TEST(VqStr, ParseFloats)
{
    // In the rows with exponent 99, repeated multiplication leaves the range of a float, upwards
    // to infinity and downwards to 0. The row with twenty nines must give the same as 99.
    const struct {
        const char16_t* text;
        uint32_t n;
        float expect;
    } cases[] = {
        {u"1.5", kAll, 1.5f},
        {u"  -2.25", kAll, -2.25f},
        {u"+3", kAll, 3.0f},
        {u"1.5e2", kAll, 150.0f},
        {u"2.5E 3", kAll, 2500.0f}, // white space may follow the E
        {u"4.0e-1", kAll, 0.4f},
        {u"1e5", kAll, 1.0f}, // no exponent without a fraction part
        {u"1.25x", kAll, 1.25f},
        {u".5", kAll, 0.5f},
        {u"", kAll, 0.0f},
        {u"123.5", 3, 123.0f},
        {u"7", 0, 0.0f},
        {u"1.0e99", kAll, INFINITY},
        {u"1.0e-99", kAll, 0.0f},
        {u"1.0e99999999999999999999", kAll, INFINITY}, // a huge exponent ends quickly
    };
    for (const auto& c : cases) {
        std::u16string text(c.text);
        if (c.n == kAll) {
            // Allows a difference of a few units in the last place. The parser works with 0.1f,
            // itself a rounded value, so exact equality cannot be asked of it.
            EXPECT_FLOAT_EQ(VqWideToFloat(c.text), c.expect) << std::string(text.begin(), text.end());
        }
        EXPECT_FLOAT_EQ(VqWideToFloatN(c.text, c.n), c.expect) << std::string(text.begin(), text.end());
    }
    EXPECT_EQ(VqWideToFloat(nullptr), 0.0f);
}

TEST(VqStr, FloatTexts)
{
    // The rows for 0.0f raise n one step at a time to show which character is lost first. In the
    // row for -0.5f the sign counts as a character, so '-' and '0' use up both places.
    const struct {
        float value;
        uint32_t n;
        const char16_t* expect;
    } cases[] = {
        {0.0f, 1, u"0"},
        {0.0f, 2, u"0."},
        {0.0f, 3, u"0.0"},
        {0.0f, 20, u"0.0"},
        {-0.0f, 20, u"0.0"},
        {1.5f, 20, u"1.5"},
        {-2.25f, 20, u"-2.25"},
        {5.0f, 20, u"5.0"},
        {16777215.0f, 20, u"16777215.0"},
        {0.1f, 40, u"0.100000001490116119384765625"}, // the float's exact binary fraction
        {0.1f, 8, u"0.1"},                            // cut at n, then trailing zeros dropped
        {-0.5f, 2, u"-0"},
        {123.0f, 2, u"12"},
    };
    for (const auto& c : cases) {
        // Room for n characters, the terminator and one guard unit, which the last check of the
        // loop expects to find unchanged.
        std::u16string buf(c.n + 2, u'X');
        ASSERT_EQ(VqFloatToWide(c.value, c.n, buf.data()), buf.data());
        // Read through c_str() so that the text ends at the written 0 and the X units behind it
        // are left out.
        EXPECT_EQ(std::u16string(buf.c_str()), c.expect) << c.value << " n " << c.n;
        EXPECT_EQ(buf[c.n + 1], u'X') << c.value << " n " << c.n; // n characters and a terminator at most
    }
    char16_t buf[8];
    EXPECT_EQ(VqFloatToWide(1.0f, 0, buf), nullptr);
    EXPECT_EQ(VqFloatToWide(1.0f, 4, nullptr), nullptr);
}

TEST(VqStr, Unescape)
{
    // Offsets into src are never negative, so -1 can stand for "no error reported".
    constexpr int kNone = -1;
    const struct {
        const char16_t* src;
        uint32_t n;
        // When false, a null errorAt is passed, which selects the mode that drops a bad escape and
        // goes on. The same source thus appears twice, giving "x" in one mode and "xy" in the
        // other.
        bool wantError;
        const char16_t* expect;
        int errorAt; // offset into src, or kNone
    } cases[] = {
        {u"a\\tb", kAll, true, u"a\tb", kNone},
        {u"\\a\\b\\f\\n\\r\\t\\v\\\"\\'\\\\", kAll, true, u"\a\b\f\n\r\t\v\"'\\", kNone},
        {u"x\\qy", kAll, true, u"x", 2}, // the unit after the backslash
        {u"x\\qy", kAll, false, u"xy", kNone},
        {u"ab\\", kAll, true, u"ab", 2}, // a trailing backslash is reported at itself
        {u"ab\\", kAll, false, u"ab", kNone},
        {u"a\\nb", 2, true, u"a", 1}, // the backslash is the last unit within n
        {u"a\\nb", 3, true, u"a\n", kNone},
        {u"", kAll, true, u"", kNone},
    };
    for (const auto& c : cases) {
        std::u16string src(c.src);
        std::u16string out(32, u'X');
        // Starts as a pointer to some other text, so the rows without an error pass only if the
        // routine resets it to null.
        const char16_t* errorAt = u"stale";
        const char16_t** errorOut = c.wantError ? &errorAt : nullptr;
        uint32_t count = c.n == kAll ? VqWideUnescape(out.data(), c.src, errorOut)
                                     : VqWideUnescapeN(out.data(), c.src, c.n, errorOut);
        std::u16string want(c.expect);
        EXPECT_EQ(count, want.size()) << std::string(src.begin(), src.end());
        // The extra unit is the terminator, which has to be there even when decoding stopped at a
        // bad escape.
        EXPECT_EQ(out.substr(0, want.size() + 1), want + u'\0') << std::string(src.begin(), src.end());
        if (c.wantError) {
            // The pointer is turned into an offset from c.src, the text that was passed in; src is
            // a copy at another address that serves only the messages.
            EXPECT_EQ(errorAt == nullptr ? kNone : int(errorAt - c.src), c.errorAt)
                << std::string(src.begin(), src.end());
        }
    }
    // The four units are a, tab, b and one backslash. With both pointers null nothing is written
    // and nothing is reported.
    EXPECT_EQ(VqWideUnescape(nullptr, u"a\\tb\\\\", nullptr), 4u); // counting only
}

} // namespace
