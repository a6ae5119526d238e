// effects_testing.h -- the post effects (filter and glare) with the systems they draw through
// (objects, animation runtime, draw layers, cameras), brought up for a test and down in reverse
#pragma once

#include "anim/core/registry.h"
#include "framework/task/pntask.h"
#include "graphics/hyobjects.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/render.h"

namespace rendertest {

struct EffectsRig {
    EffectsRig(bool filter, bool glare)
    {
        HyObjManagerCreate(nullptr);
        AnimSystem_Init();
        AnimTex_CreateRegistry();
        DrawLayer_Create();
        CameraMgr_Create();
        if (filter) {
            PostFilter_Create(&root);
            PostFilter_Rebuild();
        }
        if (glare) {
            Glare_Create(&root);
            Glare_Rebuild();
        }
    }
    ~EffectsRig()
    {
        delete Glare_Get();
        delete PostFilter_Get();
        CameraMgr_Destroy();
        DrawLayer_Destroy();
        AnimTex_DestroyRegistry();
        AnimSystem_Final();
        HyObjManagerDestroy();
    }
    PnTaskSystem tasks;
    PnTask root{&tasks};
};

} // namespace rendertest
