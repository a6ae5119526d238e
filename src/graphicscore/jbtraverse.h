// jbtraverse.h -- depth-first walks of a model's node tree on a matrix stack: skin matrices from
// rest values, motions, blended motions and pose arrays, with the per-node culling hook
#pragma once

#include <cstdint>

#include "graphicscore/jbmatrix.h"
#include "graphicscore/jbmotion.h"

// Each walk writes skin[k] for every node with skin slot k and, when node flags are given, calls
// jbCullNodeHook (the view volume's) for every node with its world matrix, the model scale and the
// hook flags. The stack must hold the tree depth plus one entries; a null base is the identity.
// The walks keep their parameters in process-wide state for the call: they are not re-entrant.
void jbTraverseNodesRest(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbMatrix* base,
                         jbMatrixStack* stack, uint32_t hook);
// 0 and nothing done without motion flag 0x1; the rest walk when the motion is not playing.
int jbTraverseNodesMotion(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbMotion* motion, float time,
                          const jbMatrix* base, jbMatrixStack* stack, uint32_t hook);
// Motion A blended toward motion B by w (0 = A); one motion alone when the other does not apply.
void jbTraverseNodesTwoMotions(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbMotion* motionA,
                               float timeA, const jbMotion* motionB, float timeB, float w, const jbMatrix* base,
                               jbMatrixStack* stack, uint32_t hook);
void jbTraverseNodesPose(jbMatrix* skin, uint32_t* nodeFlags, const jbModel* model, const jbNodePose* pose,
                         const jbMatrix* base, jbMatrixStack* stack, uint32_t hook);
// The hook for every node at its bind-pose world matrix (no skin output); node flags required.
void jbTraverseNodesBindPose(uint32_t* nodeFlags, const jbModel* model, const jbMatrix* base, uint32_t hook);
// The hook for every skinned node at the world matrix computed back from its skin matrix.
void jbTraverseNodesSkin(uint32_t* nodeFlags, const jbMatrix* skin, const jbModel* model, uint32_t hook);

// Continuations of the walk in progress from a node (and the siblings that follow it); the chain
// forms visit the inverse-kinematics chain rooted at the node.
void jbTraverseRestFrom(int node);
void jbTraverseMotionFrom(int node);
void jbTraverseMotionTwoBoneFrom(int root);
void jbTraverseMotionOneBoneAt(int root);
void jbTraverseTwoMotionsFrom(int node);
void jbTraversePoseFrom(int node);
void jbTraversePoseTwoBoneFrom(int root);
void jbTraversePoseOneBoneAt(int root);
void jbTraverseSkinFrom(int node);
