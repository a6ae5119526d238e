// nodebinding.cpp -- the node instances' object binding by object kind, and the quad node
#include "anim/objects/nodebinding.h"

#include "anim/core/dataset.h"
#include "anim/core/module.h"
#include "anim/core/registry.h"
#include "anim/objects/animchunk.h"
#include "anim/scene/animdata.h"
#include "anim/scene/layerinstance.h"

namespace {

// Gives a node's slot its drawable object and attaches the resources its record lists.
// AnimNode_Bind gathers slot, record, data set and layer attribute from the instance, and
// AnimNode_BindSlot chooses by object kind what to create and attach, and in which order. Binder
// carries those parts through one call, makes objects through the node registry and looks up
// resources. A model is rebuilt at each binding, while the other kinds keep their object and have
// their resources attached again.
struct Binder {
    AnimElementNode* slot;
    const AnimNodeRecord* record;
    AnimResolveFn resolve;
    void* user;

    // Lists are numbered from 1, so List(1) is resources[0]; n is not checked.
    const AnimResourceList& List(int n) const { return record->resources[n - 1]; }
    bool Has(int n) const { return List(n).count > 0; }
    // The resource object of entry e of list n, or null (entry outside the list, no reference).
    CAnimResource* Entry(int n, int32_t e) const
    {
        const AnimResourceList& l = List(n);
        // The tests run left to right: the range and refs are checked before refs[e] is read. In a
        // list of two, entries -1 and 3 both give null.
        if (e < 0 || uint32_t(e) >= l.count || !l.refs || !l.refs[e] || !resolve) {
            return nullptr;
        }
        // Each reference points to a number that is read at this moment, so a number changed since
        // then takes effect at the next binding.
        return resolve(user, *l.refs[e]);
    }
    void Attach(int n, int32_t e) const
    {
        if (CAnimResource* r = Entry(n, e); r && slot->node) {
            slot->node->AttachResource(r);
        }
    }
    // Creates the object of the record's kind; false when there is none.
    bool Create() const
    {
        CAnimNodeRegistry* nodes = Anim_GetNodeRegistry();
        AnimNodeCreateFn create = nodes ? nodes->Find(record->objectKind) : nullptr;
        // The slot is overwritten without deleting what it held, so callers make sure it is empty
        // first. On failure it ends up null.
        slot->node = create ? create(record) : nullptr;
        return slot->node != nullptr;
    }
    // Needs a node in the slot, so it runs only after a successful Create. The option bit is
    // cleared as well as set, so the record decides it whatever the constructor chose.
    void SetOption() const
    {
        slot->node->m_drawMode = record->drawMode;
        if (record->flags & ANIMNODEREC_OBJECT_OPTION) {
            slot->node->m_renderFlags |= SPRITE_RF_RENDER_OPTION;
        } else {
            slot->node->m_renderFlags &= ~SPRITE_RF_RENDER_OPTION;
        }
    }
};

CAnimResource* FromDataSet(void* user, int32_t number) { return static_cast<CAnimDataSet*>(user)->GetResource(number); }

} // namespace

void AnimNode_BindSlot(AnimElementNode* slot, const AnimNodeRecord* record, AnimResolveFn resolve, void* user,
                       uint32_t layerAttribute, int32_t variantA, int32_t variantB)
{
    if (!slot || !record) {
        return;
    }
    const Binder b = {slot, record, resolve, user};
    switch (record->objectKind) {
    case ANIM_NODE_MODEL:
        if (slot->node) {
            delete slot->node; // a model is always made anew
            slot->node = nullptr;
        }
        if (!b.Create()) {
            return;
        }
        b.SetOption();
        slot->node->m_attribute = layerAttribute;
        // The variants pick one entry each from lists 1 and 4. A variant outside its list attaches
        // nothing, and the remaining lists still follow.
        b.Attach(1, variantA);
        b.Attach(4, variantB);
        b.Attach(2, 0);
        if (b.Has(3)) {
            b.Attach(3, 0);
            if (b.List(3).count >= 2) {
                CAnimResource* second = b.Entry(3, 1);
                if (second && second->m_tag == ANIM_TAG_JXMT) {
                    slot->node->AttachResource(second);
                }
            }
        }
        return;
    case ANIM_NODE_SPRITE_SCENE:
        if (!slot->node && !b.Create()) {
            return;
        }
        b.Attach(1, 0);
        // List 2 is attached as a pair or not at all. Entry 0 goes first because
        // CAnimSpriteSceneNode accepts a texture set only once it has a cell chart.
        if (b.List(2).count >= 2) {
            b.Attach(2, 0);
            b.Attach(2, 1);
        }
        return;
    case ANIM_NODE_CAMERA:
        if (!slot->node && !b.Create()) {
            return;
        }
        b.Attach(2, 0);
        return;
    case ANIM_NODE_LIGHT:
        if (!slot->node && !b.Create()) {
            return;
        }
        b.Attach(1, 0);
        b.Attach(2, 0);
        return;
    case ANIM_NODE_QUAD:
        // Draw mode and option are set only at creation, while texture, attribute and size are
        // renewed at every binding.
        if (!slot->node) {
            if (!b.Create()) {
                return;
            }
            b.SetOption();
        }
        b.Attach(1, 0);
        slot->node->m_attribute = layerAttribute;
        if (slot->node->m_tag == ANIM_TAG_SBPM_QUAD) {
            // Every "SBPM" object is a quad, the runtime's own node or a plain one a test registered.
            AnimQuad_SetSize(static_cast<CSpriteQuad*>(slot->node), record->halfWidth, record->halfHeight);
        }
        return;
    default: return; // kinds without an object
    }
}

void AnimNode_Bind(CAnimNodeInstance* instance, int32_t variantA, int32_t variantB)
{
    if (!instance) {
        return;
    }
    const uint32_t attribute = instance->m_pLayer ? instance->m_pLayer->m_objectAttribute : 0;
    // Without a data set the resolver is null, so Entry finds nothing: the object is still
    // created, but with no resources.
    AnimNode_BindSlot(&instance->m_node, instance->m_pRecord, instance->m_pDataSet ? FromDataSet : nullptr,
                      instance->m_pDataSet, attribute, variantA, variantB);
}

void CAnimQuadNode::SetQuadSize(float halfWidth, float halfHeight) { AnimQuad_SetSize(this, halfWidth, halfHeight); }

void AnimQuad_SetSize(CSpriteQuad* quad, float w, float h)
{
    quad->m_halfSize[0] = w;
    quad->m_halfSize[1] = h;
    // For w = 5 and h = 2 the corners are (-5, 2), (-5, -2), (5, 2) and (5, -2). Drawn as a strip,
    // corners 0, 1, 2 and 1, 2, 3 form the two triangles.
    const float corner[4][2] = {{-w, h}, {-w, -h}, {w, h}, {w, -h}};
    for (int i = 0; i < 4; ++i) {
        quad->m_vertices[i].x = corner[i][0];
        quad->m_vertices[i].y = corner[i][1];
        quad->m_vertices[i].z = 0.0f;
    }
}

// The record is not used here; AnimNode_BindSlot sets the size from it after creation.
CSpriteBase* AnimQuadNode_Create(const AnimNodeRecord*) { return new CAnimQuadNode(); }
uint32_t AnimQuadNode_Kind() { return ANIM_NODE_QUAD; }
