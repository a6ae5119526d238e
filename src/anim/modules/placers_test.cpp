// placers_test.cpp -- the camera-relative placers on a quad node: facing kinds, the half turn
// straight behind, the axis-locked quarter turn, the pull, and the box wrapped around the camera
#include <gtest/gtest.h>

#include <limits>
#include <string>

#include "anim/modules/testing/moduleharness.h"

namespace {

using H = AnimModuleHarness;

void ExpectMatrix(const AnimMatrix& want, const AnimMatrix& got, const std::string& what, float tol = 1e-3f)
{
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(want.m[i], got.m[i], tol) << what << " element " << i;
    }
}

// The camera at eye looking at the origin, restored afterwards.
struct CameraAt {
    explicit CameraAt(AnimVec eye)
    {
        camera = Anim_GetCurrentCamera();
        AnimCamera_GetPosition(camera, &before);
        const AnimVec origin = {0, 0, 0};
        AnimCamera_SetTarget(camera, &origin);
        AnimCamera_SetPosition(camera, &eye);
    }
    ~CameraAt()
    {
        const AnimVec p = {before.x, before.y, before.z};
        AnimCamera_SetPosition(camera, &p);
    }
    CAnimCamera* camera;
    AnimVec4 before;
};

AnimMatrix Turned(int32_t ay)
{
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    AnimMatrix_RotateY(&m, ay, nullptr);
    return m;
}

} // namespace

TEST(CameraPlacerTest, FacingTurnsTheNodeTowardTheCamera)
{
    H h;
    ASSERT_NE(nullptr, Anim_GetCurrentCamera());
    AnimMatrix identity;
    AnimMatrix_Identity(&identity);
    struct {
        const char* name;
        AnimVec eye;
        AnimModuleDesc module;
        AnimMatrix want;
    } const cases[] = {
        {"full, camera on +Z", {0, 0, 200}, H::Module(150, {0, 0.0f, 0}), identity},
        {"full, camera on -Z", {0, 0, -200}, H::Module(150, {0, 0.0f, 0}), Turned(0x8000)},
        {"axis Y, camera on +X", {200, 0, 0}, H::Module(150, {2, 0.0f, 1}), Turned(16384)},
        {"axis Y, camera on +Z", {0, 0, 200}, H::Module(150, {2, 0.0f, 1}), identity},
    };
    for (const auto& c : cases) {
        CameraAt at(c.eye);
        ASSERT_TRUE(h.Load({c.module}));
        h.Frame();
        ExpectMatrix(c.want, h.matrix, c.name);
        EXPECT_TRUE(h.node.flags & ANIMNODE_REEVALUATE) << c.name;
    }
    // Full facing with the camera off the axes: local +Z ends up pointing at it.
    for (AnimVec eye : {AnimVec{200, 0, 0}, AnimVec{0, 150, 10}, AnimVec{-30, 40, -120}}) {
        CameraAt at(eye);
        ASSERT_TRUE(h.Load({H::Module(150, {0, 0.0f, 0})}));
        h.parent.m[12] = 0.0f;
        h.Frame();
        const AnimVec z = {0, 0, 1};
        AnimVec dir;
        AnimMatrix_TransformDirection(&dir, &h.matrix, &z);
        AnimVec want;
        AnimVec_Normalize(&want, &eye);
        EXPECT_NEAR(want.x, dir.x, 1e-3f) << eye.x;
        EXPECT_NEAR(want.y, dir.y, 1e-3f) << eye.y;
        EXPECT_NEAR(want.z, dir.z, 1e-3f) << eye.z;
    }
    // A camera the data put nowhere (NaN) gives the out-of-range angle, negated without overflow.
    {
        const float nan = std::numeric_limits<float>::quiet_NaN();
        CameraAt at({nan, nan, nan});
        ASSERT_TRUE(h.Load({H::Module(150, {2, 0.0f, 0})}));
        h.Frame();
    }
    // Camera-aligned: rows side, up, toward the camera.
    {
        CameraAt at({0, 0, 200});
        ASSERT_TRUE(h.Load({H::Module(150, {1, 0.0f, 0})}));
        h.Frame();
        ExpectMatrix(identity, h.matrix, "aligned");
    }
}

TEST(CameraPlacerTest, PullMovesTheNodeTowardTheCamera)
{
    H h;
    for (int32_t kind : {0, 1, 2}) {
        CameraAt at({0, 0, 100});
        ASSERT_TRUE(h.Load({H::Module(150, {kind, 10.0f, 1})}));
        h.Frame();
        EXPECT_NEAR(0.0f, h.matrix.m[12], 1e-4f) << kind;
        EXPECT_NEAR(10.0f, h.matrix.m[14], 1e-4f) << kind;
    }
    // The facing runs on any matrix handed to it, with no step (what FaceNow does).
    CameraAt at({0, 0, -50});
    ASSERT_TRUE(h.Load({H::Module(150, {0, 0.0f, 0})}));
    AnimMatrix m;
    AnimMatrix_Identity(&m);
    h.At(0)->OnUpdate(&m, 0.0f);
    ExpectMatrix(Turned(0x8000), m, "FaceNow");
}

// The box of 10 on X centred 200 in front of the camera (at the origin): the three cases of the
// rule, and a size of 0 that leaves an axis alone.
TEST(CameraPlacerTest, WrapKeepsTheNodeInABoxBeforeTheCamera)
{
    H h;
    CameraAt at({0, 0, 200});
    struct {
        float x;
        float want;
    } const cases[] = {{12.5f, -2.5f}, {0.5f, 5.5f}, {-3.25f, 1.75f}, {4.0f, -1.0f}, {-10.0f, 5.0f}};
    for (const auto& c : cases) {
        ASSERT_TRUE(h.Load({H::Module(810001, {10, 0, -4, 200.0f})}));
        h.parent.m[12] = c.x;
        h.parent.m[13] = 77.0f;
        h.parent.m[14] = 3.0f;
        h.Frame();
        EXPECT_NEAR(c.want, h.matrix.m[12], 1e-5f) << c.x;
        EXPECT_FLOAT_EQ(77.0f, h.matrix.m[13]);
        EXPECT_FLOAT_EQ(3.0f, h.matrix.m[14]);
    }
    // No block disables it: the node stays where it is.
    ASSERT_TRUE(h.Load({H::Module(810001, {})}));
    h.parent.m[12] = 12.5f;
    h.Frame();
    EXPECT_TRUE(h.At(0)->IsFailed());
    EXPECT_FLOAT_EQ(12.5f, h.matrix.m[12]);
}
