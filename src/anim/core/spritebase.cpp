// spritebase.cpp -- the node base's defaults and the colour operators on node colours
#include "anim/core/spritebase.h"

#include "graphicscore/jbmath.h"

// Supplies the answers a node gives when its type overrides nothing: -1 for the camera measures,
// the identity matrix and a result of 0 for parts. Node colours go through one shared operator,
// which ApplyColour and ApplyColour2 each run on their own four floats, and Anim_PackColour turns
// such a colour into the 32-bit form that vertices carry.
CSpriteBase::CSpriteBase()
{
    m_tag = ANIM_TAG_SPSB;
    AnimMatrix_Identity(&m_matrix);
}

float CSpriteBase::GetCameraDistance(const CAnimCamera*) { return -1.0f; }

float CSpriteBase::GetDistanceSq(const AnimVec* p)
{
    const float dx = p->x - m_matrix.m[12], dy = p->y - m_matrix.m[13], dz = p->z - m_matrix.m[14];
    return dx * dx + dy * dy + dz * dz;
}

float CSpriteBase::GetViewDepth(const CAnimCamera*) { return -1.0f; }

int32_t CSpriteBase::GetPartMatrix(AnimMatrix* out, int32_t)
{
    AnimMatrix_Identity(out);
    return 0;
}

int32_t CSpriteBase::GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix*, int32_t part)
{
    // The qualified call bypasses virtual dispatch, so a type that overrides only GetPartMatrix
    // still gets the identity here.
    return CSpriteBase::GetPartMatrix(out, part);
}
int32_t CSpriteBase::GetPartMatrixByName(AnimMatrix* out, uint32_t) { return CSpriteBase::GetPartMatrix(out, 0); }
int32_t CSpriteBase::GetPartWorldMatrixByName(AnimMatrix* out, const AnimMatrix*, uint32_t)
{
    return CSpriteBase::GetPartMatrix(out, 0);
}
int32_t CSpriteBase::EvaluatePart(AnimVec4*, int32_t, float) { return 1; }

namespace {

// Op 3 sets; the others are the shared colour operators.
void ColourOp(float c[4], int32_t op, const float a[4])
{
    if (op == 3) {
        for (int i = 0; i < 4; ++i) {
            c[i] = a[i];
        }
    } else {
        Anim_ColourOp(c, op, a, nullptr);
    }
}

// Values outside 0 to 1 wrap rather than clamp: 2.0 becomes 510, and the mask leaves 254.
uint32_t PackByte(float v) { return static_cast<uint32_t>(jbFloatToInt(v * 255.0f)) & 0xFFu; }

} // namespace

void CSpriteBase::ApplyColour(int32_t op, const float rgba[4]) { ColourOp(m_colour, op, rgba); }
void CSpriteBase::ApplyColour2(int32_t op, const float rgba[4]) { ColourOp(m_colour2, op, rgba); }

void Anim_ColourOp(float out[4], int32_t op, const float a[4], const float* b)
{
    // Without b the operand is out itself, so the operation accumulates. An unknown op returns
    // before out is touched, because the results wait in r until all four are done.
    const float* base = b ? b : out;
    float r[4];
    for (int i = 0; i < 4; ++i) {
        switch (op) {
        case 0: r[i] = base[i] * a[i]; break;
        case 1: r[i] = a[i] + base[i]; break;
        case 2: r[i] = base[i] - a[i]; break;
        default: return;
        }
    }
    for (int i = 0; i < 4; ++i) {
        out[i] = r[i];
    }
}

uint32_t Anim_PackColour(const float c[4])
{
    return PackByte(c[0]) << 24 | PackByte(c[1]) << 16 | PackByte(c[2]) << 8 | PackByte(c[3]);
}
