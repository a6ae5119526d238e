// translate_test.cpp -- the translation animators played on a quad node frame by frame: the
// node's position after each type, the random modes, the key sequences with their targets, ease
// modes, rests, jumps and stops, the velocity keys and the spline's apply codes
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "anim/draw/animvalue.h"
#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

AnimVec Position(const H& h) { return {h.matrix.m[12], h.matrix.m[13], h.matrix.m[14]}; }

void ExpectVec(const AnimVec& want, const AnimVec& got, const std::string& what, float tol = 1e-4f)
{
    EXPECT_NEAR(want.x, got.x, tol) << what;
    EXPECT_NEAR(want.y, got.y, tol) << what;
    EXPECT_NEAR(want.z, got.z, tol) << what;
}

// A position key: x, y, z, ease, duration, exponent, direction, target kind, sub-node, continue,
// jump.
std::vector<AnimWord> PosKey(float x, float y, float z, float duration, int32_t kind = 1, int32_t advance = 1,
                             int32_t ease = 0, float power = 1.0f, int32_t direction = 0, int32_t jump = -1,
                             int32_t subNode = 0)
{
    return {x, y, z, ease, duration, power, direction, kind, subNode, advance, jump};
}

// A provider whose sub-node n sits 50 n above the matrix it is combined with.
class CBones : public CSpriteBase {
public:
    int32_t AttachResource(CAnimResource*) override { return 0; }
    int32_t GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* in, int32_t part) override
    {
        *out = *in;
        out->m[13] += 50.0f * static_cast<float>(part);
        return 1;
    }
};

struct Case {
    const char* name;
    AnimModuleDesc module;
    std::vector<float> dts; // one per frame
    AnimVec want;
};

std::vector<float> Frames(int n, float dt = 1.0f) { return std::vector<float>(n, dt); }

} // namespace

// Each type on an identity parent: the node's position after the frames given.
TEST(TranslateAnimatorTest, EveryTypeMovesTheNodeByItsVector)
{
    const Case cases[] = {
        // The offset is scaled by the step, except that a step of exactly 1 uses it as it is.
        {"0 step 1", H::Module(0, {1.0f, 2.0f, 3.0f, 1, 0.0f}), Frames(1), {1, 2, 3}},
        {"0 step 2", H::Module(0, {1.0f, 2.0f, 3.0f, 1, 0.0f}), Frames(1, 2.0f), {2, 4, 6}},
        {"0 step 0.5", H::Module(0, {1.0f, 2.0f, 3.0f, 1, 0.0f}), Frames(1, 0.5f), {0.5f, 1, 1.5f}},
        // Velocity x t and acceleration x t^2 / 2 on the local clock: t = 4 at the fifth frame.
        {"1 at t 4", H::Module(1, {2.0f, 0.0f, -1.0f, 0, 1, 0.0f}), Frames(5), {8, 0, -4}},
        {"2 at t 4", H::Module(2, {1.0f, 0.0f, 0.0f, 0, 1, 0.0f}), Frames(5), {8, 0, 0}},
        {"2 at t 5", H::Module(2, {1.0f, 0.0f, 0.0f, 0, 1, 0.0f}), Frames(6), {12.5f, 0, 0}},
        // 5 adds in each update the growth the previous update computed: 0, 0.5, 2, 4.5, 8.
        {"5 first", H::Module(5, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0, 0, 1, 0.0f}), Frames(1), {0, 0, 0}},
        {"5 second", H::Module(5, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0, 0, 1, 0.0f}), Frames(2), {0.5f, 0, 0}},
        {"5 at t 4", H::Module(5, {1.0f, 0.0f, 0.0f, 1.0f, 0.0f, 0.0f, 0, 0, 1, 0.0f}), Frames(5), {8, 0, 0}},
        // 4: velocity x the entry time, then + velocity x step from the second update on.
        {"4 steps",
         H::Module(4, {3.0f, 0.0f, 0.0f, 3.0f, 0.0f, 0.0f, 0, 0, 1, 0.0f}),
         {1.0f, 2.0f, 0.5f},
         {7.5f, 0, 0}},
        // Sine between A and B (both ends on each axis), in phase: centre + half x sin.
        {"6 quarter",
         H::Module(6, {40.0f, 10.0f, 0.0f, 0.0f, 4.0f, 2.0f, 2.0f, 0.0f, 0, 1, 0.0f}),
         Frames(11),
         {10, 4, 2}},
        {"6 A = B", H::Module(6, {40.0f, 3.0f, 3.0f, 4.0f, 4.0f, 5.0f, 5.0f, 30.0f, 0, 1, 0.0f}), Frames(7), {3, 4, 5}},
        // A period of 0 stands at the phase instead of dividing by zero.
        {"6 period 0",
         H::Module(6, {0.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 0, 1, 0.0f}),
         Frames(9),
         {10, 0, 0}},
        {"7 period 0",
         H::Module(7, {0.0f, 0.0f, 0.0f, 0.0f, 10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f,
                       0.0f, 0.0f, 0.0f, 0.0f, 90.0f, 90.0f, 0,    0,    1,    0.0f}),
         Frames(9),
         {10, 0, 0}},
        // Apply modes 5 and 6 leave the matrix to the draw pass.
        {"0 mode 5", H::Module(0, {1.0f, 2.0f, 3.0f, 5, 0.0f}), Frames(3), {0, 0, 0}},
        {"1 mode 6", H::Module(1, {1.0f, 2.0f, 3.0f, 0, 6, 0.0f}), Frames(3), {0, 0, 0}},
        {"6 mode 5",
         H::Module(6, {40.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 5, 0.0f}),
         Frames(3),
         {0, 0, 0}},
        // Hold without keep stops applying after the window; with keep the last vector stays.
        {"1 held", H::Module(1, {1.0f, 0.0f, 0.0f, 0, 1, 0.0f}, 0.0f, 2.0f, ANIMMODREC_HOLD), Frames(6), {0, 0, 0}},
        {"1 kept",
         H::Module(1, {1.0f, 0.0f, 0.0f, 0, 1, 0.0f}, 0.0f, 2.0f, ANIMMODREC_HOLD | ANIMMODREC_KEEP),
         Frames(6),
         {2, 0, 0}},
    };
    H h;
    for (const Case& c : cases) {
        ASSERT_TRUE(h.Load({c.module})) << c.name;
        for (float dt : c.dts) {
            h.Frame(dt);
        }
        ExpectVec(c.want, Position(h), c.name);
        if (std::string(c.name).find("mode") != std::string::npos) {
            EXPECT_TRUE(h.At(0)->m_state & ANIMMOD_HAS_DRAW) << c.name;
        }
    }
}

// Standing still (period 0, phase 0) the swing sits on its centre, to the bit: type 6 goes from B
// half the way to A, type 7 takes the midpoint of its drawn ends. The two differ in the last bit
// for these ends.
TEST(TranslateAnimatorTest, SineCentreIsBPlusHalfForTheFixedTypeAndTheMidpointForTheDrawnOne)
{
    const float a = 574.571411f, b = -2314.0f;
    const float fixedCentre = b + (a - b) * 0.5f, drawnCentre = (a + b) * 0.5f;
    ASSERT_NE(fixedCentre, drawnCentre);
    const Case cases[] = {
        {"6", H::Module(6, {0.0f, a, b, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 1, 0.0f}), Frames(2), {fixedCentre, 0, 0}},
        {"7",
         H::Module(7,
                   {0.0f, 0.0f, b, b, a, a, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0, 0, 1, 0.0f}),
         Frames(2),
         {drawnCentre, 0, 0}},
    };
    H h;
    for (const Case& c : cases) {
        ASSERT_TRUE(h.Load({c.module})) << c.name;
        for (float dt : c.dts) {
            h.Frame(dt);
        }
        EXPECT_EQ(Position(h).x, c.want.x) << c.name;
    }
}

// Modes 0 and 1 read the noise table at the clock plus the spawn index; 2 draws once, 3 every
// update with a step; other modes give 0.
TEST(TranslateAnimatorTest, RandomModesAreRepeatableOrDrawnAsAsked)
{
    H h;
    auto offset = [](int32_t mode) { return H::Module(3, {0.0f, 0.0f, 0.0f, 10.0f, 20.0f, 30.0f, mode, 1, 0.0f}); };
    for (uint16_t copy : {0, 2, 255}) {
        h.node.copyIndex = copy;
        ASSERT_TRUE(h.Load({offset(0)}));
        h.Frames(3);
        ExpectVec({10.0f * AnimRandTable_Float(copy), 20.0f * AnimRandTable_Float(copy + 1u),
                   30.0f * AnimRandTable_Float(copy + 2u)},
                  Position(h), "mode 0 copy " + std::to_string(copy));
    }
    // Mode 1 seeds with the layer clock.
    h.node.copyIndex = 1;
    ASSERT_TRUE(h.Load({offset(1)}));
    h.layer.clock = 7.0f;
    h.Frame();
    EXPECT_NEAR(10.0f * AnimRandTable_Float(8), Position(h).x, 1e-5f);

    h.node.copyIndex = 0;
    srand(3);
    ASSERT_TRUE(h.Load({offset(2)}));
    h.Frame();
    const AnimVec once = Position(h);
    h.Frames(4);
    ExpectVec(once, Position(h), "mode 2 keeps its draw");

    srand(3);
    ASSERT_TRUE(h.Load({offset(3)}));
    h.Frame();
    const AnimVec first = Position(h);
    int changed = 0;
    for (int i = 0; i < 5; ++i) {
        const AnimVec before = Position(h);
        h.Frame();
        changed += Position(h).x != before.x;
    }
    EXPECT_GT(changed, 2) << "mode 3 draws again every update";
    EXPECT_GE(first.x, 0.0f);
    EXPECT_LE(first.x, 10.0f);

    ASSERT_TRUE(h.Load({offset(9)}));
    h.Frames(2);
    ExpectVec({0, 0, 0}, Position(h), "mode 9");
}

// Key sequences: ease modes, the four target kinds, a rest, a stop on zero-length loops.
TEST(TranslateAnimatorTest, KeysEaseTowardTheirTargets)
{
    H h;
    CBones bones;
    struct KeyCase {
        const char* name;
        std::vector<std::vector<AnimWord>> keys;
        int frames;
        bool provider;
        AnimVec want;
    } const cases[] = {
        // Halfway through a key of 10 (frame 5): linear, quarter sine, powers both ways. The
        // sequence starts from the node's own origin (the parent at x 100) toward x 10.
        {"ease 0", {PosKey(10, 0, 0, 10)}, 6, false, {55, 0, 0}},
        {"ease 1", {PosKey(10, 0, 0, 10, 1, 1, 1)}, 6, false, {100 - 90 * 0.70711f, 0, 0}},
        {"ease 1 in", {PosKey(10, 0, 0, 10, 1, 1, 1, 1.0f, 1)}, 6, false, {100 - 90 * 0.29289f, 0, 0}},
        {"ease 2 in", {PosKey(10, 0, 0, 10, 1, 1, 2, 2.0f, 1)}, 6, false, {77.5f, 0, 0}},
        {"ease 2 out", {PosKey(10, 0, 0, 10, 1, 1, 2, 2.0f, 0)}, 6, false, {32.5f, 0, 0}},
        // Kind 0 moves the node in its own frame (parent at x 100); kind 2 is relative to it.
        {"kind 0", {PosKey(10, 0, 0, 10, 0)}, 6, false, {105, 0, 0}},
        {"kind 2", {PosKey(10, 0, 0, 10, 2)}, 6, false, {105, 0, 0}},
        {"kind 1", {PosKey(10, 0, 0, 10, 1)}, 6, false, {55, 0, 0}},
        // Kind -1: sub-node 1 of the provider, 50 above the node matrix.
        {"kind -1", {PosKey(10, 0, 0, 10, -1, 1, 0, 1.0f, 0, -1, 1)}, 6, true, {105, 25, 0}},
        // Without a provider the translation stays where the first key (duration 0) put it.
        {"kind -1 alone", {PosKey(10, 0, 0, 0), PosKey(30, 0, 0, 10, -1)}, 6, false, {10, 0, 0}},
        // A key without continue rests on its target for good.
        {"rest", {PosKey(4, 5, 6, 3, 1, 0), PosKey(9, 9, 9, 3)}, 20, false, {4, 5, 6}},
        // Two keys of 5 looping: frame 12 is 2 into the first key again, from the second's target.
        {"loop", {PosKey(10, 0, 0, 5), PosKey(0, 10, 0, 5)}, 13, false, {4, 6, 0}},
    };
    for (const KeyCase& c : cases) {
        AnimModuleDesc m = H::Module(8, {0, 0});
        H::AddList(&m, 0, c.keys);
        ASSERT_TRUE(h.Load({m})) << c.name;
        AnimMatrix_Identity(&h.parent);
        h.parent.m[12] = 100.0f;
        h.layer.attach = c.provider ? &bones : nullptr;
        h.Frames(c.frames);
        ExpectVec(c.want, Position(h), c.name, 1e-2f); // the runtime's sine is a polynomial
        EXPECT_FALSE(h.At(0)->IsFailed()) << c.name;
    }
    h.layer.attach = nullptr;
    AnimMatrix_Identity(&h.parent);

    // Keys of zero duration that all continue would loop for ever: the module stops.
    AnimModuleDesc zero = H::Module(8, {0, 0});
    H::AddList(&zero, 0, {PosKey(1, 0, 0, 0), PosKey(2, 0, 0, 0)});
    ASSERT_TRUE(h.Load({zero}));
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
}

// Value messages: 0 jumps to the current key's jump index, 1 to the key given; others ignored.
TEST(TranslateAnimatorTest, ValueMessagesJumpWithinTheKeys)
{
    H h;
    AnimModuleDesc m = H::Module(8, {0, 0});
    m.rec.elementId = 3;
    H::AddList(&m, 0, {PosKey(10, 0, 0, 10, 1, 1, 0, 1.0f, 0, 2), PosKey(0, 20, 0, 10), PosKey(-5, 0, 0, 0, 1, 0)});
    ASSERT_TRUE(h.Load({m}));
    h.Frames(6);
    ExpectVec({5, 0, 0}, Position(h), "before");
    h.Event(3, 0, 0); // to key 2 (duration 0, resting): there at once
    h.Frames(3);
    ExpectVec({-5, 0, 0}, Position(h), "jumped");
    h.Event(3, 7, 0); // unknown message
    h.Event(3, 1, 9); // outside the list
    h.Event(2, 1, 1); // another element
    h.Frame();
    ExpectVec({-5, 0, 0}, Position(h), "ignored");
    // To key 1 from where the node is: (-5, 0) toward (0, 20) over 10 frames, 6 of them played.
    h.Event(3, 1, 1);
    h.Frames(6);
    ExpectVec({-2, 12, 0}, Position(h), "to key 1");
}

// Velocity keys advance one key frame per update whatever the step; the integration uses it.
TEST(TranslateAnimatorTest, VelocityKeysStepTheTimelineByUpdates)
{
    H h;
    AnimModuleDesc m = H::Module(10, {0, 0});
    H::AddList(&m, 0, {{1.0f, 0.0f, 0.0f, 0, 10.0f, 1.0f, 0, 0, -1}});
    float x[2] = {};
    int i = 0;
    for (float dt : {1.0f, 2.0f}) {
        ASSERT_TRUE(h.Load({m}));
        h.Frames(4, dt);
        x[i++] = Position(h).x;
    }
    EXPECT_NEAR(0.6f, x[0], 1e-5f); // (0 + 0.1 + 0.2 + 0.3) x 1
    EXPECT_NEAR(1.2f, x[1], 1e-5f);
    // Resting on a key without continue: the rate stays at its target.
    ASSERT_TRUE(h.Load({m}));
    h.Frames(20);
    const float before = Position(h).x;
    h.Frame();
    EXPECT_NEAR(before + 1.0f, Position(h).x, 1e-4f);
    // A loop of zero durations stops the module.
    AnimModuleDesc zero = H::Module(10, {0, 0});
    H::AddList(&zero, 0, {{1.0f, 0.0f, 0.0f, 0, 0.0f, 1.0f, 0, 1, -1}});
    ASSERT_TRUE(h.Load({zero}));
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
}

// The spline's apply code: -1 local translation, 0 set, others that apply mode (5: none).
TEST(TranslateAnimatorTest, SplineAppliesByItsCode)
{
    H h;
    AnimMatrix parent;
    AnimMatrix_Identity(&parent);
    AnimMatrix_RotateZ(&parent, 0x4000, nullptr);
    parent.m[12] = 100.0f;
    const AnimVec end = {10.0f, 0.0f, 0.0f};
    AnimMatrix local = parent;
    AnimMatrix_TranslateVector(&local, &end, nullptr);
    struct {
        int32_t code;
        AnimVec want;
    } const cases[] = {
        {-1, {local.m[12], local.m[13], local.m[14]}},
        {0, {10, 0, 0}},
        {1, {110, 0, 0}},
        {5, {100, 0, 0}},
    };
    for (const auto& c : cases) {
        AnimModuleDesc m = H::Module(9, {0, 0, c.code, 0.0f});
        H::AddList(&m, 0,
                   {{10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                    {10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
        ASSERT_TRUE(h.Load({m}));
        h.parent = parent;
        h.Frames(25); // past the last key (time 20)
        ExpectVec(c.want, Position(h), "code " + std::to_string(c.code));
    }
    // One key is no path.
    AnimModuleDesc one = H::Module(9, {0, 0, 0, 0.0f});
    H::AddList(&one, 0, {{10.0f, 1.0f, 2.0f, 3.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(h.Load({one}));
    EXPECT_TRUE(h.At(0)->IsFailed());
}

// Blocks a file can hold that the types cannot use: each gives a disabled module or a defined
// result, never a read outside the scene data.
// Three keys at 0, 10 and 30 through x 0, 10, 4: the positions in the last segment worked out by hand
// from the Kochanek-Bartels tangents (key 1 out 8/3, key 2 in -31/3) and the Hermite weights.
TEST(TranslateAnimatorTest, SplineThroughThreeKeysFollowsItsLastSegment)
{
    H h;
    AnimModuleDesc m = H::Module(9, {0, 0, 0, 0.0f});
    H::AddList(&m, 0,
               {{0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                {10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                {20.0f, 4.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
    const struct {
        int frames; // the last update runs at local time frames - 1
        float x;
    } cases[] = {
        {21, 0.5f * 10.0f + 0.125f * 8.0f / 3.0f + 0.5f * 4.0f + 0.125f * 31.0f / 3.0f},
        {26, 0.15625f * 10.0f + 0.046875f * 8.0f / 3.0f + 0.84375f * 4.0f + 0.140625f * 31.0f / 3.0f},
    };
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Load({m}));
        h.Frames(c.frames);
        ExpectVec({c.x, 0.0f, 0.0f}, Position(h), "after " + std::to_string(c.frames) + " updates", 1e-3f);
    }
}

TEST(TranslateAnimatorTest, UnusableBlocksDisableTheModule)
{
    H h;
    struct Bad {
        const char* name;
        AnimModuleDesc module;
        bool failed;
    };
    AnimModuleDesc emptyKeys = H::Module(8, {0, 0});
    H::AddList(&emptyKeys, 0, {});
    AnimModuleDesc listOutside = H::Module(10, {0x7FFFFFF0, 0});
    const Bad cases[] = {
        {"short block", H::Module(7, {1.0f, 2.0f}), true},
        {"no block", H::Module(2, {}), true},
        {"empty keys", emptyKeys, true},
        {"list outside", listOutside, true},
        {"NaN offset", H::Module(0, {NAN, 0.0f, 0.0f, 1, 0.0f}), false},
    };
    for (const Bad& c : cases) {
        ASSERT_TRUE(h.Load({c.module})) << c.name;
        h.Frames(3);
        EXPECT_EQ(c.failed, h.At(0)->IsFailed()) << c.name;
        if (c.failed) {
            ExpectVec({0, 0, 0}, Position(h), c.name);
        }
    }
}
