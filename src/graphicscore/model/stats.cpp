// stats.cpp -- what a model holds and what a draw with given node flags and group mask would draw,
// for the statistics display
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"

namespace {

// Primitives and vertices (indices drawn) of one primitive-set entry.
void AddPrimitives(jbDrawStats* s, const jbPrimSetEntry& entry)
{
    // An entry without data adds nothing, whatever its kind says.
    if (!entry.data) {
        return;
    }
    // The kind decides which record the data pointer is read as, so it has to be tested before the
    // cast. The first matching branch wins.
    if (entry.kind & kJbEntryPrimSet) {
        const auto* set = static_cast<const jbPrimSet*>(entry.data);
        s->primitives += set->listCount;
        // Without a counts array the lists still count as primitives, but no vertices are added. A
        // vertex shared by two triangles counts twice, because indices are summed.
        for (int32_t k = 0; set->counts && k < set->listCount; ++k) {
            s->vertices += set->counts[k];
        }
    } else if (entry.kind & (kJbEntryTupleStripsCW | kJbEntryTupleStrips)) {
        const auto* strips = static_cast<const jbTupleStrips*>(entry.data);
        s->primitives += strips->stripCount;
        for (int32_t k = 0; strips->lengths && k < strips->stripCount; ++k) {
            s->vertices += strips->lengths[k];
        }
    } else if (entry.kind & kJbEntryTupleTriangles) {
        const auto* t = static_cast<const jbTupleTriangles*>(entry.data);
        s->primitives += t->count;
        s->vertices += 3 * t->count;
    } else if (entry.kind & kJbEntryTupleQuads) {
        const auto* q = static_cast<const jbTupleQuads*>(entry.data);
        s->primitives += q->count;
        s->vertices += 4 * q->count;
    } else if (entry.kind & kJbEntryTupleTriQuads) {
        const auto* tq = static_cast<const jbTupleTriQuads*>(entry.data);
        s->primitives += tq->triangleCount + tq->quadCount;
        // Two triangles and one quad, for example, add 3 primitives and 2 * 3 + 4 = 10 vertices.
        s->vertices += 3 * tq->triangleCount + 4 * tq->quadCount;
    }
}

// Texture stages of one material. A missing record or a kind that is neither shader nor texture
// environment counts as zero.
int32_t StageCount(const jbMaterialEntry& e)
{
    if (!e.data) {
        return 0;
    }
    if (e.kind & kJbEntryMaterialShader) {
        return static_cast<const jbShaderMaterial*>(e.data)->stageCount;
    }
    if (e.kind & kJbEntryMaterialTexEnv) {
        return static_cast<const jbTexEnvMaterial*>(e.data)->stageCount;
    }
    return 0;
}

// Both fields must overlap: the low three bits and the pair 0x300. Flags 0x101 pass mask 0x303,
// but flags 0x001 fail every mask.
bool Selected(uint32_t flags, uint32_t mask) { return (mask & flags & 7) && (flags & mask & 0x300); }

} // namespace

int jbClearDrawStats(jbDrawStats* stats)
{
    *stats = jbDrawStats{};
    // The counting functions only add to the totals, so stats must be cleared before a new count;
    // several models can then be summed into one record.
    return 0;
}

const jbModel* jbCountModelStats(jbDrawStats* content, jbDrawStats* drawn, const jbModel* model, uint32_t,
                                 const uint32_t* nodeFlags, uint32_t mask)
{
    // Gives null for an index outside the table, so that such an entry is still counted but adds
    // no primitives.
    const auto primSet = [model](int32_t i) -> const jbPrimSetEntry* {
        return i >= 0 && i < model->primSetCount ? &model->primSets[i] : nullptr;
    };
    // Content ignores node flags and the group mask: everything the model holds is counted. Either
    // output may be null and is then skipped.
    if (content) {
        content->models += 1;
        content->groups += model->drawGroupCount;
        content->nodes += model->nodeCount;
        content->skinMatrices += model->skinMatrixCount;
        content->textureStages += model->textureStageTotal;
        content->materials += model->materialCount;
        for (int32_t g = 0; g < model->drawGroupCount; ++g) {
            const jbDrawGroup& group = model->drawGroups[g];
            content->entries += group.entryCount;
            for (int32_t j = 0; j < group.entryCount; ++j) {
                if (const jbPrimSetEntry* ps = primSet(group.entries[j].primSet)) {
                    AddPrimitives(content, *ps);
                }
            }
        }
    }
    if (drawn) {
        for (int32_t n = 0; n < model->nodeCount; ++n) {
            // Bit 0 of a node's flags hides it; without flags each node counts as visible.
            drawn->nodes += (!nodeFlags || !(nodeFlags[n] & 1)) ? 1 : 0;
        }
        bool counted = false;
        // Lives outside the group loop, so a material carried over from one group to the next is
        // not counted again. Materials 3, 3, 4, 3 give three changes.
        int32_t previousMaterial = -1;
        for (int32_t g = 0; g < model->drawGroupCount; ++g) {
            const jbDrawGroup& group = model->drawGroups[g];
            if (!Selected(group.flags, mask)) {
                continue;
            }
            drawn->groups += 1;
            for (int32_t j = 0; j < group.entryCount; ++j) {
                const jbDrawEntry& e = group.entries[j];
                const bool nodeKnown = e.node >= 0 && e.node < model->nodeCount;
                // The range test comes first, so the flags are never read outside the array.
                // Without flags the node index does not matter and the entry counts.
                if (nodeFlags && (!nodeKnown || (nodeFlags[e.node] & 1))) {
                    continue;
                }
                drawn->entries += 1;
                counted = true;
                if (e.material != previousMaterial) {
                    drawn->materials += 1;
                    // An invalid index still counts as a change of material, but it has no stages
                    // to look up.
                    if (e.material >= 0 && e.material < model->materialCount) {
                        drawn->textureStages += StageCount(model->materials[e.material]);
                    }
                    previousMaterial = e.material;
                }
                // A rigid entry needs one matrix. Any other needs as many as its mesh has palette
                // slots, or none if the mesh is not in array form.
                if (group.flags & kJbGroupRigid) {
                    drawn->skinMatrices += 1;
                } else if (e.mesh >= 0 && e.mesh < model->meshCount && (model->meshes[e.mesh].kind & kJbEntryMesh) &&
                           model->meshes[e.mesh].data) {
                    drawn->skinMatrices += static_cast<const jbMesh*>(model->meshes[e.mesh].data)->paletteCount;
                }
                if (const jbPrimSetEntry* ps = primSet(e.primSet)) {
                    AddPrimitives(drawn, *ps);
                }
            }
        }
        // The model counts as drawn only if at least one entry passed both the group and the node
        // test.
        drawn->models += counted ? 1 : 0;
    }
    return model;
}

int jbCountDrawGroups(const jbModel* model, uint32_t mask)
{
    // The all-mask is replaced by all the bits Selected looks at, which makes it match each group
    // that has a bit in both fields.
    if (mask == kJbGroupMaskAll) {
        mask = 0x307;
    }
    int n = 0;
    for (int32_t g = 0; g < model->drawGroupCount; ++g) {
        // Only the flags are tested, so a group without entries or with hidden nodes counts too.
        n += Selected(model->drawGroups[g].flags, mask) ? 1 : 0;
    }
    return n;
}
