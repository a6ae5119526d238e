// startup_test.cpp -- the graphics start-up: work sizes of the two configurations, the guards
// between the regions, heaps only where sizes ask for them, and the per-frame reset
#include <gtest/gtest.h>

#include <cstring>

#include "framework/heap/vqheap.h"
#include "graphics/hyapplication.h"
#include "graphics/hybase.h"
#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyobjects.h"
#include "graphics/hytexunit.h"

namespace {

// HyApplication's defaults and MyApp's values, as the configuration table gives them.
HyGraphicsConfig Defaults()
{
    HyGraphicsConfig c{};
    c.refreshRate = 59.94f;
    c.mode = 1;
    c.screenWidth = 640;
    c.screenHeight = 480;
    c.viewWidth = 640;
    c.viewHeight = 480;
    c.word11 = 1;
    c.objectHeapSize = 1u << 20;
    c.textureHeapSize = 16u << 20;
    c.textureUnitCount = 4096;
    c.frameBufferSize = 1u << 20;
    c.reservedSize = 2u << 20;
    c.workHeapSize = 1u << 20;
    c.debugTextEntries = 1024;
    c.debugTextBufferSize = 256;
    c.streamBufferSize = 16u << 10;
    return c;
}

HyGraphicsConfig MyAppValues()
{
    HyGraphicsConfig c{};
    c.refreshRate = 59.94f;
    c.mode = 1;
    c.screenWidth = c.viewWidth = 1360;
    c.screenHeight = c.viewHeight = 768;
    c.word11 = 1;
    c.word13 = 4;
    c.textureUnitCount = 4096;
    c.frameBufferSize = 1u << 20;
    c.debugTextEntries = 4608;
    c.debugTextBufferSize = 512;
    c.streamBufferSize = 192u << 10;
    return c;
}

class StartupTest : public ::testing::Test {
protected:
    void Start(const HyGraphicsConfig& c)
    {
        // The area is sized by the same configuration that is then started, since the start lays
        // its regions out inside this one block. The 64-byte alignment matches the guard alignment
        // the layout test checks.
        m_area = VqHeapAllocAlign(HyGraphicsWorkSize(&c), 64);
        ASSERT_NE(m_area, nullptr);
        ASSERT_EQ(HyGraphicsStart(nullptr, 0, nullptr, &c, m_area), 1);
    }
    void TearDown() override
    {
        // The stop comes before the free because the heaps, buffers and guards lie inside the
        // area.
        HyGraphicsStop();
        VqHeapFree(m_area);
    }
    void* m_area = nullptr;
};

TEST(StartupSizes, WorkSizeOfBothConfigurations)
{
    HyGraphicsConfig c = Defaults();
    // The three 1 MiB terms are the object heap, the frame buffer and the work heap; the 2 MiB is
    // reservedSize, and each debug text entry takes 96 bytes.
    EXPECT_EQ(HyGraphicsWorkSize(&c), 22135680u); // 640 + 16 MiB + 3 x 1 MiB + 2 MiB + 96 x 1024 + 256 + 16 KiB
    c = MyAppValues();
    EXPECT_EQ(HyGraphicsWorkSize(&c), 640u + (1u << 20) + 4608u * 96 + 512 + (192u << 10));
    // A size of 1 adds a whole 64 bytes, so a region that isn't a multiple of 64 can't misalign
    // what follows it.
    c.streamBufferSize = 1; // every region rounds up to 64
    EXPECT_EQ(HyGraphicsWorkSize(&c), 640u + (1u << 20) + 4608u * 96 + 512 + 64);
}

TEST_F(StartupTest, DefaultsLayOutNineGuardsAndTheirHeaps)
{
    Start(Defaults());
    EXPECT_EQ(HyGraphicsGuardsIntact(), 1);
    for (int i = 0; i < 9; ++i) {
        ASSERT_NE(HyGraphicsGuard(i), nullptr);
        EXPECT_EQ(std::memcmp(HyGraphicsGuard(i), "HYGAHYGA", 8), 0);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(HyGraphicsGuard(i)) % 64, 0u);
    }
    // A distance of 64 between the two starts leaves no room for a region between these guards.
    EXPECT_EQ(static_cast<uint8_t*>(HyGraphicsGuard(4)) - static_cast<uint8_t*>(HyGraphicsGuard(3)), 64)
        << "guards 3 and 4 sit together";
    EXPECT_EQ(static_cast<uint8_t*>(HyGraphicsGuard(0)), static_cast<uint8_t*>(m_area) + 64) << "no region 1";
    EXPECT_NE(HyObjGetHeap(), nullptr);
    EXPECT_NE(HyTexSystemHeap(), nullptr);
    EXPECT_NE(HyGetWorkHeap(), nullptr);
    EXPECT_EQ(HyFrameCapacity(), 1u << 20);
    EXPECT_EQ(HyStreamCapacity(), 16u << 10);
    float colour[4];
    HyGetClearColor(colour);
    // An exact comparison works here because the value is a stored float constant, not a computed
    // one.
    EXPECT_EQ(colour[2], 0.3f);

    // Filling the frame buffer to the last byte leaves the guards alone.
    void* all = HyFrameAlloc(HyFrameCapacity());
    // Taking the whole capacity in one piece succeeds only if the start left the frame buffer
    // empty.
    ASSERT_NE(all, nullptr);
    std::memset(all, 0xAB, HyFrameCapacity());
    EXPECT_EQ(HyGraphicsGuardsIntact(), 1);
    // Guard 5 begins with the letter H, so writing a zero over that byte is enough to change it.
    // This comes last because the guards stay broken from here on.
    static_cast<uint8_t*>(all)[HyFrameCapacity()] = 0; // one past: guard 5
    EXPECT_EQ(HyGraphicsGuardsIntact(), 0);
}

TEST_F(StartupTest, ZeroHeapSizesMeanNoOwnHeaps)
{
    Start(MyAppValues());
    EXPECT_EQ(HyGraphicsGuardsIntact(), 1);
    // objectHeapSize is zero in these values, yet the object manager must still exist, as the next
    // check shows.
    EXPECT_EQ(HyObjGetHeap(), nullptr) << "the manager's images come from the main heap";
    EXPECT_NE(HyObjGetManager(), nullptr);
    EXPECT_EQ(HyGetWorkHeap(), nullptr);
    EXPECT_EQ(HyGetWord13(), 4);
    EXPECT_EQ(HyGetScreenWidth(), 1360.0f);
}

TEST_F(StartupTest, Word13IsCappedAt256)
{
    HyGraphicsConfig c = MyAppValues();
    // The value is changed before the start, which applies the cap: 1000 becomes 256, while the 4
    // of the previous test passes unchanged.
    c.word13 = 1000;
    Start(c);
    EXPECT_EQ(HyGetWord13(), 256);
}

TEST_F(StartupTest, FrameStartEndsEveryEnvironmentThenEmptiesTheBuffersThenSweeps)
{
    Start(MyAppValues());
    HyEnv env(8);
    HySetCurrentEnv(&env);
    ASSERT_NE(env.NewPrimitive(), nullptr);
    env.UniqueAttr();
    env.GetAttr()->m_uFlags = 0x40; // on a per-frame copy
    // Proves that the flag was written to a copy, so finding 0x40 in m_defaultAttr later can only
    // come from the frame start.
    ASSERT_NE(env.GetAttr(), &env.m_defaultAttr);
    ASSERT_NE(HyStreamBegin(64), nullptr);
    // The end call is given the address just past the data: the current write position plus the 64
    // bytes requested above.
    HyStreamEnd(static_cast<uint8_t*>(HyStreamBegin(0)) + 64);
    // Released but not deleted here; the sweep in the frame start has to bring the released count
    // back to zero.
    auto* released = new HyBase();
    released->Release();
    const uint32_t used = HyFrameCapacity() - HyFrameFree();
    // Without something in use, the later check that the whole buffer is free would pass even if
    // nothing had been reset.
    EXPECT_GT(used, 0u);

    EXPECT_EQ(HyFrameStart(), 1);
    EXPECT_EQ(env.GetPrimitiveCount(), 0);
    EXPECT_EQ(env.GetAttr(), &env.m_defaultAttr) << "the frame's last state folded into the environment's own";
    EXPECT_EQ(env.m_defaultAttr.m_uFlags, 0x40u);
    EXPECT_EQ(HyFrameFree(), HyFrameCapacity());
    EXPECT_EQ(HyStreamFree(), HyStreamCapacity());
    EXPECT_EQ(HyObjCountReleased(), 0) << "swept";
    EXPECT_GE(HyGetFrameStartTime(), HyGetStartTime());
    // The environment is a local that dies before TearDown runs, so it must not stay current when
    // the graphics stop.
    HySetCurrentEnv(nullptr);
}

} // namespace
