// postfilter.h -- the post filter: layer 49's picture redrawn onto layer 53 through one of eight
// screen filters (monochrome, sepia, solarization, posterization, Gauss blur, depth of field,
// Laplacian, offset)
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphics/hyenv.h"
#include "render/internal/fxpass.h"

constexpr int32_t POSTFILTER_PROGRAMS = 9;

enum PostFilterMode : int32_t {
    POSTFILTER_MONOCHROME = 0,
    POSTFILTER_SEPIA = 1,
    POSTFILTER_SOLARIZATION = 2,
    POSTFILTER_POSTERIZATION = 3,
    POSTFILTER_GAUSS = 4,
    POSTFILTER_DOF = 5,
    POSTFILTER_LAPLACIAN = 6,
    POSTFILTER_OFFSET = 7,
};

struct PostFilterBlur {
    float sigma, rate;
};
// Distances: blur-near d1, focus start d2, focus end d3, blur-far d4.
struct PostFilterDof {
    float sigma, d1, d2, d3, d4;
};

class CPostFilter : public PnTask {
public:
    explicit CPostFilter(PnTask* parent);
    ~CPostFilter() override;
    void Update() override;
    void Draw() override;

    void BindUniforms();
    void Start() { m_iActive = 1; }
    void Off();
    void SetMode(int32_t mode);
    int32_t GetMode() const { return m_iActive ? m_iMode : -1; }
    void StartMonochrome(float from, float to, int32_t frames);
    void SetMonochromeRate(float rate);
    void SetParam(float rate);
    void SetSolarizeThreshold(float r, float g, float b);
    void SetDivs(float divs);
    void SetBlur(const PostFilterBlur* blur);
    void SetDepthOfField(PostFilterDof* dof);
    void SetStrength(float x);
    void SetRate(float x);
    FxProgramState* GetState(int32_t number) { return &m_states[number]; }

    int32_t m_iActive = 0;
    int32_t m_iAnimating = 0;
    float m_fFrom = 0, m_fTo = 0, m_fTime = 0;
    uint32_t m_uDuration = 0;
    HyPrimVertex m_quadA[4] = {};
    HyPrimVertex m_quadB[4] = {};
    FxProgramState m_states[POSTFILTER_PROGRAMS];
    int32_t m_iMode = 0;
    float m_fOfs = 0.001f;
    float m_fStrength = 2.0f;
    float m_fRate = 1.0f;
    float m_fStrengthTarget = -1.0f;
    float m_fMaxStrength = 2.0f;

private:
    void Weights(float sigma, float total);
};

void PostFilter_Create(PnTask* parent);
CPostFilter* PostFilter_Get();
void PostFilter_Rebuild();
void PostFilter_Start();
void PostFilter_Off();
void PostFilter_SetMode(int32_t mode);
// -1 while inactive or without the filter.
int32_t PostFilter_GetMode();
void PostFilter_StartMonochrome(float from, float to, int32_t frames);
void PostFilter_SetMonochromeRate(float rate);
void PostFilter_SetParam(float rate); // the sepia rate
void PostFilter_SetSolarizeThreshold(float r, float g, float b);
void PostFilter_SetDivs(float divs);
void PostFilter_SetBlur(const PostFilterBlur* blur);
// Corrects the record's distances in place.
void PostFilter_SetDepthOfField(PostFilterDof* dof);
void PostFilter_SetStrength(float x);
void PostFilter_SetRate(float x);
// Program state 0-8 (the character screens draw their own blur with 4 and 5), or null.
FxProgramState* PostFilter_GetState(int32_t number);
