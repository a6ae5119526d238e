// scenestatemods.cpp -- the scene-state module kinds: axis lock, ambient colours, parallel light
// or depth marker, post filter and glare, layer fog
#include <cmath>
#include <cstring>

#include "anim/core/layerroot.h"
#include "render/effects/glare.h"
#include "render/effects/postfilter.h"
#include "render/internal/modparams.h"
#include "render/layers/layerfog.h"
#include "render/layers/lightset.h"
#include "render/modules/gamemodules.h"

namespace {

constexpr int32_t kDefaultAmbientSet = 4;
constexpr int32_t kMarkerFirst = 98; // light indexes above 97 make depth markers
constexpr int32_t kMarkerLast = 99;

// Light sets named by scene data are checked here: the light-set calls do not check.
bool ValidSet(int32_t set) { return set >= 0 && set < LIGHTSET_COUNT; }

} // namespace

// The root keeps the colour in its four words after the camera.
void GameModules_SetSceneAmbient(CAnimLayerRoot* root, const float rgba[4])
{
    std::memcpy(root->m_unset, rgba, sizeof root->m_unset);
}

void GameModules_GetSceneAmbient(const CAnimLayerRoot* root, float rgba[4])
{
    std::memcpy(rgba, root->m_unset, sizeof root->m_unset);
}

// ---- axis lock -------------------------------------------------------------------------------

void CAxisLockModule::OnUpdate(AnimMatrix* m, float)
{
    if (IsFailed()) {
        return;
    }
    float r[3] = {0, 0, 0};
    if (ModParam_Int(this, 4) != 0 && m_layerArg != nullptr) {
        r[0] = m_layerArg->matrix.m[12];
        r[1] = m_layerArg->matrix.m[13];
        r[2] = m_layerArg->matrix.m[14];
    }
    // Axes replaced by mode: bit 0 x, bit 1 y, bit 2 z.
    static const uint8_t kAxes[] = {7, 1, 2, 4, 3, 6, 5};
    const int32_t mode = ModParam_Int(this, 0);
    const uint8_t axes = mode >= 1 && mode <= 6 ? kAxes[mode] : 7;
    for (int32_t k = 0; k < 3; ++k) {
        if (axes & (1 << k)) {
            m->m[12 + k] = r[k];
        }
    }
}

// ---- ambient ---------------------------------------------------------------------------------

// The record's colour with alpha 0, or the owner's whole colour.
bool CAmbientModule::Colour(float rgba[4]) const
{
    const uint32_t base = m_bVariant ? 4 : 0;
    if (ModParam_Int(this, base) != 0) {
        const CSpriteBase* owner = ModOwner(this);
        if (owner == nullptr) {
            return false;
        }
        std::memcpy(rgba, owner->m_colour, 4 * sizeof(float));
        return true;
    }
    rgba[0] = ModParam_Float(this, base + 4);
    rgba[1] = ModParam_Float(this, base + 8);
    rgba[2] = ModParam_Float(this, base + 12);
    rgba[3] = 0.0f;
    return true;
}

void CAmbientModule::OnEnter(AnimMatrix*, float)
{
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    float c[4];
    if (IsFailed() || root == nullptr || !Colour(c)) {
        return;
    }
    GameModules_SetSceneAmbient(root, c);
    const int32_t set = m_bVariant ? ModParam_Int(this, 0) + 1 : kDefaultAmbientSet;
    if (ValidSet(set)) {
        LightSet_SetAmbient(set, c[0], c[1], c[2]);
    }
}

void CAmbientModule::OnUpdate(AnimMatrix*, float)
{
    CAnimLayerRoot* root = Anim_GetCurrentRoot();
    float c[4];
    if (!IsFailed() && root != nullptr && Colour(c)) {
        GameModules_SetSceneAmbient(root, c);
    }
}

// ---- parallel light or depth marker ----------------------------------------------------------

float CDepthMarkerNode::GetCameraDistance(const CAnimCamera* camera)
{
    if (camera == nullptr) {
        return -1.0f;
    }
    const float dx = m_matrix.m[12] - camera->m_position.x;
    const float dy = m_matrix.m[13] - camera->m_position.y;
    const float dz = m_matrix.m[14] - camera->m_position.z;
    const float d = std::sqrt(dx * dx + dy * dy + dz * dz);
    return m_iKind == 8 ? d + 0.001f : d - 0.001f;
}

CParallelLightModule::~CParallelLightModule() { delete m_pMarker; }

void CParallelLightModule::OnUpdate(AnimMatrix* m, float)
{
    if (IsFailed()) {
        return;
    }
    const int32_t index = ModParam_Int(this, 0);
    if (index >= kMarkerFirst) {
        if (m_pMarker == nullptr) {
            m_pMarker = new CDepthMarkerNode(8);
        }
        return;
    }
    const CSpriteBase* owner = ModOwner(this);
    if (owner == nullptr || !ValidSet(index + 1)) {
        return;
    }
    const float direction[3] = {m->m[12], m->m[13], m->m[14]};
    LightSet_SetParallel(index + 1, owner->m_colour[0], owner->m_colour[1], owner->m_colour[2], direction);
}

void CParallelLightModule::OnDraw(AnimMatrix*, float)
{
    const CSpriteBase* owner = ModOwner(this);
    if (IsFailed() || m_pMarker == nullptr || owner == nullptr) {
        return;
    }
    m_pMarker->m_iKind = ModParam_Int(this, 0) == kMarkerLast ? 8 : 4;
    m_pMarker->m_matrix = owner->m_matrix;
    ModPushNode(this, m_pMarker);
}

void CParallelLightModule::OnInput(int32_t index, float value)
{
    if (index == 0) {
        m_fChannel = value;
    }
}

// ---- post filter and glare -------------------------------------------------------------------

void CPostEffectModule::OnEnter(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    const int32_t mode = ModParam_Int(this, 0);
    if ((mode >= 0 && mode <= 4) || mode == 6) {
        PostFilter_Start();
        PostFilter_SetMode(mode);
    } else if (mode != 7) {
        PostFilter_Off();
        Glare_Off();
    }
}

void CPostEffectModule::OnUpdate(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    const float* c = m_fChannels;
    switch (ModParam_Int(this, 0)) {
    case POSTFILTER_MONOCHROME: PostFilter_SetMonochromeRate(c[0]); break;
    case POSTFILTER_SEPIA: PostFilter_SetParam(c[0]); break;
    case POSTFILTER_SOLARIZATION: PostFilter_SetSolarizeThreshold(c[0], c[1], c[2]); break;
    case POSTFILTER_POSTERIZATION: PostFilter_SetDivs(c[0]); break;
    case POSTFILTER_GAUSS: {
        const PostFilterBlur blur = {c[0], c[1]};
        PostFilter_SetBlur(&blur);
        break;
    }
    case POSTFILTER_DOF: {
        PostFilterDof dof = {c[0], c[1], c[2], c[3], c[4]};
        PostFilter_SetDepthOfField(&dof);
        break;
    }
    case 7: {
        GlareParams glare = {c[1], c[2], c[0]};
        Glare_SetParamsNow(&glare);
        break;
    }
    default: break;
    }
}

// ---- layer fog -------------------------------------------------------------------------------

void CFogModule::OnUpdate(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    if (m_fChannels[2] == 0.0f && m_fChannels[3] == 0.0f) {
        LayerFog_Off();
        return;
    }
    const CSpriteBase* owner = ModOwner(this);
    if (owner == nullptr) {
        return;
    }
    LayerFog_SetEnabled(1);
    LayerFog_Set(owner->m_colour[0], owner->m_colour[1], owner->m_colour[2], m_fChannels[0], m_fChannels[1], 0, 10.0f);
}
