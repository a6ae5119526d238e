// jbsampler.h -- keyframe samplers: key layouts and the family of step, linear, Bezier, Hermite and
// quaternion samplers that every animated value of the graphics core is read through
#pragma once

#include <cstdint>

#include "graphicscore/jbquat.h"

struct jbMotionChannel;

// A key's 32-bit value, read as the sampler's type.
union jbKeyWord {
    float f;
    int32_t i;
    uint32_t u;
};

// Key layouts (sorted by time, ascending).
struct jbKeyF1 { // 8
    float time;
    jbKeyWord value;
};
struct jbKeyF2 { // 12
    float time;
    float a, b;
};
struct jbKeyF3 { // 16: floats, or i32 for the integer sampler
    float time;
    jbKeyWord x, y, z;
};
struct jbKeyFH { // 16: tangents in value units per time unit
    float time;
    jbKeyWord value;
    float inTangent, outTangent;
};
struct jbKeyFB { // 24: handles are offsets from their own key
    float time;
    jbKeyWord value;
    float inTime, inValue, outTime, outValue;
};
struct jbKeyFQ { // 20
    float time;
    jbQuat q;
};
struct jbKeyFE { // 16: 16-bit angle units
    float time;
    int32_t x, y, z;
};
struct jbKeyS1 { // 4
    int16_t time;
    int16_t value;
};
struct jbKeySH { // 12
    int16_t time;
    int16_t value;
    float inTangent, outTangent;
};
struct jbKeyS3 { // 8
    int16_t time;
    int16_t x, y, z;
};
static_assert(sizeof(jbKeyF1) == 8 && sizeof(jbKeyF2) == 12 && sizeof(jbKeyF3) == 16 && sizeof(jbKeyFH) == 16);
static_assert(sizeof(jbKeyFB) == 24 && sizeof(jbKeyFQ) == 20 && sizeof(jbKeyFE) == 16);
static_assert(sizeof(jbKeyS1) == 4 && sizeof(jbKeySH) == 12 && sizeof(jbKeyS3) == 8);

// Every sampler takes (keys, count, time, out). Before the first key the first segment is
// extrapolated; at and after the last key its value holds. A count of 0 writes nothing.
void jbSampleWordStep(const jbKeyF1* k, uint32_t n, float time, void* out); // one 32-bit word
void jbSampleFloatLinear(const jbKeyF1* k, uint32_t n, float time, float* out);
void jbSampleFloatBezier(const jbKeyFB* k, uint32_t n, float time, float* out);
void jbSampleFloatHermite(const jbKeyFH* k, uint32_t n, float time, float* out);
void jbSampleIntLinear(const jbKeyF1* k, uint32_t n, float time, int32_t* out);
void jbSampleUIntLinear(const jbKeyF1* k, uint32_t n, float time, uint32_t* out);
void jbSampleIntBezier(const jbKeyFB* k, uint32_t n, float time, int32_t* out);
void jbSampleIntHermite(const jbKeyFH* k, uint32_t n, float time, int32_t* out);
// 1 and the word, or 0 and 0 once the time is past the key's time plus the end tolerance.
int jbSampleHeldStep(const jbKeyF1* k, uint32_t n, float time, void* out);
void jbSampleFrameStep(const jbKeyF1* k, uint32_t n, float time, void* out);
void jbSampleVec2Step(const jbKeyF2* k, uint32_t n, float time, float out[2]);
void jbSampleVec2Linear(const jbKeyF2* k, uint32_t n, float time, float out[2]);
void jbSampleVec3Step(const jbKeyF3* k, uint32_t n, float time, void* out); // three words
void jbSampleVec3Linear(const jbKeyF3* k, uint32_t n, float time, float out[3]);
void jbSampleIntVec3Linear(const jbKeyF3* k, uint32_t n, float time, int32_t out[3]);
void jbSampleQuatStep(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out);
void jbSampleQuatBlend(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out);
void jbSampleQuatNlerp(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out);
void jbSampleQuatSquad(const jbKeyFQ* k, uint32_t n, float time, jbQuat* out);
// Euler samplers: order 0x100 XZY, 0x400 ZXY, anything else XYZ.
void jbSampleEulerBlend(const jbKeyFE* k, uint32_t n, float time, jbQuat* out, uint32_t order);
void jbSampleEulerNlerp(const jbKeyFE* k, uint32_t n, float time, jbQuat* out, uint32_t order);
void jbSampleEulerSquad(const jbKeyFE* k, uint32_t n, float time, jbQuat* out, uint32_t order);
void jbSampleShortStep(const jbKeyS1* k, uint32_t n, float time, int16_t* out);
void jbSampleShortLinear(const jbKeyS1* k, uint32_t n, float time, int16_t* out); // the short way round
void jbSampleShortHermite(const jbKeySH* k, uint32_t n, float time, int16_t* out);
void jbSampleShortVec3Step(const jbKeyS3* k, uint32_t n, float time, int16_t out[3]);
void jbSampleShortVec3Linear(const jbKeyS3* k, uint32_t n, float time, int16_t out[3]);
void jbSampleShortEulerBlend(const jbKeyS3* k, uint32_t n, float time, jbQuat* out, uint32_t order);
void jbSampleShortEulerNlerp(const jbKeyS3* k, uint32_t n, float time, jbQuat* out, uint32_t order);
void jbSampleShortEulerSquad(const jbKeyS3* k, uint32_t n, float time, jbQuat* out, uint32_t order);
// The curve parameter of a Bezier segment at a time (the Bezier samplers' solver).
float jbBezierParameter(float t0, float outDt0, float t1, float inDt1, float time);

// Channel front ends: the sampler by the channel's kind & 0xE77; 1 when something was written.
int jbSampleChannelVecHigh(const jbMotionChannel* ch, float time, float out[3]); // target bits 0xE00000
int jbSampleChannelVecLow(const jbMotionChannel* ch, float time, float out[3]);  // target bits 0x1C0000
int jbSampleChannelFloat(const jbMotionChannel* ch, float time, float* out);
int jbSampleChannelAngle(const jbMotionChannel* ch, float time, int32_t* out); // 0x8 32-bit, 0x10 16-bit keys
