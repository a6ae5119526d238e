// spritexform.h -- the element transform stack: 2D transforms that carry their scale-only and
// rotation-only parts, so an element can drop the rotation or the scale it would inherit
//
// Matrices are 3 x 3 floats row by row; a point (x, y) maps to (m0 x + m1 y + m2, m3 x + m4 y + m5).
// One stack exists for the whole program (g_SpriteXformStack), shared by every player: sprite
// evaluations run one at a time on the main thread.
#pragma once

#include <cstdint>

constexpr int32_t kSpriteXformDepth = 32;
constexpr uint32_t kSpriteWhite = 0xFFFFFFFFu;

struct SpriteXform {
    float full[9];
    float scale[9];    // scale-only part
    float rotation[9]; // rotation-only part
    uint32_t colour;   // packed: bytes red, green, blue, alpha
    uint8_t visible;
};

class CSpriteXformStack {
public:
    CSpriteXformStack();
    virtual ~CSpriteXformStack();
    CSpriteXformStack(const CSpriteXformStack&) = delete;
    CSpriteXformStack& operator=(const CSpriteXformStack&) = delete;

    SpriteXform m_Current;
    SpriteXform* m_pSaved; // kSpriteXformDepth transforms, made once
    int32_t m_iCount = 0;
};

extern CSpriteXformStack g_SpriteXformStack;

void SpriteXformStack_Reset(CSpriteXformStack* stack);
// Current = the last saved transform, or the identity when none is saved.
void SpriteXformStack_LoadParent(CSpriteXformStack* stack);
// Saves the current transform; null (and nothing saved) when 32 are saved already.
SpriteXform* SpriteXformStack_Push(CSpriteXformStack* stack);
// Restores the last saved transform; null when none is saved.
SpriteXform* SpriteXformStack_Pop(CSpriteXformStack* stack);
SpriteXform* SpriteXformStack_Current(CSpriteXformStack* stack);

void SpriteXform_Translate(CSpriteXformStack* stack, float x, float y);
void SpriteXform_Rotate(CSpriteXformStack* stack, float degrees);
void SpriteXform_Scale(CSpriteXformStack* stack, float sx, float sy);
void SpriteXform_TransformPoint(float point[2], const SpriteXform* transform);
// result = a x b; the scale part only with the scale switch and without the scale mark, the
// rotation part only with the rotation switch unless both marks are set (identity otherwise);
// colour and visibility multiplied with the colour switch (white and 1 otherwise). result may be a.
void SpriteXform_Compose(SpriteXform* result, const SpriteXform* a, const SpriteXform* b, bool colour, bool scale,
                         bool rotation);
inline void SpriteXform_ComposeWith(SpriteXform* result, const SpriteXform* a, const SpriteXform* b, bool colour,
                                    bool scale, bool rotation)
{
    SpriteXform_Compose(result, a, b, colour, scale, rotation);
}
void SpriteXform_ComposeAll(SpriteXform* result, const SpriteXform* a, const SpriteXform* b);
// result.full = a.full x b.full, colour and visibility multiplied; result's other parts stay.
void SpriteXform_ComposeBasic(SpriteXform* result, const SpriteXform* a, const SpriteXform* b);
void SpriteXform_Identity(SpriteXform* transform);
void SpriteMatrix_Identity(float matrix[9]);
// out = each byte a x b / 255, truncated (out may be a or b).
void SpriteColor_Multiply(uint32_t* out, uint32_t a, uint32_t b);
// The program-wide marks the player sets before each evaluation (its rotation-not-inherited and
// scale-not-inherited marks).
void SpriteXform_SetMarks(bool rotation, bool scale);
