// framebuf_test.cpp -- the per-frame buffer, the stream buffer and the work heap
#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

#include "framework/heap/vqheap.h"
#include "graphics/hyframe.h"

namespace {

// Checks the frame buffer, the stream buffer and the work heap on separate 64-byte aligned parts
// of one backing vector. The frame part takes the first MiB, the stream the next 4096 bytes and
// the work heap the 64 KiB after that. TearDown detaches all three from the vector, since the
// areas are globals that outlast the fixture.
class FrameBufferTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyFrameSetup(Region(0), kMiB);
        HyStreamSetup(Region(kMiB), 4096);
    }
    void TearDown() override
    {
        HyFrameSetup(nullptr, 0);
        HyStreamSetup(nullptr, 0);
        HyWorkHeapSetup(nullptr, 0);
    }
    // 64-byte aligned places in one backing block.
    unsigned char* Region(uint32_t offset)
    {
        auto base = reinterpret_cast<uintptr_t>(backing.data());
        // Rounds the vector's address up to 64 bytes. The 64 spare bytes at the end of the block
        // make up for what this skips.
        return reinterpret_cast<unsigned char*>((base + 63) & ~uintptr_t(63)) + offset;
    }
    static constexpr uint32_t kMiB = 1024 * 1024;
    std::vector<unsigned char> backing = std::vector<unsigned char>(kMiB + 4096 + 64 * 1024 + 64);
};

TEST_F(FrameBufferTest, FrameRecordsAreRoundedTo64UntilTheBufferIsFull)
{
    unsigned char* base = Region(0);
    EXPECT_EQ(HyFrameAlloc(1), base);
    EXPECT_EQ(HyFrameAlloc(64), base + 64);
    EXPECT_EQ(HyFrameAlloc(0), base + 128) << "the free address, nothing used";
    EXPECT_EQ(HyFrameFree(), kMiB - 128);
    // One byte over a unit takes two, so 128 bytes go and the free space drops from 1 MiB - 128 to
    // 1 MiB - 256.
    EXPECT_EQ(HyFrameAlloc(65), base + 128);
    EXPECT_EQ(HyFrameFree(), kMiB - 256);

    HyFrameReset();
    // 16384 blocks of 64 bytes are exactly 1 MiB, so the last one fits and the next must fail.
    for (int i = 0; i < 16384; ++i) {
        ASSERT_EQ(HyFrameAlloc(64), base + 64 * i) << i;
    }
    EXPECT_EQ(HyFrameIsFull(), 1);
    EXPECT_EQ(HyFrameAlloc(64), nullptr);
    EXPECT_EQ(HyFrameAlloc(0xFFFFFFF0u), nullptr) << "no wrap-around";
    HyFrameReset(); // the next frame start
    EXPECT_EQ(HyFrameAlloc(64), base);
    EXPECT_EQ(HyFrameCapacity(), kMiB);
}

TEST_F(FrameBufferTest, StreamReservesThenCommitsWhatWasWritten)
{
    unsigned char* base = Region(kMiB);
    EXPECT_EQ(HyStreamEnd(base + 10), 10u) << "without a Begin: only the distance";
    EXPECT_EQ(HyStreamFree(), 4096u);
    auto* p = static_cast<unsigned char*>(HyStreamBegin(100));
    ASSERT_EQ(p, base);
    EXPECT_EQ(HyStreamEnd(p + 100), 128u);
    // 128 bytes are in use, so 3968 remain and this asks for 3969. The failed call must leave the
    // position alone.
    EXPECT_EQ(HyStreamBegin(4096 - 128 + 1), nullptr);
    ASSERT_EQ(HyStreamBegin(0), base + 128);
    EXPECT_EQ(HyStreamEnd(base + 128), 128u) << "nothing written";
    EXPECT_EQ(HyStreamBegin(4096 - 128), base + 128);
    EXPECT_EQ(HyStreamEnd(base + 4096), 4096u);
    EXPECT_EQ(HyStreamBegin(1), nullptr);
    EXPECT_EQ(HyStreamBegin(0), base + 4096) << "0 bytes never fail";
    HyStreamReset();
    EXPECT_EQ(HyStreamBegin(4096), base);
}

TEST_F(FrameBufferTest, WorkBlocksComeFromTheWorkHeapOrTheMainHeap)
{
    HyWorkHeapSetup(Region(kMiB + 4096), 0);
    EXPECT_EQ(HyGetWorkHeap(), nullptr) << "size 0: no work heap";
    VqHeapInfo info;
    EXPECT_EQ(HyWorkHeapInfo(&info), 0);
    void* main = HyWorkAlloc(100);
    ASSERT_NE(main, nullptr);
    // Shows that the block came from the main heap, since no work heap is set up yet.
    EXPECT_EQ(VqHeapGetBlockKind(main), 2);
    HyWorkFree(main);

    unsigned char* region = Region(kMiB + 4096);
    HyWorkHeapSetup(region, 64 * 1024);
    ASSERT_NE(HyGetWorkHeap(), nullptr);
    auto* p = static_cast<unsigned char*>(HyWorkAlloc(100));
    ASSERT_NE(p, nullptr);
    // The block lies strictly inside the region, because the heap's own data comes before it.
    EXPECT_TRUE(p > region && p < region + 64 * 1024);
    EXPECT_EQ(reinterpret_cast<uintptr_t>(p) % 64, 0u);
    ASSERT_EQ(HyWorkHeapInfo(&info), 1);
    EXPECT_EQ(info.usedCount, 1u);
    HyWorkFree(p);
    HyWorkHeapInfo(&info);
    EXPECT_EQ(info.usedCount, 0u);
}

} // namespace
