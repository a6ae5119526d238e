// spriteeval.cpp -- element evaluation: walks each layout's node tree on the transform stack and
// turns the current clip at the current frame into value and state records
#include "anim/sprite/spriteplayer.h"

#include <algorithm>
#include <cstring>

#include "anim/sprite/spritexform.h"

namespace {

// m0, m1, m3, m4: the 2 x 2 part of a 3 x 3 matrix.
constexpr int32_t kLinear[4] = {0, 1, 3, 4};

// Copies the turn and scale only. Elements 2 and 5, which hold the translation, stay as they are,
// so an element can drop an inherited rotation without losing its place.
void CopyLinear(float* to, const float* from)
{
    for (int32_t i : kLinear) {
        to[i] = from[i];
    }
}

// Sets turn and scale to identity and keeps the translation.
void ResetLinear(float* m)
{
    static const float kIdentity[9] = {1, 0, 0, 0, 1, 0, 0, 0, 1};
    CopyLinear(m, kIdentity);
}

} // namespace

// Returns 0 and leaves the records untouched when the scene, chart, records or current clip are
// missing, otherwise 1.
int32_t CSpritePlayer::Evaluate(int32_t force)
{
    if (m_pAnim == nullptr || m_pChart == nullptr || m_pState == nullptr ||
        SpriteScene_GetClip(m_pAnim, m_iClip) == nullptr) {
        return 0;
    }
    // The base is the number of nodes in the layouts before the current one. It must advance
    // exactly as in BindElements, or nodes would use each other's records: after a layout of 3
    // nodes, node 1 of the next is element 4.
    m_iLayoutBase = 0;
    // The marks were collected by BindLayout and tell whether some node drops its parent's
    // rotation or scale. They are set before the walk because EvaluateElement takes the separate
    // rotation and scale parts from the stack for such nodes.
    SpriteXform_SetMarks(m_bNoRotation, m_bNoScale);
    for (int32_t i = 0; i < SpriteScene_GetLayoutCount(m_pAnim); i++) {
        const CSpriteLayout* layout = SpriteScene_GetLayout(m_pAnim, i);
        if (layout == nullptr) {
            continue;
        }
        SpriteXformStack_Reset(&g_SpriteXformStack);
        EvaluateNode(layout, 0, force);
        m_iLayoutBase += layout->m_Nodes.m_iCount;
    }
    return 1;
}

// Starts at node i and goes on through its next siblings. Unlike Evaluate it resets neither the
// transform stack nor the layout base, so it works on whatever they hold.
bool CSpritePlayer::EvaluateLayout(const CSpriteLayout* layout, int32_t i, int32_t force)
{
    return EvaluateNode(layout, i, force);
}

// Hands out each node at most once per walk. Null for a bad index, an element outside the records
// or a node already seen ends the current level, which is what makes the walk finish on links that
// form a loop.
const CSpriteNode* CSpritePlayer::Visit(const CSpriteLayout* layout, int32_t i)
{
    const CSpriteNode* node = SpriteNodeList_Get(&layout->m_Nodes, i);
    // Summed in 64 bits so that a large base plus a bad link cannot overflow before the range
    // check.
    const int64_t e = int64_t(m_iLayoutBase) + i;
    if (node == nullptr || e < 0 || e >= m_iCount || m_pVisited[e]) {
        return nullptr;
    }
    m_pVisited[e] = 1;
    return node;
}

// Returns false only when there is no current clip; a null layout or an empty set of records
// counts as done.
bool CSpritePlayer::EvaluateNode(const CSpriteLayout* layout, int32_t i, int32_t force)
{
    const CSpriteClip* clip = m_pAnim != nullptr ? SpriteScene_GetClip(m_pAnim, m_iClip) : nullptr;
    if (clip == nullptr) {
        return false;
    }
    if (layout == nullptr || m_iCount <= 0) {
        return true;
    }
    // The layout's elements that lie inside the records start unvisited.
    const int64_t first = m_iLayoutBase > 0 ? m_iLayoutBase : 0;
    const int64_t end = std::min<int64_t>(int64_t(m_iLayoutBase) + layout->m_Nodes.m_iCount, m_iCount);
    if (end > first) {
        memset(m_pVisited + first, 0, size_t(end - first));
    }
    // Depth-first in the order of the recursive definition: a node, then its children one level
    // down (with force off and the transform pushed), then its next siblings. Each level keeps the
    // sibling to resume at; levels never outnumber the nodes visited, which fit the records.
    CSpriteXformStack* stack = &g_SpriteXformStack;
    int32_t depth = 0;
    for (;;) {
        while (const CSpriteNode* node = Visit(layout, i)) {
            // Force reaches the nodes of the starting level, siblings included, but none of their
            // children.
            EvaluateElement(layout, clip, i, node, depth == 0 && force != 0);
            // The layout's own stretch of m_pResume serves as the walk's stack, so deep chains use
            // no call stack.
            const int64_t slot = first + depth;
            if (node->m_iChild >= 0 && slot < m_iCount) {
                SpriteXformStack_Push(stack);
                m_pResume[slot] = node->m_iSibling;
                depth++;
                i = node->m_iChild;
            } else {
                i = node->m_iSibling;
            }
        }
        if (depth == 0) {
            return true;
        }
        SpriteXformStack_Pop(stack);
        depth--;
        i = m_pResume[first + depth];
    }
}

// Values are stored by node and states by part: a node whose part is third in the list writes the
// layout's third state record.
void CSpritePlayer::EvaluateElement(const CSpriteLayout* layout, const CSpriteClip* clip, int32_t i,
                                    const CSpriteNode* node, bool force)
{
    const int32_t e = m_iLayoutBase + i;
    const int32_t k = m_pPart[e];
    const CSpritePart* part = SpritePartList_Get(&layout->m_Parts, k);
    const CElementAnim* found = SpriteClip_FindElementAnim(clip, node->m_iId);
    const int64_t slot = int64_t(m_iLayoutBase) + k;
    // A node without part or animation, or whose part slot lies outside the records, changes
    // nothing: its children start from the parent's transform.
    if (part == nullptr || found == nullptr || slot < 0 || slot >= m_iCount) {
        return;
    }
    const CElementTracks* anim = &found->Tracks();
    SpriteElementValues& v = m_pValues[e];
    SpriteElementState& s = m_pState[slot];
    const float t = m_fFrame;
    const int32_t flags = node->m_iFlags;

    s.present = 1;
    // The hide track goes first because it decides whether the other tracks are evaluated. A
    // hidden element that is skipped keeps its earlier values.
    IntTrack_Evaluate(&anim->m_Hide, &v.hide, t);
    s.visible = v.hide == 0;
    const bool evaluate = s.visible || force || !m_bSkipHidden;
    if (evaluate) {
        FloatTrack_Evaluate(&anim->m_PosX, &v.x, t);
        FloatTrack_Evaluate(&anim->m_PosY, &v.y, t);
        FloatTrack_Evaluate(&anim->m_ScaleX, &v.scaleX, t);
        FloatTrack_Evaluate(&anim->m_ScaleY, &v.scaleY, t);
        FloatTrack_Evaluate(&anim->m_Rotation, &v.rotation, t);
        // The origin is transformed in place further down, so it must restart at zero or it would
        // drift with every evaluation.
        v.originX = v.originY = 0.0f;
        ColorTrack_Evaluate(&anim->m_Color, &v.colour, t);
        for (int32_t c = 0; c < 4; c++) {
            ColorTrack_Evaluate(&anim->m_Corner[c], &v.cornerColour[c], t);
        }
        // Inherited colour is multiplied into the state copies only. The value record keeps the
        // element's own colours, so a track without keys does not darken them again on the next
        // call.
        s.colour = v.colour;
        memcpy(s.cornerColour, v.cornerColour, sizeof(s.cornerColour));
        for (int32_t u = 0; u < 3; u++) {
            IntTrack_Evaluate(&anim->m_User[u], &v.user[u], t);
        }
        if (part->m_iKind == kSpritePartQuad) {
            CellTrack_Evaluate(&anim->m_Cell, &v.cell, &v.texture, m_pChart, &part->m_CellRefs, t);
            s.texture = v.texture;
            s.cell = v.cell;
        }
    }

    // Starts again from the parent's transform, so nothing a previous sibling did carries over.
    SpriteXformStack_LoadParent(&g_SpriteXformStack);
    SpriteXform* cur = SpriteXformStack_Current(&g_SpriteXformStack);
    if (evaluate) {
        // Applied while the parent's rotation and scale are still in place, so the offset follows
        // the parent even if the flags drop both below. Under a parent at (100, 50), turned 90
        // degrees and scaled by 2, an offset of (10, 0) lands at (100, 30).
        if (flags & kSpriteNodeRelative) {
            SpriteXform_Translate(&g_SpriteXformStack, v.x, v.y);
        }
        s.colour = v.colour;
        if ((flags & kSpriteNodeInheritColor) && cur->colour != kSpriteWhite) {
            SpriteColor_Multiply(&s.colour, s.colour, cur->colour);
        }
        cur->colour = s.colour;
    }

    uint8_t inherited = 1;
    if (flags & kSpriteNodeInheritVisible) {
        inherited = cur->visible;
    } else {
        cur->visible = 1;
    }
    // Without the inherit flag a shown child stays visible under a hidden parent. The result is
    // stored in the transform too, where this element's children find it.
    s.visible = s.visible && inherited;
    cur->visible = s.visible;

    if (!(s.visible || force || !m_bSkipHidden)) {
        return;
    }
    // Drop the inherited rotation and/or scale by putting back the part that is kept.
    if (!(flags & kSpriteNodeInheritRotation)) {
        CopyLinear(cur->full, cur->scale);
        ResetLinear(cur->rotation);
    }
    // With both dropped, this reset replaces the scale that the step above copied into the full
    // matrix.
    if (!(flags & kSpriteNodeInheritScale)) {
        if (flags & kSpriteNodeInheritRotation) {
            CopyLinear(cur->full, cur->rotation);
        } else {
            ResetLinear(cur->full);
        }
        ResetLinear(cur->scale);
    }
    // An absolute node takes its position as it stands, replacing the inherited translation.
    if (!(flags & kSpriteNodeRelative)) {
        cur->full[2] = v.x;
        cur->full[5] = v.y;
    }
    // Rotation comes before scale; swapping them would skew a turned element whose two scales
    // differ.
    SpriteXform_Rotate(&g_SpriteXformStack, v.rotation);
    SpriteXform_Scale(&g_SpriteXformStack, v.scaleX, v.scaleY);
    float origin[2] = {v.originX, v.originY};
    SpriteXform_TransformPoint(origin, cur);
    v.originX = origin[0];
    v.originY = origin[1];

    // Only the state record is hidden here, after the transform took its own visibility, so
    // children of a part that draws nothing can still show.
    if (part->m_iKind != kSpritePartQuad || !(part->m_bVisible || force)) {
        s.visible = 0;
        return;
    }
    const float px = node->m_fPivot[0];
    const float py = node->m_fPivot[1];
    const float w = float(part->m_iWidth);
    const float h = float(part->m_iHeight);
    // Corners relative to the pivot, with y running faster than x: 64 x 32 around (32, 16) gives
    // (-32, -16), (-32, 16), (32, -16), (32, 16).
    const SpritePoint corners[4] = {{-px, -py}, {-px, h - py}, {w - px, -py}, {w - px, h - py}};
    s.drawFlags = part->m_iDrawFlags;
    if (s.colour != kSpriteWhite) {
        for (uint32_t& c : s.cornerColour) {
            SpriteColor_Multiply(&c, c, s.colour);
        }
    }
    for (int32_t c = 0; c < 4; c++) {
        float p[2] = {corners[c].x, corners[c].y};
        SpriteXform_TransformPoint(p, cur);
        s.corner[c] = {p[0], p[1]};
    }
}
