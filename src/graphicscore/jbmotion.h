// jbmotion.h -- motions: motion and channel records, play modes, per-node evaluation of channels,
// world matrices from a motion, pose arrays with blending and layering, inverse-kinematics chains
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbnode.h"
#include "graphicscore/jbquat.h"
#include "graphicscore/jbsampler.h"

// Motion record (20 bytes), used in place inside a loaded motion file.
//  off size field
//    0   4  flags: 0x1 nodes, 0x2 camera, 0x8 morph weights, play-mode bits (jbPlayMode)
//    4   4  start frame
//    8   4  end frame
//   12   4  channel count
//   16   4  channel array (sorted by target index)
struct jbMotionChannel;
struct jbMotion {
    uint32_t flags;
    float start;
    float end;
    int32_t channelCount;
    const jbMotionChannel* channels;
};
static_assert(sizeof(jbMotion) == 20 && offsetof(jbMotion, channels) == 16);

// Channel record (40 bytes).
//  off size field
//    0   4  target (jbChannelTarget); 0 = ignored
//    4   4  kind: interpolation (kind & 0xE77) plus play-mode bits
//    8   4  target index: node, or morph target
//   12   8  active start, end: used only while start <= motion-local time <= end
//   20   8  loop start, end: the channel's play-mode range
//   28   4  key count
//   32   4  reserved
//   36   4  keys (layout by kind and target)
struct jbMotionChannel {
    uint32_t target;
    uint32_t kind;
    int32_t index;
    float activeStart;
    float activeEnd;
    float loopStart;
    float loopEnd;
    int32_t keyCount;
    uint32_t reserved;
    const void* keys;
};
static_assert(sizeof(jbMotionChannel) == 40 && offsetof(jbMotionChannel, keyCount) == 28);
static_assert(offsetof(jbMotionChannel, keys) == 36);

// Motion flags.
inline constexpr uint32_t kJbMotionNodes = 0x1;
inline constexpr uint32_t kJbMotionCamera = 0x2;
inline constexpr uint32_t kJbMotionMorph = 0x8;

// Play modes of motion flags and channel kinds.
inline constexpr uint32_t kJbPlayRangeOnly = 0x40;
inline constexpr uint32_t kJbPlayMask = 0x1F0000;
inline constexpr uint32_t kJbPlayOnce = 0x10000;
inline constexpr uint32_t kJbPlayClamp = 0x20000; // on a motion: also holds each channel's end key
inline constexpr uint32_t kJbPlayRepeat = 0x40000;
inline constexpr uint32_t kJbPlayPingPong = 0x80000;

// Channel targets; rotation, translation, scale, user and hide are tested in that priority.
inline constexpr uint32_t kJbTargetTransX = 0x100;
inline constexpr uint32_t kJbTargetTransY = 0x200;
inline constexpr uint32_t kJbTargetTransZ = 0x400;
inline constexpr uint32_t kJbTargetTrans = 0x700;
inline constexpr uint32_t kJbTargetRotX = 0x800;
inline constexpr uint32_t kJbTargetRotY = 0x1000;
inline constexpr uint32_t kJbTargetRotZ = 0x2000;
inline constexpr uint32_t kJbTargetRotAngles = 0x3800;
inline constexpr uint32_t kJbTargetRotQuat = 0x4000;
inline constexpr uint32_t kJbTargetRot = 0x7800;
inline constexpr uint32_t kJbTargetShortAngleMask = 0x1C; // 0x10: angle keys are 16-bit
inline constexpr uint32_t kJbTargetShortAngle = 0x10;
inline constexpr uint32_t kJbTargetScaleX = 0x8000;
inline constexpr uint32_t kJbTargetScaleY = 0x10000;
inline constexpr uint32_t kJbTargetScaleZ = 0x20000;
inline constexpr uint32_t kJbTargetScale = 0x38000;
inline constexpr uint32_t kJbTargetUserInt = 0x40000;
inline constexpr uint32_t kJbTargetUserFloat = 0x80000;
inline constexpr uint32_t kJbTargetUser = 0xC0000;
inline constexpr uint32_t kJbTargetHide = 0x100000;
inline constexpr uint32_t kJbTargetMorph = 0x1000000;

// Interpolation kinds (kind & 0xE77).
inline constexpr uint32_t kJbInterpMask = 0xE77;
inline constexpr uint32_t kJbInterpNone = 1;
inline constexpr uint32_t kJbInterpLinear = 2;
inline constexpr uint32_t kJbInterpStep = 4;
inline constexpr uint32_t kJbInterpBezier = 16;
inline constexpr uint32_t kJbInterpHermite = 32;
inline constexpr uint32_t kJbInterpHeld = 64;
inline constexpr uint32_t kJbInterpNlerp = 0x200;
inline constexpr uint32_t kJbInterpBlend = 0x400;
inline constexpr uint32_t kJbInterpSquad = 0x800;

// What user channels hand to the channel callback. The node-matrix evaluation fills all ten
// words, the translation/quaternion evaluation the first eight (the last two are 0 there).
struct jbChannelCallbackRecord {
    int32_t node;
    float motionTime;
    jbKeyWord value; // integer for 0x40000 channels, float for 0x80000, 0 without a sampler
    const jbMotion* motion;
    int32_t channel;
    uint32_t target;
    uint32_t kind;
    const jbModel* model;
    float channelTime;
    float motionTime2;
};
static_assert(sizeof(jbChannelCallbackRecord) == 40);
using jbChannelCallback = void (*)(jbChannelCallbackRecord* record);

// ---- motion evaluation ---------------------------------------------------------------------------------
int jbMotionLocalTime(float* local, uint32_t mode, float start, float end, float time); // 1 playing
void jbEvalNodesFromMotion(jbMatrix* world, const jbModel* model, const jbMotion* motion, float time,
                           const jbMatrix* base);
void jbEvalNodesFromMotionAt(jbMatrix* world, const jbModel* model, const jbMatrix* base, const jbMotion* motion,
                             float localTime);
void jbEvalNodeFromMotion(jbMatrix* out, const jbModel* model, int node, const jbMotion* motion, float time,
                          const jbMatrix* base);
// Applies node n's animated local transform to m; returns the next channel cursor.
int32_t jbNodeLocalFromMotion(jbMatrix* m, int32_t* hide, const jbMatrix* base, const jbNode* node, int n,
                              const jbMotion* motion, int32_t cursor, float localTime);
// One node's animated values; flags[0..2] = translation, rotation (1 angles, 2 quaternion), scale.
int32_t jbNodeTRSFromMotion(int32_t flags[3], jbVector* t, jbVector* s, jbQuat* q, jbQuat* restInverse,
                            const jbNode* node, int n, const jbMotion* motion, int32_t cursor, float localTime);
void jbHideNodesFromMotion(uint32_t* drawFlags, const jbMotion* motion, float time);
int jbSampleTranslationChannel(const jbMotionChannel* ch, float time, jbVector* t);
int jbSampleScaleChannel(const jbMotionChannel* ch, float time, jbVector* s);
// 1 angles written, 2 quaternion written, 0 nothing.
int jbSampleRotationChannel(const jbMotionChannel* ch, float time, int32_t angles[3], jbQuat* q, uint32_t order);
int jbSampleUserChannel(jbChannelCallbackRecord* record, const jbMotionChannel* ch, float time);
int jbSampleScalarChannel(const jbMotionChannel* ch, float time, float* out);
int32_t jbSampleHideChannel(const jbMotionChannel* ch, float time);
float jbSetEndTolerance(float value);
float jbGetEndTolerance();
jbChannelCallback jbSetChannelCallback(jbChannelCallback fn);
jbChannelCallback jbGetChannelCallback();

// ---- pose arrays ------------------------------------------------------------------------------------------
struct alignas(16) jbNodePose {
    jbVector translation;
    float pad0;
    jbQuat rotation;
    jbVector scale;
    float pad1;
};
static_assert(sizeof(jbNodePose) == 48 && offsetof(jbNodePose, rotation) == 16 && offsetof(jbNodePose, scale) == 32);

void jbSetPoseRest(jbNodePose* pose, const jbModel* model);
void jbSetNodePoseRest(jbNodePose* pose, const jbModel* model, int node);
void jbSetPoseFromMotion(jbNodePose* pose, const jbModel* model, const jbMotion* motion, float time);
void jbSetNodePoseFromMotion(jbNodePose* pose, const jbModel* model, int node, const jbMotion* motion, float time);
void jbBlendPoses(jbNodePose* out, const jbNodePose* a, const jbNodePose* b, int count, float w); // w 0 = a
// A pose source with its parameter, applied to an object's sampled motion. Nothing says what a
// source does to the samples, so they pass from in to out unchanged (out may be in): a source
// leaves the motion's pose as it was sampled.
void jbApplyPose(const jbNodePose* in, jbNodePose* out, const jbModel* model, const void* pose, int32_t parameter,
                 int32_t zero);
// Modes: 0 replace, 1 additive translation, 2 additive per component. out may be base.
void jbApplyMotionToPose(jbNodePose* out, const jbNodePose* base, const jbModel* model, const jbMotion* motion,
                         float time, int mode);
void jbApplyMotionToNodePose(jbNodePose* out, const jbNodePose* base, const jbModel* model, int node,
                             const jbMotion* motion, float time, int mode);

// ---- inverse kinematics ------------------------------------------------------------------------------------
// j: in the root's parent world, out the root's world; a, b: the root's and middle joint's locals
// (scratch); k: out the middle joint's world; e: in the target in its translation, out the effector.
void jbSolveIKOneBone(jbMatrix* j, jbMatrix* a, jbMatrix* e, float length);
void jbSolveIKTwoBone(jbMatrix* j, jbMatrix* a, jbMatrix* k, jbMatrix* b, jbMatrix* e, float length1, float length2,
                      int bend);
void jbIKOneBoneFromPose(jbMatrix* j, jbMatrix* e, const jbModel* model, const jbNodePose* pose, const jbMatrix* base,
                         int root);
void jbIKTwoBoneFromPose(jbMatrix* j, jbMatrix* k, jbMatrix* e, const jbModel* model, const jbNodePose* pose,
                         const jbMatrix* base, int root);
void jbIKOneBoneFromMotion(jbMatrix* world, const jbModel* model, const jbMatrix* base, int root, int32_t cursor,
                           const jbMotion* motion, float localTime);
void jbIKTwoBoneFromMotion(jbMatrix* world, const jbModel* model, const jbMatrix* base, int root, int32_t cursor,
                           const jbMotion* motion, float localTime);
void jbTriangleCosines(float* cos1, float* sin1, float* cos2, float* sin2, float a, float b, float c);
void jbTriangleCosSin(float* s, float* c, float a, float b, float c2);
void jbAimMatrixX(jbMatrix* m, const jbVector* dir);
