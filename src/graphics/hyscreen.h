// hyscreen.h -- the screen (HyScreen, tag "HSCR"): the part of the display a render environment
// draws into, in display pixels. The viewport rectangle is the logical drawing area (projection
// bounds, view-volume tests); the scissor rectangle is the GL pixel area.
#pragma once

#include <cstdint>

#include "graphics/hybase.h"

constexpr uint32_t HY_TAG_HSCR = VqTag("HSCR");

struct HyPoint2 {
    float x, y;
};

class HyScreen : public HyBase {
public:
    HyScreen();
    // Tag, flag bit 29 cleared and the defaults: viewport = scissor = the display, centre its middle,
    // size the display, scale 1.
    void Reset();
    void CopyFrom(const HyScreen* other); // null changes nothing

    // Viewport and scissor; size = (x1 - x0, y1 - y0); the centre stays.
    void SetViewport(float x0, float y0, float x1, float y1);
    void SetViewport(const HyPoint2& a, const HyPoint2& b);
    // Viewport and size only.
    void SetViewportOnly(float x0, float y0, float x1, float y1);
    void SetViewportOnly(const HyPoint2& a, const HyPoint2& b);
    // Adds the deltas to the viewport corners; size from the new corners.
    void MoveViewport(float dx0, float dy0, float dx1, float dy1);
    void MoveViewport(const HyPoint2& d0, const HyPoint2& d1);
    void SetScissor(float x0, float y0, float x1, float y1);
    void SetScissor(const HyPoint2& a, const HyPoint2& b);
    void GetViewport(float* x0, float* y0, float* x1, float* y1) const;
    void GetViewport(HyPoint2* a, HyPoint2* b) const;
    void GetScissor(float* x0, float* y0, float* x1, float* y1) const;
    void SetCenter(float cx, float cy);
    void GetCenter(float* cx, float* cy) const;
    void SetScale(float sx, float sy);
    void GetScale(float* sx, float* sy) const;
    float GetWidth() const { return m_size[0]; }
    float GetHeight() const { return m_size[1]; }
    void GetSize(float* w, float* h) const;
    // A rectangle (x0, y0, x1, y1) clamped in place to the display.
    static void ClampRect(float rect[4]);
    // Publishes size and centre as the current screen mapping, hands the viewport to the graphics
    // core's view tests and sets GL's viewport and scissor box to the scissor rectangle (truncated).
    void Apply() const;

    float m_viewport[4];
    float m_scissor[4];
    float m_center[2];
    float m_size[2];
    float m_scale[2];
};
