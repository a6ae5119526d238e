// jbcamera.h -- cameras: descriptions of the four aiming kinds, view and projection matrices from
// them, the camera record and its moves, and camera motions that animate a description
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

struct jbMotion;
struct jbMotionChannel;

// Description kinds: how the camera is aimed.
inline constexpr uint32_t kJbCameraTargetRoll = 255;    // at a target, with a roll angle
inline constexpr uint32_t kJbCameraTargetUp = 383;      // at a target, with an up vector
inline constexpr uint32_t kJbCameraTargetUpPoint = 639; // at a target, up toward a point
inline constexpr uint32_t kJbCameraAngles = 3135;       // by three rotation angles

// A description: the kind and its data block (layouts below, little-endian 4-byte fields).
struct jbCameraDesc {
    uint32_t kind;
    void* data;
};

// The first 32 bytes of every kind.
//  off  field
//    0  word copied unchanged into the camera record
//    4  vertical field of view (16-bit angle units)
//    8  aspect ratio
//   12  near clip distance
//   16  far clip distance
//   20  position x, y, z
struct jbCameraHead {
    uint32_t word;
    int32_t fov;
    float aspect;
    float nearClip;
    float farClip;
    jbVector position;
};
static_assert(sizeof(jbCameraHead) == 32 && offsetof(jbCameraHead, position) == 20);

// Kind 255 (48 bytes): +32 target, +44 roll (16-bit angle units).
struct jbCameraRollData {
    jbCameraHead head;
    jbVector target;
    int32_t roll;
};
// Kinds 383 and 639 (56 bytes): +32 target, +44 up vector (383) or up point (639).
struct jbCameraUpData {
    jbCameraHead head;
    jbVector target;
    jbVector up;
};
// Kind 3135 (48 bytes): +32 rotation order (0 X-Y-Z, 1 X-Z-Y, 4 Z-X-Y: the order the camera is
// turned in), +36 angles about X, Y, Z.
struct jbCameraAngleData {
    jbCameraHead head;
    uint32_t order;
    int32_t angles[3];
};
static_assert(sizeof(jbCameraRollData) == 48 && offsetof(jbCameraRollData, roll) == 44);
static_assert(sizeof(jbCameraUpData) == 56 && offsetof(jbCameraUpData, up) == 44);
static_assert(sizeof(jbCameraAngleData) == 48 && offsetof(jbCameraAngleData, angles) == 36);

// The camera record the camera objects keep (14 words): the head, the target and a unit up
// vector (kind 383 keeps its up vector as given).
struct jbCameraRecord {
    jbCameraHead head;
    jbVector target;
    jbVector up;
};
static_assert(sizeof(jbCameraRecord) == 56);

// Data size of a kind: 48 for 255 and 3135, 56 for every other kind.
int32_t jbCameraDescSize(uint32_t kind);

// ---- matrices ----------------------------------------------------------------------------------------------
// View matrices (world to camera; the camera looks along -Z with +Y up). The element layout:
// 0, 4, 8 = X axis; 1, 5, 9 = Y; 2, 6, 10 = Z; 12-14 = -(axis . position).
void jbCameraSetFromDesc(jbCameraRecord* record, const jbCameraDesc* desc);
void jbViewMatrixFromDesc(jbMatrix* out, const jbCameraDesc* desc); // other kinds: out untouched
void jbProjectionFromDesc(jbMatrix* out, const jbCameraDesc* desc); // other kinds: all four values 0
void jbViewMatrixLookAtRoll(jbMatrix* out, const jbCameraRollData* data);
void jbViewMatrixLookAtUp(jbMatrix* out, const jbCameraUpData* data);
void jbViewMatrixLookAtUpPoint(jbMatrix* out, const jbCameraUpData* data);
// Orders other than 0, 1 and 4 are built as order 0.
void jbViewMatrixFromAngles(jbMatrix* out, const jbCameraAngleData* data);
void jbViewMatrixFromAxes(jbMatrix* out, const jbVector* position, const jbVector* x, const jbVector* y,
                          const jbVector* z);

// ---- moves on a camera record (P position, T target, U up, F = T - P) ---------------------------------------
void jbCameraLocalToWorld(jbVector* out, const jbCameraRecord* record, float a, float b, float c);
void jbCameraMoveLocal(jbCameraRecord* record, float a, float b, float c);
void jbCameraOrbitY(jbCameraRecord* record, int32_t angle);     // P about the vertical through T
void jbCameraOrbitPitch(jbCameraRecord* record, int32_t angle); // P and U about (P - T) x U
void jbCameraOrbitUp(jbCameraRecord* record, int32_t angle);    // P about U through T
void jbCameraPan(jbCameraRecord* record, int32_t angle);        // T about -U through P
void jbCameraTilt(jbCameraRecord* record, int32_t angle);       // T about F x U through P
void jbCameraRoll(jbCameraRecord* record, int32_t angle);       // U about F
// Distance moves; a zero length between the two points moves nothing.
void jbCameraDolly(jbCameraRecord* record, float distance);      // P toward T
void jbCameraPullTarget(jbCameraRecord* record, float distance); // T toward P
void jbCameraWalk(jbCameraRecord* record, float distance);       // P toward T, horizontally

// ---- camera motions ------------------------------------------------------------------------------------------
// Motion flag of a camera motion.
inline constexpr uint32_t kJbMotionCameraFlag = 0x2;

// Channel targets of a camera motion (the first matching group decides, in this order).
inline constexpr uint32_t kJbCamTargetPosition = 0x700;
inline constexpr uint32_t kJbCamTargetAngles = 0x7800;
inline constexpr uint32_t kJbCamTargetTarget = 0x1C0000; // x 0x40000, y 0x80000, z 0x100000
inline constexpr uint32_t kJbCamTargetFov = 0x10000000;
inline constexpr uint32_t kJbCamTargetRoll = 0x200000;
inline constexpr uint32_t kJbCamTargetUpPoint = 0x1C00000;  // x 0x400000, y 0x800000, z 0x1000000
inline constexpr uint32_t kJbCamTargetUpVector = 0xE000000; // x 0x2000000, y 0x4000000, z 0x8000000
inline constexpr uint32_t kJbCamTargetNear = 0x20000000;
inline constexpr uint32_t kJbCamTargetFar = 0x40000000;
inline constexpr uint32_t kJbCamTargetAspect = 0x80000000;

// An animated description: the description, whose data points at its own storage.
struct jbAnimCameraDesc {
    jbCameraDesc desc;
    uint32_t storage[14]; // the largest description, 56 bytes
};

// Copies the base and, for a camera motion playing at the frame, applies its channels.
void jbCameraDescFromMotion(jbAnimCameraDesc* out, const jbCameraDesc* base, const jbMotion* motion, float frame);
// Base values from in, results written to out's data (of in's kind); time is motion-local.
void jbCameraApplyMotion(jbCameraDesc* out, const jbCameraDesc* in, const jbMotion* motion, float time);
// One channel at a time, without the active-range test; 1 when something was written.
int jbEvalChannelVec3(const jbMotionChannel* ch, float time, float out[3]);
int jbEvalChannelAngle(const jbMotionChannel* ch, float time, int32_t* out);
int jbEvalChannelFloat(const jbMotionChannel* ch, float time, float* out);
