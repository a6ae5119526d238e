// pnstring_test.cpp -- PnString blocks, sharing, formatting, searches, parts and the Shift-JIS reader
#include "framework/prop/pnstring.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "framework/heap/vqheap.h"
#include "framework/prop/prop_testing.h"
#include "testing/testing.h"

namespace {

// Checks PnString through its visible results and through its block pointer, capacity and count,
// since sharing and in-place changes cannot be seen in the text alone. Equal block pointers mean
// that two handles share, and a null block is the expected form of most empty results; a reserved
// but unfilled string is the exception. The later tests turn to character boundaries, where a
// search, a case change or a backward step must not land on the second byte of a Shift-JIS pair.
class PnStringTest : public wztest::OwnHeapTest {};

// Copies by the stored length rather than up to the NUL, so a wrong length shows up in the
// comparison.
std::string Str(const PnString& s) { return std::string(s.GetText(), size_t(s.GetLength())); }

TEST_F(PnStringTest, CapacityRule)
{
    // The capacity must exceed the length to leave room for the NUL: 15 bytes fit in 16, but 16
    // bytes need 17 and so get 32.
    const struct {
        int32_t length;
        int32_t capacity;
    } cases[] = {{1, 16}, {15, 16}, {16, 32}, {31, 32}, {32, 64}, {100, 128}, {128, 256}};
    for (const auto& c : cases) {
        PnString s(std::string(size_t(c.length), 'x').c_str());
        EXPECT_EQ(s.GetLength(), c.length);
        EXPECT_EQ(s.GetCapacity(), c.capacity) << c.length;
        EXPECT_EQ(s.GetText()[c.length], 0);
    }
    PnString empty("");
    EXPECT_EQ(empty.GetBlock(), nullptr);
    EXPECT_STREQ(empty.GetText(), "");
    PnString fromNull(static_cast<const char*>(nullptr));
    EXPECT_EQ(fromNull.GetBlock(), nullptr);
}

TEST_F(PnStringTest, ReserveAndGrow)
{
    PnString s;
    s.Reserve(0);
    EXPECT_EQ(s.GetBlock(), nullptr);
    // This string has a block but length 0, so a non-null block does not mean there is text.
    s.Reserve(100);
    ASSERT_NE(s.GetBlock(), nullptr);
    EXPECT_EQ(s.GetCapacity(), 128);
    EXPECT_EQ(s.GetLength(), 0);

    // A private block big enough stays; a shared one is copied by Reserve but kept by Grow.
    PnString t("abc");
    const PnStringBlock* b = t.GetBlock();
    t.Reserve(10);
    EXPECT_EQ(t.GetBlock(), b);
    // 40 does not fit in 16, so ReplaceBlock copies the text into a block for max(3, 40), which is
    // 64.
    t.Reserve(40);
    EXPECT_NE(t.GetBlock(), b);
    EXPECT_EQ(t.GetCapacity(), 64);
    EXPECT_EQ(Str(t), "abc");

    PnString u(t);
    // Grow looks at the capacity alone, and 10 fits in 64. Reserve also looks at the count, which
    // is 2 here, and so makes a copy.
    u.Grow(10);
    EXPECT_EQ(u.GetBlock(), t.GetBlock());
    u.Reserve(10);
    EXPECT_NE(u.GetBlock(), t.GetBlock());
    EXPECT_EQ(t.GetRefCount(), 1);
    EXPECT_EQ(u.GetRefCount(), 1);
    EXPECT_EQ(Str(u), "abc");
}

TEST_F(PnStringTest, CopyOnWrite)
{
    PnString a("hello");
    PnString b(a);
    EXPECT_EQ(a.GetBlock(), b.GetBlock());
    EXPECT_EQ(a.GetRefCount(), 2);

    // The 11 bytes would fit in the block of 16, but its count of 2 rules out writing in place.
    b.Append(" world");
    EXPECT_EQ(Str(a), "hello");
    EXPECT_EQ(Str(b), "hello world");
    EXPECT_NE(a.GetBlock(), b.GetBlock());
    EXPECT_EQ(a.GetRefCount(), 1);

    // Case changes, character appends and assignment all leave the other handle alone.
    PnString c(a);
    c.MakeUpper();
    PnString d(a);
    d.AppendChars(2, '!');
    PnString e(a);
    e = "other";
    EXPECT_EQ(Str(a), "hello");
    EXPECT_EQ(Str(c), "HELLO");
    EXPECT_EQ(Str(d), "hello!!");
    // Each of c, d and e gave its share back when it moved to another block, so a is the sole
    // owner again.
    EXPECT_EQ(a.GetRefCount(), 1);

    // Self-assignment keeps the block alive.
    a = a;
    // Assignment raises the count before it lowers the old one, so it goes 1, 2, 1 and the block
    // is not freed.
    EXPECT_EQ(Str(a), "hello");
}

TEST_F(PnStringTest, AppendGrowsByPowersOfTwoAndInPlace)
{
    PnString s("0123456789"); // capacity 16
    const PnStringBlock* b = s.GetBlock();
    s.Append("abcde", 5); // 15 < 16: in place
    EXPECT_EQ(s.GetBlock(), b);
    s.Append("f", 1); // 16: new block of 32
    EXPECT_EQ(s.GetCapacity(), 32);
    EXPECT_EQ(Str(s), "0123456789abcdef");

    PnString empty;
    empty.Append("xy", 2);
    EXPECT_EQ(Str(empty), "xy");
    // Neither call may change the text. Append must stop the null pointer itself, because
    // AppendBytes takes null bytes as a request for fill characters and would add three.
    empty.Append("zz", 0);
    empty.Append(nullptr, 3);
    EXPECT_EQ(Str(empty), "xy");
}

TEST_F(PnStringTest, SelfAppend)
{
    // In place (room in the block) and through a new block (the old one is the source).
    PnString a("abc");
    a.Append(a.GetText(), a.GetLength());
    EXPECT_EQ(Str(a), "abcabc");
    // 20 bytes do not fit in 16. The old block is the source of both halves, so it may be freed
    // only after the second copy.
    PnString b("0123456789");
    b.Append(b);
    EXPECT_EQ(Str(b), "01234567890123456789");
    EXPECT_EQ(b.GetCapacity(), 32);
    PnString c("abcdefgh");
    c.Append(c.GetText() + 2, 3);
    EXPECT_EQ(Str(c), "abcdefghcde");
    // A shared block as the source of its own append.
    PnString d("shared");
    PnString e(d);
    e.Append(d);
    EXPECT_EQ(Str(e), "sharedshared");
    EXPECT_EQ(Str(d), "shared");
}

TEST_F(PnStringTest, FormatLengthsAndBuffers)
{
    // These lengths sit on the buffer limits. A buffer of s bytes takes s - 2 text bytes, so 510
    // is the last length for the stack buffer of 512 and 1022 the last for the heap buffer of
    // 1024. Even 5000 needs one allocation, because the first pass returns the full length and the
    // size is doubled to 8192 before anything is allocated.
    const struct {
        int32_t length;
        int heapBuffers; // allocations beyond the result block
    } cases[] = {{1, 0}, {510, 0}, {511, 1}, {600, 1}, {1022, 1}, {1023, 1}, {5000, 1}};
    for (const auto& c : cases) {
        std::string text(size_t(c.length), 'q');
        text.back() = 'Z';
        PnString s;
        uint64_t before = NextSerial();
        s.Format("%s", text.c_str());
        uint64_t after = NextSerial();
        EXPECT_EQ(Str(s), text) << c.length;
        // Format itself makes one result block plus the temporary buffer, if there is one. For 511
        // that is 2 allocations, and the expected difference is 3.
        EXPECT_EQ(after - before, uint64_t(2 + c.heapBuffers)) << c.length;
    }
    PnString empty("x");
    empty.Format("%s", "");
    EXPECT_EQ(empty.GetBlock(), nullptr);
}

TEST_F(PnStringTest, FormatArgumentsFromTheStringItself)
{
    PnString s("abc");
    s.Format("[%s|%s]", s.GetText(), s.GetText());
    EXPECT_EQ(Str(s), "[abc|abc]");
    PnString t(std::string(700, 'w').c_str());
    // The result has 701 bytes, so the arguments are read twice, once for the stack buffer and
    // once for the heap buffer. The string must stay unchanged until both passes are done.
    t.Format("%s%d", t.GetText(), 7);
    EXPECT_EQ(t.GetLength(), 701);
    t.AppendFormat("%s", t.GetText());
    EXPECT_EQ(t.GetLength(), 1402);
    PnString u("n=");
    u.AppendFormat("%d", 42);
    u.AppendFormat("%s", "");
    EXPECT_EQ(Str(u), "n=42");
}

TEST_F(PnStringTest, CharsAndConcat)
{
    PnString s;
    s.AppendChars(3, '-');
    EXPECT_EQ(Str(s), "---");
    s.AppendChars(0, 'x');
    EXPECT_EQ(Str(s), "---");
    s.AssignChars(20, 'y');
    EXPECT_EQ(Str(s), std::string(20, 'y'));
    EXPECT_EQ(s.GetCapacity(), 32);
    // AssignChars releases the old block first and then has nothing to append, so the string ends
    // up without a block.
    s.AssignChars(0, 'x');
    EXPECT_EQ(s.GetBlock(), nullptr);

    PnString ab("ab");
    PnString empty;
    EXPECT_EQ(Str(PnString::Concat("x", ab)), "xab");
    // When one side is empty, Concat returns a handle on the other side's block; the pointer
    // comparison shows that nothing was copied.
    EXPECT_EQ(PnString::Concat("", ab).GetBlock(), ab.GetBlock());
    EXPECT_EQ(PnString::Concat(nullptr, ab).GetBlock(), ab.GetBlock());
    EXPECT_EQ(Str(PnString::Concat(ab, "cd")), "abcd");
    EXPECT_EQ(PnString::Concat(ab, "").GetBlock(), ab.GetBlock());
    EXPECT_EQ(Str(PnString::Concat(ab, ab)), "abab");
    EXPECT_EQ(PnString::Concat(empty, ab).GetBlock(), ab.GetBlock());
    EXPECT_EQ(PnString::Concat(ab, empty).GetBlock(), ab.GetBlock());
    EXPECT_EQ(Str(ab), "ab");
}

TEST_F(PnStringTest, LeftRightMid)
{
    PnString abcd("abcd");
    // In Mid a negative start becomes 0 without shortening the count, so Mid(-2,3) gives "abc" and
    // not "a". The sum of start and count is formed in 64 bits; with INT32_MAX for both, the count
    // becomes 4 - INT32_MAX, which is negative and gives the empty string.
    const struct {
        const char* what;
        PnString got;
        const char* expect;
    } cases[] = {
        {"Left(0)", abcd.Left(0), ""},
        {"Left(-1)", abcd.Left(-1), ""},
        {"Left(2)", abcd.Left(2), "ab"},
        {"Left(100)", abcd.Left(100), "abcd"},
        {"Right(2)", abcd.Right(2), "cd"},
        {"Right(0)", abcd.Right(0), ""},
        {"Right(9)", abcd.Right(9), "abcd"},
        {"Mid(1,2)", abcd.Mid(1, 2), "bc"},
        {"Mid(2,10)", abcd.Mid(2, 10), "cd"},
        {"Mid(0,0)", abcd.Mid(0, 0), ""},
        {"Mid(-2,3)", abcd.Mid(-2, 3), "abc"},
        {"Mid(-5,100)", abcd.Mid(-5, 100), "abcd"},
        {"Mid(1,-1)", abcd.Mid(1, -1), ""},
        {"Mid(4,1)", abcd.Mid(4, 1), ""},
        {"Mid(9,1)", abcd.Mid(9, 1), ""},
        {"Mid(1,INT32_MAX)", abcd.Mid(1, INT32_MAX), "bcd"},
        {"Mid(INT32_MAX,INT32_MAX)", abcd.Mid(INT32_MAX, INT32_MAX), ""},
        {"empty Mid", PnString().Mid(0, 3), ""},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(Str(c.got), c.expect) << c.what;
        if (!c.expect[0]) {
            EXPECT_EQ(c.got.GetBlock(), nullptr) << c.what;
        }
    }
    // A part that covers the whole text is the same block, not a copy.
    EXPECT_EQ(abcd.Left(100).GetBlock(), abcd.GetBlock());
    EXPECT_EQ(abcd.Right(4).GetBlock(), abcd.GetBlock());
}

TEST_F(PnStringTest, Searches)
{
    PnString abcb("abcb");
    EXPECT_EQ(abcb.Find('b', 0), 1);
    EXPECT_EQ(abcb.Find('b', 2), 3);
    EXPECT_EQ(abcb.Find('b', 4), -1);
    EXPECT_EQ(abcb.ReverseFind('b'), 3);
    EXPECT_EQ(abcb.ReverseFind('a'), 0);
    EXPECT_EQ(abcb.Find("cb", 0), 2);
    // At position 1 three bytes remain for a pattern of four, so the length check rejects it
    // before the bytes are compared.
    EXPECT_EQ(abcb.Find("bcbx", 0), -1);
    // An empty pattern matches at the first position tried. In an empty string there is no
    // position to try, so the same search gives -1 below.
    EXPECT_EQ(abcb.Find("", 2), 2);
    EXPECT_EQ(abcb.Find(nullptr, 0), -1);
    EXPECT_EQ(abcb.ReverseFind("b"), 3);
    EXPECT_EQ(abcb.ReverseFind("ab"), 0);
    EXPECT_EQ(abcb.ReverseFind(nullptr), -1);

    PnString empty;
    EXPECT_EQ(empty.Find('a', 0), -1);
    EXPECT_EQ(empty.Find("", 0), -1);
    EXPECT_EQ(empty.ReverseFind('a'), -1);
    EXPECT_EQ(empty.ReverseFind(""), -1);
}

TEST_F(PnStringTest, ShiftJisCharacters)
{
    // 'a', then the double-byte character 0x82 0x62 (its second byte is 'b'), then 'b'.
    PnString s("a\x82\x62"
               "b");
    EXPECT_EQ(s.Find('b', 0), 3);
    EXPECT_EQ(s.Find(char(0x62), 2), 3); // not inside the double-byte character
    EXPECT_EQ(s.ReverseFind('b'), 3);
    // These two bytes do occur at index 2, but that is the middle of a character, so the search
    // does not try it. The literal is split because a hex escape would take the following b as
    // another digit.
    EXPECT_EQ(s.Find("\x62"
                     "b",
                     0),
              -1);
    EXPECT_EQ(s.Find("\x82\x62", 0), 1);
    // A search for a single byte compares the first byte of each character, so a lead byte finds
    // its pair.
    EXPECT_EQ(s.Find(char(0x82), 0), 1);
    // The second byte 0x62 equals 'b' and would become 0x42, a different character, if the case
    // change went byte by byte.
    s.MakeUpper();
    EXPECT_EQ(Str(s), "A\x82\x62"
                      "B");
    s.MakeLower();
    EXPECT_EQ(Str(s), "a\x82\x62"
                      "b");

    // A second byte in the first-byte range does not fool the backward search: the characters
    // are [0x82 0x82] [a] [b], and only the real 'a' matches.
    PnString t("\x82\x82"
               "ab");
    EXPECT_EQ(t.ReverseFind('a'), 2);
    EXPECT_EQ(t.ReverseFind(char(0x82)), 0);
    PnSjisCharReader r(&t);
    r.ToLast();
    EXPECT_EQ(r.GetPos(), 3);
    // Back walks forward from 0 to find the character that ends at 3: the pair covers 0 and 1, and
    // 'a' covers 2. The next step ends at 2 and so lands on the pair at 0. From there a further
    // step returns 0 and stays.
    EXPECT_EQ(r.Back(1), 1);
    EXPECT_EQ(r.GetPos(), 2);
    EXPECT_EQ(r.Back(1), 1);
    EXPECT_EQ(r.GetPos(), 0);
    EXPECT_EQ(r.GetKind(), PNCHAR_DOUBLE);
    EXPECT_EQ(r.Back(1), 0);
    EXPECT_EQ(r.GetPos(), 0);
}

TEST_F(PnStringTest, ReaderWalksAndEnds)
{
    // A lone first byte at the end is a single-byte character; the walk stops at the terminator.
    PnString s("x\x82");
    PnSjisCharReader r(&s);
    std::vector<std::pair<int32_t, int>> seen;
    for (; r.GetKind() != PNCHAR_END; r.Next()) {
        seen.push_back({r.GetPos(), r.GetKind()});
    }
    EXPECT_EQ(seen, (std::vector<std::pair<int32_t, int>>{{0, PNCHAR_SINGLE}, {1, PNCHAR_SINGLE}}));
    EXPECT_EQ(r.GetPos(), 2);
    // At the terminator Next must not move, or it would read beyond the text.
    EXPECT_EQ(r.Next(), 0);
    EXPECT_EQ(r.GetPos(), 2);
    PnString up(s);
    up.MakeUpper();
    EXPECT_EQ(Str(up), "X\x82");

    // The plain reader takes every byte alone.
    PnString d("\x82\x62");
    PnCharReader plain(&d);
    // Attaching already decodes the first character, so the kind can be read before any step.
    EXPECT_EQ(plain.GetKind(), PNCHAR_SINGLE);
    plain.Next();
    EXPECT_EQ(plain.GetPos(), 1);
    EXPECT_EQ(plain.GetChar()[0], 0x62);

    PnString empty;
    PnSjisCharReader e(&empty);
    EXPECT_EQ(e.GetKind(), PNCHAR_END);
    e.ToLast();
    EXPECT_EQ(e.GetPos(), 0);
    // With no string attached, Reset has nothing to decode and returns 0.
    PnSjisCharReader none;
    EXPECT_EQ(none.Reset(), 0);
}

TEST_F(PnStringTest, MakeUpperOnSharedEmptyBlockAndMakeSjis)
{
    PnString s;
    s.Reserve(20);
    PnString t(s);
    // A shared block of length 0 is not copied; t just drops its share and has no block
    // afterwards.
    t.MakeUpper();
    EXPECT_EQ(t.GetBlock(), nullptr);
    EXPECT_EQ(s.GetRefCount(), 1);

    // The capture has to exist before the call whose message it checks. MakeSJIS logs and leaves
    // the text as it is.
    wztest::LogCapture log;
    PnString j("abc");
    j.MakeSJIS();
    EXPECT_TRUE(log.Contains("PnString::MakeSJIS() is not support yet...\n"));
    EXPECT_EQ(Str(j), "abc");
}

// PnVsnprintf takes a va_list, so a variadic function is needed to build one from plain arguments.
int CallVsnprintf(char* buf, int32_t size, const char* fmt, ...)
{
    va_list ap;
    va_start(ap, fmt);
    int r = PnVsnprintf(buf, size, fmt, ap);
    va_end(ap);
    return r;
}

TEST(PnVsnprintf, TerminatesAtTheLimit)
{
    char buf[8];
    memset(buf, 'x', sizeof(buf));
    // The result is the full length 10, although 7 characters and the NUL were stored. FormatInto
    // relies on this to size its heap buffer. Filling the buffer with 'x' beforehand shows that
    // the NUL comes from the call.
    EXPECT_EQ(CallVsnprintf(buf, 8, "%s", "0123456789"), 10);
    EXPECT_STREQ(buf, "0123456");
}

} // namespace
