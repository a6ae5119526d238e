// paramanims_test.cpp -- parameter animators feeding a recording receiver: the target search,
// chains and duplicate inputs, each rule's value, range modes, key graphs (late entry, rate keys,
// stops, events), the spline and the spread over copies
#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <map>
#include <string>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

constexpr uint32_t kReceiver = 5300;

// Sums what was fed into each input during one update; keeps the sums of the last update.
std::map<int32_t, float> g_inputs;
int g_feeds = 0;
class CReceiver : public CAnimModule {
public:
    using CAnimModule::CAnimModule;
    void OnInput(int32_t index, float value) override
    {
        g_inputs[index] += value;
        ++g_feeds;
    }
    void OnPreUpdate() override
    {
        g_inputs.clear();
        g_feeds = 0;
    }
};

CAnimModule* MakeReceiver(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) { return new CReceiver(e, l, n); }

class ParamAnimatorTest : public testing::Test {
protected:
    ParamAnimatorTest()
    {
        Anim_RegisterModule(h.Registry(), MakeReceiver, [] { return kReceiver; });
        g_inputs.clear();
        g_feeds = 0;
    }
    // The animator (targets: input 0) before a receiver.
    bool Play(AnimModuleDesc m, std::initializer_list<int32_t> inputs = {0})
    {
        H::AddTargets(&m, inputs);
        return h.Load({m, H::Module(kReceiver, {})});
    }
    // Input 0 after one more frame.
    float Next(float dt = 1.0f)
    {
        g_inputs.clear();
        h.Update(dt);
        const float v = g_inputs.count(0) ? g_inputs[0] : NAN;
        h.Draw(dt);
        h.Advance(dt);
        return v;
    }
    H h;
};

// A graph key of 708 and 709: value, ease, duration, power, ease-in, continue, jump.
std::vector<AnimWord> GraphKey(float value, float duration, int32_t advance, int32_t jump = -1)
{
    return {value, 0, duration, 1.0f, 0, advance, jump};
}

} // namespace

TEST_F(ParamAnimatorTest, AnimatorsDriveTheFirstOrdinaryModuleAfterThem)
{
    // Two animators in a row both feed the receiver; their values add in the same input.
    AnimModuleDesc a = H::Module(700, {0, 5.0f});
    AnimModuleDesc b = H::Module(700, {0, 7.0f});
    H::AddTargets(&a, {0});
    H::AddTargets(&b, {0, 0, 2}); // a duplicate index feeds twice
    ASSERT_TRUE(h.Load({a, b, H::Module(kReceiver, {})}));
    EXPECT_TRUE(h.At(0)->IsAnimator());
    EXPECT_FALSE(h.At(2)->IsAnimator());
    h.Update(1.0f);
    EXPECT_EQ(g_inputs[0], 19.0f);
    EXPECT_EQ(g_inputs[2], 7.0f);
    EXPECT_EQ(g_feeds, 4);
    // No ordinary module after it: broken at the first update of its window.
    ASSERT_TRUE(h.Load({H::Module(kReceiver, {}), a}));
    h.Frame();
    EXPECT_TRUE(h.At(1)->IsFailed());
    // No targets at all: broken at construction.
    ASSERT_TRUE(h.Load({H::Module(700, {0, 5.0f}), H::Module(kReceiver, {})}));
    EXPECT_TRUE(h.At(0)->IsFailed());
    AnimModuleDesc none = H::Module(700, {0, 5.0f});
    H::AddTargets(&none, {});
    ASSERT_TRUE(h.Load({none, H::Module(kReceiver, {})}));
    EXPECT_TRUE(h.At(0)->IsFailed());
}

TEST_F(ParamAnimatorTest, RulesFeedTheirValues)
{
    struct Case {
        const char* name;
        uint32_t type;
        std::vector<AnimWord> words; // after the target word
        int frames;                  // fed value of this update (1 = the first)
        float dt;
        float want;
    };
    const Case cases[] = {
        {"700", 700, {4.5f}, 3, 1.0f, 4.5f},
        {"701 t 5", 701, {1.0f, 0, 1, 0.0f, 10.0f}, 6, 1.0f, 5.0f},
        {"701 clamp at 10", 701, {1.0f, 0, 1, 0.0f, 10.0f}, 11, 1.0f, 10.0f},
        {"701 clamp at 12", 701, {1.0f, 0, 1, 0.0f, 10.0f}, 13, 1.0f, 10.0f},
        {"701 wrap at 10", 701, {1.0f, 0, 2, 0.0f, 10.0f}, 11, 1.0f, 10.0f},
        {"701 wrap at 12", 701, {1.0f, 0, 2, 0.0f, 10.0f}, 13, 1.0f, 2.0f},
        {"701 no range", 701, {1.0f, 0, 0, 0.0f, 10.0f}, 13, 1.0f, 12.0f},
        {"702 t 3", 702, {2.0f, 0, 0, 0.0f, 0.0f}, 4, 1.0f, 9.0f},
        {"703 quarter", 703, {8.0f, 4.0f, 2.0f, 0.0f, 0}, 3, 1.0f, 4.0f},
        {"703 period 0", 703, {0.0f, 4.0f, 2.0f, 270.0f, 0}, 5, 1.0f, 2.0f},
        {"704 equal bounds", 704, {3.0f, 3.0f, 0}, 2, 1.0f, 3.0f},
        {"704 mode 9", 704, {3.0f, 4.0f, 9}, 2, 1.0f, 0.0f},
        {"705 t 4", 705, {2.0f, 2.0f, 0, 0, 0, 0.0f, 0.0f}, 5, 1.0f, 8.0f},
        {"705 clamp", 705, {2.0f, 2.0f, 0, 0, 1, 0.0f, 5.0f}, 5, 1.0f, 5.0f},
        {"706 t 3", 706, {2.0f, 2.0f, 0, 0, 0, 0.0f, 0.0f}, 4, 1.0f, 9.0f},
        {"707 quarter", 707, {8.0f, 8.0f, 4.0f, 4.0f, 2.0f, 2.0f, 0.0f, 0.0f, 0, 0}, 3, 1.0f, 4.0f},
        {"707 period 0", 707, {0.0f, 0.0f, 4.0f, 4.0f, 2.0f, 2.0f, 90.0f, 90.0f, 0, 0}, 5, 1.0f, 4.0f},
        {"712 one copy", 712, {0.0f, 10.0f}, 2, 2.0f, 10.0f},
    };
    for (const Case& c : cases) {
        AnimModuleDesc m = H::Module(c.type, {0});
        for (const AnimWord& w : c.words) {
            const uint8_t* p = reinterpret_cast<const uint8_t*>(&w.bits);
            m.params.insert(m.params.end(), p, p + 4);
        }
        h.node.copyCount = 1;
        h.node.copyIndex = 0;
        ASSERT_TRUE(Play(m)) << c.name;
        float v = NAN;
        for (int i = 0; i < c.frames; ++i) {
            v = Next(c.dt);
        }
        EXPECT_NEAR(v, c.want, 1e-4f) << c.name;
    }
    // 712 with three copies: copy 2 feeds the maximum times dt.
    h.node.copyCount = 3;
    h.node.copyIndex = 2;
    ASSERT_TRUE(Play(H::Module(712, {0, 0.0f, 10.0f})));
    EXPECT_EQ(Next(2.0f), 20.0f);
    h.node.copyIndex = 1;
    ASSERT_TRUE(Play(H::Module(712, {0, 0.0f, 10.0f})));
    EXPECT_EQ(Next(1.0f), 5.0f);
}

TEST_F(ParamAnimatorTest, HoldAndKeepDecideWhetherFeedingGoesOn)
{
    struct {
        uint32_t flags;
        bool fed;
    } const cases[] = {{0, false}, {ANIMMODREC_HOLD, false}, {ANIMMODREC_HOLD | ANIMMODREC_KEEP, true}};
    for (const auto& c : cases) {
        // 707 with equal bounds: a sine frozen at its last value inside the window.
        ASSERT_TRUE(
            Play(H::Module(707, {0, 8.0f, 8.0f, 4.0f, 4.0f, 2.0f, 2.0f, 0.0f, 0.0f, 0, 0}, 0.0f, 2.0f, c.flags)));
        Next();
        Next();
        EXPECT_NEAR(Next(), 4.0f, 1e-5f);
        const float after = Next();
        if (c.fed) {
            EXPECT_NEAR(after, 4.0f, 1e-5f);
        } else {
            EXPECT_TRUE(std::isnan(after)) << c.flags;
        }
    }
}

TEST_F(ParamAnimatorTest, KeyGraphsLoopHoldLandLateAndStop)
{
    // 708: a loop of 60 frames (20 up to 20, 40 down to 0) entered at layer time 150 shows
    // frame 30 of the loop: 10 frames into the second key, coming from 20.
    AnimModuleDesc loop = H::Module(708, {0, 0, 1});
    H::AddList(&loop, 1, {GraphKey(20.0f, 20.0f, 1), GraphKey(0.0f, 40.0f, 1)});
    ASSERT_TRUE(Play(loop));
    h.Skip(150.0f);
    EXPECT_NEAR(Next(), 15.0f, 1e-4f);
    EXPECT_NEAR(Next(), 14.5f, 1e-4f);
    // A key that does not continue holds its value for the rest of the window.
    AnimModuleDesc hold = H::Module(708, {0, 0, 0});
    H::AddList(&hold, 1, {GraphKey(4.0f, 2.0f, 0), GraphKey(9.0f, 2.0f, 1)});
    ASSERT_TRUE(Play(hold));
    EXPECT_NEAR(Next(), 0.0f, 1e-5f);
    EXPECT_NEAR(Next(), 2.0f, 1e-5f);
    for (int i = 0; i < 20; ++i) {
        EXPECT_NEAR(Next(), 4.0f, 1e-5f);
    }
    // Zero-length keys that all continue break the graph after one cycle; so do negative ones.
    for (float d : {0.0f, -2.0f}) {
        AnimModuleDesc zero = H::Module(708, {0, 0, 0});
        H::AddList(&zero, 1, {GraphKey(1.0f, d, 1), GraphKey(2.0f, d, 1)});
        ASSERT_TRUE(Play(zero));
        Next();
        EXPECT_TRUE(h.At(0)->IsFailed()) << d;
        EXPECT_TRUE(std::isnan(Next()));
    }
    // 709: one key of rate 2 without duration that holds: the value grows by 2 dt per update.
    AnimModuleDesc rate = H::Module(709, {0, 0, 0});
    H::AddList(&rate, 1, {GraphKey(2.0f, 0.0f, 0)});
    ASSERT_TRUE(Play(rate));
    EXPECT_NEAR(Next(1.0f), 2.0f, 1e-5f);
    EXPECT_NEAR(Next(3.0f), 8.0f, 1e-5f);
    // A late entry into a looping rate graph runs on at the same phase instead of stopping.
    AnimModuleDesc rates = H::Module(709, {0, 0, 1});
    H::AddList(&rates, 1, {GraphKey(1.0f, 10.0f, 1), GraphKey(1.0f, 10.0f, 1)});
    ASSERT_TRUE(Play(rates));
    h.Skip(45.0f);
    EXPECT_NEAR(Next(), 1.0f, 1e-5f);
    EXPECT_NEAR(Next(), 2.0f, 1e-5f);
    EXPECT_FALSE(h.At(0)->IsFailed());
    // Empty key lists break the graphs at construction.
    for (uint32_t type : {708u, 709u, 711u}) {
        AnimModuleDesc empty = H::Module(type, {0, 0, 0, 0});
        H::AddList(&empty, 1, {});
        ASSERT_TRUE(Play(empty));
        EXPECT_TRUE(h.At(0)->IsFailed()) << type;
    }
}

TEST_F(ParamAnimatorTest, JumpEventsAndRandomGraphs)
{
    AnimModuleDesc m = H::Module(708, {0, 0, 0});
    m.rec.elementId = 3;
    H::AddList(&m, 1, {GraphKey(5.0f, 0.0f, 0, 2), GraphKey(7.0f, 0.0f, 0), GraphKey(9.0f, 4.0f, 0)});
    ASSERT_TRUE(Play(m));
    EXPECT_EQ(Next(), 5.0f);
    h.Event(3, 1, 1);
    EXPECT_EQ(Next(), 7.0f);
    h.Event(3, 1, 3); // outside the list
    h.Event(3, 0, 0); // key 1 has no jump index
    EXPECT_EQ(Next(), 7.0f);
    ASSERT_TRUE(Play(m));
    Next();
    h.Event(3, 0, 0); // key 0's jump index: key 2, from the shown 5
    Next();
    EXPECT_NEAR(Next(), 6.0f, 1e-5f);

    // 711 in table mode: two copies follow different but repeatable graphs, inside the bounds.
    auto graph = [&](uint16_t copy) {
        AnimModuleDesc r = H::Module(711, {0, 0, 0, 0});
        H::AddList(
            &r, 1,
            {{0.0f, 10.0f, 0, 2.0f, 6.0f, 1.0f, 1.0f, 0, 1, -1}, {0.0f, 10.0f, 0, 2.0f, 6.0f, 1.0f, 1.0f, 0, 1, -1}});
        h.node.copyIndex = copy;
        EXPECT_TRUE(Play(r));
        std::vector<float> v;
        for (int i = 0; i < 30; ++i) {
            v.push_back(Next());
        }
        return v;
    };
    const std::vector<float> a = graph(0);
    EXPECT_EQ(a, graph(0));
    EXPECT_NE(a, graph(1));
    for (float v : a) {
        EXPECT_GE(v, 0.0f);
        EXPECT_LE(v, 10.0f);
    }
}

TEST_F(ParamAnimatorTest, SplinePassesThroughItsKeys)
{
    // Keys: duration to the next key, value, five curve parameters.
    AnimModuleDesc m = H::Module(710, {0, 0, 0});
    H::AddList(&m, 1,
               {{10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                {10.0f, 10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f},
                {0.0f, 20.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(Play(m));
    std::vector<float> v;
    for (int i = 0; i <= 25; ++i) {
        v.push_back(Next());
    }
    EXPECT_NEAR(v[0], 0.0f, 1e-4f);
    EXPECT_NEAR(v[10], 10.0f, 1e-4f);
    EXPECT_NEAR(v[20], 20.0f, 1e-4f);
    EXPECT_NEAR(v[25], 20.0f, 1e-4f); // past the last key
    EXPECT_GT(v[5], 0.0f);
    EXPECT_LT(v[5], 10.0f);
    // Fewer than two keys: broken.
    AnimModuleDesc one = H::Module(710, {0, 0, 0});
    H::AddList(&one, 1, {{10.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f}});
    ASSERT_TRUE(Play(one));
    EXPECT_TRUE(h.At(0)->IsFailed());
}
