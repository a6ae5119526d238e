// nodebinding_minimal.cpp -- the least object binding the node instances need
#include "anim/objects/nodebinding.h"

#include "anim/core/registry.h"
#include "anim/core/spritebase.h"
#include "anim/scene/layerinstance.h"

// Minimal: the object only, made through the node-type registry (a model anew at every binding,
// other kinds once); a kind without a create function gets none. No resources are attached.
void AnimNode_Bind(CAnimNodeInstance* instance, int32_t, int32_t)
{
    AnimElementNode& slot = instance->m_node;
    if (slot.kind == 0 && slot.node) {
        delete slot.node;
        slot.node = nullptr;
    }
    if (slot.node) {
        return;
    }
    CAnimNodeRegistry* nodes = Anim_GetNodeRegistry();
    AnimNodeCreateFn create = nodes ? nodes->Find(slot.kind) : nullptr;
    slot.node = create ? create(instance->m_pRecord) : nullptr;
}
