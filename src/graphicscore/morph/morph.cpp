// morph.cpp -- morph targets: the work copy (own arrays for exactly the attributes some target
// changes), rebuilding them every frame as base plus weighted target offsets, weights from motions
#include <cmath>

#include "graphicscore/copy/block.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmath.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/skin/decode.h"

using jbcopy::Block;
using jbcopy::Count;
using jbimpl::Gl;
using jbskin::Address;

namespace {

// Selection-mask bit i selects stream kind kSelected[i].
constexpr uint32_t kSelected[10] = {
    kJbStreamPosition,  kJbStreamNormal,    kJbStreamTangent,        kJbStreamBinormal,       kJbStreamColor,
    kJbStreamSecondary, kJbStreamTexCoord0, kJbStreamTexCoord0 << 1, kJbStreamTexCoord0 << 2, kJbStreamTexCoord0 << 3};
// These kinds become three packed floats in a work copy, whatever type the base uses.
constexpr uint32_t kVectorKinds = kJbStreamPosition | kJbStreamNormal | kJbStreamTangent | kJbStreamBinormal;
// Positions are left out because they are reset by a different decoder than normals, tangents and
// binormals.
constexpr uint32_t kFrameKinds = kJbStreamNormal | kJbStreamTangent | kJbStreamBinormal;

// Float to integer, truncating toward zero; values past the range saturate, NaN gives 0.
int32_t Trunc(float f)
{
    // Only NaN differs from itself; converting it to an integer would be undefined.
    if (!(f == f)) {
        return 0;
    }
    // 2147483520 is the largest float below 2^31. Converting anything above it would overflow, so
    // from this value on the result is INT32_MAX.
    if (f >= 2147483520.0f) {
        return INT32_MAX;
    }
    if (f <= -2147483648.0f) {
        return INT32_MIN;
    }
    return static_cast<int32_t>(f);
}

// Kinds some target changes in mesh i (none: the mesh stays shared).
uint32_t ChangedKinds(const jbModel* model, const jbMorphSet* set, int32_t i, uint32_t mask)
{
    const jbMeshEntry& e = model->meshes[i];
    if (!(e.kind & kJbEntryMesh) || !e.data) {
        return 0;
    }
    const jbMesh* mesh = static_cast<const jbMesh*>(e.data);
    uint32_t kinds = 0;
    for (int32_t t = 0; t < set->targetCount; ++t) {
        const jbMorphMeshEntry& me = set->targets[t].meshes[i];
        if ((me.flags & kJbMorphChangesMesh) && me.mesh) {
            // A kind counts only if the mesh has it, the target changes it and the mask selects
            // it. The results of all targets are joined, so one work array serves every target.
            kinds |= mesh->flags & me.mesh->mask & jbMorphSelectedKinds(mask);
        }
    }
    return kinds;
}

// Bytes per vertex in the work copy: 12 for the three floats of a vector kind, otherwise the
// stride of the base, since those kinds keep their format.
int32_t WorkStride(const jbVertexStream& s) { return (s.kind & kVectorKinds) ? 12 : Count(s.stride); }

// Builds the mesh's own record and arrays in one of two layouts. In buffer mode all streams go
// into a new buffer; in client memory only the changed ones get arrays and the others stay shared
// with the base.
void CopyChangedMesh(Block& out, const jbMeshEntry& src, uint32_t changed, uint32_t mask, jbMeshEntry* entry)
{
    const jbMesh* base = static_cast<const jbMesh*>(src.data);
    const int32_t vertices = Count(base->vertexCount);
    const int32_t streams = Count(base->streamCount);
    jbMesh* m = reinterpret_cast<jbMesh*>(out.Take(sizeof(jbMesh), base));
    // The stream records are copied first, so kinds and formats are those of the base until
    // rewrite changes them.
    jbVertexStream* d = reinterpret_cast<jbVertexStream*>(out.Take(streams * 20, base->streams));
    const bool inBuffer = (mask & kJbMorphInBuffers) != 0;
    // Redirects one copied stream to its new place, and describes vector kinds as packed floats to
    // match what ResetAttribute and AddVectorsAt write.
    auto rewrite = [&](int32_t s, uint32_t offset) {
        if (d[s].kind & kVectorKinds) {
            d[s].components = 3;
            d[s].type = GL_FLOAT;
            d[s].stride = 12;
        }
        d[s].offset = offset;
    };
    // Bind attaches a single array buffer per mesh, so unchanged streams need room in the new
    // buffer too.
    if (inBuffer) {
        // When only the size is measured there is no record to fill and no buffer may be created.
        // The buffer's bytes are not part of the block anyway.
        if (!m) {
            return;
        }
        // The streams follow one another without interleaving. With 4 vertices, a position and a
        // colour of stride 4 get offsets 0 and 48, and the buffer takes 64 bytes.
        int32_t sum = 0;
        for (int32_t s = 0; s < streams; ++s) {
            rewrite(s, static_cast<uint32_t>(sum));
            sum += vertices * WorkStride(d[s]);
        }
        m->streams = d;
        m->dataSize = sum;
        m->data = nullptr;
        m->arrayBuffer = jbcopy::NewArrayBuffer(sum);
        Gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
        *entry = {kJbEntryMesh | kJbEntryMeshInBuffer, m};
        return;
    }
    // Kept so that the bytes taken by the arrays can be worked out afterwards.
    const int32_t start = out.Pos();
    unsigned char* data = out.Here();
    for (int32_t s = 0; s < streams; ++s) {
        const jbVertexStream& st = base->streams[s];
        // An unchanged stream keeps the address it was copied with. ApplyMesh recognises sharing
        // by exactly this equality and leaves such arrays alone.
        if (!(st.kind & changed)) {
            continue;
        }
        unsigned char* p = out.Take(vertices * WorkStride(st));
        if (d) {
            // In client memory the offset field holds the full address of the array, which
            // therefore has to fit in 32 bits.
            rewrite(s, static_cast<uint32_t>(reinterpret_cast<uintptr_t>(p)));
        }
    }
    // Measured before rounding, so the recorded size covers the arrays without the padding after
    // them.
    const int32_t used = out.Pos() - start;
    out.Round();
    if (m) {
        m->streams = d;
        m->dataSize = used;
        m->data = data;
        // The kind copied with the table stays valid, because the mesh remains in client memory.
        entry->data = m;
    }
}

} // namespace

// Translates mask bits 0 to 9 into stream kinds: 0x3 gives position and normal. Higher bits are
// options for other functions and are ignored here.
uint32_t jbMorphSelectedKinds(uint32_t mask)
{
    uint32_t kinds = 0;
    for (int i = 0; i < 10; ++i) {
        if (mask & (1u << i)) {
            kinds |= kSelected[i];
        }
    }
    return kinds;
}

// Lays out the model record, any tables of its own, the mesh table and the changed meshes in one
// block, and returns the bytes used. Tables that are not copied keep pointing into the base model,
// which must then outlive the copy.
int32_t jbMakeMorphCopy(void* dst, const jbModel* model, const jbMorphSet* set, uint32_t mask)
{
    Block out(dst);
    jbModel* m = reinterpret_cast<jbModel*>(out.Take(sizeof(jbModel), model));
    if (m) {
        m->flags |= kJbModelMorphCopy;
    }
    // Without this option the copied record still holds the base's pointers to materials, nodes
    // and draw groups.
    if (mask & kJbMorphOwnTables) {
        unsigned char* materials =
            out.Nested([&](void* p) { return jbCopyMaterials(p, model->materials, model->materialCount); });
        unsigned char* nodes = out.Take(Count(model->nodeCount) * static_cast<int32_t>(sizeof(jbNode)), model->nodes);
        unsigned char* groups =
            out.Nested([&](void* p) { return jbCopyDrawGroups(p, model->drawGroups, model->drawGroupCount); });
        if (m) {
            m->flags |= kJbModelIsCopy;
            m->materials = reinterpret_cast<jbMaterialEntry*>(materials);
            m->nodes = reinterpret_cast<jbNode*>(nodes);
            m->drawGroups = reinterpret_cast<jbDrawGroup*>(groups);
        }
    }
    // Buffer mode needs its own primitive sets even if the other tables stay shared, because their
    // indices move into buffers as well.
    if (mask & (kJbMorphInBuffers | kJbMorphOwnTables)) {
        unsigned char* sets = out.Nested([&](void* p) {
            return (mask & kJbMorphInBuffers) ? jbCopyPrimSetsGpu(p, model->primSets, model->primSetCount)
                                              : jbCopyPrimSets(p, model->primSets, model->primSetCount);
        });
        if (m) {
            m->primSets = reinterpret_cast<jbPrimSetEntry*>(sets);
        }
    }
    if (m && (mask & kJbMorphInBuffers)) {
        m->flags |= kJbModelOwnsBuffers;
    }
    const int32_t meshes = Count(model->meshCount);
    // The table is always copied, so replacing a mesh below never touches the base model. Entries
    // that are not replaced go on pointing to the base meshes.
    jbMeshEntry* table = reinterpret_cast<jbMeshEntry*>(out.Take(meshes * 8, model->meshes));
    if (m) {
        m->meshes = table;
    }
    for (int32_t i = 0; i < meshes; ++i) {
        const uint32_t changed = ChangedKinds(model, set, i, mask);
        // A mesh already in a buffer can only get a work copy in buffers: its offsets are no addresses.
        if (!changed || ((model->meshes[i].kind & kJbEntryMeshInBuffer) && !(mask & kJbMorphInBuffers))) {
            continue;
        }
        CopyChangedMesh(out, model->meshes[i], changed, mask, table ? &table[i] : nullptr);
    }
    return out.Pos();
}

int32_t jbMorphCopySize(const jbModel* model, const jbMorphSet* set, uint32_t mask)
{
    // Running the same code without a destination keeps the measured size in step with the layout.
    // Model, set and mask must be the same in the real call.
    return jbMakeMorphCopy(nullptr, model, set, mask);
}

// ---- decoding and blending ------------------------------------------------------------------------

void jbDecodeShortVectors(float* out, const int16_t* in, int32_t count)
{
    for (int32_t i = 0; i < 3 * count; ++i) {
        // The half makes the range symmetric: -32768 becomes -32767.5 and 32767 becomes 32767.5
        // before scaling. A stored 0 therefore does not decode to exactly 0.
        out[i] = (static_cast<float>(in[i]) + 0.5f) * jbskin::kShortScale;
    }
}

void jbDecodeByteVectors(float* out, const int8_t* in, int32_t count)
{
    for (int32_t i = 0; i < 3 * count; ++i) {
        // Same centring for bytes: -128 and 127 become -127.5 and 127.5 before scaling.
        out[i] = (static_cast<float>(in[i]) + 0.5f) * jbskin::kByteScale;
    }
}

void jbDecodeShortVectorsW(float* out, const int16_t* in, int32_t count)
{
    for (int32_t i = 0; i < count; ++i) {
        // The shared reader does the decoding, so these positions agree with the base values that
        // BaseValue subtracts when blending.
        const jbskin::V3 p = jbskin::Position(in, GL_SHORT, i);
        out[3 * i] = p.x;
        out[3 * i + 1] = p.y;
        out[3 * i + 2] = p.z;
    }
}

void jbCombineFloatArrays(float* out, const float* x, float a, const float* y, float b, const int32_t* count)
{
    for (int32_t i = 0; i < *count; ++i) {
        // Each element is read before it is written, so out may be the same array as x or y.
        out[i] = x[i] * a + y[i] * b;
    }
}

namespace {

// Base value of vertex v of a position or vector attribute as floats; false for a type the
// readers do not take.
bool BaseValue(const void* base, uint32_t kind, uint32_t type, int32_t v, jbskin::V3* out)
{
    // Positions and vectors go through different readers and accept different types: bytes are
    // taken for vectors but not for positions.
    if (kind == kJbStreamPosition) {
        if (type != GL_FLOAT && type != GL_SHORT) {
            return false;
        }
        *out = jbskin::Position(base, type, v);
        return true;
    }
    if (type != GL_FLOAT && type != GL_SHORT && type != GL_BYTE) {
        return false;
    }
    *out = jbskin::Vector(base, type, v);
    return true;
}

// Adds one target's weighted offset. Absolute targets are measured against the base, not the work
// array, so their order does not matter: base 1 with targets 3 and 5 at weight 0.5 gives 1 + 1 + 2
// = 4.
void AddVectorsAt(float* work, const void* target, bool delta, uint32_t kind, const void* base, uint32_t baseType,
                  int32_t count, float w)
{
    jbskin::V3 b{0, 0, 0};
    // The type is the same for all vertices, so trying vertex 0 settles it before anything is
    // written. Delta targets need no base value and skip the test.
    if (!delta && !BaseValue(base, kind, baseType, 0, &b)) {
        return; // other base types are not blended
    }
    for (int32_t v = 0; v < count; ++v) {
        const jbskin::V3 t = jbskin::LoadFloat3(target, v);
        if (delta) {
            // A delta target already holds the offset, so it is only scaled.
            work[3 * v] += t.x * w;
            work[3 * v + 1] += t.y * w;
            work[3 * v + 2] += t.z * w;
        } else {
            BaseValue(base, kind, baseType, v, &b);
            work[3 * v] += (t.x - b.x) * w;
            work[3 * v + 1] += (t.y - b.y) * w;
            work[3 * v + 2] += (t.z - b.z) * w;
        }
    }
}

// Reads element i of a packed array. memcpy makes this valid for any alignment of the address.
template <class T>
T Load(const void* p, int32_t i)
{
    T v;
    std::memcpy(&v, static_cast<const unsigned char*>(p) + sizeof(T) * static_cast<size_t>(i), sizeof v);
    return v;
}
template <class T>
void Save(void* p, int32_t i, T v)
{
    std::memcpy(static_cast<unsigned char*>(p) + sizeof(T) * static_cast<size_t>(i), &v, sizeof v);
}

// One integer component: current + truncate((value - base) * w), or + truncate(value * w) for deltas.
template <class T>
void AddInt(void* work, const void* base, const void* target, int32_t i, bool delta, float w)
{
    const float value = static_cast<float>(Load<T>(target, i));
    const float b = static_cast<float>(Load<T>(base, i));
    // The fraction is dropped per target and toward zero: base 10, target 13 and weight 0.5 add 1,
    // and target 7 takes 1 away. Two such targets add 2, not 3.
    const int32_t add = Trunc(delta ? value * w : (value - b) * w);
    // The sum is made in 64 bits because the addend may be saturated at the 32-bit limits.
    const int64_t sum = static_cast<int64_t>(Load<T>(work, i)) + add;
    Save<T>(work, i, static_cast<T>(static_cast<uint64_t>(sum))); // wraps like the stored type
}

void AddComponentsAt(void* work, const void* base, uint32_t type, int32_t comps, const void* target, bool delta,
                     int32_t count, float w)
{
    // Components are treated as one packed run, so 4 vertices with 2 components are 8 independent
    // values.
    const int32_t n = count * comps;
    for (int32_t i = 0; i < n; ++i) {
        switch (type) {
        case GL_BYTE: AddInt<int8_t>(work, base, target, i, delta, w); break;
        case GL_SHORT: AddInt<int16_t>(work, base, target, i, delta, w); break;
        // The delta flag is not used for unsigned types: their target values are always taken as
        // absolute and compared with the base.
        case GL_UNSIGNED_SHORT: AddInt<uint16_t>(work, base, target, i, false, w); break;
        case GL_UNSIGNED_BYTE: {
            const float value = static_cast<float>(Load<uint8_t>(target, i));
            const float b = static_cast<float>(Load<uint8_t>(base, i));
            float r = static_cast<float>(Load<uint8_t>(work, i)) + (value - b) * w;
            // Clamping happens after each target, so order can matter here: 200 plus 100 stops at
            // 255, and taking 100 away then leaves 155.
            r = r < 0.0f ? 0.0f : (r > 255.0f ? 255.0f : r);
            // NaN passes both comparisons of the clamp, so it is caught here and stored as 0. The
            // cast drops the fraction.
            Save<uint8_t>(work, i, static_cast<uint8_t>(r == r ? r : 0.0f));
            break;
        }
        case GL_FLOAT: {
            const float value = Load<float>(target, i);
            const float add = delta ? value * w : (value - Load<float>(base, i)) * w;
            Save<float>(work, i, Load<float>(work, i) + add);
            break;
        }
        // A component type without a case leaves the work array at its reset value.
        default: return;
        }
    }
}

const void* Pointer(uint32_t offset) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)); }

} // namespace

// The target comes before the base here, but after it in jbMorphAddComponents. Both have the same
// type, so swapped arguments would still compile.
void jbMorphAddVectors(float* work, const jbVertexStream* target, const jbVertexStream* base, int32_t count,
                       float weight)
{
    AddVectorsAt(work, Pointer(target->offset), (target->kind & kJbMorphDelta) != 0, base->kind, Pointer(base->offset),
                 base->type, count, weight);
}

void jbMorphAddComponents(void* work, const jbVertexStream* base, const jbVertexStream* target, int32_t count,
                          float weight)
{
    // Type and component count come from the base, so the target's data must use the same format.
    AddComponentsAt(work, Pointer(base->offset), base->type, base->components, Pointer(target->offset),
                    (target->kind & kJbMorphDelta) != 0, count, weight);
}

// ---- applying the weights -------------------------------------------------------------------------

namespace {

// Puts the base values back into a work array, decoding vector kinds to packed floats. Without
// this, the offsets of each frame would pile up on those of the last.
void ResetAttribute(unsigned char* work, const unsigned char* base, const jbVertexStream& b, int32_t vertices,
                    bool mapped)
{
    if (b.kind == kJbStreamPosition) {
        if (b.type == GL_FLOAT) {
            std::memcpy(work, base, static_cast<size_t>(vertices) * 12);
        } else if (b.type == GL_SHORT) {
            jbDecodeShortVectorsW(reinterpret_cast<float*>(work), reinterpret_cast<const int16_t*>(base), vertices);
        }
    } else if (b.kind & kFrameKinds) {
        float* out = reinterpret_cast<float*>(work);
        for (int32_t v = 0; v < vertices; ++v) {
            jbskin::V3 x{0, 0, 0};
            if (b.type == GL_FLOAT || b.type == GL_SHORT) {
                x = jbskin::Vector(base, b.type, v);
            } else {
                // Any type other than float and short is read as signed bytes.
                x = jbskin::Vector(base, GL_BYTE, v);
            }
            std::memcpy(out + 3 * v, &x, 12);
        }
    } else if ((b.kind & (kJbStreamWeights | kJbStreamIndices)) == 0 || mapped) {
        // The other kinds are copied unchanged, padding included. No target can change weights or
        // indices, so they are copied only for a mapped buffer, which has its own room for them.
        std::memcpy(work, base, static_cast<size_t>(vertices) * static_cast<size_t>(Count(b.stride)));
    }
}

// Brings packed vectors back to unit length after blending. For (0, 3, 4) the square is 25 and the
// factor 0.2, giving (0, 0.6, 0.8).
void Renormalise(float* v, int32_t count)
{
    for (int32_t i = 0; i < count; ++i, v += 3) {
        const float sq = v[0] * v[0] + v[1] * v[1] + v[2] * v[2];
        if (sq > 0.0f) { // a zero vector stays zero instead of becoming NaN
            const float r = jbRsqrt(sq);
            v[0] *= r;
            v[1] *= r;
            v[2] *= r;
        }
    }
}

// Keeps a buffer mapped for the life of the object, so that every early return in ApplyMesh unmaps
// it.
struct Mapping {
    uint32_t name = 0;
    unsigned char* base = nullptr;
    bool Map(uint32_t buffer, GLenum access)
    {
        // Stored before mapping, so the destructor knows the buffer even if the mapping fails.
        name = buffer;
        Gl().glBindBuffer(GL_ARRAY_BUFFER, buffer);
        base = static_cast<unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, access));
        return base != nullptr;
    }
    ~Mapping()
    {
        if (name) {
            // Work and base mappings share one binding point, so the right buffer has to be bound
            // again before it is unmapped.
            Gl().glBindBuffer(GL_ARRAY_BUFFER, name);
            if (base) {
                Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
            }
        }
    }
};

// Rebuilds one mesh in three steps that depend on their order: reset to the base, add each target,
// then restore unit length.
void ApplyMesh(jbModel* work, const jbModel* model, const jbMorphSet* set, const float* weights, uint32_t mask,
               int32_t i)
{
    const jbMeshEntry& be = model->meshes[i];
    const jbMeshEntry& we = work->meshes[i];
    if (!(be.kind & kJbEntryMesh) || !(we.kind & kJbEntryMesh) || !be.data || !we.data || be.data == we.data) {
        return; // shared: nothing of its own to rebuild
    }
    const jbMesh* bm = static_cast<const jbMesh*>(be.data);
    const jbMesh* wm = static_cast<const jbMesh*>(we.data);
    // Streams of the two meshes are paired by position in the list, so both lists must be equally
    // long.
    if (wm->streamCount != bm->streamCount) {
        return;
    }
    // The work buffer is read back while blending, so it is mapped for reading and writing.
    Mapping workMap, baseMap;
    const bool mapped = (we.kind & kJbEntryMeshInBuffer) != 0;
    if (mapped && !workMap.Map(wm->arrayBuffer, GL_READ_WRITE)) {
        return;
    }
    // If the base cannot be mapped, the work buffer mapped just before is released by its
    // destructor and keeps its old contents.
    if ((be.kind & kJbEntryMeshInBuffer) && !baseMap.Map(bm->arrayBuffer, GL_READ_ONLY)) {
        return;
    }
    const int32_t vertices = Count(bm->vertexCount);
    // In client memory nothing is mapped and the offset alone is the address. Comparing the
    // results of these two helpers is what tells shared streams from own ones.
    auto workAt = [&](int32_t s) { return Address(workMap.base, wm->streams[s].offset); };
    auto baseAt = [&](int32_t s) { return Address(baseMap.base, bm->streams[s].offset); };

    for (int32_t s = 0; s < bm->streamCount; ++s) {
        // Equal addresses mean a shared array, where a reset would copy the base onto itself.
        if (workAt(s) != baseAt(s)) {
            ResetAttribute(workAt(s), baseAt(s), bm->streams[s], vertices, mapped);
        }
    }
    const uint32_t selected = jbMorphSelectedKinds(mask);
    for (int32_t t = 0; t < set->targetCount; ++t) {
        const float w = weights[t];
        const jbMorphMeshEntry& me = set->targets[t].meshes[i];
        // A weight of zero would add nothing, so the target is skipped without reading its data.
        if (w == 0.0f || !(me.flags & kJbMorphChangesMesh) || !me.mesh) {
            continue;
        }
        for (int32_t a = 0; a < me.mesh->attributeCount; ++a) {
            const jbVertexStream& r = me.mesh->attributes[a];
            // The delta marker is stored among the kind bits and has to be removed before
            // comparing with a stream's kind.
            const uint32_t kind = r.kind & ~kJbMorphDelta;
            if (!(kind & selected)) {
                continue;
            }
            for (int32_t s = 0; s < bm->streamCount; ++s) {
                const jbVertexStream& b = bm->streams[s];
                if (b.kind != kind || workAt(s) == baseAt(s)) {
                    continue; // only the work copy's own arrays are ever written
                }
                const bool delta = (r.kind & kJbMorphDelta) != 0;
                if (kind & kVectorKinds) {
                    AddVectorsAt(reinterpret_cast<float*>(workAt(s)), Pointer(r.offset), delta, kind, baseAt(s), b.type,
                                 vertices, w);
                } else {
                    AddComponentsAt(workAt(s), baseAt(s), b.type, b.components, Pointer(r.offset), delta, vertices, w);
                }
                // Each target attribute goes to the first matching stream only.
                break;
            }
        }
    }
    // Each pair joins the option to normalise with the selection bit of the same attribute: 0x2,
    // 0x4 and 0x8 are bits 1, 2 and 3 of the selection mask.
    const struct {
        uint32_t bits;
        uint32_t kind;
    } renormal[] = {{kJbMorphRenormalNormal | 0x2, kJbStreamNormal},
                    {kJbMorphRenormalTangent | 0x4, kJbStreamTangent},
                    {kJbMorphRenormalBinormal | 0x8, kJbStreamBinormal}};
    for (const auto& r : renormal) {
        // Both bits are required, so an attribute that was not selected for morphing is not
        // normalised.
        if ((mask & r.bits) != r.bits) {
            continue;
        }
        for (int32_t s = 0; s < wm->streamCount; ++s) {
            if (wm->streams[s].kind == r.kind && workAt(s) != baseAt(s)) {
                // Done once after all targets; normalising in between would change the share of
                // the targets already added.
                Renormalise(reinterpret_cast<float*>(workAt(s)), vertices);
            }
        }
    }
}

} // namespace

// Needs a work model made from this same base, because meshes are paired by index, and one weight
// per target. Every call starts from the base values, so the previous weights have no effect.
void jbMorphApply(jbModel* work, const jbModel* model, const jbMorphSet* set, const float* weights, uint32_t mask)
{
    for (int32_t i = 0; i < model->meshCount; ++i) {
        ApplyMesh(work, model, set, weights, mask, i);
    }
}

void jbMorphWeightsFromMotion(float* weights, const jbMorphSet* set, const jbMotion* motion, float time)
{
    // A motion of another kind leaves the weights as they are, so motions for different purposes
    // can be passed here.
    if (!(motion->flags & kJbMotionMorph)) {
        return;
    }
    float local = 0.0f;
    const int playing = jbMotionLocalTime(&local, motion->flags, motion->start, motion->end, time);
    for (int32_t t = 0; t < set->targetCount; ++t) {
        // Targets without an active channel end up at zero, also when the motion is not playing at
        // this time.
        weights[t] = 0.0f;
    }
    if (!playing) {
        return;
    }
    for (int32_t c = 0; c < motion->channelCount; ++c) {
        const jbMotionChannel& ch = motion->channels[c];
        // Both ends of the active range are included, and a NaN time fails the test and skips the
        // channel.
        if (ch.target != kJbTargetMorph || !(local >= ch.activeStart && local <= ch.activeEnd)) {
            continue;
        }
        float channelTime = 0.0f;
        // Channels can have their own loop range, so the motion's local time is converted a second
        // time. A channel that is not playing keeps its weight at zero.
        if (!jbMotionLocalTime(&channelTime, ch.kind, ch.loopStart, ch.loopEnd, local)) {
            continue;
        }
        const uint32_t interp = ch.kind & kJbInterpMask;
        // Only these four interpolation kinds are sampled for weights; a channel with any other is
        // ignored.
        if (interp != kJbInterpLinear && interp != kJbInterpStep && interp != kJbInterpBezier &&
            interp != kJbInterpHermite) {
            continue;
        }
        if (ch.index < 0 || ch.index >= set->targetCount) {
            continue; // a channel for a target the set does not have
        }
        jbSampleScalarChannel(&ch, channelTime, &weights[ch.index]);
    }
}

void jbDrawMorphCopy(const jbModel* work, const jbMatrix* skin, const uint32_t* nodeFlags, uint32_t pass, uint32_t low,
                     uint32_t high)
{
    // A work copy is an ordinary model record, so the normal drawing path serves it. jbMorphApply
    // has to run before this for new weights to show.
    jbDrawModelMeshes(work, skin, nodeFlags, pass, low, high);
}
