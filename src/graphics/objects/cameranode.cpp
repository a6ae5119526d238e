// cameranode.cpp -- the camera node: the graphics core's camera record with cached eye, target and up
// vector, the view matrix rebuilt when something changed, moves and turns, camera motions, the
// mirror plane, and point and sphere visibility on a screen
#include <cstring>

#include "graphics/hycamera.h"
#include "graphics/hyenv.h"
#include "graphics/hyscreen.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbview.h"

namespace {

// The node holds one camera record as its source of truth and derives everything else from it.
// Setters, moves and turns write the record, refresh the cached vectors where those are affected
// and mark the view dirty; GetView rebuilds the matrix on the next read. Mirroring and relative
// motion work differently: they multiply into the cached matrix and clear the dirty mark, so their
// effect lasts until something marks the view dirty again. Projection and the visibility tests
// read the view through GetView, then map it to the screen's viewport and centre.
constexpr int32_t kDefaultFov = 8191;

// This is the gate for kinds that come from files or callers. It has to pass before a kind is used
// to size, copy or apply a record.
bool KnownKind(uint32_t kind)
{
    return kind == kJbCameraTargetRoll || kind == kJbCameraTargetUp || kind == kJbCameraTargetUpPoint ||
           kind == kJbCameraAngles;
}

// The sum is formed unsigned so that it wraps round; overflow in a signed addition would be
// undefined.
int32_t AddAngles(int32_t a, int32_t b)
{
    return static_cast<int32_t>(static_cast<uint32_t>(a) + static_cast<uint32_t>(b));
}

jbVector4 Point4(const jbVector& v) { return {v.x, v.y, v.z, 1.0f}; }

// An explicit screen wins over the current environment's. The result is null when there is no
// environment or it has no screen, so callers must test it.
const HyScreen* ScreenOrCurrent(const HyScreen* screen)
{
    if (screen) {
        return screen;
    }
    HyEnv* env = HyGetCurrentEnv();
    return env ? env->GetScreen() : nullptr;
}

// The description of a pair's camera at the frame of its motion.
void Evaluate(jbAnimCameraDesc* out, const HyChunkPair* pair, float frame)
{
    // Callers have already checked that the pair has a camera and that its kind is known; nothing
    // is checked again here.
    const auto* base = static_cast<const jbCameraDesc*>(pair->first);
    if (pair->second) {
        jbCameraDescFromMotion(out, base, static_cast<const jbMotion*>(pair->second), frame);
    } else {
        out->desc.kind = base->kind;
        std::memcpy(out->storage, base->data, static_cast<size_t>(jbCameraDescSize(base->kind)));
        // The description points into its own storage, so a plain copy of *out would still refer
        // to the first object's bytes.
        out->desc.data = out->storage;
    }
}

} // namespace

HyCameraNode::HyCameraNode() { Defaults(); }

// SetRoll comes last because it builds its description from the position and target just stored,
// and it also refreshes the cached vectors and marks the view dirty.
HyCameraNode::HyCameraNode(const jbVector* eye, const jbVector* target, int32_t roll)
{
    Defaults();
    m_own.head.position = *eye;
    m_own.target = *target;
    SetRoll(roll);
}

// Defaults must run first: it points m_pRecord at this node's own record, which Assign then writes
// through. Copying that pointer from the other node would tie the two cameras together.
HyCameraNode::HyCameraNode(const HyCameraNode& other)
{
    Defaults();
    Assign(other);
}

// The defaults are in place before the image is read, so a missing camera, an unknown kind or a
// record outside the image leaves a usable default camera.
HyCameraNode::HyCameraNode(void* image, uint32_t size)
{
    Defaults();
    HyChunkPair pair = {nullptr, nullptr};
    HyChunkFindCamera(&pair, image, size);
    const auto* desc = static_cast<const jbCameraDesc*>(pair.first);
    if (!desc || !KnownKind(desc->kind)) {
        return;
    }
    // The description's record must lie inside the image.
    const auto* bytes = static_cast<const unsigned char*>(image);
    const auto* data = static_cast<const unsigned char*>(desc->data);
    // The order of the tests matters. The first two put data between the image's start and end, so
    // the subtraction in the third can't go negative. With 100 bytes and data at offset 90, a
    // record of more than 10 bytes is refused.
    if (data < bytes || data > bytes + size || size_t(bytes + size - data) < size_t(jbCameraDescSize(desc->kind))) {
        return;
    }
    ApplyDesc(desc->kind, desc->data);
}

void HyCameraNode::Defaults()
{
    // The record is handed to the view calculation under this kind whatever kind a description
    // arrived in; ApplyDesc converts into the record and leaves m_descKind alone.
    m_descKind = kJbCameraTargetUp;
    // This must be set before ApplyDesc, which writes through the pointer.
    m_pRecord = &m_own;
    m_roll = 0;
    m_words[0] = m_words[1] = 0;
    jbIdentityMatrix(&m_view);
    jbCameraRollData d = {};
    d.head.fov = kDefaultFov;
    d.head.aspect = 4.0f / 3.0f;
    d.head.nearClip = 1.0f;
    d.head.farClip = 10000.0f;
    d.target = {0.0f, 0.0f, 1.0f};
    ApplyDesc(kJbCameraTargetRoll, &d);
}

// Call this after any write to the record's position, target or up vector. It does not mark the
// view dirty, so writers must do that as well.
void HyCameraNode::Refresh()
{
    m_position = Point4(m_pRecord->head.position);
    m_target = Point4(m_pRecord->target);
    m_up = Point4(m_pRecord->up);
}

// An unknown kind or null data leaves the camera as it was. Otherwise the caller must pass a
// record whose layout fits the kind.
void HyCameraNode::ApplyDesc(uint32_t kind, const void* data)
{
    if (!KnownKind(kind) || !data) {
        return;
    }
    const jbCameraDesc desc = {kind, const_cast<void*>(data)};
    jbCameraSetFromDesc(m_pRecord, &desc);
    // Only this kind brings a roll angle; with the others m_roll keeps its former value.
    if (kind == kJbCameraTargetRoll) {
        m_roll = static_cast<const jbCameraRollData*>(data)->roll;
    }
    Refresh();
    m_dirty = 1;
}

void HyCameraNode::Assign(const HyCameraNode& other)
{
    m_descKind = other.m_descKind;
    ApplyDesc(other.m_descKind, other.m_pRecord);
    // ApplyDesc has just marked the view dirty, so the other node's cached state is copied after
    // it, m_dirty included. That way a mirror or relative motion held only in the other's matrix
    // carries over to this node.
    m_position = other.m_position;
    m_target = other.m_target;
    m_up = other.m_up;
    m_view = other.m_view;
    m_roll = other.m_roll;
    m_words[0] = other.m_words[0];
    m_words[1] = other.m_words[1];
    m_dirty = other.m_dirty;
}

// ---- setters -----------------------------------------------------------------------------------------

void HyCameraNode::SetPosition(float x, float y, float z)
{
    m_pRecord->head.position = {x, y, z};
    Refresh();
    m_dirty = 1;
}

void HyCameraNode::SetTarget(float x, float y, float z)
{
    m_pRecord->target = {x, y, z};
    Refresh();
    m_dirty = 1;
}

void HyCameraNode::SetUpVector(float x, float y, float z)
{
    m_pRecord->up = {x, y, z};
    Refresh();
    m_dirty = 1;
}

// The lens setters skip Refresh because no cached vector depends on them. They still mark the view
// dirty, so they too end a mirror or a relative motion.
void HyCameraNode::SetFovy(int32_t angle)
{
    m_pRecord->head.fov = angle;
    m_dirty = 1;
}

void HyCameraNode::SetAspect(float ratio)
{
    m_pRecord->head.aspect = ratio;
    m_dirty = 1;
}

void HyCameraNode::SetNear(float d)
{
    m_pRecord->head.nearClip = d;
    m_dirty = 1;
}

void HyCameraNode::SetFar(float d)
{
    m_pRecord->head.farClip = d;
    m_dirty = 1;
}

// Sets an absolute roll: the record is built anew from the lens, position, target and angle, and
// the present up vector is not passed on. AddRoll instead turns the record from where it stands.
void HyCameraNode::SetRoll(int32_t angle)
{
    jbCameraRollData d = {};
    d.head = m_pRecord->head;
    d.target = m_pRecord->target;
    d.roll = angle;
    ApplyDesc(kJbCameraTargetRoll, &d);
}

void HyCameraNode::AddRoll(int32_t angle)
{
    jbCameraRoll(m_pRecord, angle);
    m_roll = AddAngles(m_roll, angle);
    Refresh();
    m_dirty = 1;
}

// The order is part of the result, since turns about different axes don't commute: b about Y, then
// the pitch a, then the roll c. AddRoll also does the refresh and the dirty mark for all three.
void HyCameraNode::Rotate(int32_t a, int32_t b, int32_t c)
{
    jbCameraOrbitY(m_pRecord, b);
    jbCameraOrbitPitch(m_pRecord, a);
    AddRoll(c);
}

void HyCameraNode::MoveLocal(float dx, float dy, float dz, int32_t movePosition, int32_t moveTarget)
{
    // The move is made on a copy with both points in place, and only the requested ones are taken
    // back. Moving just one of them changes the direction of view.
    jbCameraRecord moved = *m_pRecord;
    jbCameraMoveLocal(&moved, dx, dy, dz);
    if (movePosition) {
        m_pRecord->head.position = moved.head.position;
    }
    if (moveTarget) {
        m_pRecord->target = moved.target;
    }
    Refresh();
    m_dirty = 1;
}

void HyCameraNode::MoveWorld(float dx, float dy, float dz, int32_t movePosition, int32_t moveTarget)
{
    const jbVector d = {dx, dy, dz};
    if (movePosition) {
        jbVectorAddTo(&m_pRecord->head.position, &d);
    }
    if (moveTarget) {
        jbVectorAddTo(&m_pRecord->target, &d);
    }
    Refresh();
    m_dirty = 1;
}

void HyCameraNode::SetDescription(uint32_t kind, const void* record) { ApplyDesc(kind, record); }

void HyCameraNode::ApplyCameraMotion(const HyChunkPair* pair, float frame, int32_t keepAspect)
{
    if (!pair || !pair->first || !KnownKind(static_cast<const jbCameraDesc*>(pair->first)->kind)) {
        return;
    }
    jbAnimCameraDesc at;
    Evaluate(&at, pair, frame);
    // ApplyDesc overwrites the whole lens, so the aspect has to be saved before it and put back
    // after.
    const float aspect = m_pRecord->head.aspect;
    ApplyDesc(at.desc.kind, at.desc.data);
    if (keepAspect) {
        m_pRecord->head.aspect = aspect;
    }
}

void HyCameraNode::ApplyCameraMotionRelative(const HyChunkPair* pair, float frame)
{
    if (!pair || !pair->first || !KnownKind(static_cast<const jbCameraDesc*>(pair->first)->kind)) {
        return;
    }
    // This brings m_view up to date before the multiplication; the record itself is not changed. A
    // second call with no setter in between multiplies onto the earlier product.
    GetView();
    jbAnimCameraDesc at;
    Evaluate(&at, pair, frame);
    jbMatrix other;
    jbViewMatrixFromDesc(&other, &at.desc);
    jbMultiplyMatrixAB(&m_view, &m_view, &other); // the own view first
    m_dirty = 0;
}

void HyCameraNode::SetMirrorPlane(float a, float b, float c, float d)
{
    const float s = a * a + b * b + c * c;
    // Written as a negation so that a NaN is turned away along with a zero normal.
    if (!(s > 0.0f)) {
        return;
    }
    // A unit normal: the reflection is only one for a normal of length 1.
    const float inv = 1.0f / jbSqrt(s);
    a *= inv;
    b *= inv;
    c *= inv;
    // d is scaled with the normal so that the plane stays put: (0, 2, 0, 6) becomes (0, 1, 0, 3),
    // the plane y = -3. The matrix then takes y = 5 to -5 - 6 = -11, which is 8 below the plane as
    // 5 was 8 above.
    d *= inv;
    const jbMatrix r = {{1 - 2 * a * a, -2 * a * b, -2 * a * c, 0, -2 * a * b, 1 - 2 * b * b, -2 * b * c, 0, -2 * a * c,
                         -2 * b * c, 1 - 2 * c * c, 0, -2 * a * d, -2 * b * d, -2 * c * d, 1}};
    GetView();
    jbMultiplyMatrixAB(&m_view, &r, &m_view); // reflected first, then viewed
    // Left dirty, the view would be rebuilt from the record on the next read and the reflection
    // lost.
    m_dirty = 0;
}

// ---- getters -----------------------------------------------------------------------------------------

const jbMatrix* HyCameraNode::GetView()
{
    // The returned pointer is to the member, so what it shows changes with later calls; CopyView
    // gives a lasting snapshot.
    if (m_dirty) {
        const jbCameraDesc desc = {m_descKind, m_pRecord};
        jbViewMatrixFromDesc(&m_view, &desc);
        m_dirty = 0;
    }
    return &m_view;
}

void HyCameraNode::CopyView(jbMatrix* out) { *out = *GetView(); }

const jbVector4* HyCameraNode::GetPosition()
{
    Refresh();
    return &m_position;
}

const jbVector4* HyCameraNode::GetTarget()
{
    Refresh();
    return &m_target;
}

const jbVector4* HyCameraNode::GetUpVector()
{
    Refresh();
    return &m_up;
}

// ---- visibility ------------------------------------------------------------------------------------

// Pixels per unit of view-space height at distance 1: the screen's height over 2 tan(fov / 2).
float HyCameraNode::ScreenScale(const float* rect) const
{
    // rect holds left, top, right and bottom. A height of 720 with a field of 8191 gives about 869
    // pixels.
    return (rect[3] - rect[1]) / (2.0f * jbTan(m_pRecord->head.fov / 2));
}

int32_t HyCameraNode::Project(const jbVector* point, float* x, float* y, const HyScreen* screen)
{
    jbVector p;
    jbPointTransform(&p, GetView(), point);
    const float g = jbGetPixelAspect();
    // A pixel aspect of 0 counts as unset and scales x by 1; a value of 2 halves horizontal
    // offsets.
    const float k = g > 1e-6f ? 1.0f / g : 1.0f;
    const float* rect = screen->m_viewport;
    const float scale = ScreenScale(rect);
    // Points ahead have a negative z, which is why the signs of x and y differ below. View point
    // (-1, 1, -10) at scale 869 lands about 87 pixels left of the centre and 87 above it. Near z =
    // 0 the division is left out.
    if (jbAbs(p.z) > 1e-6f) {
        *x = screen->m_center[0] - k * (p.x * scale / p.z);
        *y = screen->m_center[1] + k * (p.y * scale / p.z);
    } else {
        *x = screen->m_center[0] - k * p.x * scale;
        *y = screen->m_center[1] + k * p.y * scale;
    }
    // This comes after x and y are written, so callers get coordinates for points outside the
    // depth range too. Points exactly on the near or far plane or on a viewport edge count as
    // visible.
    if (p.z > -m_pRecord->head.nearClip || p.z < -m_pRecord->head.farClip) {
        return 0;
    }
    return rect[0] <= *x && *x <= rect[2] && rect[1] <= *y && *y <= rect[3] ? 1 : 0;
}

int32_t HyCameraNode::IsPointVisible(const jbVector* point, const HyScreen* screen)
{
    float x, y;
    return ProjectPoint(point, &x, &y, screen);
}

int32_t HyCameraNode::ProjectPoint(const jbVector* point, float* x, float* y, const HyScreen* screen)
{
    screen = ScreenOrCurrent(screen);
    return screen ? Project(point, x, y, screen) : 0;
}

// Without a screen, out is left untouched. With one, z is set to 0 and carries no depth.
int32_t HyCameraNode::ProjectPointVector(const jbVector* point, jbVector* out, const HyScreen* screen)
{
    screen = ScreenOrCurrent(screen);
    if (!screen) {
        return 0;
    }
    const int32_t visible = Project(point, &out->x, &out->y, screen);
    out->z = 0.0f;
    return visible;
}

int32_t HyCameraNode::IsSphereVisible(const jbVector* centre, float radius, const HyScreen* screen)
{
    screen = ScreenOrCurrent(screen);
    jbVector p;
    jbPointTransform(&p, GetView(), centre);
    // p.z - radius is the sphere's most distant point and p.z + radius its closest, so a sphere
    // that only crosses the near or far plane passes.
    if (!screen || p.z - radius > -m_pRecord->head.nearClip || p.z + radius < -m_pRecord->head.farClip) {
        return 0;
    }
    const float* rect = screen->m_viewport;
    const float cx = screen->m_center[0], cy = screen->m_center[1];
    const float scale = ScreenScale(rect);
    const float q = -1.0f / (p.z - radius); // the near side of the sphere
    // Screen y grows downwards, hence the minus: y1 is the lower edge of the sphere and y2 the
    // upper. It is rejected only when wholly above or wholly below the viewport.
    const float o = -scale * q;
    const float y1 = cy + o * (p.y - radius), y2 = cy + o * (p.y + radius);
    if (rect[1] > y1 || y2 > rect[3]) {
        return 0;
    }
    // With a pixel aspect of 0 this factor is 0, both side edges fall on the centre, and a sphere
    // far to one side is not rejected for it.
    const float e = m_pRecord->head.aspect * jbGetPixelAspect() * scale * q;
    const float x1 = cx + e * (p.x + radius), x2 = cx + e * (p.x - radius);
    return rect[0] > x1 || rect[2] < x2 ? 0 : 1;
}
