// text_test.cpp -- Shift-JIS text helpers; byte comparisons (narrow literals compile to CP932)
#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <vector>

#include "app/misc/text.h"

namespace {

// A buffer of exactly n bytes followed by guard bytes that must survive every call.
class Guarded {
public:
    // The fill byte is not zero, so a missing terminator or a stray write shows up in the text or
    // in the guard check.
    explicit Guarded(int32_t n) : m_n(n), m_mem(size_t(n) + kGuard, char(0x5A)) {}
    char* Data() { return m_mem.data(); }
    int32_t Size() const { return m_n; }
    // Reads up to the first zero byte, so the call under test must have written a terminator;
    // bytes behind it are not compared.
    std::string Str() const { return std::string(m_mem.data()); }
    bool GuardIntact() const
    {
        // The guard starts right behind the usable bytes: with n = 4 it is indexes 4 to 11.
        for (size_t i = size_t(m_n); i < m_mem.size(); i++) {
            if (m_mem[i] != char(0x5A)) {
                return false;
            }
        }
        return true;
    }

private:
    static constexpr size_t kGuard = 8;
    int32_t m_n;
    std::vector<char> m_mem;
};

// Converts a whole string in one call. Failures come back as marker text instead of an exception,
// so a comparison with real text fails and prints the marker.
std::string Iconv(const std::string& in, const char* from, const char* to)
{
    iconv_t cd = iconv_open(to, from);
    if (cd == iconv_t(-1)) {
        return "<no iconv>";
    }
    // Room for growth: a half-width katakana is one byte in CP932 and three in UTF-8, so one input
    // byte gets a buffer of 12.
    std::string out(in.size() * 4 + 8, 0);
    // iconv takes a non-const input pointer and advances it; the input bytes themselves are not
    // modified.
    char* src = const_cast<char*>(in.data());
    size_t srcLeft = in.size();
    char* dst = out.data();
    size_t dstLeft = out.size();
    const size_t r = iconv(cd, &src, &srcLeft, &dst, &dstLeft);
    // Closed before the result is looked at, so the failing path releases the descriptor too.
    iconv_close(cd);
    if (r == size_t(-1)) {
        return "<invalid>";
    }
    // iconv lowers dstLeft by what it wrote. With a buffer of 12 and 9 left, the result is the
    // first 3 bytes.
    out.resize(out.size() - dstLeft);
    return out;
}

// A u8 literal is UTF-8 whatever the narrow character set is, which keeps the expected values
// independent of the CP932 literals. The cast is needed because char8_t is a type of its own.
std::string Utf8(const char8_t* s) { return std::string(reinterpret_cast<const char*>(s)); }

// One UTF-8 character of a string, by index.
std::vector<std::string> Utf8Chars(const std::string& s)
{
    std::vector<std::string> chars;
    for (size_t i = 0; i < s.size();) {
        const unsigned char c = static_cast<unsigned char>(s[i]);
        // The lead byte gives the length: 0xE3, which starts the kana, falls below 0xF0 and means
        // 3 bytes. This relies on valid UTF-8, as a stray continuation byte would be taken for a
        // two-byte lead.
        const size_t n = c < 0x80 ? 1 : c < 0xE0 ? 2 : c < 0xF0 ? 3 : 4;
        chars.push_back(s.substr(i, n));
        i += n;
    }
    return chars;
}

// Passes the character's own memory to iconv as UTF-32LE, so it needs a little-endian machine.
std::string CodePoint(char32_t cp)
{
    return Iconv(std::string(reinterpret_cast<const char*>(&cp), 4), "UTF-32LE", "UTF-8");
}

TEST(FullWidthTable, AgreesWithIconvCp932)
{
    // Full-width forms of 0xA1-0xDF in the order of the half-width katakana.
    const std::vector<std::string> kana =
        Utf8Chars(Utf8(u8"。「」、・ヲァィゥェォャュョッーアイウエオカキクケコサシスセソタチツテトナニヌネノ"
                       u8"ハヒフヘホマミムメモヤユヨラリルレロワン゛゜"));
    // 0xA1 to 0xDF is 63 values. This is an ASSERT because the loop indexes the list with b -
    // 0xA1, and a shorter list would be read past its end.
    ASSERT_EQ(kana.size(), 63u);

    for (int b = 0x20; b <= 0xDF; b++) {
        // 0x7F to 0xA0 have no full-width form; samples of them are checked after the loop.
        if (b > 0x7E && b < 0xA1) {
            continue;
        }
        std::string want;
        switch (b) {
        case ' ': want = CodePoint(U'\u3000'); break;
        // The quotes, the space and the backslash are exceptions to the fixed offset used below:
        // by that rule 0x22 would give U+FF02, but the table has the closing curly quote.
        case '"': want = CodePoint(U'\u201D'); break;  // ”
        case '\'': want = CodePoint(U'\u2019'); break; // ’
        case '\\': want = CodePoint(U'\uFFE5'); break; // ￥
        default:
            if (b < 0x80) {
                // The rest of ASCII lies at a fixed distance: 'A' is 0x41, 0x20 past 0x21, and
                // gives U+FF21.
                want = CodePoint(char32_t(0xFF01 + (b - 0x21)));
            } else {
                // The input byte is the half-width form iconv knows, the output its full-width one.
                ASSERT_EQ(Iconv(std::string(1, char(b)), "CP932", "UTF-8"), CodePoint(char32_t(0xFF61 + (b - 0xA1))));
                want = kana[size_t(b - 0xA1)];
            }
        }
        // Preset to 1 so that the zero expected in out[2] can only come from the call.
        char out[3] = {1, 1, 1};
        ASSERT_EQ(WzMisc::ToFullWidthChar(uint8_t(b), out, 0), 1) << std::hex << b;
        EXPECT_EQ(out[2], 0);
        EXPECT_EQ(Iconv(std::string(out, 2), "CP932", "UTF-8"), want) << std::hex << b;
    }

    // Bytes without a full-width form return 0 and are copied as they are, with the terminator one
    // place earlier than after a conversion.
    for (int b : {0x00, 0x0A, 0x1F, 0x7F, 0x80, 0xA0, 0xE0, 0xFF}) {
        char out[3] = {1, 1, 1};
        EXPECT_EQ(WzMisc::ToFullWidthChar(uint8_t(b), out, 0), 0) << b;
        EXPECT_EQ(uint8_t(out[0]), uint8_t(b));
        EXPECT_EQ(out[1], 0);
    }
    char dot[3];
    // The last argument set to 1 keeps the full stop narrow; the loop above passes 0 and expects
    // U+FF0E for the same byte.
    EXPECT_EQ(WzMisc::ToFullWidthChar('.', dot, 1), 0);
    EXPECT_EQ(std::string(dot), ".");
}

TEST(FullWidth, ConvertsWithinTheBuffer)
{
    struct Case {
        const char* text;
        int32_t size;
        int32_t keepDot;
        const char* want;
    } cases[] = {
        {"Ab1", 64, 0, "Ａｂ１"},
        {"ｶﾞ", 64, 0, "カ゛"}, // voiced marks stay separate
        {"1.5", 64, 1, "１.５"},
        {"1.5", 64, 0, "１．５"},
        {"漢a\x7F", 64, 0, "漢ａ\x7F"}, // double-byte and unknown bytes are copied
        {"abc", 5, 0, "ａｂ"},          // 4 bytes and the terminator
        {"abc", 4, 0, "ａ"},            // never half a character
        {"a漢", 4, 0, "ａ"},
        {"a.", 4, 1, "ａ."},
        {"abc", 1, 0, ""},
        {"", 8, 0, ""},
    };
    // The size includes the terminator. For "a漢" with 4, the first character takes 2 bytes and the
    // second would need 5 in all, so it is dropped whole. With the dot kept, "a." takes 2 + 1 + 1
    // and just fits.
    for (const Case& c : cases) {
        Guarded buf(c.size);
        WzMisc::ToFullWidth(c.text, buf.Data(), buf.Size(), c.keepDot);
        EXPECT_EQ(buf.Str(), c.want) << c.text << " size " << c.size;
        EXPECT_TRUE(buf.GuardIntact()) << c.text;
    }
}

TEST(SjisClasses, ClassifyCountAndCompare)
{
    struct Case {
        const char* text;
        int32_t len;
        uint32_t mask;
    } cases[] =
        {
            {"a", 1, 0x01},        {"ｱ", 1, 0x02},        {"あ", 2, 0x04},       {"①", 2, 0x10},
            {"漢", 2, 0x08},       {"\x1F", 1, 0x100},    {"\xF0\x40", 2, 0x80}, {"\xF5\x40", 2, 0x40},
            {"\xFA\x40", 2, 0x20}, {"\xE0\x40", 2, 0x08}, {"\x80", -1, 0},       {"\xFD", -1, 0},
            {"", -1, 0},           {"\x88", -1, 0}, // a lead byte cut off by the terminator
        };
    for (const Case& c : cases) {
        // Starts at 0, which is also the value expected in the rows with length -1.
        uint32_t mask = 0;
        EXPECT_EQ(WzMisc::GetCharClass(c.text, &mask), c.len) << std::hex << int(uint8_t(c.text[0]));
        EXPECT_EQ(mask, c.mask) << std::hex << int(uint8_t(c.text[0]));
    }
    // The mask pointer is optional; the length is returned without it.
    EXPECT_EQ(WzMisc::GetCharClass("a", nullptr), 1);
    // The classes of all characters are ORed together: 0x01 | 0x02 | 0x04.
    EXPECT_EQ(WzMisc::GetTextClasses("aｱあ"), 0x07u);
    EXPECT_EQ(WzMisc::GetTextClasses("a\x80漢"), 0x01u); // an unclassified byte ends the scan

    EXPECT_EQ(WzMisc::HasKanji("あい漢う"), 1);
    EXPECT_EQ(WzMisc::HasKanji("あいう"), 0);
    // The scan ends at the unclassified byte here too, so the kanji behind it is not found.
    EXPECT_EQ(WzMisc::HasKanji("\x80漢"), 0);
    // Class 0x20 counts as kanji as well as 0x08.
    EXPECT_EQ(WzMisc::HasKanji("\xFA\x40"), 1);

    // The newline and the 0x1F byte are not counted, which leaves four characters.
    EXPECT_EQ(WzMisc::CountChars("あaい\nう\x1F"), 4);
    // A lead byte with no trail byte still counts as one character.
    EXPECT_EQ(WzMisc::CountChars("a\x88"), 2);
    EXPECT_EQ(WzMisc::GetMaxLineChars("あいうえお\nかきく"), 5);
    // 0x1F ends a line like a newline does, so the lengths are 2, 4 and 1. The literal is split
    // because the hex escape would otherwise swallow the c, d, e and f behind it.
    EXPECT_EQ(WzMisc::GetMaxLineChars("ab\x1F"
                                      "cdef\nx"),
              4);
    EXPECT_EQ(WzMisc::GetMaxLineChars(""), 0);

    EXPECT_EQ(WzMisc::TextEquals("", ""), 1);
    EXPECT_EQ(WzMisc::TextEquals("ab", "abc"), 0);
    EXPECT_EQ(WzMisc::TextEquals("あ", "あ"), 1);

    // The result is a character index: the match lies at byte 4, which is unit 2.
    EXPECT_EQ(WzMisc::FindWideChar("う", "あいう"), 2);
    EXPECT_EQ(WzMisc::FindWideChar("え", "あいう"), -1);
    EXPECT_EQ(WzMisc::FindWideChar("あ", "a"), -1);
    EXPECT_EQ(WzMisc::FindWideChar("\x82\xA0", "a\x82\xA0"), -1); // only whole two-byte units count
}

using UnitFn = int32_t (*)(char*, const char*, int32_t);

// Every function in the table shares one signature and works on two-byte units. Characters without
// a counterpart pass through, such as ヴヵヶ for hiragana, and so does a single byte left at the end.
TEST(WideConversions, UnitRulesAsATable)
{
    struct Case {
        const char* what;
        UnitFn fn;
        const char* src;
        const char* want;
    } cases[] = {
        {"katakana", WzMisc::ToKatakana, "ぁみむんがな漢ａ", "ァミムンガナ漢ａ"},
        {"hiragana", WzMisc::ToHiragana, "ァミムンヴヵヶ漢", "ぁみむんヴヵヶ漢"},
        {"large", WzMisc::ToLargeKana, "ァィゥェォッャュョヮヵヶア", "アイウエオツヤユヨヮヵヶア"},
        {"upper", WzMisc::ToUpperWide, "ａｚＡあ", "ＡＺＡあ"},
        {"lower", WzMisc::ToLowerWide, "ＡＺａあ", "ａｚａあ"},
        {"symbols", WzMisc::RemoveSymbols, "ア・イー！　ウ", "アイウ"},
        {"keep dash", WzMisc::RemoveSymbolsKeepDash, "ア・イー―～−→⇒！　", "アイー―～−→⇒"},
        {"spaces", WzMisc::RemoveWideSpaces, "　ア　イ・", "アイ・"},
        {"odd tail", WzMisc::ToKatakana, "あa", "アa"},
        {"empty", WzMisc::ToKatakana, "", ""},
    };
    for (const Case& c : cases) {
        Guarded buf(64);
        // The return value is the length of the source, not of the output: the "symbols" row reads
        // 14 bytes and writes 6.
        EXPECT_EQ(c.fn(buf.Data(), c.src, buf.Size()), int32_t(strlen(c.src))) << c.what;
        EXPECT_EQ(buf.Str(), c.want) << c.what;
    }
    // Two characters and the terminator fill the 5 bytes exactly.
    Guarded small(5);
    WzMisc::ToKatakana(small.Data(), "あいうえ", small.Size());
    EXPECT_EQ(small.Str(), "アイ");
    EXPECT_TRUE(small.GuardIntact());
}

TEST(Escapes, UnescapeAndYenAsATable)
{
    struct Case {
        const char* text;
        int32_t size;
        const char* want;
    } cases[] = {
        {"a\\nb\\\\", 64, "a\nb\\"},
        {"\\c\\d\\e\\f\\i\\l\\u", 64, "\x1E\x1D\x18\x19\x1B\x1A\x1C"},
        {"\x83\x5Cn", 64, "\x83\x5Cn"}, // ソ: its trail byte is a backslash, not an escape
        {"a\\qb", 64, "aqb"},           // unknown escape: the character itself
        {"a\\", 64, "a"},               // a backslash with nothing after it
        {"abcdef", 4, "abc"},
        {"ab\\n", 4, "ab"}, // the limit cuts the escape off
        {"aソ", 3, "a"},    // never half a character
        {"", 8, ""},
    };
    for (const Case& c : cases) {
        Guarded buf(c.size);
        // The limit is not on the output alone: "ab" with an escaped newline would fit into 4
        // bytes once converted, yet only "ab" is expected.
        WzMisc::UnescapeText(c.text, buf.Data(), buf.Size());
        EXPECT_EQ(buf.Str(), c.want) << c.text;
        EXPECT_TRUE(buf.GuardIntact()) << c.text;
    }

    struct YenCase {
        const char* text;
        int32_t size;
        const char* want;
    } yens[] = {{"a\\b", 64, "a￥b"}, {"ソ\\", 64, "ソ￥"}, {"ab\\", 4, "ab"}, {"a\\", 4, "a￥"}};
    // The yen sign takes two bytes where the backslash took one. "a\" becomes 2 + 1 + 1 = 4 bytes
    // and fits into 4, while "ab\" would need 5 and loses the sign.
    for (const YenCase& c : yens) {
        Guarded buf(c.size);
        WzMisc::EscapeYen(c.text, buf.Data(), buf.Size());
        EXPECT_EQ(buf.Str(), c.want) << c.text;
        EXPECT_TRUE(buf.GuardIntact()) << c.text;
    }
}

TEST(CsvField, FieldsQuotesAndLimits)
{
    char line[] = "a,\"b,c\",d";
    // A copy to prove that the calls leave the line as it was, since it is passed as a writable
    // pointer.
    const std::string original = line;
    char out[32];
    // Returns the offset at which the next field starts, to be passed to the next call, and -1
    // after the last field.
    EXPECT_EQ(WzMisc::GetCsvField(line, out, ',', 0, sizeof out, '"'), 2);
    EXPECT_STREQ(out, "a");
    // The comma inside the quotes does not end the field, and the quotes are not copied. The
    // closing separator is at 7, hence 8.
    EXPECT_EQ(WzMisc::GetCsvField(line, out, ',', 2, sizeof out, '"'), 8);
    EXPECT_STREQ(out, "b,c");
    EXPECT_EQ(WzMisc::GetCsvField(line, out, ',', 8, sizeof out, '"'), -1);
    EXPECT_STREQ(out, "d");
    EXPECT_EQ(line, original);

    // No quoting: -1 and 0xFF both mean none.
    char plain[] = "\"x\",7\r\n";
    EXPECT_EQ(WzMisc::GetCsvField(plain, out, ',', 0, sizeof out, -1), 4);
    EXPECT_STREQ(out, "\"x\"");
    EXPECT_EQ(WzMisc::GetCsvField(plain, out, ',', 4, sizeof out, 0xFF), -1);
    EXPECT_STREQ(out, "7"); // CR and LF end the copy

    // A trail byte equal to the separator does not split a character.
    char sjis[] = "ソ\\x";
    EXPECT_EQ(WzMisc::GetCsvField(sjis, out, '\\', 0, sizeof out, -1), 3);
    EXPECT_STREQ(out, "ソ");

    Guarded small(3);
    char longField[] = "abcdef,g";
    // Only the copy is cut to the buffer. The result still points behind the separator at 6, so
    // the following field can be read.
    EXPECT_EQ(WzMisc::GetCsvField(longField, small.Data(), ',', 0, small.Size(), -1), 7);
    EXPECT_EQ(small.Str(), "ab");
    EXPECT_TRUE(small.GuardIntact());

    // Old text in the buffer shows that a bad offset empties it rather than leaving the last field
    // there.
    strcpy(out, "old");
    EXPECT_EQ(WzMisc::GetCsvField(line, out, ',', -1, sizeof out, '"'), -1);
    EXPECT_STREQ(out, "");
    strcpy(out, "old");
    EXPECT_EQ(WzMisc::GetCsvField(line, out, ',', 40, sizeof out, '"'), -1); // past the end
    EXPECT_STREQ(out, "");
    out[0] = 'k';
    EXPECT_EQ(WzMisc::GetCsvField(line, out, ',', 0, 0, '"'), 2); // no room: nothing written
    EXPECT_EQ(out[0], 'k');
}

TEST(Substrings, CountReplaceAndExtract)
{
    // Matches do not overlap: the search goes on behind each match, so "aaaa" holds two and not
    // three.
    EXPECT_EQ(WzMisc::CountText("aaaa", "aa"), 2);
    EXPECT_EQ(WzMisc::CountText("aaa", "aa"), 1);
    EXPECT_EQ(WzMisc::CountText("abc", ""), 0); // an empty pattern does not stall
    EXPECT_EQ(WzMisc::CountText("", "a"), 0);

    struct Replace {
        const char* text;
        const char* pattern;
        const char* repl;
        int32_t size;
        int32_t result;
        const char* want;
    } replaces[] = {
        {"abcabc", "b", "xyz", 11, 1, "axyzcaxyzc"},
        {"abcabc", "b", "xyz", 10, 0, ""},
        {"abcabc", "q", "xyz", 16, 0, "abcabc"},
        {"abcabc", "", "xyz", 16, 0, "abcabc"},
        {"abc", "abc", "", 16, 1, ""},
    };
    // The replaced text is 10 bytes and needs 11 with its terminator. With 10 the output is empty
    // rather than cut, and the result is 0. The result is also 0 when nothing matched, but then
    // the text is copied unchanged.
    for (const Replace& r : replaces) {
        Guarded buf(r.size);
        EXPECT_EQ(WzMisc::ReplaceText(buf.Data(), r.text, r.pattern, r.repl, buf.Size()), r.result) << r.size;
        EXPECT_EQ(buf.Str(), r.want) << r.size;
        EXPECT_TRUE(buf.GuardIntact());
    }

    struct Extract {
        const char* text;
        const char* start;
        const char* end;
        int32_t size;
        int32_t result;
        const char* want;
    } extracts[] = {
        {"x[ab]y[cd]z", "[", "]", 64, 1, "abcd"},
        {"x[ab]y[cd", "[", "]", 64, 0, ""}, // the text ends inside a pair
        {"no marks", "[", "]", 64, 0, ""},
        {"[abcdef]", "[", "]", 5, 0, "ab"}, // full: keeps what it has
        {"次の国を北から順に並べ替えなさい", "次の", "を", 64, 1, "国"},
        {"a[b]", "", "]", 64, 0, ""},
        {"a[b]", "[", "", 64, 0, ""},
    };
    // The pieces between all pairs are joined. A start mark without its end mark discards even the
    // pairs already found, whereas an end mark outside a pair does no harm.
    for (const Extract& e : extracts) {
        Guarded buf(e.size);
        EXPECT_EQ(WzMisc::ExtractBetween(buf.Data(), e.text, e.start, e.end, buf.Size()), e.result) << e.text;
        EXPECT_EQ(buf.Str(), e.want) << e.text;
        EXPECT_TRUE(buf.GuardIntact());
    }
}

TEST(Lines, RemoveNewlinesAndGetLine)
{
    Guarded buf(64);
    // Returns the length of the source, newlines included: 6, although 4 bytes are written.
    EXPECT_EQ(WzMisc::RemoveNewlines("a\nb\nあ", buf.Data(), buf.Size()), 6);
    EXPECT_EQ(buf.Str(), "abあ");

    Guarded small(4);
    WzMisc::RemoveNewlines("a\nあい", small.Data(), small.Size());
    EXPECT_EQ(small.Str(), "aあ");
    EXPECT_TRUE(small.GuardIntact());

    // However large the buffer is, at most 1023 bytes are written, while the result still gives
    // the full 2000.
    const std::string big(2000, 'x');
    Guarded wide(4096);
    EXPECT_EQ(WzMisc::RemoveNewlines(big.c_str(), wide.Data(), wide.Size()), 2000);
    EXPECT_EQ(wide.Str().size(), 1023u);

    struct Line {
        const char* text;
        int32_t n;
        int32_t size;
        const char* want;
    } lines[] = {
        {"one\ntwo", 0, 64, "one"}, {"one\ntwo", 1, 64, "two"}, {"one\ntwo", 5, 64, "two"},
        {"one\ntwo\n", 5, 64, ""},  {"one", 0, 3, "on"},        {"あい\nう", 0, 4, "あ"},
    };
    for (const Line& l : lines) {
        Guarded out(l.size);
        WzMisc::GetLine(out.Data(), l.text, l.n, out.Size());
        EXPECT_EQ(out.Str(), l.want) << l.text << " " << l.n;
        EXPECT_TRUE(out.GuardIntact());
    }
    // A null text leaves the buffer alone; the q and its terminator must survive.
    Guarded untouched(8);
    untouched.Data()[0] = 'q';
    untouched.Data()[1] = 0;
    WzMisc::GetLine(untouched.Data(), nullptr, 0, untouched.Size());
    EXPECT_EQ(untouched.Str(), "q");
}

} // namespace
