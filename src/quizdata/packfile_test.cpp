// packfile_test.cpp -- the pack archive: checksum, blob and record entries, refusals, open flags
#include "quizdata/packfile.h"

#include <gtest/gtest.h>
#include <zlib.h>

#include <cstring>
#include <vector>

#include "quizdata/packformat.h"
#include "quizdata/question.h"
#include "quizpackwriter.h"
#include "testing/testing.h"

namespace {

using Bytes = std::vector<uint8_t>;

// Repeatable data that varies with the index, so shifted or truncated output shows up in a
// comparison. Byte 8 is 296 ^ 1 = 297, cut to 8 bits: 41.
Bytes Pattern(size_t n)
{
    Bytes b(n);
    for (size_t i = 0; i < n; i++) {
        b[i] = uint8_t((i * 37) ^ (i >> 3));
    }
    return b;
}

// Files are written through the host path that m_root gives, while the tests open the system path
// returned here, such as "/a.dat". Reusing a default name within a test means writing to the same
// file again.
class PackFileTest : public ::testing::Test {
protected:
    // System paths under the test's root.
    std::string Write(const QuizPack::PackWriter& w, const char* name = "a.dat")
    {
        const std::string path = std::string("/") + name;
        EXPECT_TRUE(w.Write(m_root.Host(path.c_str())));
        return path;
    }
    std::string WriteBytes(const Bytes& b, const char* name = "raw.dat")
    {
        const std::string path = std::string("/") + name;
        EXPECT_TRUE(QuizPack::WriteFile(m_root.Host(path.c_str()), b));
        return path;
    }
    wztest::ScopedSysRoot m_root;
};

TEST_F(PackFileTest, VerifyComparesWithZlibsAdler32)
{
    QuizPack::PackWriter w;
    w.AddStored(Pattern(300000)); // more than two read blocks
    w.AddPacked(Pattern(5000));
    Bytes file = w.Build();
    CPackFile f;
    ASSERT_EQ(f.OpenRead(WriteBytes(file).c_str()), 1);
    EXPECT_EQ(f.Verify(), 1);
    // The expected value comes straight from zlib over bytes 16 to the end, so it checks the
    // stored word independently of Verify.
    EXPECT_EQ(f.GetChecksumWord(), uint32_t(adler32(1, file.data() + 16, uInt(file.size() - 16))));

    // One flipped bit in the very last byte shows that the sum reaches the end of the file.
    file[file.size() - 1] ^= 1;
    // The file is written before Open closes the previous stream, so a second name keeps the one
    // still open untouched. Reusing f also exercises that close.
    ASSERT_EQ(f.OpenRead(WriteBytes(file, "bad.dat").c_str()), 1);
    EXPECT_EQ(f.Verify(), 0);
}

TEST_F(PackFileTest, VerifyOfSixteenBytesComparesWithOne)
{
    // Sixteen bytes leave nothing to sum, so the result stays at its starting value 1. Byte 4 is
    // the low byte of the checksum word.
    Bytes head(16, 0);
    head[4] = 1;
    CPackFile f;
    ASSERT_EQ(f.OpenRead(WriteBytes(head).c_str()), 1);
    EXPECT_EQ(f.Verify(), 1);
    head[4] = 2;
    ASSERT_EQ(f.OpenRead(WriteBytes(head, "b.dat").c_str()), 1);
    EXPECT_EQ(f.Verify(), 0);
}

TEST_F(PackFileTest, StoredAndPackedEntriesReadBack)
{
    QuizPack::PackWriter w;
    w.format = 100;
    w.version = 3504;
    const Bytes a = Pattern(1000);
    const Bytes b = Pattern(70000);
    w.AddStored(a);
    w.AddPacked(b);
    CPackFile f;
    ASSERT_EQ(f.OpenRead(Write(w).c_str()), 1);
    EXPECT_EQ(f.GetFormatWord(), 100u);
    EXPECT_EQ(f.GetVersionWord(), 3504u);
    ASSERT_EQ(f.GetEntryCount(), 2u);
    EXPECT_EQ(f.GetEntrySize(0), 1000u);
    EXPECT_EQ(f.GetEntrySize(1), 70000u);
    Bytes out(70000);
    EXPECT_EQ(f.ReadEntry(0, out.data(), 999), 0) << "capacity below the size";
    ASSERT_EQ(f.ReadEntry(0, out.data(), out.size()), 1);
    // Only the first 1000 bytes belong to this entry; the buffer is sized for the larger one,
    // which is why the next check can compare the whole vector.
    EXPECT_TRUE(std::equal(a.begin(), a.end(), out.begin()));
    ASSERT_EQ(f.ReadEntry(1, out.data(), out.size()), 1);
    EXPECT_EQ(out, b);
    EXPECT_EQ(f.GetEntrySize(2), 0u) << "past the index";
}

// Blob bodies written by hand: flag, packed length, stream.
Bytes PackedBody(const Bytes& data, uint32_t packedWord)
{
    // compressBound gives the worst case; compress then sets n to the real length, to which the
    // vector is trimmed.
    uLongf n = compressBound(uLong(data.size()));
    Bytes z(n);
    compress(z.data(), &n, data.data(), uLong(data.size()));
    z.resize(n);
    // The length word is a parameter instead of z.size(), so that a test can state a wrong one. It
    // is laid out low byte first, as ReadU32 expects.
    Bytes body = {1, uint8_t(packedWord), uint8_t(packedWord >> 8), uint8_t(packedWord >> 16),
                  uint8_t(packedWord >> 24)};
    body.insert(body.end(), z.begin(), z.end());
    return body;
}

TEST_F(PackFileTest, DamagedBlobEntriesAreRefused)
{
    const Bytes data = Pattern(4000);
    // Flag and length word take 5 bytes; what remains is the true stream length. The word passed
    // as 0 does not alter the body's size.
    const uint32_t packed = uint32_t(PackedBody(data, 0).size() - 5);
    // Most rows fail in GetEntrySize. The row with size word 3999 passes its ratio check and is
    // refused only by uncompress, whose output of 4000 bytes does not fit.
    struct Case {
        const char* what;
        Bytes body;
        uint32_t sizeWord;
        bool zeroOffset;
    } cases[] = {
        {"offset 0", Bytes(11, 0), 10, true},
        {"size above 0x20000000", Bytes(11, 0), 0x20000001u, false},
        {"flag 2", Bytes{2, 1, 2, 3}, 3, false},
        {"packed length 0", PackedBody(data, 0), 4000, false},
        {"packed length above the file", PackedBody(data, packed + 1), 4000, false},
        {"inflates to more than the size word", PackedBody(data, packed), 3999, false},
        {"stored body cut short", Bytes{0, 1, 2, 3}, 10, false},
    };
    for (const Case& c : cases) {
        QuizPack::PackWriter w;
        w.AddRaw(c.body, c.sizeWord, c.zeroOffset);
        CPackFile f;
        ASSERT_EQ(f.OpenRead(Write(w).c_str()), 1);
        // Capacity is not what refuses these rows: 8192 exceeds every size word but 0x20000001,
        // and that one already reads as 0 in ReadIndex.
        Bytes out(8192, 0xEE);
        EXPECT_EQ(f.ReadEntry(0, out.data(), out.size()), 0) << c.what;
    }
}

TEST_F(PackFileTest, AStreamThatInflatesShortIsReadAndLeavesTheRest)
{
    const Bytes data = Pattern(4000);
    const uint32_t packed = uint32_t(PackedBody(data, 0).size() - 5);
    QuizPack::PackWriter w;
    // The size word claims one byte more than the stream yields. uncompress reports success when
    // the output is shorter than the room given, so the entry is accepted.
    w.AddRaw(PackedBody(data, packed), 4001);
    CPackFile f;
    ASSERT_EQ(f.OpenRead(Write(w).c_str()), 1);
    // The fill value makes the byte that inflating does not reach recognisable.
    Bytes out(4001, 0xEE);
    EXPECT_EQ(f.ReadEntry(0, out.data(), out.size()), 1);
    EXPECT_EQ(Bytes(out.begin(), out.begin() + 4000), data);
    EXPECT_EQ(out[4000], 0xEE);
}

TEST_F(PackFileTest, SizeWordIsBoundedByTheFile)
{
    QuizPack::PackWriter w;
    w.AddRaw({0, 1, 2, 3}, 0x10000000u); // a stored body claiming 256 MiB
    // The packed length is correct and the size word lies below the 0x20000000 limit, so the ratio
    // alone refuses it: at 1032 to 1 this size would need at least 520224 packed bytes.
    w.AddRaw(PackedBody(Bytes(10, 7), uint32_t(PackedBody(Bytes(10, 7), 0).size() - 5)), 0x1FFFFFFFu);
    CPackFile f;
    ASSERT_EQ(f.OpenRead(Write(w).c_str()), 1);
    EXPECT_EQ(f.GetEntrySize(0), 0u);
    EXPECT_EQ(f.GetEntrySize(1), 0u) << "more than zlib can inflate from the packed length";
}

// texts[2] stays unset, so the reader meets an empty text between two filled ones. The six
// attributes get distinct values, 10 to 15, to expose swapped fields.
QuizPack::Question Sample(int choices)
{
    QuizPack::Question q;
    q.texts[0] = "問題文";
    q.texts[1] = "second";
    q.texts[3] = "fourth";
    for (int i = 0; i < 6; i++) {
        q.attrs[i] = uint8_t(10 + i);
    }
    q.imageNo = 4;
    q.flags = 0x81;
    q.items = {{1, 2, 3, 4, 5, 6, 7, 8}};
    for (int i = 0; i < choices; i++) {
        // Only choice 1 has the low flag bit, giving 0x10001 against 0x10000 for the others. Image
        // numbers start at -1, which checks that the unsigned word read from the file turns back
        // into a negative number.
        q.choices.push_back({uint32_t(i == 1) | 0x10000u, i - 1, 100 + i, "choice " + std::to_string(i)});
    }
    return q;
}

TEST_F(PackFileTest, QuestionRecordReadsEveryField)
{
    QuizPack::PackWriter w;
    w.AddQuestion(Sample(3));
    CPackFile f;
    ASSERT_EQ(f.OpenRead(Write(w).c_str()), 1);
    CQuizQuestion q;
    ASSERT_EQ(f.ReadQuestion(0, &q), 1);
    EXPECT_STREQ(q.GetText(), "問題文");
    EXPECT_STREQ(q.GetText1(), "second");
    EXPECT_STREQ(q.GetText2(), "");
    EXPECT_STREQ(q.GetText3(), "fourth");
    EXPECT_EQ(q.m_iAttr1, 10);
    EXPECT_EQ(q.m_iAttr2, 11);
    EXPECT_EQ(q.m_iAttr6, 15);
    EXPECT_EQ(q.m_iImageNo, 4);
    EXPECT_EQ(q.m_iFlags, 0x81);
    ASSERT_EQ(q.GetItemCount(), 1);
    EXPECT_EQ(q.GetItem(0)->bytes[7], 8);
    ASSERT_EQ(q.GetChoiceCount(), 3);
    EXPECT_EQ(q.GetChoice(1)->m_uFlags, 0x10001u);
    EXPECT_EQ(q.GetChoice(0)->m_iImageNo, -1);
    EXPECT_EQ(q.GetChoice(2)->m_iValue, 102);
    // ReadQuestion does not assign this field; the value is the one the choice already had.
    EXPECT_EQ(q.GetChoice(2)->m_iImageSlot, -1);
    EXPECT_STREQ(q.GetChoice(2)->GetText(), "choice 2");
}

TEST_F(PackFileTest, RecordRefusals)
{
    QuizPack::PackWriter w;
    // The record itself is well formed; the nonzero size word alone marks it as something other
    // than a record.
    w.AddRaw(QuizPack::QuestionRecord(Sample(2)), 5); // a record with a size word
    w.AddRaw(QuizPack::QuestionRecord(Sample(2)), 0, true);
    // 101 is above kMaxChoices, and the count is tested only after texts, attributes and items
    // have been read and set.
    w.AddQuestion(Sample(101));
    CPackFile f;
    ASSERT_EQ(f.OpenRead(Write(w).c_str()), 1);
    CQuizQuestion q;
    EXPECT_EQ(f.ReadQuestion(0, &q), 0);
    EXPECT_EQ(f.ReadQuestion(1, &q), 0);
    EXPECT_STREQ(q.GetText(), "") << "refused before any field";
    EXPECT_EQ(f.ReadQuestion(2, &q), 0) << "101 choices";
    EXPECT_STREQ(q.GetText(), "問題文") << "fields before the choice count stay";
    EXPECT_EQ(q.GetItemCount(), 1);
    // The refusal comes before SetChoiceCount, so the count keeps its earlier value.
    EXPECT_EQ(q.GetChoiceCount(), 0);
}

TEST_F(PackFileTest, StoredTextMustFitTheBuffer)
{
    // The two lengths on either side of the limit: 1023 characters and the terminator fill the
    // buffer exactly, 1024 leave no room for it.
    for (size_t len : {size_t(1023), size_t(1024)}) {
        Bytes file = QuizPack::StoredText(std::string(len, 'x'));
        CPackFile f;
        ASSERT_EQ(f.OpenRead(WriteBytes(file).c_str()), 1);
        char buf[1024];
        // Without zeros in the buffer beforehand, strlen can stop at 1023 only because ReadString
        // wrote the terminator.
        memset(buf, 'y', sizeof(buf));
        const int32_t ok = f.ReadString(buf, 1024);
        EXPECT_EQ(ok, len == 1023 ? 1 : 0) << len;
        if (ok) {
            EXPECT_EQ(strlen(buf), 1023u);
        } else {
            EXPECT_EQ(f.Tell(), 4) << "left after the length";
        }
    }
    CPackFile f;
    ASSERT_EQ(f.OpenRead(WriteBytes({0x15, 0x0C, 0, 0}).c_str()), 1);
    char buf[8];
    EXPECT_EQ(f.ReadString(buf, 8), 0);
    EXPECT_EQ(f.Tell(), 2) << "left after the marker";
}

TEST_F(PackFileTest, OpenFlags)
{
    const std::string path = WriteBytes(Bytes(20, 1));
    // 0 and 4 have remainder 0 and select no base mode; 9 is "rb" and 13 is "r+b"; -1 has a
    // negative remainder.
    struct Case {
        int32_t flags;
        int32_t opens;
        bool writable;
    } cases[] = {{0, 0, false}, {4, 0, false}, {9, 1, false}, {13, 1, true}, {-1, 0, false}};
    for (const Case& c : cases) {
        CPackFile f;
        EXPECT_EQ(f.Open(path.c_str(), c.flags), c.opens) << c.flags;
        EXPECT_EQ(f.IsOpen(), c.opens);
        if (c.opens) {
            const uint8_t b = 9;
            // Writing to a stream opened with "rb" fails, so the result tells whether '+' reached
            // the mode string.
            EXPECT_EQ(fwrite(&b, 1, 1, f.GetStream()) == 1, c.writable) << c.flags;
            EXPECT_EQ(f.Close(), 1);
        }
        // Holds both for rows that never opened and for those closed just above.
        EXPECT_EQ(f.Close(), 0) << "nothing open";
    }
    CPackFile f;
    ASSERT_EQ(f.Open("/new.txt", 2), 1) << "flags 2 write in text mode";
    f.Close();
    // Looking the file up by its host path shows that the absolute path was resolved under the
    // test's root.
    EXPECT_TRUE(wztest::FileExists(m_root.Host("/new.txt")));
}

} // namespace
