// animmodules.cpp -- the one list of this folder's module types, in type-number order
#include "anim/modules/animmodules.h"

#include <vector>

#include "anim/modules/internal/animators.h"

// Joins the factory tables of eleven module groups into one contiguous array, which the caller
// reads through the returned pointer and the number written to count.
const AnimModuleFactory* AnimModules_GetFactories(uint32_t* count)
{
    // Built on the first call only; later calls reuse it, so the returned pointer stays valid
    // until static destruction.
    static const std::vector<AnimModuleFactory> all = [] {
        std::vector<AnimModuleFactory> v;
        for (auto list :
             {AnimTransformAnimators_GetFactories, AnimColourModules_GetFactories, AnimSceneModules_GetFactories,
              AnimParamAnimators_GetFactories, AnimParticleEmitters_GetFactories, AnimPlacementModules_GetFactories}) {
            uint32_t n = 0;
            const AnimModuleFactory* f = list(&n);
            // Entries are copied in list order with no sorting or duplicate check, so a type
            // number in two lists would appear twice.
            v.insert(v.end(), f, f + n);
        }
        // The animator family's types of this folder.
        for (auto list :
             {AnimTranslationAnimators_GetFactories, AnimTexturePatterns_GetFactories,
              AnimTexCoordAnimators_GetFactories, AnimCameraPlacers_GetFactories, AnimGeometryEffects_GetFactories}) {
            uint32_t n = 0;
            const AnimModuleFactory* f = list(&n);
            v.insert(v.end(), f, f + n);
        }
        return v;
    }();
    *count = static_cast<uint32_t>(all.size());
    return all.data();
}
