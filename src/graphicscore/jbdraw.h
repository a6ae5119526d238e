// jbdraw.h -- simple immediate-mode drawing outside the model draw loops: shapes given in screen
// pixels at one eye-space depth, and coloured, textured or lit shapes in 3D under a view matrix
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"

struct jbTexList;

// ==== screen-space drawing ===================================================================================

// Vertex layouts (packed 32-bit fields; colour words are 0xRRGGBBAA).
struct jbSimpleVertex0 { // layout 0
    float x, y;          // screen pixels, y downwards
};
struct jbSimpleVertex1 { // layout 1
    float x, y;
    uint32_t color;
};
struct jbSimpleVertex2 { // layout 2
    float x, y;
    uint32_t color;
    float u, v;
};
static_assert(sizeof(jbSimpleVertex0) == 8 && sizeof(jbSimpleVertex1) == 12 && sizeof(jbSimpleVertex2) == 20);

// Blend modes (applied by the begin calls when their blend switch is 1).
inline constexpr int32_t kJbBlendAdd = 0;
inline constexpr int32_t kJbBlendAlpha = 1;     // also any value without a row of its own
inline constexpr int32_t kJbBlendSubtract = 2;  // destination - source x source alpha
inline constexpr int32_t kJbBlendAlphaOnly = 3; // destination alpha replaced; alpha test off
inline constexpr int32_t kJbBlendDestAlpha = 4; // blended by the destination's alpha

// Settings; they stay in force until changed. Switches count only when exactly 1.
void jbSetTextureEnv(int32_t replace, int32_t envMap, int32_t clampS, int32_t clampT);
// Entry index of the list (its texture name); a null list or an index outside the list turns
// texturing off for the following begins (the old name stays).
void jbSetDrawTexture(const jbTexList* list, int32_t index);
void jbSetDrawBlendMode(int32_t mode);
// The blend mode the simple draws use now, whoever set it last.
int32_t jbGetDrawBlendMode();
void jbSetSimpleAlphaFunc(uint32_t func, float ref);
void jbSetSimpleDepthFunc(uint32_t func);
void jbSetSimpleDepthMask(int32_t flag);  // low byte
void jbSetSimpleAlphaWrite(int32_t flag); // low byte: the alpha of the colour mask

// The depth state of both draw paths (screen-space and 3D) at once: depth function, depth write
// and alpha write, as their own setters store them; read back per path (0 screen-space, 1 3D).
struct jbDepthState {
    uint32_t func;
    int32_t depthWrite, alphaWrite;
};
void jbSetDepthState(uint32_t func, int32_t depthWrite, int32_t alphaWrite);
jbDepthState jbGetDepthState(int32_t path);

// Begin: sends every setting to GL; end: restores the colour mask (and the alpha test after
// blend mode 3) and returns the blend mode.
void jbBeginSimpleDraw(int32_t layout, int32_t blend);
void jbBeginSimpleDrawB(int32_t layout, int32_t blend);
void jbBeginSimpleDrawColor(int32_t layout, const float* color, int32_t blend); // color may be null
void jbBeginSimpleDrawFlat(const float* color, int32_t blend);
int32_t jbEndSimpleDraw();
int32_t jbEndSimpleDrawB();
int32_t jbEndSimpleDrawC();
int32_t jbEndSimpleDrawD();
void jbResetColorMask();
void jbResetColorMaskB();

// Vertices in the layout of the last begin; z is the batch's eye-space depth (negative in front
// of the camera). A batch outside the clip range, or another layout, draws nothing.
void jbDrawSimplePoints(const void* vertices, int32_t count, float z);
void jbDrawSimpleLines(int32_t strip, const void* vertices, int32_t count, float z);
void jbDrawSimpleTriangles(int32_t strip, const void* vertices, int32_t count, float z);
void jbDrawSimplePrimitive(uint32_t mode, const void* vertices, int32_t count, float z);

// Texture operations shared with the 3D drawing.
void jbDisableTexCoordArrays(); // client units 0-3
void jbApplyDrawTexture();      // unit 0: the draw texture, its environment and wrap modes

// ==== 3D drawing ================================================================================================

struct jbSimple3DVertex0 { // layout 0
    float position[3];
};
struct jbSimple3DVertex1 { // layout 1
    float position[3];
    float normal[3];
};
struct jbSimple3DVertex2 { // layout 2
    float position[3];
    uint32_t color;
};
struct jbSimple3DVertex3 { // layout 3
    float position[3];
    float normal[3];
    float u, v;
};
struct jbSimple3DVertex4 { // layout 4
    float position[3];
    uint32_t color;
    float u, v;
};
static_assert(sizeof(jbSimple3DVertex0) == 12 && sizeof(jbSimple3DVertex1) == 24 && sizeof(jbSimple3DVertex2) == 16);
static_assert(sizeof(jbSimple3DVertex3) == 32 && sizeof(jbSimple3DVertex4) == 24);

// Lighting kinds.
inline constexpr int32_t kJbSimpleUnlit = 0;
inline constexpr int32_t kJbSimpleLitDiffuse = 1; // ambient and diffuse only
inline constexpr int32_t kJbSimpleLitFull = 2;    // the whole material

void jbBeginSimple3D(int32_t layout, int32_t blend, int32_t lighting);
// Cull 0 off, 1 back faces, 2 front faces, other values untouched.
void jbBeginSimple3DCull(int32_t layout, int32_t blend, int32_t lighting, int32_t cull);
void jbBeginSimple3DUnlit(int32_t colored, const float* color, int32_t blend); // color may be null
void jbBeginSimple3DFlat(const float* color, int32_t blend);
void jbEndSimple3D();
void jbEndSimple3DB();
void jbDrawSimple3DPrimitive(uint32_t mode, const void* vertices, int32_t count);
void jbDrawSimple3DPoints(const void* vertices, int32_t count);
void jbDrawSimple3DLines(intptr_t strip, const void* vertices, int32_t count);
void jbDrawSimple3DTriangles(intptr_t strip, const void* vertices, int32_t count);

void jbSetSimple3DAlphaFunc(uint32_t func, float ref);
void jbSetSimple3DDepthFunc(uint32_t func);
void jbSetSimple3DDepthMask(int32_t flag);
void jbSetSimple3DAlphaWrite(int32_t flag);
void jbSetSimple3DView(const jbMatrix* m);
void jbLoadModelView(const jbMatrix* m);
void jbSetSimple3DMaterial(const float diffuse[4], const float ambient[4], const float specular[4], float shininess,
                           const float emission[4]);
// Ambient = (r, g, b, 1), specular = (s, s, s, 1); shininess and emission unchanged.
void jbSetSimple3DColors(const float diffuse[4], const float ambient[3], float specular);
