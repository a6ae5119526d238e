// layers_testing.h -- the draw layers of a display test over a square surface (tests only): the
// animation runtime, the graphics objects and textures, one flat camera, and for every layer a
// screen of the whole surface; all of it goes again with the object; and the pictures the effect
// tests draw
#pragma once

#include <cstdint>
#include <vector>

#include "anim/core/animobject.h"
#include "anim/core/registry.h"
#include "graphics/hyapplication.h"
#include "graphics/hybase.h"
#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphics/hytexunit.h"
#include "graphics/testkit/objects_testing.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"
#include "tools/dds/ddswriter.h"

namespace rendertest {

// A 64 x 64 picture of 16 x 16 blocks of four pixels, each block a colour of its own (red grows
// to the right, green downwards); or the spotlight: opaque white inside the circle of the
// texture, transparent around it.
inline std::vector<uint8_t> EffectPicture(bool spot)
{
    DdsSpec spec;
    spec.width = spec.height = 64;
    DdsBytes pixels;
    for (int y = 0; y < 64; y++) {
        for (int x = 0; x < 64; x++) {
            const int dx = 2 * x - 63, dy = 2 * y - 63;
            const uint32_t c = spot ? (dx * dx + dy * dy <= 62 * 62 ? 0xFFFFFFFFu : 0u)
                                    : 0xFF000080u | uint32_t(x / 4 * 16) << 16 | uint32_t(y / 4 * 16) << 8;
            for (int b = 0; b < 4; b++) {
                pixels.push_back(uint8_t(c >> (8 * b)));
            }
        }
    }
    return DdsWrite(spec, &pixels);
}

template <int Size>
class SquareLayers {
public:
    SquareLayers()
    {
        HySetClearColor(0.0f, 0.0f, 0.0f, 0.0f); // as the mode controller sets it
        m_block.resize(4u << 20);
        Anim_Init(m_block.data(), uint32_t(m_block.size()));
        AnimTex_CreateRegistry();
        HyObjManagerCreate(nullptr);
        HyTexSystemCreate(nullptr);
        Render_Links().Display_GetScreenSize = [](int32_t* w, int32_t* h) { *w = *h = Size; };
        Render_Links().Display_GetRenderSize = [](uint32_t* w, uint32_t* h) { *w = *h = Size; };
        const jbVector eye = {0, 0, 0}, target = {0, 0, -1};
        m_camera = new HyCamera(&eye, &target, 0);
        m_camera->SetFovy(0);
        m_camera->SetNear(1.0f);
        m_camera->SetFar(100.0f);
        DrawLayer_Create();
        for (int32_t l = 0; l < DRAWLAYER_COUNT; l++) {
            m_screens[l].SetViewport(0, 0, Size, Size);
            m_screens[l].SetCenter(Size / 2, Size / 2);
            DrawLayer_Get(l)->m_pCamera = m_camera;
            DrawLayer_Get(l)->m_pScreen = &m_screens[l];
        }
        DrawLayer_SetupScreenTargets();
    }
    ~SquareLayers()
    {
        DrawLayer_Destroy();
        m_camera->Release();
        for (int i = 0; i < 4; i++) {
            HyObjSweep();
        }
        HyTexSystemDestroy();
        HyObjManagerDestroy();
        AnimTex_DestroyRegistry();
        Anim_Final();
        Render_Links().Display_GetScreenSize = nullptr;
        Render_Links().Display_GetRenderSize = nullptr;
    }
    SquareLayers(const SquareLayers&) = delete;
    SquareLayers& operator=(const SquareLayers&) = delete;

    hytest::FrameAreasScope m_areas; // first: what the layers queue lives there
    HyCamera* m_camera = nullptr;
    HyScreen m_screens[DRAWLAYER_COUNT];

private:
    std::vector<uint8_t> m_block;
};

} // namespace rendertest
