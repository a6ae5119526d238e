// scenemods.cpp -- modules that act on the scene: the camera modules (450-452, 612), the camera
// roll (550), fog (401), the matrix freeze (602) and the empty module (374)
#include <cmath>

#include "anim/core/layerroot.h"
#include "anim/modules/internal/animators.h"
#include "anim/modules/internal/modcommon.h"
#include "anim/modules/internal/modparts.h"

using namespace animmod;

namespace {

AnimVec V3(const AnimVec4& v) { return {v.x, v.y, v.z}; }

// ---- 450 and 451: the camera's position or target follows the layer -------------------------------

// Block: relative (i32). Relative: the camera's point taken through the layer matrix; else the
// layer's origin.
template <bool Target>
class CAnimCameraPoint : public CAnimModule {
public:
    CAnimCameraPoint(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_relative, 4);
    }
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (IsFailed() || camera == nullptr) {
            return;
        }
        AnimVec p;
        if (m_relative) {
            AnimVec4 now;
            if (Target) {
                AnimCamera_GetTarget(camera, &now);
            } else {
                AnimCamera_GetPosition(camera, &now);
            }
            const AnimVec in = V3(now);
            AnimMatrix_TransformPoint(&p, matrix, &in);
        } else {
            AnimMatrix_GetTranslation(&p, matrix);
        }
        m_point = p;
        if (Target) {
            AnimCamera_SetTarget(camera, &p);
        } else {
            AnimCamera_SetPosition(camera, &p);
        }
    }

private:
    int32_t m_relative = 0;
    AnimVec m_point = {0, 0, 0};
};

// ---- 452 and 550: camera roll from the inputs of this update --------------------------------------

// The sum of the values fed to input 0 in this update, in degrees, becomes the camera's roll.
// The roll is folded into the up vector (AnimCamera_SetRoll), which marks the camera changed.
class CAnimCameraRollInput : public CAnimModule {
public:
    CAnimCameraRollInput(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n, bool hasBlock) : CAnimModule(e, l, n)
    {
        if (hasBlock) {
            ReadParams(this, &m_relative, 4);
        }
    }
    void OnUpdate(AnimMatrix*, float) override
    {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (IsFailed() || camera == nullptr) {
            return;
        }
        // The folded roll reads back as 0, so the relative form adds to nothing.
        const int32_t base = m_relative ? AnimCamera_GetRoll(camera) : 0;
        AnimCamera_SetRoll(camera, AddAngle(base, Conv(m_input)));
    }
    void OnInput(int32_t index, float value) override
    {
        if (static_cast<uint32_t>(index) < 1) {
            m_input += value;
        }
    }
    void OnPreUpdate() override { m_input = 0.0f; }

private:
    int32_t m_relative = 0;
    float m_input = 0.0f;
};

// ---- 612: the layer placed and turned by the camera -----------------------------------------------

struct FacingParams {
    int32_t mode;
    float distance;
    float point[3];
    float yMin, yMax;
};
static_assert(sizeof(FacingParams) == 28);

class CAnimCameraFacing : public CAnimModule {
public:
    CAnimCameraFacing(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, &m_p, sizeof m_p);
        AnimMatrix_Identity(&m_rotation);
    }
    void OnUpdate(AnimMatrix* matrix, float) override
    {
        CAnimCamera* camera = Anim_GetCurrentCamera();
        if (IsFailed() || camera == nullptr || m_p.mode < 0 || m_p.mode > 3) {
            return;
        }
        AnimVec4 eye4, target4;
        AnimCamera_GetPosition(camera, &eye4);
        AnimCamera_GetTarget(camera, &target4);
        const AnimVec eye = V3(eye4);
        AnimVec v;
        switch (m_p.mode) {
        case 0:
        case 1: {
            const AnimVec to = m_p.mode == 0 ? V3(target4) : AnimVec{m_p.point[0], m_p.point[1], m_p.point[2]};
            AnimVec_Sub(&v, &to, &eye);
            AnimVec_Normalize(&v, nullptr);
            m_position = {eye.x + v.x * m_p.distance, eye.y + v.y * m_p.distance, eye.z + v.z * m_p.distance};
            Face(v);
            break;
        }
        case 2:
            m_position = {eye.x + m_p.point[0], eye.y + m_p.point[1], eye.z + m_p.point[2]};
            m_position.y = m_position.y > m_p.yMax ? m_p.yMax : m_position.y;
            m_position.y = m_position.y < m_p.yMin ? m_p.yMin : m_position.y;
            break;
        default: Billboard(matrix, camera, eye, V3(target4)); return;
        }
        AnimMatrix_TranslateVector(matrix, &m_position, nullptr);
        AnimMatrix_Multiply(matrix, matrix, &m_rotation);
    }

private:
    // The rotation that turns (0, 0, 1) onto the unit vector v; a half turn about Y when v
    // points the other way.
    void Face(const AnimVec& v)
    {
        const AnimVec z = {0, 0, 1};
        AnimVec c;
        AnimVec_Cross(&c, &z, &v);
        const float s = Anim_Sqrt((AnimVec_Dot(&z, &v) + 1.0f) * 2.0f);
        if (!(s >= 0.01f)) {
            AnimMatrix_Identity(&m_rotation);
            AnimMatrix_RotateY(&m_rotation, 32768, nullptr);
            return;
        }
        const AnimQuat q = {c.x / s, c.y / s, c.z / s, s * 0.5f};
        AnimQuat_ToMatrix(&m_rotation, &q);
    }
    // Rows x, up, z facing the camera at the point d in front of it, offset by the layer's own
    // translation.
    void Billboard(AnimMatrix* matrix, CAnimCamera* camera, const AnimVec& eye, const AnimVec& target)
    {
        AnimVec v;
        AnimVec_Sub(&v, &target, &eye);
        AnimVec_Normalize(&v, nullptr);
        const AnimVec q = {eye.x + v.x * m_p.distance + matrix->m[12], eye.y + v.y * m_p.distance + matrix->m[13],
                           eye.z + v.z * m_p.distance + matrix->m[14]};
        const AnimMatrix* view = AnimCamera_GetViewMatrix(camera);
        AnimVec up = {view->m[1], view->m[5], view->m[9]};
        AnimVec_Normalize(&up, nullptr);
        AnimVec z, x;
        AnimVec_Sub(&z, &eye, &q);
        AnimVec_Normalize(&z, nullptr);
        AnimVec_Cross(&x, &up, &z);
        AnimVec_Normalize(&x, nullptr);
        AnimMatrix_SetRow(matrix, 0, &x);
        AnimMatrix_SetRow(matrix, 1, &up);
        AnimMatrix_SetRow(matrix, 2, &z);
        AnimMatrix_SetTranslation(matrix, &q);
    }

    FacingParams m_p;
    AnimVec m_position = {0, 0, 0};
    AnimMatrix m_rotation;
};

// ---- 401 fog ---------------------------------------------------------------------------------------

struct FogParams {
    int32_t on;
    float start, end;
    float rgb[3];
};
static_assert(sizeof(FogParams) == 24);

// Every draw inside the window: fog on or off (with the range the graphics core holds), the
// colour, then the range for the next switch. Fog is not switched off when the window closes.
class CAnimFog : public CAnimModule {
public:
    CAnimFog(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
    }
    void OnDraw(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        AnimFog_Enable(m_p.on != 0 ? 1 : 0);
        const AnimVec colour = {m_p.rgb[0], m_p.rgb[1], m_p.rgb[2]};
        AnimFog_SetColor(&colour);
        AnimFog_SetLinear(m_p.start, m_p.end);
    }

private:
    FogParams m_p;
};

// ---- 602 matrix freeze -----------------------------------------------------------------------------

// Block: time threshold, time base. Once the time reaches the threshold the node stops following
// its parent.
class CAnimMatrixFreeze : public CAnimModule {
public:
    CAnimMatrixFreeze(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        ReadParams(this, m_w, sizeof m_w);
    }
    void OnPostUpdate(AnimMatrix*, float) override
    {
        float threshold;
        memcpy(&threshold, &m_w[0], 4);
        if (IsFailed() || m_fired || !(GetTime(static_cast<int32_t>(m_w[1])) >= threshold)) {
            return;
        }
        FreezeNodeMatrix();
        m_fired = 1;
        m_flags |= ANIMOBJ_ENDED;
    }

private:
    uint32_t m_w[2];
    int32_t m_fired = 0;
};

// ---- 374 empty -------------------------------------------------------------------------------------

class CAnimNull : public CAnimModule {
public:
    CAnimNull(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
    }
};

const AnimModuleFactory kFactories[] = {
    {Create<CAnimNull, VqTag("MALI")>, [] { return 374u; }},
    {Create<CAnimFog, VqTag("MFGS")>, [] { return 401u; }},
    {Create<CAnimCameraPoint<false>, VqTag("MCMP")>, [] { return 450u; }},
    {Create<CAnimCameraPoint<true>, VqTag("MCMT")>, [] { return 451u; }},
    {Create<CAnimCameraRollInput, VqTag("MCRL"), true>, [] { return 452u; }},
    {Create<CAnimCameraRollInput, VqTag("MSCP"), false>, [] { return 550u; }},
    {Create<CAnimMatrixFreeze, VqTag("MDEC")>, [] { return 602u; }},
    {Create<CAnimCameraFacing, VqTag("MTNO")>, [] { return 612u; }},
};

} // namespace

const AnimModuleFactory* AnimSceneModules_GetFactories(uint32_t* count)
{
    *count = sizeof(kFactories) / sizeof(kFactories[0]);
    return kFactories;
}
