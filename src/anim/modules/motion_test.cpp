// motion_test.cpp -- the motion and resource modules on a player node that records what it is
// told: sequences in order with repeats and their end event, root motion, a clip played
// backwards, the motion time, resource selection and instance matrices
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "anim/modules/motion.h"
#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

// A model node that records the frames, resources, blends and instance lists it is given.
class CPlayer : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource* r) override
    {
        attached.push_back(r);
        return 1;
    }
    int32_t GetPartMatrix(AnimMatrix* out, int32_t) override
    {
        *out = part;
        return 1;
    }
    void SetFrame(float f) override { frames.push_back(frame = f); }
    void SetPartFrame(int32_t, float f) override { frames.push_back(frame = f); }
    float GetFrame(int32_t) override { return frame; }
    uint32_t AllocInstances(int32_t n, const AnimMatrix* m) override
    {
        lists.emplace_back(m, m + n);
        return 0;
    }

    float frame = 0.0f;
    AnimMatrix part;
    std::vector<float> frames;
    std::vector<CAnimResource*> attached;
    std::vector<std::vector<AnimMatrix>> lists;
};

// Every resource lasts `g_length` frames; the track's events are counted.
float g_length = 3.0f;
int g_events = 0;
void CountEvent(uint32_t kind, uint32_t, uint32_t a, uint32_t b) { g_events += kind == 3 && a == 7 && b == 8 ? 1 : 0; }

// The harness with a player of kind 0 listing `resources` resources.
class Scene {
public:
    Scene()
    {
        AnimMatrix_Identity(&player.part);
        AnimResource_SetLengthFn([](const CAnimResource*) { return g_length; });
        g_events = 0;
    }
    ~Scene() { AnimResource_SetLengthFn(nullptr); }
    bool Load(const AnimModuleDesc& m, int32_t resources = 4)
    {
        if (!h.Load({m}, resources)) {
            return false;
        }
        h.node.node = &player;
        h.node.kind = 0;
        h.env.eventFn = CountEvent;
        return true;
    }
    // The index in the node's list of each resource attached.
    std::vector<int> Attached() const
    {
        std::vector<int> out;
        for (CAnimResource* r : player.attached) {
            int found = -1;
            for (uint32_t i = 0; i < 8; ++i) {
                if (h.At(0)->GetNodeResource(i) == r) {
                    found = static_cast<int>(i);
                }
            }
            out.push_back(found);
        }
        return out;
    }

    H h;
    CPlayer player;
};

using MotionBlock = H::Block<13, 1>;
// A motion sequence in list order at speed 1, the end event (7, 8) on.
MotionBlock Motions(int32_t order, int32_t repeats)
{
    MotionBlock b;
    b.I(0, order).I(1, repeats).F(3, 1.0f).I(9, 1).I(10, 7).I(11, 8);
    return b;
}
AnimModuleDesc WithEntries(AnimModuleDesc m, uint32_t word, std::vector<std::vector<AnimWord>> entries)
{
    H::AddList(&m, word, std::move(entries));
    return m;
}
std::vector<AnimWord> MotionEntry(int32_t resource)
{
    return {resource, -1.0f, 0, 0.0f, 0.0f, 0, 0.0f, 0.0f, 0.0f, 0, 0, 0, 0};
}

} // namespace

TEST(MotionModuleTest, MotionSequencePlaysInOrderWithRepeatsThenEnds)
{
    // Three frames an entry: 0, 1, 0, 1, then the end event once and the module ends.
    Scene s;
    ASSERT_TRUE(s.Load(WithEntries(Motions(0, 1).Module(501), 12, {MotionEntry(0), MotionEntry(1)})));
    s.h.Frames(20);
    EXPECT_EQ(s.Attached(), (std::vector<int>{0, 1, 0, 1}));
    EXPECT_EQ(g_events, 1);
    EXPECT_NE(s.h.At(0)->m_flags & ANIMOBJ_ENDED, 0);
    EXPECT_FALSE(s.h.At(0)->IsFailed());
    // The first entry's frames, then the second's from 0.
    ASSERT_GE(s.player.frames.size(), 5u);
    EXPECT_EQ(std::vector<float>(s.player.frames.begin(), s.player.frames.begin() + 5),
              (std::vector<float>{0, 0, 1, 2, 0}));
}

TEST(MotionModuleTest, RootMotionAccumulatesOncePerEnd)
{
    // Root motion on with both modes 0: the part's matrix (5 along X) is added at every end of
    // the one endless entry and moves the node from then on.
    Scene s;
    MotionBlock b = Motions(0, -1);
    b.I(7, 1);
    ASSERT_TRUE(s.Load(WithEntries(b.Module(501), 12, {MotionEntry(2)})));
    s.player.part.m[12] = 5.0f;
    s.h.Frames(2);
    EXPECT_EQ(s.h.matrix.m[12], 0.0f);
    s.h.Frame();
    EXPECT_EQ(s.h.matrix.m[12], 5.0f);
    s.h.Frames(3);
    EXPECT_EQ(s.h.matrix.m[12], 10.0f);
}

TEST(MotionModuleTest, SequenceFailures)
{
    // An empty list fails at creation; a resource outside the list and a node of another kind
    // fail at entry.
    {
        Scene s;
        ASSERT_TRUE(s.Load(WithEntries(Motions(0, 0).Module(501), 12, {})));
        EXPECT_TRUE(s.h.At(0)->IsFailed());
    }
    {
        Scene s;
        ASSERT_TRUE(s.Load(WithEntries(Motions(0, 0).Module(501), 12, {MotionEntry(4)})));
        s.h.Frame();
        EXPECT_TRUE(s.h.At(0)->IsFailed());
        EXPECT_TRUE(s.player.attached.empty());
    }
    {
        Scene s;
        ASSERT_TRUE(
            s.Load(WithEntries(H::Block<9, 1>().Module(500), 5, {{0, 1.0f, 0.0f, -1.0f, 0, 0, 0, 0, 0.0f, 0.0f, 0}})));
        s.h.node.kind = 3;
        s.h.Frame();
        EXPECT_TRUE(s.h.At(0)->IsFailed());
    }
}

TEST(MotionModuleTest, ClipPlayedBackwardsFromTheLastFrame)
{
    // Speed -1, start and end -1 on a 30-frame clip: 29 first, down to 0, then the sequence ends
    // with its event.
    g_length = 30.0f;
    Scene s;
    H::Block<9, 1> b;
    b.I(6, 1).I(7, 7).I(8, 8);
    ASSERT_TRUE(s.Load(WithEntries(b.Module(500), 5, {{1, -1.0f, -1.0f, -1.0f, 0, 0, 0, 0, 0.0f, 0.0f, 0}})));
    s.h.Frames(40);
    g_length = 3.0f;
    EXPECT_EQ(s.Attached(), (std::vector<int>{1}));
    ASSERT_GE(s.player.frames.size(), 31u);
    EXPECT_EQ(s.player.frames[0], 29.0f);
    for (size_t i = 1; i < 31; ++i) {
        EXPECT_EQ(s.player.frames[i], 30.0f - static_cast<float>(i)) << i;
    }
    EXPECT_EQ(*std::min_element(s.player.frames.begin(), s.player.frames.end()), 0.0f);
    EXPECT_EQ(g_events, 1);
    EXPECT_NE(s.h.At(0)->m_flags & ANIMOBJ_ENDED, 0);
}

TEST(MotionModuleTest, MotionTimeStopsPastTheEndFrame)
{
    // Speed 2 from 9 with end 10: 11, then held.
    Scene s;
    ASSERT_TRUE(s.Load(H::Module(502, {0, 2.0f, 9.0f, 10.0f})));
    s.h.Frame();
    EXPECT_EQ(s.player.frames, (std::vector<float>{9.0f, 11.0f}));
    s.h.Frames(3);
    EXPECT_EQ(s.player.frames.size(), 2u);
    EXPECT_EQ(s.player.frame, 11.0f);
}

TEST(MotionModuleTest, ResourceSelection)
{
    // Mode 1 with index 3 picks one of 0-3 once.
    for (int run = 0; run < 20; ++run) {
        Scene s;
        ASSERT_TRUE(s.Load(H::Module(230, {3, 1, 0.0f}), 6));
        s.h.Frames(3);
        const std::vector<int> got = s.Attached();
        ASSERT_EQ(got.size(), 1u);
        EXPECT_GE(got[0], 0);
        EXPECT_LE(got[0], 3);
    }
    // Mode 0 attaches the index; past the list it fails, as does a node without resources.
    {
        Scene s;
        ASSERT_TRUE(s.Load(H::Module(230, {2, 0, 0.0f})));
        s.h.Frames(2);
        EXPECT_EQ(s.Attached(), (std::vector<int>{2}));
    }
    for (int32_t resources : {4, 0}) {
        Scene s;
        ASSERT_TRUE(s.Load(H::Module(230, {4, 0, 0.0f}), resources));
        s.h.Frame();
        EXPECT_TRUE(s.h.At(0)->IsFailed()) << resources;
        EXPECT_TRUE(s.player.attached.empty());
    }
}

TEST(MotionModuleTest, InstanceMatricesHandedOnce)
{
    Scene s;
    AnimModuleDesc m = H::Module(617, {0});
    H::AddList(&m, 0,
               {{1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 2.0f, 2.0f, 2.0f},
                {0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 1.0f, 1.0f, 1.0f}});
    ASSERT_TRUE(s.Load(m));
    s.h.Frames(3);
    ASSERT_EQ(s.player.lists.size(), 1u);
    ASSERT_EQ(s.player.lists[0].size(), 2u);
    const AnimMatrix& a = s.player.lists[0][0];
    EXPECT_FLOAT_EQ(a.m[0], 2.0f);
    EXPECT_FLOAT_EQ(a.m[12], 1.0f);
    EXPECT_FLOAT_EQ(a.m[13], 2.0f);
    EXPECT_FLOAT_EQ(a.m[14], 3.0f);
    // 90 degrees about Z turns X onto Y.
    const AnimMatrix& b = s.player.lists[0][1];
    EXPECT_NEAR(b.m[0], 0.0f, 1e-3f);
    EXPECT_NEAR(std::fabs(b.m[1]), 1.0f, 1e-3f);
    EXPECT_NE(s.h.At(0)->m_flags & ANIMOBJ_ENDED, 0);
}
