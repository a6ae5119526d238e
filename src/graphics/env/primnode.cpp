// primnode.cpp -- the queued record as a drawable node: view depth, draw, draw matrix
#include <cmath>

#include "graphics/hyenv.h"
#include "graphics/hyprimnode.h"

namespace {

// Turns a queued record into something the draw list can sort and draw. ComputeDrawMatrix combines
// the record's model matrix with the view and may turn the result about its own position. It has
// to run before GetViewDepth, which reads the stored matrix and ignores its camera argument. Draw
// hands the record to its callback. Matrices act on row vectors, with the translation in elements
// 12 to 14.
struct Vec3 {
    float x, y, z;
};

Vec3 Normalised(Vec3 v)
{
    const float len = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    // A zero vector comes back unchanged. For a node at the view origin Billboard then gets s = 0,
    // so c, x, y and z are 0 and r stays the identity: no turn.
    if (len > 0.0f) {
        v = {v.x / len, v.y / len, v.z / len};
    }
    return v;
}

// The axis turned by the 3x3 part of m (row vectors).
Vec3 Rotate(const jbMatrix& m, Vec3 a)
{
    return {a.x * m.m[0] + a.y * m.m[4] + a.z * m.m[8], a.x * m.m[1] + a.y * m.m[5] + a.z * m.m[9],
            a.x * m.m[2] + a.y * m.m[6] + a.z * m.m[10]};
}

// Turns the draw matrix so that its reference axis points along the target direction, about the
// node's own position.
void Billboard(jbMatrix* d, uint32_t bit)
{
    const Vec3 p = {d->m[12], d->m[13], d->m[14]};
    Vec3 ref, s;
    int32_t axis; // local axis of the half-turn fallback: 0 X, 1 Y, 2 Z
    if (bit == HYPRIM_BILLBOARD_X) {
        ref = {1, 0, 0};
        const Vec3 t = Normalised({p.x, 0.0f, p.z});
        // A quarter turn of t within the XZ plane: a node straight ahead at (0, 0, -5) has t = (0,
        // 0, -1) and s = (1, 0, 0).
        s = {-t.z, t.y, t.x};
        axis = 1;
    } else if (bit == HYPRIM_BILLBOARD_Y) {
        ref = {0, 1, 0};
        const Vec3 t = Normalised({0.0f, p.y, p.z});
        s = {t.x, -t.z, t.y};
        axis = 2;
    } else {
        ref = {0, 0, -1};
        s = Normalised(p);
        axis = 0;
    }
    const Vec3 a = Normalised(Rotate(*d, ref));
    const float c = a.x * s.x + a.y * s.y + a.z * s.z;
    const float k = std::sqrt((c + 1.0f) * 2.0f);
    jbMatrix r;
    // When a points almost opposite to s, k nears 0 and can't be divided by. The negated test also
    // catches the NaN from a c rounded below -1.
    if (!(k >= 0.01f)) {
        if (axis == 0) {
            jbMakeRotationMatrixX(&r, 0x8000);
        } else if (axis == 1) {
            jbMakeRotationMatrixY(&r, 0x8000);
        } else {
            jbMakeRotationMatrixZ(&r, 0x8000);
        }
        jbMatrix out;
        jbMultiplyMatrixAB(&out, &r, d); // local: the turn applies first
        *d = out;
        return;
    }
    // The unit quaternion taking a onto s, as a row-vector rotation matrix.
    const float x = (a.y * s.z - a.z * s.y) / k, y = (a.z * s.x - a.x * s.z) / k, z = (a.x * s.y - a.y * s.x) / k,
                w = k * 0.5f;
    jbIdentityMatrix(&r);
    r.m[0] = 1 - 2 * (y * y + z * z);
    r.m[1] = 2 * (x * y + w * z);
    r.m[2] = 2 * (x * z - w * y);
    r.m[4] = 2 * (x * y - w * z);
    r.m[5] = 1 - 2 * (x * x + z * z);
    r.m[6] = 2 * (y * z + w * x);
    r.m[8] = 2 * (x * z + w * y);
    r.m[9] = 2 * (y * z - w * x);
    r.m[10] = 1 - 2 * (x * x + y * y);
    jbMatrix out;
    // Without its translation the matrix turns in place instead of swinging around the view
    // origin; p is put back afterwards.
    d->m[12] = d->m[13] = d->m[14] = 0.0f;
    jbMultiplyMatrixAB(&out, d, &r);
    out.m[12] = p.x;
    out.m[13] = p.y;
    out.m[14] = p.z;
    *d = out;
}

} // namespace

float HyPrimNode::GetViewDepth(const CAnimCamera* /*camera*/) { return GetViewDepthAt(DrawMatrix()); }

float HyPrimNode::GetViewDepthAt(const jbMatrix* draw) const
{
    const jbMatrix& d = *draw;
    if (m_kind >= 1 && m_kind <= 3 && m_pBounds != nullptr) {
        const float* b = m_pBounds;
        const float z = b[0] * d.m[2] + b[1] * d.m[6] + b[2] * d.m[10] + d.m[14];
        // With z = -50 and b[3] = 4, kind 1 gives 50, kind 2 gives 46 and kind 3 gives 54.
        const float bias = m_kind == 2 ? -b[3] : (m_kind == 3 ? b[3] : 0.0f);
        return bias - z;
    }
    return -d.m[14];
}

void HyPrimNode::Draw(uint32_t pass)
{
    if (m_drawCallback != nullptr) {
        m_drawCallback(this, HyGetCurrentEnv(), pass & 0xFF);
    }
}

void HyPrimNode::ComputeDrawMatrix(const jbMatrix* view)
{
    const jbMatrix& model = *ModelMatrix();
    jbMatrix* d = DrawMatrix();
    const uint32_t f = m_uRenderFlags;
    if (f & HYPRIM_MODEL_ONLY) {
        *d = model;
        return;
    }
    jbMultiplyMatrixAB(d, &model, view);
    // Any of these four bits ends the work here, so the billboard loop is skipped.
    if (f & 0x0F00) {
        if (f & HYPRIM_MODEL_TRANSLATION) {
            jbCopyMatrixTranslation(d, &model);
        }
        if (f & HYPRIM_MODEL_ROTATION) {
            jbCopyMatrix3x4(d, &model);
        }
        return;
    }
    for (uint32_t bit : {HYPRIM_BILLBOARD_X, HYPRIM_BILLBOARD_Y, HYPRIM_BILLBOARD_Z}) {
        if (f & bit) {
            Billboard(d, bit);
        }
    }
}
