// sprite.cpp -- the game's sprite: update with delay, queued clip and auto-hide; evaluation only on
// change; drawing of the evaluated elements as quads batched by page and render word
#include "render/sprites/sprite.h"

#include <utility>

#include "graphics/hyenv.h"
#include "graphicscore/jbvector.h"
#include "host/frameclock.h"
#include "render/layers/drawlayer.h"
#include "render/sprites/draw2d.h"
#include "resource/bankobjects.h"

namespace {

SpriteDrawHook g_hook = nullptr;
// Stays in force until set again, so a test that sets it has to put 0 back.
int32_t g_standInLength = 0;

constexpr float kAngleUnits = 182.04445f; // 65536 / 360
constexpr uint32_t kTexturedFlag = 0x800;
constexpr int32_t kFormat2D = 3, kFormat3D = 1;
constexpr int32_t kKindQuad = 4;
constexpr int32_t kDrawNormal = 3, kDrawAdd = 4, kDrawSubtract = 5;
// Quads a batch holds before it is handed over; a longer run of one page goes out in parts.
constexpr int32_t kBatchQuads = 64;

jbMatrix Identity()
{
    jbMatrix m;
    jbIdentityMatrix(&m);
    return m;
}

// A channel times its factor, truncated; factors above 1 saturate instead of carrying over.
uint32_t Scale(uint32_t channel, float factor)
{
    const float v = float(channel) * factor;
    // The negated test also catches NaN, which fails every ordered comparison; neither NaN nor a
    // negative value may reach the cast, whose result would be undefined.
    if (!(v > 0.0f)) {
        return 0;
    }
    // 127 * 0.5 = 63.5 gives 63; 64 * 100 = 6400 gives 255 instead of spilling into the
    // neighbouring channel once shifted.
    return v >= 255.0f ? 255u : uint32_t(v);
}

// How an element is drawn: draw mode, filter and wrap, and a key that keeps elements of
// different words in different batches.
struct RenderWord {
    int32_t key;
    int32_t drawMode;
    int32_t filter; // 1 linear, 0 nearest
    int32_t wrap;   // bit 0 clamp u, bit 1 clamp v
};

RenderWord MakeWord(int32_t flags, int32_t blendOverride, int32_t blendMode)
{
    RenderWord w{};
    const int32_t kind = flags & 0xFF;
    if (blendOverride) {
        w.drawMode = blendMode == SPRITE_BLEND_ADD ? kDrawAdd : kDrawNormal;
        // With the override the kind leaves the key, so elements of kinds 0, 1 and 2 can share a
        // batch. Bit 20 lies clear of the kind byte and of the flag bits added below.
        w.key = 0x100000 | w.drawMode;
    } else {
        w.drawMode = kind == 1 ? kDrawAdd : kind == 2 ? kDrawSubtract : kDrawNormal;
        w.key = kind;
    }
    // Flags 0x41001 give kind 1 (add), filter field 1 (linear) and the field at bit 18 set (clamp
    // u), with key 0x41001.
    w.filter = ((flags >> 12) & 3) == 1 ? 1 : 0;
    w.wrap = (((flags >> 18) & 3) != 0 ? 1 : 0) | (((flags >> 16) & 3) != 0 ? 2 : 0);
    // Bits 10 and 11, the flips, stay out of the mask: they only reorder texture coordinates and
    // need not split a run.
    w.key |= flags & 0xF3300;
    return w;
}

} // namespace

// The open run of quads of one page and render word (or one overridden element).
struct CSprite::Batch {
    const HyTexture* set = nullptr;
    int32_t page = -1;
    RenderWord word{};
    const Override* override = nullptr;
    // Stays set after a part went out at the size limit, when quads is 0 but page and word still
    // hold.
    int32_t open = 0;
    int32_t quads = 0;
    HyPrimVertex vertices[kBatchQuads * 4];

    void Flush()
    {
        if (quads == 0) {
            return;
        }
        // The source not in use is cleared before the other is set, so nothing remains from the
        // batch before.
        if (override != nullptr) {
            HyPrimSetTextureFromSet(nullptr, -1);
            HyPrimSetTexture(override->texture);
        } else {
            HyPrimSetTexture(nullptr);
            HyPrimSetTextureFromSet(set, page);
        }
        HyPrimSetDrawMode(word.drawMode);
        HyPrimSetModeBitsLo(word.filter);
        HyPrimSetModeBitsHi(word.wrap);
        // Render has already moved the vertices by the sprite's matrices; another matrix here
        // would move them twice.
        const jbMatrix identity = Identity();
        HyPrimAddVertices(vertices, quads * 4, kKindQuad, &identity);
        quads = 0;
    }
};

CSprite::CSprite()
{
    jbIdentityMatrix(&m_matrix);
    jbIdentityMatrix(&m_attachMatrix);
    for (Override& o : m_overrides) {
        // Element -1 marks a free record, which FindOverride passes over.
        o = {-1, nullptr, 0, 0};
    }
    // Hidden elements are evaluated too, so their values can still serve attachment; Render leaves
    // them out by their visible flag.
    SetSkipHidden(0);
}

// Delay, queued clip, auto-hide, visibility, colours and overrides are not touched, so a sprite
// set up again keeps them from its earlier use.
void CSprite::Bind(const CCellChart* chart, const CSpriteScene* anim, int32_t loop, float speed, int32_t priority)
{
    CSpritePlayer::SetCellChart(chart);
    CSpritePlayer::SetAnimation(anim);
    SetLoop(loop != 0 ? 1 : 0);
    SetSpeed(speed);
    m_iPriority = priority;
    BindElements();
    // The records are new: the first evaluation after a set-up always runs, even at the clip and
    // frame the sprite had last evaluated before it (a number written again on a set-up sprite kept
    // its units place blank when that place's clip and frame had been the last ones).
    m_fLastFrame = 0.0f;
    m_iLastClip = -1;
}

// Null drops an earlier texture, and the draw then falls back to the chart's.
void CSprite::Setup(const CCellChart* chart, const CSpriteScene* anim, HyTexture* texture, int32_t loop, float speed,
                    int32_t priority)
{
    m_pTexture = texture;
    m_pChart = chart;
    Bind(chart, anim, loop, speed, priority);
}

// Leaves m_pTexture alone, so a texture from an earlier set-up still goes before the chart's.
void CSprite::SetupFromChart(const CCellChart* chart, const CSpriteScene* anim, int32_t loop, float speed,
                             int32_t priority)
{
    m_pChart = chart;
    Bind(chart, anim, loop, speed, priority);
}

void CSprite::SetupPlayerTex(const CCellChart* chart, const CSpriteScene* anim, HyTexture* texture, int32_t loop,
                             float speed, int32_t priority)
{
    m_pTexture = texture;
    Bind(chart, anim, loop, speed, priority);
}

void CSprite::SetupPlayer(const CCellChart* chart, const CSpriteScene* anim, int32_t loop, float speed,
                          int32_t priority)
{
    Bind(chart, anim, loop, speed, priority);
}

void CSprite::SetCellChart(const CCellChart* chart)
{
    CSpritePlayer::SetCellChart(chart);
    m_pChart = chart;
}

int32_t CSprite::GetClipLength() const
{
    if (GetAnimation() == nullptr) {
        return g_standInLength > 0 ? g_standInLength : -1;
    }
    const CSpriteClip* clip = SpriteScene_GetClip(GetAnimation(), GetClip());
    return clip != nullptr ? SpriteClip_GetLength(clip) : -1;
}

int32_t CSprite::IsEnd() const { return GetFrame() >= float(GetClipLength()) ? 1 : 0; }

void CSprite::JumpToEnd()
{
    // The switch comes first so that the length read below is the new clip's: with clip 1 of 300
    // frames queued, the sprite ends in clip 1 at frame 300.
    if (m_iNextClip != -1) {
        SetClip(m_iNextClip);
        SetFrame(m_fNextClipFrame);
        SetLoop(1);
        m_iNextClip = -1;
    }
    SetFrame(float(GetClipLength()));
}

void CSprite::SetNextClip(int32_t clip)
{
    m_iNextClip = clip;
    // A looping clip would wrap at its end instead of stopping there for Advance to make the
    // switch; a later SetLoop(1) undoes this.
    SetLoop(0);
}

void CSprite::PlayFromStart(int32_t clip, int32_t next, int32_t hideAtEnd)
{
    SetVisible(1);
    SetClip(clip);
    SetFrame(0.0f);
    // SetAutoHide clears the loop as a side effect, so it has to come before SetLoop.
    SetAutoHide(next < 0 && hideAtEnd != 0 ? 1 : 0);
    SetLoop(next < 0 ? 0 : 1);
    if (next >= 0) {
        // Turns looping off again: the clip plays once, then the next one loops from the frame
        // last given to SetNextClipFrame.
        SetNextClip(next);
        SetNextClipLoop(1);
    } else {
        // A clip queued earlier would otherwise take over at the end.
        ClearNextClip();
    }
}

void CSprite::SetAutoHide(int32_t on)
{
    m_iAutoHide = on;
    // Looping goes off for 0 as well, so a caller that wants it back calls SetLoop afterwards.
    SetLoop(0);
}

void CSprite::AdvancePlayer(float dt)
{
    if (GetAnimation() != nullptr || g_standInLength <= 0) {
        CSpritePlayer::Advance(dt);
        return;
    }
    // The test clip of a sprite without animation: it runs, wraps while looping, else stops at its end.
    const float length = float(g_standInLength);
    SetFrame(GetFrame() + GetSpeed() * dt);
    if (GetFrame() >= length) {
        if (GetLoop()) {
            SetFrame(GetFrame() - length);
        } else {
            SetFrame(length);
            SetLoopCount(0);
        }
    }
}

void CSprite::Advance(float dt)
{
    if (!m_iVisible) {
        return;
    }
    if (m_fDelay > 0.0f) {
        m_fDelay -= dt;
        // With delay 2 and dt 4 the player gets the 2 left over. A delay that lands on exactly 0
        // leaves nothing, and the player starts on the next call.
        if (m_fDelay < 0.0f) {
            AdvancePlayer(-m_fDelay);
            m_fDelay = 0.0f;
        }
    } else {
        AdvancePlayer(dt);
    }
    if (m_iNextClip != -1 && GetFrame() >= float(GetClipLength())) {
        // The old clip's last frame is shown before the switch.
        SetFrame(float(GetClipLength()));
        Evaluate(0);
        SetClip(m_iNextClip);
        SetFrame(m_fNextClipFrame);
        // A request not to loop counts for one switch and then returns to 1. Otherwise the new
        // clip loops, unless auto-hide is on and needs it to end.
        if (m_iNextClipLoop == 0) {
            SetLoop(0);
            m_iNextClipLoop = 1;
        } else {
            SetLoop(m_iAutoHide == 0 ? 1 : 0);
        }
        // Auto-hide queued for the next clip takes effect only now, so the old clip's end does not
        // hide the sprite.
        if (m_iNextClipAutoHide) {
            m_iAutoHide = 1;
            SetLoop(0);
            m_iNextClipAutoHide = 0;
        }
        m_iNextClip = -1;
    }
    if (m_iAutoHide && GetLoopCount() == 0) {
        // The direction picks the end that counts: frame 0 ends a clip played backwards but starts
        // one played forwards.
        const bool forward = GetSpeed() * dt >= 0.0f;
        if ((forward && GetFrame() == float(GetClipLength())) || (!forward && GetFrame() == 0.0f)) {
            m_iVisible = 0;
            // Cleared so that a later SetVisible(1) does not hide the sprite again at once.
            m_iAutoHide = 0;
        }
    }
}

void CSprite::UpdateScaled(float factor) { Advance(FrameClock_Delta() * factor); }

void CSprite::UpdateFrames(float factor) { Advance(float(FrameClock_DeltaFrames()) * factor); }

int32_t CSprite::Evaluate(int32_t arg)
{
    // The remembered clip and frame stay as they were, so the first call after the sprite is shown
    // again still sees a change.
    if (!m_iDrawEnable || !m_iVisible) {
        return 0;
    }
    if (GetFrame() == m_fLastFrame && GetClip() == m_iLastClip) {
        return 0;
    }
    m_fLastFrame = GetFrame();
    m_iLastClip = GetClip();
    return CSpritePlayer::Evaluate(uint8_t(arg)) ? 1 : 0;
}

float CSprite::GetQuadDepth() const { return m_iPriority != 0 ? Draw2D_PriorityDepth(m_iPriority) : m_fDepth; }

void CSprite::SetMatrix(const jbMatrix* m)
{
    if (m != nullptr) {
        m_matrix = *m;
    } else {
        jbIdentityMatrix(&m_matrix);
    }
}

void CSprite::SetColor(const float* rgba)
{
    for (int32_t i = 0; i < 4; i++) {
        m_colour[i] = rgba[i];
    }
}

void CSprite::GetColor(float* rgba) const
{
    for (int32_t i = 0; i < 4; i++) {
        rgba[i] = m_colour[i];
    }
}

void CSprite::SetElementOverride(int32_t record, int32_t element, const HyTexSetFile* texture, int32_t flipV,
                                 int32_t flipU)
{
    if (record >= 0 && record < SPRITE_OVERRIDES) {
        m_overrides[record] = {element, texture, flipV, flipU};
    }
}

void CSprite::ClearElementOverride(int32_t record)
{
    if (record >= 0 && record < SPRITE_OVERRIDES) {
        m_overrides[record] = {-1, nullptr, 0, 0};
    }
}

// When two records name the same element, the lower record wins.
const CSprite::Override* CSprite::FindOverride(int32_t element) const
{
    for (const Override& o : m_overrides) {
        if (o.element != -1 && o.element == element) {
            return &o;
        }
    }
    return nullptr;
}

// The parent is kept as a bare pointer and read at each draw, so it has to live until another call
// replaces it or detaches with null.
void CSprite::AttachTo(const CSprite* parent, int32_t element)
{
    m_pAttachParent = parent;
    m_iAttachElement = element;
    if (parent == nullptr) {
        jbIdentityMatrix(&m_attachMatrix);
    }
}

void CSprite::UpdateAttachMatrix(const CSprite* parent, int32_t element)
{
    GetAttachMatrix(parent, element, &m_attachMatrix);
}

// Uses the values both sprites last evaluated, so parent and child are evaluated before the child
// is drawn.
void CSprite::GetAttachMatrix(const CSprite* parent, int32_t element, jbMatrix* out) const
{
    jbIdentityMatrix(out);
    if (parent == nullptr) {
        return;
    }
    const SpriteElementValues* pv = parent->GetElementValues(element);
    const SpriteElementValues* sv = GetElementValues(0);
    if (pv == nullptr || sv == nullptr) {
        return;
    }
    // Parent's local matrix, to our element 0's origin, the parent element's rotation, to its position.
    jbMatrix step, m = parent->m_matrix;
    // With the parent's element at (100, 0), ours at (5, 0) and no rotation, a corner at x 5 goes
    // to 0 and then to 100. The rotation sits between the two moves so that it turns about our
    // element's origin.
    jbMakeTranslationMatrix(&step, -sv->x, -sv->y, 0.0f);
    jbMultiplyMatrixAB(&m, &m, &step);
    jbMakeRotationMatrixZ(&step, int32_t(-pv->rotation * kAngleUnits));
    jbMultiplyMatrixAB(&m, &m, &step);
    jbMakeTranslationMatrix(&step, pv->x, pv->y, 0.0f);
    jbMultiplyMatrixAB(out, &m, &step);
}

// The matrix a caller passes to Draw and the mirror switches do not enter into this place.
bool CSprite::GetDrawnElementPlace(int32_t element, float* x, float* y) const
{
    const SpriteElementValues* v = GetElementValues(element);
    if (v == nullptr) {
        return false;
    }
    jbMatrix attach, place;
    GetAttachMatrix(m_pAttachParent, m_iAttachElement, &attach);
    jbMultiplyMatrixAB(&place, &attach, &m_matrix);
    const jbVector p{v->x, v->y, 0.0f};
    jbVector4 r;
    jbTransformPoint(&r, &place, &p);
    *x = r.x;
    *y = r.y;
    return true;
}

const HyTexture* CSprite::DrawTexture() const
{
    if (m_pTexture != nullptr) {
        return m_pTexture;
    }
    // The cast gives null for a null chart or one of another type, and Render then draws nothing.
    const auto* chart = dynamic_cast<const CBankCellChart*>(m_pChart);
    return chart != nullptr ? chart->GetTexture() : nullptr;
}

void CSprite::Render(int32_t mode3D, const jbMatrix* parent, int32_t depthFlag)
{
    const HyTexture* texture = DrawTexture();
    HyEnv* env = HyGetCurrentEnv();
    if (texture == nullptr || GetAnimation() == nullptr || GetElementCount() == 0 || env == nullptr) {
        return;
    }
    env->UniqueAttr();
    HyAttr* attr = env->GetAttr();
    const uint32_t flags = attr->m_uFlags;
    const uint8_t first = attr->m_depthWriteOff[0], third = attr->m_depthWriteOff[2];
    if (depthFlag == 1) {
        if (third != 1) {
            attr->m_depthWriteOff[0] = attr->m_depthWriteOff[1] = attr->m_depthWriteOff[2] = 1;
        }
    } else if (third != 0) {
        attr->m_depthWriteOff[2] = 0;
        attr->m_depthWriteOff[1] = attr->m_depthWriteOff[0];
    }
    const jbMatrix saved = *env->GetMatrix();
    const float z = GetQuadDepth();
    // In 2D the environment's matrix is replaced by a move to the sprite's depth; in 3D the one in
    // force stays.
    if (!mode3D) {
        jbMatrix t;
        jbMakeTranslationMatrix(&t, 0.0f, 0.0f, z);
        env->LoadMatrix(&t);
        attr->SetFlags(~0u, kTexturedFlag);
    }

    // attach, then local, then parent
    GetAttachMatrix(m_pAttachParent, m_iAttachElement, &m_attachMatrix);
    jbMatrix place;
    jbMultiplyMatrixAB(&place, &m_attachMatrix, &m_matrix);
    if (parent != nullptr) {
        jbMultiplyMatrixAB(&place, &place, parent);
    }

    HyPrimBegin();
    HyPrimSetFormat(mode3D ? kFormat3D : kFormat2D, 1);
    Batch batch;
    batch.set = texture;
    const int32_t blendOverride = m_iFlags & SPRITE_FLAG_BLEND_OVERRIDE;
    for (int32_t i = 0; i < GetElementCount(); i++) {
        const SpriteElementState* st = GetElementState(i);
        if (st == nullptr || !st->present || !st->visible || st->texture < 0) {
            continue;
        }
        // The alphas are joined with OR, so an element is left out only when all four corners are
        // transparent. Both skips come before the batch test, so an undrawn element does not split
        // a run.
        if ((st->cornerColour[0] | st->cornerColour[1] | st->cornerColour[2] | st->cornerColour[3]) >> 24 == 0) {
            continue;
        }
        const RenderWord word = MakeWord(st->drawFlags, blendOverride, m_iBlendMode);
        const Override* ov = FindOverride(i);
        // The old run has to leave before page and word change, because Flush reads them. An
        // overridden element is alone in its batch.
        if (batch.open &&
            (batch.page != st->texture || batch.word.key != word.key || batch.override != nullptr || ov != nullptr)) {
            batch.Flush();
            batch.open = 0;
        }
        if (!batch.open) {
            batch.open = 1;
            batch.page = st->texture;
            batch.word = word;
            batch.override = ov;
        }
        // Only the vertices are handed over and the run stays open: 150 quads of one page go out
        // as 64, 64 and 22.
        if (batch.quads == kBatchQuads) {
            batch.Flush();
        }
        float u0 = st->cell.ua, v0 = st->cell.va, u1 = st->cell.ub, v1 = st->cell.vb;
        const int32_t flipU = ((st->drawFlags >> 10) & 1) | (ov != nullptr && ov->flipU ? 1 : 0);
        const int32_t flipV = ((st->drawFlags >> 11) & 1) | (ov != nullptr && ov->flipV ? 1 : 0);
        // The element's flag and its override's flip are joined, and the sprite's flip cancels the
        // result when both are set.
        if (flipU ^ (m_iFlipU ? 1 : 0)) {
            std::swap(u0, u1);
        }
        if (flipV ^ (m_iFlipV ? 1 : 0)) {
            std::swap(v0, v1);
        }
        const float us[4] = {u0, u0, u1, u1};
        const float vs[4] = {v0, v1, v0, v1};
        HyPrimVertex* out = &batch.vertices[batch.quads * 4];
        for (int32_t c = 0; c < 4; c++) {
            jbVector p{st->corner[c].x, st->corner[c].y, 0.0f};
            if (mode3D) {
                // A tenth of the size with y reversed; each index lies 0.05 further along z, so
                // overlapping elements do not share a plane.
                p = {p.x * 0.1f, -p.y * 0.1f, float(i) * 0.05f};
            }
            // Mirrored about the local origin before the matrices: a corner at 10 under a move of
            // 512 lands at 502.
            if (m_iMirrorX) {
                p.x = -p.x;
            }
            if (m_iMirrorY) {
                p.y = -p.y;
            }
            jbVector4 r;
            jbTransformPoint(&r, &place, &p);
            const uint32_t cc = st->cornerColour[c];
            // The corner holds A B G R from the top byte down and the vertex takes A R G B, so red
            // and blue change places.
            const uint32_t colour = Scale(cc >> 24 & 0xFF, m_colour[3]) << 24 | Scale(cc & 0xFF, m_colour[0]) << 16 |
                                    Scale(cc >> 8 & 0xFF, m_colour[1]) << 8 | Scale(cc >> 16 & 0xFF, m_colour[2]);
            out[c] = {r.x, r.y, mode3D ? r.z : z, us[c], vs[c], colour};
        }
        batch.quads++;
    }
    batch.Flush();
    HyPrimSetDrawMode(kDrawNormal);
    HyPrimEnd();

    env->LoadMatrix(&saved);
    // Made unique and fetched again, because the queued primitive has to keep the flags it was
    // drawn with while the environment goes back to its own.
    env->UniqueAttr();
    attr = env->GetAttr();
    attr->m_uFlags = flags;
    if (depthFlag == 1 || third != 0) {
        attr->m_depthWriteOff[0] = attr->m_depthWriteOff[1] = first;
        attr->m_depthWriteOff[2] = third;
    }
}

void CSprite::Draw(const jbMatrix* parent)
{
    if (!m_iDrawEnable || !m_iVisible) {
        return;
    }
    // Runs before Render, so a sprite that lacks a texture or animation is reported too.
    if (g_hook != nullptr) {
        const float x = parent != nullptr ? parent->m[12] : 0.0f;
        const float y = parent != nullptr ? parent->m[13] : 0.0f;
        HyEnv* env = HyGetCurrentEnv();
        const uint16_t priority = env != nullptr ? env->GetAttr()->m_priority : 0;
        g_hook({this, GetClip(), GetFrame(), DrawLayer_GetCurrentIndex(), priority, m_fDepth, x, y});
    }
    Render(0, parent, 0);
}

void CSprite::DrawNoDepthWrite(const jbMatrix* parent)
{
    if (m_iDrawEnable && m_iVisible) {
        Render(0, parent, 1);
    }
}

void CSprite::Draw3D(const jbMatrix* parent)
{
    if (m_iDrawEnable && m_iVisible) {
        Render(1, parent, 0);
    }
}

SpriteDrawHook CSprite_SetDrawHook(SpriteDrawHook hook)
{
    SpriteDrawHook old = g_hook;
    g_hook = hook;
    return old;
}

void CSprite_SetStandInClipLength(int32_t frames) { g_standInLength = frames; }
