// spritequad.h -- CSpriteQuad, the textured quadrilateral node 2D layers draw through, with a
// queue of further draw operations that modules hand it between two draws
#pragma once

#include <cstdint>

#include "anim/core/spritebase.h"
#include "anim/draw/animdraw.h"

// What a module hands a quad to draw: vertices, their count, a strip length (0: one strip), and
// for kind 2 a texture index (-1: the quad's own) and whether the node matrix applies.
struct AnimQuadOpData {
    const AnimDrawVertex* vertices;
    int32_t count;
    int32_t stripLength;
    int32_t textureIndex;
    int32_t useMatrix;
};

class CSpriteQuad : public CSpriteBase {
public:
    CSpriteQuad();
    ~CSpriteQuad() override;

    int32_t AttachResource(CAnimResource* texture) override;
    float GetCameraDistance(const CAnimCamera* camera) override;
    float GetViewDepth(const CAnimCamera* camera) override;
    void Draw(uint32_t flags) override;
    void SetUVOffset(uint32_t, float u, float v) override;
    void SetUV(uint32_t, float left, float top, float right, float bottom) override;
    void Offset(uint32_t, float dx, float dy) override;
    void OffsetEdges(uint32_t, float dLeft, float dTop, float dRight, float dBottom) override;
    CAnimResource* GetTexture() override { return m_pTexture; }
    void SetTextureIndex(int32_t i) override { m_textureIndex = i; }
    int32_t GetTextureIndex() override { return m_textureIndex; }
    virtual void DrawOp0(const AnimQuadOpData* data);
    virtual void DrawOp2(const AnimQuadOpData* data);
    virtual void DrawOp1(const AnimQuadOpData* data);
    virtual void DrawOp4(const AnimQuadOpData* data);
    virtual void DrawOp3(const AnimQuadOpData* data);
    virtual void DrawQuad();

    // Kinds 0-4; drawn in order at the next Draw, then forgotten.
    void QueueDraw(uint32_t kind, const AnimQuadOpData* data);
    // One queued draw of its kind (others are ignored).
    void RunQueuedOp(uint32_t kind, const AnimQuadOpData* data);
    // The vertices again from the half size, the uv rectangle and the colour.
    void Rebuild();

    struct Op {
        uint32_t kind;
        const AnimQuadOpData* data;
        Op* next;
    };
    Op m_first = {0, nullptr, nullptr};
    Op* m_pHead = nullptr;
    Op* m_pTail = nullptr;
    CAnimResource* m_pTexture = nullptr;
    int32_t m_textureIndex = 0;
    float m_uv[4] = {0, 0, 1, 1};
    AnimDrawVertex m_vertices[4];
    float m_halfSize[2] = {10, 10};
    int32_t m_lastIndex = -1;
    int32_t m_reserved[2] = {-1, -1};
    uint32_t m_word = 0;

private:
    void DrawOp(int32_t mode, bool textured, int32_t index, const AnimDrawVertex* v, int32_t count, int32_t stripLength,
                bool useMatrix);
};

constexpr uint32_t ANIM_TAG_SBPM_QUAD = VqTag("SBPM");
