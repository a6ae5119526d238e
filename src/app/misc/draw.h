// draw.h -- immediate 2D drawing helpers: sprite cells, digit numbers, textured and flat quads,
// discs, thick lines, all at a depth derived from a draw order
//
// An ordered primitive lies at z = -1.01 - order * 0.0001 (order 0 at -1.01, 100 at -1.02).
// Colours are 0xAARRGGBB. The helpers keep no state; what they change in a sprite or in the
// render environment is put back before they return.
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"

class CSprite;
struct CTextTexture;
class HyEnv;
class HyTexture;
class HyTexSetFile;
class HyFBOFrameBuffer;

// An environment and the frame buffer it renders into.
struct WzRenderTargetPair {
    HyEnv* m_pEnv;
    HyFBOFrameBuffer* m_pTarget;
};

namespace WzMisc {

float OrderDepth(int32_t order);

// A text rendered into a texture of its own, made on the heap (a null text renders empty).
CTextTexture* NewTextTexture(int32_t w, int32_t h, int32_t font, const char* text, float size);
// Released and deleted; the pointer cleared (null: nothing to do).
void FreeTextTexture(CTextTexture*& t);

// Every cell a screen sets with DrawSpriteCell (the sprite, the clip, the frame) goes to this hook
// before the sprite is evaluated: the shared test kit's cell recorder listens there
// (testing/screenkit.h), the game sets none. Installs the hook (null: none); returns the previous.
struct SpriteCellCall {
    const CSprite* sprite;
    int32_t clip;
    float frame;
};
using SpriteCellHook = void (*)(const SpriteCellCall& call);
SpriteCellHook SetSpriteCellHook(SpriteCellHook hook);

// Evaluates (draws) the sprite once at a clip and frame, then restores it.
void DrawSpriteCell(CSprite* sprite, int32_t clip, int32_t frame);
void DrawSpriteCellF(CSprite* sprite, int32_t clip, float frame);
// Digit j (units first) in clip firstClip + j, the digit as the frame; no leading zeros.
void DrawNumber(CSprite* sprite, int32_t firstClip, int32_t value, int32_t digits);

// Centred textured quads; textureOnly draws with the neutral colour in the current environment.
void DrawTexQuad(float x, float y, float w, float h, const HyTexture* set, int32_t order, uint32_t colour,
                 int32_t textureOnly);
void DrawTexQuadObj(float x, float y, float w, float h, const HyTexSetFile* texture, int32_t order, uint32_t colour,
                    int32_t textureOnly);
// A render target's colour texture (a draw layer's, DrawLayer_GetTexture) as a centred quad (null:
// nothing).
void DrawTargetTexQuad(float x, float y, float w, float h, const HyTexSetFile* target, int32_t order, uint32_t colour,
                       int32_t textureOnly);
void DrawTexQuadMatrix(const jbMatrix* matrix, float x, float y, float w, float h, const HyTexture* set, int32_t order,
                       uint32_t colour, int32_t textureOnly);
void DrawTexQuadUv(float x, float y, float w, float h, float u, float v, float du, float dv,
                   const HyTexSetFile* texture, int32_t order, uint32_t colour);
void DrawTexQuadRgba(float x, float y, float w, float h, const HyTexture* set, int32_t order, uint8_t r, uint8_t g,
                     uint8_t b, uint8_t a, int32_t drawMode);
// Corners (x, y) and (x + w, y + h), in layer 62 at depth -1.21.
void DrawTexQuadCorner(float x, float y, float w, float h, const HyTexSetFile* texture, uint32_t colour);
// From (x - w/2, y - h/2, z - d/2) to (x + w/2, y + h/2, z + d/2); no render-state change.
void DrawTexQuad3D(float x, float y, float z, float w, float h, float d, const HyTexSetFile* texture, uint32_t colour);

// Centred, with integer corners; depth test off while it is queued.
void DrawRect(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour, int32_t order);
void DrawRectOutline(int32_t x, int32_t y, int32_t w, int32_t h, uint32_t colour);
// Octagons.
void DrawDisc(float x, float y, float radius, uint32_t colour, float z);
void DrawDiscOrdered(float x, float y, float radius, uint32_t colour, int32_t order);
// A thick line with octagon ends.
void DrawCapsule(float x1, float y1, float x2, float y2, float halfWidth, uint32_t colour, float z);
void DrawCapsuleOrdered(float x1, float y1, float x2, float y2, float halfWidth, uint32_t colour, int32_t order);

// The pair's environment renders into its frame buffer (depth and colour cleared).
void BeginRenderTarget(const WzRenderTargetPair* pair);

} // namespace WzMisc
