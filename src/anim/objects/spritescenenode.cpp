// spritescenenode.cpp -- the 'DBLK' resources, the sprite-scene node and the scene sprite player
#include "anim/objects/spritescenenode.h"

#include <cmath>
#include <cstring>
#include <new>
#include <utility>

#include "anim/draw/animdraw.h"
#include "anim/objects/animtexture.h"
#include "anim/sprite/datablock.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jbmesh.h"

#include <GL/gl.h>

// ---- 'DBLK' resources ---------------------------------------------------------------------------

CAnimSceneListResource::~CAnimSceneListResource() { delete m_pScene; }

// Turns 'DBLK' records into scene and cell chart resources and plays a scene as textured quads.
// AnimDataBlockRes_Create picks the resource type, and its Load reads the block.
// CAnimSpriteSceneNode collects scene, chart and texture list through AttachResource, creates its
// CAnimScenePlayer once it has all three, and passes frames and draws on to it. Node and player
// only borrow this data, so the resources must outlive them.
int32_t CAnimSceneListResource::Load(const void* record)
{
    m_tag = ANIM_TAG_SCNE;
    const uint8_t* data;
    uint32_t bytes;
    if (m_pScene || !AnimRes_RecordData(record, &data, &bytes)) {
        return 0;
    }
    m_pScene = new (std::nothrow) CSpriteScene();
    // A block that does not open or read leaves an empty scene and a failed load.
    return m_pScene && DataBlock_LoadRecord(m_pScene, data, bytes) ? 1 : 0;
}

CAnimCellChartResource::~CAnimCellChartResource() { delete m_pChart; }

int32_t CAnimCellChartResource::Load(const void* record)
{
    m_tag = ANIM_TAG_TEXC;
    const uint8_t* data;
    uint32_t bytes;
    // A chart already present refuses another load, which would otherwise lose the old pointer.
    // Since the chart is kept even when reading fails, a failed load cannot be repeated on the
    // same object.
    if (m_pChart || !AnimRes_RecordData(record, &data, &bytes)) {
        return 0;
    }
    m_pChart = new (std::nothrow) CCellChart();
    return m_pChart && DataBlock_LoadRecord(m_pChart, data, bytes) ? 1 : 0;
}

CAnimResource* AnimDataBlockRes_Create(const void* record)
{
    const uint8_t* data;
    uint32_t bytes;
    // The length test comes before the comparisons because they read the first eight bytes: four
    // for the block name and four for its type. The object returned is still empty until Load
    // runs.
    if (!AnimRes_RecordData(record, &data, &bytes) || bytes < 8 || std::memcmp(data, "DBLK", 4) != 0) {
        return nullptr;
    }
    if (std::memcmp(data + 4, "SCNE", 4) == 0) {
        return new CAnimSceneListResource();
    }
    if (std::memcmp(data + 4, "TEXC", 4) == 0) {
        return new CAnimCellChartResource();
    }
    return nullptr;
}

uint32_t AnimDataBlockRes_Kind() { return ANIM_KIND_DBLK; }

// ---- the scene sprite player ----------------------------------------------------------------------

CAnimScenePlayer::CAnimScenePlayer()
{
    for (int32_t i = 0; i < 4; ++i) {
        ClearSlot(i);
    }
}

void CAnimScenePlayer::SetCellChartOf(const CCellChart* chart)
{
    SetCellChart(chart);
    m_pChartOf = chart;
}

void CAnimScenePlayer::SetAnimationOf(const CSpriteScene* scene)
{
    SetAnimation(scene);
    m_pSceneOf = scene;
}

void CAnimScenePlayer::Setup(const CCellChart* chart, const CSpriteScene* scene, int32_t loop, float speed,
                             int32_t priority)
{
    SetCellChartOf(chart);
    SetAnimationOf(scene);
    SetLoop(loop);
    SetSpeed(speed);
    m_priority = priority;
    // Runs last, once the chart and the scene are both in place.
    BindElements();
}

void CAnimScenePlayer::SetTexList(const jbTexList* list)
{
    m_pOwnList = list;
    // The player now reads the list through its own member, so a list replaced elsewhere goes
    // unnoticed until SetTexList is called again.
    m_ppTexList = &m_pOwnList;
}

void CAnimScenePlayer::SetColor(const float rgba[4]) { std::memcpy(m_colour, rgba, sizeof(m_colour)); }
void CAnimScenePlayer::GetColor(float rgba[4]) const { std::memcpy(rgba, m_colour, sizeof(m_colour)); }

void CAnimScenePlayer::SetSlot(int32_t i, const AnimSceneSlot& slot)
{
    // An index outside 0 to 3 is ignored without any report.
    if (i >= 0 && i < 4) {
        m_slots[i] = slot;
    }
}

void CAnimScenePlayer::ClearSlot(int32_t i)
{
    if (i >= 0 && i < 4) {
        m_slots[i] = {-1, {0, 0, 0}};
    }
}

// The current clip keeps playing with looping off, so that it can reach the end AdvanceQueued
// waits for. SwitchToQueued turns looping on again.
void CAnimScenePlayer::QueueClip(int32_t clip)
{
    m_queuedClip = clip;
    SetLoop(0);
}

// Gives -1 when there is no scene or clip. AdvanceQueued then finds any frame from 0 up past the
// end and switches to the queued clip at once.
float CAnimScenePlayer::ClipEnd() const
{
    const CSpriteScene* scene = GetAnimation();
    if (!scene) {
        return -1.0f;
    }
    const CSpriteClip* clip = SpriteScene_GetClip(scene, GetClip());
    return clip ? float(SpriteClip_GetLength(clip)) : -1.0f;
}

void CAnimScenePlayer::SwitchToQueued()
{
    SetClip(m_queuedClip);
    // The new clip starts at frame 0; time by which the old clip overran its end is dropped.
    SetFrame(0.0f);
    SetLoop(1);
    m_queuedClip = -1;
}

void CAnimScenePlayer::AdvanceQueued(float dt)
{
    Advance(dt);
    if (m_queuedClip != -1 && GetFrame() >= ClipEnd()) {
        SwitchToQueued();
    }
}

void CAnimScenePlayer::JumpToClipEnd()
{
    // The queued clip must become current first, because ClipEnd measures the current clip.
    if (m_queuedClip != -1) {
        SwitchToQueued();
    }
    SetFrame(ClipEnd());
}

namespace {

// A packed colour (red in the low byte) times the player's factors; each channel stays a byte.
void CornerColour(uint8_t out[4], uint32_t packed, const float factor[4])
{
    for (int32_t k = 0; k < 4; ++k) {
        const float v = float((packed >> (8 * k)) & 0xFFu) * factor[k];
        // Clamping comes before the cast, as converting an out-of-range float to a byte is
        // undefined. A channel of 200 with factor 2 gives 400 and is stored as 255; a negative
        // product becomes 0.
        out[k] = v >= 255.0f ? 255 : v > 0.0f ? uint8_t(v) : 0;
    }
}

} // namespace

int32_t CAnimScenePlayer::Draw(int32_t flag, const AnimMatrix* matrix)
{
    const int32_t count = GetElementCount();
    AnimMatrix projection;
    AnimMatrix_Identity(&projection);
    float w = 0.0f, h = 0.0f;
    const bool screen = AnimDraw_GetScreen(&projection, &w, &h);
    float sx = 1.0f, sy = 1.0f, tx = 0.0f, ty = 0.0f;
    if (matrix) {
        const float* m = matrix->m;
        // Only scale and translation are taken from the matrix. The scales are vector lengths, so
        // a pure rotation gives 1 for both and leaves the quad unturned.
        sx = std::sqrt(m[0] * m[0] + m[4] * m[4] + m[8] * m[8]);
        sy = std::sqrt(m[1] * m[1] + m[5] * m[5] + m[9] * m[9]);
        tx = m[12];
        ty = m[13];
    }
    const jbTexList* list = GetTexList();
    for (int32_t i = 0; i < count && screen; ++i) {
        const SpriteElementState* e = GetElementState(i);
        if (!e || !e->present || !e->visible) {
            continue;
        }
        float cx[4], cy[4];
        for (int32_t k = 0; k < 4; ++k) {
            // A non-zero flag shrinks the coordinates to a tenth and turns y over: corner (50, 20)
            // becomes (5, -2). Mirroring follows, before any translation, so it is about the
            // scene's origin and not each element's centre.
            cx[k] = flag ? 0.1f * e->corner[k].x : e->corner[k].x;
            cy[k] = flag ? -0.1f * e->corner[k].y : e->corner[k].y;
            cx[k] = m_mirrorX ? -cx[k] : cx[k];
            cy[k] = m_mirrorY ? -cy[k] : cy[k];
        }
        uint8_t colour[4][4];
        for (int32_t k = 0; k < 4; ++k) {
            CornerColour(colour[k], e->cornerColour[k], m_colour);
        }
        float ua = e->cell.ua, va = e->cell.va, ub = e->cell.ub, vb = e->cell.vb;
        // Swapping the texture edges flips the picture inside the quad while its corners stay
        // where they are.
        if (e->drawFlags & 0x400) {
            std::swap(ua, ub);
        }
        if (e->drawFlags & 0x800) {
            std::swap(va, vb);
        }
        // The element's own texture; an index outside the list takes entry 0.
        const int32_t index = list && e->texture >= 0 && e->texture < list->count ? e->texture : 0;
        jbSetDrawTexture(list, index);
        jbSetTextureEnv(0, 0, 0, 0);
        jbSetDrawBlendMode(1);
        // With this flag the player's blend type applies to all elements; otherwise each element's
        // low flag byte decides, zero giving mode 1 and anything else mode 0.
        if (m_flags & ANIMSCENE_USE_BLEND_TYPE) {
            AnimDraw_SetBlendType(m_blendType);
        } else {
            jbSetDrawBlendMode((e->drawFlags & 0xFF) != 0 ? 0 : 1);
        }
        // The parallelogram spanned by corners 0, 1 and 2 about its centre.
        float dx = (cx[1] - cx[0]) / 2, dy = (cy[1] - cy[0]) / 2;
        float fx = (cx[2] - cx[0]) / 2, fy = (cy[2] - cy[0]) / 2;
        // The centre is fixed before the half edges are scaled, so the matrix scale enlarges a
        // quad in place. Corners (0, 0), (0, 4) and (6, 0) give half edges (0, 2) and (3, 0) and
        // centre (3, 2); a scale of 2 then spans x from -3 to 9 and y from -2 to 6.
        const float qx = cx[0] + dx + fx + tx, qy = cy[0] + dy + fy + ty;
        dx *= sx;
        fx *= sx;
        dy *= sy;
        fy *= sy;
        // The strip visits corners 0, 2, 1, 3, so the colours are listed in that order as well.
        // Corner 3 is derived from the other three; its own stored position is not used.
        const struct {
            const uint8_t* colour;
            float u, v, x, y;
        } vertex[4] = {
            {colour[0], ua, va, qx - fx - dx, qy - fy - dy},
            {colour[2], ub, va, qx + fx - dx, qy + fy - dy},
            {colour[1], ua, vb, qx - fx + dx, qy - fy + dy},
            {colour[3], ub, vb, qx + fx + dx, qy + fy + dy},
        };
        jbBeginSimpleDraw(2, 1);
        // Depth writes are off only while the quad is drawn and come back on after glEnd.
        glDepthMask(GL_FALSE);
        glShadeModel(GL_SMOOTH);
        glBegin(GL_TRIANGLE_STRIP);
        for (const auto& v : vertex) {
            AnimVec p;
            AnimDraw_ScreenToView(&p, v.x, v.y, w, h, &projection);
            glColor4ub(v.colour[0], v.colour[1], v.colour[2], v.colour[3]);
            glMultiTexCoord2f(GL_TEXTURE0, v.u, v.v);
            glVertex3f(p.x, p.y, p.z);
        }
        glEnd();
        glDepthMask(GL_TRUE);
    }
    AnimDraw_Invalidate();
    // The count includes elements that were skipped, and it is returned even when no screen was
    // available and nothing was drawn.
    return count;
}

// ---- the node -----------------------------------------------------------------------------------

CAnimSpriteSceneNode::~CAnimSpriteSceneNode() { delete m_pPlayer; }

int32_t CAnimSpriteSceneNode::AttachResource(CAnimResource* resource)
{
    if (resource) {
        if (resource->m_tag == ANIM_TAG_SCNE) {
            m_pScene = static_cast<CAnimSceneListResource*>(resource)->m_pScene;
        } else if (resource->m_tag == ANIM_TAG_TEXC) {
            m_pChartRes = static_cast<CAnimCellChartResource*>(resource);
            m_pChart = m_pChartRes->m_pChart;
            // Attaching a chart drops the texture list it held, so the texture set has to be
            // attached after the chart. One that arrives before any chart is ignored.
            m_pChartRes->m_pTexList = nullptr;
        } else if (resource->m_tag == ANIM_TAG_TEX && m_pChartRes) {
            m_pChartRes->m_pTexList = static_cast<CAnimTextureSet*>(resource)->m_pList;
        }
    }
    // Tested after every attachment, whichever resource came last. The player is made only once,
    // and a chart or scene left null by its resource holds it back.
    if (m_pScene && m_pChart && !m_pPlayer && m_pChartRes && m_pChartRes->m_pTexList) {
        m_pPlayer = new (std::nothrow) CAnimScenePlayer();
        if (m_pPlayer) {
            // The address of the chart resource's pointer is handed over, not the list itself, so
            // that resource has to stay alive as long as the player.
            m_pPlayer->FollowTexList(&m_pChartRes->m_pTexList);
            m_pPlayer->Setup(m_pChart, m_pScene, 1, 1.0f, 5000);
        }
    }
    return 1;
}

void CAnimSpriteSceneNode::Draw(uint32_t)
{
    if (m_pPlayer) {
        m_pPlayer->Draw(0, &m_matrix);
    }
}

void CAnimSpriteSceneNode::SetFrame(float frame)
{
    if (m_pPlayer) {
        m_pPlayer->SetFrame(frame);
        // Nothing in this node advances time; the frame comes from outside, and the player is
        // evaluated at once for it.
        m_pPlayer->Evaluate(0);
    }
}

// The part index is ignored: the whole scene moves to the given frame.
void CAnimSpriteSceneNode::SetPartFrame(int32_t, float frame) { SetFrame(frame); }

// Queueing and jumping together make the switch immediate: the clip becomes current without
// waiting for the old one and is placed at its end.
void CAnimSpriteSceneNode::ShowClipEnd(int32_t clip)
{
    if (m_pPlayer) {
        m_pPlayer->QueueClip(clip);
        m_pPlayer->JumpToClipEnd();
    }
}

float CAnimSpriteSceneNode::GetEndFrame() const
{
    // Reads clip 0 straight from the scene, so the length is known before a player exists and does
    // not follow the clip being played. With no scene or clip the result is 0, not the -1 of
    // ClipEnd.
    const CSpriteClip* clip = m_pScene ? SpriteScene_GetClip(m_pScene, 0) : nullptr;
    return clip ? float(SpriteClip_GetLength(clip)) : 0.0f;
}

CSpriteBase* AnimSpriteSceneNode_Create(const AnimNodeRecord*) { return new CAnimSpriteSceneNode(); }
uint32_t AnimSpriteSceneNode_Kind() { return 4; }
