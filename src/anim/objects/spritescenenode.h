// spritescenenode.h -- sprite-layout scenes on scene nodes: the 'DBLK' resources (a sprite scene
// "SCNE", a cell chart "TEXC"), the node of object kind 4 that binds them with a texture, and the
// scene sprite player that draws the elements as screen-space quads
//
// The game registers AnimDataBlockRes_Create for kind 'DBLK' and AnimSpriteSceneNode_Create for
// node type 4 at start-up.
#pragma once

#include <cstdint>

#include "anim/core/spritebase.h"
#include "anim/sprite/spriteplayer.h"

struct jbTexList;

constexpr uint32_t ANIM_KIND_DBLK = AnimKind("DBLK");
constexpr uint32_t ANIM_KIND_SCNE = AnimKind("SCNE");
constexpr uint32_t ANIM_KIND_TEXC = AnimKind("TEXC");
constexpr uint32_t ANIM_TAG_SCNE = VqTag("SCNE");
constexpr uint32_t ANIM_TAG_TEXC = VqTag("TEXC");

// A sprite scene read from its block. Load: 1, or 0 when the block does not open or read.
class CAnimSceneListResource : public CAnimResource {
public:
    ~CAnimSceneListResource() override;
    uint32_t GetKind() const override { return ANIM_KIND_SCNE; }
    int32_t Load(const void* record) override;
    uint32_t m_word = 0;
    CSpriteScene* m_pScene = nullptr; // owned
};

// A cell chart read from its block, and the texture list its cells are cut from (the chart's
// texture word: the sprite library's chart has none of its own).
class CAnimCellChartResource : public CAnimResource {
public:
    ~CAnimCellChartResource() override;
    uint32_t GetKind() const override { return ANIM_KIND_TEXC; }
    int32_t Load(const void* record) override;
    const jbTexList* m_pTexList = nullptr;
    CCellChart* m_pChart = nullptr; // owned
};

// Kind 'DBLK': by the block's name, a scene or a chart resource; null for other names.
CAnimResource* AnimDataBlockRes_Create(const void* record);
uint32_t AnimDataBlockRes_Kind();

struct AnimSceneSlot {
    int32_t id;
    uint32_t words[3];
};

// The scene sprite player: a CSpritePlayer that draws its elements as screen quads.
class CAnimScenePlayer : public CSpritePlayer {
public:
    CAnimScenePlayer();
    // Draws every element of the current clip; the number of elements (shown or not). Flag non-zero
    // places corners at (0.1 x, -0.1 y).
    virtual int32_t Draw(int32_t flag, const AnimMatrix* matrix);

    void Setup(const CCellChart* chart, const CSpriteScene* scene, int32_t loop, float speed, int32_t priority);
    void SetCellChartOf(const CCellChart* chart);
    void SetAnimationOf(const CSpriteScene* scene);
    // The texture list the elements select from: a list of the player's own, or a word it follows.
    void SetTexList(const jbTexList* list);
    void FollowTexList(const jbTexList* const* word) { m_ppTexList = word ? word : &m_pOwnList; }
    const jbTexList* GetTexList() const { return *m_ppTexList; }

    void SetMirrorX(int32_t on) { m_mirrorX = on; }
    void SetMirrorY(int32_t on) { m_mirrorY = on; }
    int32_t GetMirrorX() const { return m_mirrorX; }
    int32_t GetMirrorY() const { return m_mirrorY; }
    void SetColor(const float rgba[4]);
    void GetColor(float rgba[4]) const;
    void SetRed(float v) { m_colour[0] = v; }
    void SetGreen(float v) { m_colour[1] = v; }
    void SetBlue(float v) { m_colour[2] = v; }
    void SetAlpha(float v) { m_colour[3] = v; }
    float GetRed() const { return m_colour[0]; }
    float GetGreen() const { return m_colour[1]; }
    float GetBlue() const { return m_colour[2]; }
    float GetAlpha() const { return m_colour[3]; }
    void SetBlendType(int32_t type) { m_blendType = type; }
    int32_t GetBlendType() const { return m_blendType; }
    void SetPriority(int32_t p) { m_priority = p; }
    int32_t GetPriority() const { return m_priority; }
    uint32_t GetFlags() const { return m_flags; }
    void SetFlagBits(uint32_t bits) { m_flags |= bits; }
    void ClearFlagBits(uint32_t bits) { m_flags &= ~bits; }
    void SetSlot(int32_t i, const AnimSceneSlot& slot);
    void ClearSlot(int32_t i);
    const AnimSceneSlot* GetSlot(int32_t i) const { return i >= 0 && i < 4 ? &m_slots[i] : nullptr; }
    void QueueClip(int32_t clip);
    void ClearQueuedClip() { m_queuedClip = -1; }
    int32_t GetQueuedClip() const { return m_queuedClip; }
    void AdvanceQueued(float dt);
    void JumpToClipEnd();
    // The end frame of the current clip, -1 without an animation.
    float ClipEnd() const;

private:
    void SwitchToQueued();

    int32_t m_mirrorX = 0;
    int32_t m_mirrorY = 0;
    float m_colour[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    int32_t m_blendType = 3;
    uint32_t m_flags = 0;
    int32_t m_priority = 5000;
    int32_t m_queuedClip = -1;
    const CCellChart* m_pChartOf = nullptr;
    const CSpriteScene* m_pSceneOf = nullptr;
    AnimSceneSlot m_slots[4];
    const jbTexList* m_pOwnList = nullptr;
    const jbTexList* const* m_ppTexList = &m_pOwnList;
};

constexpr uint32_t ANIMSCENE_USE_BLEND_TYPE = 0x1;

// Node type 4: a sprite scene, its cell chart and their texture; the player is made once all three
// are there.
class CAnimSpriteSceneNode : public CSpriteBase {
public:
    ~CAnimSpriteSceneNode() override;
    int32_t AttachResource(CAnimResource* resource) override; // 1 always
    void Draw(uint32_t kind) override;
    void SetFrame(float frame) override;
    void SetPartFrame(int32_t part, float frame) override;
    void ShowClipEnd(int32_t clip) override;
    float GetEndFrame() const override;

    CAnimScenePlayer* m_pPlayer = nullptr; // owned
    const CCellChart* m_pChart = nullptr;
    const CSpriteScene* m_pScene = nullptr;
    CAnimCellChartResource* m_pChartRes = nullptr;
};

CSpriteBase* AnimSpriteSceneNode_Create(const struct AnimNodeRecord* record);
uint32_t AnimSpriteSceneNode_Kind();
