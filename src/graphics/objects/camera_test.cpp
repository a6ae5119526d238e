// camera_test.cpp -- camera nodes and camera objects (defaults, view, moves and turns, mirror,
// visibility and projection on a screen), screens' settings, and camera and light motions
#include <gtest/gtest.h>

#include <cmath>

#include "graphics/hycamera.h"
#include "graphics/hyobjects.h"
#include "graphics/hyscreen.h"
#include "graphics/testkit/jcif_testing.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmotioncopy.h"
#include "graphicscore/jbview.h"
#include "graphicscore/motion/motion_testing.h"

namespace {

// The tests drive HyCamera, HyScreen and the motion objects through their public calls and compare
// the results with numbers worked out by hand. The fixture gives each test an object manager, a
// 1280 by 720 display and a pixel aspect of 0, so expected screen positions follow from those
// values. ViewOf sends a world point through the camera's current view matrix, and ExpectVec
// compares the outcome within a tolerance. The later tests build chunk files in memory and load
// cameras, camera motions and light motions from them.
jbVector ViewOf(HyCamera& c, float x, float y, float z)
{
    const jbVector p = {x, y, z};
    jbVector out;
    jbPointTransform(&out, c.GetViewMatrix(), &p);
    return out;
}

void ExpectVec(const jbVector& v, float x, float y, float z, float eps = 1e-4f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

// The manager, screen size and pixel aspect are global state, so tests that use this fixture must
// leave them as TearDown expects or later tests would start from other values.
class CameraTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        HyObjManagerCreate(nullptr);
        HySetScreenSize(1280, 720);
        jbSetPixelAspect(0.0f);
    }
    // One test destroys the manager itself, so the destroy call here can run with no manager left.
    // The pixel aspect is reset because the projection and sphere tests change it.
    void TearDown() override
    {
        HyObjManagerDestroy();
        HySetScreenSize(640, 480);
        jbSetPixelAspect(0.0f);
    }
};

TEST_F(CameraTest, ScreensStartAsTheDisplayAndKeepTheirRectangles)
{
    HyScreen s;
    EXPECT_EQ(s.GetTag(), HY_TAG_HSCR);
    EXPECT_TRUE(s.OwnsPayload());
    float r[4], cx, cy, sx, sy;
    s.GetViewport(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ((std::vector<float>{r[0], r[1], r[2], r[3]}), (std::vector<float>{0, 0, 1280, 720}));
    s.GetScissor(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ((std::vector<float>{r[0], r[1], r[2], r[3]}), (std::vector<float>{0, 0, 1280, 720}));
    s.GetCenter(&cx, &cy);
    s.GetScale(&sx, &sy);
    EXPECT_EQ((std::vector<float>{cx, cy, s.GetWidth(), s.GetHeight(), sx, sy}),
              (std::vector<float>{640, 360, 1280, 720, 1, 1}));

    // The four numbers are left, top, right and bottom: the width is 500 - 100 = 400 and the
    // height 350 - 50 = 300. This call moves the scissor too, while the centre remains that of the
    // full display.
    s.SetViewport(100, 50, 500, 350);
    s.GetScissor(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ((std::vector<float>{r[0], r[1], r[2], r[3]}), (std::vector<float>{100, 50, 500, 350}));
    EXPECT_EQ(s.GetWidth(), 400);
    EXPECT_EQ(s.GetHeight(), 300);
    s.GetCenter(&cx, &cy);
    EXPECT_EQ(cx, 640) << "the centre stays";

    // The arguments are added to the edges: left 100 + 10 and right 500 + 10. Both sides shift
    // equally, so the width is unchanged.
    s.MoveViewport(10, 0, 10, 0);
    s.GetViewport(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ((std::vector<float>{r[0], r[1], r[2], r[3]}), (std::vector<float>{110, 50, 510, 350}));
    EXPECT_EQ(s.GetWidth(), 400);
    s.GetScissor(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(r[0], 100) << "the scissor stays";
    s.SetViewportOnly(HyPoint2{0, 0}, HyPoint2{20, 10});
    s.GetScissor(&r[0], &r[1], &r[2], &r[3]);
    EXPECT_EQ(r[2], 500);

    float rect[4] = {-5, -5, 5000, 5000};
    // The upper limits are the last pixel, 1280 - 1 and 720 - 1, not the screen size itself.
    HyScreen::ClampRect(rect);
    EXPECT_EQ((std::vector<float>{rect[0], rect[1], rect[2], rect[3]}), (std::vector<float>{0, 0, 1279, 719}));

    HyScreen copy;
    copy.CopyFrom(&s);
    // Copying from null must leave the earlier copy intact, so the width is still the 20 set by
    // SetViewportOnly.
    copy.CopyFrom(nullptr);
    EXPECT_EQ(copy.GetWidth(), 20);
}

TEST_F(CameraTest, DefaultsAndTheViewOfPositionAndTarget)
{
    HyCamera c;
    // A full turn is 0x10000 angle units, so 8191 is just under 45 degrees.
    EXPECT_EQ(c.GetFovy(), 8191);
    EXPECT_FLOAT_EQ(c.GetAspect(), 4.0f / 3.0f);
    EXPECT_EQ(c.GetNear(), 1.0f);
    EXPECT_EQ(c.GetFar(), 10000.0f);
    EXPECT_EQ(c.GetRoll(), 0);
    // From the origin toward +Z with +Y up: a point ahead lies down -Z, up stays up.
    ExpectVec(ViewOf(c, 0, 0, 5), 0, 0, -5);
    ExpectVec(ViewOf(c, 0, 1, 0), 0, 1, 0);

    c.SetPosition(0, 10, 75);
    c.SetTarget(0, 10, 0);
    // The eye now looks along -Z, where the view axes agree with the world axes. The target lies
    // 75 in front, hence z = -75, and the next point keeps its offset of (1, 1, 0) from the eye.
    ExpectVec(ViewOf(c, 0, 10, 0), 0, 0, -75);
    ExpectVec(ViewOf(c, 1, 11, 75), 1, 1, 0);
    jbVector4 p;
    c.GetPositionVector(&p);
    EXPECT_EQ(p.z, 75);
    EXPECT_EQ(p.w, 1);

    // The copy is its own node with the same camera.
    HyCamera copy(c);
    ExpectVec(ViewOf(copy, 0, 10, 0), 0, 0, -75);
    // Moving the original must not reach the copy. If both shared one record, the copy's view
    // would change here.
    c.SetPosition(0, 0, 0);
    ExpectVec(ViewOf(copy, 0, 10, 0), 0, 0, -75);
    EXPECT_EQ(copy.Assign(&c), 1);
    EXPECT_EQ(copy.GetPosition()->z, 0);
}

TEST_F(CameraTest, MovesTurnsAndTheHorizontalFieldOfView)
{
    HyCamera c;
    c.SetTarget(0, 0, 10);
    c.MoveForward(5);
    EXPECT_NEAR(c.GetPosition()->z, 5, 1e-5f);
    EXPECT_NEAR(c.GetTarget()->z, 15, 1e-5f) << "both moved: the direction stays";
    c.MoveWorldY(2);
    EXPECT_NEAR(c.GetPosition()->y, 2, 1e-5f);
    EXPECT_NEAR(c.GetTarget()->y, 2, 1e-5f);
    // Only the target moves, so this one also turns the view, unlike the two moves before it.
    c.MoveTargetWorld(1, 0, 0);
    EXPECT_NEAR(c.GetTarget()->x, 1, 1e-5f);
    EXPECT_NEAR(c.GetPosition()->x, 0, 1e-5f);

    HyCamera t;
    t.SetTarget(0, 0, 10);
    // 0x8000 is half a turn about the position, which takes the target from z = 10 to z = -10.
    t.TurnYaw(0x8000);
    EXPECT_NEAR(t.GetTarget()->x, 0, 1e-3f);
    EXPECT_NEAR(t.GetTarget()->z, -10, 1e-3f) << "behind the position at the same distance";
    EXPECT_EQ(t.GetPosition()->z, 0);

    t.SetAspect(1.0f);
    // With an aspect of 1 both fields of view are equal. The tolerance of 2 units allows for
    // rounding to whole angle units.
    t.SetHorizontalFov(0x2000);
    EXPECT_NEAR(t.GetFovy(), 0x2000, 2);
    t.SetAspect(2.0f);
    // A horizontal field of 90 degrees has a half-angle tangent of 1. Divided by the aspect of 2
    // that gives 0.5, so the vertical field is 2 atan(0.5), about 53.13 degrees or 9672 units.
    t.SetHorizontalFov(0x4000);
    EXPECT_NEAR(t.GetFovy(), jbRadToAngle(2.0f * std::atan(0.5f)), 2);

    // Orbiting by a quarter turn about Y: the eye goes round the target.
    HyCamera o;
    o.SetPosition(0, 0, -10);
    o.SetTarget(0, 0, 0);
    o.OrbitYaw(0x4000);
    EXPECT_NEAR(o.GetPosition()->x, -10, 1e-3f);
    EXPECT_NEAR(o.GetPosition()->z, 0, 1e-3f);
    o.AddRoll(100);
    o.AddRoll(50);
    EXPECT_EQ(o.GetRoll(), 150);
    int32_t roll = 0;
    EXPECT_EQ(o.GetRollTo(&roll), 150);
    EXPECT_EQ(roll, 150);

    HyCamera placed;
    const jbMatrix* m = placed.GetViewMatrix();
    ASSERT_NE(m, nullptr);
    jbMatrix world;
    jbMakeTranslationMatrix(&world, 3, 4, 5);
    // The position comes from the matrix's translation, and the target is put 10 units down its
    // local -Z axis: 5 - 10 = -5.
    placed.SetFromMatrix(&world, 10);
    EXPECT_EQ(placed.GetPosition()->x, 3);
    EXPECT_NEAR(placed.GetTarget()->z, -5, 1e-5f);
}

TEST_F(CameraTest, MirrorPlaneReflectsBeforeTheView)
{
    // Normals of length 1 and 2 describe the same plane y = 0, so both rounds must give the same
    // reflection.
    for (float b : {1.0f, 2.0f}) {
        HyCamera c;
        EXPECT_NEAR(ViewOf(c, 0, 5, 10).y, 5, 1e-5f);
        EXPECT_EQ(c.SetMirrorPlane(0, b, 0, 0), 1);
        ExpectVec(ViewOf(c, 0, 5, 10), 0, -5, -10);
        c.SetMirrorPlane(0, 0, 0, 1); // a zero normal changes nothing
        ExpectVec(ViewOf(c, 0, 5, 10), 0, -5, -10);
        // The mirror exists only in the cached matrix, so a rebuild from the camera's record loses
        // it.
        c.Invalidate();
        EXPECT_NEAR(ViewOf(c, 0, 5, 10).y, 5, 1e-5f) << "the mirror lasts until the next change";
    }
}

TEST_F(CameraTest, PointsAndSpheresOnAScreen)
{
    HyScreen s;
    HyCamera c;
    // The default near distance is 1: a point exactly on the near plane counts as visible, one
    // slightly closer does not.
    const jbVector atNear = {0, 0, 1}, nearer = {0, 0, 0.999f}, ahead = {1, 0, 10};
    EXPECT_EQ(c.IsPointVisible(&atNear, &s), 1);
    EXPECT_EQ(c.IsPointVisible(&nearer, &s), 0);
    EXPECT_EQ(c.IsPointVisible(&atNear), 0) << "no screen: not visible";

    // The angle is halved as an integer, just as the camera does it. The result is about 869
    // pixels per unit at distance 1, so the point 1 aside and 10 ahead lands about 87 pixels from
    // the centre.
    const float scale = 720.0f / (2.0f * jbTan(8191 / 2));
    float x, y;
    ASSERT_EQ(c.ProjectPoint(&ahead, &x, &y, &s), 1);
    // Looking along +Z with +Y up, world +X is on the left of the screen.
    EXPECT_NEAR(x, 640 - scale / 10, 1e-3f) << "k = 1 while the pixel aspect is 0";
    EXPECT_NEAR(y, 360, 1e-3f);
    jbSetPixelAspect(2.0f);
    c.ProjectPoint(&ahead, &x, &y, &s);
    // A pixel aspect of 2 halves the horizontal offset only, to about 43 pixels.
    EXPECT_NEAR(x, 640 - 0.5f * scale / 10, 1e-3f);
    jbVector v = {9, 9, 9};
    const jbVector behind = {0, 0, -10};
    EXPECT_EQ(c.ProjectPointVector(&behind, &v, &s), 0);
    EXPECT_EQ(v.z, 0) << "written even when not visible";

    // g is the pixel aspect for the row. The third sphere reaches only to distance 0.9, short of
    // the near plane, while the fourth straddles that plane and still counts. The sixth starts at
    // 10010, beyond the far distance of 10000.
    const struct {
        jbVector centre;
        float radius, g;
        int visible;
    } kSpheres[] = {
        {{0, 0, 10}, 1, 1, 1},      {{0, 0, -10}, 1, 1, 0},   {{0, 0, 0.5f}, 0.4f, 1, 0},
        {{0, 0, 1.2f}, 0.4f, 1, 1}, {{0, 500, 10}, 1, 1, 0},  {{0, 0, 10020}, 10, 1, 0},
        {{1000, 0, 10}, 1, 1, 0},   {{1000, 0, 10}, 1, 0, 1}, // without a pixel aspect only heights count
    };
    for (const auto& sp : kSpheres) {
        jbSetPixelAspect(sp.g);
        EXPECT_EQ(c.IsSphereVisible(&sp.centre, sp.radius, &s), sp.visible)
            << sp.centre.x << " " << sp.centre.y << " " << sp.centre.z << " g " << sp.g;
    }
}

TEST_F(CameraTest, CamerasAndMotionsFromChunkFiles)
{
    jbCameraUpData up = {};
    up.head = {0, 0x2000, 1.5f, 2.0f, 500.0f, {0, 10, 75}};
    up.target = {0, 10, 0};
    up.up = {0, 1, 0};
    // The far distance runs linearly from 100 at frame 0 to 700 at frame 60, so frame 30 gives 100
    // + 600 / 2 = 400.
    const jbKeyF1 keys[] = {jbtest::F(0, 100.0f), jbtest::F(60, 700.0f)};
    jbtest::TestMotion farMotion(kJbMotionCameraFlag | kJbPlayClamp, 0, 60);
    farMotion.Add(kJbCamTargetFar, kJbInterpLinear | kJbPlayClamp, 0, keys, 2);
    JcifBytes file = JcifBuild({hytest::CameraChunk(kJbCameraTargetUp, &up),
                                hytest::MotionChunk(farMotion.get(), sizeof(jbKeyF1), "JCMC")})
                         .bytes;

    // The node takes the still camera alone: its far distance is the description's 500, not a
    // value from the motion in the same file.
    HyCameraNode node(file.data(), uint32_t(file.size()));
    EXPECT_EQ(node.GetFovy(), 0x2000);
    EXPECT_EQ(node.GetFar(), 500.0f);
    EXPECT_EQ(node.GetPosition()->z, 75);

    HyCameraMotion motion(file.data(), uint32_t(file.size()));
    EXPECT_EQ(motion.GetTag(), HY_TAG_HCMT);
    ASSERT_NE(motion.GetPair(), nullptr);
    EXPECT_NE(motion.GetPair()->first, nullptr);
    ASSERT_NE(motion.GetMotionRecord(), nullptr);
    EXPECT_EQ(motion.GetStartFrame(), 0.0f);
    EXPECT_EQ(motion.GetEndFrame(), 60.0f);
    for (int i = 0; i < 60; ++i) {
        motion.AdvanceFrame(1.0f);
    }
    EXPECT_EQ(motion.GetFrame(), 60.0f);
    motion.SetFrame(30.0f);
    HyCamera c;
    c.SetAspect(4.0f);
    // The second argument keeps the camera's own aspect. With 0, further down, the description's
    // 1.5 replaces it.
    EXPECT_EQ(c.ApplyMotion(&motion, 1), 1);
    EXPECT_FLOAT_EQ(c.GetFar(), 400.0f) << "the far distance half way";
    EXPECT_EQ(c.GetAspect(), 4.0f) << "kept";
    EXPECT_EQ(c.GetPosition()->z, 75);
    c.ApplyMotion(&motion, 0);
    EXPECT_EQ(c.GetAspect(), 1.5f);

    // Without a motion chunk, without a manager.
    JcifBytes still = JcifBuild({hytest::CameraChunk(kJbCameraTargetUp, &up)}).bytes;
    HyCameraMotion noMotion(still.data(), uint32_t(still.size()));
    EXPECT_EQ(noMotion.GetMotionRecord(), nullptr);
    EXPECT_EQ(noMotion.GetEndFrame(), 0.0f);
    // With no manager the object finds no pair, yet it must still count frames. TearDown's own
    // destroy call follows later.
    HyObjManagerDestroy();
    HyLightMotion orphan(file.data(), uint32_t(file.size()));
    EXPECT_EQ(orphan.GetPair(), nullptr);
    orphan.AdvanceFrame(2.5f);
    EXPECT_EQ(orphan.GetFrame(), 2.5f);
    EXPECT_EQ(orphan.GetEndFrame(), 0.0f);
    EXPECT_EQ(orphan.GetTag(), HY_TAG_HLMT);
}

TEST_F(CameraTest, LightMotionsPairTheirLightAndMotion)
{
    const JcifFile sample = JcifSampleLight();
    HyLightMotion light(sample.bytes.data(), uint32_t(sample.bytes.size()));
    ASSERT_NE(light.GetPair(), nullptr);
    ASSERT_NE(light.GetPair()->first, nullptr);
    EXPECT_EQ(static_cast<const uint32_t*>(light.GetPair()->first)[0], 2u);
    EXPECT_EQ(light.GetEndFrame(), 30.0f);
    // A light whose description would reach past the image is not taken.
    JcifBytes cut = sample.bytes;
    const uint32_t entryAt = sample.payloads[0] + 4;
    // Offsets count from dataBase, so this one points 8 bytes before the end of the image, which
    // leaves too little room for the description. The pair is still made, but its light is null.
    const uint32_t outside = uint32_t(cut.size()) - sample.dataBase - 8;
    std::memcpy(cut.data() + entryAt, &outside, 4);
    HyLightMotion bad(cut.data(), uint32_t(cut.size()));
    ASSERT_NE(bad.GetPair(), nullptr);
    EXPECT_EQ(bad.GetPair()->first, nullptr);
}

} // namespace
