// spriteplayer.h -- CSpritePlayer: plays one sprite scene against one cell chart
//
// The player numbers the nodes of all layouts one after another as its elements (a layout's first
// element is its layout base). Value records are indexed by element; state records, which the
// drawing code walks, by layout base + the index of the part the element's node shows.
//
//   player.SetCellChart(chart); player.SetAnimation(scene); player.SetLoop(1); player.BindElements();
//   each frame: SetClip/SetFrame as wanted, Advance(dt), Evaluate(0), draw from GetElementState(i)
//
// The scene and the chart are borrowed and must outlive the player's use of them.
#pragma once

#include <cstdint>

#include "anim/sprite/cellchart.h"
#include "anim/sprite/spritescene.h"

struct SpritePoint {
    float x, y;
};

struct SpriteElementValues {
    float x, y;             // position
    float originX, originY; // the element's origin in sprite space
    float scaleX, scaleY;
    float rotation;  // degrees
    uint32_t colour; // packed: bytes red, green, blue, alpha
    uint32_t cornerColour[4];
    int32_t hide;    // non-zero hides the element
    int32_t texture; // texture index in the cell chart
    SpriteRect cell;
    int32_t user[3];
};
static_assert(sizeof(SpriteElementValues) == 84, "21 words");

struct SpriteElementState {
    uint8_t present; // evaluated at least once since the animation was set
    uint8_t visible;
    SpritePoint corner[4]; // 0 top left, 1 bottom left, 2 top right, 3 bottom right
    uint32_t colour;
    uint32_t cornerColour[4];
    int32_t texture; // -1 none
    SpriteRect cell;
    int32_t drawFlags;
};

class CSpritePlayer {
public:
    CSpritePlayer() = default;
    virtual ~CSpritePlayer();
    CSpritePlayer(const CSpritePlayer&) = delete;
    CSpritePlayer& operator=(const CSpritePlayer&) = delete;

    // Advances the frame by speed x dt and wraps or stops it at the clip's ends.
    virtual void Advance(float dt);
    // Evaluates every layout at the current clip and frame into the records; 1, or 0 (nothing
    // written) without animation, chart or records, or with a clip index out of range. force
    // (non-zero) evaluates the top-level elements even when hidden.
    virtual int32_t Evaluate(int32_t force);

    // Binds a scene and sizes the element records (zeroed); null releases them.
    void SetAnimation(const CSpriteScene* scene);
    const CSpriteScene* GetAnimation() const { return m_pAnim; }
    void SetCellChart(const CCellChart* chart) { m_pChart = chart; }
    const CCellChart* GetCellChart() const { return m_pChart; }
    // Fills part indices and value records from the scene and the chart; false without either or
    // without records.
    bool BindElements();
    // Binds the nodes of one layout at the current layout base.
    bool BindLayout(const CSpriteLayout* layout);
    void AllocateElements(int32_t n);
    void ReleaseElements();
    // Evaluates node i, its next siblings and their descendants at the current layout base; false
    // only without a current clip.
    bool EvaluateNode(const CSpriteLayout* layout, int32_t i, int32_t force);
    bool EvaluateLayout(const CSpriteLayout* layout, int32_t i, int32_t force);

    void SetClip(int32_t clip) { m_iClip = clip; }
    int32_t GetClip() const { return m_iClip; }
    void SetFrame(float frame) { m_fFrame = frame; }
    float GetFrame() const { return m_fFrame; }
    void SetSpeed(float speed) { m_fSpeed = speed; }
    float GetSpeed() const { return m_fSpeed; }
    // Looping on plays endlessly (loop count -1); off plays once more (count 1).
    void SetLoop(int32_t flag)
    {
        m_bLoop = flag != 0;
        m_iLoopCount = flag != 0 ? -1 : 1;
    }
    uint8_t GetLoop() const { return m_bLoop; }
    // n > 1 plays the clip n times in all, n < 0 endlessly; 0 and 1 make the current play the last.
    void SetLoopCount(int32_t n)
    {
        m_iLoopCount = n;
        m_bLoop = n < 0 || n > 1;
    }
    int32_t GetLoopCount() const { return m_iLoopCount; }
    void SetSkipHidden(int32_t flag) { m_bSkipHidden = flag != 0; }
    uint8_t GetSkipHidden() const { return m_bSkipHidden; }
    int32_t GetElementCount() const { return m_iCount; }
    // Records of element i; null outside 0 ... count - 1.
    SpriteElementValues* GetElementValues(int32_t i) const { return InRange(i) ? &m_pValues[i] : nullptr; }
    SpriteElementState* GetElementState(int32_t i) const { return InRange(i) ? &m_pState[i] : nullptr; }

private:
    bool InRange(int32_t i) const { return m_pState != nullptr && i >= 0 && i < m_iCount; }
    // The element of node i of the walk's layout, marked visited; null outside the node list or
    // the records, or when the walk reached it before.
    const CSpriteNode* Visit(const CSpriteLayout* layout, int32_t i);
    void EvaluateElement(const CSpriteLayout* layout, const CSpriteClip* clip, int32_t i, const CSpriteNode* node,
                         bool force);

    SpriteElementState* m_pState = nullptr;
    SpriteElementValues* m_pValues = nullptr;
    int32_t* m_pPart = nullptr; // per element: its node's part index in the layout, -1 none
    int32_t m_iCount = 0;
    int32_t m_iClip = 0;
    int32_t m_iLoopCount = 1;
    const CSpriteScene* m_pAnim = nullptr;
    const CCellChart* m_pChart = nullptr;
    float m_fFrame = 0.0f;
    int32_t m_iLayoutBase = 0;
    float m_fSpeed = 1.0f;
    uint8_t m_bLoop = 0;
    uint8_t m_bSkipHidden = 1;
    uint8_t m_bNoRotation = 0; // some node does not inherit rotation
    uint8_t m_bNoScale = 0;    // some node does not inherit scale
    // The walk's own bookkeeping, sized with the records: a visited mark per element (so links
    // that do not form a tree end a level instead of looping) and the sibling to resume at per
    // level (so a deep tree needs no deep recursion).
    uint8_t* m_pVisited = nullptr;
    int32_t* m_pResume = nullptr;
};
