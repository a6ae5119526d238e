// matrix.cpp -- 4x4 row-vector matrices: builders, rotations, products, inverses, transforms, stack
#include "graphicscore/jbmatrix.h"

#include <cmath>

#include "graphicscore/jbmath.h"
#include "graphicscore/jbstate.h"

namespace {

// Builds, combines and applies 4x4 matrices stored row by row, element (r, c) at m[4 * r + c],
// with points as row vectors and the translation in m[12..14]. Apart from projections, the code
// works on affine matrices whose fourth column is 0, 0, 0, 1; many functions compute only three
// columns and either write that column or leave it alone. Rotations by axis end in RotateRows, and
// the angle orders chain three of them. Rotating, translating or scaling a matrix puts the new
// step before it, so a point meets the newest step first. The matrix stack at the end works in a
// buffer supplied by the caller.
const jbMatrix kIdentity = {{1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1, 0, 0, 0, 0, 1}};

// Needed wherever only three columns are computed: a fresh out matrix would otherwise keep
// whatever its fourth column held.
void SetAffineColumn(jbMatrix* m)
{
    m->m[3] = 0.0f;
    m->m[7] = 0.0f;
    m->m[11] = 0.0f;
    m->m[15] = 1.0f;
}

// Translation of m after a translation (x, y, z) applied before it, summed in the order of
// jbMultiplyMatrix so that both give the same bits.
void TranslatedOrigin(float out[3], const jbMatrix* m, float x, float y, float z)
{
    const float* a = m->m;
    // The result goes to a separate array because callers translate in place. Each distance moves
    // along a row of m: with row 0 equal to (0, 1, 0), x = 3 adds (0, 3, 0).
    for (int j = 0; j < 3; ++j) {
        out[j] = a[12 + j] + x * a[j] + y * a[4 + j] + z * a[8 + j];
    }
}

// A rotation applied before m recombines two rows: p' = c*p + s*q, q' = c*q - s*p.
// X turns rows (1, 2), Y rows (2, 0), Z rows (0, 1); the third row is left as it is.
struct AxisRows {
    // The three indices are a permutation of 0, 1, 2. In all three constants p, q, other run in
    // cyclic order, which lets one formula serve every axis; swapping p and q would reverse the
    // turn.
    int p, q, other;
};
constexpr AxisRows kAxisX = {1, 2, 0};
constexpr AxisRows kAxisY = {2, 0, 1};
constexpr AxisRows kAxisZ = {0, 1, 2};

// Works on an affine m, and out may be m. Starting from the identity with Z, s = 1 and c = 0, row
// 0 becomes (0, 1, 0) and row 1 becomes (-1, 0, 0), so the point (1, 0, 0) moves to (0, 1, 0).
void RotateRows(jbMatrix* out, const jbMatrix* m, float s, float c, AxisRows ax)
{
    // Both old rows are saved first, since each new row needs both and out may be m.
    float p[3], q[3];
    for (int j = 0; j < 3; ++j) {
        p[j] = m->m[4 * ax.p + j];
        q[j] = m->m[4 * ax.q + j];
    }
    for (int j = 0; j < 3; ++j) {
        out->m[4 * ax.p + j] = c * p[j] + s * q[j];
        out->m[4 * ax.q + j] = c * q[j] - s * p[j];
    }
    // In place, the third row, the translation and the fourth column are already there and stay
    // untouched; a separate out needs all of them filled in.
    if (out != m) {
        for (int j = 0; j < 3; ++j) {
            out->m[4 * ax.other + j] = m->m[4 * ax.other + j];
            out->m[12 + j] = m->m[12 + j];
        }
        SetAffineColumn(out);
    }
}

void RotateAngle(jbMatrix* out, const jbMatrix* m, int32_t angle, AxisRows ax)
{
    // An angle of exactly 0 skips the arithmetic and keeps the bits of m. This path copies the
    // fourth column as it stands, while a real rotation into another matrix rewrites it. A nonzero
    // multiple of a full turn does not take this path.
    if (angle == 0) {
        if (out != m) {
            *out = *m;
        }
        return;
    }
    float s, c;
    jbSinCos(angle, &s, &c);
    RotateRows(out, m, s, c, ax);
}

// RotateRows runs in place here, so the third row, translation and fourth column come from the
// identity set first.
void MakeRotation(jbMatrix* m, float s, float c, AxisRows ax)
{
    *m = kIdentity;
    RotateRows(m, m, s, c, ax);
}

void TransformPoint3(float out[3], const jbMatrix* m, const jbVector* p)
{
    const float* a = m->m;
    float x = p->x, y = p->y, z = p->z;
    for (int j = 0; j < 3; ++j) {
        // The translation is added last, where TranslatedOrigin adds it first, so the two can
        // differ in the last bits for equal inputs.
        out[j] = x * a[j] + y * a[4 + j] + z * a[8 + j] + a[12 + j];
    }
}

// Leaves out the translation row, so it suits directions and offsets. Lengths change if m carries
// scale.
void RotateVector3(float out[3], const jbMatrix* m, const jbVector* v)
{
    const float* a = m->m;
    float x = v->x, y = v->y, z = v->z;
    for (int j = 0; j < 3; ++j) {
        out[j] = x * a[j] + y * a[4 + j] + z * a[8 + j];
    }
}

} // namespace

// ---- setting, copying, access -----------------------------------------------------------------
void jbIdentityMatrix(jbMatrix* m) { *m = kIdentity; }
void jbIdentityMatrixB(jbMatrix* m) { *m = kIdentity; }
void jbIdentityMatrixC(jbMatrix* m) { *m = kIdentity; }
void jbCopyMatrix(jbMatrix* dst, const jbMatrix* src) { *dst = *src; }
void jbCopyMatrixB(jbMatrix* dst, const jbMatrix* src) { *dst = *src; }

// Copies rows 0 to 2 with their fourth elements; the translation row of dst, m[15] included, keeps
// its values.
void jbCopyMatrix3x4(jbMatrix* dst, const jbMatrix* src)
{
    for (int i = 0; i < 12; ++i) {
        dst->m[i] = src->m[i];
    }
}

// Copies the whole last row, so m[15] comes from src along with the translation.
void jbCopyMatrixTranslation(jbMatrix* dst, const jbMatrix* src)
{
    for (int i = 12; i < 16; ++i) {
        dst->m[i] = src->m[i];
    }
}

void jbFillMatrix(jbMatrix* m, float value)
{
    for (float& e : m->m) {
        e = value;
    }
}

// Clears scale as well as rotation, and resets m[3], m[7] and m[11]; the last row is kept.
void jbResetMatrixRotation(jbMatrix* m)
{
    for (int i = 0; i < 12; ++i) {
        m->m[i] = kIdentity.m[i];
    }
}

void jbResetMatrixTranslation(jbMatrix* m) { jbCopyMatrixTranslation(m, &kIdentity); }

// Leaves m[15] as it is, so a matrix not yet initialised needs jbSetMatrixTranslationW or a full
// builder.
void jbSetMatrixTranslation(jbMatrix* m, const jbVector* v)
{
    m->m[12] = v->x;
    m->m[13] = v->y;
    m->m[14] = v->z;
}

void jbSetMatrixTranslationB(jbMatrix* m, const jbVector* v) { jbSetMatrixTranslation(m, v); }

void jbSetMatrixTranslationW(jbMatrix* m, const jbVector* v)
{
    jbSetMatrixTranslation(m, v);
    m->m[15] = 1.0f;
}

void jbGetMatrixTranslation(jbVector* v, const jbMatrix* m) { *v = {m->m[12], m->m[13], m->m[14]}; }
void jbGetMatrixTranslationB(jbVector* v, const jbMatrix* m) { jbGetMatrixTranslation(v, m); }
void jbGetMatrixTranslationC(jbVector* v, const jbMatrix* m) { jbGetMatrixTranslation(v, m); }

// Writes three elements and leaves the fourth of the row alone. Row 3 is the translation.
void jbSetMatrixRow(jbMatrix* m, int r, const jbVector* v)
{
    m->m[4 * r] = v->x;
    m->m[4 * r + 1] = v->y;
    m->m[4 * r + 2] = v->z;
}

// The fourth component is set to 0 whatever the matrix holds there, even for the translation row.
void jbGetMatrixRow(jbVector4* out, const jbMatrix* m, int r)
{
    *out = {m->m[4 * r], m->m[4 * r + 1], m->m[4 * r + 2], 0.0f};
}

// Touches rows 0 to 2 only, so the translation component m[12 + c] is kept.
void jbSetMatrixColumn(jbMatrix* m, int c, const jbVector* v)
{
    m->m[c] = v->x;
    m->m[c + 4] = v->y;
    m->m[c + 8] = v->z;
}

void jbGetMatrixColumn(jbVector4* out, const jbMatrix* m, int c) { *out = {m->m[c], m->m[c + 4], m->m[c + 8], 0.0f}; }

// Adds all 16 elements, the fourth column too: the sum of two affine matrices has 2 in m[15], and
// jbSubMatrix gives 0 there.
void jbAddMatrix(jbMatrix* out, const jbMatrix* a, const jbMatrix* b)
{
    for (int i = 0; i < 16; ++i) {
        out->m[i] = a->m[i] + b->m[i];
    }
}

void jbSubMatrix(jbMatrix* out, const jbMatrix* a, const jbMatrix* b)
{
    for (int i = 0; i < 16; ++i) {
        out->m[i] = a->m[i] - b->m[i];
    }
}

// ---- building ----------------------------------------------------------------------------------
void jbMakeTranslationMatrix(jbMatrix* m, float x, float y, float z)
{
    *m = kIdentity;
    m->m[12] = x;
    m->m[13] = y;
    m->m[14] = z;
}

void jbMakeScaleMatrix(jbMatrix* m, float sx, float sy, float sz)
{
    *m = kIdentity;
    m->m[0] = sx;
    m->m[5] = sy;
    m->m[10] = sz;
}

void jbMakeRotationMatrixXSinCos(jbMatrix* m, float s, float c) { MakeRotation(m, s, c, kAxisX); }
void jbMakeRotationMatrixYSinCos(jbMatrix* m, float s, float c) { MakeRotation(m, s, c, kAxisY); }
void jbMakeRotationMatrixZSinCos(jbMatrix* m, float s, float c) { MakeRotation(m, s, c, kAxisZ); }

// Calls jbSinCos for every angle, 0 included; the shortcut for 0 is in RotateAngle, which this
// path does not use.
void jbMakeRotationMatrixX(jbMatrix* m, int32_t angle)
{
    float s, c;
    jbSinCos(angle, &s, &c);
    MakeRotation(m, s, c, kAxisX);
}

void jbMakeRotationMatrixY(jbMatrix* m, int32_t angle)
{
    float s, c;
    jbSinCos(angle, &s, &c);
    MakeRotation(m, s, c, kAxisY);
}

void jbMakeRotationMatrixZ(jbMatrix* m, int32_t angle)
{
    float s, c;
    jbSinCos(angle, &s, &c);
    MakeRotation(m, s, c, kAxisZ);
}

void jbMakeRotationMatrixXYZ(jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    *m = kIdentity;
    jbRotateMatrixXYZ(m, m, ax, ay, az);
}

void jbMakeRotationMatrixZXY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    *m = kIdentity;
    jbRotateMatrixZXY(m, m, ax, ay, az);
}

void jbMakeRotationMatrixXZY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    *m = kIdentity;
    jbRotateMatrixXZY(m, m, ax, ay, az);
}

// The axis need not be of unit length, as it is normalised first, but it must not be zero: u would
// then be (0, 0, 0) and the 3x3 part just c on the diagonal. For the axis (0, 0, 1) the terms
// reduce to the same matrix as jbMakeRotationMatrixZ.
void jbMakeAxisRotationMatrix(jbMatrix* m, float ax, float ay, float az, int32_t angle)
{
    jbVector axis = {ax, ay, az}, u;
    jbPointNormalizeB(&u, &axis);
    float s, c;
    jbSinCos(angle, &s, &c);
    float k = 1.0f - c;
    float* e = m->m;
    e[0] = u.x * u.x * k + c;
    e[1] = u.x * u.y * k + s * u.z;
    e[2] = u.x * u.z * k - s * u.y;
    e[4] = u.x * u.y * k - s * u.z;
    e[5] = u.y * u.y * k + c;
    e[6] = u.y * u.z * k + s * u.x;
    e[8] = u.x * u.z * k + s * u.y;
    e[9] = u.y * u.z * k - s * u.x;
    e[10] = u.z * u.z * k + c;
    e[12] = e[13] = e[14] = 0.0f;
    SetAffineColumn(m);
}

// Eye space looks down negative z. Depth comes out as -1 at z = -n and 0 at z = -f, the range
// jbLoadProjection expects before it converts to GL's. The bounds of each pair must differ, as
// their differences are divisors.
void jbOrthoMatrix(jbMatrix* m, float l, float r, float b, float t, float n, float f)
{
    jbFillMatrix(m, 0.0f);
    m->m[0] = 2.0f / (r - l);
    m->m[5] = 2.0f / (t - b);
    m->m[10] = -1.0f / (f - n);
    m->m[12] = -(l + r) / (r - l);
    m->m[13] = -(b + t) / (t - b);
    m->m[14] = -f / (f - n);
    m->m[15] = 1.0f;
}

// The field of view is vertical and given as an integer angle; aspect narrows x only. With n = 1
// and f = 3, m[10] is -0.5 and m[14] is -1.5: z = -1 gives depth -1 with w = 1, and z = -3 gives
// depth 0 with w = 3.
void jbPerspectiveMatrix(jbMatrix* m, int32_t fov, float aspect, float n, float f)
{
    // The shift halves the angle in integers, so the lowest bit of an odd angle is dropped.
    double half = static_cast<double>(fov >> 1) * static_cast<double>(kJbAngleToRad);
    float h = static_cast<float>(tan(half));
    // The scale is read once, here, so a later jbSetProjectionScale does not alter matrices
    // already built. A scale above 1 widens the view: a tangent of 1 with scale 2 gives m[5] =
    // 0.5.
    h = h * jbGetProjectionScale();
    double y = 1.0 / static_cast<double>(h);
    double dn = n, df = f;
    jbFillMatrix(m, 0.0f);
    m->m[0] = static_cast<float>(y / static_cast<double>(aspect));
    m->m[5] = static_cast<float>(y);
    m->m[10] = static_cast<float>(-dn / (df - dn));
    // Puts -z into w, which makes the later divide shrink distant points. m[15] must stay 0 from
    // the fill, or w would no longer be the distance.
    m->m[11] = -1.0f;
    m->m[14] = static_cast<float>(-(df * dn) / (df - dn));
}

// ---- transforming ------------------------------------------------------------------------------
void jbTranslateMatrix(jbMatrix* out, const jbMatrix* m, const jbVector* v)
{
    float t[3];
    // Computed before out is written, so out may be m. The 3x3 part does not change, since the
    // move happens before m is applied.
    TranslatedOrigin(t, m, v->x, v->y, v->z);
    if (out != m) {
        jbCopyMatrix3x4(out, m);
    }
    out->m[12] = t[0];
    out->m[13] = t[1];
    out->m[14] = t[2];
    out->m[15] = 1.0f;
}

void jbTranslateMatrixXYZ(jbMatrix* out, const jbMatrix* m, float x, float y, float z)
{
    float t[3];
    TranslatedOrigin(t, m, x, y, z);
    if (out != m) {
        jbCopyMatrix3x4(out, m);
        // Unlike jbTranslateMatrix, which copies these three elements from m, this form clears
        // them when out is a separate matrix.
        out->m[3] = out->m[7] = out->m[11] = 0.0f;
    }
    out->m[12] = t[0];
    out->m[13] = t[1];
    out->m[14] = t[2];
    out->m[15] = 1.0f;
}

void jbTranslateMatrixInPlace(jbMatrix* m, const jbVector* v) { jbTranslateMatrix(m, m, v); }

// Scales rows, so the scale applies to a point before m does and the translation is not scaled.
// Scaling by 2 a matrix that moves by (5, 0, 0) still moves by 5.
void jbScaleMatrix(jbMatrix* out, const jbMatrix* m, float sx, float sy, float sz)
{
    const float s[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 3; ++j) {
            out->m[4 * r + j] = m->m[4 * r + j] * s[r];
        }
    }
    out->m[3] = out->m[7] = out->m[11] = 0.0f;
    if (out != m) {
        jbCopyMatrixTranslation(out, m);
        out->m[15] = 1.0f;
    }
}

void jbRotateMatrixX(jbMatrix* out, const jbMatrix* m, int32_t angle) { RotateAngle(out, m, angle, kAxisX); }
void jbRotateMatrixY(jbMatrix* out, const jbMatrix* m, int32_t angle) { RotateAngle(out, m, angle, kAxisY); }
void jbRotateMatrixZ(jbMatrix* out, const jbMatrix* m, int32_t angle) { RotateAngle(out, m, angle, kAxisZ); }
void jbRotateMatrixXB(jbMatrix* out, const jbMatrix* m, int32_t angle) { jbRotateMatrixX(out, m, angle); }
void jbRotateMatrixYB(jbMatrix* out, const jbMatrix* m, int32_t angle) { jbRotateMatrixY(out, m, angle); }
void jbRotateMatrixZB(jbMatrix* out, const jbMatrix* m, int32_t angle) { jbRotateMatrixZ(out, m, angle); }
void jbRotateMatrixXSelf(jbMatrix* m, int32_t angle) { jbRotateMatrixX(m, m, angle); }
void jbRotateMatrixYSelf(jbMatrix* m, int32_t angle) { jbRotateMatrixY(m, m, angle); }
void jbRotateMatrixZSelf(jbMatrix* m, int32_t angle) { jbRotateMatrixZ(m, m, angle); }
// The radians become an integer angle first, so the result is only as fine as that unit, and a
// value that converts to 0 leaves the matrix unrotated.
void jbRotateMatrixXRad(jbMatrix* out, const jbMatrix* m, float rad) { jbRotateMatrixX(out, m, jbRadToAngle(rad)); }
void jbRotateMatrixYRad(jbMatrix* out, const jbMatrix* m, float rad) { jbRotateMatrixY(out, m, jbRadToAngle(rad)); }
void jbRotateMatrixZRad(jbMatrix* out, const jbMatrix* m, float rad) { jbRotateMatrixZ(out, m, jbRadToAngle(rad)); }
void jbRotateMatrixXSinCos(jbMatrix* out, const jbMatrix* m, float s, float c) { RotateRows(out, m, s, c, kAxisX); }
void jbRotateMatrixYSinCos(jbMatrix* out, const jbMatrix* m, float s, float c) { RotateRows(out, m, s, c, kAxisY); }
void jbRotateMatrixZSinCos(jbMatrix* out, const jbMatrix* m, float s, float c) { RotateRows(out, m, s, c, kAxisZ); }

// Each order is built from the last axis a point is turned about, each applied before the rest.
void jbRotateMatrixXYZ(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    // A point is turned about X first, then Y, then Z. Only this first call reads m; the next two
    // work in place on out, which keeps the earlier turns and lets out be m.
    jbRotateMatrixZ(out, m, az);
    jbRotateMatrixY(out, out, ay);
    jbRotateMatrixX(out, out, ax);
}

void jbRotateMatrixXYZB(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    jbRotateMatrixXYZ(out, m, ax, ay, az);
}

void jbRotateMatrixZXY(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    // Here a point is turned about Z first, then X, then Y. The angle arguments stay in x, y, z
    // order whatever the order of the turns.
    jbRotateMatrixY(out, m, ay);
    jbRotateMatrixX(out, out, ax);
    jbRotateMatrixZ(out, out, az);
}

void jbRotateMatrixXZY(jbMatrix* out, const jbMatrix* m, int32_t ax, int32_t ay, int32_t az)
{
    // A point is turned about X, then Z, then Y.
    jbRotateMatrixY(out, m, ay);
    jbRotateMatrixZ(out, out, az);
    jbRotateMatrixX(out, out, ax);
}

void jbRotateMatrixXYZRad(jbMatrix* out, const jbMatrix* m, float rx, float ry, float rz)
{
    jbRotateMatrixXYZ(out, m, jbRadToAngle(rx), jbRadToAngle(ry), jbRadToAngle(rz));
}

void jbRotateMatrixZXYRadSelf(jbMatrix* m, float rx, float ry, float rz)
{
    jbRotateMatrixZXY(m, m, jbRadToAngle(rx), jbRadToAngle(ry), jbRadToAngle(rz));
}

void jbRotateMatrixAxis(jbMatrix* out, const jbMatrix* m, float ax, float ay, float az, int32_t angle)
{
    jbMatrix r;
    jbMakeAxisRotationMatrix(&r, ax, ay, az, angle);
    // Gives r x m, so the axis is taken in the space before m. Going through the product also
    // resets the fourth column of out.
    jbMultiplyMatrix(out, m, &r);
}

// Gives out = b x a: a point goes through b first, then a. If a scales by 2 and b moves by (3, 0,
// 0), the result moves by 6; with the roles swapped it moves by 3. The fourth columns of both
// inputs are ignored, so projection matrices cannot be combined with this.
void jbMultiplyMatrix(jbMatrix* out, const jbMatrix* a, const jbMatrix* b)
{
    // The copy allows out to be a. Out may also be b, because each row of b is read before the
    // same row of out is written.
    float A[16];
    for (int i = 0; i < 16; ++i) {
        A[i] = a->m[i];
    }
    for (int i = 0; i < 3; ++i) {
        float b0 = b->m[4 * i], b1 = b->m[4 * i + 1], b2 = b->m[4 * i + 2];
        for (int j = 0; j < 3; ++j) {
            out->m[4 * i + j] = b0 * A[j] + b1 * A[4 + j] + b2 * A[8 + j];
        }
    }
    float t0 = b->m[12], t1 = b->m[13], t2 = b->m[14];
    for (int j = 0; j < 3; ++j) {
        // Adds the old translation first, the same order as TranslatedOrigin; reordering the sum
        // would break their bit-for-bit match.
        out->m[12 + j] = A[12 + j] + t0 * A[j] + t1 * A[4 + j] + t2 * A[8 + j];
    }
    SetAffineColumn(out);
}

// The product in reading order, out = a x b: a point goes through a first, then b. The arguments
// are therefore passed on swapped.
void jbMultiplyMatrixAB(jbMatrix* out, const jbMatrix* a, const jbMatrix* b)
{
    jbMatrix ca = *a, cb = *b;
    SetAffineColumn(&ca);
    SetAffineColumn(&cb);
    jbMultiplyMatrix(out, &cb, &ca);
}

void jbTransposeMatrix3(jbMatrix* out, const jbMatrix* m)
{
    // Building in a local lets out be m. Starting from the identity also means the result has no
    // translation; that of m is dropped.
    jbMatrix t = kIdentity;
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            t.m[4 * r + c] = m->m[4 * c + r];
        }
    }
    *out = t;
}

// Valid only for rotation plus translation, where the transpose is the inverse. With a scale of 2
// the transpose would keep 2 where the inverse needs 0.5; jbInverseMatrix handles that case.
void jbInverseRigidMatrix(jbMatrix* out, const jbMatrix* m)
{
    // The old rows and translation are still needed after out has been written, and out may be m.
    const jbMatrix s = *m;
    const float* e = s.m;
    jbTransposeMatrix3(out, &s);
    // The translation of the inverse is the old one, negated and taken along each old row.
    // jbTransposeMatrix3 left zeros in these places, so this has to come after it.
    out->m[12] = -(e[0] * e[12] + e[1] * e[13] + e[2] * e[14]);
    out->m[13] = -(e[4] * e[12] + e[5] * e[13] + e[6] * e[14]);
    out->m[14] = -(e[8] * e[12] + e[9] * e[13] + e[10] * e[14]);
}

// Inverts the 3x3 part through its cofactors and determinant, then derives the translation. A
// scale of 2 with translation (6, 0, 0) has d = 8, a new diagonal of 4 / 8 = 0.5 and a new
// translation of -(6 * 0.5) = -3. Returns 1 on success; the fourth column of m is not read.
int jbInverseMatrix(jbMatrix* out, const jbMatrix* m)
{
    const jbMatrix s = *m;
    const float* e = s.m;
    float t0 = e[5] * e[10] - e[9] * e[6];
    float t1 = e[9] * e[2] - e[1] * e[10];
    float t2 = e[1] * e[6] - e[5] * e[2];
    float d = e[0] * t0 + e[4] * t1 + e[8] * t2;
    // Only an exact zero counts as singular; a tiny determinant still goes through and gives very
    // large elements. On failure out is all zeros, m[15] included, so a caller inverting in place
    // loses its matrix and has to look at the result.
    if (d == 0.0f) {
        jbFillMatrix(out, 0.0f);
        return 0;
    }
    float w = 1.0f / d;
    float* o = out->m;
    o[0] = t0 * w;
    o[1] = t1 * w;
    o[2] = t2 * w;
    o[4] = -(e[4] * e[10] - e[6] * e[8]) * w;
    o[5] = (e[10] * e[0] - e[2] * e[8]) * w;
    o[6] = -(e[6] * e[0] - e[2] * e[4]) * w;
    o[8] = (e[4] * e[9] - e[5] * e[8]) * w;
    o[9] = -(e[9] * e[0] - e[8] * e[1]) * w;
    o[10] = (e[0] * e[5] - e[1] * e[4]) * w;
    SetAffineColumn(out);
    // Uses the finished inverse rows in o, so it must follow them; the old translation comes from
    // the copy and survives when out is m.
    for (int j = 0; j < 3; ++j) {
        o[12 + j] = -(e[12] * o[j] + e[13] * o[4 + j] + e[14] * o[8 + j]);
    }
    return 1;
}

// ---- points and vectors -------------------------------------------------------------------------
void jbTransformPoint(jbVector4* out, const jbMatrix* m, const jbVector* p)
{
    float r[3];
    TransformPoint3(r, m, p);
    *out = {r[0], r[1], r[2], 1.0f};
}

// The translation is not applied, yet w is set to 1 just as for a point, so w cannot tell the two
// kinds of result apart.
void jbTransformVector(jbVector4* out, const jbMatrix* m, const jbVector* v)
{
    float r[3];
    RotateVector3(r, m, v);
    *out = {r[0], r[1], r[2], 1.0f};
}

// Ignores the w of each input. Every point is copied before its slot is written, so out and in may
// be the same array. A count of zero or less writes nothing and is returned as given.
int jbTransformPointArray(jbVector4* out, const jbMatrix* m, const jbVector4* in, int count)
{
    for (int i = 0; i < count; ++i) {
        jbVector p = {in[i].x, in[i].y, in[i].z};
        jbTransformPoint(&out[i], m, &p);
    }
    return count;
}

int jbTransformVectorArray(jbVector4* out, const jbMatrix* m, const jbVector4* in, int count)
{
    for (int i = 0; i < count; ++i) {
        jbVector v = {in[i].x, in[i].y, in[i].z};
        jbTransformVector(&out[i], m, &v);
    }
    return count;
}

void jbPointTransform(jbVector* out, const jbMatrix* m, const jbVector* p)
{
    // The result is gathered in a local first, so out may be p.
    float r[3];
    TransformPoint3(r, m, p);
    *out = {r[0], r[1], r[2]};
}

void jbPointTransformB(jbVector* out, const jbMatrix* m, const jbVector* p) { jbPointTransform(out, m, p); }

void jbPointRotate(jbVector* out, const jbMatrix* m, const jbVector* v)
{
    float r[3];
    RotateVector3(r, m, v);
    *out = {r[0], r[1], r[2]};
}

void jbPointRotateB(jbVector* out, const jbMatrix* m, const jbVector* v) { jbPointRotate(out, m, v); }

// Turns both vectors in place as directions, without the translation of m.
void jbTransformVectorPair(jbVector pair[2], const jbMatrix* m)
{
    jbPointRotate(&pair[0], m, &pair[0]);
    jbPointRotate(&pair[1], m, &pair[1]);
}

// Uses all four columns, unlike the affine transforms, because a projection produces its w in the
// fourth.
void jbProjectPoint(jbVector4* out, const jbMatrix* m, const jbVector4* v)
{
    // In place, the w in the slot is replaced by 1 before it is read, so the vector counts as a
    // point. With a separate out the caller's own w is used and must be set.
    if (out == v) {
        out->w = 1.0f;
    }
    const float* a = m->m;
    float in[4] = {v->x, v->y, v->z, v->w};
    float r[4];
    // The fourth sum, w, then picks the factor for x and y: w = 4 gives 0.25 and w = -1 gives 3,
    // and both branches give 1 at w = 1, so there is no jump. z and w are returned undivided.
    for (int j = 0; j < 4; ++j) {
        r[j] = in[0] * a[j] + in[1] * a[4 + j] + in[2] * a[8 + j] + in[3] * a[12 + j];
    }
    // Points behind the eye (w < 1) are pushed out rather than divided.
    float g = r[3] >= 1.0f ? 1.0f / r[3] : 2.0f - r[3];
    *out = {r[0] * g, r[1] * g, r[2], r[3]};
}

void jbProjectPointArray(jbVector4* out, const jbMatrix* m, const jbVector4* in, int count)
{
    for (int i = 0; i < count; ++i) {
        jbProjectPoint(&out[i], m, &in[i]);
    }
}

// ---- matrix stack --------------------------------------------------------------------------------
void jbInitMatrixStack(jbMatrixStack* stack, jbMatrix* buffer, int32_t capacity)
{
    stack->capacity = capacity;
    stack->buffer = buffer;
    jbResetMatrixStack(stack);
}

void jbResetMatrixStack(jbMatrixStack* stack)
{
    // Depth counts the pushes above the bottom entry, so depth 0 still has a valid top, the
    // identity.
    stack->depth = 0;
    stack->top = stack->buffer;
    *stack->top = kIdentity;
}

jbMatrix* jbGetTopMatrix(jbMatrixStack* stack) { return stack->top; }
// Replaces the current top without changing the depth; the entries below are unaffected.
void jbLoadMatrix(jbMatrixStack* stack, const jbMatrix* m) { *stack->top = *m; }

void jbPushMatrix(jbMatrixStack* stack, const jbMatrix* m)
{
    // The bottom entry takes one place, so a capacity of 4 allows three pushes. A push that does
    // not fit is dropped without a report, and its matching pop would then remove an outer entry;
    // the buffer must be sized for the deepest nesting.
    if (stack->depth + 1 >= stack->capacity) {
        return;
    }
    // The new entry is filled before top moves, so a null m duplicates the current top, and m may
    // also point at it.
    jbMatrix* next = stack->top + 1;
    *next = m ? *m : *stack->top;
    stack->top = next;
    ++stack->depth;
}

// The bottom entry is never removed. The result is the depth left, so 0 is returned both after the
// last real pop and when there was nothing to pop.
int32_t jbPopMatrix(jbMatrixStack* stack)
{
    if (stack->depth > 0) {
        --stack->top;
        --stack->depth;
    }
    return stack->depth;
}

// ---- node-matrix operations ----------------------------------------------------------------------
void jbTranslateMatrixLocal(jbMatrix* m, float x, float y, float z)
{
    float t[3];
    TranslatedOrigin(t, m, x, y, z);
    m->m[12] = t[0];
    m->m[13] = t[1];
    m->m[14] = t[2];
}

// In-place scaling that, unlike jbScaleMatrix, also leaves the fourth column as it was.
void jbScaleMatrixRows(jbMatrix* m, float sx, float sy, float sz)
{
    const float s[3] = {sx, sy, sz};
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 3; ++j) {
            m->m[4 * r + j] *= s[r];
        }
    }
}

// Takes a ready sine and cosine, which saves jbSinCos when the caller already has them, and
// returns m so calls can be nested.
jbMatrix* jbRotateMatrixXBySinCos(jbMatrix* m, float s, float c)
{
    RotateRows(m, m, s, c, kAxisX);
    return m;
}

jbMatrix* jbRotateMatrixYBySinCos(jbMatrix* m, float s, float c)
{
    RotateRows(m, m, s, c, kAxisY);
    return m;
}

jbMatrix* jbRotateMatrixZBySinCos(jbMatrix* m, float s, float c)
{
    RotateRows(m, m, s, c, kAxisZ);
    return m;
}

// Copies the 3x3 part, scale included; the translation and fourth column of m stay.
void jbCopyMatrixRotation(jbMatrix* m, const jbMatrix* src)
{
    for (int r = 0; r < 3; ++r) {
        for (int j = 0; j < 3; ++j) {
            m->m[4 * r + j] = src->m[4 * r + j];
        }
    }
}

// Rescales one row, which removes the scale along that axis: for (0, 3, 4) the squared length is
// 25 and the factor about 0.2. Rows 0 to 2 are axes; 3 would rescale the translation.
void jbNormalizeMatrixAxis(jbMatrix* m, int axis)
{
    float* row = &m->m[4 * axis];
    float k = jbRsqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
    row[0] *= k;
    row[1] *= k;
    row[2] *= k;
}

// In-place forms; as in the functions they call, the letters give the order in which a point is
// turned.
void jbRotateMatrixOrderXYZ(jbMatrix* m, int32_t ax, int32_t ay, int32_t az) { jbRotateMatrixXYZ(m, m, ax, ay, az); }
void jbRotateMatrixOrderXZY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az) { jbRotateMatrixXZY(m, m, ax, ay, az); }
void jbRotateMatrixOrderZXY(jbMatrix* m, int32_t ax, int32_t ay, int32_t az) { jbRotateMatrixZXY(m, m, ax, ay, az); }
