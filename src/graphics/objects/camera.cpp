// camera.cpp -- camera objects (a camera node as payload: forwarding, turns, placing, the
// horizontal field of view) and the camera and light motions built from chunk files
#include "graphics/hycamera.h"
#include "graphicscore/jblight.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmotion.h"
#include "graphicscore/jbquat.h"
#include "host/log/vqlog.h"

namespace {

// Wraps a heap-allocated camera node in a HyBase object, and pairs camera or light records found
// in a chunk image with their motion. HyCamera passes most calls straight to its node and computes
// turns, target offsets and the horizontal field of view itself. Calls made without a node do
// nothing or give zero or null. HyChunkMotion builds its pair once in the constructor, and
// ApplyMotion hands that pair and the current frame to the camera node.
jbVector Xyz(const jbVector4* v) { return {v->x, v->y, v->z}; }

// v turned by angle about axis (normalised on the way).
jbVector TurnAbout(const jbVector& v, const jbVector& axis, int32_t angle)
{
    jbQuat q;
    jbQuatFromAxisAngle(&q, axis.x, axis.y, axis.z, angle);
    jbVector4 out;
    jbQuatRotateVector(&out, &q, &v);
    return {out.x, out.y, out.z};
}

} // namespace

// ==== HyCamera ======================================================================================

HyCamera::HyCamera() : HyBase() { MakeNode(nullptr, nullptr, nullptr, 0); }

// Only the node is copied; the base starts fresh. If other has no node, this camera gets a default
// one.
HyCamera::HyCamera(const HyCamera& other) : HyBase() { MakeNode(other.m_pNode, nullptr, nullptr, 0); }

HyCamera::HyCamera(const void* image, uint32_t imageBytes) : HyBase(image, imageBytes)
{
    MakeNode(nullptr, nullptr, nullptr, 0);
}

HyCamera::HyCamera(const jbVector* eye, const jbVector* target, int32_t roll) : HyBase()
{
    MakeNode(nullptr, eye, target, roll);
}

// Picks the source by priority: copyOf first, then eye with target and roll, then a default node.
// Target and roll are ignored when eye is null.
void HyCamera::MakeNode(const HyCameraNode* copyOf, const jbVector* eye, const jbVector* target, int32_t roll)
{
    if (IsUnusable()) {
        return;
    }
    m_pNode = copyOf ? new HyCameraNode(*copyOf) : eye ? new HyCameraNode(eye, target, roll) : new HyCameraNode();
    m_iReleaseDelay = 0;
    // Set only once the node exists, because the destructor deletes m_pNode on the strength of
    // this flag.
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
}

HyCamera::~HyCamera()
{
    if (OwnsPayload()) {
        delete m_pNode;
        m_pNode = nullptr;
    }
}

// ---- forwarding ----------------------------------------------------------------------------------------

void HyCamera::SetPosition(float x, float y, float z)
{
    if (m_pNode) {
        m_pNode->SetPosition(x, y, z);
    }
}
// The array forms read their elements without a null check, even when the camera has no node.
void HyCamera::SetPositionVector(const float* v) { SetPosition(v[0], v[1], v[2]); }

void HyCamera::SetTarget(float x, float y, float z)
{
    if (m_pNode) {
        m_pNode->SetTarget(x, y, z);
    }
}
void HyCamera::SetTargetVector(const float* v) { SetTarget(v[0], v[1], v[2]); }

void HyCamera::SetUpVector(float x, float y, float z)
{
    if (m_pNode) {
        m_pNode->SetUpVector(x, y, z);
    }
}
void HyCamera::SetUpVectorVector(const float* v) { SetUpVector(v[0], v[1], v[2]); }

void HyCamera::SetFovy(int32_t angle)
{
    if (m_pNode) {
        m_pNode->SetFovy(angle);
    }
}

void HyCamera::SetAspect(float ratio)
{
    if (m_pNode) {
        m_pNode->SetAspect(ratio);
    }
}

void HyCamera::SetNear(float d)
{
    if (m_pNode) {
        m_pNode->SetNear(d);
    }
}

void HyCamera::SetFar(float d)
{
    if (m_pNode) {
        m_pNode->SetFar(d);
    }
}

void HyCamera::SetRoll(int32_t angle)
{
    if (m_pNode) {
        m_pNode->SetRoll(angle);
    }
}

void HyCamera::AddRoll(int32_t angle)
{
    if (m_pNode) {
        m_pNode->AddRoll(angle);
    }
}

void HyCamera::SetDescription(uint32_t kind, const void* record)
{
    if (m_pNode) {
        m_pNode->SetDescription(kind, record);
    }
}

int32_t HyCamera::SetMirrorPlane(float a, float b, float c, float d)
{
    if (!m_pNode) {
        return 0;
    }
    m_pNode->SetMirrorPlane(a, b, c, d);
    return 1;
}

int32_t HyCamera::SetMirrorPlane(const float* plane) { return SetMirrorPlane(plane[0], plane[1], plane[2], plane[3]); }

// Copies into the node this camera already has, so pointers to that node stay valid. Returns 0 and
// changes nothing unless both cameras have a node.
int32_t HyCamera::Assign(const HyCamera* other)
{
    if (!m_pNode || !other || !other->m_pNode) {
        return 0;
    }
    m_pNode->Assign(*other->m_pNode);
    return 1;
}

int32_t HyCamera::Invalidate()
{
    if (!m_pNode) {
        return 0;
    }
    m_pNode->Invalidate();
    return 1;
}

void HyCamera::SetHorizontalFov(int32_t h)
{
    if (m_pNode) {
        // Half the horizontal angle becomes a tangent, is divided by the aspect and turned back
        // into a full vertical angle. For h = 16384 (90 degrees) and aspect 4/3, tan is 1,
        // atan(0.75) is 36.87 degrees, and the result is about 13424 units. The node's present
        // aspect is used, so set the aspect first. The integer halving drops the last unit of an
        // odd h.
        const float v = 2.0f * jbAtan(jbTan(h / 2) / m_pNode->GetAspect());
        m_pNode->SetFovy(jbRadToAngle(v));
    }
}

// A zero from these getters may mean there is no node, and the vector getters return null then, so
// callers must check before dereferencing.
int32_t HyCamera::GetFovy() const { return m_pNode ? m_pNode->GetFovy() : 0; }
float HyCamera::GetAspect() const { return m_pNode ? m_pNode->GetAspect() : 0.0f; }
float HyCamera::GetNear() const { return m_pNode ? m_pNode->GetNear() : 0.0f; }
float HyCamera::GetFar() const { return m_pNode ? m_pNode->GetFar() : 0.0f; }
const jbVector4* HyCamera::GetPosition() const { return m_pNode ? m_pNode->GetPosition() : nullptr; }
const jbVector4* HyCamera::GetTarget() const { return m_pNode ? m_pNode->GetTarget() : nullptr; }
const jbVector4* HyCamera::GetUpVector() const { return m_pNode ? m_pNode->GetUpVector() : nullptr; }

// Without a node out is left as it was, so the caller should initialise it beforehand.
void HyCamera::GetPositionVector(jbVector4* out) const
{
    if (m_pNode) {
        *out = *m_pNode->GetPosition();
    }
}

void HyCamera::GetTargetVector(jbVector4* out) const
{
    if (m_pNode) {
        *out = *m_pNode->GetTarget();
    }
}

void HyCamera::GetUpVectorVector(jbVector4* out) const
{
    if (m_pNode) {
        *out = *m_pNode->GetUpVector();
    }
}

int32_t HyCamera::GetRoll() const { return m_pNode ? m_pNode->GetRoll() : 0; }

int32_t HyCamera::GetRollTo(int32_t* out) const
{
    // The roll is returned even when out is null, and is 0 without a node.
    const int32_t roll = GetRoll();
    if (out) {
        *out = roll;
    }
    return roll;
}

const jbMatrix* HyCamera::GetViewMatrix() const { return m_pNode ? m_pNode->GetView() : nullptr; }

void HyCamera::CopyViewMatrix(jbMatrix* out) const
{
    if (m_pNode) {
        m_pNode->CopyView(out);
    }
}

// Zero covers both a point that is not visible and a camera without a node.
int32_t HyCamera::IsPointVisible(const jbVector* point, const HyScreen* screen) const
{
    return m_pNode ? m_pNode->IsPointVisible(point, screen) : 0;
}

int32_t HyCamera::IsSphereVisible(const jbVector* centre, float radius, const HyScreen* screen) const
{
    return m_pNode ? m_pNode->IsSphereVisible(centre, radius, screen) : 0;
}

int32_t HyCamera::ProjectPoint(const jbVector* point, float* x, float* y, const HyScreen* screen) const
{
    return m_pNode ? m_pNode->ProjectPoint(point, x, y, screen) : 0;
}

int32_t HyCamera::ProjectPointVector(const jbVector* point, jbVector* out, const HyScreen* screen) const
{
    return m_pNode ? m_pNode->ProjectPointVector(point, out, screen) : 0;
}

// ---- moves ---------------------------------------------------------------------------------------------

void HyCamera::MoveLocal(float x, float y, float z, int32_t movePosition, int32_t moveTarget)
{
    if (m_pNode) {
        m_pNode->MoveLocal(x, y, z, movePosition, moveTarget);
    }
}

void HyCamera::MoveWorld(float x, float y, float z, int32_t movePosition, int32_t moveTarget)
{
    if (m_pNode) {
        m_pNode->MoveWorld(x, y, z, movePosition, moveTarget);
    }
}

// The last two arguments choose what moves: 0, 1 the target, 1, 0 the position, and 1, 1 both.
// Moving both by the same step keeps the viewing direction and distance.
void HyCamera::MoveTargetLocal(float x, float y, float z) { MoveLocal(x, y, z, 0, 1); }
void HyCamera::MoveTargetLocal(const float* v) { MoveLocal(v[0], v[1], v[2], 0, 1); }
void HyCamera::MovePositionLocal(float x, float y, float z) { MoveLocal(x, y, z, 1, 0); }
void HyCamera::MovePositionLocal(const float* v) { MoveLocal(v[0], v[1], v[2], 1, 0); }
void HyCamera::MoveBothLocal(float x, float y, float z) { MoveLocal(x, y, z, 1, 1); }
void HyCamera::MoveBothLocal(const float* v) { MoveLocal(v[0], v[1], v[2], 1, 1); }
void HyCamera::MoveTargetWorld(float x, float y, float z) { MoveWorld(x, y, z, 0, 1); }
void HyCamera::MoveTargetWorld(const float* v) { MoveWorld(v[0], v[1], v[2], 0, 1); }
void HyCamera::MovePositionWorld(float x, float y, float z) { MoveWorld(x, y, z, 1, 0); }
void HyCamera::MovePositionWorld(const float* v) { MoveWorld(v[0], v[1], v[2], 1, 0); }
void HyCamera::MoveBothWorld(float x, float y, float z) { MoveWorld(x, y, z, 1, 1); }
void HyCamera::MoveBothWorld(const float* v) { MoveWorld(v[0], v[1], v[2], 1, 1); }
void HyCamera::MoveRight(float d) { MoveLocal(d, 0, 0, 1, 1); }
void HyCamera::MoveUp(float d) { MoveLocal(0, d, 0, 1, 1); }
void HyCamera::MoveForward(float d) { MoveLocal(0, 0, d, 1, 1); }
void HyCamera::MoveWorldX(float d) { MoveWorld(d, 0, 0, 1, 1); }
void HyCamera::MoveWorldY(float d) { MoveWorld(0, d, 0, 1, 1); }
void HyCamera::MoveWorldZ(float d) { MoveWorld(0, 0, d, 1, 1); }

void HyCamera::Orbit(int32_t a, int32_t b, int32_t c)
{
    if (m_pNode) {
        m_pNode->Rotate(a, b, c);
    }
}
void HyCamera::OrbitVector(const int32_t* angles) { Orbit(angles[0], angles[1], angles[2]); }
void HyCamera::OrbitPitch(int32_t angle) { Orbit(angle, 0, 0); }
void HyCamera::OrbitYaw(int32_t angle) { Orbit(0, angle, 0); }

// Swings the target around a fixed position, first by a and then by b, and adds roll at the end.
// Rotation keeps the length of d, so the distance to the target is unchanged.
void HyCamera::Turn(int32_t a, int32_t b, int32_t roll)
{
    if (!m_pNode) {
        return;
    }
    const jbVector p = Xyz(m_pNode->GetPosition()), t = Xyz(m_pNode->GetTarget()), u = Xyz(m_pNode->GetUpVector());
    jbVector d = {t.x - p.x, t.y - p.y, t.z - p.z}, r, s;
    // The first axis is perpendicular to both up and the view direction, so the two must not be
    // parallel. With up (0, 1, 0) and d (0, 0, -1), r is (-1, 0, 0).
    jbPointCross(&r, &u, &d);
    d = TurnAbout(d, r, a);
    // Built from the already turned d, so the second axis is perpendicular to the new view
    // direction; taking it before the first turn would tilt it. In the example with a = 0, s is
    // (0, 1, 0).
    jbPointCross(&s, &d, &r);
    d = TurnAbout(d, s, b);
    m_pNode->SetTarget(p.x + d.x, p.y + d.y, p.z + d.z);
    m_pNode->AddRoll(roll);
}
void HyCamera::TurnVector(const int32_t* angles) { Turn(angles[0], angles[1], angles[2]); }
void HyCamera::TurnPitch(int32_t a) { Turn(a, 0, 0); }
void HyCamera::TurnYaw(int32_t b) { Turn(0, b, 0); }

// Shifts the present target by distance along a turned -Z axis and leaves the position alone. With
// zero angles and distance 5, a target at (1, 2, 3) moves to (1, 2, -2).
void HyCamera::OffsetTarget(const int32_t* angles, float distance)
{
    if (!m_pNode) {
        return;
    }
    jbMatrix m;
    jbIdentityMatrix(&m);
    // The angles are stored as X, Y, Z but applied to the matrix in the order Z, Y, X. Turns about
    // different axes do not commute, so reordering these calls changes the result when several
    // angles are set.
    jbRotateMatrixZ(&m, &m, angles[2]);
    jbRotateMatrixY(&m, &m, angles[1]);
    jbRotateMatrixX(&m, &m, angles[0]);
    const jbVector ahead = {0.0f, 0.0f, -distance};
    jbVector v;
    jbPointRotate(&v, &m, &ahead);
    const jbVector t = Xyz(m_pNode->GetTarget());
    m_pNode->SetTarget(t.x + v.x, t.y + v.y, t.z + v.z);
}

void HyCamera::PlaceAndOffsetTarget(const jbVector* point, const int32_t* angles, float distance)
{
    SetPosition(point->x, point->y, point->z);
    // The offset is added to the target read from the node, not to point.
    OffsetTarget(angles, distance);
}

void HyCamera::PlaceAndOffsetTargetRoll(const jbVector* point, const int32_t* angles, float distance, int32_t roll)
{
    PlaceAndOffsetTarget(point, angles, distance);
    SetRoll(roll);
}

// Takes the position from the matrix translation and puts the target at distance along the
// matrix's -Z axis. An unrotated matrix at (10, 0, -10) with distance 5 gives the target (10, 0,
// -15). The up vector and roll are not taken from the matrix.
void HyCamera::SetFromMatrix(const jbMatrix* m, float distance)
{
    const jbVector ahead = {0.0f, 0.0f, -distance};
    jbVector t;
    jbPointTransform(&t, m, &ahead);
    SetPosition(m->m[12], m->m[13], m->m[14]);
    SetTarget(t.x, t.y, t.z);
}

int32_t HyCamera::ApplyMotion(const HyCameraMotion* motion, int32_t keepAspect)
{
    if (m_pNode && motion && motion->GetPair()) {
        m_pNode->ApplyCameraMotion(motion->GetPair(), motion->GetFrame(), keepAspect);
    }
    // Returns 1 even when nothing was applied, so the result does not tell whether the motion took
    // effect.
    return 1;
}

int32_t HyCamera::ApplyMotionRelative(const HyCameraMotion* motion)
{
    if (m_pNode && motion && motion->GetPair()) {
        m_pNode->ApplyCameraMotionRelative(motion->GetPair(), motion->GetFrame());
    }
    return 1;
}

// ==== camera and light motions ======================================================================

namespace {

bool Inside(const void* p, uint32_t bytes, const void* image, uint32_t size)
{
    const auto* b = static_cast<const unsigned char*>(image);
    const auto* q = static_cast<const unsigned char*>(p);
    // Compares the room left after q with bytes instead of adding bytes to q, which could run past
    // the address range. In a 100-byte image, a 10-byte record at offset 90 passes and one at 91
    // fails.
    return q >= b && q <= b + size && size_t(b + size - q) >= bytes;
}

// The pair's first member is kept only when the record it points to lies inside the image.
int32_t FindCameraPair(HyChunkPair* pair, void* image, uint32_t size)
{
    const int32_t r = HyChunkFindCamera(pair, image, size);
    if (const auto* desc = static_cast<const jbCameraDesc*>(pair->first)) {
        // The record's size depends on its kind, so the range check has to ask for it by kind.
        if (!Inside(desc->data, uint32_t(jbCameraDescSize(desc->kind)), image, size)) {
            pair->first = nullptr;
        }
    }
    // This is the finder's own result and does not show that first was cleared, so users of the
    // pair must test the pointer itself. The second member is passed on as found.
    return r;
}

int32_t FindLightPair(HyChunkPair* pair, void* image, uint32_t size)
{
    const int32_t r = HyChunkFindLight(pair, image, size);
    if (const auto* light = static_cast<const uint32_t*>(pair->first)) {
        // The second 32-bit word of the light entry holds the descriptor's address, so the
        // descriptor must lie where an address fits in 32 bits.
        const void* desc = reinterpret_cast<const void*>(uintptr_t(light[1]));
        if (!Inside(desc, sizeof(jbLightDesc), image, size)) {
            pair->first = nullptr;
        }
    }
    return r;
}

} // namespace

HyChunkMotion::HyChunkMotion(const void* image, uint32_t imageBytes, uint32_t tag, Finder find)
    : HyBase(image, imageBytes), m_uClassTag(tag)
{
    // Must run before the early return, so that an unusable object still has a null pair and a
    // cleared ownership flag when it is destroyed.
    InitFields();
    if (IsUnusable()) {
        return;
    }
    m_pPair = new HyChunkPair{nullptr, nullptr};
    if (m_pImage) {
        // Searches the image pointer and size held by the base, not the constructor's arguments.
        // The result is ignored: a record that was not found shows up as a null member of the
        // pair.
        find(m_pPair, m_pImage, m_uImageSize);
    }
    m_iReleaseDelay = 0;
    m_uFlags |= HYBASE_OWNS_PAYLOAD;
}

HyChunkMotion::~HyChunkMotion()
{
    if (OwnsPayload() && m_pPair) {
        // Frees only the pair of pointers; the records they refer to are not released here.
        delete m_pPair;
        m_pPair = nullptr;
    }
}

// Overwrites m_pPair without deleting it, so calling this on an object that already owns a pair
// would leak that pair. The tag comes from m_uClassTag, which must be set beforehand.
HyChunkMotion* HyChunkMotion::InitFields()
{
    m_uTag = m_uClassTag;
    m_uFlags &= ~HYBASE_OWNS_PAYLOAD;
    m_pPair = nullptr;
    m_fFrame = 0.0f;
    return this;
}

const jbMotion* HyChunkMotion::GetMotionRecord() const
{
    return m_pPair ? static_cast<const jbMotion*>(m_pPair->second) : nullptr;
}

float HyChunkMotion::GetStartFrame() const
{
    const jbMotion* m = GetMotionRecord();
    // Gives 0 when there is no motion record, which cannot be told apart from a motion that really
    // starts at frame 0.
    return OwnsPayload() && m ? m->start : 0.0f;
}

float HyChunkMotion::GetEndFrame() const
{
    const jbMotion* m = GetMotionRecord();
    return OwnsPayload() && m ? m->end : 0.0f;
}

// The tag and finder passed here are all that separates a camera motion from a light motion in
// this constructor; the base class does the rest.
HyCameraMotion::HyCameraMotion(const void* image, uint32_t imageBytes)
    : HyChunkMotion(image, imageBytes, HY_TAG_HCMT, FindCameraPair)
{
}

HyLightMotion::HyLightMotion(const void* image, uint32_t imageBytes)
    : HyChunkMotion(image, imageBytes, HY_TAG_HLMT, FindLightPair)
{
}
