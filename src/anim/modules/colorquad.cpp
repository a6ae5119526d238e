// colorquad.cpp -- the colour-ramp quad (611): one screen quad whose four corners each move along
// a position ramp and fade along a colour ramp, with a scrolling texture; and AnimRamp4
#include "anim/modules/animramp.h"
#include "anim/modules/internal/familycommon.h"
#include "anim/modules/internal/geometry.h"

using namespace animmod;
using namespace animfam;

// Four corners are each animated by two ramps, one for position and one for colour, and written
// into four vertices that are drawn as one quad. The constructor looks up the corner keys, OnEnter
// allocates the arrays, starts the ramps and sets the texture coordinates, and OnUpdate steps the
// ramps and has Build refresh the vertices. OnDraw then hands those vertices to the sprite quad. A
// ramp must go through AnimRamp4_Init before AnimRamp4_Step, because Init sets the span that Step
// divides by.
void AnimRamp4_Init(AnimRamp4* r)
{
    // Subtracting in 64 bits keeps extreme frame numbers from overflowing before the result is
    // clamped to 32 bits.
    const int64_t span = int64_t{r->endFrame} - r->startFrame;
    r->span = span > INT32_MAX ? INT32_MAX : span < INT32_MIN ? INT32_MIN : static_cast<int32_t>(span);
    r->framesLeft = static_cast<float>(r->span);
    // A zero or negative span leaves the ramp inactive, so Step returns at once and current stays
    // at the start values.
    r->active = r->span > 0;
    for (int i = 0; i < 4; ++i) {
        r->current[i] = r->start[i];
        r->delta[i] = 0.0f;
    }
    r->lastStep = 0.0f;
}

void AnimRamp4_Step(AnimRamp4* r, int32_t frame, float step)
{
    if (!r->active) {
        return;
    }
    // The end frame itself is still interpolated; the first frame past it snaps to the exact end
    // values and switches the ramp off until the next Init.
    if (frame > r->endFrame) {
        r->active = 0;
        for (int i = 0; i < 4; ++i) {
            r->current[i] = r->end[i];
        }
        return;
    }
    if (frame <= r->startFrame) {
        return;
    }
    // Progress uses the step of the previous call, so the first call inside the window gives 0.
    // With frames 0 to 10 and steps of 1, frame 1 gives p = 0, frame 2 gives 0.1 and frame 10
    // gives 0.9; frame 11 then takes the end values.
    r->framesLeft -= r->lastStep;
    r->lastStep = step;
    const float p = (static_cast<float>(r->span) - r->framesLeft) / static_cast<float>(r->span);
    for (int i = 0; i < 4; ++i) {
        r->delta[i] = (r->end[i] - r->start[i]) * p;
        r->current[i] = r->start[i] + r->delta[i];
    }
}

namespace {

//   word  meaning
//      0  space: 0 or 1 through the object's matrix, others plain screen positions
//      2  blend type given to the object
//   5, 6  texture scroll per update (the quad scrolls by their negatives)
//   7, 8  scroll window: first and last local frame (last -1: open; equal: no scroll)
//  10-13  texture rectangle left, top, right, bottom
//  14-17  corners 0-3 (left top, left bottom, right top, right bottom): key lists, first entry used
//     18  non-zero: every corner takes the object's second colour
struct QuadParams {
    int32_t space;
    uint32_t unread1;
    int32_t blend;
    uint32_t unread3, unread4;
    float scroll[2];
    int32_t scrollStart, scrollEnd;
    uint32_t unread9;
    float rect[4];
    uint32_t corners[4];
    int32_t objectColour;
};
static_assert(sizeof(QuadParams) == 76);
// Position and colour have separate frame windows, so one can finish while the other still runs.
struct CornerKey {
    float posStart[2], posEnd[2];
    int32_t posStartFrame, posEndFrame;
    float colStart[4], colEnd[4]; // alpha, red, green, blue; 0-255
    int32_t colStartFrame, colEndFrame;
};
static_assert(sizeof(CornerKey) == 64);

// The mask wraps instead of clamping: an integer result of 256 becomes 0 and -1 becomes 255.
uint32_t Byte(float v) { return static_cast<uint32_t>(Anim_FloatToAngle(v)) & 0xFFu; }

class CAnimColorQuad : public CAnimModule {
public:
    CAnimColorQuad(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n) : CAnimModule(e, l, n)
    {
        m_state |= ANIMMOD_HAS_DRAW;
        ReadParams(this, &m_p, sizeof m_p);
        // The loop ends at the first failure, leaving later corners null; OnEnter checks IsFailed
        // before it dereferences them.
        for (int i = 0; i < 4 && !IsFailed(); ++i) {
            m_corner[i] = static_cast<const CornerKey*>(
                AnimModule_Key(this, reinterpret_cast<const AnimKeyList*>(static_cast<uintptr_t>(m_p.corners[i])), 0,
                               sizeof(CornerKey)));
            if (m_corner[i] == nullptr) {
                m_flags |= ANIMOBJ_FAILED;
            }
        }
    }
    ~CAnimColorQuad() override { Release(); }

    void OnEnter(AnimMatrix*, float) override
    {
        if (IsFailed()) {
            return;
        }
        // Entering again replaces the arrays, so those of the previous run are freed first.
        Release();
        m_vertices = AllocArray<AnimDrawVertex>(4);
        m_pos = AllocArray<AnimRamp4>(4);
        m_col = AllocArray<AnimRamp4>(4);
        if (!m_vertices || !m_pos || !m_col) {
            m_flags |= ANIMOBJ_FAILED;
            return;
        }
        for (int i = 0; i < 4; ++i) {
            const CornerKey* k = m_corner[i];
            AnimRamp4& p = m_pos[i];
            // Positions use only components 0 and 1; clearing the ramp makes the other two run
            // from 0 to 0.
            p = {};
            p.start[0] = k->posStart[0];
            p.start[1] = k->posStart[1];
            p.end[0] = k->posEnd[0];
            p.end[1] = k->posEnd[1];
            p.startFrame = k->posStartFrame;
            p.endFrame = k->posEndFrame;
            AnimRamp4_Init(&p);
            AnimRamp4& c = m_col[i];
            c = {};
            for (int j = 0; j < 4; ++j) {
                c.start[j] = k->colStart[j];
                c.end[j] = k->colEnd[j];
            }
            c.startFrame = k->colStartFrame;
            c.endFrame = k->colEndFrame;
            AnimRamp4_Init(&c);
        }
        const float us[4] = {m_p.rect[0], m_p.rect[0], m_p.rect[2], m_p.rect[2]};
        const float vs[4] = {m_p.rect[1], m_p.rect[3], m_p.rect[1], m_p.rect[3]};
        for (int i = 0; i < 4; ++i) {
            m_vertices[i].u = us[i];
            m_vertices[i].v = vs[i];
        }
        m_ready = true;
        // Shows the start values without moving the texture before the first update.
        Build(false);
    }
    void OnUpdate(AnimMatrix*, float dt) override
    {
        if (IsFailed() || !m_ready || dt == 0.0f) {
            return;
        }
        const int32_t frame = Anim_FloatToAngle(GetLocalTime());
        for (int i = 0; i < 4; ++i) {
            AnimRamp4_Step(&m_pos[i], frame, dt);
            AnimRamp4_Step(&m_col[i], frame, dt);
        }
        // The window includes both ends: 10 and 20 scroll on frames 10 to 20, while 10 and -1
        // scroll from frame 10 onwards.
        const bool open = m_p.scrollStart != m_p.scrollEnd && frame >= m_p.scrollStart &&
                          (frame <= m_p.scrollEnd || m_p.scrollEnd == -1);
        Build(open);
    }
    void OnDraw(AnimMatrix*, float) override
    {
        CSpriteQuad* quad = Quad(this);
        if (IsFailed() || !m_ready || quad == nullptr) {
            return;
        }
        m_record = {m_vertices, 4, 0, -1, m_p.space == 0 || m_p.space == 1 ? 1 : 0};
        quad->m_drawMode = m_p.blend;
        quad->QueueDraw(2, &m_record);
    }

private:
    void Build(bool scroll)
    {
        CSpriteBase* o = Object(this);
        const bool objectColour = m_p.objectColour != 0 && o != nullptr;
        for (int i = 0; i < 4; ++i) {
            AnimDrawVertex& v = m_vertices[i];
            const float* c = m_col[i].current;
            // Ramp colours are stored alpha first but packed with alpha in the lowest byte: alpha
            // 255, red 128, green 0, blue 64 give 0x800040FF.
            v.colour = objectColour ? Anim_PackColour(o->m_colour2)
                                    : Byte(c[1]) << 24 | Byte(c[2]) << 16 | Byte(c[3]) << 8 | Byte(c[0]);
            v.x = m_pos[i].current[0];
            v.y = m_pos[i].current[1];
            v.z = 0.0f;
        }
        if (!scroll) {
            return;
        }
        // Each corner in turn; when it leaves (-1, 1] the whole quad moves back by one.
        for (int i = 0; i < 4; ++i) {
            m_vertices[i].u -= m_p.scroll[0];
            m_vertices[i].v -= m_p.scroll[1];
            const float u = m_vertices[i].u, v = m_vertices[i].v;
            const float du = u > 1.0f ? -1.0f : u < -1.0f ? 1.0f : 0.0f;
            const float dv = v > 1.0f ? -1.0f : v < -1.0f ? 1.0f : 0.0f;
            // Moving all four corners keeps the texture's extent intact. With u at -1, -1, 0, 0
            // and a scroll of 0.25, corner 0 reaches -1.25, everything moves up by one, and the
            // loop ends at -0.25, -0.25, 0.75, 0.75.
            for (int j = 0; j < 4; ++j) {
                m_vertices[j].u += du;
                m_vertices[j].v += dv;
            }
        }
    }
    void Release()
    {
        m_ready = false;
        FreeArray(m_vertices);
        FreeArray(m_pos);
        FreeArray(m_col);
    }

    QuadParams m_p;
    // These point into the key data and are not owned, so Release leaves them alone.
    const CornerKey* m_corner[4] = {nullptr, nullptr, nullptr, nullptr};
    AnimQuadOpData m_record = {nullptr, 0, 0, -1, 0};
    AnimDrawVertex* m_vertices = nullptr;
    AnimRamp4* m_pos = nullptr;
    AnimRamp4* m_col = nullptr;
    // True only once OnEnter has filled all three arrays; OnUpdate and OnDraw test it before
    // touching them.
    bool m_ready = false;
};

} // namespace

CAnimModule* AnimColorQuad_Create(AnimTrackEnv* e, AnimLayerArg* l, AnimElementNode* n)
{
    return AnimModule_Make<CAnimColorQuad>(e, l, n, VqTag("MPBE"));
}
