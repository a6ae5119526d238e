// screen.cpp -- screens: viewport, scissor, centre, size and scale, and applying them to GL and the
// graphics core's view
#include <GL/gl.h>

#include "graphics/hyobjects.h"
#include "graphics/hyscreen.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbview.h"

namespace {

// Keeps a screen's rectangles, centre, size and scale as plain floats and hands them on when
// asked. The setters only store, so a change reaches GL and the graphics core's view at the next
// Apply. Rectangles are two corners (x0, y0, x1, y1), not an origin and an extent. The size
// follows the viewport, while centre, scissor and scale keep their values unless set themselves.
// Apply does not read the scale.
void SetRect(float* r, float x0, float y0, float x1, float y1)
{
    r[0] = x0;
    r[1] = y0;
    r[2] = x1;
    r[3] = y1;
}

} // namespace

HyScreen::HyScreen() : HyBase()
{
    Reset();
    // Must follow Reset, which clears the payload bit set here.
    if (!IsUnusable()) {
        m_iReleaseDelay = 0;
        m_uFlags |= HYBASE_OWNS_PAYLOAD;
    }
}

void HyScreen::Reset()
{
    m_uTag = HY_TAG_HSCR;
    m_uFlags &= ~HYBASE_OWNS_PAYLOAD;
    // The dimensions are read once, so a later change of screen size needs another Reset. At 640 x
    // 480 the centre becomes (320, 240).
    const float w = HyGetScreenWidth(), h = HyGetScreenHeight();
    SetRect(m_viewport, 0, 0, w, h);
    SetRect(m_scissor, 0, 0, w, h);
    m_center[0] = w * 0.5f;
    m_center[1] = h * 0.5f;
    m_size[0] = w;
    m_size[1] = h;
    m_scale[0] = m_scale[1] = 1.0f;
}

// Tag, flags and release delay stay this object's own; a null source changes nothing.
void HyScreen::CopyFrom(const HyScreen* other)
{
    if (!other) {
        return;
    }
    for (int i = 0; i < 4; ++i) {
        m_viewport[i] = other->m_viewport[i];
        m_scissor[i] = other->m_scissor[i];
    }
    for (int i = 0; i < 2; ++i) {
        m_center[i] = other->m_center[i];
        m_size[i] = other->m_size[i];
        m_scale[i] = other->m_scale[i];
    }
}

// Leaves the centre alone, so a caller that moves the viewport sets the centre too.
void HyScreen::SetViewport(float x0, float y0, float x1, float y1)
{
    SetViewportOnly(x0, y0, x1, y1);
    SetScissor(x0, y0, x1, y1);
}

void HyScreen::SetViewport(const HyPoint2& a, const HyPoint2& b) { SetViewport(a.x, a.y, b.x, b.y); }

// Corners (10, 20) and (110, 70) give a size of 100 x 50. Order is not checked: x1 below x0 stores
// a negative width.
void HyScreen::SetViewportOnly(float x0, float y0, float x1, float y1)
{
    SetRect(m_viewport, x0, y0, x1, y1);
    m_size[0] = x1 - x0;
    m_size[1] = y1 - y0;
}

void HyScreen::SetViewportOnly(const HyPoint2& a, const HyPoint2& b) { SetViewportOnly(a.x, a.y, b.x, b.y); }

// Each corner has its own offset: equal offsets shift the viewport, unequal ones resize it. The
// scissor stays where it was.
void HyScreen::MoveViewport(float dx0, float dy0, float dx1, float dy1)
{
    SetViewportOnly(m_viewport[0] + dx0, m_viewport[1] + dy0, m_viewport[2] + dx1, m_viewport[3] + dy1);
}

void HyScreen::MoveViewport(const HyPoint2& d0, const HyPoint2& d1) { MoveViewport(d0.x, d0.y, d1.x, d1.y); }

void HyScreen::SetScissor(float x0, float y0, float x1, float y1) { SetRect(m_scissor, x0, y0, x1, y1); }

void HyScreen::SetScissor(const HyPoint2& a, const HyPoint2& b) { SetScissor(a.x, a.y, b.x, b.y); }

void HyScreen::GetViewport(float* x0, float* y0, float* x1, float* y1) const
{
    *x0 = m_viewport[0];
    *y0 = m_viewport[1];
    *x1 = m_viewport[2];
    *y1 = m_viewport[3];
}

void HyScreen::GetViewport(HyPoint2* a, HyPoint2* b) const { GetViewport(&a->x, &a->y, &b->x, &b->y); }

void HyScreen::GetScissor(float* x0, float* y0, float* x1, float* y1) const
{
    *x0 = m_scissor[0];
    *y0 = m_scissor[1];
    *x1 = m_scissor[2];
    *y1 = m_scissor[3];
}

void HyScreen::SetCenter(float cx, float cy)
{
    m_center[0] = cx;
    m_center[1] = cy;
}

void HyScreen::GetCenter(float* cx, float* cy) const
{
    *cx = m_center[0];
    *cy = m_center[1];
}

void HyScreen::SetScale(float sx, float sy)
{
    m_scale[0] = sx;
    m_scale[1] = sy;
}

void HyScreen::GetScale(float* sx, float* sy) const
{
    *sx = m_scale[0];
    *sy = m_scale[1];
}

void HyScreen::GetSize(float* w, float* h) const
{
    *w = m_size[0];
    *h = m_size[1];
}

// The far corner is only lowered, to the last pixel, and the near corner only raised, to 0. On 640
// x 480, {-5, 10, 700, 300} becomes {0, 10, 639, 300}.
void HyScreen::ClampRect(float rect[4])
{
    const float w = HyGetScreenWidth(), h = HyGetScreenHeight();
    rect[2] = rect[2] < w - 1.0f ? rect[2] : w - 1.0f;
    rect[3] = rect[3] < h - 1.0f ? rect[3] : h - 1.0f;
    rect[0] = rect[0] > 0.0f ? rect[0] : 0.0f;
    rect[1] = rect[1] > 0.0f ? rect[1] : 0.0f;
}

void HyScreen::Apply() const
{
    jbSetViewScreen(m_size[0], m_size[1], m_center[0], m_center[1]);
    jbSetViewport(m_viewport);
    const GLint x = jbFloatToInt(m_scissor[0]), y = jbFloatToInt(m_scissor[1]);
    const GLsizei w = jbFloatToInt(m_scissor[2] - m_scissor[0]), h = jbFloatToInt(m_scissor[3] - m_scissor[1]);
    // GL's viewport comes from the scissor rectangle; m_viewport goes only to the graphics core's
    // view. GL rejects a negative width or height.
    glViewport(x, y, w, h);
    glScissor(x, y, w, h);
}
