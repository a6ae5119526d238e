// titleplate.h -- CTitlePlate: a title's name plate as the result screens show it (fade in and out,
// place, scale)
#pragma once

#include <cstdint>

class CTitlePlate {
public:
    CTitlePlate() { Init(); }
    // No title, hidden, scale 1.
    void Init();
    void Release();
    // Shows the title on the plate: kind 0 a / 1 b / 2 c, its draw priority, the frame layout loaded
    // and the text placement.
    void Set(int32_t titleId, int32_t kind, int32_t priority, int32_t frameLoaded, int32_t textFlag);
    void SetPos(float x, float y, float scaleX, float scaleY);
    // 0 fades, 1 at once.
    void FadeIn(int32_t atOnce);
    void FadeOut(int32_t atOnce);
    void SetBlendOverride(int32_t on) { m_iBlend = on; }
    void Update();
    void Draw();

    int32_t m_iTitle = 0;
    int32_t m_iKind = 0;
    int32_t m_iPriority = 0;
    float m_fX = 0.0f, m_fY = 0.0f, m_fScaleX = 1.0f, m_fScaleY = 1.0f;
    // 1 fading in or shown, -1 fading out, 0 hidden; the alpha 0..1.
    int32_t m_iFade = 0;
    float m_fAlpha = 0.0f;
    int32_t m_iBlend = 0;
};
