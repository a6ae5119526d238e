// datablock_test.cpp -- the block reader: opening limits, bounded reads, strings, names, positions
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "anim/sprite/datablock.h"
#include "tools/sprite/dblkwriter.h"

namespace {

// Writes small blocks in memory with the block writer, opens readers on them and checks what each
// read returns, what it stores and where the position ends. Payload fills n bytes with 1, 2, 3 and
// so on, so a value read back tells which offset it came from. Readers borrow the block's bytes,
// so each test keeps its byte vector alive while reading, and reopening one reader on another
// block starts it afresh.
DblkBytes Payload(size_t n)
{
    DblkBytes p(n);
    for (size_t i = 0; i < n; i++) {
        p[i] = uint8_t(i + 1);
    }
    return p;
}

TEST(DataBlockOpen, HostileHeaders)
{
    // 16 header bytes and 8 payload bytes make 24; each bad case changes one thing about this
    // block, so a refusal has a single cause.
    const DblkBytes good = DblkBlock("TEXC", Payload(8), 77);
    DblkBytes wrongTag = good;
    wrongTag[0] = 'X';
    DblkBytes negative = good;
    // Byte 15 is the top byte of the little-endian size, so 0x80 there sets the sign bit.
    negative[15] = 0x80; // payload size below 0
    DblkBytes longer = good;
    longer[12] = 9; // one byte more than was loaded
    struct Case {
        const char* what;
        DblkBytes bytes;
        size_t loaded;
        bool opens;
    } cases[] = {
        {"good", good, good.size(), true},
        {"shorter than the header", good, 15, false},
        {"wrong tag", wrongTag, wrongTag.size(), false},
        {"negative payload", negative, negative.size(), false},
        {"payload beyond what was loaded", longer, longer.size(), false},
        {"loaded bytes cut", good, good.size() - 1, false},
    };
    for (const Case& c : cases) {
        CDataBlockReader r;
        EXPECT_EQ(DataBlock_Open(&r, c.bytes.data(), c.loaded), c.opens) << c.what;
        uint8_t b = 0;
        EXPECT_EQ(DataBlock_ReadBytes(&r, &b, 1), c.opens) << c.what;
        // A read of no values succeeds even where a read of one byte fails, so success alone does
        // not show that data is left.
        EXPECT_TRUE(DataBlock_ReadBytes(&r, &b, 0)) << c.what;
        EXPECT_TRUE(DataBlock_IsOpen(&r)) << c.what; // refused readers stay open with nothing to read
        if (c.opens) {
            EXPECT_EQ(b, 1);
            EXPECT_EQ(DataBlock_GetHeaderWord(&r), 77);
        }
    }
    CDataBlockReader r;
    EXPECT_FALSE(DataBlock_Open(&r, nullptr, 100));
}

TEST(DataBlockOpen, PayloadSizeLimit)
{
    // The limit is inclusive: 16,777,216 opens and one byte more does not. The whole block is
    // passed as loaded, so only the limit can refuse it.
    for (size_t n : {size_t(kDataBlockMaxPayload), size_t(kDataBlockMaxPayload) + 1}) {
        const DblkBytes block = DblkBlock("SCNE", DblkBytes(n, 0));
        CDataBlockReader r;
        EXPECT_EQ(DataBlock_Open(&r, block.data(), block.size()), n == size_t(kDataBlockMaxPayload)) << n;
    }
}

TEST(DataBlockRead, ShortReadsCopyWhatIsLeftAndStop)
{
    const DblkBytes block = DblkBlock("TEXC", {0x11, 0x22, 0x33});
    CDataBlockReader r;
    ASSERT_TRUE(DataBlock_Open(&r, block.data(), block.size()));
    // The 0xAA fill shows which bytes a read touched: four are wanted and three are there, so the
    // top byte of the second value keeps its fill.
    uint16_t two[2] = {0xAAAA, 0xAAAA};
    EXPECT_FALSE(DataBlock_ReadU16(&r, two, 2));
    EXPECT_EQ(two[0], 0x2211);
    EXPECT_EQ(two[1], 0xAA33); // the third byte landed, the fourth was not there
    EXPECT_EQ(DataBlock_GetPosition(&r), 3);
    EXPECT_TRUE(DataBlock_IsEnd(&r));
    uint8_t b;
    EXPECT_FALSE(DataBlock_ReadBytes(&r, &b, 1));
    EXPECT_TRUE(DataBlock_ReadBytes(&r, &b, 0));
    int32_t i;
    EXPECT_FALSE(DataBlock_ReadInt(&r, &i, 1));

    // Typed reads by width, and whole items.
    const DblkBytes ten = DblkBlock("TEXC", Payload(10));
    ASSERT_TRUE(DataBlock_Open(&r, ten.data(), ten.size()));
    uint8_t items[12] = {};
    // Twelve bytes are wanted and ten are left: two whole items count, yet the two odd bytes are
    // copied as well, which is why items[9] holds 10.
    EXPECT_EQ(DataBlock_ReadItems(&r, items, 4, 3), 2);
    EXPECT_EQ(items[9], 10);
    EXPECT_EQ(items[10], 0);
    EXPECT_EQ(DataBlock_ReadItems(&r, items, 4, 3), 0);
    ASSERT_TRUE(DataBlock_Open(&r, ten.data(), ten.size()));
    int32_t pair[2];
    EXPECT_TRUE(DataBlock_ReadIntPair(&r, pair, 1));
    // The second int covers payload bytes 5 to 8, lowest byte first.
    EXPECT_EQ(pair[1], 0x08070605);
    EXPECT_FALSE(DataBlock_ReadFloatPair(&r, pair, 1)); // 2 of 8 bytes left
}

TEST(DataBlockRead, SeekClampsToThePayload)
{
    const DblkBytes block = DblkBlock("TEXC", Payload(6));
    CDataBlockReader r;
    ASSERT_TRUE(DataBlock_Open(&r, block.data(), block.size()));
    // Seek returns the position it settled on, so a clamped request shows in the result: -5 gives
    // 0 and 100 gives 6.
    EXPECT_EQ(DataBlock_Seek(&r, -5), 0);
    EXPECT_FALSE(DataBlock_IsEnd(&r));
    EXPECT_EQ(DataBlock_Seek(&r, 4), 4);
    uint8_t b;
    ASSERT_TRUE(DataBlock_ReadBytes(&r, &b, 1));
    EXPECT_EQ(b, 5);
    EXPECT_EQ(DataBlock_Seek(&r, 100), 6);
    EXPECT_TRUE(DataBlock_IsEnd(&r));
    // The data pointer stays at the start of the payload, 16 bytes into the block, wherever the
    // position is.
    EXPECT_EQ(DataBlock_GetData(&r), block.data() + 16);
}

// A block holding one string and then the byte 0x7E, which shows whether a read stopped exactly
// behind the string. The cut is made before the header is written, so the block still opens and
// only the string's own length runs past the payload.
DblkBytes StringBlock(const std::string& s, size_t cut = 0)
{
    DblkPayload p;
    p.String(s).U8(0x7E);
    DblkBytes bytes = p.Bytes();
    bytes.resize(bytes.size() - cut);
    return DblkBlock("SCNE", bytes);
}

TEST(DataBlockString, ReadIntoANewBuffer)
{
    CDataBlockReader r;
    const DblkBytes hello = StringBlock("hello");
    ASSERT_TRUE(DataBlock_Open(&r, hello.data(), hello.size()));
    // Must start as null or as a new[] buffer, because ReadString frees what it finds there.
    char* s = nullptr;
    ASSERT_TRUE(DataBlock_ReadString(&r, &s));
    EXPECT_STREQ(s, "hello");
    uint8_t after;
    ASSERT_TRUE(DataBlock_ReadBytes(&r, &after, 1));
    // Reading the marker byte next proves that the string took its four prefix bytes and five
    // letters and no more.
    EXPECT_EQ(after, 0x7E);

    // Length 0 leaves the target as it was.
    const DblkBytes empty = StringBlock("");
    ASSERT_TRUE(DataBlock_Open(&r, empty.data(), empty.size()));
    EXPECT_TRUE(DataBlock_ReadString(&r, &s));
    EXPECT_STREQ(s, "hello");
    delete[] s;

    // A missing marker fails before anything is allocated.
    const DblkBytes unmarked = DblkBlock("SCNE", {'S', '?', 1, 0, 'x'});
    ASSERT_TRUE(DataBlock_Open(&r, unmarked.data(), unmarked.size()));
    char* none = nullptr;
    EXPECT_FALSE(DataBlock_ReadString(&r, &none));
    EXPECT_EQ(none, nullptr);

    // A short read leaves a buffer that is terminated after the bytes there were.
    const DblkBytes cut = StringBlock("abcdef", 4); // the tilde and "def" missing
    ASSERT_TRUE(DataBlock_Open(&r, cut.data(), cut.size()));
    char* part = nullptr;
    EXPECT_FALSE(DataBlock_ReadString(&r, &part));
    ASSERT_NE(part, nullptr);
    // Length 6 gets a 7-byte buffer; comparing all seven covers the zeros behind "abc" and the
    // terminator.
    EXPECT_EQ(std::string(part, 7), std::string("abc\0\0\0\0", 7));
    delete[] part;
}

TEST(DataBlockString, ReadIntoAFixedBuffer)
{
    CDataBlockReader r;
    const DblkBytes text = StringBlock("abcd");
    char buffer[8];
    // Four letters need five bytes with the terminator, so size 5 fits and size 4, equal to the
    // length, fails.
    for (int32_t size : {5, 4}) {
        memset(buffer, '#', sizeof(buffer));
        ASSERT_TRUE(DataBlock_Open(&r, text.data(), text.size()));
        EXPECT_EQ(DataBlock_ReadStringInto(&r, buffer, size), size == 5) << size;
        EXPECT_EQ(std::string(buffer, 8), size == 5 ? std::string("abcd\0###", 8) : std::string("\0\0\0\0####", 8))
            << "a length not below the buffer size writes nothing beyond the zero fill";
    }
}

TEST(DataBlockName, NamesUpToFourLetters)
{
    const DblkBytes two = DblkBlock("TE", {});
    CDataBlockReader r;
    ASSERT_TRUE(DataBlock_Open(&r, two.data(), two.size()));
    char name[5];
    ASSERT_TRUE(DataBlock_GetName(&r, name));
    EXPECT_STREQ(name, "TE");
    EXPECT_FALSE(DataBlock_IsNamed(&r, "TEXC"));
    // Five letters do not fit the name field; the refusal leaves the old name in place.
    EXPECT_FALSE(DataBlock_SetName(&r, "SCENE"));
    EXPECT_TRUE(DataBlock_IsNamed(&r, "TE"));
    EXPECT_TRUE(DataBlock_SetName(&r, "SCNE"));
    EXPECT_TRUE(DataBlock_IsNamed(&r, "SCNE"));
    EXPECT_EQ(DataBlock_SetHeaderWord(&r, -3), 1);
    EXPECT_EQ(DataBlock_GetHeaderWord(&r), -3);
}

TEST(DataBlockBuffer, OwnsItsPayload)
{
    CDataBlockBuffer b;
    // Releasing a block without a buffer is allowed and returns 0; releasing a real one returns 1
    // and nulls the data pointer.
    EXPECT_EQ(DataBlock_Release(&b), 0);
    ASSERT_EQ(DataBlock_Allocate(&b, 32, true, 7), 1);
    EXPECT_TRUE(DataBlock_IsOpen(&b));
    EXPECT_EQ(b.m_iMode, 7);
    EXPECT_EQ(b.Buffer()[31], 0);
    ASSERT_EQ(DataBlock_Allocate(&b, 8, false, 1), 1); // frees the first buffer
    EXPECT_EQ(DataBlock_Release(&b), 1);
    EXPECT_EQ(DataBlock_GetData(&b), nullptr);
}

TEST(DataBlockLoad, RecordsReadOnlyFromAnOpenBlock)
{
    struct Counting : CBlockRecord {
        int reads = 0;
        bool Read(CDataBlock*) override { return ++reads, true; }
    } record;
    const DblkBytes block = DblkBlock("SCNE", {});
    EXPECT_TRUE(DataBlock_LoadRecord(&record, block.data(), block.size()));
    // Eight bytes are less than a header, so the record's Read is not called and the count stays
    // at 1.
    EXPECT_FALSE(DataBlock_LoadRecord(&record, block.data(), 8));
    EXPECT_EQ(record.reads, 1);
}

} // namespace
