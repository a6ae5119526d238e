// hyenv_minimal.cpp -- the least of render environments and immediate primitives that the
// game's drawing helpers need: state, matrix stack and a record of what was queued
#define GL_GLEXT_PROTOTYPES 1 // glBlendEquation and glBlendFuncSeparate, which Mesa exports
#include "graphics/objects/hyenv.h"

#include "graphics/core/jbview.h"
#include "graphics/objects/hytexunit.h"
#include "graphics/objects/internal/glext.h"

#include <GL/gl.h>
#include <GL/glext.h>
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

// The batch's texture: a texture object, or a page of a texture set; none untextured.
void BindBatchTexture(const HyPrimBatch& batch)
{
    uint32_t glName = batch.texture ? batch.texture->GetGLName() : 0;
    if (glName == 0 && batch.textureSet != nullptr) {
        const HyTexUnit* unit = batch.textureSet->GetUnit(batch.textureIndex);
        const jbTexListEntry* info = unit != nullptr ? unit->GetInfo() : nullptr;
        glName = info != nullptr ? info->name : 0;
    }
    if (glName == 0 || !batch.textured) {
        glDisable(GL_TEXTURE_2D);
        return;
    }
    glEnable(GL_TEXTURE_2D);
    glBindTexture(GL_TEXTURE_2D, glName);
    glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    const GLint filter = batch.modeBitsLo == 1 ? GL_LINEAR : GL_NEAREST;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, filter);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, filter);
    const int32_t wrap = batch.modeBitsHi < 0 ? 0 : batch.modeBitsHi;
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, (wrap & 1) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, (wrap & 2) ? GL_CLAMP_TO_EDGE : GL_REPEAT);
}

// Draw modes 3 normal, 4 additive, 5 subtractive (destination alpha kept).
void ApplyBatchBlend(const HyPrimRecord& rec, const HyPrimBatch& batch)
{
    if (!rec.translucent && batch.drawMode != 4 && batch.drawMode != 5) {
        glDisable(GL_BLEND);
        return;
    }
    glEnable(GL_BLEND);
    if (batch.drawMode == 4) {
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    } else if (batch.drawMode == 5) {
        glBlendEquation(GL_FUNC_REVERSE_SUBTRACT);
        glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ZERO, GL_ONE);
    } else {
        glBlendEquation(GL_FUNC_ADD);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
}

// Formats whose vertices are pixels of the current screen (y down) rather than 3D points.
bool IsScreenFormat(int32_t format)
{
    return format == 3 || format == 4 || format == 8 || format == 21 || format == 23;
}

bool IsLineFormat(int32_t format) { return format == 6 || format == 8; }

// The eye-space point at depth z that the projection p (the one GL holds now, row-vector layout)
// puts on pixel (x, y) of the current screen; drawn with an identity model-view.
void PlaceOnScreen(const float* p, float x, float y, float z)
{
    const jbViewState* view = jbGetViewState();
    const float w = p[11] * z + p[15];
    const float ex = ((x - view->centreX) * 2.0f / view->width * w - p[12] - p[8] * z) / p[0];
    const float ey = ((view->centreY - y) * 2.0f / view->height * w - p[13] - p[9] * z) / p[5];
    glVertex3f(ex, ey, z);
}

// Draws a closed record with GL: each batch under the environment's matrix times its own (screen
// formats at their pixels instead), with blending for translucent primitives and the texture's GL
// name when it has one.
void DrawRecord(const HyPrimRecord& rec)
{
    const bool screen = IsScreenFormat(rec.format);
    const bool lines = IsLineFormat(rec.format);
    float projection[16] = {};
    if (screen) {
        glGetFloatv(GL_PROJECTION_MATRIX, projection);
    }
    glMatrixMode(GL_MODELVIEW);
    glDisable(GL_LIGHTING);
    glDisable(GL_FOG);
    glDisable(GL_ALPHA_TEST);
    glDisable(GL_CULL_FACE);
    glDepthFunc(GL_LEQUAL);
    for (const HyPrimBatch& batch : rec.batches) {
        BindBatchTexture(batch);
        ApplyBatchBlend(rec, batch);
        glPushMatrix();
        if (screen) {
            glLoadIdentity();
        } else {
            jbMatrix m;
            jbMultiplyMatrixAB(&m, &batch.matrix, &rec.envMatrix); // the batch's matrix applies first
            glMultMatrixf(m.m);
        }
        // Quads are strips of four each, so several quads of a batch stay apart; lines are strips of n.
        const size_t step = batch.perPrimitive == 4 || (lines && batch.perPrimitive > 0) ? size_t(batch.perPrimitive)
                                                                                         : batch.vertices.size();
        const GLenum mode = lines ? GL_LINE_STRIP : batch.perPrimitive == 4 ? GL_TRIANGLE_STRIP : GL_TRIANGLES;
        for (size_t first = 0; first + step <= batch.vertices.size() && step != 0; first += step) {
            // A screen primitive lies at the depth of its first vertex.
            const float depth = batch.vertices[first].z;
            glBegin(mode);
            for (size_t i = first; i < first + step; i++) {
                const HyPrimVertex& v = batch.vertices[i];
                glColor4ub(GLubyte(v.colour >> 16), GLubyte(v.colour >> 8), GLubyte(v.colour), GLubyte(v.colour >> 24));
                glTexCoord2f(v.u, v.v);
                if (screen) {
                    PlaceOnScreen(projection, v.x, v.y, depth);
                } else {
                    glVertex3f(v.x, v.y, v.z);
                }
            }
            glEnd();
        }
        glPopMatrix();
    }
    glDisable(GL_TEXTURE_2D);
    glBlendEquation(GL_FUNC_ADD);
}

void TakeBatchState(HyPrimBatch* batch)
{
    batch->texture = g_open->texture;
    batch->textureSet = g_open->textureSet;
    batch->textureIndex = g_open->textureIndex;
    batch->drawMode = g_open->drawMode;
    batch->modeBitsLo = g_open->modeBitsLo;
    batch->modeBitsHi = g_open->modeBitsHi;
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

// Minimal: a deferring environment keeps the record until it is rendered; others draw it now
// when a GL context is current, else keep it for inspection.
int32_t HyPrimEnd()
{
    if (g_open == nullptr) {
        return 0;
    }
    g_open->closed = 1;
    if (!g_current->m_iDeferPrims && glXGetCurrentContext() != nullptr) {
        DrawRecord(*g_open);
        g_current->m_prims.pop_back();
    }
    g_open = nullptr;
    return 1;
}

// Minimal: the queued records under the environment's view, in the order they were queued.
void HyEnvDrawImmediate(HyEnv* env)
{
    if (env == nullptr || env->m_prims.empty() || glXGetCurrentContext() == nullptr) {
        return;
    }
    if (hyimpl::Ext().glUseProgramObjectARB != nullptr) {
        hyimpl::Ext().glUseProgramObjectARB(0);
    }
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glLoadMatrixf(env->m_view.m);
    for (const HyPrimRecord& rec : env->m_prims) {
        if (rec.closed) {
            DrawRecord(rec);
        }
    }
    glMatrixMode(GL_MODELVIEW);
    glPopMatrix();
    glDisable(GL_BLEND);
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
    TakeBatchState(&g_open->batches.back());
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
    TakeBatchState(&g_open->batches.back());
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
