// spritebase.h -- CSpriteBase, the node every element of a playing layer draws through: working
// matrix, colours, render settings and the 33 operations node types fill in
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"
#include "anim/draw/animmath.h"

class CAnimCamera;

// Render flags of a node (m_renderFlags).
constexpr uint32_t SPRITE_RF_RENDER_OPTION = 0x4; // the element's render option
constexpr uint32_t SPRITE_RF_TRANSLUCENT = 0x8;
constexpr uint32_t SPRITE_RF_NO_QUAD = 0x20000;   // a quad node does not draw its own quad
constexpr uint32_t SPRITE_RF_NO_MATRIX = 0x40000; // drawn without the node matrix

constexpr uint32_t ANIM_TAG_SPSB = VqTag("SPSB");

class CSpriteBase : public CAnimObject {
public:
    CSpriteBase();
    ~CSpriteBase() override = default;

    // Slots in table order; the base answers with the defaults below. Node types give the
    // type-specific slots their meaning.
    virtual int32_t AttachResource(CAnimResource* resource) = 0;
    virtual float GetCameraDistance(const CAnimCamera* camera); // -1
    virtual float GetDistanceSq(const AnimVec* point);          // to the node's position
    virtual float GetViewDepth(const CAnimCamera* camera);      // -1
    // Part matrices: the base writes the identity and answers 0.
    virtual int32_t GetPartMatrix(AnimMatrix* out, int32_t part);
    virtual int32_t GetPartWorldMatrix(AnimMatrix* out, const AnimMatrix* parent, int32_t part);
    virtual int32_t GetPartMatrixByName(AnimMatrix* out, uint32_t name);
    virtual int32_t GetPartWorldMatrixByName(AnimMatrix* out, const AnimMatrix* parent, uint32_t name);
    virtual int32_t EvaluatePart(AnimVec4* out, int32_t a, float b); // 1, nothing written
    virtual void Slot11() {}
    virtual void Apply() {}
    virtual void Draw(uint32_t) {}
    virtual void Tick() {}
    virtual void SetUVOffset(uint32_t, float, float) {}
    virtual void SetUV(uint32_t, float, float, float, float) {}
    virtual void BeginUpdate() {}
    virtual void Offset(uint32_t, float, float) {}      // moves the vertices
    virtual void AddUVOffset(uint32_t, float, float) {} // scrolls the texture of a stage (0: all)
    virtual void OffsetEdges(uint32_t, float, float, float, float) {}
    virtual void SetFrame(float) {}
    virtual void SetPartFrame(int32_t, float) {}
    virtual float GetFrame(int32_t) { return 0.0f; }
    // Sprite-scene nodes: shows a clip of the scene (the sub-index a clip sequence hands over).
    virtual void ShowClipEnd(int32_t) {}
    virtual CAnimResource* GetTexture() { return nullptr; }
    virtual void SetTextureIndex(int32_t) {}
    virtual int32_t GetTextureIndex() { return -1; }
    virtual float GetBlendStart() { return 0.0f; }
    virtual float GetBlendWeight() { return 0.0f; }
    virtual void SetBlend(float, float) {}
    // Sprite-scene nodes: the scene's end frame, a clip sequence's length on them.
    virtual float GetEndFrame() const { return 0.0f; }
    virtual uint32_t AllocInstances(int32_t, const AnimMatrix*) { return 0; }
    virtual void Slot32() {}

    // Per component: op 0 multiply, 1 add, 2 subtract (node - argument), 3 set; others nothing.
    void ApplyColour(int32_t op, const float rgba[4]);
    void ApplyColour2(int32_t op, const float rgba[4]);

    AnimMatrix m_matrix; // working matrix; row 3 is the node's position
    float m_colour[4] = {0, 0, 0, 0};
    float m_colour2[4] = {0, 0, 0, 0};
    int32_t m_drawMode = 3; // blend/draw mode handed to the graphics layer
    uint32_t m_attribute = 0;
    uint8_t m_visible = 1;
    uint32_t m_renderFlags = 0;
};

// Called when one node instance's object links to another's, and when the link goes; the
// runtime's own objects have nothing to do there.
inline void AnimObject_OnAttach(CSpriteBase*, CSpriteBase*) {}
inline void AnimObject_OnDetach(CSpriteBase*, CSpriteBase*) {}

// Four floats, b defaulting to out: op 0 out = b x a, 1 a + b, 2 b - a; other ops nothing.
void Anim_ColourOp(float out[4], int32_t op, const float a[4], const float* b);

// Colour packing of vertices and backgrounds: each component x 255 truncated, red in bits
// 24-31, then green, blue, alpha in bits 0-7.
uint32_t Anim_PackColour(const float rgba[4]);
