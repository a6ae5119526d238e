// scenemods_test.cpp -- camera modules driving and following the runtime's camera, the roll
// receivers, the matrix freeze and the empty module (fog: scenemods_display_test.cpp)
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

void ExpectVec(const AnimVec4& got, float x, float y, float z, const std::string& what)
{
    EXPECT_NEAR(got.x, x, 1e-3f) << what;
    EXPECT_NEAR(got.y, y, 1e-3f) << what;
    EXPECT_NEAR(got.z, z, 1e-3f) << what;
}

// The up vector the current camera would have with this roll.
AnimVec4 UpWithRoll(int32_t roll)
{
    CAnimCamera* ref = new CAnimCamera();
    CAnimCamera* camera = Anim_GetCurrentCamera();
    ref->m_position = camera->m_position;
    ref->m_target = camera->m_target;
    ref->m_up = {0, 1, 0, 0};
    AnimCamera_SetRoll(ref, roll);
    const AnimVec4 up = ref->m_up;
    delete ref;
    return up;
}

// Parameter animator 700 feeding a fixed value into the inputs given; window 0 to `end`.
AnimModuleDesc Feed(float value, std::initializer_list<int32_t> inputs, float end = -1.0f)
{
    AnimModuleDesc m = H::Module(700, {0, value}, 0.0f, end);
    H::AddTargets(&m, inputs);
    return m;
}

} // namespace

TEST(SceneModuleTest, CameraPositionAndTargetFollowTheLayerAbsoluteOrRelative)
{
    for (uint32_t type : {450u, 451u}) {
        H h;
        auto point = [&] {
            AnimVec4 p;
            if (type == 450) {
                AnimCamera_GetPosition(Anim_GetCurrentCamera(), &p);
            } else {
                AnimCamera_GetTarget(Anim_GetCurrentCamera(), &p);
            }
            return p;
        };
        h.parent.m[12] = 1.0f;
        h.parent.m[13] = 2.0f;
        h.parent.m[14] = 3.0f;
        ASSERT_TRUE(h.Load({H::Module(type, {0})}));
        h.Frame();
        ExpectVec(point(), 1, 2, 3, "absolute");
        AnimCamera_TakeChanged(Anim_GetCurrentCamera());
        // Relative: the camera's own point through the layer matrix, compounding each update.
        ASSERT_TRUE(h.Load({H::Module(type, {1})}));
        h.Frame();
        ExpectVec(point(), 2, 4, 6, "relative");
        h.Frame();
        ExpectVec(point(), 3, 6, 9, "compounded");
        EXPECT_NE(AnimCamera_TakeChanged(Anim_GetCurrentCamera()), 0u);
    }
}

TEST(SceneModuleTest, RollReceiversSumTheirInputsOfOneUpdate)
{
    H h;
    const AnimVec4 level = UpWithRoll(0);
    // 452: 10 + 20 degrees in one update roll the camera by 5461 units; the next update starts
    // from 0 again.
    ASSERT_TRUE(h.Load({Feed(10.0f, {0}, 0.0f), Feed(20.0f, {0}, 0.0f), H::Module(452, {0})}));
    h.Frame();
    const AnimVec4 rolled = UpWithRoll(5461);
    ExpectVec(Anim_GetCurrentCamera()->m_up, rolled.x, rolled.y, rolled.z, "452 rolled");
    EXPECT_GT(std::fabs(rolled.x), 0.4f);
    h.Frame();
    ExpectVec(Anim_GetCurrentCamera()->m_up, level.x, level.y, level.z, "452 back");

    // 550: 15 + 30 on input 0 is 8192 units; input 1 is ignored; the camera is marked changed.
    AnimCamera_TakeChanged(Anim_GetCurrentCamera());
    ASSERT_TRUE(h.Load({Feed(15.0f, {0}), Feed(30.0f, {0}), Feed(99.0f, {1}), H::Module(550, {})}));
    h.Frame();
    const AnimVec4 eighth = UpWithRoll(8192);
    ExpectVec(Anim_GetCurrentCamera()->m_up, eighth.x, eighth.y, eighth.z, "550");
    EXPECT_NE(AnimCamera_TakeChanged(Anim_GetCurrentCamera()), 0u);
    h.Frame();
    ExpectVec(Anim_GetCurrentCamera()->m_up, eighth.x, eighth.y, eighth.z, "550 again");

    // Without a current camera nothing happens and nothing fails.
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    Anim_SetCurrentRoot(nullptr);
    h.Frame();
    EXPECT_FALSE(h.At(3)->IsFailed());
    Anim_SetCurrentRoot(root);
}

TEST(SceneModuleTest, FacingModulesPlaceAndTurnTheLayer)
{
    H h;
    // The camera looks from (0, 0, 200) along -Z.
    // Mode 0: 50 in front of the camera, turned a half turn about Y.
    ASSERT_TRUE(h.Load({H::Module(612, {0, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})}));
    h.Frame();
    EXPECT_NEAR(h.matrix.m[0], -1.0f, 1e-4f);
    EXPECT_NEAR(h.matrix.m[5], 1.0f, 1e-4f);
    EXPECT_NEAR(h.matrix.m[10], -1.0f, 1e-4f);
    ExpectVec({h.matrix.m[12], h.matrix.m[13], h.matrix.m[14], 1}, 0, 0, 150, "mode 0");
    // Mode 1: towards (100, 0, 200): the layer's Z axis turns onto +X.
    ASSERT_TRUE(h.Load({H::Module(612, {1, 50.0f, 100.0f, 0.0f, 200.0f, 0.0f, 0.0f})}));
    h.Frame();
    ExpectVec({h.matrix.m[8], h.matrix.m[9], h.matrix.m[10], 0}, 1, 0, 0, "mode 1 z axis");
    ExpectVec({h.matrix.m[12], h.matrix.m[13], h.matrix.m[14], 1}, 50, 0, 200, "mode 1");
    // Mode 2: follows the camera with an offset; a y minimum above the maximum wins.
    ASSERT_TRUE(h.Load({H::Module(612, {2, 0.0f, 1.0f, 500.0f, 2.0f, 10.0f, -10.0f})}));
    h.Frame();
    ExpectVec({h.matrix.m[12], h.matrix.m[13], h.matrix.m[14], 1}, 1, 10, 202, "mode 2");
    EXPECT_NEAR(h.matrix.m[0], 1.0f, 1e-6f);
    ASSERT_TRUE(h.Load({H::Module(612, {2, 0.0f, 1.0f, -500.0f, 2.0f, -10.0f, 10.0f})}));
    h.Frame();
    EXPECT_NEAR(h.matrix.m[13], -10.0f, 1e-4f);
    // Mode 3: a billboard at the point 50 in front, offset by the layer's own translation.
    h.parent.m[12] = 5.0f;
    ASSERT_TRUE(h.Load({H::Module(612, {3, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})}));
    h.Frame();
    ExpectVec({h.matrix.m[12], h.matrix.m[13], h.matrix.m[14], 1}, 5, 0, 150, "mode 3");
    ExpectVec({h.matrix.m[4], h.matrix.m[5], h.matrix.m[6], 0}, 0, 1, 0, "mode 3 up");
    const float n = std::sqrt(5.0f * 5.0f + 50.0f * 50.0f);
    ExpectVec({h.matrix.m[8], h.matrix.m[9], h.matrix.m[10], 0}, -5.0f / n, 0, 50.0f / n, "mode 3 facing");
    // Other modes leave the matrix alone.
    ASSERT_TRUE(h.Load({H::Module(612, {4, 50.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f})}));
    h.Frame();
    EXPECT_EQ(h.matrix.m[12], 5.0f);
    EXPECT_EQ(h.matrix.m[0], 1.0f);
}

TEST(SceneModuleTest, FreezeKeepsTheLayerWhereItWasWhenTheTimeCame)
{
    struct {
        const char* name;
        float threshold, end;
        uint32_t flags;
        float frozenAt; // parent x when frozen; negative: never
    } const cases[] = {
        {"at once", 0.0f, -1.0f, 0, 0.0f},
        {"at 3", 3.0f, -1.0f, 0, 3.0f},
        {"beyond the window", 6.0f, 4.0f, 0, -1.0f},
        {"beyond the window, held", 6.0f, 4.0f, ANIMMODREC_HOLD, 6.0f},
    };
    for (const auto& c : cases) {
        H h;
        ASSERT_TRUE(h.Load({H::Module(602, {c.threshold, 0}, 0.0f, c.end, c.flags)}));
        for (int frame = 0; frame < 10; ++frame) {
            h.parent.m[12] = static_cast<float>(frame);
            h.Frame();
        }
        EXPECT_EQ(h.matrix.m[12], c.frozenAt < 0.0f ? 9.0f : c.frozenAt) << c.name;
        EXPECT_EQ((h.node.flags & ANIMNODE_FROZEN) != 0, c.frozenAt >= 0.0f) << c.name;
    }
    // The empty module loads, draws and does nothing.
    H h;
    ASSERT_TRUE(h.Load({H::Module(374, {})}));
    EXPECT_NE(h.At(0)->m_state & ANIMMOD_HAS_DRAW, 0u);
    h.Frames(3);
    EXPECT_EQ(h.matrix.m[0], 1.0f);
    EXPECT_EQ(h.At(0)->m_tag, VqTag("MALI"));
}
