// effects.cpp -- the list of this folder's effect module types: particle emitters, streaks and
// trails
#include "anim/modules/internal/animators.h"

namespace {

const AnimModuleFactory kFactories[] = {
    {AnimQuadEmitter_Create, [] { return 101u; }},    // "MPBE"
    {AnimStreakEmitter_Create, [] { return 102u; }},  // "MPBE"
    {AnimPointEmitter_Create, [] { return 103u; }},   // "MPBP"
    {AnimTrailEmitter_Create, [] { return 105u; }},   // "MPBT"
    {AnimNodeEmitter_Create, [] { return 106u; }},    // "MPBN"
    {AnimEdgeTrail_Create, [] { return 120u; }},      // "MBBT"
    {AnimCameraTrail_Create, [] { return 122u; }},    // "MBBT"
    {AnimLensFlare_Create, [] { return 613u; }},      // "MLFL"
    {AnimResourceSelect_Create, [] { return 230u; }}, // "MMDS"
    {AnimClipSequence_Create, [] { return 500u; }},   // "MMTS"
    {AnimMotionSequence_Create, [] { return 501u; }}, // "MMT2"
    {AnimMotionTime_Create, [] { return 502u; }},     // "MBMT"
    {AnimInstanceMatrix_Create, [] { return 617u; }}, // "SMDM"
};

} // namespace

const AnimModuleFactory* AnimParticleEmitters_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
