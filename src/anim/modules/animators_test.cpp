// animators_test.cpp -- rotation and scale animators played on a quad node frame by frame: the
// node matrix after each rule, the key sequencer (loops, holds, stops, rate keys, jumps), the
// random draws and the hold rule
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

AnimMatrix Rotated(int32_t x, int32_t y, int32_t z)
{
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    // Z first onto the node matrix, then Y, then X: a vertex turns about X, then Y, then Z.
    AnimMatrix_RotateZ(&m, z, nullptr);
    AnimMatrix_RotateY(&m, y, nullptr);
    AnimMatrix_RotateX(&m, x, nullptr);
    return m;
}

AnimMatrix Scaled(float x, float y, float z)
{
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    m.m[0] = x;
    m.m[5] = y;
    m.m[10] = z;
    return m;
}

void ExpectMatrix(const AnimMatrix& want, const AnimMatrix& got, const std::string& what)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(want.m[i], got.m[i], 1e-4f) << what << " element " << i;
    }
}

// A key of the deterministic keyed types: x, y, z, ease, duration, power, ease-in, continue, jump.
std::vector<AnimWord> Key(float x, float y, float z, float duration, int32_t advance, int32_t jump = -1)
{
    return {x, y, z, 0, duration, 1.0f, 0, advance, jump};
}

struct RuleCase {
    const char* name;
    uint32_t type;
    std::vector<AnimWord> words;
    float start;
    std::vector<float> dts; // one per frame
    AnimMatrix want;
};

} // namespace

// Each rule on an identity parent: the node matrix after the last frame given.
TEST(TransformAnimatorTest, EveryRuleGivesTheNodeMatrixOfItsValue)
{
    const std::vector<float> one(1, 1.0f);
    auto frames = [](int n, float dt) { return std::vector<float>(n, dt); };
    const RuleCase cases[] = {
        // Rate (0, 9, 0) on the layer clock, window from 10: conv(90) at entry, then + conv(9).
        {"21 at entry", 21, {0.0f, 9.0f, 0.0f, 1}, 10.0f, frames(11, 1.0f), Rotated(0, 16384, 0)},
        {"21 one later", 21, {0.0f, 9.0f, 0.0f, 1}, 10.0f, frames(12, 1.0f), Rotated(0, 18022, 0)},
        // The increment computed in one update is added in the next: 0, conv(1), conv(1) + conv(3).
        {"22 first", 22, {0.0f, 2.0f, 0.0f, 0}, 0.0f, frames(1, 1.0f), Rotated(0, 0, 0)},
        {"22 second", 22, {0.0f, 2.0f, 0.0f, 0}, 0.0f, frames(2, 1.0f), Rotated(0, 182, 0)},
        {"22 third", 22, {0.0f, 2.0f, 0.0f, 0}, 0.0f, frames(3, 1.0f), Rotated(0, 728, 0)},
        // 25 agrees with 22 while dt is 1 and takes dt once more otherwise.
        {"25 dt 1", 25, {0.0f, 2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0, 0}, 0.0f, frames(2, 1.0f), Rotated(0, 182, 0)},
        {"22 dt 2", 22, {0.0f, 2.0f, 0.0f, 0}, 0.0f, frames(2, 2.0f), Rotated(0, 728, 0)},
        {"25 dt 2", 25, {0.0f, 2.0f, 0.0f, 0.0f, 2.0f, 0.0f, 0, 0}, 0.0f, frames(2, 2.0f), Rotated(0, 1456, 0)},
        // Value times dt: a paused track applies nothing, a scale collapses.
        {"20 dt 1", 20, {10.0f, 0.0f, 0.0f}, 0.0f, one, Rotated(1820, 0, 0)},
        {"20 dt 0", 20, {10.0f, 20.0f, 30.0f}, 0.0f, frames(1, 0.0f), Rotated(0, 0, 0)},
        {"40 dt 1", 40, {2.0f, 3.0f, 4.0f}, 0.0f, one, Scaled(2, 3, 4)},
        {"40 dt 0", 40, {2.0f, 3.0f, 4.0f}, 0.0f, frames(1, 0.0f), Scaled(0, 0, 0)},
        // 1 + 0.1 t, ten frames into the window whatever the steps were.
        {"41 dt 1", 41, {0.1f, 0.1f, 0.1f, 0}, 0.0f, frames(11, 1.0f), Scaled(2, 2, 2)},
        {"41 dt 2", 41, {0.1f, 0.1f, 0.1f, 0}, 0.0f, frames(6, 2.0f), Scaled(2, 2, 2)},
        {"41 dt 0.5", 41, {0.1f, 0.1f, 0.1f, 0}, 0.0f, frames(21, 0.5f), Scaled(2, 2, 2)},
        {"42 at 2", 42, {1.0f, 0.5f, 0.0f, 0}, 0.0f, frames(3, 1.0f), Scaled(3, 2, 1)},
        // Equal bounds draw their value; the uniform flag takes x for every axis.
        {"43", 43, {2.0f, 3.0f, 4.0f, 2.0f, 3.0f, 4.0f, 0, 0}, 0.0f, one, Scaled(2, 3, 4)},
        {"43 uniform", 43, {2.0f, 3.0f, 4.0f, 2.0f, 3.0f, 4.0f, 0, 1}, 0.0f, one, Scaled(2, 2, 2)},
        {"44 uniform", 44, {0.5f, 3.0f, 4.0f, 0.5f, 3.0f, 4.0f, 2, 0, 1}, 0.0f, frames(3, 1.0f), Scaled(2, 2, 2)},
        {"45 second", 45, {2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 2.0f, 0, 0, 0}, 0.0f, frames(2, 1.0f), Scaled(2, 2, 2)},
        // Bounds 10 and 30 around 20, phase 90: 20 + 10 sin(90) at t = 0.
        {"26 phase", 26, {360.0f, 10.0f, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 0}, 0.0f, one, Rotated(5461, 0, 0)},
        {"46 quarter", 46, {4.0f, 1.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 0.0f, 0}, 0.0f, frames(2, 1.0f), Scaled(3, 1, 1)},
        {"27 equal bounds",
         27,
         {360.0f, 360.0f, 10.0f, 10.0f, 30.0f, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 90.0f, 0,
          0},
         0.0f,
         one,
         Rotated(5461, 0, 0)},
        {"47 uniform",
         47,
         {360.0f, 360.0f, 1.0f, 1.0f, 3.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 90.0f, 0, 0,
          1},
         0.0f,
         one,
         Scaled(3, 3, 3)},
        // A random mode outside 0-3 draws 0: 43 collapses the node, 44 leaves 1.
        {"43 mode 7", 43, {2.0f, 3.0f, 4.0f, 2.0f, 3.0f, 4.0f, 7, 0}, 0.0f, one, Scaled(0, 0, 0)},
        {"44 mode 7", 44, {2.0f, 3.0f, 4.0f, 2.0f, 3.0f, 4.0f, 7, 0, 0}, 0.0f, frames(3, 1.0f), Scaled(1, 1, 1)},
        // A period of 0 stands still at the phase's value instead of dividing by zero.
        {"26 period 0",
         26,
         {0.0f, 10.0f, 30.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 0},
         0.0f,
         frames(5, 1.0f),
         Rotated(5461, 0, 0)},
        {"46 period 0",
         46,
         {0.0f, 1.0f, 3.0f, 1.0f, 1.0f, 1.0f, 1.0f, 90.0f, 0},
         0.0f,
         frames(5, 1.0f),
         Scaled(3, 1, 1)},
    };
    H h;
    for (const RuleCase& c : cases) {
        AnimModuleDesc m = H::Module(c.type, {}, c.start);
        for (const AnimWord& w : c.words) {
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
            m.params.insert(m.params.end(), p, p + 4);
        }
        ASSERT_TRUE(h.Load({m})) << c.name;
        for (float dt : c.dts) {
            h.Frame(dt);
        }
        ExpectMatrix(c.want, h.matrix, c.name);
        ExpectMatrix(c.want, h.quad->m_matrix, c.name);
    }
}

TEST(TransformAnimatorTest, TurnsXThenYThenZThenByTheNodeMatrixAndResetsRotation)
{
    H h;
    AnimMatrix_Identity(&h.parent);
    AnimMatrix_RotateZ(&h.parent, 0x1000, nullptr);
    h.parent.m[12] = 5.0f;
    h.parent.m[13] = 6.0f;
    h.parent.m[14] = 7.0f;
    ASSERT_TRUE(h.Load({H::Module(20, {90.0f, 45.0f, 30.0f})}));
    h.Frame();
    AnimMatrix want = h.parent;
    AnimMatrix_RotateZ(&want, 5461, nullptr);
    AnimMatrix_RotateY(&want, 8192, nullptr);
    AnimMatrix_RotateX(&want, 16384, nullptr);
    ExpectMatrix(want, h.matrix, "rotation before the node matrix");

    // The reset after a rotation removes it (and the parent's), keeping the position.
    ASSERT_TRUE(h.Load({H::Module(20, {90.0f, 45.0f, 30.0f}), H::Module(31, {})}));
    h.Frame();
    AnimMatrix reset;
    AnimMatrix_Identity(&reset);
    reset.m[12] = 5.0f;
    reset.m[13] = 6.0f;
    reset.m[14] = 7.0f;
    ExpectMatrix(reset, h.matrix, "reset");
    // Scale then rotation on one node: the later module acts on the vertex first.
    AnimMatrix_Identity(&h.parent);
    ASSERT_TRUE(h.Load({H::Module(40, {2.0f, 1.0f, 1.0f}), H::Module(20, {0.0f, 0.0f, 90.0f})}));
    h.Frame();
    AnimMatrix order = Scaled(2, 1, 1);
    AnimMatrix_RotateZ(&order, 16384, nullptr);
    ExpectMatrix(order, h.matrix, "later module first");
}

TEST(TransformAnimatorTest, HoldAndKeepDecideWhatStaysAppliedAfterTheWindow)
{
    struct {
        uint32_t flags;
        bool applied;
    } const cases[] = {{0, false}, {ANIMMODREC_HOLD, false}, {ANIMMODREC_HOLD | ANIMMODREC_KEEP, true}};
    H h;
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Load({H::Module(21, {0.0f, 0.0f, 9.0f, 0}, 0.0f, 3.0f, c.flags)}));
        h.Frames(4); // t = 0 .. 3 inside: 0, 9, 18, 27 degrees
        ExpectMatrix(Rotated(0, 0, 4914), h.matrix, "inside");
        h.Frames(3);
        ExpectMatrix(c.applied ? Rotated(0, 0, 4914) : Rotated(0, 0, 0), h.matrix, std::to_string(c.flags));
    }
    // With the hold flag, nothing is applied before the window opens either.
    ASSERT_TRUE(h.Load({H::Module(20, {0.0f, 0.0f, 9.0f}, 5.0f, -1.0f, ANIMMODREC_HOLD | ANIMMODREC_KEEP)}));
    h.Frame();
    ExpectMatrix(Rotated(0, 0, 0), h.matrix, "before the window");
}

// ---- key sequencer ---------------------------------------------------------------------------------

TEST(TransformAnimatorTest, KeyedValuesEaseLoopHoldAndStop)
{
    H h;
    // 28: one key of 90 degrees over 10 frames: start 0, then a tenth per frame.
    AnimModuleDesc m = H::Module(28, {0, 0});
    H::AddList(&m, 0, {Key(90.0f, 0.0f, 0.0f, 10.0f, 0)});
    ASSERT_TRUE(h.Load({m}));
    h.Frame();
    ExpectMatrix(Rotated(0, 0, 0), h.matrix, "28 entry");
    h.Frame();
    ExpectMatrix(Rotated(1638, 0, 0), h.matrix, "28 a tenth");
    h.Frames(30); // continue flag 0: the target holds for the rest of the window
    ExpectMatrix(Rotated(16384, 0, 0), h.matrix, "28 held");

    // 48 loops over two keys: 2 over 10 frames, back to 1 over 10 frames.
    m = H::Module(48, {0, 0});
    H::AddList(&m, 0, {Key(2.0f, 2.0f, 2.0f, 10.0f, 1), Key(1.0f, 1.0f, 1.0f, 10.0f, 1)});
    ASSERT_TRUE(h.Load({m}));
    h.Frames(6);
    ExpectMatrix(Scaled(1.5f, 1.5f, 1.5f), h.matrix, "48 first key");
    h.Frames(10);
    ExpectMatrix(Scaled(1.5f, 1.5f, 1.5f), h.matrix, "48 second key");
    h.Frames(20);
    ExpectMatrix(Scaled(1.5f, 1.5f, 1.5f), h.matrix, "48 next cycle");
    // A very late entry lands at the same phase without looping once per cycle.
    ASSERT_TRUE(h.Load({m}));
    h.Skip(2.0e6f);
    h.Frame();
    ExpectMatrix(Scaled(1.0f, 1.0f, 1.0f), h.matrix, "48 late");

    // Every key of zero duration with continue set: the animator stops on the first update,
    // keeping nothing applied; so do negative durations (taken as 0) instead of looping for ever.
    for (float d : {0.0f, -5.0f, NAN}) {
        m = H::Module(48, {0, 0});
        H::AddList(&m, 0, {Key(2.0f, 2.0f, 2.0f, d, 1), Key(3.0f, 3.0f, 3.0f, d, 1)});
        ASSERT_TRUE(h.Load({m}));
        EXPECT_FALSE(h.At(0)->IsFailed());
        h.Frame();
        EXPECT_TRUE(h.At(0)->IsFailed()) << d;
        ExpectMatrix(Scaled(1, 1, 1), h.matrix, "stopped");
    }
    // An empty key table is broken from the start.
    m = H::Module(29, {0, 0, 0});
    H::AddList(&m, 0, {});
    ASSERT_TRUE(h.Load({m, H::Module(30, {0, 0})}));
    EXPECT_TRUE(h.At(0)->IsFailed());
    EXPECT_TRUE(h.At(1)->IsFailed()); // no list at all
    h.Frame();
    ExpectMatrix(Scaled(1, 1, 1), h.matrix, "empty");
}

TEST(TransformAnimatorTest, RateKeysAdvanceOneKeyFramePerUpdateAndIntegrateByDt)
{
    // 30: a rate of 0 for 3 key frames, then 10 degrees per frame held. The hold is reached at
    // the fourth update whatever dt is; the angle grows by 10 dt per update.
    for (float dt : {1.0f, 2.0f}) {
        H h;
        AnimModuleDesc m = H::Module(30, {0, 0});
        H::AddList(&m, 0, {Key(0.0f, 0.0f, 0.0f, 3.0f, 1), Key(0.0f, 0.0f, 10.0f, 0.0f, 0)});
        ASSERT_TRUE(h.Load({m}));
        h.Frames(3, dt);
        ExpectMatrix(Rotated(0, 0, 0), h.matrix, "rate 0");
        h.Frame(dt);
        ExpectMatrix(Rotated(0, 0, Anim_FloatToAngle(10.0f * dt * 182.04445f)), h.matrix, "first held rate");
        h.Frame(dt);
        const int32_t step = Anim_FloatToAngle(10.0f * dt * 182.04445f);
        ExpectMatrix(Rotated(0, 0, 2 * step), h.matrix, "integrated");
    }
    // 50 without zero-length keys starts from scale 0 at a rate of 1.0: scale = dt.
    H h;
    AnimModuleDesc m = H::Module(50, {0, 0});
    H::AddList(&m, 0, {Key(1.0f, 1.0f, 1.0f, 10.0f, 1), Key(0.0f, 0.0f, 0.0f, 10.0f, 1)});
    ASSERT_TRUE(h.Load({m}));
    h.Frame(2.0f);
    ExpectMatrix(Scaled(2, 2, 2), h.matrix, "50 first update");
    // An entry time covering a whole cycle stops a rate-keyed animator at once.
    AnimModuleDesc late = H::Module(50, {0, 1});
    H::AddList(&late, 0, {Key(1.0f, 1.0f, 1.0f, 10.0f, 1), Key(0.0f, 0.0f, 0.0f, 10.0f, 1)});
    ASSERT_TRUE(h.Load({late}));
    h.Skip(25.0f);
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
}

TEST(TransformAnimatorTest, JumpEventsMoveToTheirKey)
{
    H h;
    AnimModuleDesc m = H::Module(28, {0, 0});
    m.rec.elementId = 5;
    H::AddList(
        &m, 0,
        {Key(10.0f, 0.0f, 0.0f, 0.0f, 0, 2), Key(20.0f, 0.0f, 0.0f, 0.0f, 0, 2), Key(30.0f, 0.0f, 0.0f, 10.0f, 0, -1)});
    ASSERT_TRUE(h.Load({m}));
    h.Frame();
    ExpectMatrix(Rotated(1820, 0, 0), h.matrix, "key 0");
    h.Event(5, 1, 1); // to key 1 (no duration: at once)
    h.Frame();
    ExpectMatrix(Rotated(3640, 0, 0), h.matrix, "event 1");
    h.Event(4, 1, 0); // another event id: nothing
    h.Event(5, 1, 3); // beyond the table: nothing
    h.Event(5, 9, 0); // unknown command: nothing
    h.Frame();
    ExpectMatrix(Rotated(3640, 0, 0), h.matrix, "ignored");
    h.Event(5, 0, 0); // key 1's jump index: 2, which eases from the shown value
    h.Frame();
    h.Frame();
    ExpectMatrix(Rotated(Anim_FloatToAngle(3640.0f * (1.0f - 0.1f) + 5461.0f * 0.1f), 0, 0), h.matrix, "event 0");
    h.Event(5, 0, 0); // key 2 has no jump index
    h.Frames(20);
    ExpectMatrix(Rotated(5461, 0, 0), h.matrix, "no jump");
}

// ---- random draws ----------------------------------------------------------------------------------

TEST(TransformAnimatorTest, DrawsRepeatPerCopyFromTheTableAndStayBelowTheUpperBound)
{
    H h;
    auto drawnScale = [&](uint32_t type, std::vector<AnimWord> words, uint16_t copy, int frames, float dt) {
        h.node.copyIndex = copy;
        AnimModuleDesc m = H::Module(type, {});
        for (const AnimWord& w : words) {
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
            m.params.insert(m.params.end(), p, p + 4);
        }
        EXPECT_TRUE(h.Load({m}));
        std::vector<float> xs;
        for (int i = 0; i < frames; ++i) {
            h.Frame(dt);
            xs.push_back(h.matrix.m[0]);
        }
        return xs;
    };
    // Table modes: the same copy draws the same values, another copy others.
    for (int32_t mode : {0, 1}) {
        const std::vector<AnimWord> w = {1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f, mode, 0};
        const float a = drawnScale(43, w, 0, 1, 1.0f)[0];
        EXPECT_EQ(a, drawnScale(43, w, 0, 1, 1.0f)[0]);
        EXPECT_NE(a, drawnScale(43, w, 1, 1, 1.0f)[0]);
        EXPECT_GE(a, 1.0f);
        EXPECT_LT(a, 2.0f);
    }
    // Generator modes never reach the upper bound.
    srand(11);
    for (int32_t mode : {2, 3}) {
        for (int run = 0; run < 40; ++run) {
            for (float x : drawnScale(43, {1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f, mode, 0}, 0, 3, 1.0f)) {
                EXPECT_GT(x, 1.0f);
                EXPECT_LT(x, 2.0f);
            }
        }
    }
    // Mode 3 draws again on later updates with time in them.
    std::set<float> seen;
    for (float x : drawnScale(43, {1.0f, 1.0f, 1.0f, 100.0f, 100.0f, 100.0f, 3, 0}, 0, 12, 1.0f)) {
        seen.insert(x);
    }
    EXPECT_GT(seen.size(), 3u);
    // Mode 2 keeps its first draw.
    const std::vector<float> kept = drawnScale(43, {1.0f, 1.0f, 1.0f, 100.0f, 100.0f, 100.0f, 2, 0}, 0, 5, 1.0f);
    EXPECT_EQ(std::set<float>(kept.begin(), kept.end()).size(), 1u);
    // 44 in mode 3 with dt 0: the rate is neither drawn again nor added.
    const std::vector<float> still = drawnScale(44, {1.0f, 1.0f, 1.0f, 2.0f, 2.0f, 2.0f, 3, 0, 0}, 0, 5, 0.0f);
    EXPECT_EQ(std::set<float>(still.begin(), still.end()).size(), 1u);
}
