// spriteplayer.cpp -- the sprite player's records, binding and frame advance (evaluation:
// spriteeval.cpp)
#include "anim/sprite/spriteplayer.h"

#include <cstring>
#include <new>

#include "anim/sprite/internal/framewrap.h"

CSpritePlayer::~CSpritePlayer() { ReleaseElements(); }

// Keeps the pointer without copying the scene, which must therefore outlive its use here. The new
// records show no parts until BindElements runs, and the chart has to be set before that.
void CSpritePlayer::SetAnimation(const CSpriteScene* scene)
{
    m_pAnim = scene;
    if (scene == nullptr) {
        ReleaseElements();
        return;
    }
    // Summed in 64 bits; a total beyond 32 bits allocates nothing, and Evaluate then returns 0.
    int64_t n = 0;
    for (int32_t i = 0; i < SpriteScene_GetLayoutCount(scene); i++) {
        const CSpriteLayout* layout = SpriteScene_GetLayout(scene, i);
        if (layout != nullptr && layout->m_Nodes.m_iCount > 0) {
            n += layout->m_Nodes.m_iCount;
        }
    }
    AllocateElements(n <= INT32_MAX ? int32_t(n) : 0);
}

// All or nothing: if one array cannot be allocated, all are released and the count stays 0. The
// count is set last, so it never promises records that do not exist.
void CSpritePlayer::AllocateElements(int32_t n)
{
    ReleaseElements();
    if (n <= 0) {
        return;
    }
    m_pState = new (std::nothrow) SpriteElementState[n];
    m_pValues = new (std::nothrow) SpriteElementValues[n];
    m_pPart = new (std::nothrow) int32_t[n];
    m_pVisited = new (std::nothrow) uint8_t[n];
    m_pResume = new (std::nothrow) int32_t[n];
    if (!m_pState || !m_pValues || !m_pPart || !m_pVisited || !m_pResume) {
        ReleaseElements();
        return;
    }
    // The visited and resume arrays are left unfilled, since EvaluateNode clears the first and
    // writes each resume slot before reading it.
    memset(m_pState, 0, sizeof(SpriteElementState) * size_t(n));
    memset(m_pValues, 0, sizeof(SpriteElementValues) * size_t(n));
    // Elements show no part until they are bound.
    for (int32_t i = 0; i < n; i++) {
        m_pPart[i] = -1;
    }
    m_iCount = n;
}

// Clearing the pointers makes a second call harmless, as happens when the destructor follows
// SetAnimation with null.
void CSpritePlayer::ReleaseElements()
{
    delete[] m_pState;
    delete[] m_pValues;
    delete[] m_pPart;
    delete[] m_pVisited;
    delete[] m_pResume;
    m_pState = nullptr;
    m_pValues = nullptr;
    m_pPart = nullptr;
    m_pVisited = nullptr;
    m_pResume = nullptr;
    m_iCount = 0;
}

bool CSpritePlayer::BindElements()
{
    if (m_pAnim == nullptr || m_pChart == nullptr || m_pState == nullptr) {
        return false;
    }
    m_iLayoutBase = 0;
    // Cleared once for the whole scene, because BindLayout only ever sets them and one node in any
    // layout is enough.
    m_bNoRotation = 0;
    m_bNoScale = 0;
    for (int32_t i = 0; i < SpriteScene_GetLayoutCount(m_pAnim); i++) {
        const CSpriteLayout* layout = SpriteScene_GetLayout(m_pAnim, i);
        if (layout == nullptr) {
            continue;
        }
        BindLayout(layout);
        m_iLayoutBase += layout->m_Nodes.m_iCount;
    }
    return true;
}

bool CSpritePlayer::BindLayout(const CSpriteLayout* layout)
{
    for (int32_t j = 0; j < layout->m_Nodes.m_iCount; j++) {
        const CSpriteNode* node = SpriteNodeList_Get(&layout->m_Nodes, j);
        const int64_t e = int64_t(m_iLayoutBase) + j;
        if (node == nullptr || e < 0 || e >= m_iCount) {
            continue;
        }
        const int32_t k = SpritePartList_FindIndex(&layout->m_Parts, node->m_iPartId);
        const CSpritePart* part = SpritePartList_Get(&layout->m_Parts, k);
        m_pPart[e] = k;
        // These are the starting values. A track with keys overwrites them during evaluation, and
        // one without keys leaves them in force.
        SpriteElementValues& v = m_pValues[e];
        v.x = node->m_fPos[0];
        v.y = node->m_fPos[1];
        v.scaleX = node->m_fScale[0];
        v.scaleY = node->m_fScale[1];
        v.rotation = node->m_fRotation;
        memcpy(v.user, node->m_iUser, sizeof(v.user));
        v.hide = 0;
        if (part != nullptr) {
            v.colour = part->m_uColor;
            memcpy(v.cornerColour, part->m_uCorner, sizeof(v.cornerColour));
            v.texture = part->m_iTexture;
            const CCellTexture* texture = CellChart_GetCellTexture(m_pChart, part->m_iTexture);
            if (part->m_iTexture >= 0 && part->m_iCell >= 0 && texture != nullptr) {
                v.cell = *CellTexture_GetCellRect(texture, part->m_iCell);
            }
        }
        if (!(node->m_iFlags & kSpriteNodeInheritRotation)) {
            m_bNoRotation = 1;
        }
        if (!(node->m_iFlags & kSpriteNodeInheritScale)) {
            m_bNoScale = 1;
        }
    }
    return true;
}

void CSpritePlayer::Advance(float dt)
{
    if (m_pAnim == nullptr) {
        return;
    }
    m_fFrame = m_fFrame + m_fSpeed * dt;
    const CSpriteClip* clip = SpriteScene_GetClip(m_pAnim, m_iClip);
    if (clip == nullptr) {
        return;
    }
    // The length is the end position itself: playing forward stops on it, playing backward stops
    // on 0.
    const int32_t length = SpriteClip_GetLength(clip);
    // One wrap (and one count) per call, whatever the step; the last play stops at an end.
    auto atEnd = [&](float stop) {
        // A negative count loops without end. A count of 3 wraps twice, going to 2 and then 1, and
        // the third arrival at an end stops and clears the loop flag.
        if (m_bLoop && m_iLoopCount < 0) {
            m_fFrame = SpriteFrame_Wrap(m_fFrame, length);
        } else if (m_bLoop && m_iLoopCount > 1) {
            m_iLoopCount--;
            m_fFrame = SpriteFrame_Wrap(m_fFrame, length);
        } else {
            m_fFrame = stop;
            m_iLoopCount = 0;
            m_bLoop = 0;
        }
    };
    // Reaching the length counts as the end, while frame 0 does not: backward play must go below
    // it.
    if (m_fFrame >= float(length)) {
        atEnd(float(length));
    }
    if (m_fFrame < 0.0f) {
        atEnd(0.0f);
    }
}
