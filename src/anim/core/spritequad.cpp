// spritequad.cpp -- the quad node: its vertices, uv and colour, and its draw-operation queue
#include "anim/core/spritequad.h"

#include "anim/core/layerroot.h"
#include "anim/core/registry.h"

// Draws a textured rectangle of four vertices, followed by whatever operations were queued since
// the last draw. Rebuild derives the vertices from half size, uv rectangle and colour, while the
// offset methods edit them in place. QueueDraw appends to a linked list whose first entry lives
// inside the node; Draw runs the list through RunQueuedOp to the op methods, which all end in
// DrawOp, and then empties it.
CSpriteQuad::CSpriteQuad()
{
    m_tag = ANIM_TAG_SBPM_QUAD;
    Rebuild();
    // This has to follow Rebuild, which has just packed the still zero m_colour into the vertices.
    for (AnimDrawVertex& v : m_vertices) {
        v.colour = 0xFFFFFFFFu; // white and opaque until a colour is applied
    }
}

CSpriteQuad::~CSpriteQuad()
{
    for (Op* op = m_pHead; op;) {
        Op* next = op->next;
        // The first entry is a member of the node and was never allocated, so only the others are
        // freed.
        if (op != &m_first) {
            Anim_ObjectFree(op);
        }
        op = next;
    }
}

int32_t CSpriteQuad::AttachResource(CAnimResource* texture)
{
    m_pTexture = texture;
    return 1;
}

float CSpriteQuad::GetCameraDistance(const CAnimCamera* camera)
{
    if (camera == nullptr) {
        return 0.0f;
    }
    const AnimVec p = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14]};
    const AnimVec c = {camera->m_position.x, camera->m_position.y, camera->m_position.z};
    return AnimVec_Distance(&p, &c);
}

float CSpriteQuad::GetViewDepth(const CAnimCamera* camera)
{
    if (camera == nullptr) {
        return 0.0f;
    }
    AnimMatrix view;
    AnimCamera_ComputeViewMatrix(camera, &view);
    AnimVec v = {m_matrix.m[12], m_matrix.m[13], m_matrix.m[14]};
    AnimMatrix_TransformPoint(&v, &view, nullptr);
    // The view looks down negative z, so depth is -z, and a node behind the camera gives 0. With
    // the camera at z 200, a node at z 0 gives 200 and one at z 300 gives 0.
    return -v.z < 0.0f ? 0.0f : -v.z;
}

void CSpriteQuad::SetUVOffset(uint32_t w, float u, float v) { SetUV(w, u, v, u + 1.0f, v + 1.0f); }

void CSpriteQuad::SetUV(uint32_t, float left, float top, float right, float bottom)
{
    // The rectangle is kept as well as written to the vertices, so that Rebuild can restore it.
    m_uv[0] = left;
    m_uv[1] = top;
    m_uv[2] = right;
    m_uv[3] = bottom;
    const float us[4] = {left, left, right, right}, vs[4] = {top, bottom, top, bottom};
    for (int i = 0; i < 4; ++i) {
        m_vertices[i].u = us[i];
        m_vertices[i].v = vs[i];
    }
}

// Only the vertices move; m_halfSize stays as it was, so the next Rebuild discards the shift.
void CSpriteQuad::Offset(uint32_t, float dx, float dy)
{
    for (AnimDrawVertex& v : m_vertices) {
        v.x += dx;
        v.y += dy;
    }
}

void CSpriteQuad::OffsetEdges(uint32_t, float dLeft, float dTop, float dRight, float dBottom)
{
    // Vertices 0 and 1 form the left edge, 2 and 3 the right, 0 and 2 the top, 1 and 3 the bottom.
    m_vertices[0].x += dLeft;
    m_vertices[1].x += dLeft;
    m_vertices[2].x += dRight;
    m_vertices[3].x += dRight;
    m_vertices[0].y += dTop;
    m_vertices[2].y += dTop;
    m_vertices[1].y += dBottom;
    m_vertices[3].y += dBottom;
}

void CSpriteQuad::Rebuild()
{
    const float h = m_halfSize[0], k = m_halfSize[1];
    const float xs[4] = {-h, -h, h, h}, ys[4] = {k, -k, k, -k};
    const uint32_t colour = Anim_PackColour(m_colour);
    for (int i = 0; i < 4; ++i) {
        m_vertices[i] = {xs[i], ys[i], 0.0f, colour, 0.0f, 0.0f};
    }
    // The loop above zeroed the texture coordinates, so they are written again from m_uv.
    SetUV(0, m_uv[0], m_uv[1], m_uv[2], m_uv[3]);
}

// Only the pointer is stored, so the data and its vertices must stay alive until the next Draw.
void CSpriteQuad::QueueDraw(uint32_t kind, const AnimQuadOpData* data)
{
    if (data == nullptr) {
        return;
    }
    // An empty queue uses the built-in entry, so a single operation needs no allocation.
    Op* op = &m_first;
    if (m_pHead) {
        op = static_cast<Op*>(Anim_ObjectAlloc(sizeof(Op)));
        if (op == nullptr) {
            return; // lost; the queue keeps its old tail
        }
    }
    *op = {kind, data, nullptr};
    if (m_pTail) {
        m_pTail->next = op;
    } else {
        m_pHead = op;
    }
    m_pTail = op;
}

// State, texture, mode, flags, the vertices with the node matrix (or none), end.
void CSpriteQuad::DrawOp(int32_t mode, bool textured, int32_t index, const AnimDrawVertex* v, int32_t count,
                         int32_t stripLength, bool useMatrix)
{
    AnimDraw_SetMode(mode);
    if (textured) {
        AnimDraw_SetTexture(m_pTexture, index);
    }
    AnimDraw_SetBlendType(m_drawMode);
    AnimDraw_Begin(m_renderFlags);
    // SPRITE_RF_NO_MATRIX wins over the caller's useMatrix.
    const AnimMatrix* m = useMatrix && !(m_renderFlags & SPRITE_RF_NO_MATRIX) ? &m_matrix : nullptr;
    if (stripLength > 0) {
        AnimDraw_Strips(v, count, stripLength, m);
    } else {
        AnimDraw_Strip(v, count, m);
    }
    AnimDraw_End();
}

void CSpriteQuad::DrawQuad()
{
    if (m_pTexture == nullptr) {
        return;
    }
    const uint32_t colour = Anim_PackColour(m_colour);
    for (AnimDrawVertex& v : m_vertices) {
        v.colour = colour;
    }
    DrawOp(0, true, m_textureIndex, m_vertices, 4, 0, true);
}

void CSpriteQuad::DrawOp0(const AnimQuadOpData* d)
{
    if (m_pTexture) {
        DrawOp(0, true, m_textureIndex, d->vertices, d->count, d->stripLength, true);
    }
}

void CSpriteQuad::DrawOp2(const AnimQuadOpData* d)
{
    if (m_pTexture) {
        m_lastIndex = d->textureIndex == -1 ? m_textureIndex : d->textureIndex;
        DrawOp(2, true, m_lastIndex, d->vertices, d->count, d->stripLength, d->useMatrix != 0);
    }
}

void CSpriteQuad::DrawOp1(const AnimQuadOpData* d)
{
    if (m_pTexture) {
        DrawOp(1, true, m_textureIndex, d->vertices, d->count, d->stripLength, true);
    }
}

void CSpriteQuad::DrawOp4(const AnimQuadOpData* d)
{
    if (m_pTexture) {
        DrawOp(10, true, m_textureIndex, d->vertices, d->count, d->stripLength, true);
    }
}

void CSpriteQuad::DrawOp3(const AnimQuadOpData* d)
{
    // No texture is set for this kind, yet a queued one still needs an attached texture, because
    // Draw tests for it before dispatching.
    DrawOp(6, false, -1, d->vertices, d->count, d->stripLength, true);
}

void CSpriteQuad::RunQueuedOp(uint32_t kind, const AnimQuadOpData* data)
{
    switch (kind) {
    case 0: DrawOp0(data); break;
    case 1: DrawOp1(data); break;
    case 2: DrawOp2(data); break;
    case 3: DrawOp3(data); break;
    case 4: DrawOp4(data); break;
    default: break;
    }
}

void CSpriteQuad::Draw(uint32_t)
{
    if (!(m_renderFlags & SPRITE_RF_NO_QUAD)) {
        DrawQuad();
    }
    for (Op* op = m_pHead; op;) {
        // The link is read before the entry is freed.
        Op* next = op->next;
        if (op->data && m_pTexture) {
            RunQueuedOp(op->kind, op->data);
        }
        if (op != &m_first) {
            Anim_ObjectFree(op);
        }
        op = next;
    }
    m_pHead = m_pTail = nullptr;
    // The index chosen by a kind 2 operation holds only while the queue is being drawn.
    m_lastIndex = -1;
}
