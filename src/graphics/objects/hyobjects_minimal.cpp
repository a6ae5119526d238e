// hyobjects_minimal.cpp -- the least of the graphics objects that the movie drawer needs
//
// Textures, render environments and immediate primitives drawn straight through GL; the object
// manager, sort groups and draw lists come with the graphics objects themselves.
#include "graphics/objects/hyobjects.h"

#include <GL/gl.h>
#include <GL/glx.h>
#include <cstring>
#include <vector>

namespace {

HyEnv* g_env = nullptr;
void* g_frameBuffer = nullptr;
float g_screenW = 640.0f, g_screenH = 480.0f;

struct Prim {
    bool open = false;
    int blend = 0;
    const HyTexSetFile* texture = nullptr;
    std::vector<HyPrimVertex> vertices;
    int kind = 0;
    float matrix[16];
} g_prim;

} // namespace

// Minimal: no object manager; the object is released at once.
void HyBase::MarkUsed()
{
    m_iState = 2;
    delete this;
}

// Minimal: one GL texture with linear filtering, clamped at the edges.
HyTexSetFile::HyTexSetFile(int32_t width, int32_t height, uint32_t format, const void* data) : HyBase(HY_TAG_HTSF)
{
    m_record.width = width;
    m_record.height = height;
    m_record.format = format;
    if (!glXGetCurrentContext() || width <= 0 || height <= 0) {
        SetUnusable();
        return;
    }
    GLuint name = 0;
    glGenTextures(1, &name);
    if (!name) {
        SetUnusable();
        return;
    }
    m_record.glName = name;
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    if (data) {
        bool plane = format == HYTEX_FORMAT_PLANE;
        glTexImage2D(GL_TEXTURE_2D, 0, plane ? GL_LUMINANCE : GL_RGBA, width, height, 0, plane ? GL_LUMINANCE : GL_RGBA,
                     GL_UNSIGNED_BYTE, data);
    }
}

HyTexSetFile::~HyTexSetFile()
{
    if (m_record.glName && glXGetCurrentContext()) {
        GLuint name = m_record.glName;
        glDeleteTextures(1, &name);
    }
}

// Minimal: the render-state block.
uint32_t HyAttr::SetFlags(HyAttr* attr, uint32_t keep, uint32_t set)
{
    uint32_t old = attr->flags;
    attr->flags = (old & keep) | set;
    return old;
}

// Minimal: stacks of fixed depth; a push past the top stays on the top entry.
HyEnv::HyEnv()
{
    memset(attrs, 0, sizeof(attrs));
    jbIdentityMatrix(&matrices[0]);
}

void HyEnv::PushAttr(HyEnv* env)
{
    if (env->attrTop + 1 < HYENV_STACK) {
        env->attrs[env->attrTop + 1] = env->attrs[env->attrTop];
        env->attrTop++;
    }
}

HyAttr* HyEnv::UniqueAttr(HyEnv* env) { return &env->attrs[env->attrTop]; }

void HyEnv::PopAttr(HyEnv* env)
{
    if (env->attrTop > 0) {
        env->attrTop--;
    }
}

jbMatrix* HyEnv::GetMatrix(HyEnv* env) { return &env->matrices[env->matrixTop]; }

void HyEnv::PushMatrix(HyEnv* env)
{
    if (env->matrixTop + 1 < HYENV_STACK) {
        env->matrices[env->matrixTop + 1] = env->matrices[env->matrixTop];
        env->matrixTop++;
    }
}

void HyEnv::PopMatrix(HyEnv* env)
{
    if (env->matrixTop > 0) {
        env->matrixTop--;
    }
}

void HyEnv::LoadMatrix(HyEnv* env, const jbMatrix* m) { env->matrices[env->matrixTop] = *m; }

// Minimal: the two globals.
HyEnv* HyGetCurrentEnv() { return g_env; }
void* HyGetCurrentFrameBuffer() { return g_frameBuffer; }

void HySetCurrentEnv(HyEnv* env, void* frameBuffer)
{
    g_env = env;
    g_frameBuffer = frameBuffer;
}

// Minimal: a primitive is drawn with GL at its end, under the environment's top matrix times the
// given one, with the blending and texture chosen.
int HyPrimBegin()
{
    if (!g_env || !glXGetCurrentContext()) {
        return 0;
    }
    g_prim = Prim();
    g_prim.open = true;
    memcpy(g_prim.matrix, HyEnv::GetMatrix(g_env)->m, sizeof(g_prim.matrix));
    return 1;
}

void HyPrimSetFormat(int kind, int blend)
{
    (void)kind;
    g_prim.blend = blend;
}

void HyPrimSetModeBitsHi(int) {}

void HyPrimSetTexture(const HyTexSetFile* texture) { g_prim.texture = texture; }

void HyPrimAddVertices(const void* vertices, int count, int kind, const float* matrix)
{
    if (!g_prim.open || count <= 0) {
        return;
    }
    const auto* v = static_cast<const HyPrimVertex*>(vertices);
    g_prim.vertices.assign(v, v + count);
    g_prim.kind = kind;
    if (matrix) {
        jbMatrix a, b, out;
        memcpy(a.m, matrix, sizeof(a.m));
        memcpy(b.m, g_prim.matrix, sizeof(b.m));
        jbMultiplyMatrixAB(&out, &a, &b); // the given matrix applies first
        memcpy(g_prim.matrix, out.m, sizeof(g_prim.matrix));
    }
}

void HyPrimEnd()
{
    if (!g_prim.open) {
        return;
    }
    g_prim.open = false;
    glMatrixMode(GL_MODELVIEW);
    glPushMatrix();
    glMultMatrixf(g_prim.matrix);
    if (g_prim.blend) {
        glEnable(GL_BLEND);
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    } else {
        glDisable(GL_BLEND);
    }
    if (g_prim.texture && g_prim.texture->GetRecord()->glName) {
        glEnable(GL_TEXTURE_2D);
        glBindTexture(GL_TEXTURE_2D, g_prim.texture->GetRecord()->glName);
        glTexEnvi(GL_TEXTURE_ENV, GL_TEXTURE_ENV_MODE, GL_MODULATE);
    } else {
        glDisable(GL_TEXTURE_2D);
    }
    glBegin(g_prim.kind == 4 ? GL_TRIANGLE_STRIP : GL_TRIANGLES);
    for (const HyPrimVertex& v : g_prim.vertices) {
        glColor4ub(GLubyte(v.color >> 16), GLubyte(v.color >> 8), GLubyte(v.color), GLubyte(v.color >> 24));
        glTexCoord2f(v.u, v.v);
        glVertex3f(v.x, v.y, v.z);
    }
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glPopMatrix();
}

// Minimal: the size the graphics start-up would take from its configuration.
float HyGetScreenWidth() { return g_screenW; }
float HyGetScreenHeight() { return g_screenH; }

void HySetScreenSize(float width, float height)
{
    g_screenW = width;
    g_screenH = height;
}

// Minimal: debug text is not drawn, so its settings are not kept.
void HyDebugTextPush() {}
void HyDebugTextPop() {}
void HySetDebugColor(uint32_t) {}
void HySetDebugFontSize(int) {}
