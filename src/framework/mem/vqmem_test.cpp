// vqmem_test.cpp -- fills and moves at every alignment and overlap, chunk walks and their limit
#include "framework/mem/vqmem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

namespace {

TEST(VqMem, Swaps)
{
    EXPECT_EQ(VqSwap16(0x1234), 0x3412);
    EXPECT_EQ(VqSwap32(0x12345678u), 0x78563412u);
    EXPECT_EQ(VqSwap32(0x80000001u), 0x01000080u);
    EXPECT_EQ(int32_t(VqSwap32(uint32_t(int32_t(-2)))), int32_t(0xFEFFFFFF));
}

// Every fill at every start offset 0..15 writes exactly its units and nothing around them.
template <typename T, void (*Set)(void*, T, uint32_t)>
void CheckFills(T value)
{
    const uint32_t counts[] = {0, 1, 2, 7, 8, 15, 16, 17, 33, 100};
    alignas(16) uint8_t buf[512];
    uint8_t want[sizeof(buf)];
    for (uint32_t off = 0; off < 16; ++off) {
        for (uint32_t count : counts) {
            memset(buf, 0xA5, sizeof(buf));
            memcpy(want, buf, sizeof(buf));
            for (uint32_t i = 0; i < count; ++i) {
                memcpy(want + 32 + off + i * sizeof(T), &value, sizeof(T));
            }
            Set(buf + 32 + off, value, count);
            ASSERT_EQ(memcmp(buf, want, sizeof(buf)), 0)
                << "unit " << sizeof(T) << " offset " << off << " count " << count;
        }
    }
}

TEST(VqMem, FillsWriteExactlyTheirUnitsAtEveryAlignment)
{
    CheckFills<uint8_t, VqMemSet>(0x3C);
    CheckFills<uint16_t, VqMemSet16>(0xBEEF);
    CheckFills<uint32_t, VqMemSet32>(0xDEADBEEFu);
}

// Every move, at every destination alignment and with the source up to 40 bytes either side
// (overlapping both ways, or apart), gives what a copy through a separate buffer gives.
template <uint32_t Unit>
void CheckMoves(void (*move)(void*, const void*, uint32_t))
{
    const uint32_t sizes[] = {0, 1, 2, 3, 5, 7, 13, 31, 64, 100, 257};
    alignas(16) uint8_t buf[768];
    uint8_t want[sizeof(buf)];
    for (uint32_t size : sizes) {
        for (uint32_t dOff = 0; dOff < 16; ++dOff) {
            for (int delta = -40; delta <= 40; ++delta) {
                for (uint32_t i = 0; i < sizeof(buf); ++i) {
                    buf[i] = uint8_t(i * 7 + 1);
                }
                const uint32_t d = 200 + dOff;
                const uint32_t s = uint32_t(int(d) + delta);
                memcpy(want, buf, sizeof(buf));
                std::vector<uint8_t> tmp(buf + s, buf + s + size / Unit * Unit);
                if (!tmp.empty()) {
                    memcpy(want + d, tmp.data(), tmp.size());
                }
                move(buf + d, buf + s, size);
                ASSERT_EQ(memcmp(buf, want, sizeof(buf)), 0)
                    << "unit " << Unit << " size " << size << " dst " << dOff << " delta " << delta;
            }
        }
    }
}

TEST(VqMem, MovesMatchACopyThroughASeparateBufferInBothDirections)
{
    CheckMoves<1>(VqMemMove);
    CheckMoves<2>(VqMemMove16);
    CheckMoves<4>(VqMemMove32);
}

TEST(VqMem, WideMovesLeaveTrailingBytes)
{
    uint8_t src[8] = {1, 2, 3, 4, 5, 6, 7, 8};
    uint8_t dst[8] = {};
    VqMemMove16(dst, src, 5);
    EXPECT_EQ(dst[3], 4);
    EXPECT_EQ(dst[4], 0);
    memset(dst, 0, sizeof(dst));
    VqMemMove32(dst, src, 7);
    EXPECT_EQ(dst[3], 4);
    EXPECT_EQ(dst[4], 0);
}

// A chain of chunks written into a buffer; each chunk carries data of its own size.
struct ChunkList {
    alignas(4) uint8_t bytes[512] = {};
    uint32_t used = 0;
    std::vector<uint8_t*> at;

    uint8_t* Add(const char (&tag)[5], uint32_t dataSize, uint32_t headerSize = 16)
    {
        uint8_t* c = bytes + used;
        memcpy(c, tag, 4);
        memcpy(c + 4, &dataSize, 4);
        memcpy(c + 8, &headerSize, 4);
        used += headerSize + dataSize;
        at.push_back(c);
        return c;
    }
};

TEST(VqChunk, FindAndFindNthWalkToTheEndChunk)
{
    ChunkList l;
    l.Add("ABCD", 8);
    l.Add("TEXT", 20, 24);
    l.Add("ABCD", 0);
    l.Add("ABCD", 4);
    uint8_t* end = l.bytes + l.used;
    ASSERT_EQ(VqChunkSetEnd(end), 1);
    l.used += 16;
    l.Add("ABCD", 4); // after the end chunk: never reached

    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("ABCD"), 0), l.at[0]);
    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("TEXT"), 0), l.at[1]);
    EXPECT_EQ(VqChunkFindNth(l.bytes, VqChunkTag("ABCD"), 1, 0), l.at[2]);
    EXPECT_EQ(VqChunkFindNth(l.bytes, VqChunkTag("ABCD"), 2, 0), l.at[3]);
    EXPECT_EQ(VqChunkFindNth(l.bytes, VqChunkTag("ABCD"), 3, 0), nullptr);
    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("EOFC"), 0), end);
    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("NONE"), 0), nullptr);
    EXPECT_EQ(VqChunkFind(nullptr, VqChunkTag("ABCD"), 0), nullptr);

    const uint8_t want[16] = {'E', 'O', 'F', 'C', 0, 0, 0, 0, 16, 0, 0, 0, 0, 0, 0, 0};
    EXPECT_EQ(memcmp(end, want, 16), 0);
    EXPECT_EQ(VqChunkSetEnd(nullptr), 0);
}

TEST(VqChunk, WalksStayWithinTheirLimit)
{
    ChunkList l;
    l.Add("HEAD", 16);
    l.Add("TAIL", 8);
    // No end chunk follows: the limit alone ends the walk.
    memset(l.bytes + l.used, 0xFF, 64);

    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("TAIL"), 32), nullptr); // first chunk's size
    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("TAIL"), 56), l.at[1]);
    // A header that would cross the limit is not read.
    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("TAIL"), 40), nullptr);
    EXPECT_EQ(VqChunkFind(l.bytes, VqChunkTag("XXXX"), uint32_t(l.used)), nullptr);

    // A chunk of size zero cannot advance the walk: it ends it, with or without a limit.
    ChunkList z;
    z.Add("ZERO", 0, 0);
    z.used = 16;
    z.Add("NEXT", 0);
    EXPECT_EQ(VqChunkFind(z.bytes, VqChunkTag("NEXT"), 0), nullptr);
    EXPECT_EQ(VqChunkFind(z.bytes, VqChunkTag("NEXT"), 200), nullptr);
}

} // namespace
