// cfstream_test.cpp -- paths, windows, counted opens, end of data, write access, the read and
// write buffer (bypass for large reads, halving when memory is short) on real files
#include "font/file/cfstream.h"

#include <gtest/gtest.h>

#include <dirent.h>

#include <cstdio>
#include <string>
#include <vector>

#include "font/internal/font_testing.h"
#include "framework/heap/vqheap.h"
#include "testing/testing.h"

namespace {

using fonttest::AllocCounter;
using fonttest::CodeOf;
using fonttest::FailAllocs;

// The i >> 8 term makes neighbouring 256-byte blocks differ. Since 256 * 7 is a multiple of 256, i
// * 7 alone would repeat at byte 256; with the term, byte 0 is seed and byte 256 is seed + 1, so a
// read displaced by one block shows up.
std::vector<uint8_t> Pattern(size_t n, uint8_t seed)
{
    std::vector<uint8_t> v(n);
    for (size_t i = 0; i < n; ++i)
        v[i] = uint8_t(i * 7 + seed + (i >> 8));
    return v;
}

// A negative offset creates or truncates the file ("wb"); zero or more patches an existing file in
// place ("r+b") and keeps the bytes outside the patch. The in-place form matters where a CfFile is
// already open on the same file and has to see the new bytes. ASSERT_NE leaves just this helper,
// not the calling test.
void WriteAt(const std::string& path, long at, const std::vector<uint8_t>& bytes)
{
    FILE* f = fopen(path.c_str(), at < 0 ? "wb" : "r+b");
    ASSERT_NE(f, nullptr);
    if (at > 0) fseek(f, at, SEEK_SET);
    if (!bytes.empty()) fwrite(bytes.data(), 1, bytes.size(), f);
    fclose(f);
}

// A file that cannot be opened gives an empty vector, the same as an empty file. The character is
// held in an int so that a 0xFF byte is not mistaken for EOF.
std::vector<uint8_t> ReadAll(const std::string& path)
{
    std::vector<uint8_t> v;
    FILE* f = fopen(path.c_str(), "rb");
    int c;
    while (f != nullptr && (c = fgetc(f)) != EOF)
        v.push_back(uint8_t(c));
    if (f != nullptr) fclose(f);
    return v;
}

// The count includes ".", ".." and the descriptor opendir itself uses, so the number means nothing
// alone. Tests compare two calls, in which these extras cancel out.
int OpenDescriptors()
{
    int n = 0;
    DIR* d = opendir("/proc/self/fd");
    while (d != nullptr && readdir(d) != nullptr)
        ++n;
    if (d != nullptr) closedir(d);
    return n;
}

class CfFileTest : public ::testing::Test {
protected:
    std::string Make(const std::string& name, const std::vector<uint8_t>& bytes)
    {
        const std::string p = m_dir / name;
        WriteAt(p, -1, bytes);
        return p;
    }
    wztest::TempDir m_dir;
};

TEST(CfPath, ExtensionsQualifiersAndLongPaths)
{
    struct Row {
        const char* path;
        const char* extension;
    } rows[] = {
        {"../../data/lyn/Lyn1KNewRodin-B-U.lyn", ".lyn"},
        {"fontfile", ""},
        {"a/b.toolongext", ""}, // the last dot starts 8 characters before the end
        {"a/b.123456", ".123456"},
        {"a/b.1234567", ""},
    };
    for (const Row& r : rows) {
        // Starting from "x" shows that an absent extension clears the buffer rather than leaving
        // it untouched. The result is 1 in both cases, so callers must look at the text. ".123456"
        // has 7 characters and just fits 8 bytes with its terminator; ".1234567" has 8 and is
        // dropped.
        char out[8] = "x";
        EXPECT_EQ(CfPath(r.path).GetExtension(out), 1);
        EXPECT_STREQ(out, r.extension) << r.path;
    }
    char q[256] = "x";
    CfPath plain("dir/file.lyn");
    EXPECT_EQ(plain.GetQualifier(q), nullptr);
    EXPECT_STREQ(q, "");
    CfPath qualified("dev:dir:part");
    // The colons stand at 3 and 7, and the last one counts. The returned pointer points into the
    // path object's own text, not into q.
    EXPECT_EQ(qualified.GetQualifier(q), qualified.Get() + 7);
    EXPECT_STREQ(q, ":part");

    const std::string ok(255, 'a'), tooLong(300, 'b');
    CfPath p;
    EXPECT_TRUE(p.Set(ok.c_str()));
    EXPECT_EQ(std::string(p.Get()), ok);
    // p still holds the 255 characters set before, so this also shows that a refused path wipes
    // the old one instead of keeping or truncating it.
    EXPECT_FALSE(p.Set(tooLong.c_str()));
    EXPECT_STREQ(p.Get(), "");
    EXPECT_TRUE(CfPath("x").Equals(CfPath("x")));
    EXPECT_FALSE(CfPath("x").Equals(CfPath("y")));
}

TEST_F(CfFileTest, MissingFilesAreRefused)
{
    EXPECT_EQ(CodeOf<CfException>([&] { CfFile f(CfPath((m_dir / "none").c_str()), 0); }), -1);
    const std::string p = Make("gone", Pattern(4, 0));
    CfFile f(CfPath(p.c_str()), 0);
    remove(p.c_str());
    // Clone checks for the file again, so a stream made while the file existed can still fail to
    // clone later. The throw comes before delete receives a pointer.
    EXPECT_EQ(CodeOf<CfException>([&] { delete f.Clone(); }), -1);
}

TEST_F(CfFileTest, ShortReadDeliversWhatThereIsThenThrowsEndOfData)
{
    CfFile f(CfPath(Make("two", {0x11, 0x22}).c_str()), 0);
    EXPECT_EQ(f.GetSize(), 2);
    f.Open(false);
    uint8_t buf[4] = {};
    int32_t n = 4;
    EXPECT_EQ(CodeOf<CfException>([&] { f.Read(&n, buf); }), -39);
    EXPECT_EQ(n, 2);
    EXPECT_EQ(buf[0], 0x11);
    EXPECT_EQ(buf[1], 0x22);
    f.Close();
}

TEST_F(CfFileTest, WindowRestrictsSeeksTellsAndReads)
{
    const std::vector<uint8_t> data = Pattern(100, 1);
    CfFile f(CfPath(Make("hundred", data).c_str()), 0);
    f.Open(false);
    // The window covers bytes 10 to 29 of the file, and positions inside it count from its start:
    // Seek(0) lands on byte 10 and Tell reports 0.
    f.SetWindow(10, 20);
    f.Seek(0);
    int32_t at = -1;
    f.Tell(&at);
    EXPECT_EQ(at, 0);
    uint8_t b = 0;
    int32_t n = 1;
    f.Read(&n, &b);
    EXPECT_EQ(b, data[10]);
    f.Seek(20); // the window's end is still a position
    EXPECT_EQ(CodeOf<CfException>([&] { f.Seek(21); }), -39);
    f.Seek(0);
    uint8_t buf[30] = {};
    n = 30;
    EXPECT_EQ(CodeOf<CfException>([&] { f.Read(&n, buf); }), -39);
    EXPECT_EQ(n, 20);
    EXPECT_EQ(std::vector<uint8_t>(buf, buf + 20), std::vector<uint8_t>(data.begin() + 10, data.begin() + 30));

    // 90 + 20 = 110 lies beyond the 100 bytes of the file, so the window is refused.
    EXPECT_EQ(CodeOf<CfException>([&] { f.SetWindow(90, 20); }), -1);
    f.SetWindow(50, 10);
    f.SetWindow(-1, 0);
    f.Seek(5); // the window is gone: absolute again
    EXPECT_EQ(CodeOf<CfException>([&] { f.Seek(101); }), -39);
    n = 1;
    f.Read(&n, &b);
    EXPECT_EQ(b, data[5]);
    f.SetWindow(0, 10);
    f.Seek(10);
    f.SetWindow(20, 10); // the position now lies before the window
    EXPECT_EQ(CodeOf<CfException>([&] { f.Tell(&at); }), -1);
    f.Close();
}

TEST_F(CfFileTest, NestedOpensOnlyCount)
{
    CfFile f(CfPath(Make("nest", Pattern(8, 2)).c_str()), 0);
    const int before = OpenDescriptors();
    f.Open(false);
    f.Open(false);
    EXPECT_EQ(OpenDescriptors(), before + 1);
    // Close gives 1 while another open is outstanding and 0 once the handle is really closed. The
    // descriptor count confirms that two opens used a single handle.
    EXPECT_EQ(f.Close(), 1);
    uint8_t b = 0;
    int32_t n = 1;
    f.Read(&n, &b); // still open
    EXPECT_EQ(f.Close(), 0);
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(f.GetOpenCount(), 0);
}

TEST_F(CfFileTest, WritesNeedWriteAccessAndMarkTheSizeStale)
{
    const std::string p = Make("w", Pattern(10, 3));
    CfFile f(CfPath(p.c_str()), 0);
    f.Open(false);
    int32_t n = 3;
    // Write access is checked before anything reaches the disk: the file still holds its ten
    // pattern bytes afterwards.
    EXPECT_EQ(CodeOf<CfException>([&] { f.Write(&n, "abc"); }), -54);
    f.Close();
    EXPECT_EQ(ReadAll(p), Pattern(10, 3));

    f.Open(true); // "w+b": starts empty
    n = 5;
    f.Write(&n, "hello");
    EXPECT_EQ(f.GetSize(), 10); // stale until measured
    f.Close();
    EXPECT_EQ(f.GetSize(), 5);
    EXPECT_EQ(ReadAll(p), (std::vector<uint8_t>{'h', 'e', 'l', 'l', 'o'}));
}

TEST_F(CfFileTest, BufferedWritesAndReadsRoundTrip)
{
    const std::string p = Make("rt", {});
    CfFile f(CfPath(p.c_str()), CfFile::kBufferWrites);
    const std::vector<uint8_t> data = Pattern(700000, 4);
    f.Open(true);
    EXPECT_EQ(f.GetBufferSize(), 0x80000);
    // Small pieces through the buffer, one piece larger than half of it straight to the file.
    size_t at = 0;
    // The buffer is 524288 bytes, so half of it is 262144, and just the 300000 piece of this list
    // exceeds that. The pieces add up to 357104, leaving 342896 for the write after the loop,
    // which is above half as well. Small and large writes thus alternate, and buffered bytes must
    // reach the file in the right order around the direct ones.
    for (int32_t piece : {1, 100, 7000, 300000, 3, 50000}) {
        int32_t n = piece;
        f.Write(&n, data.data() + at);
        EXPECT_EQ(n, piece);
        at += size_t(piece);
    }
    int32_t n = int32_t(data.size() - at);
    f.Write(&n, data.data() + at);
    // Reading back through the same buffer, after moving around in it.
    f.Seek(50);
    std::vector<uint8_t> back(1000);
    n = 1000;
    f.Read(&n, back.data());
    EXPECT_EQ(back, std::vector<uint8_t>(data.begin() + 50, data.begin() + 1050));
    f.Seek(10);
    n = 2;
    // Overwrites two bytes in the middle right after a read elsewhere, so the buffer has to change
    // from reading to writing. The position then is 10 + 2 = 12, and the file's length stays
    // 700000.
    f.Write(&n, "ZZ");
    int32_t size = 0;
    f.Tell(&size);
    EXPECT_EQ(size, 12);
    f.Close();
    std::vector<uint8_t> want(data);
    want[10] = want[11] = 'Z';
    EXPECT_EQ(f.GetSize(), int32_t(data.size()));
    EXPECT_EQ(ReadAll(p), want);
}

TEST_F(CfFileTest, ReadsOfHalfTheBufferOrMoreBypassIt)
{
    // What was read through the buffer still comes from it after the file changed on disk;
    // what bypassed it shows the file's new bytes.
    const std::string p = Make("big", std::vector<uint8_t>(1 << 20, 'A'));
    CfFile f(CfPath(p.c_str()), CfFile::kBufferReads);
    f.Open(false);
    std::vector<uint8_t> buf(600000);
    int32_t n = 100;
    f.Read(&n, buf.data()); // fills the whole buffer: bytes 0 .. 512 KiB
    WriteAt(p, 0, std::vector<uint8_t>(1 << 20, 'B'));
    // This is 524188 bytes, more than half the buffer, yet it is served from memory because
    // exactly that much is still unread there. The bypass concerns data the buffer does not hold.
    n = 0x80000 - 100;
    f.Read(&n, buf.data()); // the rest of the buffer
    EXPECT_EQ(buf[0], 'A');
    EXPECT_EQ(buf[size_t(n) - 1], 'A');
    // More than half the buffer: straight from the file. (A whole number of 4 KiB blocks, so
    // that the C library keeps nothing of it in its own buffer.)
    n = 74 * 4096;
    f.Read(&n, buf.data());
    EXPECT_EQ(buf[0], 'B');
    WriteAt(p, 0, std::vector<uint8_t>(1 << 20, 'C'));
    n = 10; // small: refills the buffer, so it sees the latest bytes
    f.Read(&n, buf.data());
    EXPECT_EQ(buf[0], 'C');
    f.Close();
}

TEST_F(CfFileTest, BufferHalvesWhenMemoryIsShortDownToUnbuffered)
{
    const std::vector<uint8_t> data = Pattern(5000, 5);
    const std::string p = Make("short", data);
    {
        // A real framework heap of 200 KiB: 512 and 256 KiB fail, 128 KiB fits.
        std::vector<uint8_t> area(200 * 1024);
        VqHeapResetGlobal();
        VqHeap heap(area.data(), uint32_t(area.size()), 32);
        VqHeapSetCurrent(&heap);
        {
            // The file lives in its own block so that it is destroyed while the heap is still
            // current and any memory it holds can go back there.
            wztest::LogCapture quiet;
            CfFile f(CfPath(p.c_str()), CfFile::kBufferReads);
            f.Open(false);
            EXPECT_EQ(f.GetBufferSize(), 0x20000);
            f.Close();
        }
        VqHeapSetCurrent(nullptr);
        VqHeapResetGlobal();
    }
    CfFile f(CfPath(p.c_str()), CfFile::kBufferReads);
    {
        FailAllocs fail(0, 0xFFFFFFFFu);
        AllocCounter tries;
        f.Open(false);
        // The sizes halve from 2^19 down to 2^9, which makes 11 attempts. Running out of them is
        // not an error: Open succeeds and the reads below go to the file without a buffer.
        EXPECT_EQ(tries.Count(), 11u); // 512 KiB, 256 KiB ... 512 bytes
        EXPECT_EQ(f.GetBufferSize(), 0);
    }
    std::vector<uint8_t> back(5000);
    for (int i = 0; i < 5; ++i) {
        int32_t n = 1000;
        f.Read(&n, back.data() + i * 1000);
    }
    EXPECT_EQ(back, data);
    f.Close();
}

TEST_F(CfFileTest, AFileDestroyedWhileOpenWritesBackAndClosesItsHandle)
{
    const std::string p = Make("left", {});
    const int before = OpenDescriptors();
    {
        CfFile f(CfPath(p.c_str()), CfFile::kBufferWrites);
        f.Open(true);
        int32_t n = 4;
        // Four bytes are far below the buffer size and there is no Close, so the destructor has to
        // write them out before it closes the handle.
        f.Write(&n, "data");
        EXPECT_EQ(OpenDescriptors(), before + 1);
    }
    EXPECT_EQ(OpenDescriptors(), before);
    EXPECT_EQ(ReadAll(p), (std::vector<uint8_t>{'d', 'a', 't', 'a'}));
}

TEST(CfFileOs, ErrorsOfTheCLibraryPassThroughWithTheirValue)
{
    // On Linux this device opens normally but fails each write for lack of space. 64 KiB is more
    // than the C library usually buffers, so the error appears in Write rather than at Close. A
    // positive value sets it apart from the engine's own negative codes.
    CfFile f(CfPath("/dev/full"), 0);
    f.Open(true);
    std::vector<uint8_t> big(1 << 16);
    int32_t n = int32_t(big.size());
    const int32_t code = CodeOf<CfException>([&] { f.Write(&n, big.data()); });
    EXPECT_GT(code, 0); // ferror's value
    EXPECT_LT(n, int32_t(big.size()));
    f.Close();
}

TEST(CfStreamBase, LowLevelOperationsAreMissing)
{
    CfStream s;
    EXPECT_EQ(s.Clone(), nullptr);
    char q[256] = "x";
    s.GetQualifier(q);
    EXPECT_STREQ(q, "");
    // Open reaches the base class's OpenLow, which throws -1; a subclass has to provide the
    // low-level operations before the counted ones work.
    EXPECT_EQ(CodeOf<CfException>([&] { s.Open(false); }), -1);
    int32_t v = 5;
    EXPECT_EQ(CodeOf<CfException>([&] { s.TellLow(&v); }), -1);
    // The output is cleared before the throw, so the earlier 5 does not survive.
    EXPECT_EQ(v, 0);
}

} // namespace
