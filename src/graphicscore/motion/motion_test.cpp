// motion_test.cpp -- play modes, the channel scan and its cursor, channel precedence, hide and user
// channels, world matrices from motions, pose arrays, blending and layering
#include "graphicscore/jbmotion.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <vector>

#include "graphicscore/motion/motion_testing.h"

namespace {

using jbtest::F;
using jbtest::I;
using jbtest::kFree;
using jbtest::TestModel;
using jbtest::TestMotion;

TEST(JbMotion, PlayModes)
{
    // The tolerance is global state, so it is set here rather than relying on what an earlier test
    // left behind.
    jbSetEndTolerance(1.0f);
    // The range is 0 to 10 in each row. In the last two rows, no mode and two modes at once,
    // nothing plays but the time is still stored.
    struct Case {
        uint32_t mode;
        float time, local;
        int playing;
    } cases[] = {
        {kJbPlayRepeat, 25, 5, 1},
        {kJbPlayRepeat, -3, 7, 1},
        {kJbPlayRepeat, 10, 0, 1},
        {kJbPlayRepeat, 4, 4, 1},
        {kJbPlayPingPong, 12, 8, 1},
        {kJbPlayPingPong, 20, 0, 1},
        {kJbPlayPingPong, 25, 5, 1},
        {kJbPlayPingPong, -3, 3, 1},
        {kJbPlayClamp, -1, 0, 1},
        {kJbPlayClamp, 11, 10, 1},
        {kJbPlayOnce, 9.5f, 9.5f, 1},
        {kJbPlayOnce, 10, 10, 0},
        {kJbPlayOnce, -1, -1, 0},
        {kJbPlayRangeOnly, 10.5f, 10.5f, 1},
        {kJbPlayRangeOnly, 11, 11, 0},
        {0, 5, 5, 0},
        {kJbPlayOnce | kJbPlayRepeat, 5, 5, 0},
    };
    for (const Case& c : cases) {
        // A value that no row expects, so a path that fails to write local is noticed.
        float local = -99;
        EXPECT_EQ(jbMotionLocalTime(&local, c.mode, 0, 10, c.time), c.playing) << std::hex << c.mode << " " << c.time;
        EXPECT_EQ(local, c.local) << std::hex << c.mode << " " << c.time;
    }
    float local;
    EXPECT_EQ(jbMotionLocalTime(&local, kJbPlayRepeat, 0, 10, NAN), 1); // no undefined conversion
}

// Node 0 and node 2 animated, node 1 not; the channels sorted by node.
struct ThreeNodes {
    // A chain 0 - 1 - 2, so node 2's world matrix shows node 0's x next to its own y. At time 5
    // the keys give x = 50 and y = 25.
    TestModel model{3};
    jbKeyF1 tx[2] = {F(0, 0), F(10, 100)};
    jbKeyF1 ty[2] = {F(0, 0), F(10, 50)};
    // The huge range keeps the motion's own limits out of the way of the times used in the tests.
    TestMotion motion{kJbMotionNodes | kFree, -1e9f, 1e9f};
    ThreeNodes()
    {
        model.Parent(1, 0).Parent(2, 1);
        motion.Add(kJbTargetTransX, kJbInterpLinear | kFree, 0, tx, 2);
        motion.Add(kJbTargetTransY, kJbInterpLinear | kFree, 2, ty, 2);
    }
};

TEST(JbMotion, ChannelCursorCarriesFromNodeToNode)
{
    ThreeNodes s;
    jbMatrix m;
    jbIdentityMatrix(&m);
    const jbMotion* mo = s.motion.get();
    int32_t c = jbNodeLocalFromMotion(&m, nullptr, nullptr, &s.model[0], 0, mo, 0, 5);
    EXPECT_EQ(c, 1); // the first channel of a later node
    EXPECT_EQ(m.m[12], 50);
    c = jbNodeLocalFromMotion(&m, nullptr, nullptr, &s.model[1], 1, mo, c, 5);
    // Node 1 has no channels: the scan meets node 2's channel at once and returns the same
    // position.
    EXPECT_EQ(c, 1);
    c = jbNodeLocalFromMotion(&m, nullptr, nullptr, &s.model[2], 2, mo, c, 5);
    EXPECT_EQ(c, 1); // the array ended: the cursor comes back unchanged
    EXPECT_EQ(m.m[13], 25);

    // A cursor past a node's channels misses them.
    jbIdentityMatrix(&m);
    // Node 0's only channel sits at position 0, so a scan from 1 sees a later node at once and
    // leaves the x translation at rest.
    jbNodeLocalFromMotion(&m, nullptr, nullptr, &s.model[0], 0, mo, 1, 5);
    EXPECT_EQ(m.m[12], 0);
}

TEST(JbMotion, WorldMatricesFromAMotion)
{
    ThreeNodes s;
    jbMatrix world[3], one;
    jbEvalNodesFromMotion(world, s.model.get(), s.motion.get(), 5, nullptr);
    EXPECT_EQ(world[2].m[12], 50);
    EXPECT_EQ(world[2].m[13], 25);
    for (int n = 0; n < 3; ++n) {
        jbEvalNodeFromMotion(&one, s.model.get(), n, s.motion.get(), 5, nullptr);
        // Compared byte by byte: evaluating a single node must give exactly the matrix of the full
        // pass, not just a close one.
        EXPECT_EQ(std::memcmp(&one, &world[n], sizeof one), 0) << n;
    }

    // Not playing: the rest pose. Without the node flag: nothing is touched.
    s.model[0].translation = {7, 0, 0};
    // Play-once leaves out its end, so time 10 is no longer playing. Node 2 then shows the rest x
    // of 7 inherited from node 0.
    s.motion.motion.flags = kJbMotionNodes | kJbPlayOnce;
    s.motion.motion.start = 0;
    s.motion.motion.end = 10;
    jbEvalNodesFromMotion(world, s.model.get(), s.motion.get(), 10, nullptr);
    EXPECT_EQ(world[2].m[12], 7);
    EXPECT_EQ(world[2].m[13], 0);
    // A marker that survives only if the next call writes nothing.
    world[2].m[12] = 123;
    s.motion.motion.flags = kJbPlayClamp;
    jbEvalNodesFromMotion(world, s.model.get(), s.motion.get(), 5, nullptr);
    EXPECT_EQ(world[2].m[12], 123);
}

TEST(JbMotion, ClampingMotionHoldsTheEndKeyOfARepeatingChannel)
{
    TestModel model(1);
    const jbKeyF1 keys[] = {F(0, 0), F(10, 100)};
    TestMotion motion(kJbMotionNodes | kJbPlayClamp, 0, 10);
    // The channel loops over 0 to 10, so time 10 alone would wrap to 0 and give the first key, 0.
    // The motion's clamp mode is what keeps the last key, 100.
    motion.Add(kJbTargetTransX, kJbInterpLinear | kJbPlayRepeat, 0, keys, 2, 0, 10);
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbNodeLocalFromMotion(&m, nullptr, nullptr, &model[0], 0, motion.get(), 0, 10);
    EXPECT_EQ(m.m[12], 100); // not wrapped to the loop start
    // The value form has no such rule.
    int32_t f[3];
    jbVector t, sc;
    jbQuat q;
    jbNodeTRSFromMotion(f, &t, &sc, &q, nullptr, &model[0], 0, motion.get(), 0, 10);
    // The wrapped time samples the first key, yet the translation still counts as driven.
    EXPECT_EQ(t.x, 0);
    EXPECT_EQ(f[0], 1);
}

TEST(JbMotion, AnyTranslationOrScaleChannelSwitchesTheComponentOn)
{
    // A node that keeps neither its rest translation nor its rest scale gets them back as soon as a
    // channel drives the component, even one that samples nothing.
    TestModel model(1);
    model[0].flags = kJbNodeNoTranslation | kJbNodeNoScale;
    model[0].translation = {5, 0, 0};
    model[0].scale = {2, 2, 2};
    const jbKeyF1 keys[] = {F(0, 9)};
    TestMotion motion(kJbMotionNodes | kFree, 0, 10);
    // The key value 9 must not appear in any result, because this kind has no sampler.
    motion.Add(kJbTargetTransX, kJbInterpNone | kFree, 0, keys, 1);
    motion.Add(kJbTargetScaleX, kJbInterpNone | kFree, 0, keys, 1);
    jbMatrix m;
    jbIdentityMatrix(&m);
    jbNodeLocalFromMotion(&m, nullptr, nullptr, &model[0], 0, motion.get(), 0, 5);
    // The rest values 5 and 2 appear although the node's flags drop them: the channels turned both
    // components on without changing them.
    EXPECT_EQ(m.m[12], 5);
    EXPECT_EQ(m.m[0], 2);
    int32_t f[3];
    jbVector t, sc;
    jbQuat q;
    jbNodeTRSFromMotion(f, &t, &sc, &q, nullptr, &model[0], 0, motion.get(), 0, 5);
    EXPECT_EQ(f[0], 1);
    // No rotation channel exists, so this flag stays 0 while its neighbours are set.
    EXPECT_EQ(f[1], 0);
    EXPECT_EQ(f[2], 1);
    EXPECT_EQ(t.x, 5);
}

TEST(JbMotion, RotationChannelPrecedence)
{
    TestModel model(1);
    model[0].flags = kJbNodeNoRotation;
    model[0].rotation = {0x1000, 0, 0};
    const jbKeyF1 angle[] = {I(0, 0x4000)};
    jbKeyFQ quat[1] = {{0, {0, 0, 0, 1}}};
    jbQuatFromEulerXYZ(&quat[0].q, 0, 0x4000, 0);

    // Flag 0x2 still lets a channel rotate the node (the other angles from the rest values).
    TestMotion angles(kJbMotionNodes | kFree, -1e9f, 1e9f);
    // Only Z is driven. X comes from the node's rest angles, so the expected matrix uses 0x1000, 0
    // and 0x4000.
    angles.Add(kJbTargetRotZ, kJbInterpStep | kFree, 0, angle, 1);
    jbMatrix m, expect;
    jbIdentityMatrix(&m);
    jbNodeLocalFromMotion(&m, nullptr, nullptr, &model[0], 0, angles.get(), 0, 0);
    jbMakeRotationMatrixXYZ(&expect, 0x1000, 0, 0x4000);
    EXPECT_EQ(std::memcmp(&m, &expect, sizeof m), 0);

    // With an angle and a quaternion channel, only the quaternion turns the node.
    angles.Add(kJbTargetRotQuat, kJbInterpStep | kFree, 0, quat, 1);
    jbIdentityMatrix(&m);
    jbNodeLocalFromMotion(&m, nullptr, nullptr, &model[0], 0, angles.get(), 0, 0);
    jbQuatToMatrix(&expect, &quat[0].q);
    EXPECT_EQ(std::memcmp(&m, &expect, sizeof m), 0);

    // A 16-bit single angle with a kind that has no sampler still counts as an angle update.
    const jbKeyS1 s16[] = {{0, 0x100}};
    TestMotion odd(kJbMotionNodes | kFree, -1e9f, 1e9f);
    odd.Add(kJbTargetRotX | kJbTargetShortAngle, kJbInterpNlerp | kFree, 0, s16, 1);
    int32_t f[3];
    jbVector t, s;
    jbQuat q;
    model[0].flags = 0;
    jbNodeTRSFromMotion(f, &t, &s, &q, nullptr, &model[0], 0, odd.get(), 0, 0);
    EXPECT_EQ(f[1], 1);
    // Just the width bit is taken away; without it, a kind that has no sampler reports no update.
    odd.channels[0].target = kJbTargetRotX; // 32-bit keys: no update
    jbNodeTRSFromMotion(f, &t, &s, &q, nullptr, &model[0], 0, odd.get(), 0, 0);
    EXPECT_EQ(f[1], 0);
}

TEST(JbMotion, AngleVectorChannelsByKeyWidthAndKind)
{
    TestModel model(1);
    model[0].flags = kJbNodeOrderZXY;
    const jbKeyS3 s3[] = {{0, 0x100, 0x200, 0x300}, {10, 0x300, 0x400, 0x500}};
    // Only x is filled in; the checks look at the first angle, and 0x100 to 0x300 has its midpoint
    // at 0x200.
    jbKeyF3 f3[2] = {};
    f3[0].x.i = 0x100;
    f3[1].time = 10;
    f3[1].x.i = 0x300;
    struct Case {
        uint32_t target, kind;
        const void* keys;
        int result;
    } cases[] = {
        {kJbTargetRotAngles | kJbTargetShortAngle, kJbInterpLinear, s3, 1},
        {kJbTargetRotAngles, kJbInterpLinear, f3, 1},
        {kJbTargetRotAngles | kJbTargetShortAngle, kJbInterpBlend, s3, 2},
        {kJbTargetRotAngles, kJbInterpHermite, f3, 0},
    };
    for (const Case& c : cases) {
        // The keys pointer is untyped, so each row has to pair its target's width with the
        // matching key array.
        jbMotionChannel ch = {c.target, c.kind, 0, 0, 10, 0, 10, 2, 0, c.keys};
        int32_t ang[3] = {0, 0, 0};
        jbQuat q = {9, 9, 9, 9};
        EXPECT_EQ(jbSampleRotationChannel(&ch, 5, ang, &q, kJbNodeOrderZXY), c.result);
        if (c.result == 1) {
            EXPECT_EQ(ang[0], 0x200);
        } else if (c.result == 2) {
            // The expected value is built by hand: both keys become quaternions in ZXY order and
            // are blended halfway, since time 5 lies midway between keys at 0 and 10.
            jbQuat q0, q1, expect;
            jbQuatFromEulerZXY(&q0, 0x100, 0x200, 0x300);
            jbQuatFromEulerZXY(&q1, 0x300, 0x400, 0x500);
            jbQuatBlend(&expect, &q0, &q1, 0.5f);
            EXPECT_EQ(q.x, expect.x);
        }
    }
}

TEST(JbMotion, HideChannels)
{
    const jbKeyF1 zero[] = {I(0, 0)}, three[] = {I(0, 3)};
    TestMotion motion(kJbMotionNodes | kFree, -1e9f, 1e9f);
    motion.Add(kJbTargetHide, kJbInterpStep | kFree, 0, zero, 1);
    motion.Add(kJbTargetHide, kJbInterpStep | kFree, 1, three, 1);
    motion.Add(kJbTargetHide, kJbInterpLinear | kFree, 2, three, 1); // only step keys hide
    // Bit 0x10 stands in for flags set by others: hiding must add 0x1 to it, giving 0x11, and must
    // not clear it.
    uint32_t flags[3] = {0x10, 0x10, 0};
    jbHideNodesFromMotion(flags, motion.get(), 0);
    EXPECT_EQ(flags[0], 0x10u);
    EXPECT_EQ(flags[1], 0x11u);
    EXPECT_EQ(flags[2], 0u);

    TestModel model(2);
    jbMatrix m;
    jbIdentityMatrix(&m);
    int32_t hide = -1;
    // The scan starts at 0 and has to step over node 0's channel. The hide output receives the
    // key's own value, 3, and not a plain 1.
    jbNodeLocalFromMotion(&m, &hide, nullptr, &model[1], 1, motion.get(), 0, 0);
    EXPECT_EQ(hide, 3);
}

// At namespace scope because the callback is a lambda without captures and cannot reach a local
// vector.
std::vector<jbChannelCallbackRecord> g_records;

TEST(JbMotion, UserChannelsCallBackOnlyWithACallback)
{
    TestModel model(1);
    const jbKeyF1 ints[] = {I(0, 10), I(10, 20)};
    const jbKeyF1 floats[] = {F(0, 1.5f)};
    TestMotion motion(kJbMotionNodes | kFree, -1e9f, 1e9f);
    motion.Add(kJbTargetUserInt, kJbInterpLinear | kFree, 0, ints, 2);
    motion.Add(kJbTargetUserFloat, kJbInterpStep | kFree, 0, floats, 1);
    motion.Add(kJbTargetUserInt, kJbInterpNone | kFree, 0, ints, 2);
    motion.Add(kJbTargetUserInt, kJbInterpHeld, 0, ints, 2, 0, 100); // held step in range-only mode

    g_records.clear();
    // Makes the starting state explicit, as the callback is global and outlives a test.
    jbSetChannelCallback(nullptr);
    jbMatrix world;
    jbEvalNodesFromMotion(&world, model.get(), motion.get(), 5, nullptr);
    EXPECT_TRUE(g_records.empty());

    // Stores a copy of the record, since the original is a local variable of the evaluation and is
    // gone after the call.
    jbSetChannelCallback([](jbChannelCallbackRecord* r) { g_records.push_back(*r); });
    jbSetEndTolerance(1.0f);
    jbEvalNodesFromMotion(&world, model.get(), motion.get(), 5, nullptr);
    ASSERT_EQ(g_records.size(), 3u); // the held step has expired at 5
    // Halfway between the integer keys 10 and 20.
    EXPECT_EQ(g_records[0].value.i, 15);
    EXPECT_EQ(g_records[0].channel, 0);
    EXPECT_EQ(g_records[0].model, model.get());
    EXPECT_EQ(g_records[0].motion, motion.get());
    EXPECT_EQ(g_records[0].motionTime, 5);
    EXPECT_EQ(g_records[0].channelTime, 5);
    EXPECT_EQ(g_records[1].value.f, 1.5f);
    EXPECT_EQ(g_records[1].target, kJbTargetUserFloat);
    // The channel has integer keys 10 and 20, but its kind reads neither, so the cleared value is
    // reported.
    EXPECT_EQ(g_records[2].value.i, 0); // no sampler: called with 0

    g_records.clear();
    // At 10.5 the held channel is half a frame past its key at 10 and calls back again with 20; at
    // 5 it was 5 past its key at 0.
    jbEvalNodesFromMotion(&world, model.get(), motion.get(), 10.5f, nullptr);
    ASSERT_EQ(g_records.size(), 4u);
    EXPECT_EQ(g_records[3].value.i, 20);
    // The callback is reset so that later tests do not append to g_records.
    jbSetChannelCallback(nullptr);
}

TEST(JbPose, RestPosesAndBlending)
{
    TestModel model(3);
    // A node without rotation gets the identity quaternion in its pose, although its rest angles
    // are set.
    model[0].flags = kJbNodeNoRotation;
    model[0].rotation = {0x1000, 0x2000, 0x3000};
    model[1].flags = kJbNodeIkTwoBone;
    model[1].rotation = {0x1000, 0x2000, 0x3000};
    model[2].rotation = {0x1000, 0x2000, 0x3000};
    model[2].flags = kJbNodeOrderXZY;
    jbNodePose pose[3];
    jbSetPoseRest(pose, model.get());
    EXPECT_EQ(pose[0].rotation.w, 1.0f);
    EXPECT_EQ(pose[0].rotation.x, 0.0f);
    jbQuat expect;
    jbQuatFromEulerXYZ(&expect, 0x1000, 0, 0); // chain joints keep only X
    EXPECT_EQ(std::memcmp(&pose[1].rotation, &expect, sizeof expect), 0);
    jbQuatFromEulerXZY(&expect, 0x1000, 0x2000, 0x3000);
    EXPECT_EQ(std::memcmp(&pose[2].rotation, &expect, sizeof expect), 0);

    jbNodePose a[1] = {}, b[1] = {}, out[1];
    a[0].rotation = b[0].rotation = {0, 0, 0, 1};
    a[0].scale = {1, 1, 1};
    b[0].translation = {4, 0, 0};
    b[0].scale = {3, 1, 1};
    // At weight 0.25 the translation goes from 0 to 4 and reaches 1, and the scale goes from 1 to
    // 3 and reaches 1.5.
    jbBlendPoses(out, a, b, 1, 0.25f);
    EXPECT_EQ(out[0].translation.x, 1);
    EXPECT_EQ(out[0].scale.x, 1.5f);
    jbBlendPoses(a, a, b, 1, 1.0f); // out may be an input
    EXPECT_EQ(a[0].translation.x, 4);
}

TEST(JbPose, PosesFromMotionsAndLayering)
{
    TestModel model(2);
    // Rest values other than 0 and 1 make it visible whether a mode works with the channel's value
    // or with its difference from rest.
    model[0].translation = {0, 2, 0};
    model[0].scale = {2, 2, 2};
    const jbKeyF1 ty[] = {F(0, 3)};
    const jbKeyF1 sx[] = {F(0, 4)};
    TestMotion motion(kJbMotionNodes | kFree, -1e9f, 1e9f);
    motion.Add(kJbTargetTransY, kJbInterpStep | kFree, 0, ty, 1);
    motion.Add(kJbTargetScaleX, kJbInterpStep | kFree, 0, sx, 1);

    jbNodePose pose[2];
    jbSetPoseFromMotion(pose, model.get(), motion.get(), 0);
    EXPECT_EQ(pose[0].translation.y, 3);
    EXPECT_EQ(pose[0].scale.x, 4);
    EXPECT_EQ(pose[0].scale.y, 2);
    jbNodePose single;
    jbSetNodePoseFromMotion(&single, model.get(), 0, motion.get(), 0);
    // A single-node call must match the array version byte for byte.
    EXPECT_EQ(std::memcmp(&single, &pose[0], sizeof single), 0);

    jbNodePose base[2] = {}, out[2];
    for (jbNodePose& p : base) {
        p.translation = {1, 0, 0};
        // A unit quaternion, as 0.36 + 0.64 = 1, and different from the identity, so a kept base
        // rotation can be told from a replaced one.
        p.rotation = {0, 0, 0.6f, 0.8f};
        p.scale = {3, 3, 3};
    }
    // The motion's y of 3 is 1 above the rest value of 2, and that difference is added to the
    // base's 0. In x the motion equals rest, so the base's 1 remains.
    jbApplyMotionToPose(out, base, model.get(), motion.get(), 0, 1); // additive translation
    EXPECT_EQ(out[0].translation.x, 1);
    EXPECT_EQ(out[0].translation.y, 1);
    EXPECT_EQ(out[0].rotation.w, 1);                             // the motion's (rest) rotation replaces the base's
    EXPECT_EQ(std::memcmp(&out[1], &base[1], sizeof out[1]), 0); // undriven: the base

    jbApplyMotionToPose(out, base, model.get(), motion.get(), 0, 2); // per component
    EXPECT_EQ(out[0].translation.y, 1);
    // The scale is combined as a ratio to rest: base 3 times 4 / 2 gives 6. The undriven y axis
    // has the ratio 2 / 2 and stays 3.
    EXPECT_EQ(out[0].scale.x, 3 * 4 / 2.0f);
    EXPECT_EQ(out[0].scale.y, 3);
    EXPECT_EQ(out[0].rotation.z, 0.6f); // no rotation channel: the base's
    EXPECT_EQ(std::memcmp(&out[1], &base[1], sizeof out[1]), 0);

    jbApplyMotionToPose(out, base, model.get(), motion.get(), 0, 0); // replace
    // Replacing takes x from the node's rest translation, 0, and not from the base, although only
    // y has a channel.
    EXPECT_EQ(out[0].translation.x, 0);
    EXPECT_EQ(out[0].scale.x, 4);

    // Saved so that the call with an unlisted mode can be shown to leave the earlier result in
    // place.
    jbNodePose keep = out[0];
    jbApplyMotionToPose(out, base, model.get(), motion.get(), 0, 7); // other modes leave records
    EXPECT_EQ(std::memcmp(&out[0], &keep, sizeof keep), 0);

    // Not playing: a copy of the base. Without the node flag: nothing.
    motion.motion.flags = kJbMotionNodes | kJbPlayOnce;
    motion.motion.start = 0;
    motion.motion.end = 1;
    jbApplyMotionToPose(out, base, model.get(), motion.get(), 5, 0);
    EXPECT_EQ(std::memcmp(out, base, sizeof out), 0);
    // Called without a base pose, a motion that has ended falls back on the model's rest value, 2,
    // and not on the channel's 3.
    jbSetPoseFromMotion(pose, model.get(), motion.get(), 5);
    EXPECT_EQ(pose[0].translation.y, 2);
}

TEST(JbPose, AdditiveRotationComposesWithTheInverseRest)
{
    TestModel model(1);
    model[0].rotation = {0x1000, 0x0800, 0};
    jbKeyFQ rot[1];
    rot[0].time = 0;
    jbQuat rest, extra;
    jbQuatFromEulerXYZ(&rest, 0x1000, 0x0800, 0);
    jbQuatFromEulerXYZ(&extra, 0, 0, 0x2000);
    jbQuatMultiply(&rot[0].q, &rest, &extra); // the rest rotation and then some
    TestMotion motion(kJbMotionNodes | kFree, -1e9f, 1e9f);
    motion.Add(kJbTargetRotQuat, kJbInterpStep | kFree, 0, rot, 1);

    jbNodePose base[1] = {}, out[1];
    // The base turns about X and the extra rotation about Z. These do not commute, so a product
    // taken in the wrong order would fail the checks.
    jbQuatFromEulerXYZ(&base[0].rotation, 0x0400, 0, 0);
    base[0].scale = {1, 1, 1};
    jbApplyMotionToNodePose(&out[0], &base[0], model.get(), 0, motion.get(), 0, 2);
    jbQuat expect;
    jbQuatMultiply(&expect, &base[0].rotation, &extra); // base (x) rest^-1 (x) rest (x) extra
    // Compared with a tolerance because the rest rotation and its inverse cancel only up to
    // rounding.
    EXPECT_NEAR(out[0].rotation.x, expect.x, 1e-6f);
    EXPECT_NEAR(out[0].rotation.z, expect.z, 1e-6f);
    EXPECT_NEAR(out[0].rotation.w, expect.w, 1e-6f);
}

} // namespace
