// glare.cpp -- the glare task: four passes on layers 54-57, its parameters set at once or
// animated, and the Gauss weights
#include "render/effects/glare.h"

#include <cmath>
#include <cstdio>

#include "graphics/hyscreen.h"
#include "host/frameclock.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"

namespace {

// Runs the glare as one task that Draw walks through four passes, each reading the texture of the
// layer the pass before it wrote. Parameters live in the task and reach the pass states through
// Apply, which also recomputes the blur weights. They change at once, or along a linear animation
// that Update advances by the frame delta. SetParams, Update and Draw do nothing while m_iActive
// is 0, whereas setting at once still works then. The free functions act on the one instance held
// here and are neutral without it.
CGlare* g_glare = nullptr;

// Pass i writes layer 54 + i through camera 22 + i, so pass 2 uses layer 56 and camera 24.
constexpr int32_t kFirstLayer = 54;
constexpr int32_t kFirstCamera = 22;
constexpr int32_t kTargetSize = 512;
// Keeps sigma above the 0.0001 cutoff of Glare_Weights. At 0.05 the first sample is e^-50, still a
// nonzero float, so nearly all the weight lands on out[0].
constexpr float kMinSigma = 0.05f;
const char* const kProgramNames[GLARE_PASSES] = {"GetBrightArea", "GaussH", "GaussV", "GlareCompose"};

} // namespace

// Samples one side of a Gauss curve at 0.5, 1.5 up to 7.5 and scales the samples to sum to half
// the strength. For sigma 5 and strength 1 the first sample is 0.995 and the sum about 5.58,
// giving 0.5 * 0.995 / 5.58 = 0.0891.
void Glare_Weights(float sigma, float strength, float out[GLARE_WEIGHTS])
{
    float sum = 0;
    for (int32_t k = 0; k < GLARE_WEIGHTS; ++k) {
        const float x = float(k) + 0.5f;
        out[k] = std::exp(-(x * x) / (2.0f * sigma * sigma));
        sum += out[k];
    }
    for (int32_t k = 0; k < GLARE_WEIGHTS; ++k) {
        // The negated comparison also catches a NaN sum, so a NaN sigma gives zero weights.
        out[k] = sigma <= 0.0001f || !(sum > 0.0f) ? 0.0f : out[k] * (0.5f * strength / sum);
    }
}

CGlare::CGlare(PnTask* parent) : PnTask(parent)
{
    int32_t width = 0, height = 0;
    RenderLink_GetScreenSize(&width, &height);
    for (int32_t i = 0; i < GLARE_PASSES; ++i) {
        // Three passes into 512 x 512 targets, the last one on the screen.
        FxLayer_Setup(kFirstLayer + i, i < 3 ? kTargetSize : 0, kFirstCamera + i, width, height);
    }
    // Quad A fits the 512 targets of the first three passes, quad B the screen of the last.
    FxPass_FillQuad(m_quadA, float(kTargetSize), float(kTargetSize));
    FxPass_FillQuad(m_quadB, float(width), float(height));

    FxProgram_Setup(&m_passes[0], "OrigPic", {{"SpecThreshold", m_fThreshold}, {"adjustS", 1.0f}, {"adjustT", 1.0f}});
    for (int32_t p = 1; p <= 2; ++p) {
        FxProgram_SetupGauss(&m_passes[p], GLARE_WEIGHTS);
    }
    FxProgram_Setup(&m_passes[3], "Glare", {{"Width", 0.0f}, {"Height", 0.0f}});
    // The unit must match the extra stage Draw adds to the last pass.
    m_passes[3].AddSampler("OrigPic", 1);
    // Comes last because it writes into the pass states set up above.
    Apply();
}

// The programs hold memory of the driver's (about a megabyte each on the software rasteriser)
// and are used only while the glare runs: loaded at its first draw, with the passes' uniforms.
void CGlare::LoadPrograms()
{
    if (m_iLoaded) {
        return;
    }
    // Set before the loop, so the loads run once per task whatever they return.
    m_iLoaded = 1;
    for (int32_t i = 0; i < GLARE_PASSES; ++i) {
        m_passes[i].program = FxProgram_Load(kProgramNames[i]);
        m_passes[i].Bind();
    }
}

CGlare::~CGlare()
{
    // Only layers 54 to 56 were given a target size; layer 57 draws on the screen.
    for (int32_t i = 0; i < 3; ++i) {
        DrawLayer_ReleaseTarget(kFirstLayer + i);
    }
    FxProgram_DeleteAll(m_passes, GLARE_PASSES);
    if (g_glare == this) {
        g_glare = nullptr;
    }
}

// Must follow every change of sigma, strength or threshold, or the passes keep the old values.
// Both blur passes get the same weights.
void CGlare::Apply()
{
    Glare_Weights(m_fSigma, m_fStrength, m_fWeights);
    for (int32_t p = 1; p <= 2; ++p) {
        FxProgram_SetGauss(&m_passes[p], m_fWeights, GLARE_WEIGHTS);
    }
    m_passes[0].Set("SpecThreshold", m_fThreshold);
}

// Computes the sampling steps, which stay 0 in the task until this runs. Dividing the horizontal
// step by the aspect ratio makes it span the same screen distance as the vertical one: at 1024 x
// 768 it is (1/512) / (4/3), about 0.00146, against 0.00195.
void CGlare::BindUniforms()
{
    float w = 1024, h = 768;
    HyEnv* env = DrawLayer_Get(DRAWLAYER_SCREEN);
    if (env != nullptr && env->GetScreen() != nullptr) {
        env->GetScreen()->GetSize(&w, &h);
    }
    const float a = w / h;
    m_fWidth = (1.0f / 512) / a;
    m_fWidth8 = (1.0f / 64) / a;
    m_fHeight = 1.0f / 512;
    m_fHeight8 = 1.0f / 64;
    for (int32_t p = 1; p <= 2; ++p) {
        m_passes[p].Set("WIDTH", m_fWidth);
        m_passes[p].Set("HEIGHT", m_fHeight);
        m_passes[p].Set("WIDTH8", m_fWidth8);
        m_passes[p].Set("HEIGHT8", m_fHeight8);
    }
    m_passes[3].Set("Width", m_fWidth);
    m_passes[3].Set("Height", m_fHeight);
    for (FxProgramState& s : m_passes) {
        s.Bind();
    }
}

void CGlare::SetParams(const float params[3], float duration)
{
    if (!m_iActive || params == nullptr) {
        return;
    }
    if (duration >= 1.0f) {
        m_fStartSigma = m_fSigma;
        m_fStartStrength = m_fStrength;
        m_fStartThreshold = m_fThreshold;
        // Steps are per unit of frame delta: sigma going from 5 to 15 over 30 moves by 1/3.
        m_fSigmaStep = (params[0] - m_fSigma) / duration;
        m_fStrengthStep = (params[1] - m_fStrength) / duration;
        m_fThresholdStep = (params[2] - m_fThreshold) / duration;
        m_fTime = 0;
        m_fDuration = duration;
        m_iAnimating = 1;
        return;
    }
    m_iAnimating = 0;
    // Copied because SetParamsNow writes the clamped sigma back and the caller's vector is const
    // here.
    float now[3] = {params[0], params[1], params[2]};
    SetParamsNow(now);
}

// Leaves m_iAnimating alone, so during an animation the next Update replaces these values.
void CGlare::SetParamsNow(float params[3])
{
    if (params == nullptr) {
        return;
    }
    if (params[0] < kMinSigma) {
        params[0] = kMinSigma;
    }
    m_fSigma = params[0];
    m_fStrength = params[1];
    m_fThreshold = params[2];
    Apply();
}

void CGlare::SetParamsNow(GlareParams* params)
{
    if (params == nullptr) {
        return;
    }
    float v[3] = {params->sigma, params->strength, params->threshold};
    SetParamsNow(v);
    // Only sigma can have been changed by the clamp, so only it is copied back.
    params->sigma = v[0];
}

int32_t CGlare::GetParams(float out[3]) const
{
    if (out != nullptr) {
        out[0] = m_fSigma;
        out[1] = m_fStrength;
        out[2] = m_fThreshold;
    }
    return m_iActive;
}

void CGlare::Update()
{
    if (!m_iActive) {
        return;
    }
    if (m_iAnimating) {
        m_fTime += FrameClock_Delta();
        if (m_fTime >= m_fDuration) {
            // Capping the time makes a late frame land on the target instead of passing it.
            m_fTime = m_fDuration;
            m_iAnimating = 0;
        }
        // Computed from the start values rather than added up, so rounding errors do not pile up
        // over the frames.
        m_fStrength = m_fStartStrength + m_fStrengthStep * m_fTime;
        m_fThreshold = m_fStartThreshold + m_fThresholdStep * m_fTime;
        const float sigma = m_fStartSigma + m_fSigmaStep * m_fTime;
        // SetParams does not clamp an animated target, so the minimum is enforced here.
        m_fSigma = sigma > kMinSigma ? sigma : kMinSigma;
        Apply();
    }
    // Outside the animation branch, so a strength of 0 set at once also ends the glare at the next
    // Update.
    if (m_fStrength <= 0.0f) {
        m_iActive = 0;
    }
}

void CGlare::Draw()
{
    if (!m_iActive) {
        return;
    }
    LoadPrograms();
    for (int32_t i = 0; i < GLARE_PASSES; ++i) {
        // Sources run layer 49, 54, 55, 56, which is why the passes must stay in this order.
        const int32_t source = i == 0 ? DRAWLAYER_SCREEN : kFirstLayer + i - 1;
        FxPass pass = {kFirstLayer + i,
                       DrawLayer_GetTexture(source),
                       &m_passes[i],
                       i < 3 ? m_quadA : m_quadB,
                       i < 3 ? -1 : 4,
                       0,
                       {}};
        if (i == 3) {
            // "OrigPic" reads unit 1: the picture of layer 49 is bound there.
            pass.stageCount = 1;
            pass.stages[0] = {1, DrawLayer_GetTexture(DRAWLAYER_SCREEN)};
        }
        FxPass_Draw(pass);
    }
}

// ---- free functions --------------------------------------------------------------------------

void Glare_Create(PnTask* parent) { FxTask_Create(g_glare, parent); }

CGlare* Glare_Get() { return g_glare; }

void Glare_Rebuild() { FxTask_Forward(g_glare, &CGlare::BindUniforms); }

void Glare_Off() { FxTask_Forward(g_glare, &CGlare::Off); }

void Glare_SetParams(const float params[3], float duration)
{
    FxTask_Forward(g_glare, &CGlare::SetParams, params, duration);
}

// The explicit template arguments select one of the two SetParamsNow overloads.
void Glare_SetParamsNow(float params[3]) { FxTask_Forward<CGlare, float*>(g_glare, &CGlare::SetParamsNow, params); }

void Glare_SetParamsNow(GlareParams* params)
{
    FxTask_Forward<CGlare, GlareParams*>(g_glare, &CGlare::SetParamsNow, params);
}

int32_t Glare_GetParams(float out[3]) { return g_glare != nullptr ? g_glare->GetParams(out) : 0; }

int32_t Glare_IsAnimating() { return g_glare != nullptr ? g_glare->m_iAnimating : 0; }

void Glare_StopAnimation() { FxTask_Forward(g_glare, &CGlare::StopAnimation); }
