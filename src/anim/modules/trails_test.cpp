// trails_test.cpp -- the camera-facing trail: strip sizes from the segment and repeat counts,
// texture coordinates, one point drawing nothing, tiny steps replacing the newest point, the
// fade phase, and the counts it refuses
#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <limits>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

using Block = H::Block<28, 1>;

// Straight interpolation, history 8, 2 segments, no width, white, emitting for ever.
Block Simple()
{
    Block b;
    b.F(2, -1.0f).F(3, 10.0f).I(4, 7).I(5, 2).I(8, 4).I(9, -1).I(13, 1);
    b.F(17, 1.0f).F(18, 1.0f).F(19, 1.0f).F(20, 1.0f).I(27, 1);
    return b;
}

AnimModuleDesc Trail(const Block& b)
{
    AnimModuleDesc m = b.Module(122);
    return m;
}

const AnimQuadOpData* Strip(const H& h) { return h.Queued(0); }

} // namespace

TEST(CameraTrailTest, StripSizeAndTextureRepeats)
{
    // 10 segments, 3 repeats: r 12, n 13, q 4, 15 pairs, 30 vertices; u steps by 1/4 and the last
    // pair of each repeat is 1.0; no strip before the second point.
    H h;
    Block b = Simple();
    b.I(5, 10).I(27, 3);
    ASSERT_TRUE(h.Load({Trail(b)}, 1));
    h.Frame();
    EXPECT_EQ(Strip(h), nullptr);
    h.parent.m[12] = 10.0f;
    h.Frame();
    const AnimQuadOpData* s = Strip(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, 30);
    EXPECT_EQ(s->stripLength, 0);
    EXPECT_EQ(h.quad->m_drawMode, 4);
    EXPECT_TRUE(h.quad->m_renderFlags & SPRITE_RF_NO_MATRIX);
    std::vector<float> us;
    for (int j = 0; j < 15; ++j) {
        us.push_back(s->vertices[2 * j].u);
    }
    EXPECT_EQ(us, (std::vector<float>{0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1, 0, 0.25f, 0.5f, 0.75f, 1}));
    EXPECT_EQ(s->vertices[0].v, 0.0f);
    EXPECT_EQ(s->vertices[1].v, 1.0f);
    EXPECT_EQ(s->vertices[0].colour, 0xFFFFFFFFu);
}

TEST(CameraTrailTest, ATinyStepReplacesTheNewestPoint)
{
    // Points (0, 0) and (10, 10); then a step of 0.00005 crosses a frame at (20, 0): the newest
    // point is replaced, so the strip runs straight from (20, 0) to (0, 0).
    H h;
    ASSERT_TRUE(h.Load({Trail(Simple())}, 1));
    h.Frame();
    h.parent.m[12] = 10.0f;
    h.parent.m[13] = 10.0f;
    h.Frame();
    h.Frame(0.99999f);
    h.parent.m[12] = 20.0f;
    h.parent.m[13] = 0.0f;
    h.Frame(0.00005f);
    const AnimQuadOpData* s = Strip(h);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->count, 6);
    const float want[3] = {20.0f, 40.0f / 3.0f, 20.0f / 3.0f};
    for (int k = 0; k < 3; ++k) {
        EXPECT_NEAR(s->vertices[2 * k].x, want[k], 1e-3f) << k;
        EXPECT_NEAR(s->vertices[2 * k].y, 0.0f, 1e-3f) << k;
    }
}

// A step that is no number crosses no frame: the strip keeps its points.
TEST(CameraTrailTest, ANanStepAddsNoPoint)
{
    H h;
    ASSERT_TRUE(h.Load({Trail(Simple())}, 1));
    h.Frame();
    h.Frame();
    const int32_t before = Strip(h) != nullptr ? Strip(h)->count : -1;
    h.Frame(std::numeric_limits<float>::quiet_NaN());
    const AnimQuadOpData* s = Strip(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->count, before);
}

TEST(CameraTrailTest, FadesThenEnds)
{
    // Emission 2 frames, fade 30 at head alpha 1: the rate rises from 1/30 in 1/255 steps until
    // 30 x rate reaches 1; alpha bytes fall with the clock past the emission, then the trail ends.
    H h;
    Block b = Simple();
    b.F(2, 2.0f).F(3, 30.0f);
    ASSERT_TRUE(h.Load({Trail(b)}, 1));
    h.Frames(3);
    h.parent.m[12] = 5.0f;
    h.Frame(); // clock 3: faded by 1 x rate
    const AnimQuadOpData* s = Strip(h);
    ASSERT_NE(s, nullptr);
    const uint32_t alpha = s->vertices[0].colour & 0xFFu;
    EXPECT_GE(alpha, 245u);
    EXPECT_LE(alpha, 247u);
    h.Frames(40);
    EXPECT_TRUE(h.At(0)->m_flags & ANIMOBJ_ENDED);
    // A fade of 0 or less has no fade phase: the trail ends right after the emission.
    b.F(3, -5.0f);
    ASSERT_TRUE(h.Load({Trail(b)}, 1));
    h.Frames(5);
    EXPECT_TRUE(h.At(0)->m_flags & ANIMOBJ_ENDED);
    EXPECT_FALSE(h.At(0)->IsFailed());
}

TEST(CameraTrailTest, RefusedCountsBreakIt)
{
    const std::pair<uint32_t, int32_t> cases[] = {{27, 0}, {27, -2}, {4, 0}, {5, 0}, {4, 1024}, {5, 1025}};
    for (const auto& c : cases) {
        H h;
        Block b = Simple();
        b.I(c.first, c.second);
        ASSERT_TRUE(h.Load({Trail(b)}, 1));
        h.Frames(3);
        EXPECT_TRUE(h.At(0)->IsFailed()) << c.first << " " << c.second;
        EXPECT_EQ(Strip(h), nullptr);
    }
    // No texture: broken.
    H h;
    ASSERT_TRUE(h.Load({Trail(Simple())}));
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
}

namespace {

// A model with bone 0 at (x, 0, 0) and bone 1 at (x, 10, 0).
class CBones : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
    int32_t GetPartMatrix(AnimMatrix* out, int32_t part) override
    {
        AnimMatrix_Identity(out);
        out->m[12] = x;
        out->m[13] = part == 1 ? 10.0f : 0.0f;
        return 1;
    }
    float x = 0.0f;
};

// Edges on bones 0 and 1, history 8, 9 segments, white heads of alpha 1, emitting for ever.
std::vector<uint32_t> EdgeBlock()
{
    Block b;
    b.F(2, -1.0f).F(3, 60.0f).I(4, 7).I(5, 9).I(8, 6);
    std::vector<uint32_t> w(b.w, b.w + 28);
    w.resize(37, 0);
    const float one = 1.0f;
    for (uint32_t i : {13u, 14u, 15u, 16u, 24u, 25u, 26u, 27u}) {
        memcpy(&w[i], &one, 4);
    }
    w[20] = 1;
    return w;
}

AnimModuleDesc EdgeTrail(const std::vector<uint32_t>& w)
{
    AnimModuleDesc m = H::Module(120, {});
    const uint8_t* p = reinterpret_cast<const uint8_t*>(w.data());
    m.params.assign(p, p + w.size() * 4);
    return m;
}

void SetF(std::vector<uint32_t>* w, uint32_t word, float v) { memcpy(&(*w)[word], &v, 4); }

} // namespace

TEST(EdgeTrailTest, StripBetweenTwoBonesWithTentShift)
{
    // 9 segments: 10 pairs, 20 vertices, u of the last pair exactly 1.0; a tent shift of 9 on
    // edge A moves pair k up by 1.8 x (k up to 5, then 9 - k).
    std::vector<uint32_t> w = EdgeBlock();
    w[17] = 2;
    SetF(&w, 18, 9.0f);
    H h;
    CBones bones;
    ASSERT_TRUE(h.Load({EdgeTrail(w)}, 1));
    EXPECT_EQ(h.quad->m_drawMode, 3); // set on entry
    h.layer.attach = &bones;
    h.Frame();
    EXPECT_EQ(h.quad->m_drawMode, 6);
    EXPECT_EQ(Strip(h), nullptr); // one point draws nothing
    h.Frames(2);
    const AnimQuadOpData* s = Strip(h);
    ASSERT_NE(s, nullptr);
    ASSERT_EQ(s->count, 20);
    EXPECT_EQ(s->vertices[18].u, 1.0f);
    EXPECT_EQ(s->vertices[0].u, 0.0f);
    const int m[10] = {0, 1, 2, 3, 4, 5, 3, 2, 1, 0};
    for (int k = 0; k < 10; ++k) {
        EXPECT_NEAR(s->vertices[2 * k].y, 1.8f * static_cast<float>(m[k]), 1e-3f) << k;
        EXPECT_NEAR(s->vertices[2 * k + 1].y, 10.0f, 1e-3f) << k;
    }
}

TEST(EdgeTrailTest, FadeRateAndMissingMotion)
{
    // Heads 1.0 over a fade of 60: 255 / 60 gives 4, 4 x 60 < 255, so 5 per frame past the emission.
    std::vector<uint32_t> w = EdgeBlock();
    SetF(&w, 2, 2.0f);
    H h;
    CBones bones;
    ASSERT_TRUE(h.Load({EdgeTrail(w)}, 1));
    h.layer.attach = &bones;
    h.Frames(4); // clock 4: two frames past the emission
    const AnimQuadOpData* s = Strip(h);
    ASSERT_NE(s, nullptr);
    EXPECT_EQ(s->vertices[0].colour & 0xFFu, 245u);
    EXPECT_EQ(s->vertices[1].colour & 0xFFu, 245u);
    // Without a motion object nothing is recorded.
    ASSERT_TRUE(h.Load({EdgeTrail(EdgeBlock())}, 1));
    h.Frames(4);
    EXPECT_EQ(Strip(h), nullptr);
    EXPECT_FALSE(h.At(0)->IsFailed());
    // Counts of 0 break it; a fade of 0 or less only leaves no fade phase.
    for (auto bad : {std::pair<uint32_t, int32_t>{4, 0}, {5, 0}, {5, 1024}}) {
        std::vector<uint32_t> b = EdgeBlock();
        b[bad.first] = static_cast<uint32_t>(bad.second);
        ASSERT_TRUE(h.Load({EdgeTrail(b)}, 1));
        h.Frame();
        EXPECT_TRUE(h.At(0)->IsFailed()) << bad.first;
    }
    w = EdgeBlock();
    SetF(&w, 3, -1.0f);
    ASSERT_TRUE(h.Load({EdgeTrail(w)}, 1));
    h.layer.attach = &bones;
    h.Frames(3);
    EXPECT_FALSE(h.At(0)->IsFailed());
}

TEST(CameraTrailTest, EventZeroMovesTheHistoryByTheVector)
{
    // Points at x 0 and 10; event 0 with (100, 0, 0) moves both to 100 and 110, so the strip drawn
    // after the next point (x 20) runs from 20 out beyond 100. Another event's kind or a null vector
    // moves nothing: the strip runs from 20 back towards 0.
    struct Case {
        const char* name;
        uint32_t kind;
        bool vector, moved;
    } cases[] = {
        {"event 0 with a vector", 0, true, true},
        {"event 1", 1, true, false},
        {"event 0 without a vector", 0, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        H h;
        AnimModuleDesc m = Trail(Simple());
        m.rec.elementId = 4;
        ASSERT_TRUE(h.Load({m}, 1));
        h.Frame();
        h.parent.m[12] = 10.0f;
        h.Frame();
        const float by[3] = {100.0f, 0.0f, 0.0f};
        h.Event(4, c.kind, c.vector ? static_cast<uint32_t>(reinterpret_cast<uintptr_t>(by)) : 0u);
        h.parent.m[12] = 20.0f;
        h.Frame();
        const AnimQuadOpData* s = Strip(h);
        ASSERT_NE(s, nullptr);
        float lo = 1e9f, hi = -1e9f;
        for (int32_t i = 0; i < s->count; ++i) {
            lo = std::min(lo, s->vertices[i].x);
            hi = std::max(hi, s->vertices[i].x);
        }
        EXPECT_NEAR(c.moved ? lo : hi, 20.0f, 1e-3f) << "the newest point";
        if (c.moved) {
            EXPECT_GT(hi, 100.0f);
        } else {
            EXPECT_LT(lo, 10.0f);
        }
    }
}
