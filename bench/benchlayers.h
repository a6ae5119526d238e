// benchlayers.h -- the draw layers as the benchmarks aim them: one camera looking down -z and a
// 1024 x 768 screen for every layer
#pragma once

#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "render/layers/drawlayer.h"

namespace benchlayers {

// After DrawLayer_Create; the caller releases the camera.
inline HyCamera* Aim(HyScreen (&screens)[DRAWLAYER_COUNT])
{
    const jbVector eye = {0, 0, 0}, target = {0, 0, -1};
    auto* camera = new HyCamera(&eye, &target, 0);
    for (int32_t l = 0; l < DRAWLAYER_COUNT; l++) {
        screens[l].SetViewport(0, 0, 1024, 768);
        DrawLayer_Get(l)->m_pCamera = camera;
        DrawLayer_Get(l)->m_pScreen = &screens[l];
    }
    return camera;
}

// The same as the program aims its 2D layers: a flat camera (field of view 0, near 1, far 100),
// each screen centred.
inline HyCamera* AimFlat(HyScreen (&screens)[DRAWLAYER_COUNT])
{
    HyCamera* camera = Aim(screens);
    camera->SetFovy(0);
    camera->SetNear(1.0f);
    camera->SetFar(100.0f);
    for (HyScreen& s : screens) {
        s.SetCenter(512, 384);
    }
    return camera;
}

} // namespace benchlayers
