// camera_test.cpp -- view matrices and camera records of the four description kinds, projections,
// camera moves, and camera motions with their channel rules
#include "graphicscore/jbcamera.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>

#include "graphicscore/jbmotion.h"
#include "graphicscore/motion/motion_testing.h"

namespace {

using jbtest::F;
using jbtest::kFree;
using jbtest::TestMotion;

void ExpectVec(const jbVector& v, float x, float y, float z, float eps = 1e-5f)
{
    EXPECT_NEAR(v.x, x, eps);
    EXPECT_NEAR(v.y, y, eps);
    EXPECT_NEAR(v.z, z, eps);
}

jbVector Apply(const jbMatrix& m, jbVector p)
{
    jbVector out;
    jbPointTransform(&out, &m, &p);
    return out;
}

jbCameraHead Head(jbVector position) { return jbCameraHead{0xABCD1234u, 0x2000, 1.5f, 2.0f, 500.0f, position}; }

jbCameraRollData RollData(jbVector p, jbVector t, int32_t roll) { return {Head(p), t, roll}; }
jbCameraUpData UpData(jbVector p, jbVector t, jbVector up) { return {Head(p), t, up}; }
jbCameraAngleData AngleData(jbVector p, uint32_t order, int32_t ax, int32_t ay, int32_t az)
{
    return {Head(p), order, {ax, ay, az}};
}

jbCameraRecord RecordOf(uint32_t kind, void* data)
{
    jbCameraDesc desc = {kind, data};
    jbCameraRecord r;
    std::memset(&r, 0x5A, sizeof r);
    jbCameraSetFromDesc(&r, &desc);
    return r;
}

// ---- descriptions ---------------------------------------------------------------------------------------------

TEST(JbCamera, LookAtKindsGiveTheSameAxesForTheSameAim)
{
    // From (0, 0, 10) at the origin, upright: X, Y, Z are the world axes, moved back by 10.
    auto roll = RollData({0, 0, 10}, {0, 0, 0}, 0);
    auto up = UpData({0, 0, 10}, {0, 0, 0}, {0, 2, 0});       // not unit: only its direction counts
    auto upPoint = UpData({0, 0, 10}, {0, 0, 0}, {3, 7, 10}); // up point: up = point - position
    upPoint.up = {0, 7, 10};
    struct Case {
        uint32_t kind;
        void* data;
    } cases[] = {{kJbCameraTargetRoll, &roll}, {kJbCameraTargetUp, &up}, {kJbCameraTargetUpPoint, &upPoint}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.kind);
        jbCameraDesc desc = {c.kind, c.data};
        jbMatrix v;
        jbViewMatrixFromDesc(&v, &desc);
        const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, -10, 1};
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(v.m[i], want[i], 1e-6f) << i;
        }
    }
    // The record stores unit up vectors except for kind 383, which keeps its own.
    ExpectVec(RecordOf(kJbCameraTargetRoll, &roll).up, 0, 1, 0);
    ExpectVec(RecordOf(kJbCameraTargetUp, &up).up, 0, 2, 0);
    ExpectVec(RecordOf(kJbCameraTargetUpPoint, &upPoint).up, 0, 1, 0);
    jbCameraRecord r = RecordOf(kJbCameraTargetUp, &up);
    EXPECT_EQ(r.head.word, 0xABCD1234u);
    EXPECT_EQ(r.head.fov, 0x2000);
    EXPECT_EQ(r.head.farClip, 500.0f);
    ExpectVec(r.head.position, 0, 0, 10);
    ExpectVec(r.target, 0, 0, 0);
}

TEST(JbCamera, LookAtMapsTheTargetAheadOnTheAxis)
{
    // A general aim: the target lies straight ahead (-Z) at its distance, the up point above.
    auto d = UpData({3, -2, 5}, {-4, 1, -6}, {3, 8, 5});
    jbMatrix v;
    jbViewMatrixLookAtUpPoint(&v, &d);
    const float dist = std::sqrt(49.0f + 9.0f + 121.0f);
    ExpectVec(Apply(v, d.target), 0, 0, -dist, 1e-4f);
    ExpectVec(Apply(v, d.head.position), 0, 0, 0, 1e-5f);
    EXPECT_GT(Apply(v, {3, 8, 5}).y, 0.0f);
}

TEST(JbCamera, RollTurnsTheViewAboutItsAxis)
{
    auto d = RollData({0, 0, 10}, {0, 0, 0}, 0x4000); // a quarter turn
    jbMatrix v;
    jbViewMatrixLookAtRoll(&v, &d);
    // The world X axis appears along the camera's -Y, and the record's up is the world's -X.
    ExpectVec(Apply(v, {1, 0, 0}), 0, -1, -10);
    ExpectVec(Apply(v, {0, 1, 0}), 1, 0, -10);
    ExpectVec(RecordOf(kJbCameraTargetRoll, &d).up, -1, 0, 0);
}

TEST(JbCamera, AnglesGiveTheInverseOfTheTurnedCamera)
{
    // At zero angles the view is a pure translation by -P; the camera looks along -Z.
    auto zero = AngleData({1, 2, 3}, 0, 0, 0, 0);
    jbMatrix v;
    jbViewMatrixFromAngles(&v, &zero);
    const float want[16] = {1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, -1, -2, -3, 1};
    for (int i = 0; i < 16; ++i) {
        EXPECT_NEAR(v.m[i], want[i], 1e-6f) << i;
    }
    jbCameraRecord r = RecordOf(kJbCameraAngles, &zero);
    ExpectVec(r.up, 0, 1, 0);
    ExpectVec(r.target, 1, 2, 2);

    // Turned a quarter about Y the camera looks along -X.
    auto yaw = AngleData({1, 2, 3}, 0, 0, 0x4000, 0);
    r = RecordOf(kJbCameraAngles, &yaw);
    ExpectVec(r.target, 0, 2, 3);
    ExpectVec(r.up, 0, 1, 0);

    // Each order: the view undoes the camera turned in that order and placed at P.
    struct Case {
        uint32_t order;
        void (*make)(jbMatrix*, int32_t, int32_t, int32_t);
    } cases[] = {{0, jbMakeRotationMatrixXYZ}, {1, jbMakeRotationMatrixXZY}, {4, jbMakeRotationMatrixZXY}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.order);
        auto d = AngleData({4, -5, 6}, c.order, 0x1234, -0x2345, 0x3456);
        jbMatrix camera, view, both;
        c.make(&camera, 0x1234, -0x2345, 0x3456);
        jbVector p = d.head.position;
        jbSetMatrixTranslation(&camera, &p);
        jbViewMatrixFromAngles(&view, &d);
        jbMultiplyMatrixAB(&both, &camera, &view);
        for (int i = 0; i < 16; ++i) {
            EXPECT_NEAR(both.m[i], (i % 5 == 0) ? 1.0f : 0.0f, 5e-4f) << i; // polynomial sines
        }
        // The record's target is one unit ahead and its up unit length.
        r = RecordOf(kJbCameraAngles, &d);
        ExpectVec(Apply(view, r.target), 0, 0, -1, 5e-4f);
        jbVector upView;
        jbPointRotate(&upView, &view, &r.up);
        ExpectVec(upView, 0, 1, 0, 5e-4f);
    }
}

TEST(JbCamera, SizesProjectionsAndUnknownKinds)
{
    const struct {
        uint32_t kind;
        int32_t size;
    } sizes[] = {{255, 48}, {3135, 48}, {383, 56}, {639, 56}, {0, 56}, {1000, 56}};
    for (const auto& s : sizes) {
        EXPECT_EQ(jbCameraDescSize(s.kind), s.size) << s.kind;
    }

    auto d = UpData({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    jbCameraDesc desc = {kJbCameraTargetUp, &d};
    jbMatrix p, want;
    jbProjectionFromDesc(&p, &desc);
    jbPerspectiveMatrix(&want, 0x2000, 1.5f, 2.0f, 500.0f);
    EXPECT_EQ(std::memcmp(&p, &want, sizeof p), 0);

    // Another kind leaves a view untouched and builds the projection from zeros.
    desc.kind = 511;
    jbMatrix v;
    std::memset(&v, 0x77, sizeof v);
    jbMatrix before = v;
    jbViewMatrixFromDesc(&v, &desc);
    EXPECT_EQ(std::memcmp(&v, &before, sizeof v), 0);
    jbProjectionFromDesc(&p, &desc);
    jbPerspectiveMatrix(&want, 0, 0, 0, 0);
    EXPECT_EQ(std::memcmp(&p, &want, sizeof p), 0);
    // A record of another kind takes only the head.
    jbCameraRecord r = RecordOf(511, &d);
    EXPECT_EQ(r.head.fov, 0x2000);
    unsigned char pattern[24];
    std::memset(pattern, 0x5A, sizeof pattern);
    EXPECT_EQ(std::memcmp(&r.target, pattern, sizeof pattern), 0) << "target and up left as they were";
}

TEST(JbCamera, DegenerateAimGivesZeroAxes)
{
    auto d = UpData({1, 1, 1}, {1, 1, 1}, {0, 1, 0});
    jbMatrix v;
    jbViewMatrixLookAtUp(&v, &d);
    for (int i = 0; i < 15; ++i) {
        EXPECT_EQ(v.m[i], 0.0f) << i;
    }
}

// ---- moves ---------------------------------------------------------------------------------------------

jbCameraRecord Standard()
{
    jbCameraRecord r = {};
    r.head.position = {0, 0, 10};
    r.target = {0, 0, 0};
    r.up = {0, 1, 0};
    return r;
}

TEST(JbCamera, Moves)
{
    struct Case {
        const char* name;
        void (*move)(jbCameraRecord*);
        jbVector p, t, u;
    } cases[] = {
        {"orbit y", [](jbCameraRecord* r) { jbCameraOrbitY(r, 0x4000); }, {10, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {"orbit up", [](jbCameraRecord* r) { jbCameraOrbitUp(r, 0x4000); }, {10, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {"orbit pitch", [](jbCameraRecord* r) { jbCameraOrbitPitch(r, 0x4000); }, {0, 10, 0}, {0, 0, 0}, {0, 0, -1}},
        {"pan", [](jbCameraRecord* r) { jbCameraPan(r, 0x4000); }, {0, 0, 10}, {10, 0, 10}, {0, 1, 0}},
        {"tilt", [](jbCameraRecord* r) { jbCameraTilt(r, 0x4000); }, {0, 0, 10}, {0, 10, 10}, {0, 1, 0}},
        {"roll", [](jbCameraRecord* r) { jbCameraRoll(r, 0x4000); }, {0, 0, 10}, {0, 0, 0}, {1, 0, 0}},
        {"dolly", [](jbCameraRecord* r) { jbCameraDolly(r, 10.0f); }, {0, 0, 0}, {0, 0, 0}, {0, 1, 0}},
        {"pull", [](jbCameraRecord* r) { jbCameraPullTarget(r, 4.0f); }, {0, 0, 10}, {0, 0, 4}, {0, 1, 0}},
        {"local", [](jbCameraRecord* r) { jbCameraMoveLocal(r, 1, 2, 3); }, {-1, 2, 7}, {-1, 2, -3}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        jbCameraRecord r = Standard();
        c.move(&r);
        ExpectVec(r.head.position, c.p.x, c.p.y, c.p.z, 1e-4f);
        ExpectVec(r.target, c.t.x, c.t.y, c.t.z, 1e-4f);
        ExpectVec(r.up, c.u.x, c.u.y, c.u.z, 1e-4f);
    }

    // Walking keeps the height; the target stays.
    jbCameraRecord r = Standard();
    r.head.position = {0, 5, 10};
    jbCameraWalk(&r, 4.0f);
    ExpectVec(r.head.position, 0, 5, 6);
    ExpectVec(r.target, 0, 0, 0);
}

TEST(JbCamera, DistanceMovesWithCoincidentPointsMoveNothing)
{
    jbCameraRecord r = Standard();
    r.head.position = r.target = {1, 2, 3};
    jbCameraDolly(&r, 5.0f);
    jbCameraPullTarget(&r, 5.0f);
    jbCameraWalk(&r, 5.0f);
    ExpectVec(r.head.position, 1, 2, 3, 0);
    ExpectVec(r.target, 1, 2, 3, 0);
    // Straight above the target a walk has no horizontal direction either.
    r.head.position = {1, 9, 3};
    jbCameraWalk(&r, 5.0f);
    ExpectVec(r.head.position, 1, 9, 3, 0);
}

// ---- camera motions ---------------------------------------------------------------------------------------

constexpr uint32_t kLinear = kJbInterpLinear | kFree;
constexpr uint32_t kCamera = kJbMotionCameraFlag | kFree;

struct UpCamera {
    jbCameraUpData data = UpData({0, 0, 10}, {0, 0, 0}, {0, 1, 0});
    jbCameraDesc desc = {kJbCameraTargetUp, &data};
};

const jbCameraUpData& Animated(const jbAnimCameraDesc& a) { return *static_cast<const jbCameraUpData*>(a.desc.data); }

TEST(JbCameraMotion, CopiesTheBaseWhenTheMotionDoesNotApply)
{
    UpCamera cam;
    const jbKeyF1 keys[] = {F(0, 50.0f)};
    TestMotion notCamera(kJbMotionNodes | kFree, 0, 100);
    notCamera.Add(kJbCamTargetNear, kLinear, 0, keys, 1);
    TestMotion once(kJbMotionCameraFlag | kJbPlayOnce, 0, 10);
    once.Add(kJbCamTargetNear, kLinear, 0, keys, 1);
    jbAnimCameraDesc a;
    for (const jbMotion* m : {notCamera.get(), once.get()}) {
        std::memset(&a, 0, sizeof a);
        jbCameraDescFromMotion(&a, &cam.desc, m, 20.0f);
        EXPECT_EQ(a.desc.kind, kJbCameraTargetUp);
        EXPECT_EQ(a.desc.data, a.storage);
        EXPECT_EQ(std::memcmp(a.storage, &cam.data, 56), 0);
    }
    // Only the kind's size is copied.
    jbCameraRollData roll = RollData({1, 2, 3}, {4, 5, 6}, 7);
    jbCameraDesc rd = {kJbCameraTargetRoll, &roll};
    std::memset(&a, 0xEE, sizeof a);
    jbCameraDescFromMotion(&a, &rd, once.get(), 20.0f);
    EXPECT_EQ(std::memcmp(a.storage, &roll, 48), 0);
    EXPECT_EQ(a.storage[12], 0xEEEEEEEEu);
}

TEST(JbCameraMotion, ActiveRangeAndMotionTime)
{
    UpCamera cam;
    const jbKeyF1 keys[] = {F(0, 0.0f), F(100, 100.0f)};
    TestMotion m(kJbMotionCameraFlag | kJbPlayRepeat, 0, 40);
    m.Add(kJbCamTargetFar, kLinear, 0, keys, 2, 10.0f, 20.0f);
    jbAnimCameraDesc a;
    const struct {
        float frame, far;
    } cases[] = {{10, 10}, {20, 20}, {20.5f, 500}, {9.5f, 500}, {55, 15}}; // 55 repeats as 15
    for (const auto& c : cases) {
        jbCameraDescFromMotion(&a, &cam.desc, m.get(), c.frame);
        EXPECT_FLOAT_EQ(Animated(a).head.farClip, c.far) << c.frame;
        EXPECT_EQ(Animated(a).head.nearClip, 2.0f);
    }
}

TEST(JbCameraMotion, VectorGroupsAndComponents)
{
    UpCamera cam;
    jbKeyFB bez[2] = {};
    bez[0].time = 0;
    bez[0].value.f = 0;
    bez[1].time = 10;
    bez[1].value.f = 9;
    bez[0].outTime = 10.0f / 3;
    bez[0].outValue = 3;
    bez[1].inTime = -10.0f / 3;
    bez[1].inValue = -3;
    const jbKeyF3 vec[] = {{0, {.f = 1}, {.f = 2}, {.f = 3}}, {10, {.f = 11}, {.f = 12}, {.f = 13}}};
    const jbKeyF1 scalar[] = {F(0, -4.0f)};
    jbAnimCameraDesc a;

    // Whole-vector keys exist for linear and step only: a Bezier vector channel changes nothing.
    TestMotion whole(kCamera, 0, 100);
    whole.Add(kJbCamTargetTarget, kJbInterpBezier | kFree, 0, bez, 2);
    jbCameraDescFromMotion(&a, &cam.desc, whole.get(), 5.0f);
    ExpectVec(Animated(a).target, 0, 0, 0, 0);

    // One component with Bezier keys is sampled.
    TestMotion oneY(kCamera, 0, 100);
    oneY.Add(0x80000, kJbInterpBezier | kFree, 0, bez, 2);
    jbCameraDescFromMotion(&a, &cam.desc, oneY.get(), 5.0f);
    ExpectVec(Animated(a).target, 0, 4.5f, 0, 1e-4f);

    // Whole vectors by linear keys; the up vector of kind 383; later channels win.
    TestMotion m(kCamera, 0, 100);
    m.Add(kJbCamTargetTarget, kLinear, 0, vec, 2)
        .Add(kJbCamTargetUpVector, kLinear, 0, vec, 2)
        .Add(0x2000000, kLinear, 0, scalar, 1)        // up vector x
        .Add(0x2000000, kLinear, 0, scalar + 0, 1)    // the same component again
        .Add(kJbCamTargetUpPoint, kLinear, 0, vec, 2) // up point: not a value of kind 383
        .Add(kJbCamTargetPosition, kLinear, 0, vec, 2);
    jbCameraDescFromMotion(&a, &cam.desc, m.get(), 5.0f);
    ExpectVec(Animated(a).target, 6, 7, 8);
    ExpectVec(Animated(a).up, -4, 7, 8);
    ExpectVec(Animated(a).head.position, 6, 7, 8);

    // Kind 639 takes the up-point group instead.
    cam.desc.kind = kJbCameraTargetUpPoint;
    jbCameraDescFromMotion(&a, &cam.desc, m.get(), 5.0f);
    ExpectVec(Animated(a).up, 6, 7, 8);
}

TEST(JbCameraMotion, AngleChannels)
{
    jbCameraRollData roll = RollData({0, 0, 10}, {0, 0, 0}, 100);
    jbCameraDesc rd = {kJbCameraTargetRoll, &roll};
    const jbKeyS1 shortKeys[] = {{0, -1}};
    jbKeyF1 longKeys[] = {{0, {.i = 0x1000}}, {10, {.i = 0x3000}}};
    jbAnimCameraDesc a;

    // 16-bit keys (target bit 0x10) are sign-extended; 32-bit keys (0x8); neither bit: nothing.
    TestMotion m(kCamera, 0, 100);
    m.Add(kJbCamTargetRoll | 0x10, kJbInterpStep | kFree, 0, shortKeys, 1)
        .Add(kJbCamTargetFov | 0x8, kLinear, 0, longKeys, 2)
        .Add(kJbCamTargetAspect, kLinear, 0, longKeys, 0);
    jbCameraDescFromMotion(&a, &rd, m.get(), 5.0f);
    const auto& out = *static_cast<const jbCameraRollData*>(a.desc.data);
    EXPECT_EQ(out.roll, -1);
    EXPECT_EQ(out.head.fov, 0x2000);
    TestMotion none(kCamera, 0, 100);
    none.Add(kJbCamTargetRoll, kJbInterpStep | kFree, 0, shortKeys, 1);
    jbCameraDescFromMotion(&a, &rd, none.get(), 5.0f);
    EXPECT_EQ(out.roll, 100);

    // Kind 3135: rotation channels change the angles; the order stays the base's.
    jbCameraAngleData ang = AngleData({0, 0, 0}, 4, 1, 2, 3);
    jbCameraDesc ad = {kJbCameraAngles, &ang};
    TestMotion rot(kCamera, 0, 100);
    rot.Add(kJbTargetRotY, kLinear, 0, longKeys, 2);
    jbCameraDescFromMotion(&a, &ad, rot.get(), 5.0f);
    const auto& outA = *static_cast<const jbCameraAngleData*>(a.desc.data);
    EXPECT_EQ(outA.order, 4u);
    EXPECT_EQ(outA.angles[0], 1);
    EXPECT_EQ(outA.angles[1], 0x2000);
    EXPECT_EQ(outA.angles[2], 3);

    // The single-channel forms ignore the active range.
    jbMotionChannel ch = {kJbCamTargetFov | 0x8, kLinear, 0, 50, 60, 0, 100, 2, 0, longKeys};
    int32_t fov = 0;
    EXPECT_EQ(jbEvalChannelAngle(&ch, 5.0f, &fov), 1);
    EXPECT_EQ(fov, 0x2000);
    const jbKeyF3 vec[] = {{0, {.f = 1}, {.f = 2}, {.f = 3}}};
    jbMotionChannel vc = {kJbCamTargetUpPoint, kLinear, 0, 50, 60, 0, 100, 1, 0, vec};
    float v[3] = {};
    EXPECT_EQ(jbEvalChannelVec3(&vc, 5.0f, v), 1);
    EXPECT_EQ(v[2], 3.0f);
    float f = 0;
    jbMotionChannel fc = {kJbCamTargetNear, kJbInterpNlerp, 0, 0, 100, 0, 100, 1, 0, longKeys};
    EXPECT_EQ(jbEvalChannelFloat(&fc, 5.0f, &f), 0);
}

} // namespace
