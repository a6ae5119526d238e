// draw2d.h -- rectangles and single textured quads in screen pixels, queued into the current
// render environment (the selected draw layer's)
#pragma once

#include <cstdint>

class HyTexSetFile;
class HyTexture;

// Depth of a 2D draw of the given priority: -1.01 - priority × 0.0001 (5000 gives -1.51).
float Draw2D_PriorityDepth(int32_t priority);

// Colours are 0xAARRGGBB.
void Draw2D_FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, int32_t priority);
void Draw2D_FillRectZ(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float z);
// Texture corners (u, v) to (u + du, v + dv); filter 1 linear, 0 nearest.
void Draw2D_TexQuad(float x, float y, float width, float height, float u, float v, float du, float dv,
                    const HyTexSetFile* texture, int32_t priority, int32_t filter, uint32_t colour);
// Entry 0 of the texture set, at depth -1.21.
void Draw2D_TexSetQuad(float x, float y, float width, float height, float u, float v, float du, float dv,
                       const HyTexture* set, int32_t filter, uint32_t colour);

// The two quads the helpers above and the off-screen effects are made of.
void Draw2D_FlatQuad(float x, float y, float width, float height, uint32_t colour, float z);
void Draw2D_TexturedQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                         uint32_t colour, float z, int32_t filter, const HyTexSetFile* texture, const HyTexture* set);
// The same with the primitive's draw mode (3 blends by the source's alpha, as above; 9 leaves the
// colour of a transparent target as it is while the texture's opaque texels still take the depth).
void Draw2D_TexturedQuadMode(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                             uint32_t colour, float z, int32_t filter, const HyTexSetFile* texture,
                             const HyTexture* set, int32_t drawMode);
