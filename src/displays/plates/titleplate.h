// titleplate.h -- CTitlePlate: one title as a framed name badge (an animated frame sprite whose
// design the title chooses, the title's text over it in two colours with an outline)
//
//   plate.Set(titleId, 1, 5000, 1, 0);   // after the owner loaded "titleplate_b"
//   plate.FadeIn(0);
//   every frame: plate.Update();  in the draw: plate.SetPos(x, y, 1, 1); plate.Draw();
//   plate.FadeOut(0);  ... the owner's destructor: plate.Release()
//
// Kinds 0 (a, small), 1 (b, medium), 2 (c, large) differ only in size. The plate loads nothing
// itself.
#pragma once

#include <cstdint>

#include "render/sprites/sprite.h"

struct CTextTexture;

constexpr int32_t TITLEPLATE_KINDS = 3;
constexpr int32_t TITLEPLATE_DESIGNS = 89;

// One draw of the text texture: outline copies first, the text last.
struct TitlePlateTextDraw {
    float x, y, z;
    uint32_t colourA, colourB; // alpha in bits 24-31
};

class CTitlePlate {
public:
    CTitlePlate() { Init(); }
    ~CTitlePlate() { Release(); }
    CTitlePlate(const CTitlePlate&) = delete;
    CTitlePlate& operator=(const CTitlePlate&) = delete;

    void Init();
    void Release();
    // Title -1 shows no title. The with-frame argument when set up, 0 when the title cannot be shown.
    int32_t Set(int32_t titleId, int32_t kind, int32_t priority, int32_t withFrame, int32_t yUp);
    void SetPos(float x, float y, float scaleX, float scaleY);
    void SetPriority(int32_t priority) { m_Sprite.SetPriority(priority); }
    void FadeIn(int32_t immediate);
    void FadeOut(int32_t immediate);
    void Update();
    void Draw();
    void SetBlendOverride(int32_t on);
    // The text's draws of this frame at alpha byte a8 (into out, at most max); their count.
    int32_t PlanText(int32_t a8, TitlePlateTextDraw* out, int32_t max) const;

    int32_t m_iActive;
    int32_t m_iWithFrame;
    int32_t m_iBlendOverride;
    float m_fPlateAlpha;
    float m_fScaleX, m_fScaleY;
    int32_t m_iKind;
    int32_t m_iTitle;
    float m_fX, m_fY;
    int32_t m_iHiding;
    CSprite m_Sprite;
    CTextTexture* m_pText;
    float m_fAlpha;
    int32_t m_iDesign;
    int32_t m_iYUp;
};
