// jblight.h -- light records of the graphics objects, the eight fixed-function light slots, light
// descriptions and the light model sent to GL
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

// ==== light records =================================================================================

// The graphics objects' description of one light, 24 words.
//  off field                        off field
//    0 kind (low 8 bits)             44 colour RGBA
//    4 position xyz, w               60 intensity
//   20 target xyz, w                 64 specular RGBA
//   36 spot inner angle              80 fall-off start squared, end squared
//   40 spot outer angle              88 fall-off start, end
// A parallel light keeps its shining direction negated in the position words.
struct jbLightRecord {
    uint32_t kindWord;
    float position[4];
    float target[4];
    int32_t inner, outer;
    float color[4];
    float intensity;
    float specular[4];
    float startSq, endSq;
    float start, end;
};
static_assert(sizeof(jbLightRecord) == 96);
static_assert(offsetof(jbLightRecord, color) == 44 && offsetof(jbLightRecord, specular) == 64);

// Record kinds.
inline constexpr uint32_t kJbRecordAmbient = 0;
inline constexpr uint32_t kJbRecordParallel = 1;
inline constexpr uint32_t kJbRecordPoint = 2;
inline constexpr uint32_t kJbRecordParallelB = 3;
inline constexpr uint32_t kJbRecordPointB = 4;
inline constexpr uint32_t kJbRecordTarget = 7;

jbLightRecord* jbLightRecordSetType(jbLightRecord* r, int32_t type); // kind from the light-type code
int32_t jbLightRecordGetType(const jbLightRecord* r);

void jbLightRecordSetPosition(jbLightRecord* r, const jbVector* v);
void jbLightRecordSetDirection(jbLightRecord* r, const jbVector* d); // position = -d
void jbLightRecordSetTarget(jbLightRecord* r, const jbVector* v);
void jbLightRecordSetColor(jbLightRecord* r, const float color[4]);
void jbLightRecordSetColorB(jbLightRecord* r, const float color[4]);
void jbLightRecordSetColorC(jbLightRecord* r, const float color[4]);
void jbLightRecordSetSpecular(jbLightRecord* r, const float color[4]);
void jbLightRecordSetIntensity(jbLightRecord* r, float value);
void jbLightRecordSetInner(jbLightRecord* r, int32_t angle);
void jbLightRecordSetOuter(jbLightRecord* r, int32_t angle);
void jbLightRecordSetRange(jbLightRecord* r, float start, float end);
void jbLightRecordSetStart(jbLightRecord* r, float start);
void jbLightRecordSetEnd(jbLightRecord* r, float end);

void jbLightRecordGetPosition(jbVector4* out, const jbLightRecord* r);
void jbLightRecordGetDirection(jbVector4* out, const jbLightRecord* r);
void jbLightRecordGetTarget(jbVector4* out, const jbLightRecord* r);
void jbLightRecordGetColor(jbVector4* out, const jbLightRecord* r);
void jbLightRecordGetColorB(jbVector4* out, const jbLightRecord* r);
void jbLightRecordGetColorC(jbVector4* out, const jbLightRecord* r);
void jbLightRecordGetSpecular(jbVector4* out, const jbLightRecord* r);
float jbLightRecordGetIntensity(const jbLightRecord* r);
float jbLightRecordGetStart(const jbLightRecord* r);
float jbLightRecordGetEnd(const jbLightRecord* r);
int32_t jbLightRecordGetInner(const jbLightRecord* r);
int32_t jbLightRecordGetOuter(const jbLightRecord* r);

void jbLightRecordClear(jbLightRecord* r);
void jbLightRecordClearB(jbLightRecord* r);
int jbLightRecordCopy(jbLightRecord* dst, const jbLightRecord* src); // null source zeroes; 1

// Builders write into the caller's record (fields they do not name keep what it held) and return it.
jbLightRecord* jbLightRecordMakeParallel(jbLightRecord* r, float dx, float dy, float dz, const float color[4],
                                         const float specular[4]);
jbLightRecord* jbLightRecordMakePoint(jbLightRecord* r, float x, float y, float z, float start, float end,
                                      const float color[4], const float specular[4]);
jbLightRecord* jbLightRecordMakeAmbientDir(jbLightRecord* r, float dx, float dy, float dz, float red, float green,
                                           float blue);
jbLightRecord* jbLightRecordMakeColor(jbLightRecord* r, const float color[4]);
jbLightRecord* jbLightRecordMakeColorB(jbLightRecord* r, const float color[4]);

// ==== light slots ===================================================================================

inline constexpr int32_t JB_LIGHT_PARALLEL = 1;
inline constexpr int32_t JB_LIGHT_POINT = 2;
inline constexpr int32_t JB_LIGHT_SPOT = 4;
inline constexpr int32_t JB_LIGHT_SPOT_ANGLES = 8;
inline constexpr int32_t JB_LIGHT_PARALLEL_TARGET = 16;
inline constexpr int32_t JB_LIGHT_PARALLEL_ANGLES = 32;
inline constexpr int32_t JB_LIGHT_RAW = 0x10000;

inline constexpr int kJbLightSlots = 8;

struct jbLight {
    int32_t enabled;
    int32_t kind;
    float intensity; // exactly 1.0: colours sent as stored, else RGB scaled when sent
    float ambient[4], diffuse[4], specular[4];
    float direction[3]; // travel direction (parallel kinds) or spot axis
    float position[4];
    float target[3];
    int32_t rotationOrder;
    int32_t angles[3]; // 16-bit units
    int32_t inner, outer;
    float further[2]; // carried by kinds 16 and 32, not sent
    float fallOffStart, fallOffEnd;
    float spotExponent, spotCutoff; // cut-off in degrees
    float attenuation[3];           // constant, linear, quadratic
};

// Light description: the kind word, then a layout by kind (see the builders); at most 100 bytes.
struct jbLightDesc {
    uint32_t word[25];
};

// Values left for the shader generator by every jbApplyLights.
struct jbLightUniforms {
    int32_t numParallel, numPoint, numSpot;
    float pointFallOffEnd[4], pointFallOffScale[4];
    float spotFallOffEnd[4], spotFallOffScale[4], spotAngleScale[4];
};

void jbApplyLights();
void jbSetLightFromDesc(uint32_t slot, const jbLightDesc* desc, int32_t kind);
void jbEnableLight(uint32_t slot, int32_t flag);
void jbSetLightKind(uint32_t slot, int32_t kind);
void jbSetLightIntensity(uint32_t slot, float intensity);
void jbSetLightAmbient(uint32_t slot, float r, float g, float b);
void jbSetLightDiffuse(uint32_t slot, float r, float g, float b);
void jbSetLightDiffuseAlpha(uint32_t slot, float a);
void jbSetLightSpecular(uint32_t slot, float r, float g, float b);
void jbSetLightColor(uint32_t slot, float r, float g, float b);
void jbSetLightDirection(uint32_t slot, float x, float y, float z);
void jbSetLightPosition(uint32_t slot, float x, float y, float z);
void jbSetLightTarget(uint32_t slot, float x, float y, float z);
void jbSetLightRotation(uint32_t slot, int32_t order, int32_t ax, int32_t ay, int32_t az);
void jbSetLightSpotAngles(uint32_t slot, int32_t inner, int32_t outer);
void jbSetLightSpotParams(uint32_t slot, float exponent, float cutoff);
void jbSetLightFallOff(uint32_t slot, float start, float end);
void jbSetLightAttenuation(uint32_t slot, float constant, float linear, float quadratic);
void jbSetLightFurtherValues(uint32_t slot, float first, float second);
void jbSetLightModelAmbient(float r, float g, float b);
void jbSetLightViewMatrix(const jbMatrix* m); // null: identity
void jbInitLights();
int jbLightDescSize(uint32_t kind);

const jbLight* jbGetLight(uint32_t slot); // null for 8 or more
const jbLightUniforms* jbGetLightUniforms();

// Description builders: every field but the kind word.
void jbMakeParallelLightDesc(jbLightDesc* d, const float color[4], float intensity, const float direction[3]);
void jbMakePointLightDesc(jbLightDesc* d, const float color[4], float intensity, const float position[3], float start,
                          float end);
// values: four words stored as given at offset 48 (kind 4: inner and outer angle, then the fall-off
// start and end as float bits; kind 16: the two further values, then start and end).
void jbMakeTargetLightDesc(jbLightDesc* d, const float color[4], float intensity, const float position[3],
                           const float target[3], const uint32_t values[4]);
// values: four words at offset 52 (kind 8: inner, outer, start, end; kind 32: further values first).
void jbMakeAngleLightDesc(jbLightDesc* d, const float color[4], float intensity, const float position[3], int32_t order,
                          const int32_t angles[3], const uint32_t values[4]);
void jbMakeRawLightDesc(jbLightDesc* d, const float ambient[4], const float diffuse[4], const float specular[4],
                        const float position[4], const float spotDirection[3], float exponent, float cutoff,
                        float constant, float linear, float quadratic);
