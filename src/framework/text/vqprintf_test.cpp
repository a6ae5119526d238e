// vqprintf_test.cpp -- the 16-bit formatter's conversions, its buffer limit and its bounds
#include "framework/text/vqprintf.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstring>
#include <string>

namespace {

// One argument of any kind a row can pass.
struct Arg {
    // The kind says which one of the four value fields counts; the helpers below leave the others
    // zero or null. They fill the struct by position, so the order of the fields is part of their
    // contract.
    enum Kind { None, Int, Double, Text, Pointer } kind;
    int32_t i;
    double d;
    const char16_t* s;
    uintptr_t p;
};
Arg None() { return {Arg::None, 0, 0, nullptr, 0}; }
// Serves the unsigned conversions too: -1 keeps its 32 bits and %u reads them back as 4294967295.
Arg I(int32_t v) { return {Arg::Int, v, 0, nullptr, 0}; }
Arg D(double v) { return {Arg::Double, 0, v, nullptr, 0}; }
Arg S(const char16_t* v) { return {Arg::Text, 0, 0, v, 0}; }
Arg P(uintptr_t v) { return {Arg::Pointer, 0, 0, nullptr, v}; }

// A variadic call fixes its argument types at compile time, so every kind needs a call of its own.
// The row's kind has to match what its conversion fetches with va_arg: a double for %f, 16-bit
// text for %s.
int Format(char16_t* buf, uint32_t size, const char16_t* format, const Arg& a)
{
    switch (a.kind) {
    case Arg::Int: return VqSwprintf(buf, size, format, a.i);
    case Arg::Double: return VqSwprintf(buf, size, format, a.d);
    case Arg::Text: return VqSwprintf(buf, size, format, a.s);
    case Arg::Pointer: return VqSwprintf(buf, size, format, reinterpret_cast<void*>(a.p));
    // Leaves the switch for the call without a value, so a row with None may only use formats that
    // fetch nothing, such as %% or the unknown %q.
    case Arg::None: break;
    }
    return VqSwprintf(buf, size, format);
}

// Cuts each unit to a char, which is exact for ASCII only. Text such as \x3042 is compared as
// 16-bit strings, and there this serves just the failure message.
std::string Narrow(const std::u16string& s) { return std::string(s.begin(), s.end()); }

// Formats into a roomy buffer and checks the result counts what was written.
std::u16string Formatted(const char16_t* format, const Arg& a)
{
    // Larger than the 384 units a numeric conversion can produce, and the %s rows are short, so a
    // terminator always fits. The string built from buf below depends on it.
    char16_t buf[600];
    int n = Format(buf, 600, format, a);
    std::u16string out(buf);
    EXPECT_EQ(n, int(out.size())) << Narrow(format);
    return out;
}

TEST(VqSwprintf, Conversions)
{
    // The expected texts are literals because several differ from the C library's. With %g,
    // 123456.7 has exponent 5, so 6 - 5 - 1 leaves 0 fraction digits, which is raised to 1 and
    // keeps the .7; 1234567 has exponent 6, not below the precision, and takes the e form. With
    // %hu, 0x12345 is cut to 0x2345, which is 9029.
    const struct {
        const char16_t* format;
        Arg arg;
        const char16_t* expect;
    } cases[] = {
        // integers
        {u"%d", I(-42), u"-42"},
        {u"%i", I(INT32_MIN), u"-2147483648"},
        {u"%u", I(-1), u"4294967295"},
        {u"%x", I(-1), u"ffffffff"},
        {u"%X", I(0xBEEF), u"BEEF"},
        {u"%o", I(8), u"10"},
        {u"%-6d|", I(42), u"42    |"},
        {u"%+05d", I(42), u"+0042"},
        {u"%05d", I(-42), u"-0042"}, // the sign goes before the zeros
        {u"% d", I(42), u" 42"},
        {u"%+u", I(42), u"+42"},       // sign flags apply to every number
        {u"%-05d|", I(42), u"42   |"}, // '0' is ignored with '-'
        {u"%.5d", I(-42), u"-00042"},
        {u"%08.5d", I(42), u"   00042"}, // a precision longer than the digits turns off '0'
        {u"%05.1d", I(42), u"00042"},    // a shorter one does not
        {u"%#x", I(255), u"0xff"},
        {u"%#X", I(255), u"0XFF"},
        {u"%#06x", I(255), u"0x00ff"}, // the prefix counts in the width
        {u"%#o", I(8), u"010"},
        {u"%#.4o", I(8), u"0010"},
        {u"%p", P(0xABC123), u"ABC123"},
        {u"%hd", I(0x1FFFF), u"-1"},
        {u"%hu", I(0x12345), u"9029"},
        {u"%ld", I(-7), u"-7"},
        {u"%.0d", I(0), u""},
        {u"[%3.0d]", I(0), u"[   ]"},
        {u"%.0d", I(1), u"1"},
        // units and texts
        {u"%c", I(0x3042), u"\x42"}, // the low 8 bits only
        {u"[%3c]", I('a'), u"[  a]"},
        {u"%s|", S(u"abc"), u"abc|"},
        {u"%.2s", S(u"abcdef"), u"ab"},
        {u"%-5s|", S(u"abc"), u"abc  |"},
        {u"%05s", S(u"abc"), u"  abc"},
        {u"%+s", S(u"abc"), u"abc"},
        {u"%s", S(nullptr), u"(null)"},
        {u"%s", S(u"\x3042\x3044"), u"\x3042\x3044"},
        {u"100%%", None(), u"100%"},
        {u"%q", None(), u"q"},
        // fixed
        {u"%5.2f", D(3.14159), u" 3.14"},
        {u"%f", D(0.0), u"0.000000"},
        {u"%.0f", D(0.0), u""},
        {u"%.0f", D(0.4), u""}, // rounds to the single digit 0
        {u"%.0f", D(2.6), u"3"},
        {u"%.3f", D(0.0005), u"0.001"},
        {u"%.1f", D(9.96), u"10.0"},
        {u"%08.2f", D(-3.14159), u"-0003.14"},
        {u"%+.1f", D(2.0), u"+2.0"},
        {u"%f", D(1e20), u"100000000000000000000.000000"},
        {u"%.20f", D(0.1), u"0.10000000000000000000"}, // 16 significant digits, then zeros
        // exponent
        {u"%e", D(12345.678), u"1.234568e+04"},
        {u"%E", D(-0.00012345), u"-1.234500E-04"},
        {u"%e", D(0.0), u"0.000000e+00"},
        {u"%.0e", D(9.6), u"1e+01"},
        {u"%.2e", D(9.999), u"1.00e+01"},
        {u"%e", D(1e-300), u"1.000000e-300"},
        {u"%e", D(1.7976931348623157e308), u"1.797693e+308"},
        // general
        {u"%g", D(0.0001234), u"0.0001234"},
        {u"%g", D(100.0), u"100"},
        {u"%g", D(123456.7), u"123456.7"},
        {u"%g", D(1234567.0), u"1.234567e+06"},
        {u"%g", D(0.00001), u"1e-05"},
        {u"%G", D(0.00001), u"1E-05"},
        {u"%g", D(0.0), u"0"},
        {u"%.0g", D(0.0), u""},
        {u"%.3g", D(3.14159), u"3.14"},
        // not finite
        {u"%f", D(-INFINITY), u"-infinity"},
        {u"%e", D(INFINITY), u"infinity"},
        {u"%012f", D(INFINITY), u"    infinity"}, // padded with spaces, never zeros
        {u"%f", D(NAN), u"nan"},
        {u"%-5g|", D(NAN), u"nan  |"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Formatted(c.format, c.arg), c.expect) << Narrow(c.format);
    }
}

// Where our conversions agree with the system's printf, its snprintf is the reference.
TEST(VqSwprintf, AgreesWithTheSystemPrintf)
{
    // Conversions with rules of their own, such as %g, %p and a precision of 0, stay out of these
    // lists; a row for them belongs in the table of literals above.
    const char* intFormats[] = {"%d",    "%i",   "%u",  "%x",  "%X",   "%o", "%7d",
                                "%-7d|", "%07d", "%+d", "% d", "%.4d", "%hd"};
    // 1000000 is 0xF4240, so %hd has to cut it to 0x4240 and print 16960. INT32_MIN has no
    // positive counterpart in 32 bits.
    const int32_t ints[] = {0, 1, -1, 42, -42, 1000000, INT32_MIN, INT32_MAX};
    const char* floatFormats[] = {"%f", "%.2f", "%10.3f", "%-10.3f|", "%+f", "%010.4f",
                                  "%e", "%.3e", "%E",     "%+.10e",   "%.1f"};
    // 0.996 carries into the integer part under %.2f and gives 1.00. -2.5e-3 rounds to zero digits
    // there but keeps its sign, as -0.00.
    const double floats[] = {3.14159, -2.5e-3, 123456.789, 1e10, 1.5e-10, 0.0, -1234.5678, 0.996};
    // The generic parameter hands the value to both formatters with its type unchanged, int32_t or
    // double.
    auto check = [](const char* format, auto value) {
        char want[512];
        snprintf(want, sizeof(want), format, value);
        std::u16string wideFormat(format, format + strlen(format));
        char16_t got[512];
        VqSwprintf(got, 512, wideFormat.c_str(), value);
        EXPECT_EQ(Narrow(got), want) << format << " of " << value;
    };
    for (const char* f : intFormats) {
        for (int32_t v : ints) {
            check(f, v);
        }
    }
    for (const char* f : floatFormats) {
        for (double v : floats) {
            check(f, v);
        }
    }
}

TEST(VqSwprintf, BufferLimit)
{
    const struct {
        uint32_t size;
        const char16_t* format;
        Arg arg;
        // A result below size means that a terminator was written, and it is then among these
        // units: 123456 fills size 6 exactly, while size 7 also holds the zero.
        const char16_t* units; // the buffer's first `size` units afterwards
        int result;
    } cases[] = {
        {5, u"%d", I(123456), u"12345", 5}, // full: no terminator
        {6, u"%d", I(123456), u"123456", 6}, {7, u"%d", I(123456), u"123456\0", 6},
        {1, u"", None(), u"\0", 0},          {1, u"x", None(), u"x", 1},
        {4, u"%10d", I(1), u"    ", 4},      {8, u"%2000000000d", I(1), u"        ", 8}, // stops padding once full
        {3, u"ab%d", I(9999), u"ab9", 3},
    };
    for (const auto& c : cases) {
        // Four guard units follow the size passed in; a write past the limit would change one of
        // them.
        std::u16string buf(c.size + 4, u'#');
        EXPECT_EQ(Format(buf.data(), c.size, c.format, c.arg), c.result) << Narrow(c.format) << " size " << c.size;
        // Built with an explicit length, since the expected units may contain a zero or have no
        // terminator at all.
        EXPECT_EQ(buf.substr(0, c.size), std::u16string(c.units, c.size)) << Narrow(c.format) << " size " << c.size;
        EXPECT_EQ(buf.substr(c.size), u"####") << Narrow(c.format) << " size " << c.size;
    }

    // The refused calls return before anything is written, so the old text must survive.
    char16_t buf[8] = u"keep";
    EXPECT_EQ(VqSwprintf(nullptr, 8, u"x"), 0);
    EXPECT_EQ(VqSwprintf(buf, 0, u"x"), 0);
    EXPECT_EQ(VqSwprintf(buf, 8, nullptr), 0);
    EXPECT_EQ(std::u16string(buf), u"keep");
}

// One conversion's own text is cut at the 384-unit scratch; width padding and %s text are not.
TEST(VqSwprintf, LongConversionsStayBounded)
{
    // The precision is cut to 384 before the zeros are laid down, so %.1000d gives 383 zeros and
    // still ends in its 5. The float rows lose their tail instead: %.500e fills the scratch with
    // mantissa digits and its exponent is dropped.
    const struct {
        const char16_t* format;
        Arg arg;
        size_t length;
        char16_t last;
    } cases[] = {
        {u"%.1000d", I(5), 384, u'5'},
        {u"%.2147483647d", I(5), 384, u'5'},
        {u"%.500f", D(1.0), 384, u'0'},
        {u"%.300f", D(1e300), 384, u'0'},
        {u"%.500e", D(1.0), 384, u'0'},
        {u"%.400g", D(1e-5), 5, u'5'}, // cut, then stripped: room for the exponent again
    };
    for (const auto& c : cases) {
        std::u16string buf(1000, u'#');
        EXPECT_EQ(Format(buf.data(), 1000, c.format, c.arg), int(c.length)) << Narrow(c.format);
        // Reads up to the terminator, so the size check also proves where that was put.
        std::u16string out(buf.c_str());
        EXPECT_EQ(out.size(), c.length) << Narrow(c.format);
        EXPECT_EQ(out.back(), c.last) << Narrow(c.format);
    }

    // A saturated width pads until the buffer is full, and no further.
    std::u16string padded(3008, u'#');
    // The width saturates at INT32_MAX. The padding takes all 3000 units, so neither the 7 nor a
    // terminator is written.
    EXPECT_EQ(Format(padded.data(), 3000, u"%999999999999d", I(7)), 3000);
    EXPECT_EQ(padded, std::u16string(3000, u' ') + u"########");

    std::u16string longText(1000, u'a');
    char16_t buf[1200];
    EXPECT_EQ(VqSwprintf(buf, 1200, u"[%s]", longText.c_str()), 1002);
    EXPECT_EQ(std::u16string(buf), u"[" + longText + u"]");
}

TEST(VqSwprintf, WidthAndPrecisionFromArguments)
{
    char16_t buf[64];
    // Arguments are fetched in the order width, precision, value. Width -4 means left-aligned in
    // 4, and precision -1 counts as not given.
    int n = VqSwprintf(buf, 64, u"[%*d][%*d][%.*f][%.*d]", 5, 42, -4, 7, 2, 3.14159, -1, 5);
    EXPECT_EQ(std::u16string(buf), u"[   42][7   ][3.14][5]");
    EXPECT_EQ(n, 22);
}

TEST(VqSwprintf, CountStoreAndUnfinishedFormats)
{
    char16_t buf[32];
    int count = -1;
    // %n stores the units written so far, 3 after abc, and prints nothing itself, so the total is
    // 5.
    EXPECT_EQ(VqSwprintf(buf, 32, u"abc%nde", &count), 5);
    EXPECT_EQ(count, 3);
    EXPECT_EQ(std::u16string(buf), u"abcde");

    // The formats end after the percent sign, the width, the point and the size letter. The walk
    // stops at the zero unit without fetching an argument, and the text before it is still
    // terminated.
    const struct {
        const char16_t* format;
        const char16_t* expect;
    } cases[] = {
        {u"ab%", u"ab"},
        {u"ab%-05", u"ab"},
        {u"ab%5.", u"ab"},
        {u"ab%h", u"ab"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Formatted(c.format, None()), c.expect) << Narrow(c.format);
    }
}

TEST(VqSnprintf, PassesToTheSystemFormatter)
{
    char buf[8] = "keep";
    // Passed through a variable because the printf attribute on VqSnprintf lets compilers check a
    // format written directly in the call.
    const char* noFormat = nullptr;
    EXPECT_EQ(VqSnprintf(nullptr, 8, "x"), 0);
    EXPECT_EQ(VqSnprintf(buf, 0, "x"), 0);
    EXPECT_EQ(VqSnprintf(buf, 8, noFormat), 0);
    EXPECT_STREQ(buf, "keep");

    EXPECT_EQ(VqSnprintf(buf, 8, "%s-%d", "ab", 3), 4);
    EXPECT_STREQ(buf, "ab-3");
    EXPECT_EQ(VqSnprintf(buf, 8, "%d", 1234567890), 10); // the full length; the text is cut
    // Seven digits and a terminator share the 8 bytes; VqSwprintf would fill all 8 units with
    // digits and return 8.
    EXPECT_STREQ(buf, "1234567");
}

} // namespace
