// hyprimnode.h -- the record an environment queues for a frame, as a drawable node of the sorted
// draw list: its view depth, its draw callback and the draw matrix derived from its mode bits
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"

class CAnimCamera;
class HyEnv;
class HyPrimNode;
struct HyAttr;
struct HyLightState;

// Called with (node, current environment, pass & 0xFF).
using HyPrimNodeDrawFn = void (*)(HyPrimNode* node, HyEnv* env, uint32_t pass);

// Draw-matrix mode bits of the render flags.
constexpr uint32_t HYPRIM_MODEL_TRANSLATION = 0x0100; // translation row from the model matrix
constexpr uint32_t HYPRIM_MODEL_ROTATION = 0x0200;    // rows 0-2 from the model matrix
constexpr uint32_t HYPRIM_MODEL_ONLY = 0x0800;        // the view is not applied
constexpr uint32_t HYPRIM_BILLBOARD_X = 0x1000;
constexpr uint32_t HYPRIM_BILLBOARD_Y = 0x2000;
constexpr uint32_t HYPRIM_BILLBOARD_Z = 0x4000;

class HyPrimNode {
public:
    virtual ~HyPrimNode() = default;
    virtual float GetViewDepth(const CAnimCamera* camera);
    // The same depth with the given matrix in place of the draw matrix.
    float GetViewDepthAt(const jbMatrix* draw) const;
    virtual void Draw(uint32_t pass);
    void ComputeDrawMatrix(const jbMatrix* view);

    jbMatrix* ModelMatrix() const { return m_pMatrices; }
    jbMatrix* DrawMatrix() const { return m_pMatrices + 1; }

    // What the draw list reads of every node.
    uint8_t m_visible = 2;
    uint32_t m_nodeFlags = 0; // the list's R word
    int32_t m_priorityBias = 0;

    uint32_t m_uRenderFlags = 0; // copy of the render state's flags: the mode bits above
    int32_t m_kind = 1;          // 1 general/object, 4 immediate primitive, 5 track
    int32_t m_priority = 127;
    uint8_t m_orderA = 7, m_orderB = 2;
    jbMatrix* m_pMatrices = nullptr; // model matrix, then draw matrix
    HyPrimNodeDrawFn m_drawCallback = nullptr;
    void* m_userData = nullptr;
    const HyAttr* m_pAttr = nullptr;
    const HyLightState* m_pLights = nullptr;
    const void* m_pUniforms = nullptr;
    // Kinds 1-3: the object's bounding sphere (centre, radius), or null.
    const float* m_pBounds = nullptr;
};
