// hycamera.h -- cameras: the camera node (the graphics core's camera record with cached vectors and
// a lazily rebuilt view matrix, moves, a mirror plane, visibility on a screen), the camera object
// that owns one, and the camera and light motions built from chunk files
//
// Angles are 16-bit units (65536 per turn). Vectors are three floats; the 4-vector forms give w = 1.
#pragma once

#include <cstdint>

#include "graphics/hybase.h"
#include "graphics/hychunk.h"
#include "graphicscore/jbcamera.h"
#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbvector.h"

class HyScreen;
class HyCameraMotion;

// ==== camera node ===================================================================================

class HyCameraNode {
public:
    // Eye (0, 0, 0), target (0, 0, 1), up (0, 1, 0), roll 0, field of view 8191, aspect 4:3,
    // near 1, far 10000.
    HyCameraNode();
    HyCameraNode(const jbVector* eye, const jbVector* target, int32_t roll);
    HyCameraNode(const HyCameraNode& other);
    // The first JCCA description of a chunk file (the image is relocated); the defaults without one.
    HyCameraNode(void* image, uint32_t size);
    HyCameraNode& operator=(const HyCameraNode&) = delete;
    void Assign(const HyCameraNode& other);

    void SetPosition(float x, float y, float z);
    void SetTarget(float x, float y, float z);
    void SetUpVector(float x, float y, float z);
    void SetFovy(int32_t angle);
    void SetAspect(float ratio);
    void SetNear(float d);
    void SetFar(float d);
    void SetRoll(int32_t angle); // absolute: the up vector from the world's, turned by angle
    void AddRoll(int32_t angle); // the up vector turned about the view axis
    // The eye orbits the target by b about the world Y axis, then by a about the camera's right
    // axis; c is added to the roll.
    void Rotate(int32_t a, int32_t b, int32_t c);
    void MoveLocal(float dx, float dy, float dz, int32_t movePosition, int32_t moveTarget);
    void MoveWorld(float dx, float dy, float dz, int32_t movePosition, int32_t moveTarget);
    // Kinds 255, 383, 639 and 3135; others are ignored.
    void SetDescription(uint32_t kind, const void* record);
    // The pair's camera evaluated at the frame of its motion (HyChunkFindCamera's pair).
    void ApplyCameraMotion(const HyChunkPair* pair, float frame, int32_t keepAspect);
    void ApplyCameraMotionRelative(const HyChunkPair* pair, float frame);
    // The view reflected about a*x + b*y + c*z + d = 0 until the next change; a zero normal
    // changes nothing.
    void SetMirrorPlane(float a, float b, float c, float d);
    void Invalidate() { m_dirty = 1; }

    const jbMatrix* GetView(); // rebuilt when dirty
    void CopyView(jbMatrix* out);
    const jbVector4* GetPosition();
    const jbVector4* GetTarget();
    const jbVector4* GetUpVector();
    int32_t GetFovy() const { return m_own.head.fov; }
    float GetAspect() const { return m_own.head.aspect; }
    float GetNear() const { return m_own.head.nearClip; }
    float GetFar() const { return m_own.head.farClip; }
    int32_t GetRoll() const { return m_roll; }

    // Visibility on the screen (null: the current render environment's; none: not visible).
    int32_t IsPointVisible(const jbVector* point, const HyScreen* screen);
    int32_t ProjectPoint(const jbVector* point, float* x, float* y, const HyScreen* screen);
    // Writes (x, y, 0) even when the point is not visible.
    int32_t ProjectPointVector(const jbVector* point, jbVector* out, const HyScreen* screen);
    int32_t IsSphereVisible(const jbVector* centre, float radius, const HyScreen* screen);

    uint32_t m_descKind;
    jbCameraRecord* m_pRecord;
    jbVector4 m_position;
    jbVector4 m_target;
    jbVector4 m_up;
    jbMatrix m_view;
    jbCameraRecord m_own;
    int32_t m_roll;
    int32_t m_words[2];
    int32_t m_dirty;

private:
    void Defaults();
    void Refresh();
    void ApplyDesc(uint32_t kind, const void* data);
    int32_t Project(const jbVector* point, float* x, float* y, const HyScreen* screen);
    float ScreenScale(const float* rect) const;
};
static_assert(sizeof(HyCameraNode) == 192);

// ==== camera object =================================================================================

class HyCamera : public HyBase {
public:
    HyCamera();
    HyCamera(const HyCamera& other);
    // The image is kept as the object's image; the node is a default one.
    HyCamera(const void* image, uint32_t imageBytes);
    HyCamera(const jbVector* eye, const jbVector* target, int32_t roll);
    ~HyCamera() override;
    HyCamera& operator=(const HyCamera&) = delete;
    HyCameraNode* GetNode() const { return m_pNode; }

    void SetPosition(float x, float y, float z);
    void SetPositionVector(const float* v);
    void SetTarget(float x, float y, float z);
    void SetTargetVector(const float* v);
    void SetUpVector(float x, float y, float z);
    void SetUpVectorVector(const float* v);
    void SetFovy(int32_t angle);
    void SetAspect(float ratio);
    void SetNear(float d);
    void SetFar(float d);
    void SetRoll(int32_t angle);
    void AddRoll(int32_t angle);
    void SetDescription(uint32_t kind, const void* record);
    int32_t SetMirrorPlane(float a, float b, float c, float d); // 0 without a node
    int32_t SetMirrorPlane(const float* plane);
    int32_t Assign(const HyCamera* other); // 0 when either has no node
    int32_t Invalidate();                  // 0 without a node
    // The vertical field of view that gives the horizontal angle h at the current aspect.
    void SetHorizontalFov(int32_t h);

    int32_t GetFovy() const;
    float GetAspect() const;
    float GetNear() const;
    float GetFar() const;
    const jbVector4* GetPosition() const;
    const jbVector4* GetTarget() const;
    const jbVector4* GetUpVector() const;
    void GetPositionVector(jbVector4* out) const;
    void GetTargetVector(jbVector4* out) const;
    void GetUpVectorVector(jbVector4* out) const;
    int32_t GetRoll() const;
    int32_t GetRollTo(int32_t* out) const;
    const jbMatrix* GetViewMatrix() const;
    void CopyViewMatrix(jbMatrix* out) const;

    int32_t IsPointVisible(const jbVector* point, const HyScreen* screen = nullptr) const;
    int32_t IsSphereVisible(const jbVector* centre, float radius, const HyScreen* screen = nullptr) const;
    int32_t ProjectPoint(const jbVector* point, float* x, float* y, const HyScreen* screen = nullptr) const;
    int32_t ProjectPointVector(const jbVector* point, jbVector* out, const HyScreen* screen = nullptr) const;

    // Local moves: x along the camera's right axis, y along its up vector, z along the view.
    void MoveLocal(float x, float y, float z, int32_t movePosition, int32_t moveTarget);
    void MoveWorld(float x, float y, float z, int32_t movePosition, int32_t moveTarget);
    void MoveTargetLocal(float x, float y, float z);
    void MoveTargetLocal(const float* v);
    void MovePositionLocal(float x, float y, float z);
    void MovePositionLocal(const float* v);
    void MoveBothLocal(float x, float y, float z);
    void MoveBothLocal(const float* v);
    void MoveTargetWorld(float x, float y, float z);
    void MoveTargetWorld(const float* v);
    void MovePositionWorld(float x, float y, float z);
    void MovePositionWorld(const float* v);
    void MoveBothWorld(float x, float y, float z);
    void MoveBothWorld(const float* v);
    void MoveRight(float d);
    void MoveUp(float d);
    void MoveForward(float d);
    void MoveWorldX(float d);
    void MoveWorldY(float d);
    void MoveWorldZ(float d);

    void Orbit(int32_t a, int32_t b, int32_t c);
    void OrbitVector(const int32_t* angles);
    void OrbitPitch(int32_t angle);
    void OrbitYaw(int32_t angle);
    // The view direction turned about the right axis by a, then about the second axis by b; the
    // position stays; roll added.
    void Turn(int32_t a, int32_t b, int32_t roll);
    void TurnVector(const int32_t* angles);
    void TurnPitch(int32_t a);
    void TurnYaw(int32_t b);
    // target += (rotation about Z, Y, X) x (0, 0, -distance).
    void OffsetTarget(const int32_t* angles, float distance);
    void PlaceAndOffsetTarget(const jbVector* point, const int32_t* angles, float distance);
    void PlaceAndOffsetTargetRoll(const jbVector* point, const int32_t* angles, float distance, int32_t roll);
    // Position = the matrix's translation; target = the matrix applied to (0, 0, -distance).
    void SetFromMatrix(const jbMatrix* m, float distance);

    int32_t ApplyMotion(const HyCameraMotion* motion, int32_t keepAspect);
    int32_t ApplyMotionRelative(const HyCameraMotion* motion);

private:
    void MakeNode(const HyCameraNode* copyOf, const jbVector* eye, const jbVector* target, int32_t roll);
    HyCameraNode* m_pNode = nullptr;
};

// ==== camera and light motions ======================================================================

constexpr uint32_t HY_TAG_HCMT = VqTag("HCMT");
constexpr uint32_t HY_TAG_HLMT = VqTag("HLMT");

// A description and its motion from a chunk file, with a playback frame of its own (not wrapped
// here: the graphics core maps it by the motion's play mode).
class HyChunkMotion : public HyBase {
public:
    ~HyChunkMotion() override;
    const HyChunkPair* GetPair() const { return m_pPair; }
    const jbMotion* GetMotionRecord() const;
    float GetStartFrame() const; // 0 unless the pair exists
    float GetEndFrame() const;
    HyChunkMotion* AdvanceFrame(float step)
    {
        m_fFrame += step;
        return this;
    }
    float GetFrame() const { return m_fFrame; }
    float SetFrame(float frame) { return m_fFrame = frame; }
    HyChunkMotion* InitFields();

protected:
    using Finder = int32_t (*)(HyChunkPair*, void*, uint32_t);
    HyChunkMotion(const void* image, uint32_t imageBytes, uint32_t tag, Finder find);

    HyChunkPair* m_pPair = nullptr;
    float m_fFrame = 0.0f;
    uint32_t m_uClassTag;
};

// JCCA description and JCMC motion.
class HyCameraMotion : public HyChunkMotion {
public:
    explicit HyCameraMotion(const void* image, uint32_t imageBytes = 0);
};

// JCLI light and JCML motion.
class HyLightMotion : public HyChunkMotion {
public:
    explicit HyLightMotion(const void* image, uint32_t imageBytes = 0);
};
