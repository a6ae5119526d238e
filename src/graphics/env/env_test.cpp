// env_test.cpp -- copy-on-write state, the state stacks and the primitives queued in a frame
#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "graphics/hyenv.h"
#include "graphics/hyframe.h"
#include "graphics/hyprimnode.h"
#include "host/log/vqlog.h"

namespace {

// Runs HyEnv against a 64 KiB frame buffer held by the fixture and checks what a queued primitive
// still sees after the environment's state has moved on. SetUp starts the environment system and
// the frame area before a test builds its environments, and TearDown undoes both. Log text is
// diverted into this vector, so the tests can check the warnings as well as the return values. The
// last test swaps the track draw hook in the same way and puts the old one back.
std::vector<std::string> g_log;

class EnvTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyEnvInit();
        HyFrameSetup(m_frame, sizeof(m_frame));
        g_log.clear();
        // The setter returns the former flags, which TearDown hands back. The callback on the next
        // line is kept in the same way.
        m_flags = VqLogSetFlags(VQLOG_OUT_CALLBACK);
        // The lambda becomes a plain function pointer, so it can't capture the fixture. That is
        // why the log sits at namespace level.
        m_callback = VqLogSetCallback([](const char* text) { g_log.emplace_back(text); });
    }
    void TearDown() override
    {
        VqLogSetCallback(m_callback);
        VqLogSetFlags(m_flags);
        // The frame area points into this fixture, so it has to let go of the buffer before the
        // object is destroyed.
        HyFrameSetup(nullptr, 0);
        HyEnvFinal();
    }
    bool Logged(const char* text) const
    {
        // Matches a part of a line, so a test needs to name just the fixed words of a message.
        for (const std::string& line : g_log) {
            if (line.find(text) != std::string::npos) {
                return true;
            }
        }
        return false;
    }
    // HyFrameAlloc rounds sizes but not its base address, so the 64-byte alignment the matrix test
    // expects starts here.
    alignas(64) unsigned char m_frame[64 * 1024];
    uint32_t m_flags = 0;
    VqLogCallback m_callback = nullptr;
};

TEST_F(EnvTest, PushPopRestoresTheBlockThoughCapturedBetween)
{
    HyEnv env(16);
    env.GetAttr()->m_priority = 90;
    env.GetAttr()->m_uFlags = 0x1234;
    // A copy by value: the pointer from GetAttr would follow later changes and make the final
    // memcmp meaningless.
    HyAttr before = *env.GetAttr();
    ASSERT_EQ(env.PushAttr(), 1);
    env.GetAttr()->m_priority = 200;
    HyPrimNode* p = env.NewPrimitive();
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->m_priority, 200);
    // p has captured the pushed block, so the line width below must go to a fresh copy. Without
    // this call p would read 9.0 instead of 0.5.
    env.UniqueAttr();
    env.GetAttr()->m_lineWidth = 9.0f;
    ASSERT_EQ(env.PopAttr(), 1);
    EXPECT_EQ(std::memcmp(env.GetAttr(), &before, sizeof(HyAttr)), 0);
    EXPECT_EQ(p->m_pAttr->m_priority, 200); // the queued primitive keeps what it captured
    EXPECT_EQ(p->m_pAttr->m_lineWidth, 0.5f);
}

TEST_F(EnvTest, ChangeAfterUniqueUnseenWithoutItSeen)
{
    HyEnv env(16);
    HyPrimNode* first = env.NewPrimitive();
    EXPECT_EQ(env.UniqueAttr(), 1);
    EXPECT_EQ(env.UniqueAttr(), 0); // already private
    env.GetAttr()->m_priority = 5;
    EXPECT_EQ(first->m_pAttr->m_priority, 127);
    HyPrimNode* second = env.NewPrimitive();
    env.GetAttr()->m_priority = 6; // no UniqueAttr: the record shares the block
    EXPECT_EQ(second->m_pAttr->m_priority, 6);
    // The node holds its own priority, taken when it was queued, so it stays 5 while the shared
    // block already reads 6.
    EXPECT_EQ(second->m_priority, 5);
}

TEST_F(EnvTest, StackChunksAndTheirMessages)
{
    HyEnv env(4);
    EXPECT_EQ(env.PopAttr(), 0);
    EXPECT_TRUE(Logged("attr stack under."));
    EXPECT_TRUE(Logged("HENV"));
    for (int i = 0; i < 31; i++) {
        env.GetAttr()->m_priority = uint16_t(i);
        ASSERT_EQ(env.PushAttr(), 1) << i;
    }
    // A value that was not pushed: the first pop must replace 999 with 30, the last one stored.
    env.GetAttr()->m_priority = 999;
    for (int i = 30; i >= 0; i--) {
        ASSERT_EQ(env.PopAttr(), 1) << i;
        EXPECT_EQ(env.GetAttr()->m_priority, i);
    }
    EXPECT_EQ(env.PopAttr(), 0);
    EXPECT_EQ(env.PopLight(), 0);
    EXPECT_TRUE(Logged("light stack under."));

    // Cleared so that messages from the first half can't satisfy the checks that follow.
    g_log.clear();
    env.PushAttr();
    env.PushLight();
    env.EndFrame();
    EXPECT_TRUE(Logged("Attr stack was left."));
    EXPECT_TRUE(Logged("Light stack was left."));
    EXPECT_EQ(env.PopAttr(), 1); // the entries stay
}

TEST_F(EnvTest, CapacityEndOfFrameAndMatrixSlots)
{
    HyEnv env(3);
    jbMatrix m;
    jbMakeTranslationMatrix(&m, 1.0f, 2.0f, 3.0f);
    env.LoadMatrix(&m);
    std::vector<HyPrimNode*> prims;
    for (int i = 0; i < 4; i++) {
        prims.push_back(env.NewPrimitive());
    }
    EXPECT_EQ(prims[3], nullptr);
    EXPECT_EQ(env.GetPrimitiveCount(), 3);
    for (int i = 0; i < 3; i++) {
        ASSERT_NE(prims[size_t(i)], nullptr);
        EXPECT_EQ(reinterpret_cast<uintptr_t>(prims[size_t(i)]->m_pMatrices) % 64, 0u);
        // Element 13 is the y part of the translation (1, 2, 3), which shows that the loaded
        // matrix reached the node's first slot.
        EXPECT_EQ(prims[size_t(i)]->m_pMatrices[0].m[13], 2.0f);
        EXPECT_EQ(prims[size_t(i)]->m_orderA, 7);
        EXPECT_EQ(prims[size_t(i)]->m_orderB, 2);
    }
    EXPECT_EQ(prims[1]->m_pMatrices - prims[0]->m_pMatrices, 2); // 128 bytes each

    env.UniqueAttr();
    env.GetAttr()->m_priority = 77;
    HySetCurrentEnv(&env);
    EXPECT_EQ(HyDrawModel(nullptr), 0); // no room: refused
    HyEnvEndFrame();
    EXPECT_EQ(env.GetPrimitiveCount(), 0);
    // EndFrame moves the current state back into the environment's own block, so nothing points at
    // a frame copy once the buffer is emptied.
    EXPECT_EQ(env.GetAttr(), &env.m_defaultAttr);
    EXPECT_EQ(env.GetAttr()->m_priority, 77); // the next frame starts where this one ended
    EXPECT_EQ(env.UniqueAttr(), 0);
    HySetCurrentEnv(nullptr);
}

TEST_F(EnvTest, ResetStateKeepsTheBuffersAndFreeBuffersEndsQueuing)
{
    HyEnv env(4);
    HyCamera* camera = reinterpret_cast<HyCamera*>(&env); // any address: only stored
    env.SetCamera(camera);
    env.SetDefaultSelector(3);
    env.SetDefaultSlotValue(2, 0x55);
    jbMakeTranslationMatrix(&env.m_view, 1.0f, 0.0f, 0.0f);
    ASSERT_NE(env.NewPrimitive(), nullptr);
    env.UniqueAttr(); // the current block is a copy now
    env.GetLight()->enableMask = 5;
    // Makes sure the reset below has a real change of block to undo, not one that was already the
    // default.
    ASSERT_NE(env.GetAttr(), &env.m_defaultAttr);

    env.ResetState();
    EXPECT_EQ(env.GetAttr(), &env.m_defaultAttr);
    EXPECT_EQ(env.GetLight(), &env.m_defaultLight);
    EXPECT_EQ(env.GetLight()->enableMask, 1023u);
    EXPECT_EQ(env.GetCamera(), nullptr);
    EXPECT_EQ(env.GetDefaultSelector(), 1);
    EXPECT_EQ(env.GetDefaultSlots()[2], nullptr);
    EXPECT_EQ(env.m_view.m[12], 0.0f);
    EXPECT_EQ(env.GetCapacity(), 4);
    EXPECT_EQ(env.GetPrimitiveCount(), 1) << "the queued record stays";

    ASSERT_EQ(env.PushAttr(), 1);
    // One entry is on the attribute stack at this point, so the failing PopAttr further down
    // proves that the stack was dropped and not merely empty.
    EXPECT_EQ(env.FreeBuffers(), 1);
    EXPECT_EQ(env.GetCapacity(), 0);
    EXPECT_EQ(env.NewPrimitive(), nullptr);
    EXPECT_EQ(env.PopAttr(), 0) << "the stacks went with the buffers";
    EXPECT_EQ(env.Setup(2), 1);
    EXPECT_NE(env.NewPrimitive(), nullptr);
}

TEST_F(EnvTest, PushedMatrixStartsAsTheTopAndTheStackStopsInside)
{
    HyEnv env(1);
    jbMatrix m;
    jbMakeTranslationMatrix(&m, 4.0f, 0.0f, 0.0f);
    env.LoadMatrix(&m);
    ASSERT_NE(env.PushMatrix(), nullptr);
    EXPECT_EQ(env.GetMatrix()->m[12], 4.0f);
    int pushes = 1;
    // PushMatrix answers null once the stack is full. The count starts at 1 for the push made
    // above, so the loop itself adds 62.
    while (env.PushMatrix() != nullptr) {
        pushes++;
    }
    EXPECT_EQ(pushes, 63);
    while (env.PopMatrix() != nullptr) {
    }
    EXPECT_EQ(env.MatrixDepth(), 0);
    EXPECT_EQ(env.PopMatrix(), nullptr);
}

// Once the per-frame buffer runs out, no primitive of this frame may see a later change.
TEST_F(EnvTest, FullFrameBufferKeepsQueuedPrimitivesIntact)
{
    HyEnv env(16);
    HyFrameSetup(m_frame, 128); // room for one copy
    HyPrimNode* a = env.NewPrimitive();
    ASSERT_EQ(env.UniqueAttr(), 1); // uses the only copy
    env.GetAttr()->m_priority = 1;
    HyPrimNode* b = env.NewPrimitive();
    ASSERT_NE(b, nullptr);
    // The copy fails, yet the write of 2 below must not reach the block b holds. The environment
    // pays for this by refusing new primitives until the next frame.
    env.UniqueAttr(); // no room
    EXPECT_TRUE(Logged("prim buffer full."));
    env.GetAttr()->m_priority = 2;
    EXPECT_EQ(a->m_pAttr->m_priority, 127);
    EXPECT_EQ(b->m_pAttr->m_priority, 1);
    EXPECT_EQ(env.NewPrimitive(), nullptr); // nothing more this frame
    // EndFrame goes first: it takes the current state out of the frame copy before HyFrameReset
    // frees that memory for reuse.
    env.EndFrame();
    HyFrameReset();
    EXPECT_NE(env.NewPrimitive(), nullptr);
    EXPECT_EQ(env.GetAttr()->m_priority, 2);
}

TEST_F(EnvTest, DrawModesMaskAndTheListLinksEveryEnvironment)
{
    HyEnv a(1), b(1);
    // New environments go to the head of the list, so b comes first and links on to a.
    EXPECT_EQ(HyEnvGetFirst(), &b);
    EXPECT_EQ(a.GetDrawFlag(), 1);
    a.SetDrawMode1(0xFFFFFFFFu);
    // Six bits survive, placed at the top of the 64-bit value. The second mode keeps the low seven
    // bits, and the third keeps bits 5 and 6.
    EXPECT_EQ(a.GetDrawMode1(), 0xFC00000000000000ull);
    a.SetDrawMode2(0x1FF);
    EXPECT_EQ(a.GetDrawMode2(), 0x7Fu);
    a.SetDrawMode3(0xFF);
    EXPECT_EQ(a.GetDrawMode3(), 0x60u);
    {
        // The inner scope destroys c while it is current. It must leave both the list and the
        // current pointer.
        HyEnv c(1);
        HySetCurrentEnv(&c);
    }
    EXPECT_EQ(HyGetCurrentEnv(), nullptr);
    EXPECT_EQ(HyEnvGetFirst(), &b);
    EXPECT_EQ(b.m_pNext, &a);
}

} // namespace

// A track deleted between its queueing and the render is not drawn; the other queued tracks are.
TEST_F(EnvTest, ATrackForgottenAfterItWasQueuedIsNotDrawn)
{
    // Static so that the captureless hook can reach it. It outlives the test, hence the clear
    // before use.
    static std::vector<const CAnimTrack*> drawn;
    drawn.clear();
    const HyTrackDrawFn saved = HyEnvGetTrackDrawHook();
    HyEnvSetTrackDrawHook([](CAnimTrack* t) { drawn.push_back(t); });
    // Only the addresses matter: the hook stores the pointer and does not read the track.
    alignas(8) unsigned char a[8] = {}, b[8] = {};
    auto* kept = reinterpret_cast<CAnimTrack*>(a);
    auto* gone = reinterpret_cast<CAnimTrack*>(b);
    HyEnv env(4);
    HySetCurrentEnv(&env);
    ASSERT_EQ(HyDrawModel(kept), 1);
    ASSERT_EQ(HyDrawModel(gone), 1);
    // Queued twice, because forgetting a track has to reach every record that names it and not
    // just the first.
    ASSERT_EQ(HyDrawModel(gone), 1);
    HyEnvForgetTrack(gone);
    for (int32_t i = 0; i < env.GetPrimitiveCount(); i++) {
        env.DrawTrack(env.GetPrimitive(i));
    }
    EXPECT_EQ(drawn, std::vector<const CAnimTrack*>{kept});
    HySetCurrentEnv(nullptr);
    HyEnvSetTrackDrawHook(saved);
}
