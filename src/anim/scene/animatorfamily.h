// animatorfamily.h -- the animator module family: type ids, the factory pairs the start-up
// registers, the parameter conventions the types share, the speed receiver (650) and the node
// light (373)
//
// Every type is a CAnimModule made by its create function (env, layer argument, object slot) and
// named by its type-id function. A create function fails only when memory runs out; data the
// type cannot use disables the module (flag 0x02) and it stays in the chain doing nothing.
// Shared conventions, besides the base's clock modes (CAnimModule::GetTime), apply modes
// (Anim_PlaceByMode) and texture references (CAnimModule::GetResource/GetResourceCount):
// random modes, parameter blocks read only inside the scene data, and key lists.
#pragma once

#include <cstdint>

#include "anim/core/module.h"

// Type ids (the registry keys the scene's module records store).
enum : uint32_t {
    ANIMMOD_TYPE_TRANSLATE_OFFSET = 0,          // "MTNO"
    ANIMMOD_TYPE_TRANSLATE_VELOCITY = 1,        // "MTAD"
    ANIMMOD_TYPE_TRANSLATE_ACCEL = 2,           // "MTAX"
    ANIMMOD_TYPE_TRANSLATE_RANDOM_OFFSET = 3,   // "TRNO"
    ANIMMOD_TYPE_TRANSLATE_RANDOM_VELOCITY = 4, // "TRAD"
    ANIMMOD_TYPE_TRANSLATE_RANDOM_ACCEL = 5,    // "TRAX"
    ANIMMOD_TYPE_TRANSLATE_SINE = 6,            // "MTSI"
    ANIMMOD_TYPE_TRANSLATE_RANDOM_SINE = 7,     // "TRSI"
    ANIMMOD_TYPE_TRANSLATE_KEYS = 8,            // "MTGO"
    ANIMMOD_TYPE_TRANSLATE_SPLINE = 9,          // "MTSP"
    ANIMMOD_TYPE_TRANSLATE_VELOCITY_KEYS = 10,  // "MTAG"
    ANIMMOD_TYPE_TRANSLATE_RANDOM_KEYS = 11,    // "MTGO"
    ANIMMOD_TYPE_TRAIL_STRIP = 121,             // "MPBE"
    ANIMMOD_TYPE_FACE_CAMERA = 150,             // "MTCM"
    ANIMMOD_TYPE_TEXTURE_IMAGE_SEQUENCE = 250,  // "MTSA"
    ANIMMOD_TYPE_TEXTURE_CELL_SEQUENCE = 251,   // "MTPA"
    ANIMMOD_TYPE_TEXTURE_IMAGE_RUN = 253,       // "MTAE"
    ANIMMOD_TYPE_TEXTURE_CELL_RUN = 254,        // "MTPE"
    ANIMMOD_TYPE_TEXTURE_SEQUENCE = 255,        // "MTLA"
    ANIMMOD_TYPE_TEXTURE_SELECT = 256,          // "MTXS"
    ANIMMOD_TYPE_TEX_OFFSET_BY_CAMERA = 300,    // "UVCD"
    ANIMMOD_TYPE_TEX_SCROLL = 301,              // "MUVN"
    ANIMMOD_TYPE_TEX_SWING = 302,               // "MUVS"
    ANIMMOD_TYPE_TEX_OFFSET_INPUT = 303,        // "MUVS"
    ANIMMOD_TYPE_NODE_LIGHT = 373,              // "MSLD"
    ANIMMOD_TYPE_RIBBON = 600,                  // "MTHU"
    ANIMMOD_TYPE_COLOR_QUAD = 611,              // "MPBE"
    ANIMMOD_TYPE_SPEED_INPUT = 650,             // "MTRN"
    ANIMMOD_TYPE_WRAP_AROUND_CAMERA = 810001,   // "TRSR"
};

// A create function's work: the object from the runtime heap (null when it is full) with its tag;
// `args` is what the type's constructor takes after the runtime's three arguments.
template <typename T, typename... A>
CAnimModule* AnimModule_Make(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node, uint32_t tag, A... args)
{
    T* m = new T(env, layerArg, node, args...);
    if (m) {
        m->m_tag = tag;
    }
    return m;
}

// The family's factory pairs built so far, for the runtime's start-up to register.
const AnimModuleFactory* AnimAnimators_GetFactories(uint32_t* count);

// Random modes: 0 the random byte table at the seed (the module-local time truncated, plus the
// instance's spawn index), 1 the same with the layer clock, 2 rand() drawn once, 3 as 2 and drawn
// again every frame while the step is non-zero (the type's business). A quantity between lo and
// hi, k its place in the type's draw order; any other mode gives 0.
float AnimModule_Draw(const CAnimModule* m, int32_t mode, uint32_t k, float lo, float hi);

// Parameter blocks and the lists they point at have no size of their own: a type reads only
// what lies inside the scene data. The bytes of the block inside it (0 without a block):
uint32_t AnimModule_ParamBytes(const CAnimModule* m);
// Whether bytes at p lie inside the module's scene data.
bool AnimModule_InData(const CAnimModule* m, const void* p, uint32_t bytes);

// A key list that a parameter word points at: an entry count, then a table of entry pointers;
// each entry's second word points at the key's fields.
struct AnimKeyList {
    uint32_t count;
    const uint32_t* const* entries;
};
// The entry count, or 0 when the list or its table reaches outside the scene data.
uint32_t AnimModule_KeyCount(const CAnimModule* m, const AnimKeyList* list);
// The fields of key i when the entry and `bytes` of fields lie inside the scene data, else null.
const void* AnimModule_Key(const CAnimModule* m, const AnimKeyList* list, uint32_t i, uint32_t bytes);

// The speed receiver: the sum of the inputs fed since the last step becomes the instance's speed
// (a negative sum leaves it alone); going away, the instance loses its speed.
CAnimModule* AnimSpeedInput_Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
uint32_t AnimSpeedInput_Type();

// The node light: every update inside its window a free view slot of the current layer root
// becomes a light of kind 2 at the node's position, coloured by the node or by its parameters:
//   off size field
//     0   4   not read
//     4   4   non-zero: the node's colour
//     8  12   red, green, blue otherwise (alpha 0)
CAnimModule* AnimNodeLight_Create(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node);
uint32_t AnimNodeLight_Type();
