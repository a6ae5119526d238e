// vbda_fuzz.cpp -- scene data blocks: the check and fix-up, a walk of every table the players
// follow, then every scene played for a few frames by a track with the runtime's module types
// and quad objects. A block is either refused untouched or every pointer in it stays inside it.
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "anim/core/spritequad.h"
#include "anim/core/track.h"
#include "anim/modules/animmodules.h"
#include "anim/scene/animatorfamily.h"
#include "anim/scene/animdata.h"
#include "anim/scene/pof0.h"
#include "tools/anim/animwriter.h"

namespace {

CSpriteBase* MakeQuad(const AnimNodeRecord*) { return new CSpriteQuad(); }

// The runtime and its registries, made once for the whole run.
struct Runtime {
    Runtime() : scope(16u << 20)
    {
        handlers = new CAnimHandlerRegistry();
        Anim_SetHandlerRegistry(handlers);
        nodes = new CAnimNodeRegistry(4096);
        nodes->Add(MakeQuad, [] { return 8u; });
        nodes->Add(MakeQuad, [] { return 0u; });
        Anim_SetNodeRegistry(nodes);
        modules = new CAnimModuleRegistry();
        Anim_RegisterModule(modules, AnimBgColour_Create, AnimBgColour_Type);
        uint32_t n = 0;
        const AnimModuleFactory* family = AnimAnimators_GetFactories(&n);
        Anim_RegisterModules(modules, family, n);
        const AnimModuleFactory* values = AnimModules_GetFactories(&n);
        Anim_RegisterModules(modules, values, n);
        Anim_SetModuleRegistry(modules);
    }
    AnimRuntimeScope scope;
    CAnimHandlerRegistry* handlers;
    CAnimNodeRegistry* nodes;
    CAnimModuleRegistry* modules;
};

void Play(void* block, uint32_t size)
{
    static Runtime runtime;
    srand(1);
    CAnimDataSet* set = new CAnimDataSet(block, size);
    if (set == nullptr) {
        return;
    }
    const uint32_t scenes = set->GetSceneCount() < 4 ? set->GetSceneCount() : 4;
    for (uint32_t s = 0; s < scenes; ++s) {
        CAnimTrack* track = new CAnimTrack(1.0f);
        if (track && track->Bind(set, static_cast<int32_t>(s), nullptr, nullptr)) {
            for (int frame = 0; frame < 12; ++frame) {
                track->Update(frame == 5 ? 0.001f : 1.0f);
                track->Draw();
                track->Step();
            }
        }
        delete track;
    }
    delete set;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size > (1u << 24)) {
        return 0;
    }
    // The loader hands the runtime a word-aligned copy of the file.
    void* block = malloc(size ? size : 1);
    memcpy(block, data, size);
    if (AnimData_Fixup(block, static_cast<uint32_t>(size))) {
        volatile uint32_t sink = AnimScene_WalkAll(block);
        (void)sink;
        // A second fix-up finds the block done and changes nothing.
        AnimData_Fixup(block, static_cast<uint32_t>(size));
        Play(block, static_cast<uint32_t>(size));
        Anim_ForgetFixed(block);
    } else if (memcmp(block, data, size) != 0) {
        abort(); // a refused block must be left as it came
    }
    free(block);
    return 0;
}
