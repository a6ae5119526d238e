// glare.h -- the glare: bright areas of layer 49's picture extracted, blurred by an eight-weight
// Gauss filter in two passes at 512 x 512 and added over the screen
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"
#include "graphics/hyenv.h"
#include "render/internal/fxpass.h"

constexpr int32_t GLARE_PASSES = 4;
constexpr int32_t GLARE_WEIGHTS = 8;

// Sigma (width of the Gauss filter), strength (total weight of the blur), brightness threshold.
struct GlareParams {
    float sigma, strength, threshold;
};

class CGlare : public PnTask {
public:
    explicit CGlare(PnTask* parent);
    ~CGlare() override;
    void Update() override;
    void Draw() override;

    void BindUniforms();
    void SetParams(const float params[3], float duration);
    void SetParamsNow(float params[3]);
    // The parameter-record form the scene modules use.
    void SetParamsNow(GlareParams* params);
    int32_t GetParams(float out[3]) const;
    void Off() { m_iActive = 0; }
    void StopAnimation() { m_iAnimating = 0; }

    int32_t m_iActive = 0;
    int32_t m_iAnimating = 0;
    float m_fTime = 0, m_fDuration = 0;
    float m_fStartSigma = 0, m_fStartStrength = 0, m_fStartThreshold = 0;
    float m_fSigmaStep = 0, m_fStrengthStep = 0, m_fThresholdStep = 0;
    float m_fWeights[GLARE_WEIGHTS] = {};
    float m_fWidth = 0, m_fWidth8 = 0, m_fHeight = 0, m_fHeight8 = 0;
    HyPrimVertex m_quadA[4] = {};
    HyPrimVertex m_quadB[4] = {};
    FxProgramState m_passes[GLARE_PASSES];
    float m_fSigma = 5.0f, m_fStrength = 1.0f, m_fThreshold = 0.5f;

    int32_t m_iLoaded = 0; // the passes' programs, loaded at the first draw

private:
    void Apply(); // weights and threshold from the parameters into the passes
    void LoadPrograms();
};

void Glare_Create(PnTask* parent);
CGlare* Glare_Get();
void Glare_Rebuild();
void Glare_Off();
void Glare_SetParams(const float params[3], float duration);
// Sigma below 0.05 becomes 0.05, also in the caller's vector.
void Glare_SetParamsNow(float params[3]);
void Glare_SetParamsNow(GlareParams* params);
// Copies sigma, strength, threshold out; the active flag (0 without the glare).
int32_t Glare_GetParams(float out[3]);
int32_t Glare_IsAnimating();
void Glare_StopAnimation();
// The eight weights of sigma s and strength p (all 0 for s <= 0.0001 or a sum not above 0).
void Glare_Weights(float sigma, float strength, float out[GLARE_WEIGHTS]);
