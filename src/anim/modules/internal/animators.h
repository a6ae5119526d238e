// animators.h -- the factory lists of this folder's files, joined by AnimModules_GetFactories
#pragma once

#include <cstdint>

#include "anim/core/module.h"

// Declares the getters that hand out lists of module factories, and the create functions that such
// lists point to. The particle and geometry getters write the entry count through count without a
// null check and return a static constant array, so the caller must pass a valid pointer and must
// not free the result.
const AnimModuleFactory* AnimTransformAnimators_GetFactories(uint32_t* count); // 20-31, 40-50
const AnimModuleFactory* AnimColourModules_GetFactories(uint32_t* count);      // 200-207
const AnimModuleFactory* AnimSceneModules_GetFactories(uint32_t* count);       // camera, fog, freeze, empty, roll
const AnimModuleFactory* AnimParamAnimators_GetFactories(uint32_t* count);     // 700-712
// The list holds thirteen entries: besides the numbers at the right it carries 230, 500 to 502,
// 613 and 617.
const AnimModuleFactory* AnimParticleEmitters_GetFactories(uint32_t* count);   // 101-103, 105, 106, 120, 122
// Stored in the particle list beside a function that returns 101; that pairing, not the
// declaration order here, gives the type its number. The signature must stay the same as its
// neighbours' so that one factory table can hold them all.
CAnimModule* AnimQuadEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimPointEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimNodeEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimStreakEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimCameraTrail_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimEdgeTrail_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimTrailEmitter_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimLensFlare_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimClipSequence_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimMotionSequence_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimMotionTime_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimResourceSelect_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
CAnimModule* AnimInstanceMatrix_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n);
const AnimModuleFactory* AnimPlacementModules_GetFactories(uint32_t* count); // 60-63, 370

// The animator family's types.
const AnimModuleFactory* AnimTranslationAnimators_GetFactories(uint32_t* count); // 0-11
const AnimModuleFactory* AnimTexturePatterns_GetFactories(uint32_t* count);      // 250-256
const AnimModuleFactory* AnimTexCoordAnimators_GetFactories(uint32_t* count);    // 300-303
const AnimModuleFactory* AnimCameraPlacers_GetFactories(uint32_t* count);        // 150, 810001
// Type 121 is listed here, while 120 and 122 come from the particle list.
const AnimModuleFactory* AnimGeometryEffects_GetFactories(uint32_t* count);      // 121, 600, 611
