// nodebinding.h -- the object binding of a node instance: its drawable object made by the node
// record's object kind through the node-type registry, and the resources attached to it; and the
// quad node registered for kind 8
#pragma once

#include <cstdint>

#include "anim/core/spritequad.h"

class CAnimNodeInstance;
class CAnimResource;
struct AnimElementNode;
struct AnimNodeRecord;

// At creation with the spawn's variants, and again when a variant of the node's slot changes.
void AnimNode_Bind(CAnimNodeInstance* instance, int32_t variantA, int32_t variantB);

// The binding on its parts: the slot, its record, the resource numbers resolved by resolve(user,
// number) (null: not attached) and the owning layer's object attribute word.
using AnimResolveFn = CAnimResource* (*)(void* user, int32_t number);
void AnimNode_BindSlot(AnimElementNode* slot, const AnimNodeRecord* record, AnimResolveFn resolve, void* user,
                       uint32_t layerAttribute, int32_t variantA, int32_t variantB);

constexpr uint32_t ANIM_NODE_MODEL = 0;
constexpr uint32_t ANIM_NODE_SPRITE_SCENE = 4;
constexpr uint32_t ANIM_NODE_CAMERA = 5;
constexpr uint32_t ANIM_NODE_LIGHT = 7;
constexpr uint32_t ANIM_NODE_QUAD = 8;

// The runtime's quad node of kind 8: the quad with its texture object attached.
class CAnimQuadNode : public CSpriteQuad {
public:
    CAnimQuadNode() { m_tag = ANIM_TAG_SBPM_QUAD; }
    // Half sizes and the corners (-w, +h), (-w, -h), (+w, +h), (+w, -h) in strip order; texture
    // coordinates and colours stay.
    void SetQuadSize(float halfWidth, float halfHeight);
};
// The same for any quad.
void AnimQuad_SetSize(CSpriteQuad* quad, float halfWidth, float halfHeight);
CSpriteBase* AnimQuadNode_Create(const AnimNodeRecord* record);
uint32_t AnimQuadNode_Kind();
