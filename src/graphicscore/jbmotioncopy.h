// jbmotioncopy.h -- motions of lights and materials: animated copies of a light description and of
// a model's material records, evaluated per frame while the model data stays untouched
#pragma once

#include <cstddef>
#include <cstdint>

#include "graphicscore/jblight.h"
#include "graphicscore/jbmotion.h"

// ==== light motion =========================================================================================

// A light in light data: its kind and its description.
struct jbLightEntry {
    uint32_t kind;
    const jbLightDesc* desc;
};

// An animated light (176 bytes): used like a light entry; desc always points at copy.
struct jbAnimLight {
    uint32_t kind;
    jbLightDesc* desc;
    uint32_t copy[42];
};
static_assert(sizeof(jbAnimLight) == 176);

// Motion flag of a light motion.
inline constexpr uint32_t kJbMotionLight = 0x4;

// Channel targets of a light motion (the first group with a bit decides, in this order).
inline constexpr uint32_t kJbLightTargetColor = 0xE00000; // r 0x200000, g 0x400000, b 0x800000
inline constexpr uint32_t kJbLightTargetIntensity = 0x2000000;
inline constexpr uint32_t kJbLightTargetVector = 0x700;     // direction (kind 1) or position
inline constexpr uint32_t kJbLightTargetStart = 0x4000000;  // fall-off start
inline constexpr uint32_t kJbLightTargetEnd = 0x8000000;    // fall-off end
inline constexpr uint32_t kJbLightTargetTarget = 0x1C0000;  // x 0x40000, y 0x80000, z 0x100000
inline constexpr uint32_t kJbLightTargetInner = 0x10000000; // angle keys: 0x8 32-bit, 0x10 16-bit
inline constexpr uint32_t kJbLightTargetOuter = 0x20000000;
inline constexpr uint32_t kJbLightTargetAngles = 0x7800;
inline constexpr uint32_t kJbLightTargetFurther1 = 0x40000000;
inline constexpr uint32_t kJbLightTargetFurther2 = 0x80000000;

// Copies the light's description and, for a light motion playing at the time, animates the copy.
void jbEvalLightMotion(jbAnimLight* out, const jbLightEntry* light, const jbMotion* motion, float time);
// Animates a copy already made at a motion-local time; values are read from the light itself.
void jbEvalLightMotionAt(jbAnimLight* out, const jbLightEntry* light, const jbMotion* motion, float time);
void jbEvalLightMotionAtB(jbAnimLight* out, const jbLightEntry* light, const jbMotion* motion, float time);

// ==== material motion ======================================================================================

// A material motion: flags & 0x1F exactly 0x10. Channel index words hold the material index in
// the low 16 bits and the stage index in the high 16 bits.
inline constexpr uint32_t kJbMotionMaterial = 0x10;

// Bytes for the copy of a model made for a motion (or for any motion when null).
size_t jbMaterialCopySize(const jbModel* model, const jbMotion* motion);
// Builds the copy in memory of that size: the model's head and material table, with duplicates
// of the material records the motion animates (all of them without a motion). The copy is a model
// record of its own, drawn like the model.
jbModel* jbMakeMaterialCopy(void* memory, const jbModel* model, const jbMotion* motion);
// Restores the animated fields from the model, then writes the motion's values at the time.
void jbEvalMaterialMotion(jbModel* copy, const jbModel* model, const jbMotion* motion, float time);

// One channel at a motion-local time (mapped through the channel's own range); 1 when written.
int jbSampleMaterialFloat(float* out, const jbMotionChannel* ch, float time);
int jbSampleMaterialVec3(float out[3], const jbMotionChannel* ch, float time);
int jbSampleMaterialVec2(float out[2], const jbMotionChannel* ch, float time);
int jbSampleMaterialTexIndex(int32_t* out, const jbMotionChannel* ch, float time);
int jbSampleMaterialWord(uint32_t* out, const jbMotionChannel* ch, float time);
