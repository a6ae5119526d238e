// geometry.cpp -- the list of the geometry effects that draw through the quad node: the trail
// strip (121), the ribbon (600) and the colour-ramp quad (611)
#include "anim/modules/internal/geometry.h"
#include "anim/modules/internal/animators.h"

namespace {

const AnimModuleFactory kFactories[] = {
    {AnimTrailStrip_Create, [] { return 121u; }}, // "MPBE"
    {AnimRibbon_Create, [] { return 600u; }},     // "MTHU"
    {AnimColorQuad_Create, [] { return 611u; }},  // "MPBE"
};

} // namespace

const AnimModuleFactory* AnimGeometryEffects_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
