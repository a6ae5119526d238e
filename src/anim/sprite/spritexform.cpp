// spritexform.cpp -- the element transform stack and its 3 x 3 compositions
#include "anim/sprite/spritexform.h"

#include <cmath>
#include <cstring>

// Builds a 2D transform for nested elements by multiplying translations, rotations and scales into
// a current matrix, with a fixed-depth stack to save and restore it. Each step multiplies on the
// right, so the latest one acts first on a point. Rotate and Scale go through SpriteXform_Compose,
// which also keeps separate rotation and scale parts; Translate changes the full matrix alone. The
// two marks apply to every stack and are read at each composition, so they must be set beforehand.
CSpriteXformStack g_SpriteXformStack;

namespace {

// On its own this mark changes nothing: Compose tests it only together with the scale mark.
bool g_bRotationMark = false;
bool g_bScaleMark = false;

constexpr float kDegToRad = 0.017453279f;

// out = a x b, rows times columns; out may be a or b.
void Multiply(float out[9], const float a[9], const float b[9])
{
    // The product is collected in r first, since writing straight to out would overwrite inputs
    // still to be read when out is a or b.
    float r[9];
    for (int32_t i = 0; i < 3; i++) {
        for (int32_t j = 0; j < 3; j++) {
            r[i * 3 + j] = a[i * 3 + 0] * b[0 * 3 + j] + a[i * 3 + 1] * b[1 * 3 + j] + a[i * 3 + 2] * b[2 * 3 + j];
        }
    }
    memcpy(out, r, sizeof(r));
}

// A transform whose full matrix and one part hold the same 2 x 2 (a, b / c, d).
SpriteXform Linear(float a, float b, float c, float d, bool asRotation)
{
    SpriteXform x;
    SpriteXform_Identity(&x);
    float* part = asRotation ? x.rotation : x.scale;
    x.full[0] = part[0] = a;
    x.full[1] = part[1] = b;
    x.full[3] = part[3] = c;
    x.full[4] = part[4] = d;
    return x;
}

} // namespace

// The saved slots start zeroed, not as identities; a slot is read only below m_iCount, after a
// push has filled it.
CSpriteXformStack::CSpriteXformStack() : m_pSaved(new SpriteXform[kSpriteXformDepth]())
{
    SpriteXform_Identity(&m_Current);
}

CSpriteXformStack::~CSpriteXformStack() { delete[] m_pSaved; }

void SpriteXformStack_Reset(CSpriteXformStack* stack)
{
    stack->m_iCount = 0;
    SpriteXform_Identity(&stack->m_Current);
}

void SpriteXformStack_LoadParent(CSpriteXformStack* stack)
{
    if (stack->m_iCount > 0) {
        stack->m_Current = stack->m_pSaved[stack->m_iCount - 1];
    } else {
        SpriteXform_Identity(&stack->m_Current);
    }
}

// The current transform stays as it was, so a nested element starts from its parent's. The
// returned pointer is the stack's one current transform, so later steps change what it shows.
SpriteXform* SpriteXformStack_Push(CSpriteXformStack* stack)
{
    if (stack->m_iCount >= kSpriteXformDepth) {
        return nullptr;
    }
    stack->m_pSaved[stack->m_iCount++] = stack->m_Current;
    return &stack->m_Current;
}

SpriteXform* SpriteXformStack_Pop(CSpriteXformStack* stack)
{
    if (stack->m_iCount <= 0) {
        return nullptr;
    }
    stack->m_Current = stack->m_pSaved[--stack->m_iCount];
    return &stack->m_Current;
}

SpriteXform* SpriteXformStack_Current(CSpriteXformStack* stack) { return &stack->m_Current; }

void SpriteXform_Translate(CSpriteXformStack* stack, float x, float y)
{
    float t[9];
    SpriteMatrix_Identity(t);
    t[2] = x;
    t[5] = y;
    Multiply(stack->m_Current.full, stack->m_Current.full, t);
}

void SpriteXform_Rotate(CSpriteXformStack* stack, float degrees)
{
    const float angle = degrees * kDegToRad;
    const float c = static_cast<float>(std::cos(static_cast<double>(angle)));
    const float s = static_cast<float>(std::sin(static_cast<double>(angle)));
    // The minus sign sits in the lower row, so 90 degrees gives (0, 1 / -1, 0) and takes (1, 0) to
    // (0, -1).
    const SpriteXform r = Linear(c, s, -s, c, true);
    // With the scale switch off, the scale part gathered so far goes back to the identity, while
    // the full matrix keeps its scaling.
    SpriteXform_Compose(&stack->m_Current, &stack->m_Current, &r, true, false, true);
}

void SpriteXform_Scale(CSpriteXformStack* stack, float sx, float sy)
{
    const SpriteXform s = Linear(sx, 0.0f, 0.0f, sy, false);
    SpriteXform_Compose(&stack->m_Current, &stack->m_Current, &s, true, true, false);
}

void SpriteXform_TransformPoint(float point[2], const SpriteXform* transform)
{
    const float* m = transform->full;
    // Both coordinates are copied before point[0] is overwritten, because the second row needs the
    // old x.
    const float x = point[0];
    const float y = point[1];
    point[0] = m[0] * x + m[1] * y + m[2];
    point[1] = m[3] * x + m[4] * y + m[5];
}

void SpriteXform_Compose(SpriteXform* result, const SpriteXform* a, const SpriteXform* b, bool colour, bool scale,
                         bool rotation)
{
    const bool scaleOn = scale && !g_bScaleMark;
    const bool rotationOn = rotation && !(g_bRotationMark && g_bScaleMark);
    SpriteXform r;
    // The full product ignores the switches and marks; those affect only the separate parts,
    // colour and visibility.
    Multiply(r.full, a->full, b->full);
    if (scaleOn) {
        Multiply(r.scale, a->scale, b->scale);
    } else {
        SpriteMatrix_Identity(r.scale);
    }
    if (rotationOn) {
        Multiply(r.rotation, a->rotation, b->rotation);
    } else {
        SpriteMatrix_Identity(r.rotation);
    }
    r.colour = kSpriteWhite;
    if (colour) {
        SpriteColor_Multiply(&r.colour, a->colour, b->colour);
    }
    r.visible = colour ? uint8_t(a->visible && b->visible) : 1;
    *result = r;
}

void SpriteXform_ComposeAll(SpriteXform* result, const SpriteXform* a, const SpriteXform* b)
{
    SpriteXform_Compose(result, a, b, true, true, true);
}

void SpriteXform_ComposeBasic(SpriteXform* result, const SpriteXform* a, const SpriteXform* b)
{
    uint32_t colour;
    SpriteColor_Multiply(&colour, a->colour, b->colour);
    const uint8_t visible = a->visible && b->visible;
    Multiply(result->full, a->full, b->full);
    result->colour = colour;
    result->visible = visible;
}

void SpriteXform_Identity(SpriteXform* transform)
{
    SpriteMatrix_Identity(transform->full);
    SpriteMatrix_Identity(transform->scale);
    SpriteMatrix_Identity(transform->rotation);
    transform->colour = kSpriteWhite;
    transform->visible = 1;
}

void SpriteMatrix_Identity(float matrix[9])
{
    static const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    memcpy(matrix, kIdentity, sizeof(kIdentity));
}

void SpriteColor_Multiply(uint32_t* out, uint32_t a, uint32_t b)
{
    uint32_t c = 0;
    for (int32_t shift = 0; shift < 32; shift += 8) {
        // 255 leaves the other byte unchanged, so white is neutral; 128 x 128 / 255 gives 64.
        c |= (((a >> shift) & 0xFFu) * ((b >> shift) & 0xFFu) / 255u) << shift;
    }
    *out = c;
}

void SpriteXform_SetMarks(bool rotation, bool scale)
{
    g_bRotationMark = rotation;
    g_bScaleMark = scale;
}
