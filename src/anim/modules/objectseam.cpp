// objectseam.cpp -- the object services the animator types need beyond the object base's slots
#include "anim/modules/internal/objectseam.h"

#include "anim/core/spritequad.h"
#include "anim/objects/animtexture.h"
#include "graphicscore/jbmesh.h"

namespace {

// Shifts an object's texture coordinates and counts a resource's images, using the function
// installed in the shared g_seam if there is one and a built-in fallback otherwise. Each pointer
// is tested separately, so one may be installed without the other.
AnimModObjectSeam g_seam = {nullptr, nullptr};

bool IsTextureSet(uint32_t kind) { return kind == ANIM_KIND_GBIX || kind == ANIM_KIND_DDS || kind == ANIM_KIND_DDM; }

} // namespace

void AnimModSeam_Set(const AnimModObjectSeam* seam) { g_seam = seam ? *seam : AnimModObjectSeam{nullptr, nullptr}; }

void AnimModObject_AddTexOffset(CSpriteBase* object, uint32_t layer, float du, float dv)
{
    if (object == nullptr) {
        return;
    }
    if (g_seam.addTexOffset) {
        g_seam.addTexOffset(object, layer, du, dv);
        return;
    }
    if (object->m_tag == ANIM_TAG_SBPM_QUAD) {
        auto* q = static_cast<CSpriteQuad*>(object);
        // Both corners move alike, keeping the size: u from 0 to 0.5 with du 0.25 becomes 0.25 to
        // 0.75. The start is m_uv whichever layer is named.
        q->SetUV(layer, q->m_uv[0] + du, q->m_uv[1] + dv, q->m_uv[2] + du, q->m_uv[3] + dv);
    }
}

uint32_t AnimModObject_ImageCount(const CAnimResource* texture)
{
    if (texture == nullptr) {
        return 0;
    }
    if (g_seam.imageCount) {
        return g_seam.imageCount(texture);
    }
    if (IsTextureSet(texture->GetKind())) {
        const jbTexList* list = static_cast<const CAnimTextureSet*>(texture)->m_pList;
        return list && list->count > 0 ? static_cast<uint32_t>(list->count) : 0;
    }
    return 1;
}
