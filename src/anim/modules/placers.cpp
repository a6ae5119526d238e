// placers.cpp -- the camera-relative placers: a node turned toward the camera like a billboard
// and pulled toward it (150), and a node kept inside a box travelling in front of the camera
// (810001)
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/modparts.h"

using namespace animmod;
using namespace animfam;

namespace {

constexpr float kRadToUnits = 10430.378f;

AnimVec Sub(const AnimVec& a, const AnimVec& b) { return {a.x - b.x, a.y - b.y, a.z - b.z}; }
AnimVec Normalised(const AnimVec& v)
{
    AnimVec n;
    AnimVec_Normalize(&n, &v);
    return n;
}

// ---- 150: facing the camera ----------------------------------------------------------------------------

struct FaceParams {
    int32_t kind; // 0 full, 1 camera-aligned, others axis-locked
    float pull;   // 0: none
    int32_t axis; // axis-locked: 0 X, 1 Y, others Z
};
static_assert(sizeof(FaceParams) == 12);

class CAnimFaceCamera : public CAnimModule {
public:
    CAnimFaceCamera(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        if (m_pNode) {
            m_pNode->flags |= ANIMNODE_REEVALUATE;
        }
    }
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        AnimVec eye, target;
        if (IsFailed() || !CameraPoints(&eye, &target)) {
            return;
        }
        const AnimVec p = Translation(matrix);
        const AnimVec d = Sub(eye, p);
        AnimVec pullDir = Normalised(d);
        switch (m_p.kind) {
        case 0: Full(matrix, d); break;
        case 1: pullDir = Aligned(matrix, d, p); break;
        default: AxisLocked(matrix, d); break;
        }
        if (m_p.pull != 0.0f) {
            const AnimVec t = {p.x + pullDir.x * m_p.pull, p.y + pullDir.y * m_p.pull, p.z + pullDir.z * m_p.pull};
            AnimMatrix_SetTranslation(matrix, &t);
        }
    }
    // The facing on a given matrix at once, with no step.
    virtual void FaceNow(AnimMatrix* matrix) { OnUpdate(matrix, 0.0f); }

private:
    static AnimVec IntoFrame(const AnimMatrix* m, const AnimVec& d)
    {
        AnimMatrix inverse;
        AnimMatrix_Inverse(&inverse, m);
        AnimVec r;
        AnimMatrix_TransformDirection(&r, &inverse, &d);
        return r;
    }
    // The node's local +Z turned onto the camera by the shortest arc.
    static void Full(AnimMatrix* m, const AnimVec& d)
    {
        const AnimVec r = Normalised(IntoFrame(m, d));
        const AnimVec z = {0.0f, 0.0f, 1.0f};
        AnimVec c;
        AnimVec_Cross(&c, &z, &r);
        const float s = Anim_Sqrt((1.0f + AnimVec_Dot(&z, &r)) * 2.0f);
        AnimMatrix turn;
        if (!(s >= 0.01f)) {
            // Straight behind: no arc is shortest, take half a turn about Y.
            AnimMatrix_Identity(&turn);
            AnimMatrix_RotateY(&turn, 0x8000, nullptr);
        } else {
            const AnimQuat q = {c.x / s, c.y / s, c.z / s, s * 0.5f};
            AnimQuat_ToMatrix(&turn, &q);
        }
        AnimMatrix_Multiply(m, &turn, nullptr);
    }
    // Rows side, up, forward from the camera's up axis; the pull follows the forward row.
    static AnimVec Aligned(AnimMatrix* m, const AnimVec& d, const AnimVec& p)
    {
        AnimMatrix view;
        AnimCamera_CopyViewMatrix(Anim_GetCurrentCamera(), &view);
        AnimMatrix world;
        AnimMatrix_TransposeRotation(&world, &view);
        AnimVec4 row;
        AnimMatrix_GetRow(&row, &world, 1);
        const AnimVec up = Normalised(V3(row));
        const AnimVec f = Normalised(d);
        AnimVec side;
        AnimVec_Cross(&side, &up, &f);
        side = Normalised(side);
        AnimMatrix_SetRow(m, 0, &side);
        AnimMatrix_SetRow(m, 1, &up);
        AnimMatrix_SetRow(m, 2, &f);
        AnimMatrix_SetTranslation(m, &p);
        return f;
    }
    void AxisLocked(AnimMatrix* m, const AnimVec& d) const
    {
        const AnimVec r = IntoFrame(m, d);
        switch (m_p.axis) {
        case 0: AnimMatrix_RotateX(m, AnimAngle_Negate(Angle(r.y, r.z)), nullptr); break;
        case 1: AnimMatrix_RotateY(m, Angle(r.x, r.z), nullptr); break;
        default: AnimMatrix_RotateZ(m, Angle(r.y, r.x), nullptr); break;
        }
    }
    static int32_t Angle(float y, float x) { return Anim_FloatToAngle(Anim_Atan2(y, x) * kRadToUnits); }

    FaceParams m_p;
};

// ---- 810001: wrapped into a box in front of the camera -------------------------------------------------

struct WrapParams {
    int32_t size[3]; // <= 0: no wrap on that axis
    float distance;  // of the box centre in front of the camera
};
static_assert(sizeof(WrapParams) == 16);

class CAnimWrapAroundCamera : public CAnimModule {
public:
    CAnimWrapAroundCamera(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        AnimVec eye, target;
        if (IsFailed() || !CameraPoints(&eye, &target)) {
            return;
        }
        const AnimVec f = Normalised(Sub(target, eye));
        const float c[3] = {eye.x + f.x * m_p.distance, eye.y + f.y * m_p.distance, eye.z + f.z * m_p.distance};
        float out[3];
        for (int a = 0; a < 3; ++a) {
            out[a] = c[a] + Wrap(matrix->m[12 + a] - c[a], m_p.size[a]);
        }
        const AnimVec t = {out[0], out[1], out[2]};
        AnimMatrix_SetTranslation(matrix, &t);
    }

    // The whole part's remainder by g, moved by half a box toward the centre, plus the fraction.
    // A remainder of 0 goes up by half a box, so the band is not centred.
    static float Wrap(float x, int32_t g)
    {
        if (g <= 0) {
            return x;
        }
        const float whole = Anim_Trunc(x);
        const float r = Anim_Fmod(whole, static_cast<float>(g));
        const float half = static_cast<float>(g / 2);
        return (r > 0.0f ? r - half : r + half) + (x - whole);
    }

private:
    WrapParams m_p;
};

const AnimModuleFactory kFactories[] = {
    {Create<CAnimFaceCamera, VqTag("MTCM")>, [] { return 150u; }},
    {Create<CAnimWrapAroundCamera, VqTag("TRSR")>, [] { return 810001u; }},
};

} // namespace

const AnimModuleFactory* AnimCameraPlacers_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
