// screenquadmods.cpp -- the screen-quad module kinds: an animated rectangle in percent of the
// screen, a quad animated per corner, and a panel driven by parameter channels; each hands its
// quad to the owner quad node as extra geometry of kind 2
#include <cstring>
#include <initializer_list>

#include "anim/core/layerroot.h"
#include "anim/core/spritequad.h"
#include "anim/draw/animdraw.h"
#include "render/internal/modparams.h"
#include "render/modules/gamemodules.h"
#include "render/renderlinks.h"

namespace {

// Builds four vertices per module from its parameter record and passes them to the owner quad when
// drawn. OnEnter allocates the buffers, reads the record and writes a first quad; OnUpdate
// rewrites the vertices; OnDraw queues them. Rectangle and corner quad share one class, split by
// m_bVariant: both step position and colour ramps, while the panel has no ramps and recomputes its
// vertices from record and channels. OnUpdate and OnDraw do nothing until m_iReady is set or once
// ANIMOBJ_FAILED is raised. Vertices run left-top, left-bottom, right-top, right-bottom
// throughout.
constexpr float kNoOverride = -100.0f;
// A channel counts as set only above this threshold, so an override of -10 or less is ignored just
// like kNoOverride.
constexpr float kOverrideSet = -10.0f;
constexpr uint32_t kRectKeyBytes = 20 * 4;
constexpr uint32_t kCornerKeyBytes = 16 * 4;

// Percentages are measured against the display in modes 3-5, else against the render.
void Size(int32_t mode, bool displayModes, float* w, float* h)
{
    if (displayModes && mode >= 3 && mode <= 5) {
        int32_t dw = 0, dh = 0;
        RenderLink_GetScreenSize(&dw, &dh);
        *w = float(dw);
        *h = float(dh);
        return;
    }
    // With no current root the percentages fall back to 1024 x 768.
    const CAnimLayerRoot* root = Anim_GetCurrentRoot();
    *w = root != nullptr ? float(root->m_width) : 1024.0f;
    *h = root != nullptr ? float(root->m_height) : 768.0f;
}

// Colour words 0-255 in the order alpha, red, green, blue; packed red high, alpha low.
uint32_t PackArgb(const float c[4])
{
    return ModByte(c[1]) << 24 | ModByte(c[2]) << 16 | ModByte(c[3]) << 8 | ModByte(c[0]);
}

// Without an owner the result is opaque white. m_colour2 holds red, green, blue, alpha as
// fractions, so it is scaled by 255 and reordered for PackArgb.
uint32_t OwnerColour(const CAnimModule* m)
{
    const CSpriteBase* owner = ModOwner(m);
    if (owner == nullptr) {
        return 0xFFFFFFFFu;
    }
    const float* c = owner->m_colour2;
    const float argb[4] = {c[3] * 255.0f, c[0] * 255.0f, c[1] * 255.0f, c[2] * 255.0f};
    return PackArgb(argb);
}

// Words are 4 bytes wide and mix floats with integers, so the caller must know which reader fits.
// Copying the bytes avoids any demand on the key's alignment.
float KeyFloat(const void* key, uint32_t word)
{
    float v;
    std::memcpy(&v, static_cast<const uint8_t*>(key) + 4 * word, 4);
    return v;
}

int32_t KeyInt(const void* key, uint32_t word)
{
    int32_t v;
    std::memcpy(&v, static_cast<const uint8_t*>(key) + 4 * word, 4);
    return v;
}

// The first key of the key set a parameter word points at, or null.
const void* FirstKey(const CAnimModule* m, uint32_t offset, uint32_t bytes)
{
    if (m->m_pParams == nullptr || offset + 4 > AnimModule_ParamBytes(m)) {
        return nullptr;
    }
    const AnimKeyList* list = nullptr;
    std::memcpy(&list, static_cast<const uint8_t*>(m->m_pParams) + offset, sizeof list);
    // An empty list counts as missing, the same as a null one; OnEnter then marks the module
    // failed.
    return list != nullptr && AnimModule_KeyCount(m, list) > 0 ? AnimModule_Key(m, list, 0, bytes) : nullptr;
}

// Only components 0 and 1 carry the position. The ramp is initialised last, from the finished
// fields, because OnEnter's Write reads current before any step has run.
void SetTrack(AnimRamp4* t, float x0, float y0, float x1, float y1, int32_t start, int32_t end)
{
    *t = AnimRamp4{};
    t->start[0] = x0;
    t->start[1] = y0;
    t->end[0] = x1;
    t->end[1] = y1;
    t->startFrame = start;
    t->endFrame = end;
    AnimRamp4_Init(t);
}

// from, to and frames are word indices into the key; the end frame follows the start frame
// directly. A rectangle key passes 10, 14 and 18, a corner key 6, 10 and 14.
void SetColourTrack(AnimRamp4* t, const void* key, uint32_t from, uint32_t to, uint32_t frames)
{
    *t = AnimRamp4{};
    for (uint32_t i = 0; i < 4; ++i) {
        t->start[i] = KeyFloat(key, from + i);
        t->end[i] = KeyFloat(key, to + i);
    }
    t->startFrame = KeyInt(key, frames);
    t->endFrame = KeyInt(key, frames + 1);
    AnimRamp4_Init(t);
}

// Texture coordinates of the rectangle: left/top on vertices 0 and 1 / 0 and 2.
void SetUv(AnimDrawVertex* q, float uLeft, float vTop, float uRight, float vBottom)
{
    q[0].u = q[1].u = uLeft;
    q[2].u = q[3].u = uRight;
    q[0].v = q[2].v = vTop;
    q[1].v = q[3].v = vBottom;
}

// An owner that is not a quad node gets nothing. The record holds a pointer to the module's
// vertices, not a copy, and the blend is set on the owner itself, so modules sharing a node
// overwrite each other's.
void Queue(CAnimModule* m, AnimDrawVertex* quad, AnimQuadOpData* record, int32_t nodeSpace, int32_t blend)
{
    CSpriteQuad* owner = dynamic_cast<CSpriteQuad*>(ModOwner(m));
    if (owner == nullptr) {
        return;
    }
    *record = {quad, 4, 0, -1, nodeSpace};
    owner->m_drawMode = blend;
    owner->QueueDraw(2, record);
}

} // namespace

// ---- rectangle and quad ----------------------------------------------------------------------

CScreenRectModule::~CScreenRectModule()
{
    // OnEnter can fail with only some of the buffers allocated and leaves their release to this
    // loop.
    for (void* p : {static_cast<void*>(m_pQuad), static_cast<void*>(m_pPosition), static_cast<void*>(m_pColour),
                    static_cast<void*>(m_pRecord)}) {
        if (p != nullptr) {
            Anim_Free(p);
        }
    }
}

void CScreenRectModule::OnEnter(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    m_pQuad = static_cast<AnimDrawVertex*>(Anim_Alloc(4 * sizeof(AnimDrawVertex)));
    m_pPosition = static_cast<AnimRamp4*>(Anim_Alloc(4 * sizeof(AnimRamp4)));
    m_pColour = static_cast<AnimRamp4*>(Anim_Alloc(4 * sizeof(AnimRamp4)));
    m_pRecord = static_cast<AnimQuadOpData*>(Anim_Alloc(sizeof(AnimQuadOpData)));
    if (m_pQuad == nullptr || m_pPosition == nullptr || m_pColour == nullptr || m_pRecord == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    std::memset(m_pQuad, 0, 4 * sizeof(AnimDrawVertex));
    m_iMode = ModParam_Int(this, 0);
    m_iBlend = ModParam_Int(this, 8);
    m_fUStep = ModParam_Float(this, 20);
    m_fVStep = ModParam_Float(this, 24);
    m_iScrollStart = ModParam_Int(this, 28);
    m_iScrollEnd = ModParam_Int(this, 32);
    // The rectangle has one key list word at 56, so its flag follows at 60. The corner quad has
    // four, at 56 to 68, which moves the flag to 72.
    m_iOwnerColour = ModParam_Int(this, m_bVariant ? 72 : 60);
    float w = 0, h = 0;
    Size(m_iMode, m_bVariant, &w, &h);
    if (m_bVariant) {
        for (uint32_t i = 0; i < 4; ++i) {
            const void* key = FirstKey(this, 56 + 4 * i, kCornerKeyBytes);
            if (key == nullptr) {
                m_flags |= ANIMOBJ_FAILED;
                return;
            }
            // Corner key words: start x and y, end x and y in percent, then the two frames. A
            // corner going from 100 to 50 percent of a 1024 wide render moves from x 1024 to 512.
            SetTrack(&m_pPosition[i], KeyFloat(key, 0) / 100 * w, KeyFloat(key, 1) / 100 * h,
                     KeyFloat(key, 2) / 100 * w, KeyFloat(key, 3) / 100 * h, KeyInt(key, 4), KeyInt(key, 5));
            SetColourTrack(&m_pColour[i], key, 6, 10, 14);
        }
    } else {
        const void* key = FirstKey(this, 56, kRectKeyBytes);
        if (key == nullptr) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        // Width and height are integers in pixels, scaled by a percentage: 100 at 100 percent
        // stays 100. Only the position depends on the screen size.
        const float fx = float(KeyInt(key, 2)) * KeyFloat(key, 4) / 100;
        const float fy = float(KeyInt(key, 3)) * KeyFloat(key, 5) / 100;
        const float x0 = KeyFloat(key, 0) / 100 * w, y0 = KeyFloat(key, 1) / 100 * h;
        const float x1 = KeyFloat(key, 6) / 100 * w, y1 = KeyFloat(key, 7) / 100 * h;
        const int32_t s = KeyInt(key, 8), e = KeyInt(key, 9);
        // The key's point is the top right corner, and the rectangle extends left and down from
        // it. At 50 percent of 1024 x 768 with size 100 x 40, x runs from 412 to 512 and y from
        // 384 to 424.
        SetTrack(&m_pPosition[0], x0 - fx, y0, x1 - fx, y1, s, e);
        SetTrack(&m_pPosition[1], x0 - fx, y0 + fy, x1 - fx, y1 + fy, s, e);
        SetTrack(&m_pPosition[2], x0, y0, x1, y1, s, e);
        SetTrack(&m_pPosition[3], x0, y0 + fy, x1, y1 + fy, s, e);
        for (uint32_t i = 0; i < 4; ++i) {
            SetColourTrack(&m_pColour[i], key, 10, 14, 18);
        }
    }
    // Texture coordinates are set only here; Write shifts them in place afterwards, so scrolling
    // accumulates from frame to frame.
    SetUv(m_pQuad, ModParam_Float(this, 40), ModParam_Float(this, 44), ModParam_Float(this, 48),
          ModParam_Float(this, 52));
    m_iReady = 1;
    Write(false);
}

void CScreenRectModule::Write(bool scroll)
{
    // The owner's colour replaces the animated one entirely, alpha included, and is fetched anew
    // on each call.
    const uint32_t owner = m_iOwnerColour ? OwnerColour(this) : 0;
    for (int32_t i = 0; i < 4; ++i) {
        m_pQuad[i].x = m_pPosition[i].current[0];
        m_pQuad[i].y = m_pPosition[i].current[1];
        m_pQuad[i].z = 0.0f;
        m_pQuad[i].colour = m_iOwnerColour ? owner : PackArgb(m_pColour[i].current);
    }
    if (!scroll) {
        return;
    }
    for (int32_t i = 0; i < 4; ++i) {
        // The step is subtracted, so a step of -0.25 moves u by +0.25.
        m_pQuad[i].u -= m_fUStep;
        m_pQuad[i].v -= m_fVStep;
    }
    // Whole repeats keep the picture where it was.
    for (int32_t i = 0; i < 4; ++i) {
        // One vertex out of range shifts all four, which keeps the differences between them. With
        // u at 0 and 1 and a step of -0.25, the right edge reaches 1.25 and the quad becomes -0.75
        // to 0.25; vertex 3 then sees 0.25 and adds no second shift. Exactly 1.0 is left alone.
        const float du = m_pQuad[i].u > 1.0f ? -1.0f : (m_pQuad[i].u < -1.0f ? 1.0f : 0.0f);
        const float dv = m_pQuad[i].v > 1.0f ? -1.0f : (m_pQuad[i].v < -1.0f ? 1.0f : 0.0f);
        for (int32_t k = 0; k < 4; ++k) {
            m_pQuad[k].u += du;
            m_pQuad[k].v += dv;
        }
    }
}

void CScreenRectModule::OnUpdate(AnimMatrix*, float dt)
{
    // A zero dt must not reach Write, which would scroll by a full step whatever the size of dt.
    if (IsFailed() || !m_iReady || dt == 0.0f) {
        return;
    }
    const int32_t t = ModToInt(GetLocalTime());
    for (int32_t i = 0; i < 4; ++i) {
        AnimRamp4_Step(&m_pPosition[i], t, dt);
        AnimRamp4_Step(&m_pColour[i], t, dt);
    }
    // Both ends are inclusive and an end of -1 means no end: 10 to -1 first scrolls at frame 10.
    // Equal values switch scrolling off, so 3 to 3 never moves.
    const bool scroll =
        m_iScrollStart != m_iScrollEnd && t >= m_iScrollStart && (m_iScrollEnd == -1 || t <= m_iScrollEnd);
    Write(scroll);
}

void CScreenRectModule::OnDraw(AnimMatrix*, float)
{
    if (IsFailed() || !m_iReady) {
        return;
    }
    // Modes 3 and 4 use the node's space only for the corner quad; the rectangle queues them in
    // screen coordinates, as both kinds do mode 2.
    const bool nodeSpace =
        m_bVariant ? (m_iMode == 0 || m_iMode == 1 || m_iMode == 3 || m_iMode == 4) : (m_iMode == 0 || m_iMode == 1);
    Queue(this, m_pQuad, m_pRecord, nodeSpace ? 1 : 0, m_iBlend);
}

// ---- panel -----------------------------------------------------------------------------------

CScreenPanelModule::CScreenPanelModule(AnimTrackEnv* env, AnimLayerArg* layerArg, AnimElementNode* node)
    : CGameModule(env, layerArg, node)
{
    // The channels need their unset value before OnEnter's Write reads them.
    OnPreUpdate();
}

CScreenPanelModule::~CScreenPanelModule()
{
    for (void* p : {static_cast<void*>(m_pQuad), static_cast<void*>(m_pRecord)}) {
        if (p != nullptr) {
            Anim_Free(p);
        }
    }
}

void CScreenPanelModule::OnEnter(AnimMatrix*, float)
{
    if (IsFailed()) {
        return;
    }
    m_pQuad = static_cast<AnimDrawVertex*>(Anim_Alloc(4 * sizeof(AnimDrawVertex)));
    m_pRecord = static_cast<AnimQuadOpData*>(Anim_Alloc(sizeof(AnimQuadOpData)));
    if (m_pQuad == nullptr || m_pRecord == nullptr) {
        m_flags |= ANIMOBJ_FAILED;
        return;
    }
    std::memset(m_pQuad, 0, 4 * sizeof(AnimDrawVertex));
    m_iMode = ModParam_Int(this, 0);
    m_iBlend = ModParam_Int(this, 8);
    m_iOwnerColour = ModParam_Int(this, 72);
    // The size is taken once on entry, so a later change of display or render size does not reach
    // the panel.
    Size(m_iMode, true, &m_fWidth, &m_fHeight);
    m_iReady = 1;
    Write();
}

void CScreenPanelModule::Write()
{
    const bool set[GAMEMOD_PANEL_CHANNELS] = {
        m_fChannels[0] > kOverrideSet, m_fChannels[1] > kOverrideSet,  m_fChannels[2] > kOverrideSet,
        m_fChannels[3] > kOverrideSet, m_fChannels[4] > kOverrideSet,  m_fChannels[5] > kOverrideSet,
        m_fChannels[6] > kOverrideSet, m_fChannels[7] > kOverrideSet,  m_fChannels[8] > kOverrideSet,
        m_fChannels[9] > kOverrideSet, m_fChannels[10] > kOverrideSet, m_fChannels[11] > kOverrideSet};
    // Channel i stands for the record's float at 24 + 4 i: uv (0-3) for this frame only, the edges
    // (4-7) and corner alphas (8-11) written into the record, for every instance of the scene.
    float values[GAMEMOD_PANEL_CHANNELS];
    for (int32_t i = 0; i < GAMEMOD_PANEL_CHANNELS; ++i) {
        const uint32_t at = 24 + 4 * uint32_t(i);
        // The write must come before the read below, so that the new edge or alpha shows in the
        // same frame. Channel 4 lands at 24 + 16 = 40, and its value stays there after OnPreUpdate
        // clears the channel.
        if (set[i] && i >= 4) {
            ModParam_SetFloat(this, at, m_fChannels[i]);
        }
        values[i] = set[i] && i < 4 ? m_fChannels[i] : ModParam_Float(this, at);
    }
    const float* uv = values;
    uint32_t rgb = 0xFFFFFF00u;
    if (m_iOwnerColour) {
        // Only the owner's red, green and blue are kept; the low byte stays zero for the corner's
        // own alpha.
        rgb = OwnerColour(this) & 0xFFFFFF00u;
    }
    // Edges are fractions of the size, not percentages: a left edge of 0.2 on a width of 1024
    // gives 204.8.
    const float l = values[4] * m_fWidth, t = values[5] * m_fHeight;
    const float r = values[6] * m_fWidth, b = values[7] * m_fHeight;
    const float xy[4][2] = {{l, t}, {l, b}, {r, t}, {r, b}};
    for (int32_t i = 0; i < 4; ++i) {
        m_pQuad[i].x = xy[i][0];
        m_pQuad[i].y = xy[i][1];
        m_pQuad[i].z = 0.0f;
        m_pQuad[i].colour = rgb | ModByte(values[8 + i] * 255.0f);
    }
    SetUv(m_pQuad, uv[0], uv[1], uv[2], uv[3]);
}

void CScreenPanelModule::OnUpdate(AnimMatrix*, float dt)
{
    // Write runs even when no channel was set, since that is what returns uv to the record's
    // values after a one-frame override.
    if (!IsFailed() && m_iReady && dt != 0.0f) {
        Write();
    }
}

void CScreenPanelModule::OnDraw(AnimMatrix*, float)
{
    if (IsFailed() || !m_iReady) {
        return;
    }
    const bool nodeSpace = m_iMode == 0 || m_iMode == 1 || m_iMode == 3 || m_iMode == 4;
    Queue(this, m_pQuad, m_pRecord, nodeSpace ? 1 : 0, m_iBlend);
}

// Stores the value only; the next Write applies it. Indices outside the channel range are ignored.
void CScreenPanelModule::OnInput(int32_t index, float value)
{
    if (index >= 0 && index < GAMEMOD_PANEL_CHANNELS) {
        m_fChannels[index] = value;
    }
}

// Clearing the channels ends a uv override. Edges and alphas persist, because Write has already
// copied them into the record.
void CScreenPanelModule::OnPreUpdate()
{
    for (float& c : m_fChannels) {
        c = kNoOverride;
    }
}
