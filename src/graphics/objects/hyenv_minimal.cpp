// hyenv_minimal.cpp -- the least of render environments and immediate primitives that the
// game's drawing helpers need: state, matrix stack and a record of what was queued
#include "graphics/objects/hyenv.h"

#include <GL/gl.h>
#include <GL/glx.h>

namespace {

HyEnv* g_current;
void* g_frameBuffer;
HyPrimRecord* g_open;

jbMatrix Identity()
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    return m;
}

// Draws a closed record with GL: each batch under the environment's matrix times its own, with
// blending for translucent primitives and the texture's GL name when it has one.
void DrawRecord(const HyPrimRecord& rec)
{
    glMatrixMode(GL_MODELVIEW);
    if (rec.translucent) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    const uint32_t glName = rec.texture ? rec.texture->GetGLName() : 0;
    if (glName) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, glName);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    for (const HyPrimBatch& batch : rec.batches) {
        jbMatrix m;
        jbMultiplyMatrixAB(&m, &batch.matrix, &rec.envMatrix); // the batch's matrix applies first
        glPushMatrix();
        glMultMatrixf(m.m);
        glBegin(batch.perPrimitive == 4 ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
        for (const HyPrimVertex& v : batch.vertices) {
            glColor4ub(GLubyte(v.colour >> 16), GLubyte(v.colour >> 8), GLubyte(v.colour), GLubyte(v.colour >> 24));
            glTexCoord2f(v.u, v.v);
            glVertex3f(v.x, v.y, v.z);
        }
        glEnd();
        glPopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
}

} // namespace

jbMatrix HyBaseMatrix = Identity();

// Minimal: enough for the callers so far.
HyEnv* HyGetCurrentEnv() { return g_current; }

// Minimal: enough for the callers so far.
void HySetCurrentEnv(HyEnv* env, void* frameBuffer)
{
    g_current = env;
    g_frameBuffer = frameBuffer;
    g_open = nullptr;
}

// Minimal: enough for the callers so far.
void* HyGetCurrentFrameBuffer() { return g_frameBuffer; }

int32_t HyPrimInit()
{
    g_open = nullptr;
    return 1;
}
int32_t HyPrimFinish() { return HyPrimInit(); }

// Minimal: the record is kept in the environment instead of being drawn later.
int32_t HyPrimBegin()
{
    if (g_current == nullptr || g_open != nullptr) {
        return 0;
    }
    HyPrimRecord rec;
    rec.attr = *g_current->GetAttr();
    rec.envMatrix = *g_current->GetMatrix();
    g_current->m_iAttrShared = 1;
    g_current->m_prims.push_back(rec);
    g_open = &g_current->m_prims.back();
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimEnd()
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->closed = 1;
    if (glXGetCurrentContext() != nullptr) {
        DrawRecord(*g_open);
        g_current->m_prims.pop_back();
    }
    g_open = nullptr;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimSetFormat(int32_t format, int32_t translucent)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->format = format;
    g_open->translucent = translucent;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimSetDrawMode(int32_t mode)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->drawMode = mode;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimSetModeBitsLo(int32_t kind)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->modeBitsLo = kind;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimSetModeBitsHi(int32_t bits)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->modeBitsHi = bits;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimSetTexture(const HyTexSetFile* texture)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->texture = texture;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimSetTextureFromSet(const HyTexture* set, int32_t index)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->textureSet = set;
    g_open->textureIndex = index;
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimAddVertices(const HyPrimVertex* v, int32_t count, int32_t perPrimitive, const jbMatrix* m)
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->batches.push_back({1, std::vector<HyPrimVertex>(v, v + count), perPrimitive, *m});
    return 1;
}

// Minimal: enough for the callers so far.
int32_t HyPrimAddVerticesEx(const HyPrimVertexEx* v, int32_t count, int32_t perPrimitive, const jbMatrix* m)
{
    if (g_open == nullptr) {
        return 0;
    }
    HyPrimBatch batch{0, {}, perPrimitive, *m};
    for (int32_t i = 0; i < count; i++) {
        batch.vertices.push_back({v[i].x, v[i].y, v[i].z, 0.0f, 0.0f, v[i].colour});
    }
    g_open->batches.push_back(batch);
    return 1;
}

void HyEnvApplyDrawState(HyEnv* env, const HyAttr* attr, const HyLightState* lights, uint32_t lightMask,
                         const void* uniforms)
{
    if (env != nullptr) {
        env->ApplyAttr(attr);
        env->ApplyLights(lights, lightMask);
        env->ApplyUniforms(static_cast<const HyUniform*>(uniforms));
    }
}

// Minimal: enough for the callers so far.
void HyEnvForgetAppliedAttr(HyEnv* env)
{
    if (env != nullptr) {
        env->m_pAppliedAttr = nullptr;
    }
}
