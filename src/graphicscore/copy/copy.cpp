// copy.cpp -- deep copies of a model and of its tables (materials with shared records, meshes,
// primitive sets, draw groups) in one caller block
//
// Deep copy layout: header (88 bytes, flag 0x80 added), material table and records, mesh table and
// records, primitive-set table and records, node array, draw groups (records, then per group its
// entries and its second array). Words that are not re-pointed keep the source's values.
#include <vector>

#include "graphicscore/copy/block.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbcopy.h"

using jbcopy::Block;
using jbcopy::Count;
using jbimpl::Gl;

namespace jbcopy {

// The new buffer is left bound to GL_ARRAY_BUFFER, and DuplicateBuffer relies on that when it maps
// it right afterwards. Passing nullptr as the data reserves storage without filling it, so the
// contents are undefined until they are written.
uint32_t NewArrayBuffer(int32_t size)
{
    GLuint name = 0;
    Gl().glGenBuffers(1, &name);
    Gl().glBindBuffer(GL_ARRAY_BUFFER, name);
    Gl().glBufferData(GL_ARRAY_BUFFER, Count(size), nullptr, GL_STATIC_DRAW);
    return name;
}

// Both buffers are mapped at the same time: a mapping belongs to the buffer object, not to the
// binding, so the new one stays mapped while src is bound in its place. glUnmapBuffer, however,
// works on the current binding, hence the second bind of the new name. CopyIndexSet passes element
// buffers here too, and the element array binding stays untouched.
uint32_t DuplicateBuffer(uint32_t src, int32_t size)
{
    const uint32_t name = NewArrayBuffer(size);
    void* to = Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_WRITE_ONLY);
    Gl().glBindBuffer(GL_ARRAY_BUFFER, src);
    const void* from = Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY);
    if (to && from && size > 0) {
        std::memcpy(to, from, static_cast<size_t>(size));
    }
    if (from) {
        Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    Gl().glBindBuffer(GL_ARRAY_BUFFER, name);
    if (to) {
        Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    return name;
}

// The stream records, 20 bytes apiece, go directly behind the mesh record. Palette, data and
// buffer words still hold the source's values on return; the callers deal with them. Both returned
// pointers are null in the size pass.
MeshCopy CopyMeshRecord(Block& out, const jbMesh* src)
{
    jbMesh* m = reinterpret_cast<jbMesh*>(out.Take(sizeof(jbMesh), src));
    jbVertexStream* d = reinterpret_cast<jbVertexStream*>(out.Take(Count(src->streamCount) * 20, src->streams));
    if (m) {
        m->streams = d;
    }
    return {m, d};
}

// For arrays in client memory, where a stream's offset is the address of its array. Each array is
// rounded up on its own and the padding counts towards dataSize: arrays of 36, 6 and 18 bytes take
// 36, 8 and 20, giving 64.
void CopyStreamData(Block& out, const jbMesh* src, const MeshCopy& copy)
{
    const int32_t start = out.Pos();
    unsigned char* data = out.Here();
    for (int32_t s = 0; s < Count(src->streamCount); ++s) {
        const jbVertexStream& st = src->streams[s];
        unsigned char* p =
            out.Take(StreamBytes(src, st), reinterpret_cast<const void*>(static_cast<uintptr_t>(st.offset)));
        out.Round();
        if (copy.streams) {
            copy.streams[s].offset = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p));
        }
    }
    if (copy.mesh) {
        copy.mesh->data = data;
        copy.mesh->dataSize = out.Pos() - start;
    }
}

} // namespace jbcopy

namespace {

using Words = uint32_t;

// ---- materials ------------------------------------------------------------------------------------

constexpr int32_t kColorWords = 19;
// In 4-byte words, so 40 bytes against 76 for a colour record. Handing out a blend copy as a
// colour would let its reader run 36 bytes past the end of the copy.
constexpr int32_t kBlendWords = 10;

// One per material already copied. Matching goes by the source words in src, which are there in
// both passes, so the size pass finds the same sharing as the copy pass and the two sizes agree.
struct MaterialCopy {
    uint32_t kind = 0;          // source kind
    const Words* src = nullptr; // source head
    Words* dst = nullptr;       // copied head (null in the size pass)
};

// New pointer of a shared record: the copy's word w of material j.
uintptr_t SharedFrom(const MaterialCopy& m, int w) { return m.dst ? m.dst[w] : 0; }

// A record: shared with an earlier material's copy when found, else copied. Returns the new word.
uintptr_t CopyOrShare(Block& out, const std::vector<MaterialCopy>& done, const void* record, int32_t words,
                      bool (*match)(const MaterialCopy&, const void*, int* word))
{
    // done holds earlier materials but not the one being copied, so a material whose front and
    // back colour are the same new record gets two copies of it.
    for (const MaterialCopy& m : done) {
        int w = 0;
        if (match(m, record, &w)) {
            return SharedFrom(m, w);
        }
    }
    return reinterpret_cast<uintptr_t>(out.Take(words * 4, record));
}

bool HasRecord(uint32_t kind) { return (kind & (kJbEntryMaterialTexEnv | kJbEntryMaterialShader)) != 0; }
bool IsShader(uint32_t kind) { return (kind & kJbEntryMaterialShader) != 0; }

// Colour records match at word 2 of any earlier material, or at word 3 (the back colour) of an
// earlier texture-environment material; blend records at word 4 of an earlier texture-environment
// material. Word 3 and 4 of a shader material hold other things, so they never match.
bool MatchColor(const MaterialCopy& m, const void* r, int* w)
{
    if (reinterpret_cast<const void*>(m.src[2]) == r) {
        *w = 2;
        return true;
    }
    if (!IsShader(m.kind) && m.src[3] && reinterpret_cast<const void*>(m.src[3]) == r) {
        *w = 3;
        return true;
    }
    return false;
}
bool MatchColorFront(const MaterialCopy& m, const void* r, int* w)
{
    *w = 2;
    return reinterpret_cast<const void*>(m.src[2]) == r;
}
bool MatchBlend(const MaterialCopy& m, const void* r, int* w)
{
    *w = 4;
    return !IsShader(m.kind) && reinterpret_cast<const void*>(m.src[4]) == r;
}

// Stage sub-records: (stage word, words of the record).
struct SubRecord {
    int word;
    int32_t words;
};
constexpr SubRecord kShaderStageRecords[] = {{10, 4}, {11, 2}, {12, 5}};
constexpr SubRecord kTexEnvStageRecords[] = {{3, 7}, {14, 4}, {15, 2}, {16, 5}};

// Serves both material layouts because each keeps its stage count in word 5 and its stage pointer
// in word 6. The stage array goes in as one piece, then the sub-records stage by stage. Unlike
// colours and blends, sub-records are not shared: two stages with the same record get a copy each.
template <size_t N>
void CopyStages(Block& out, Words* head, const Words* src, int32_t stageWords, const SubRecord (&subs)[N])
{
    const int32_t count = Count(static_cast<int32_t>(src[5]));
    const Words* stages = reinterpret_cast<const Words*>(src[6]);
    if (!stages) {
        return;
    }
    Words* copy = reinterpret_cast<Words*>(out.Take(count * stageWords * 4, stages));
    if (head) {
        head[6] = static_cast<Words>(reinterpret_cast<uintptr_t>(copy));
    }
    for (int32_t s = 0; s < count; ++s) {
        const Words* stage = stages + s * stageWords;
        for (const SubRecord& r : subs) {
            const void* record = reinterpret_cast<const void*>(stage[r.word]);
            if (!record) {
                continue;
            }
            unsigned char* p = out.Take(r.words * 4, record);
            if (copy) {
                copy[s * stageWords + r.word] = static_cast<Words>(reinterpret_cast<uintptr_t>(p));
            }
        }
    }
}

// Reduces a kind that has a record to 1, 2 or 6 and drops its other bits; the shader bit is looked
// at first. A kind with neither bit passes through as it is.
uint32_t NewMaterialKind(uint32_t kind)
{
    if (kind & kJbEntryMaterialShader) {
        return (kind & kJbEntryMaterialExtra) ? 6 : 2;
    }
    return (kind & kJbEntryMaterialTexEnv) ? 1 : kind;
}

} // namespace

// A null dst runs the same steps without writing, so the returned size fits a later copy of the
// unchanged table. Behind the table, each material brings its head, then the colour and blend
// records not found in earlier materials, then its stages.
int32_t jbCopyMaterials(void* dst, const jbMaterialEntry* table, int32_t count)
{
    count = Count(count);
    Block out(dst);
    jbMaterialEntry* entries = reinterpret_cast<jbMaterialEntry*>(out.Take(count * 8));
    std::vector<MaterialCopy> done;
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t kind = table[i].kind;
        const Words* src = static_cast<const Words*>(table[i].data);
        if (entries) {
            // The entry is written in full here, which is why the table is taken without a source.
            // The null data stays in entries skipped below, so no source pointer gets through.
            entries[i] = {NewMaterialKind(kind), nullptr};
        }
        if (!HasRecord(kind) || !src) {
            continue;
        }
        MaterialCopy m;
        m.kind = kind;
        m.src = src;
        if (IsShader(kind)) {
            const int32_t headWords = (kind & kJbEntryMaterialExtra) ? 8 : 7;
            m.dst = reinterpret_cast<Words*>(out.Take(headWords * 4, src));
            const uintptr_t color =
                CopyOrShare(out, done, reinterpret_cast<const void*>(src[2]), kColorWords, MatchColorFront);
            const uintptr_t blend =
                CopyOrShare(out, done, reinterpret_cast<const void*>(src[3]), kBlendWords, MatchBlend);
            if (m.dst) {
                m.dst[2] = static_cast<Words>(color);
                m.dst[3] = static_cast<Words>(blend);
            }
            CopyStages(out, m.dst, src, 16, kShaderStageRecords);
        } else {
            m.dst = reinterpret_cast<Words*>(out.Take(7 * 4, src));
            const uintptr_t front =
                CopyOrShare(out, done, reinterpret_cast<const void*>(src[2]), kColorWords, MatchColor);
            if (m.dst) {
                m.dst[2] = static_cast<Words>(front);
            }
            if (src[3]) {
                const uintptr_t back =
                    CopyOrShare(out, done, reinterpret_cast<const void*>(src[3]), kColorWords, MatchColor);
                if (m.dst) {
                    m.dst[3] = static_cast<Words>(back);
                }
            }
            const uintptr_t blend =
                CopyOrShare(out, done, reinterpret_cast<const void*>(src[4]), kBlendWords, MatchBlend);
            if (m.dst) {
                m.dst[4] = static_cast<Words>(blend);
            }
            CopyStages(out, m.dst, src, 20, kTexEnvStageRecords);
        }
        if (entries) {
            entries[i].data = m.dst;
        }
        // Added once its words are re-pointed. Any earlier, the material would match its own
        // source words and get back dst words that still hold source addresses.
        done.push_back(m);
    }
    return out.Pos();
}

// ---- meshes ---------------------------------------------------------------------------------------

namespace {

// The four arrays follow one another, each rounded up to a multiple of four. An array without data
// takes no room and keeps the null pointer from the copied record.
void CopyTupleMesh(Block& out, const jbTupleMesh* src, jbMeshEntry* entry)
{
    jbTupleMesh* t = reinterpret_cast<jbTupleMesh*>(out.Take(sizeof(jbTupleMesh), src));
    for (int a = 0; a < 4; ++a) {
        const jbTupleArray& arr = src->arrays[a];
        if (!arr.data) {
            continue;
        }
        unsigned char* p = out.Take(Count(arr.count) * Count(arr.elementSize), arr.data);
        out.Round();
        if (t) {
            t->arrays[a].data = p;
        }
    }
    if (entry) {
        entry->data = t;
    }
}

// The palette after a mesh record, rounded.
void CopyPalette(Block& out, const jbMesh* src, jbMesh* m)
{
    if (!src->palette) {
        return;
    }
    unsigned char* p = out.Take(Count(src->paletteCount) * 2, src->palette);
    out.Round();
    if (m) {
        m->palette = reinterpret_cast<uint16_t*>(p);
    }
}

} // namespace

int32_t jbCopyMeshes(void* dst, const jbMeshEntry* table, int32_t count)
{
    count = Count(count);
    Block out(dst);
    jbMeshEntry* entries = reinterpret_cast<jbMeshEntry*>(out.Take(count * 8, table));
    for (int32_t i = 0; i < count; ++i) {
        const uint32_t kind = table[i].kind;
        if (entries) {
            // The table was copied with its source pointers. Clearing data first means that an
            // entry neither branch below takes keeps its kind but no pointer into the source.
            entries[i].data = nullptr;
        }
        if ((kind & kJbEntryMesh) && table[i].data) {
            const jbMesh* src = static_cast<const jbMesh*>(table[i].data);
            const jbcopy::MeshCopy copy = jbcopy::CopyMeshRecord(out, src);
            jbMesh* m = copy.mesh;
            // Client arrays go into the block. Arrays in a buffer object get a new buffer instead,
            // and their stream offsets stay as they are, since the duplicate has the same layout.
            // The test on m keeps the size pass from creating buffers.
            if (!(kind & kJbEntryMeshInBuffer)) {
                jbcopy::CopyStreamData(out, src, copy);
            } else if (m) {
                m->arrayBuffer = jbcopy::DuplicateBuffer(src->arrayBuffer, src->dataSize);
            }
            CopyPalette(out, src, m);
            if (entries) {
                entries[i].data = m;
            }
        } else if ((kind & kJbEntryTupleMeshMask) && table[i].data) {
            CopyTupleMesh(out, static_cast<const jbTupleMesh*>(table[i].data), entries ? &entries[i] : nullptr);
        }
    }
    return out.Pos();
}

// ---- primitive sets -------------------------------------------------------------------------------

namespace {

// The byte count is worked out in 64 bits and checked before it is narrowed. One beyond INT32_MAX
// takes 0 bytes in both passes: 1,500,000,000 shorts would be 3,000,000,000 bytes.
unsigned char* CopyShorts(Block& out, const uint16_t* src, int64_t count)
{
    const int64_t bytes = count * 2;
    return out.Take(static_cast<int32_t>(bytes > INT32_MAX ? 0 : bytes), src);
}

// Block order is record, counts, offsets, then the indices if they are in client memory: one list
// of four 2-byte indices takes 32 + 4 + 4 + 8 = 48 bytes. With an element buffer the offsets are
// left alone and the copy pass duplicates the buffer.
void CopyIndexSet(Block& out, const jbPrimSetEntry& e, jbPrimSetEntry* entry)
{
    const jbPrimSet* src = static_cast<const jbPrimSet*>(e.data);
    jbPrimSet* s = reinterpret_cast<jbPrimSet*>(out.Take(sizeof(jbPrimSet), src));
    const int32_t lists = Count(src->listCount);
    int32_t* counts = reinterpret_cast<int32_t*>(out.Take(lists * 4, src->counts));
    uint32_t* offsets = reinterpret_cast<uint32_t*>(out.Take(lists * 4, src->offsets));
    if (s) {
        s->counts = counts;
        s->offsets = offsets;
    }
    if (e.kind & kJbEntryPrimSetInBuffer) {
        if (s) {
            s->elementBuffer = jbcopy::DuplicateBuffer(src->elementBuffer, src->indexDataSize);
        }
    } else {
        unsigned char* data = out.Take(Count(src->indexDataSize), src->indexData);
        out.Round();
        if (s) {
            s->indexData = data;
            for (int32_t k = 0; k < lists; ++k) {
                // offsets[k] still holds the source address here. Taking away the source base
                // gives the distance into the index data, which is then added to the new base:
                // with bases 0x1000 and 0x2000, 0x1010 becomes 0x2010.
                const uintptr_t old = offsets[k] - reinterpret_cast<uintptr_t>(src->indexData);
                offsets[k] = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(data) + old);
            }
        }
    }
    if (entry) {
        entry->data = s;
    }
}

// Lengths {3, 2} give 5. The sum is 64 bits wide because 16-bit lengths can add up to more than an
// int32_t holds: 40,000 strips of 65,535 make 2,621,400,000. Null lengths give 0.
int64_t SumLengths(const uint16_t* lengths, int32_t count)
{
    int64_t sum = 0;
    for (int32_t i = 0; i < count && lengths; ++i) {
        sum += lengths[i];
    }
    return sum;
}

// Handles three record shapes; a kind that fits none leaves the entry without data. Rounding comes
// once at the end of a set and not between its arrays, which hold 2-byte values and need no more
// alignment than that.
void CopyTupleList(Block& out, const jbPrimSetEntry& e, jbPrimSetEntry* entry)
{
    void* copy = nullptr;
    if (e.kind & (kJbEntryTupleStripsCW | kJbEntryTupleStrips)) {
        const jbTupleStrips* src = static_cast<const jbTupleStrips*>(e.data);
        jbTupleStrips* t = reinterpret_cast<jbTupleStrips*>(out.Take(sizeof(jbTupleStrips), src));
        const int32_t strips = Count(src->stripCount);
        unsigned char* lengths = CopyShorts(out, src->lengths, strips);
        // Summed from the source, because the copied lengths do not exist in the size pass. For
        // lengths {3, 2} and a tuple size of 1 the two arrays are 2 + 5 shorts, 14 bytes, rounded
        // to 16.
        unsigned char* tuples = CopyShorts(out, src->tuples, SumLengths(src->lengths, strips) * Count(src->tupleSize));
        out.Round();
        if (t) {
            t->lengths = reinterpret_cast<uint16_t*>(lengths);
            t->tuples = reinterpret_cast<uint16_t*>(tuples);
        }
        copy = t;
    } else if (e.kind & (kJbEntryTupleTriangles | kJbEntryTupleQuads)) {
        const jbTupleTriangles* src = static_cast<const jbTupleTriangles*>(e.data);
        const int64_t corners = (e.kind & kJbEntryTupleTriangles) ? 3 : 4;
        jbTupleTriangles* t = reinterpret_cast<jbTupleTriangles*>(out.Take(sizeof(jbTupleTriangles), src));
        unsigned char* tuples = CopyShorts(out, src->tuples, Count(src->count) * corners * Count(src->tupleSize));
        out.Round();
        if (t) {
            t->tuples = reinterpret_cast<uint16_t*>(tuples);
        }
        copy = t;
    } else if (e.kind & kJbEntryTupleTriQuads) {
        const jbTupleTriQuads* src = static_cast<const jbTupleTriQuads*>(e.data);
        jbTupleTriQuads* t = reinterpret_cast<jbTupleTriQuads*>(out.Take(sizeof(jbTupleTriQuads), src));
        const int64_t size = Count(src->tupleSize);
        unsigned char* tris = CopyShorts(out, src->triangles, Count(src->triangleCount) * 3 * size);
        unsigned char* quads = CopyShorts(out, src->quads, Count(src->quadCount) * 4 * size);
        out.Round();
        if (t) {
            t->triangles = reinterpret_cast<uint16_t*>(tris);
            t->quads = reinterpret_cast<uint16_t*>(quads);
        }
        copy = t;
    }
    if (entry) {
        entry->data = copy;
    }
}

} // namespace

int32_t jbCopyPrimSets(void* dst, const jbPrimSetEntry* table, int32_t count)
{
    count = Count(count);
    Block out(dst);
    jbPrimSetEntry* entries = reinterpret_cast<jbPrimSetEntry*>(out.Take(count * 8, table));
    for (int32_t i = 0; i < count; ++i) {
        jbPrimSetEntry* entry = entries ? &entries[i] : nullptr;
        if (entry) {
            entry->data = nullptr;
        }
        if (!table[i].data) {
            continue;
        }
        if (table[i].kind & kJbEntryPrimSet) {
            CopyIndexSet(out, table[i], entry);
        } else {
            CopyTupleList(out, table[i], entry);
        }
    }
    return out.Pos();
}

// ---- draw groups and the whole model ------------------------------------------------------------------

int32_t jbCopyDrawGroups(void* dst, const jbDrawGroup* groups, int32_t count)
{
    count = Count(count);
    Block out(dst);
    jbDrawGroup* g =
        reinterpret_cast<jbDrawGroup*>(out.Take(count * static_cast<int32_t>(sizeof(jbDrawGroup)), groups));
    // Counts and arrays are read from groups, not from the copy, so the loop takes the same room
    // when g is null.
    for (int32_t i = 0; i < count; ++i) {
        unsigned char* entries =
            out.Take(Count(groups[i].entryCount) * static_cast<int32_t>(sizeof(jbDrawEntry)), groups[i].entries);
        unsigned char* second = out.Take(Count(groups[i].secondCount) * 4, groups[i].second);
        if (g) {
            g[i].entries = reinterpret_cast<jbDrawEntry*>(entries);
            g[i].second = reinterpret_cast<uint32_t*>(second);
        }
    }
    return out.Pos();
}

int32_t jbCopyModel(void* dst, const jbModel* model)
{
    // The two functions write the mesh and primitive-set parts at p and return the bytes used, so
    // each must give the same size whether it measures or copies. kJbModelIsCopy is the bit added
    // to the flags: 0x11 becomes 0x91.
    return jbcopy::CopyModelWith(
        dst, model, kJbModelIsCopy, [&](void* p) { return jbCopyMeshes(p, model->meshes, model->meshCount); },
        [&](void* p) { return jbCopyPrimSets(p, model->primSets, model->primSetCount); });
}

// Measures by running the copy itself without a block, so the size cannot drift from what
// jbCopyModel writes. It holds for the model as it is now; changing counts or shared records
// before the copy makes it stale. No GL buffers are duplicated on this path.
int32_t jbModelCopySize(const jbModel* model) { return jbCopyModel(nullptr, model); }
