// drawloop.cpp -- the model draw loops: walk the draw groups, fill the draw context, run the
// material hook (as often as it asks) and draw each entry's mesh and primitive set
//
// The six loops differ in where the matrices come from: one set of skin matrices, several sets, a
// modelview per instance, one modelview, or the processor-skinned deform copies. An entry whose
// table indices fall outside the model's tables is refused with a log line and never drawn.
#include "graphicscore/internal/gl.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbshader.h"

using jbimpl::Gl;

namespace {

// Draws a model's entries through OpenGL, with a material hook deciding what is drawn. A loop
// first calls Prologue, which turns away empty requests and resets the shared draw context.
// WalkEntries then picks groups, checks table indices and hands sound entries to the loop's
// lambda, which fills the context and enters HookLoop. Where a Binding is used, it carries one
// locked mesh from entry to entry and must be unlocked before the loop returns. The context is a
// single static object, so a hook that starts another of these loops overwrites the state of the
// loop that called it.
jbDrawContext g_ctx;

// The two masks replace kJbGroupMaskAll in the selectors below, so a request for everything still
// tests only these bits.
constexpr uint32_t kMaskModelAll = 0x307;
constexpr uint32_t kMaskDeformAll = 0x7;

// Mesh binding with its compiled-array lock, shared by consecutive entries of one mesh.
struct Binding {
    // The draw flags are kept here because every bind made through this object passes the same
    // pair on.
    uint32_t low, high;
    // Index of the mesh whose arrays are locked, or -1 for none. Valid mesh indices start at 0, so
    // -1 cannot match one.
    int32_t locked = -1;

    // Harmless to repeat: without a lock it makes no GL call. Resetting the index also forces the
    // next Lock to bind again, even for the same mesh.
    void Unlock()
    {
        if (locked >= 0) {
            Gl().glUnlockArraysEXT();
            locked = -1;
        }
    }
    // A mesh that is already locked is neither bound nor locked again. For the life of one
    // Binding, an index must therefore mean the same mesh entry and the same choice of plain.
    // Entries using meshes 4, 4, 7 give two binds, with one unlock between them.
    void Lock(int32_t meshIndex, const jbMeshEntry* entry, bool plain)
    {
        if (locked == meshIndex) {
            return;
        }
        // The old lock goes first because glLockArraysEXT raises an error while arrays are locked,
        // and the new bind is about to replace the arrays it covers.
        Unlock();
        if (plain) {
            jbBindMeshPlain(entry, low, high);
        } else {
            jbBindMesh(entry, low, high);
        }
        // The lock covers vertices 0 to vertexCount - 1, so it has to follow the bind that sets up
        // those arrays.
        Gl().glLockArraysEXT(0, static_cast<const jbMesh*>(entry->data)->vertexCount);
        locked = meshIndex;
    }
};

bool DebugLines(uint32_t low) { return (low & kJbDrawDebugLines) != 0; }
uint32_t DebugColor(uint32_t low) { return low & kJbDrawDebugColorMask; }
// An entry with null data counts as neither mesh nor tuple mesh: the hook still runs for it, but
// nothing is drawn. The casts to jbMesh in this file rely on this test having passed.
bool IsMesh(const jbMeshEntry* e) { return (e->kind & kJbEntryMesh) && e->data; }
bool IsTuple(const jbMeshEntry* e) { return (e->kind & kJbEntryTupleMeshMask) && e->data; }

// Group and mask must share a pass bit and also a kind bit, rigid or skinned. A mask with pass
// bits but no kind bit selects nothing here.
bool ModelGroupSelected(uint32_t flags, uint32_t mask)
{
    if (mask == kJbGroupMaskAll) {
        mask = kMaskModelAll;
    }
    return (flags & mask & kJbGroupPassMask) && (flags & mask & (kJbGroupRigid | kJbGroupSkinned));
}

// Unlike ModelGroupSelected, the skinned bit is looked for in the group's flags alone, so the
// caller's mask only has to match on a pass bit. Groups without the skinned bit are left out
// whatever the mask says.
bool DeformGroupSelected(uint32_t flags, uint32_t mask)
{
    if (mask == kJbGroupMaskAll) {
        mask = kMaskDeformAll;
    }
    return (flags & mask & kJbGroupPassMask) && (flags & kJbGroupSkinned);
}

// Count is exclusive: the message prints count - 1 as the upper end, so a table of 4 reads as
// 0..3. The function only reports; the caller must skip the entry itself.
void Refuse(int group, int entry, const char* what, int32_t value, int32_t count)
{
    jbPrintMessage("graphics core: draw entry %d of group %d refused: %s %d outside 0..%d\n", entry, group, what, value,
                   count - 1);
    jbReportError(3, 6);
}

// With a count of 0 or less no index passes, so an empty table refuses every entry that needs it.
bool InRange(int32_t v, int32_t count) { return v >= 0 && v < count; }

// The entry's table indices; the node only when node flags will be read, the skin slot only
// when its matrix will be loaded.
bool EntryValid(const jbModel* m, const jbDrawEntry& e, int group, int index, bool node, bool slot)
{
    // The tests form one chain, so an entry with several bad indices is reported once, for the
    // first that fails.
    if (!InRange(e.material, m->materialCount)) {
        Refuse(group, index, "material", e.material, m->materialCount);
    } else if (!InRange(e.mesh, m->meshCount)) {
        Refuse(group, index, "mesh", e.mesh, m->meshCount);
    } else if (!InRange(e.primSet, m->primSetCount)) {
        Refuse(group, index, "primitive set", e.primSet, m->primSetCount);
    } else if (node && !InRange(e.node, m->nodeCount)) {
        Refuse(group, index, "node", e.node, m->nodeCount);
    } else if (slot && !InRange(e.skinSlot, m->skinMatrixCount)) {
        Refuse(group, index, "skin slot", e.skinSlot, m->skinMatrixCount);
    } else {
        return true;
    }
    return false;
}

// The palette of a mesh names skin slots of the model; at most 16.
bool PaletteValid(const jbModel* m, const jbMeshEntry* entry, int group, int index)
{
    const jbMesh* mesh = static_cast<const jbMesh*>(entry->data);
    // A count of 0 passes even with a null palette, since nothing will be read from it. The limit
    // is given to Refuse as kJbMaxPalette + 1 because a count equal to the maximum is allowed.
    if (mesh->paletteCount < 0 || mesh->paletteCount > kJbMaxPalette || (mesh->paletteCount > 0 && !mesh->palette)) {
        Refuse(group, index, "palette count", mesh->paletteCount, kJbMaxPalette + 1);
        return false;
    }
    for (int32_t i = 0; i < mesh->paletteCount; ++i) {
        if (mesh->palette[i] >= m->skinMatrixCount) {
            Refuse(group, index, "palette slot", mesh->palette[i], m->skinMatrixCount);
            return false;
        }
    }
    return true;
}

// Passes the palette on unchecked, so PaletteValid must have accepted this mesh against the model
// first.
void UploadPalette(const jbMatrix* skin, const jbMeshEntry* entry)
{
    const jbMesh* mesh = static_cast<const jbMesh*>(entry->data);
    jbUploadMatrixPalette(skin, mesh->palette, mesh->paletteCount);
}

// Bit 0 of a node's flags hides it. Without a flag array nothing is hidden and the node index is
// not used, which is why EntryValid may skip the node check in that case.
bool Hidden(const uint32_t* flags, int32_t node) { return flags && (flags[node] & 1); }
// Takes one flag array per set, instance or copy. Either the outer array or a single inner one may
// be null, and then nothing is hidden by it.
bool HiddenIn(const uint32_t* const* flags, int l, int32_t node) { return flags && Hidden(flags[l], node); }

// A null matrix means the identity. The matrix mode is left at GL_MODELVIEW.
void LoadModelview(const jbMatrix* m)
{
    Gl().glMatrixMode(GL_MODELVIEW);
    if (m) {
        Gl().glLoadMatrixf(m->m);
    } else {
        Gl().glLoadIdentity();
    }
}

// Common prologue; false when nothing is to be drawn (GL state untouched then).
bool Prologue(const jbModel* model, const jbMatrix* skin, const uint32_t* nodeFlags, uint32_t mask, uint32_t low,
              uint32_t high)
{
    if ((low & kJbDrawNothing) || !model || model->drawGroupCount <= 0 || !model->drawGroups) {
        return false;
    }
    // These values hold for the whole loop. The loops that draw several sets or copies pass in the
    // first one's data and do not update it as they step through the others.
    g_ctx.model = model;
    g_ctx.skinMatrices = skin;
    g_ctx.nodeDrawFlags = nodeFlags;
    g_ctx.groupMask = mask;
    g_ctx.drawFlagsLow = low;
    g_ctx.drawFlagsHigh = high;
    // -1 tells the hook that this loop has drawn no material or mesh yet.
    g_ctx.currentMaterial = -1;
    g_ctx.currentMesh = -1;
    Gl().glShadeModel(GL_SMOOTH);
    // Line mode needs the whole debug colour field to equal the wire value; other debug colours
    // fill. The loops do not restore the polygon mode afterwards.
    Gl().glPolygonMode(GL_FRONT_AND_BACK, DebugColor(low) == kJbDrawDebugWire ? GL_LINE : GL_FILL);
    return true;
}

// Reads the material table without a check, so it may run only after EntryValid has passed the
// entry. Clearing the pass number and repeat flag keeps one entry's repeats from leaking into the
// next.
void FillContext(const jbModel* model, int group, int index, const jbDrawEntry& e, const jbMeshEntry* mesh)
{
    g_ctx.entryIndex = index;
    g_ctx.groupIndex = group;
    g_ctx.nodeIndex = e.node;
    g_ctx.materialIndex = e.material;
    g_ctx.materialEntry = &model->materials[e.material];
    g_ctx.meshIndex = e.mesh;
    g_ctx.meshEntry = mesh;
    g_ctx.passNumber = 0;
    g_ctx.repeatFlag = 0;
}

// Calls the hook until it stops asking for repeats; draws after every call that says so.
template <class Draw>
void HookLoop(const jbDrawEntry& e, Draw draw)
{
    // The flag is read after each call and not cleared here, so the loop ends only once the hook
    // leaves it at 0. A hook that returns true with the flag set, then true with it clear, gets
    // two draws; returning false skips the draw but not the repeat.
    do {
        if (jbCallMaterialHook(&g_ctx)) {
            // Updated after the hook accepts, so during a call these still name what was drawn
            // last: an earlier entry on the first call, this entry on a repeat after a draw.
            g_ctx.currentMaterial = e.material;
            g_ctx.currentMesh = e.mesh;
            draw();
        }
    } while (g_ctx.repeatFlag);
}

void DrawTuple(const jbMeshEntry* mesh, const jbPrimSetEntry* set, const jbMatrix* skin, uint32_t low, uint32_t high)
{
    // In the line debug mode the tuple mesh itself is not drawn; its normals appear only if bit
    // 0x100 is set as well.
    if (DebugLines(low)) {
        if (low & 0x100) {
            jbDrawTupleMeshNormals(mesh, set, skin);
        }
        return;
    }
    jbDrawTupleMesh(mesh, set, skin, low, high);
}

// Walks the groups the selector takes and, in each, the entries whose table indices are sound.
// group(g) runs first for every taken group and says whether its entries load a skin slot;
// entry(i, j, e) then runs for each sound entry j of group i.
template <class Group, class Entry>
void WalkEntries(const jbModel* model, bool (*selected)(uint32_t, uint32_t), uint32_t mask, bool node, Group&& group,
                 Entry&& entry)
{
    for (int32_t i = 0; i < model->drawGroupCount; ++i) {
        const jbDrawGroup& g = model->drawGroups[i];
        if (!selected(g.flags, mask)) {
            continue;
        }
        g_ctx.groupIndex = i;
        // Runs before the entries because its answer decides whether their skin slots are checked,
        // and because it may load the matrix that they draw under.
        const bool slot = group(g);
        for (int32_t j = 0; j < g.entryCount; ++j) {
            const jbDrawEntry& e = g.entries[j];
            // A refused entry is skipped by itself; the walk goes on with the rest of the group.
            if (EntryValid(model, e, i, j, node, slot)) {
                entry(i, j, e);
            }
        }
    }
}

// Groups whose entries read no skin slot.
bool NoSlot(const jbDrawGroup&) { return false; }

// The group kinds of the loops over skin matrices: a rigid group's entries load their skin slot as
// the modelview, a skinned group draws under the identity.
struct SkinGroup {
    // Set anew for each taken group and read by the loop's lambda. This works because WalkEntries
    // takes the object by reference; a copy would leave the lambda looking at the initial false
    // values.
    bool rigid = false, skinned = false;
    bool operator()(const jbDrawGroup& g)
    {
        rigid = g.flags & kJbGroupRigid;
        skinned = g.flags & kJbGroupSkinned;
        if (skinned) {
            LoadModelview(nullptr);
        }
        // Only rigid entries index the skin array directly, so only they need the slot check. A
        // skinned mesh reaches its matrices through its palette or the immediate draw.
        return rigid;
    }
};

// A mesh drawn from its own arrays: the normal lines in that debug mode, else the primitive set
// with the mesh bound plainly (locked when a binding is given).
void DrawPlain(Binding* b, int32_t meshIndex, const jbMeshEntry* me, const jbPrimSetEntry* ps, uint32_t low,
               uint32_t high)
{
    if (DebugLines(low)) {
        jbDrawMeshNormals(me, ps, nullptr, low, high);
        return;
    }
    // The early return above means that the line mode neither takes a lock nor changes an existing
    // one.
    if (b) {
        b->Lock(meshIndex, me, true);
    } else {
        jbBindMeshPlain(me, low, high);
    }
    jbDrawPrimSet(ps, low, high);
}

} // namespace

// The pointer stays valid for the whole program, but the contents belong to the latest loop and
// change with each entry.
jbDrawContext* jbGetDrawContext() { return &g_ctx; }

void jbDrawModelMeshes(const jbModel* model, const jbMatrix* skin, const uint32_t* nodeFlags, uint32_t mask,
                       uint32_t low, uint32_t high)
{
    if (!Prologue(model, skin, nodeFlags, mask, low, high)) {
        return;
    }
    Binding b{low, high};
    SkinGroup kind;
    WalkEntries(model, ModelGroupSelected, mask, nodeFlags != nullptr, kind, [&](int i, int j, const jbDrawEntry& e) {
        if (Hidden(nodeFlags, e.node)) {
            return;
        }
        // Checked per entry rather than up front, so that each visible entry which cannot be drawn
        // gets its own log line. Hidden ones have already returned silently.
        if ((kind.rigid || kind.skinned) && !skin) {
            Refuse(i, j, "skin matrices (none given), slot", e.skinSlot, model->skinMatrixCount);
            return;
        }
        const jbMeshEntry* me = &model->meshes[e.mesh];
        const jbPrimSetEntry* ps = &model->primSets[e.primSet];
        // Covers rigid groups too: with shader skinning on, their meshes also have the palette
        // checked and uploaded.
        const bool upload = (high & kJbDrawShaderSkinning) && IsMesh(me);
        if (upload && !PaletteValid(model, me, i, j)) {
            return;
        }
        FillContext(model, i, j, e, me);
        if (kind.rigid) {
            // Loaded once before the hook and not again for its repeats, so the draws of every
            // pass rely on the modelview staying in place.
            LoadModelview(&skin[e.skinSlot]);
        }
        HookLoop(e, [&] {
            if (IsMesh(me)) {
                if (DebugLines(low)) {
                    jbDrawMeshNormals(me, ps, skin, low, high);
                } else if (kind.skinned && (!(high & kJbDrawShaderSkinning) || DebugColor(low))) {
                    // Reached when shader skinning is off, or when a debug colour is set even with
                    // it on. Dropping the lock first means that a later entry of the same mesh
                    // binds its arrays afresh.
                    b.Unlock();
                    jbDrawSkinnedImmediate(me, ps, skin, low, high);
                } else {
                    if (upload) {
                        UploadPalette(skin, me);
                    }
                    b.Lock(e.mesh, me, false);
                    jbDrawPrimSet(ps, low, high);
                }
            } else if (IsTuple(me)) {
                DrawTuple(me, ps, skin, low, high);
            }
        });
    });
    // The last mesh is still locked when the walk ends; without this the lock would outlive the
    // call and cover arrays that other code sets up.
    b.Unlock();
}

void jbDrawModelMeshesMulti(const jbModel* model, const jbMatrix* const* sets, const uint32_t* const* nodeFlags,
                            uint32_t mask, uint32_t low, uint32_t high, int count)
{
    // The order matters: sets[0] may be read only once the count and the array are known to be
    // usable, and Prologue comes last because it changes the context and GL state.
    if (count < 1 || !sets || !Prologue(model, sets[0], nodeFlags ? nodeFlags[0] : nullptr, mask, low, high)) {
        return;
    }
    Binding b{low, high};
    SkinGroup kind;
    WalkEntries(model, ModelGroupSelected, mask, nodeFlags != nullptr, kind, [&](int i, int j, const jbDrawEntry& e) {
        const jbMeshEntry* me = &model->meshes[e.mesh];
        const jbPrimSetEntry* ps = &model->primSets[e.primSet];
        // Fixed before the hook runs because it depends only on group and flags. It also spares
        // the palette check for meshes that will be drawn immediately.
        const bool immediate = kind.skinned && (!(high & kJbDrawShaderSkinning) || DebugColor(low));
        const bool upload = (high & kJbDrawShaderSkinning) && IsMesh(me) && !immediate;
        if (upload && !PaletteValid(model, me, i, j)) {
            return;
        }
        FillContext(model, i, j, e, me);
        HookLoop(e, [&] {
            const bool lines = DebugLines(low);
            if (IsMesh(me) && !lines) {
                // The sets share one mesh, so binding happens once per hook call, outside the set
                // loop; inside it only matrices and palettes change.
                if (immediate) {
                    b.Unlock();
                } else {
                    b.Lock(e.mesh, me, false);
                }
            }
            for (int l = 0; l < count; ++l) {
                const jbMatrix* set = sets[l];
                // Visibility is decided per set, after the hook. The hook therefore runs even when
                // the node is hidden in every set, and a null set is passed over.
                if (!set || HiddenIn(nodeFlags, l, e.node)) {
                    continue;
                }
                if (kind.rigid) {
                    // Each set places the rigid mesh differently, so the matrix is loaded inside
                    // the loop. Skinned groups keep the identity that SkinGroup loaded.
                    LoadModelview(&set[e.skinSlot]);
                }
                if (IsTuple(me)) {
                    DrawTuple(me, ps, set, low, high);
                } else if (!IsMesh(me)) {
                    continue;
                } else if (lines) {
                    jbDrawMeshNormals(me, ps, set, low, high);
                } else if (immediate) {
                    jbDrawSkinnedImmediate(me, ps, set, low, high);
                } else {
                    if (upload) {
                        UploadPalette(set, me);
                    }
                    jbDrawPrimSet(ps, low, high);
                }
            }
        });
    });
    b.Unlock();
}

void jbDrawModelMeshesAt(const jbModel* model, const jbMatrix* modelviews, const uint32_t* const* nodeFlags,
                         uint32_t mask, uint32_t low, uint32_t high, int count)
{
    if (count < 1 || !modelviews || !Prologue(model, nullptr, nodeFlags ? nodeFlags[0] : nullptr, mask, low, high)) {
        return;
    }
    Binding b{low, high};
    // NoSlot leaves skin slots unchecked because the instance matrix takes their place, for rigid
    // and skinned groups alike.
    WalkEntries(model, ModelGroupSelected, mask, nodeFlags != nullptr, NoSlot, [&](int i, int j, const jbDrawEntry& e) {
        const jbMeshEntry* me = &model->meshes[e.mesh];
        const jbPrimSetEntry* ps = &model->primSets[e.primSet];
        FillContext(model, i, j, e, me);
        HookLoop(e, [&] {
            const bool lines = DebugLines(low);
            if (IsMesh(me) && !lines) {
                b.Lock(e.mesh, me, true);
            }
            for (int l = 0; l < count; ++l) {
                if (HiddenIn(nodeFlags, l, e.node)) {
                    continue;
                }
                // The entry loop is outside and the instance loop inside, which keeps material and
                // mesh changes low: 3 visible entries at 4 instances take 3 hook calls, if none
                // repeats, and 12 draws.
                LoadModelview(&modelviews[l]);
                if (IsTuple(me)) {
                    DrawTuple(me, ps, nullptr, low, high);
                } else if (IsMesh(me)) {
                    if (lines) {
                        jbDrawMeshNormals(me, ps, nullptr, low, high);
                    } else {
                        jbDrawPrimSet(ps, low, high);
                    }
                }
            }
        });
    });
    b.Unlock();
}

void jbDrawModelMeshesStatic(const jbModel* model, const jbMatrix* modelview, const uint32_t* nodeFlags, uint32_t mask,
                             uint32_t low, uint32_t high)
{
    if (!Prologue(model, nullptr, nodeFlags, mask, low, high)) {
        return;
    }
    // Loaded after Prologue so that an empty request leaves GL untouched, and only once, since
    // every entry shares this matrix.
    LoadModelview(modelview);
    Binding b{low, high};
    WalkEntries(model, ModelGroupSelected, mask, nodeFlags != nullptr, NoSlot, [&](int i, int j, const jbDrawEntry& e) {
        if (Hidden(nodeFlags, e.node)) {
            return;
        }
        const jbMeshEntry* me = &model->meshes[e.mesh];
        const jbPrimSetEntry* ps = &model->primSets[e.primSet];
        FillContext(model, i, j, e, me);
        HookLoop(e, [&] {
            if (IsMesh(me)) {
                DrawPlain(&b, e.mesh, me, ps, low, high);
            } else if (IsTuple(me)) {
                DrawTuple(me, ps, nullptr, low, high);
            }
        });
    });
    b.Unlock();
}

void jbDrawDeformCopy(const jbDeformCopy* copy, const jbMatrix* modelview, const uint32_t* nodeFlags, uint32_t mask,
                      uint32_t low, uint32_t high)
{
    const jbModel* model = copy ? copy->model : nullptr;
    // The meshes come from the copy, while groups, materials and primitive sets come from its
    // model. Mesh indices are checked against the model's meshCount, so the copy's table must be
    // at least that long.
    if (!model || !copy->meshes || !Prologue(model, nullptr, nodeFlags, mask, low, high)) {
        return;
    }
    LoadModelview(modelview);
    Binding b{low, high};
    WalkEntries(model, DeformGroupSelected, mask, nodeFlags != nullptr, NoSlot,
                [&](int i, int j, const jbDrawEntry& e) {
                    if (Hidden(nodeFlags, e.node)) {
                        return;
                    }
                    const jbMeshEntry* me = &copy->meshes[e.mesh];
                    const jbPrimSetEntry* ps = &model->primSets[e.primSet];
                    FillContext(model, i, j, e, me);
                    HookLoop(e, [&] {
                        // Tuple meshes have no branch here: their hook runs, but they draw
                        // nothing.
                        if (IsMesh(me)) {
                            DrawPlain(&b, e.mesh, me, ps, low, high);
                        }
                    });
                });
    b.Unlock();
}

void jbDrawDeformCopies(const jbDeformCopy* const* copies, const jbMatrix* const* modelviews,
                        const uint32_t* const* nodeFlags, uint32_t mask, uint32_t low, uint32_t high, int count)
{
    // The first copy supplies the model and the mesh entry shown to the hook, so it has to be
    // complete. Later copies may be null or unusable and are then skipped one by one.
    if (count < 1 || !copies || !copies[0] || !copies[0]->model || !copies[0]->meshes) {
        return;
    }
    const jbModel* model = copies[0]->model;
    if (!Prologue(model, nullptr, nodeFlags ? nodeFlags[0] : nullptr, mask, low, high)) {
        return;
    }
    // The starting matrix; if no modelviews are given, the loop below loads no other.
    LoadModelview(nullptr);
    WalkEntries(model, DeformGroupSelected, mask, nodeFlags != nullptr, NoSlot,
                [&](int i, int j, const jbDrawEntry& e) {
                    const jbPrimSetEntry* ps = &model->primSets[e.primSet];
                    FillContext(model, i, j, e, &copies[0]->meshes[e.mesh]);
                    HookLoop(e, [&] {
                        for (int l = 0; l < count; ++l) {
                            const jbDeformCopy* c = copies[l];
                            // Copies of one model only: another model's tables may be shorter.
                            if (!c || c->model != model || !c->meshes || HiddenIn(nodeFlags, l, e.node)) {
                                continue;
                            }
                            if (modelviews && modelviews[l]) {
                                LoadModelview(modelviews[l]);
                            }
                            const jbMeshEntry* me = &c->meshes[e.mesh];
                            if (IsMesh(me)) {
                                // No Binding is passed because it recognises a mesh by index
                                // alone. The copies use the same index for different arrays, so a
                                // lock taken for the first copy would make the second draw the
                                // first one's vertices.
                                DrawPlain(nullptr, e.mesh, me, ps, low, high);
                            }
                        }
                    });
                });
}
