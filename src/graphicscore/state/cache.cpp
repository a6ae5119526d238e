// cache.cpp -- the graphics library's texture cache as the shut-down resets it
#include "graphicscore/jbcaps.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"

// The library owns no texture of the game's: it keeps their GL names (the current list, the simple
// draw's texture, the shadow and extra slots) and the draw-state caches keyed by the records last
// applied. The banks free those textures and records at shut-down, so every name and cache goes.
void GraphicsCache_Reset()
{
    jbSetCurrentTexList(nullptr);
    jbSetDrawTexture(nullptr, -1);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    for (int32_t slot = 0; slot < 2; ++slot) {
        jbSetShadowTexture(slot, 0, &identity, 0.0f, 0.0f, 0.0f);
    }
    for (int32_t slot = 0; slot < 6; ++slot) {
        jbSetExtraTexture(slot, 0);
    }
    jbResetDrawStateCache();
}
