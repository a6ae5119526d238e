// check.cpp -- checks a model's drawable records before first use: table indices, palettes, stream
// extents and index ranges, so that no draw reads outside a table or a vertex array; for a model
// read from a file, also that every record it points to lies inside the file
#include <cstring>
#include <vector>

#include "graphicscore/internal/gl.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmaterial.h"
#include "graphicscore/jbmesh.h"

using jbimpl::Gl;

namespace {

// Holds the model, an optional address range and what the passes learn from each other. Faults are
// collected rather than thrown: a bad record is logged and dropped, and the passes go on to the
// next one, so one run can report several faults.
class Checker {
public:
    // end is one past the last byte. A null begin means that there is no range, and Inside then
    // accepts every pointer.
    Checker(const jbModel* m, const unsigned char* begin, const unsigned char* end)
        : m_model(m), m_begin(begin), m_end(end)
    {
    }

    // Logs one fault; returns false so that callers can stop looking at the record.
    bool Fault(const char* what, int32_t index, int64_t value)
    {
        jbPrintMessage("model check: %s %d: bad value %lld\n", what, index, static_cast<long long>(value));
        m_ok = false;
        return false;
    }
    bool Ok() const { return m_ok; }
    // A record of bytes at p lies inside the range (always without a range; null passes).
    bool Inside(const void* p, int64_t bytes) const
    {
        const auto* q = static_cast<const unsigned char*>(p);
        // Compares bytes with the room left after q instead of forming q + bytes, which could run
        // past the end of the address space for a huge size. Null passes, so callers must test
        // required pointers themselves.
        return !m_begin || !p || (q >= m_begin && q <= m_end && bytes >= 0 && bytes <= m_end - q);
    }
    bool Record(const char* what, int32_t index, const void* p, int64_t bytes)
    {
        // Logs the address as the bad value, and only when the range test fails.
        return Inside(p, bytes) || Fault(what, index, static_cast<int64_t>(reinterpret_cast<uintptr_t>(p)));
    }

    void Run();

private:
    bool CheckStages(int32_t i, const jbMaterialEntry& e);
    void CheckMaterials();
    bool CheckMesh(int32_t i);
    void CheckPrimSet(int32_t i);
    void CheckGroups();
    bool Table(const char* what, int32_t count, const void* table, int64_t entryBytes);

    const jbModel* m_model;
    const unsigned char* m_begin;
    const unsigned char* m_end;
    bool m_ok = true;
    std::vector<int64_t> m_vertexCount; // per mesh: vertices, -1 when not an array-form mesh
    // An empty set keeps -1 as its largest index, which is below every vertex count; -2 also stays
    // for a set that failed its check.
    std::vector<int64_t> m_maxIndex;    // per primitive set: largest index, -2 when not a jbPrimSet
};

// Size in bytes of one component of a vertex stream. 0 marks a type that is not accepted, which
// CheckMesh turns into a fault.
int ComponentSize(uint32_t type)
{
    switch (type) {
    case GL_BYTE:
    case GL_UNSIGNED_BYTE: return 1;
    case GL_SHORT:
    case GL_UNSIGNED_SHORT: return 2;
    case GL_FLOAT:
    case GL_INT:
    case GL_UNSIGNED_INT: return 4;
    default: return 0;
    }
}

// Only the three unsigned types are accepted for index lists; 0 makes CheckPrimSet refuse the set.
int IndexSize(uint32_t type)
{
    switch (type) {
    case GL_UNSIGNED_BYTE: return 1;
    case GL_UNSIGNED_SHORT: return 2;
    case GL_UNSIGNED_INT: return 4;
    default: return 0;
    }
}

// Reads index i of a list starting at p. size must be 1, 2 or 4, as IndexSize returns for accepted
// types. The copies through memcpy allow a list to start at an unaligned address.
uint32_t IndexAt(const unsigned char* p, int size, int64_t i)
{
    if (size == 1) {
        return p[i];
    }
    if (size == 2) {
        uint16_t v;
        std::memcpy(&v, p + 2 * i, sizeof v);
        return v;
    }
    uint32_t v;
    std::memcpy(&v, p + 4 * i, sizeof v);
    return v;
}

bool Within(int64_t start, int64_t length, int64_t limit)
{
    // Works in 64 bits, so the sum of two values that came from 32-bit fields cannot overflow. A
    // block may end exactly at the limit: start 6 and length 6 fit in 12.
    return start >= 0 && length >= 0 && start + length <= limit;
}

bool Checker::Table(const char* what, int32_t count, const void* table, int64_t entryBytes)
{
    // An empty table may have a null pointer, but a nonempty one may not. The product is 64 bits
    // wide because entryBytes is.
    if (count < 0 || (count > 0 && !table) || !Inside(table, count * entryBytes)) {
        return Fault(what, -1, count);
    }
    return true;
}

void Checker::Run()
{
    const jbModel* m = m_model;
    // The chain stops at the first bad table. Everything after it indexes these tables, so nothing
    // more can be checked once a count or pointer is wrong.
    if (!Table("material table, count", m->materialCount, m->materials, sizeof(jbMaterialEntry)) ||
        !Table("mesh table, count", m->meshCount, m->meshes, sizeof(jbMeshEntry)) ||
        !Table("primitive-set table, count", m->primSetCount, m->primSets, sizeof(jbPrimSetEntry)) ||
        !Table("node array, count", m->nodeCount, m->nodes, sizeof(jbNode)) ||
        !Table("draw groups, count", m->drawGroupCount, m->drawGroups, sizeof(jbDrawGroup)) || m->skinMatrixCount < 0) {
        // A bad skin-matrix count has not been logged by Table, so it gets its own message here.
        if (m->skinMatrixCount < 0) {
            Fault("skin-matrix count", -1, m->skinMatrixCount);
        }
        return;
    }
    CheckMaterials();
    // Meshes and primitive sets are examined before the groups, because CheckGroups compares the
    // vertex counts and largest indices gathered here. The -1 stays for meshes that were refused
    // or are not in array form.
    m_vertexCount.assign(static_cast<size_t>(m->meshCount), -1);
    for (int32_t i = 0; i < m->meshCount; ++i) {
        if (CheckMesh(i)) {
            // The cast is valid only after CheckMesh returned true, which means that the entry is
            // an array-form mesh with a usable record.
            m_vertexCount[static_cast<size_t>(i)] = static_cast<const jbMesh*>(m->meshes[i].data)->vertexCount;
        }
    }
    m_maxIndex.assign(static_cast<size_t>(m->primSetCount), -2);
    for (int32_t i = 0; i < m->primSetCount; ++i) {
        CheckPrimSet(i);
    }
    CheckGroups();
}

void Checker::CheckMaterials()
{
    for (int32_t i = 0; i < m_model->materialCount; ++i) {
        const jbMaterialEntry& e = m_model->materials[i];
        int32_t stages = 0;
        const void* array = nullptr;
        // Entries with neither bit have no record to look at and fall through with zero stages. If
        // both bits are set, the shader form is taken, here and in CheckStages.
        if (e.kind & (kJbEntryMaterialShader | kJbEntryMaterialTexEnv)) {
            if (!e.data) {
                Fault("material record", i, 0);
                continue;
            }
            if (e.kind & kJbEntryMaterialShader) {
                const auto* r = static_cast<const jbShaderMaterial*>(e.data);
                // The record itself must pass before its fields are read. The pointers inside it
                // may be null, since Record lets null through.
                if (!Record("material record", i, r, sizeof *r) ||
                    !Record("material colours", i, r->colors, sizeof(jbMaterial)) ||
                    !Record("material blend state", i, r->blend, sizeof(jbBlendState))) {
                    continue;
                }
                stages = r->stageCount;
                array = r->stages;
            } else {
                const auto* r = static_cast<const jbTexEnvMaterial*>(e.data);
                if (!Record("material record", i, r, sizeof *r) ||
                    !Record("material front", i, r->front, sizeof(jbMaterial)) ||
                    !Record("material back", i, r->back, sizeof(jbMaterial)) ||
                    !Record("material blend state", i, r->blend, sizeof(jbBlendState))) {
                    continue;
                }
                stages = r->stageCount;
                array = r->stages;
            }
        }
        // Applies with or without a range: a positive count needs an array.
        if (stages < 0 || (stages > 0 && !array)) {
            Fault("material stage count", i, stages);
        } else if (stages > 0 && m_begin) {
            // Only worthwhile with a range, because without one every test in CheckStages would
            // pass.
            CheckStages(i, e);
        }
    }
}

// The stage records of a material and what they point to lie inside the range.
bool Checker::CheckStages(int32_t i, const jbMaterialEntry& e)
{
    if (e.kind & kJbEntryMaterialShader) {
        const auto* r = static_cast<const jbShaderMaterial*>(e.data);
        // The whole array is tested before the loop reads its first stage. The count is widened
        // first so that the product is formed in 64 bits.
        if (!Record("material stages", i, r->stages, int64_t(r->stageCount) * sizeof(jbShaderTexStage))) {
            return false;
        }
        for (int32_t k = 0; k < r->stageCount; ++k) {
            const jbShaderTexStage& st = r->stages[k];
            if (!Inside(st.borderColor, 16) || !Inside(st.filter, sizeof(jbTexFilter)) ||
                !Inside(st.lod, sizeof(jbTexLod)) || !Inside(st.texture, 4)) {
                return Fault("material stage record", i, k);
            }
        }
        return true;
    }
    const auto* r = static_cast<const jbTexEnvMaterial*>(e.data);
    if (!Record("material stages", i, r->stages, int64_t(r->stageCount) * sizeof(jbTexEnvStage))) {
        return false;
    }
    for (int32_t k = 0; k < r->stageCount; ++k) {
        const jbTexEnvStage& st = r->stages[k];
        if (!Inside(st.combine, sizeof(jbTexCombine)) || !Inside(st.borderColor, 16) ||
            !Inside(st.filter, sizeof(jbTexFilter)) || !Inside(st.lod, sizeof(jbTexLod)) || !Inside(st.texture, 4)) {
            return Fault("material stage record", i, k);
        }
    }
    return true;
}

// Returns true only for an array-form mesh whose record, palette and streams all passed. The steps
// go from the outside in: each pointer and count is tested before something is read through it.
bool Checker::CheckMesh(int32_t i)
{
    const jbMeshEntry& e = m_model->meshes[i];
    if (!(e.kind & kJbEntryMesh)) {
        return false; // tuple meshes and skipped entries
    }
    const jbMesh* mesh = static_cast<const jbMesh*>(e.data);
    if (!mesh || !Inside(mesh, sizeof *mesh)) {
        return Fault("mesh record", i, 0);
    }
    if (mesh->vertexCount < 0 || mesh->streamCount < 0 || (mesh->streamCount > 0 && !mesh->streams) ||
        !Inside(mesh->streams, int64_t(mesh->streamCount) * sizeof(jbVertexStream))) {
        return Fault("mesh counts", i, mesh->vertexCount);
    }
    // The palette has two bytes per slot and at most kJbMaxPalette slots; a mesh without one may
    // leave the pointer null.
    if (mesh->paletteCount < 0 || mesh->paletteCount > kJbMaxPalette || (mesh->paletteCount > 0 && !mesh->palette) ||
        !Inside(mesh->palette, int64_t(mesh->paletteCount) * 2)) {
        return Fault("mesh palette count", i, mesh->paletteCount);
    }
    for (int32_t p = 0; p < mesh->paletteCount; ++p) {
        // Each slot names a skin matrix of the model, so the largest valid value is
        // skinMatrixCount - 1.
        if (mesh->palette[p] >= m_model->skinMatrixCount) {
            return Fault("mesh palette slot", i, mesh->palette[p]);
        }
    }
    const bool inBuffer = (e.kind & kJbEntryMeshInBuffer) != 0;
    // The entry's kind and the buffer name have to agree, because the kind decides below whether
    // stream offsets are buffer offsets or addresses.
    if (inBuffer != (mesh->arrayBuffer != 0)) {
        return Fault("mesh array buffer", i, mesh->arrayBuffer);
    }
    if (mesh->dataSize < 0 || (!inBuffer && mesh->dataSize > 0 && !mesh->data) ||
        (!inBuffer && !Inside(mesh->data, mesh->dataSize))) {
        return Fault("mesh data size", i, mesh->dataSize);
    }
    for (int32_t s = 0; s < mesh->streamCount; ++s) {
        const jbVertexStream& st = mesh->streams[s];
        const int size = ComponentSize(st.type);
        // The stride must cover at least one element, so 0 is refused too and is not taken to mean
        // tightly packed. Three floats need a stride of 12 or more.
        if (size == 0 || st.components < 1 || st.components > 4 || st.stride < st.components * size) {
            return Fault("mesh stream layout", i, s);
        }
        // The last vertex needs only its own components, not a full stride, so that interleaved
        // streams may end at the block's end. Four vertices of three floats with stride 24 take 3
        // * 24 + 12 = 84 bytes.
        const int64_t extent =
            mesh->vertexCount > 0 ? static_cast<int64_t>(mesh->vertexCount - 1) * st.stride + st.components * size : 0;
        // Without a buffer object the offset field holds an address, so the start of the data
        // block is subtracted. An address before the block gives a negative start, which Within
        // refuses.
        const int64_t start =
            inBuffer ? static_cast<int64_t>(st.offset)
                     : static_cast<int64_t>(st.offset) - static_cast<int64_t>(reinterpret_cast<uintptr_t>(mesh->data));
        if (mesh->vertexCount > 0 && !Within(start, extent, mesh->dataSize)) {
            return Fault("mesh stream outside its data block", i, s);
        }
    }
    return true;
}

// Finds the largest index used by the set and stores it in m_maxIndex for CheckGroups. The vertex
// count cannot be compared here, since only a draw entry pairs a set with a mesh.
void Checker::CheckPrimSet(int32_t i)
{
    const jbPrimSetEntry& e = m_model->primSets[i];
    if (!(e.kind & kJbEntryPrimSet)) {
        return; // tuple lists
    }
    const jbPrimSet* set = static_cast<const jbPrimSet*>(e.data);
    if (!set || !Inside(set, sizeof *set)) {
        Fault("primitive-set record", i, 0);
        return;
    }
    const int size = IndexSize(set->indexType);
    // counts and offsets hold one four-byte value per list; both are required as soon as there is
    // a list.
    if (size == 0 || set->listCount < 0 || (set->listCount > 0 && (!set->counts || !set->offsets)) ||
        set->indexDataSize < 0 || !Inside(set->counts, int64_t(set->listCount) * 4) ||
        !Inside(set->offsets, int64_t(set->listCount) * 4)) {
        Fault("primitive-set layout", i, set->listCount);
        return;
    }
    const bool inBuffer = (e.kind & kJbEntryPrimSetInBuffer) != 0;
    if (inBuffer != (set->elementBuffer != 0) || (!inBuffer && set->indexDataSize > 0 && !set->indexData) ||
        (!inBuffer && !Inside(set->indexData, set->indexDataSize))) {
        Fault("primitive-set element buffer", i, set->elementBuffer);
        return;
    }
    const unsigned char* base = nullptr;
    if (inBuffer) {
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
        // The indices are in a buffer object, so it is mapped for reading. This needs a current GL
        // context, and the element buffer binding that the caller had is not restored: it is 0
        // afterwards.
        base = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
        if (!base) {
            Fault("primitive-set element buffer cannot be mapped", i, set->elementBuffer);
            return;
        }
    } else {
        base = static_cast<const unsigned char*>(set->indexData);
    }
    int64_t maxIndex = -1;
    bool ok = true;
    // Leaves the loop through ok or break rather than by returning, so that the mapped buffer is
    // always unmapped below.
    for (int32_t k = 0; k < set->listCount && ok; ++k) {
        // Same rule as for vertex streams. With indexData at address 1000 and an offset of 1006
        // the list starts at byte 6; three 16-bit indices then end at byte 12.
        const int64_t start = inBuffer ? static_cast<int64_t>(set->offsets[k])
                                       : static_cast<int64_t>(set->offsets[k]) -
                                             static_cast<int64_t>(reinterpret_cast<uintptr_t>(set->indexData));
        const int64_t length = static_cast<int64_t>(set->counts[k]) * size;
        // Must come before the reads below. It also refuses a negative count, which makes the
        // length negative.
        if (!Within(start, length, set->indexDataSize)) {
            ok = Fault("primitive-set list outside its index data", i, k);
            break;
        }
        for (int64_t n = 0; n < set->counts[k]; ++n) {
            const int64_t index = IndexAt(base + start, size, n);
            maxIndex = index > maxIndex ? index : maxIndex;
        }
    }
    if (inBuffer) {
        Gl().glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, 0);
    }
    // After a bad list the entry stays at -2, so that a partial maximum is not used; the fault
    // itself is already recorded.
    if (ok) {
        m_maxIndex[static_cast<size_t>(i)] = maxIndex;
    }
}

// Checks each draw entry against the tables, then the mesh and set it pairs against each other. An
// unusable group is skipped and the next one is still checked.
void Checker::CheckGroups()
{
    const jbModel* m = m_model;
    for (int32_t g = 0; g < m->drawGroupCount; ++g) {
        const jbDrawGroup& group = m->drawGroups[g];
        if (group.entryCount < 0 || (group.entryCount > 0 && !group.entries) ||
            !Inside(group.entries, int64_t(group.entryCount) * sizeof(jbDrawEntry))) {
            Fault("draw group entry count", g, group.entryCount);
            continue;
        }
        for (int32_t j = 0; j < group.entryCount; ++j) {
            const jbDrawEntry& e = group.entries[j];
            // The order of this chain matters: the last branch uses mesh and primSet as array
            // indices, so both have to be in range by then. Only the first fault of an entry is
            // logged.
            if (e.material < 0 || e.material >= m->materialCount) {
                Fault("draw entry material", j, e.material);
            } else if (e.mesh < 0 || e.mesh >= m->meshCount) {
                Fault("draw entry mesh", j, e.mesh);
            } else if (e.primSet < 0 || e.primSet >= m->primSetCount) {
                Fault("draw entry primitive set", j, e.primSet);
            } else if (e.node < 0 || e.node >= m->nodeCount) {
                Fault("draw entry node", j, e.node);
            } else if ((group.flags & kJbGroupRigid) && (e.skinSlot < 0 || e.skinSlot >= m->skinMatrixCount)) {
                Fault("draw entry skin slot", j, e.skinSlot);
            } else {
                const int64_t vertices = m_vertexCount[static_cast<size_t>(e.mesh)];
                const int64_t maxIndex = m_maxIndex[static_cast<size_t>(e.primSet)];
                const bool arrayMesh = (m->meshes[e.mesh].kind & kJbEntryMesh) != 0;
                const bool arraySet = (m->primSets[e.primSet].kind & kJbEntryPrimSet) != 0;
                if (arrayMesh != arraySet) {
                    Fault("draw entry pairs mesh and primitive set of different forms", j, e.primSet);
                } else if (arrayMesh && vertices >= 0 && maxIndex >= vertices) {
                    Fault("draw entry indexes past its mesh's vertices, index", j, maxIndex);
                }
            }
        }
    }
}

} // namespace

// Without a range the tables, counts and indices are still checked, but pointers are not tested
// against a file's extent.
int jbCheckModel(const jbModel* model) { return jbCheckModelIn(model, nullptr, 0); }

int jbCheckModelIn(const jbModel* model, const void* begin, uint32_t size)
{
    const auto* b = static_cast<const unsigned char*>(begin);
    // The model header must itself lie in the range before the Checker reads it. size is compared
    // with the header's size first, so the subtraction in the last test cannot go below zero.
    // These failures return -1 without a log line.
    if (!model ||
        (b && (static_cast<const void*>(model) < begin || size < sizeof *model ||
               static_cast<const unsigned char*>(static_cast<const void*>(model)) > b + size - sizeof *model))) {
        return -1;
    }
    Checker c(model, b, b ? b + size : nullptr);
    c.Run();
    if (!c.Ok()) {
        // Reported once for the whole model, however many faults were logged.
        jbReportError(3, 6);
        return -1;
    }
    return 0;
}
