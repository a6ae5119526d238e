// draw2d.cpp -- flat and textured quads in screen pixels; each leaves the render state as found
// (but private), except that a flat quad's second no-depth-write flag follows the first
#include "render/sprites/draw2d.h"

#include "graphics/hyenv.h"
#include "graphicscore/jbmatrix.h"

namespace {
// Turns rectangles into four-vertex primitives queued in the current HyEnv. The helpers at the end
// only convert arguments and choose a depth; the work is done in Draw2D_FlatQuad and
// Draw2D_TexturedQuadMode. Both save attribute fields, set what the quad needs, push a depth
// matrix, submit between HyPrimBegin and HyPrimEnd, then pop and write the fields back. That order
// matters, as the primitive has to be submitted while its own attributes and matrix are in place.
constexpr float kDepthBase = -1.01f;
constexpr float kDepthStep = 0.0001f;
constexpr float kTexSetDepth = -1.21f;
constexpr int32_t kFormatTextured = 3, kFormatFlat = 4;
constexpr int32_t kKindQuad = 4;
constexpr int32_t kBlendDrawMode = 3;
constexpr uint32_t kTexturedFlags = 0x800;

// The depth enters twice: in the vertices and as the loaded matrix's translation.
void PushDepth(HyEnv* env, float z)
{
    jbMatrix identity;
    jbMatrix m;
    jbIdentityMatrix(&identity);
    jbTranslateMatrixXYZ(&m, &identity, 0.0f, 0.0f, z);
    // The matrix is loaded over the pushed one, so the quad does not inherit the caller's
    // transform. Each call needs one PopMatrix after the submit.
    env->PushMatrix();
    env->LoadMatrix(&m);
}
} // namespace

// There is no clamping: priority 5076 gives -1.01 - 0.5076 = -1.5176, and a negative priority ends
// up above -1.01.
float Draw2D_PriorityDepth(int32_t priority) { return kDepthBase - float(priority) * kDepthStep; }

void Draw2D_FlatQuad(float x, float y, float width, float height, uint32_t colour, float z)
{
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return;
    }
    // Entry 1 is not saved because it takes entry 0's value at the end: {0, 1, 0} comes back as
    // {0, 0, 0}.
    const uint8_t first = env->GetAttr()->m_depthWriteOff[0];
    const uint8_t third = env->GetAttr()->m_depthWriteOff[2];
    env->UniqueAttr();
    for (uint8_t& f : env->GetAttr()->m_depthWriteOff) {
        f = 0;
    }
    PushDepth(env, z);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    // Left to right, top row first: odd corners are on the right, corners 2 and 3 at the bottom. A
    // zero width or height is submitted all the same.
    const HyPrimVertexEx v[4] = {
        {x, y, z, colour}, {x + width, y, z, colour}, {x, y + height, z, colour}, {x + width, y + height, z, colour}};
    HyPrimBegin();
    HyPrimSetFormat(kFormatFlat, 1);
    HyPrimAddVerticesEx(v, 4, kKindQuad, &identity);
    HyPrimEnd();
    env->PopMatrix();
    env->UniqueAttr();
    HyAttr* attr = env->GetAttr();
    // Any nonzero flag comes back as 1, not as its old value.
    attr->m_depthWriteOff[0] = attr->m_depthWriteOff[1] = first != 0 ? 1 : 0;
    attr->m_depthWriteOff[2] = third != 0 ? 1 : 0;
}

void Draw2D_TexturedQuad(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                         uint32_t colour, float z, int32_t filter, const HyTexSetFile* texture, const HyTexture* set)
{
    Draw2D_TexturedQuadMode(x, y, width, height, u0, v0, u1, v1, colour, z, filter, texture, set, kBlendDrawMode);
}

void Draw2D_TexturedQuadMode(float x, float y, float width, float height, float u0, float v0, float u1, float v1,
                             uint32_t colour, float z, int32_t filter, const HyTexSetFile* texture,
                             const HyTexture* set, int32_t drawMode)
{
    HyEnv* env = HyGetCurrentEnv();
    if (env == nullptr) {
        return;
    }
    const uint32_t flags = env->GetAttr()->m_uFlags;
    const uint8_t blend = env->GetAttr()->m_blendMode;
    env->UniqueAttr();
    // Replaces the whole word instead of adding a bit: 0x41 becomes exactly 0x800 for this quad,
    // which is why the full word is saved and written back.
    env->GetAttr()->SetFlags(0, kTexturedFlags);
    PushDepth(env, z);
    jbMatrix identity;
    jbIdentityMatrix(&identity);
    const HyPrimVertex v[4] = {{x, y, z, u0, v0, colour},
                               {x + width, y, z, u1, v0, colour},
                               {x, y + height, z, u0, v1, colour},
                               {x + width, y + height, z, u1, v1, colour}};
    HyPrimBegin();
    HyPrimSetDrawMode(drawMode);
    HyPrimSetModeBitsLo(filter);
    HyPrimSetFormat(kFormatTextured, 0);
    // A set wins when both pointers are given, and its entry 0 is used. The helpers below pass
    // exactly one of the two.
    if (set != nullptr) {
        HyPrimSetTextureFromSet(set, 0);
    } else {
        HyPrimSetTexture(texture);
    }
    HyPrimAddVertices(v, 4, kKindQuad, &identity);
    HyPrimEnd();
    env->PopMatrix();
    env->UniqueAttr();
    env->GetAttr()->m_uFlags = flags;
    if (drawMode != kBlendDrawMode) {
        // Another mode is this quad's alone: the flat quads after it blend as before.
        env->GetAttr()->m_blendMode = blend;
    }
}

void Draw2D_FillRect(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, int32_t priority)
{
    Draw2D_FlatQuad(float(x), float(y), float(width), float(height), colour, Draw2D_PriorityDepth(priority));
}

void Draw2D_FillRectZ(int32_t x, int32_t y, int32_t width, int32_t height, uint32_t colour, float z)
{
    Draw2D_FlatQuad(float(x), float(y), float(width), float(height), colour, z);
}

void Draw2D_TexQuad(float x, float y, float width, float height, float u, float v, float du, float dv,
                    const HyTexSetFile* texture, int32_t priority, int32_t filter, uint32_t colour)
{
    // Sizes become end coordinates here: u 0.25 with du 0.5 ends at 0.75.
    Draw2D_TexturedQuad(x, y, width, height, u, v, u + du, v + dv, colour, Draw2D_PriorityDepth(priority), filter,
                        texture, nullptr);
}

void Draw2D_TexSetQuad(float x, float y, float width, float height, float u, float v, float du, float dv,
                       const HyTexture* set, int32_t filter, uint32_t colour)
{
    // The fixed depth equals that of priority 2000: -1.01 - 0.2 = -1.21.
    Draw2D_TexturedQuad(x, y, width, height, u, v, u + du, v + dv, colour, kTexSetDepth, filter, nullptr, set);
}
