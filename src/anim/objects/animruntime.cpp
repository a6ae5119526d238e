// animruntime.cpp -- registration of the runtime's resource kinds and node types
#include "anim/objects/animruntime.h"

#include "anim/core/track.h"
#include "anim/draw/animdraw.h"
#include "anim/modules/motion.h"
#include "anim/objects/animchunk.h"
#include "anim/objects/animtexture.h"
#include "anim/objects/cameranode.h"
#include "anim/objects/lightnode.h"
#include "anim/objects/modelnode.h"
#include "anim/objects/nodebinding.h"
#include "graphicscore/jbmotion.h"

namespace {

uint32_t KindJcif() { return ANIM_KIND_JCIF; }
uint32_t KindDdm() { return ANIM_KIND_DDM; }
uint32_t KindDds() { return ANIM_KIND_DDS; }

void ResetDrawState(int32_t) { AnimDraw_Reset(); }

// The end frame of the motion a motion, camera or light resource holds (the third word of the
// motion record); 0 for other resources and empty ones.
float MotionEnd(const void* motion) { return motion != nullptr ? static_cast<const jbMotion*>(motion)->end : 0.0f; }
float ResourceLength(const CAnimResource* resource)
{
    switch (resource->m_tag) {
    case ANIM_TAG_JXMO: return MotionEnd(static_cast<const CAnimMotionRes*>(resource)->m_pMotion);
    case ANIM_TAG_JXMC: return MotionEnd(static_cast<const CAnimCameraRes*>(resource)->m_pMotion);
    case ANIM_TAG_JXLD: return MotionEnd(static_cast<const CAnimLightRes*>(resource)->m_pMotion);
    default: return 0.0f;
    }
}
// The hook is appended once, however often the types are registered.
bool g_hookAdded = false;

} // namespace

int32_t AnimRuntime_RegisterTypes(CAnimHandlerRegistry* resources, CAnimNodeRegistry* nodes)
{
    Anim_SetHandlerRegistry(resources);
    if (resources) {
        resources->Add(AnimChunkRes_Create, KindJcif);
        resources->Add(AnimTexturePack_Create, KindDdm);
        resources->Add(AnimTexture_Create, KindDds);
    }
    Anim_SetNodeRegistry(nodes);
    if (nodes) {
        nodes->Add(AnimModelNode_Create, AnimModelNode_Kind);
        nodes->Add(AnimCameraNode_Create, AnimCameraNode_Kind);
        nodes->Add(AnimQuadNode_Create, AnimQuadNode_Kind);
        nodes->Add(AnimLightNode_Create, AnimLightNode_Kind);
    }
    AnimResource_SetLengthFn(ResourceLength);
    if (!g_hookAdded) {
        AnimTrack_AddLayerHook(ResetDrawState);
        g_hookAdded = true;
    }
    return 1;
}

int32_t AnimRuntime_UnregisterTypes()
{
    AnimTrack_RemoveLayerHook(nullptr);
    g_hookAdded = false;
    AnimResource_SetLengthFn(nullptr);
    Anim_ClearNodeRegistry();
    Anim_ClearHandlerRegistry();
    return 1;
}
