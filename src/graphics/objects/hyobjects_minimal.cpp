// hyobjects_minimal.cpp -- the least of the graphics objects: textures made straight through GL,
// the screen size and the debug-text settings
#include "graphics/objects/hyobjects.h"

#include <GL/gl.h>
#include <GL/glx.h>

namespace {

float g_screenW = 640.0f, g_screenH = 480.0f;

} // namespace

// Minimal: one GL texture with linear filtering, clamped at the edges.
HyTexSetFile::HyTexSetFile(int32_t width, int32_t height, uint32_t format, const void* data) : HyBase()
{
    m_uTag = HY_TAG_HTSF;
    m_record.width = width;
    m_record.height = height;
    m_record.format = format;
    if (IsUnusable() || !glXGetCurrentContext() || width <= 0 || height <= 0) {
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
