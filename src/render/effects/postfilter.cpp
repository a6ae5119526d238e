// postfilter.cpp -- the post filter task: programs and their uniforms, the mode table of passes,
// the blur weights, the depth-of-field distances and the monochrome fade
#include "render/effects/postfilter.h"

#include <cmath>
#include <initializer_list>

#include "graphics/hycamera.h"
#include "graphics/hyscreen.h"
#include "host/frameclock.h"
#include "render/layers/cameramgr.h"
#include "render/layers/drawlayer.h"
#include "render/renderlinks.h"

namespace {

// Redraws the screen layer's picture by looking up the current mode in a table and issuing its one
// to three passes, the last of which writes layer 53. Setters store uniforms in the program
// states, whether or not their mode is showing. The Gauss and depth-of-field modes share the two
// blur states, so the latest weights apply to both. Update fades the monochrome rate and, while
// DrawLayer_GetFlag is nonzero, rewrites the blur weights every frame. Free functions forward to
// the single instance held here.
CPostFilter* g_filter = nullptr;

// These values index m_states and are the numbers PostFilter_GetState takes. They are not mode
// numbers: mode 5, depth of field, ends with program 6.
enum Program : int32_t { MONO, SEPIA, SOLAR, POSTER, GAUSSH, GAUSSV, DOF, LAPLACE, OFFSET };

// Loaded in this order into their numbered states.
const struct {
    // The state that receives the program. Table order is load order only: POSTER is state 3 but
    // is loaded eighth.
    Program number;
    const char* name;
} kLoadOrder[] = {{MONO, "Monochrome"},   {SEPIA, "Sepia"},          {SOLAR, "Solarization"},
                  {GAUSSH, "GaussH"},     {GAUSSV, "GaussV"},        {DOF, "DoF"},
                  {LAPLACE, "Laplacian"}, {POSTER, "Posterization"}, {OFFSET, "a"}};

// Layers set up at creation: 0 = no target (the screen).
const struct {
    int32_t layer, size, camera;
} kLayers[] = {{51, 512, 26}, {52, 512, 27}, {53, 0, 28}, {46, 512, 29}, {6, 512, 30}};

constexpr int32_t kWeights = 4;

// One pass of a mode: written layer, source layer, program, quad B (else A).
struct PassRow {
    int32_t layer, source;
    Program program;
    bool quadB;
};
struct ModeRow {
    // How many of the three pass slots are in use; the rest stay zeroed.
    int32_t count;
    PassRow passes[3];
};
// Indexed by PostFilterMode, so the row order must follow that enum. Rows of a mode run left to
// right because later passes read earlier results: depth of field blurs 49 into 51, then 51 into
// 52, and its last pass combines 49 with 52.
const ModeRow kModes[] = {
    {1, {{53, 49, MONO, true}}},
    {1, {{53, 49, SEPIA, true}}},
    {1, {{53, 49, SOLAR, true}}},
    {1, {{53, 49, POSTER, true}}},
    {2, {{52, 49, GAUSSH, true}, {53, 52, GAUSSV, false}}},
    {3, {{51, 49, GAUSSH, true}, {52, 51, GAUSSV, false}, {53, 49, DOF, true}}},
    {1, {{53, 49, LAPLACE, true}}},
    {1, {{53, 49, OFFSET, true}}},
};
// Draw checks the mode against this, so adding a row extends the valid range by itself.
constexpr int32_t kModeCount = int32_t(sizeof kModes / sizeof kModes[0]);

// The Gauss programs' texel sizes for a source of w x h.
void SetTexel(FxProgramState* s, float w, float h)
{
    s->Set("WIDTH", 1.0f / w);
    s->Set("HEIGHT", 1.0f / h);
    // Four texels, as many as there are weights per side: 4/512 for a 512 source.
    s->Set("WIDTH8", 4.0f / w);
    s->Set("HEIGHT8", 4.0f / h);
}

// Every uniform of the table gets a defined value here: the callers set the mode's parameters
// before they start, but a filter started without them must not read undefined values.
void FillStates(FxProgramState* s, float ofs)
{
    FxProgram_Setup(&s[MONO], "OrigPic", {{"Rate", 1.0f}});
    FxProgram_Setup(&s[SEPIA], "OrigPic", {{"Rate", 1.0f}});
    FxProgram_Setup(&s[SOLAR], "OrigPic", {{"ThresholdR", 0.5f}, {"ThresholdG", 0.5f}, {"ThresholdB", 0.5f}});
    FxProgram_Setup(&s[POSTER], "OrigPic", {{"Divs", 4.0f}});
    for (Program p : {GAUSSH, GAUSSV}) {
        FxProgram_SetupGauss(&s[p], kWeights);
        // A starting size only; BindUniforms replaces it with the size of layer 49.
        SetTexel(&s[p], 512, 512);
    }
    FxProgram_Setup(&s[DOF], "OrigPic",
                    {{"FocusDepthMin", 0.0f}, {"FocusDepthMax", 1.0f}, {"BlurRateNear", 1.0f}, {"BlurRateFar", 1.0f}});
    // Units 4 and 5 must match the stages Draw fills for this program.
    s[DOF].AddSampler("OrigDepth", 4);
    s[DOF].AddSampler("BlurPic", 5);
    FxProgram_Setup(&s[LAPLACE], "OrigPic", {{"Width", 1.0f / 1024}, {"Height", 1.0f / 768}});
    FxProgram_Setup(&s[OFFSET], "OrigPic", {{"Ofs", ofs}});
}

float Clamp01(float x) { return x < 0.0f ? 0.0f : (x > 1.0f ? 1.0f : x); }

// Layer 49's viewport size; the design size without one.
void ScreenLayerSize(float* w, float* h)
{
    HyEnv* env = DrawLayer_Get(DRAWLAYER_SCREEN);
    if (env != nullptr && env->GetScreen() != nullptr) {
        env->GetScreen()->GetSize(w, h);
        return;
    }
    *w = 1024;
    *h = 768;
}

} // namespace

CPostFilter::CPostFilter(PnTask* parent) : PnTask(parent)
{
    int32_t width = 0, height = 0;
    RenderLink_GetScreenSize(&width, &height);
    for (const auto& row : kLayers) {
        FxLayer_Setup(row.layer, row.size, row.camera, width, height);
    }
    for (const auto& p : kLoadOrder) {
        m_states[p.number].program = FxProgram_Load(p.name);
    }
    // Runs after the loads and takes m_fOfs, so the offset uniform starts at the task's own value.
    FillStates(m_states, m_fOfs);
    FxPass_FillQuad(m_quadA, 1280, 768);
    FxPass_FillQuad(m_quadB, 1280, 768);
}

CPostFilter::~CPostFilter()
{
    FxProgram_DeleteAll(m_states, POSTFILTER_PROGRAMS);
    for (const auto& row : kLayers) {
        DrawLayer_ReleaseTarget(row.layer);
    }
    // Cleared only when it points here, so destroying another instance leaves the registered one
    // reachable.
    if (g_filter == this) {
        g_filter = nullptr;
    }
}

// Recomputes the uniforms that depend on the size of layer 49, then binds every state. For a width
// of 1024, WIDTH becomes 1/1024 and WIDTH8 4/1024.
void CPostFilter::BindUniforms()
{
    float w = 0, h = 0;
    ScreenLayerSize(&w, &h);
    for (Program p : {GAUSSH, GAUSSV}) {
        SetTexel(&m_states[p], w, h);
    }
    m_states[LAPLACE].Set("Width", 1.0f / w);
    m_states[LAPLACE].Set("Height", 1.0f / h);
    m_states[OFFSET].Set("Ofs", m_fOfs);
    for (FxProgramState& s : m_states) {
        s.Bind();
    }
}

// The mode is kept, so a later Start shows the same filter again. Ending the fade as well keeps it
// from carrying on in Update while nothing is drawn.
void CPostFilter::Off()
{
    m_iActive = 0;
    m_iAnimating = 0;
}

// Does not start the filter and accepts any number; Draw skips modes outside the table.
void CPostFilter::SetMode(int32_t mode)
{
    m_iAnimating = 0;
    m_iMode = mode;
}

void CPostFilter::StartMonochrome(float from, float to, int32_t frames)
{
    m_iMode = POSTFILTER_MONOCHROME;
    m_iActive = 1;
    // Without a duration the end rate applies at once and from is ignored. This also keeps a zero
    // out of the division in Update.
    if (frames == 0) {
        m_iAnimating = 0;
        m_states[MONO].Set("Rate", to);
        return;
    }
    m_fTime = 0;
    m_fFrom = from;
    m_fTo = to;
    m_uDuration = uint32_t(frames);
    m_iAnimating = 1;
    // Set now so that a draw before the next Update already shows the starting rate.
    m_states[MONO].Set("Rate", from);
}

void CPostFilter::SetMonochromeRate(float rate) { m_states[MONO].Set("Rate", rate); }
void CPostFilter::SetParam(float rate) { m_states[SEPIA].Set("Rate", rate); }

void CPostFilter::SetSolarizeThreshold(float r, float g, float b)
{
    m_states[SOLAR].Set("ThresholdR", r);
    m_states[SOLAR].Set("ThresholdG", g);
    m_states[SOLAR].Set("ThresholdB", b);
}

void CPostFilter::SetDivs(float divs) { m_states[POSTER].Set("Divs", divs); }

// Builds one side of the blur, four samples scaled to sum to half of total, and gives the same set
// to both Gauss states. With sigma 0.5 and total 1 the samples are 0.6065, 0.0111 and two tiny
// ones, so the first weights come out near 0.491 and 0.009.
void CPostFilter::Weights(float sigma, float total)
{
    // The floor keeps the divisor 2 * s * s away from zero, and a NaN sigma also ends up at 0.5
    // because the comparison fails.
    const float s = sigma > 0.5f ? sigma : 0.5f;
    float w[kWeights];
    float sum = 0;
    for (int32_t k = 0; k < kWeights; ++k) {
        const float x = float(k) + 0.5f;
        w[k] = std::exp(-(x * x) / (2.0f * s * s));
        sum += w[k];
    }
    if (sum == 0.0f) {
        sum = 0.0001f;
    }
    for (float& v : w) {
        v *= 0.5f * total / sum;
    }
    FxProgram_SetGauss(&m_states[GAUSSH], w, kWeights);
    FxProgram_SetGauss(&m_states[GAUSSV], w, kWeights);
}

// These weights last only while DrawLayer_GetFlag is 0; otherwise the next Update overwrites them.
void CPostFilter::SetBlur(const PostFilterBlur* blur)
{
    if (blur != nullptr) {
        Weights(blur->sigma, blur->rate);
    }
}

void CPostFilter::SetDepthOfField(PostFilterDof* dof)
{
    // With the flag nonzero, Update owns the blur weights, so the whole request is dropped and the
    // record stays uncorrected.
    if (dof == nullptr || DrawLayer_GetFlag() != 0) {
        return;
    }
    Weights(dof->sigma, 1.0f);
    // Forces the distances into ascending order from 1 upwards, each correction building on the
    // one before. Distances 0, 5, 4, 20 become 1, 5, 5.01, 20. Equal neighbours are left alone and
    // handled by the rate formulas below.
    dof->d1 = dof->d1 > 1.0f ? dof->d1 : 1.0f;
    if (dof->d2 < dof->d1) {
        dof->d2 = dof->d1 + 0.01f;
    }
    if (dof->d3 < dof->d2) {
        dof->d3 = dof->d2 + 0.01f;
    }
    if (dof->d4 < dof->d3) {
        dof->d4 = dof->d3 + 0.01f;
    }
    // Stand in when layer 49 has no camera to ask.
    float f = 10000.0f, n = 1.0f;
    const HyEnv* screen = DrawLayer_Get(DRAWLAYER_SCREEN);
    if (const HyCamera* camera = screen != nullptr ? screen->GetCamera() : nullptr) {
        f = camera->GetFar();
        n = camera->GetNear();
    }
    // Keeps the divisor f - n in the depth formula from being zero when both planes are equal.
    if (std::fabs(f - n) < 0.0000001f) {
        f += 0.0000001f;
    }
    // Converts a view distance to perspective depth, 0 at the near plane and 1 at the far plane.
    // With n = 1 and f = 10000, distance 2 already maps to about 0.5, so the uniforms must be
    // computed from converted depths, not from distances.
    const auto depth = [f, n](float d) { return (-f * n / (f - n)) / d + f / (f - n); };
    const float z1 = depth(dof->d1), z2 = depth(dof->d2), z3 = depth(dof->d3), z4 = depth(dof->d4);
    FxProgramState& s = m_states[DOF];
    s.Set("FocusDepthMin", z2);
    s.Set("FocusDepthMax", z3);
    // The reciprocal of the ramp's width in depth: z1 = 0 and z2 = 0.5 give a rate of 2. Equal
    // depths would divide by zero, so a huge rate makes the transition practically a hard edge.
    s.Set("BlurRateNear", z2 > z1 ? 1.0f / (z2 - z1) : 1e24f);
    s.Set("BlurRateFar", z4 > z3 ? 1.0f / (z4 - z3) : 1e24f);
}

// Takes a fraction of m_fMaxStrength, so 0.5 gives 1.0 with the default maximum of 2. The target
// -1 means no ramp is running, which cancels one begun by SetRate.
void CPostFilter::SetStrength(float x)
{
    m_fStrengthTarget = -1.0f;
    m_fStrength = Clamp01(x) * m_fMaxStrength;
}

// Only records the goal as a fraction; Update moves m_fStrength towards it, and m_fRate is not
// touched.
void CPostFilter::SetRate(float x) { m_fStrengthTarget = Clamp01(x); }

void CPostFilter::Update()
{
    const float d = FrameClock_Delta();
    if (DrawLayer_GetFlag() != 0) {
        if (m_fStrengthTarget >= 0.0f) {
            const float goal = m_fStrengthTarget * m_fMaxStrength;
            // The full range takes 30 units of frame delta: with a maximum of 2 the strength moves
            // by about 0.067 per unit.
            const float step = m_fMaxStrength / 30.0f * d;
            const bool up = m_fStrengthTarget > m_fStrength / m_fMaxStrength;
            const float next = up ? m_fStrength + step : m_fStrength - step;
            // Reaching or passing the goal snaps to it and ends the ramp, so the strength cannot
            // swing around it.
            if (up ? next >= goal : next <= goal) {
                m_fStrength = goal;
                m_fStrengthTarget = -1.0f;
            } else {
                m_fStrength = next;
            }
        }
        // The strength serves as sigma here and m_fRate as the total weight. This runs even when
        // no ramp is active.
        Weights(m_fStrength, m_fRate);
    }
    if (m_iAnimating) {
        m_fTime += d;
        if (m_fTime < float(m_uDuration)) {
            // Linear in time: from 0 to 1 over 60 frames, a time of 15 gives 0.25.
            m_states[MONO].Set("Rate", m_fFrom + m_fTime * (m_fTo - m_fFrom) / float(m_uDuration));
        } else {
            m_iAnimating = 0;
            // Written separately so that the fade ends exactly on its target, however far the last
            // delta overshot.
            m_states[MONO].Set("Rate", m_fTo);
        }
    }
}

void CPostFilter::Draw()
{
    // SetMode stores its argument unchecked, so the bounds test here guards the table access.
    if (!m_iActive || m_iMode < 0 || m_iMode >= kModeCount) {
        return;
    }
    const ModeRow& mode = kModes[m_iMode];
    for (int32_t i = 0; i < mode.count; ++i) {
        const PassRow& row = mode.passes[i];
        FxPass pass = {
            row.layer, DrawLayer_GetTexture(row.source), &m_states[row.program], row.quadB ? m_quadB : m_quadA, -1, 0,
            {}};
        if (row.program == DOF) {
            pass.stageCount = 2;
            // Depth comes from layer 49 itself, while the blurred picture is the one the mode's
            // first two passes leave in layer 52.
            pass.stages[0] = {4, DrawLayer_GetDepthTexture(DRAWLAYER_SCREEN)};
            pass.stages[1] = {5, DrawLayer_GetTexture(52)};
        }
        FxPass_Draw(pass);
    }
}

// ---- free functions --------------------------------------------------------------------------

void PostFilter_Create(PnTask* parent) { FxTask_Create(g_filter, parent); }

CPostFilter* PostFilter_Get() { return g_filter; }

void PostFilter_Rebuild() { FxTask_Forward(g_filter, &CPostFilter::BindUniforms); }

void PostFilter_Start() { FxTask_Forward(g_filter, &CPostFilter::Start); }

void PostFilter_Off() { FxTask_Forward(g_filter, &CPostFilter::Off); }

void PostFilter_SetMode(int32_t mode) { FxTask_Forward(g_filter, &CPostFilter::SetMode, mode); }

int32_t PostFilter_GetMode() { return g_filter != nullptr ? g_filter->GetMode() : -1; }

void PostFilter_StartMonochrome(float from, float to, int32_t frames)
{
    FxTask_Forward(g_filter, &CPostFilter::StartMonochrome, from, to, frames);
}

void PostFilter_SetMonochromeRate(float rate) { FxTask_Forward(g_filter, &CPostFilter::SetMonochromeRate, rate); }

void PostFilter_SetParam(float rate) { FxTask_Forward(g_filter, &CPostFilter::SetParam, rate); }

void PostFilter_SetSolarizeThreshold(float r, float g, float b)
{
    FxTask_Forward(g_filter, &CPostFilter::SetSolarizeThreshold, r, g, b);
}

void PostFilter_SetDivs(float divs) { FxTask_Forward(g_filter, &CPostFilter::SetDivs, divs); }

void PostFilter_SetBlur(const PostFilterBlur* blur) { FxTask_Forward(g_filter, &CPostFilter::SetBlur, blur); }

void PostFilter_SetDepthOfField(PostFilterDof* dof) { FxTask_Forward(g_filter, &CPostFilter::SetDepthOfField, dof); }

void PostFilter_SetStrength(float x) { FxTask_Forward(g_filter, &CPostFilter::SetStrength, x); }

void PostFilter_SetRate(float x) { FxTask_Forward(g_filter, &CPostFilter::SetRate, x); }

FxProgramState* PostFilter_GetState(int32_t number)
{
    // The range is tested here because the member GetState indexes the array without a check.
    return g_filter != nullptr && number >= 0 && number < POSTFILTER_PROGRAMS ? g_filter->GetState(number) : nullptr;
}
