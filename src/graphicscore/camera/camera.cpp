// camera.cpp -- camera descriptions to view and projection matrices and camera records, and the
// moves the game makes on a camera record
#include "graphicscore/jbcamera.h"

#include <cstring>

#include "graphicscore/jbmath.h"

namespace {

jbVector Sub(const jbVector& a, const jbVector& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
jbVector Add(const jbVector& a, const jbVector& b) { return {a.x + b.x, a.y + b.y, a.z + b.z}; }
jbVector Scale(const jbVector& v, float s) { return {v.x * s, v.y * s, v.z * s}; }
float Dot(const jbVector& a, const jbVector& b) { return a.x * b.x + a.y * b.y + a.z * b.z; }

jbVector Cross(const jbVector& a, const jbVector& b)
{
    jbVector out;
    jbVectorCross(&out, &a, &b);
    return out;
}

// A zero vector stays zero: degenerate cameras give zero axes, not NaNs.
jbVector Unit(const jbVector& v)
{
    jbVector out;
    jbPointNormalize(&out, &v);
    return out;
}

// Subtracting in unsigned arithmetic wraps, so the lowest int32_t, whose negation would overflow
// as a signed value, comes back as itself.
int32_t Negate(int32_t angle) { return static_cast<int32_t>(0u - static_cast<uint32_t>(angle)); }

// v turned about an axis (normalised by the builder) by a 16-bit angle.
jbVector TurnAbout(const jbVector& v, const jbVector& axis, int32_t angle)
{
    jbMatrix r;
    jbMakeAxisRotationMatrix(&r, axis.x, axis.y, axis.z, angle);
    jbVector out;
    jbPointRotate(&out, &r, &v);
    return out;
}

// Look-at views: Z points from the target to the position; X from the up direction.
void LookAt(jbMatrix* out, const jbVector& position, const jbVector& target, const jbVector& up)
{
    jbVector z = Unit(Sub(position, target));
    // The operand order sets the handedness: up (0, 1, 0) crossed with Z (0, 0, 1) gives X (1, 0,
    // 0). An up direction along the view line gives a zero X, and then a zero Y too.
    jbVector x = Unit(Cross(up, z));
    // Z and X are already unit length and perpendicular, so Y needs no normalising.
    jbVector y = Cross(z, x);
    jbViewMatrixFromAxes(out, &position, &x, &y, &z);
}

// Moves a point toward another by a distance; nothing when they coincide.
void Toward(jbVector* p, const jbVector& to, float distance)
{
    jbVector d = Sub(to, *p);
    float l2 = Dot(d, d);
    // Guards the reciprocal root below against a zero length, where there is no direction to move
    // in.
    if (l2 == 0.0f) {
        return;
    }
    *p = Add(*p, Scale(d, distance * jbRsqrt(l2)));
}

} // namespace

// An unknown kind also gets 56, the larger size.
int32_t jbCameraDescSize(uint32_t kind) { return (kind == kJbCameraTargetRoll || kind == kJbCameraAngles) ? 48 : 56; }

// ---- matrices ---------------------------------------------------------------------------------------------
void jbViewMatrixFromAxes(jbMatrix* out, const jbVector* p, const jbVector* x, const jbVector* y, const jbVector* z)
{
    // Each axis fills a column, and the translation sits in elements 12 to 14, so the camera's own
    // position maps to the origin. With world axes and a position of (0, 0, 5), e[14] is -5: the
    // world's origin lies five units down the negative Z the camera looks along.
    float* e = out->m;
    const jbVector* axes[3] = {x, y, z};
    for (int c = 0; c < 3; ++c) {
        e[c] = axes[c]->x;
        e[4 + c] = axes[c]->y;
        e[8 + c] = axes[c]->z;
        e[12 + c] = -Dot(*axes[c], *p);
    }
    e[3] = e[7] = e[11] = 0.0f;
    e[15] = 1.0f;
}

void jbViewMatrixLookAtRoll(jbMatrix* out, const jbCameraRollData* data)
{
    // The world up (0, 1, 0) crossed with Z, written out.
    const jbVector& p = data->head.position;
    jbVector z = Unit(Sub(p, data->target));
    // Looking straight up or down leaves z.x and z.z zero, so X and Y both become zero vectors.
    jbVector x = Unit(jbVector{z.z, 0.0f, -z.x});
    jbVector y = Cross(z, x);
    jbViewMatrixFromAxes(out, &p, &x, &y, &z);
    jbMatrix roll;
    // The angle is negated because the view moves the world, which turns opposite to the camera.
    jbMakeRotationMatrixZ(&roll, Negate(data->roll));
    jbMultiplyMatrixAB(out, out, &roll); // the roll applies after the view
}

void jbViewMatrixLookAtUp(jbMatrix* out, const jbCameraUpData* data)
{
    LookAt(out, data->head.position, data->target, data->up);
}

void jbViewMatrixLookAtUpPoint(jbMatrix* out, const jbCameraUpData* data)
{
    // Here up holds a point, so the position is taken off to get a direction: position (0, 2, 0)
    // with up point (0, 3, 0) gives (0, 1, 0).
    LookAt(out, data->head.position, data->target, Sub(data->up, data->head.position));
}

void jbViewMatrixFromAngles(jbMatrix* out, const jbCameraAngleData* data)
{
    // The inverse of the camera turned by the angles in its order: the last turn undone first.
    const int32_t ax = Negate(data->angles[0]), ay = Negate(data->angles[1]), az = Negate(data->angles[2]);
    jbMatrix m;
    jbIdentityMatrix(&m);
    switch (data->order) {
    case 1: // X, then Z, then Y
        jbRotateMatrixX(&m, &m, ax);
        jbRotateMatrixZ(&m, &m, az);
        jbRotateMatrixY(&m, &m, ay);
        break;
    case 4: // Z, then X, then Y
        jbRotateMatrixZ(&m, &m, az);
        jbRotateMatrixX(&m, &m, ax);
        jbRotateMatrixY(&m, &m, ay);
        break;
    default: // X, then Y, then Z
        jbRotateMatrixX(&m, &m, ax);
        jbRotateMatrixY(&m, &m, ay);
        jbRotateMatrixZ(&m, &m, az);
        break;
    }
    const jbVector& p = data->head.position;
    // The position is passed unrotated, so this counts on the move acting on a point before the
    // turns already in m.
    jbTranslateMatrixXYZ(out, &m, -p.x, -p.y, -p.z);
}

void jbViewMatrixFromDesc(jbMatrix* out, const jbCameraDesc* desc)
{
    switch (desc->kind) {
    case kJbCameraTargetRoll: jbViewMatrixLookAtRoll(out, static_cast<const jbCameraRollData*>(desc->data)); break;
    case kJbCameraTargetUp: jbViewMatrixLookAtUp(out, static_cast<const jbCameraUpData*>(desc->data)); break;
    case kJbCameraTargetUpPoint: jbViewMatrixLookAtUpPoint(out, static_cast<const jbCameraUpData*>(desc->data)); break;
    case kJbCameraAngles: jbViewMatrixFromAngles(out, static_cast<const jbCameraAngleData*>(desc->data)); break;
    // An unknown kind leaves the matrix as the caller had it, unlike jbProjectionFromDesc, which
    // still makes its call with zeros.
    default: break;
    }
}

void jbProjectionFromDesc(jbMatrix* out, const jbCameraDesc* desc)
{
    switch (desc->kind) {
    case kJbCameraTargetRoll:
    case kJbCameraTargetUp:
    case kJbCameraTargetUpPoint:
    case kJbCameraAngles: {
        // Reading the head straight from data works only while it is the first member of each
        // kind's structure.
        const auto* h = static_cast<const jbCameraHead*>(desc->data);
        jbPerspectiveMatrix(out, h->fov, h->aspect, h->nearClip, h->farClip);
        break;
    }
    default: jbPerspectiveMatrix(out, 0, 0.0f, 0.0f, 0.0f); break;
    }
}

void jbCameraSetFromDesc(jbCameraRecord* record, const jbCameraDesc* desc)
{
    // The head is copied whatever the kind; an unknown one then keeps the record's old target and
    // up.
    std::memcpy(&record->head, desc->data, sizeof(jbCameraHead));
    switch (desc->kind) {
    case kJbCameraTargetRoll: {
        const auto* d = static_cast<const jbCameraRollData*>(desc->data);
        jbMatrix v;
        jbViewMatrixLookAtRoll(&v, d);
        record->target = d->target;
        // Elements 1, 5 and 9 are the view's Y axis after the roll, which is how the roll reaches
        // the record.
        record->up = Unit(jbVector{v.m[1], v.m[5], v.m[9]});
        break;
    }
    case kJbCameraTargetUp: {
        const auto* d = static_cast<const jbCameraUpData*>(desc->data);
        record->target = d->target;
        // Taken at the length given. jbCameraLocalToWorld scales by up, so its distances are in
        // world units only for a unit vector.
        record->up = d->up;
        break;
    }
    case kJbCameraTargetUpPoint: {
        const auto* d = static_cast<const jbCameraUpData*>(desc->data);
        record->target = d->target;
        record->up = Unit(Sub(d->up, d->head.position));
        break;
    }
    case kJbCameraAngles: {
        jbMatrix v, w;
        jbViewMatrixFromAngles(&v, static_cast<const jbCameraAngleData*>(desc->data));
        jbInverseRigidMatrix(&w, &v);
        const jbVector up = {0.0f, 1.0f, 0.0f}, ahead = {0.0f, 0.0f, -1.0f};
        // A direction is only rotated, while the target below is a point and takes the translation
        // as well: with zero angles at (1, 2, 3) it becomes (1, 2, 2).
        jbPointRotate(&record->up, &w, &up);
        jbPointTransform(&record->target, &w, &ahead); // one unit in front of the camera
        break;
    }
    default: break;
    }
}

// ---- moves ------------------------------------------------------------------------------------------------
void jbCameraLocalToWorld(jbVector* out, const jbCameraRecord* r, float a, float b, float c)
{
    const jbVector f = Unit(Sub(r->target, r->head.position));
    // With up (0, 1, 0) and f (0, 0, -1) this is (-1, 0, 0), so a positive a moves against the
    // view's X axis.
    const jbVector side = Cross(r->up, f);
    *out = Add(Add(Scale(side, a), Scale(r->up, b)), Scale(f, c));
}

void jbCameraMoveLocal(jbCameraRecord* r, float a, float b, float c)
{
    jbVector v;
    jbCameraLocalToWorld(&v, r, a, b, c);
    // Position and target shift by the same vector, worked out before either changes, so direction
    // and distance hold.
    r->head.position = Add(r->head.position, v);
    r->target = Add(r->target, v);
}

void jbCameraOrbitY(jbCameraRecord* r, int32_t angle)
{
    float s, c;
    jbSinCos(angle, &s, &c);
    jbVector& p = r->head.position;
    const jbVector d = Sub(p, r->target);
    // Turns the position about the vertical line through the target, keeping height and distance.
    // With the target at the origin, (0, 0, 5) goes to (5, 0, 0) for a sine of 1 and cosine of 0.
    p.x = r->target.x + d.x * c + d.z * s;
    p.z = r->target.z - d.x * s + d.z * c;
    // A copy, because up.z needs the old x after up.x is overwritten.
    const jbVector u = r->up;
    r->up.x = u.x * c + u.z * s;
    r->up.z = -u.x * s + u.z * c;
}

void jbCameraOrbitPitch(jbCameraRecord* r, int32_t angle)
{
    const jbVector d = Sub(r->head.position, r->target);
    // Worked out before the position or up changes: both must turn about the same axis to keep
    // their angle to each other.
    const jbVector axis = Cross(Unit(d), r->up);
    r->head.position = Add(r->target, TurnAbout(d, axis, angle));
    r->up = TurnAbout(r->up, axis, angle);
}

void jbCameraOrbitUp(jbCameraRecord* r, int32_t angle)
{
    const jbVector d = Sub(r->head.position, r->target);
    // Up is the axis itself, so it needs no turning.
    r->head.position = Add(r->target, TurnAbout(d, r->up, angle));
}

void jbCameraPan(jbCameraRecord* r, int32_t angle)
{
    const jbVector f = Sub(r->target, r->head.position);
    // The reversed axis makes a positive angle turn opposite to jbCameraOrbitUp.
    r->target = Add(r->head.position, TurnAbout(f, Scale(r->up, -1.0f), angle));
}

void jbCameraTilt(jbCameraRecord* r, int32_t angle)
{
    const jbVector f = Sub(r->target, r->head.position);
    // Only the target moves; up stays put, unlike in jbCameraOrbitPitch, so tilting changes its
    // angle to the view line.
    r->target = Add(r->head.position, TurnAbout(f, Unit(Cross(f, r->up)), angle));
}

void jbCameraRoll(jbCameraRecord* r, int32_t angle)
{
    r->up = TurnAbout(r->up, Unit(Sub(r->target, r->head.position)), angle);
}

// The distance is not clamped: 7 from a target 5 away ends 2 beyond it, and a negative one backs
// off.
void jbCameraDolly(jbCameraRecord* r, float distance) { Toward(&r->head.position, r->target, distance); }

void jbCameraPullTarget(jbCameraRecord* r, float distance) { Toward(&r->target, r->head.position, distance); }

void jbCameraWalk(jbCameraRecord* r, float distance)
{
    jbVector& p = r->head.position;
    const float dx = r->target.x - p.x, dz = r->target.z - p.z;
    const float l2 = dx * dx + dz * dz;
    // True also when the target is directly above or below, where there is no level direction to
    // walk.
    if (l2 == 0.0f) {
        return;
    }
    // From (0, 2, 0) toward (3, 0, 4), l2 is 25, so a distance of 2.5 gives k = 0.5 and ends at
    // (1.5, 2, 2). The target stays, so the view's slope changes.
    const float k = distance * jbRsqrt(l2);
    p.x += dx * k;
    p.z += dz * k;
}
