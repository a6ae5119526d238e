// skin.cpp -- processor skinning of a model's skinned meshes into a deform copy: palette and normal
// matrices per mesh, the choice of vertex routine, and the four vertex routines
//
// Every routine computes, per vertex: position = sum_k (p x M_k) w_k, vector = sum_k (v x N_k) w_k,
// with the same expressions in the same order, so the specialised routines match the generic one.
#include <cmath>

#include "graphicscore/jbcopy.h"
#include "graphicscore/jberror.h"
#include "graphicscore/skin/decode.h"

using jbimpl::Gl;
using namespace jbskin;

// ---- normal matrices ------------------------------------------------------------------------------

namespace jbskin {

// Writes the inverse transpose of the upper-left 3x3 of m: each cofactor divided by the
// determinant. The rows of m start at 0, 4 and 8, those of n at 0, 3 and 6. A scale of 2 on each
// axis has determinant 8 and diagonal cofactors of 4, so the diagonal of n is 4 / 8 = 0.5.
void NormalMatrix3(const float* m, float* n)
{
    const float det =
        m[0] * (m[5] * m[10] - m[6] * m[9]) + m[4] * (m[9] * m[2] - m[1] * m[10]) + m[8] * (m[1] * m[6] - m[5] * m[2]);
    // A matrix that flattens space has no inverse. Dividing would give infinities and, where a
    // cofactor is 0, NaN; with zeros the bone adds nothing to the blended vectors, while its
    // position matrix still counts.
    if (det == 0.0f) {
        for (int i = 0; i < 9; ++i) {
            n[i] = 0.0f;
        }
        return;
    }
    const float q = 1.0f / det;
    n[0] = (m[5] * m[10] - m[6] * m[9]) * q;
    n[1] = -(m[4] * m[10] - m[6] * m[8]) * q;
    n[2] = (m[4] * m[9] - m[5] * m[8]) * q;
    n[3] = (m[2] * m[9] - m[1] * m[10]) * q;
    n[4] = (m[0] * m[10] - m[2] * m[8]) * q;
    n[5] = -(m[0] * m[9] - m[1] * m[8]) * q;
    n[6] = (m[1] * m[6] - m[2] * m[5]) * q;
    n[7] = -(m[0] * m[6] - m[2] * m[4]) * q;
    n[8] = (m[0] * m[5] - m[1] * m[4]) * q;
}

} // namespace jbskin

// The result passes through a local array, so out and m may be the same matrix. Just the 3x3 part
// of out is written: elements 3, 7, 11 and 12 to 15 keep what they held, and a caller who needs a
// full matrix has to fill them.
void jbNormalMatrix(jbMatrix* out, const jbMatrix* m)
{
    float n[9];
    NormalMatrix3(m->m, n);
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            out->m[4 * r + c] = n[3 * r + c];
        }
    }
}

// Same cofactors as NormalMatrix3 but without the division, so a singular matrix needs no special
// case and the result is larger by the factor of the determinant. A scale of (2, 3, 4) gives the
// diagonal 3*4, 2*4, 2*3 = 12, 8, 6.
void jbCofactorMatrix3(jbMatrix* m)
{
    const float* a = m->m;
    // All nine values are finished before the first write, because a points into the matrix that
    // is overwritten below.
    const float k[9] = {a[5] * a[10] - a[6] * a[9], -(a[4] * a[10] - a[6] * a[8]), a[4] * a[9] - a[5] * a[8],
                        a[2] * a[9] - a[1] * a[10], a[0] * a[10] - a[2] * a[8],    -(a[0] * a[9] - a[1] * a[8]),
                        a[1] * a[6] - a[2] * a[5],  -(a[0] * a[6] - a[2] * a[4]),  a[0] * a[5] - a[1] * a[4]};
    for (int r = 0; r < 3; ++r) {
        for (int c = 0; c < 3; ++c) {
            m->m[4 * r + c] = k[3 * r + c];
        }
    }
}

// ---- vertex routines --------------------------------------------------------------------------------

namespace {

constexpr int kRuntime = 0; // influence count read from the job

// C: influence count (kRuntime: the job's); FloatOnly: every source read as floats; Axes: the
// vectors are the bones' axes instead of source streams.
template <int C, bool FloatOnly, bool Axes>
void Loop(const jbSkinJob& j)
{
    // A nonzero C replaces the job's count, so the two must be equal; otherwise indices and
    // weights would be stepped through at the wrong pace. Unrolled keeps this rule by switching on
    // that count.
    const int32_t c = C == kRuntime ? j.influences : C;
    // One weight fewer than influences is stored, the last being 1 minus the sum of the others.
    // With c = 4, vertex 10 has its weights at byte 30 and its indices at byte 40.
    const int32_t wc = c - 1;
    // A null destination turns its vector off. The position has no such test, so dstPosition must
    // be set.
    const bool wantN = j.dstNormal != nullptr;
    const bool wantT = j.dstTangent != nullptr;
    const bool wantB = j.dstBinormal != nullptr;
    for (int32_t v = 0; v < j.vertexCount; ++v) {
        const V3 p = FloatOnly ? LoadFloat3(j.position, v) : Position(j.position, j.positionType, v);
        float w[4];
        // With one influence there are no weight bytes and the pointer may be null. Widening v
        // first keeps the product from overflowing int32_t.
        Weights(j.weights ? j.weights + static_cast<size_t>(v) * wc : nullptr, c, w);
        const uint8_t* idx = j.indices + static_cast<size_t>(v) * c;
        V3 P{0, 0, 0}, N{0, 0, 0}, T{0, 0, 0}, B{0, 0, 0};
        V3 n{0, 0, 1}, t{1, 0, 0}, b{0, 1, 0};
        if (!Axes) {
            if (wantN && j.normal) {
                n = FloatOnly ? LoadFloat3(j.normal, v) : Vector(j.normal, j.normalType, v);
            }
            if (wantT && j.tangent) {
                t = FloatOnly ? LoadFloat3(j.tangent, v) : Vector(j.tangent, j.tangentType, v);
            }
            if (wantB && j.binormal) {
                b = FloatOnly ? LoadFloat3(j.binormal, v) : Vector(j.binormal, j.binormalType, v);
            }
        }
        for (int32_t k = 0; k < c; ++k) {
            // The index is not compared with the palette size here. A byte reaches at most 255, so
            // a table of 256 non-null entries covers each possible value.
            const jbSkinBone* bone = j.bones[idx[k]];
            AddPoint(P, p, bone->matrix->m, w[k]);
            if (Axes) {
                // Row 2 is the normal, row 0 the tangent and row 1 the binormal. The sums are
                // built whether wanted or not; the stores below decide what is written.
                AddRow(N, bone->normal, 2, w[k]);
                AddRow(T, bone->normal, 0, w[k]);
                AddRow(B, bone->normal, 1, w[k]);
            } else {
                if (wantN) {
                    AddVector(N, n, bone->normal, w[k]);
                }
                if (wantT) {
                    AddVector(T, t, bone->normal, w[k]);
                }
                if (wantB) {
                    AddVector(B, b, bone->normal, w[k]);
                }
            }
        }
        Store(j.dstPosition, v, P);
        if (wantN) {
            Store(j.dstNormal, v, N);
        }
        if (wantT) {
            Store(j.dstTangent, v, T);
        }
        if (wantB) {
            Store(j.dstBinormal, v, B);
        }
    }
}

// Picks the float-only loop compiled for the job's influence count. False means that nothing has
// been written, so the caller can still run the kRuntime loop on the same job.
template <bool Axes>
bool Unrolled(const jbSkinJob& j)
{
    switch (j.influences) {
    case 1: Loop<1, true, Axes>(j); return true;
    case 2: Loop<2, true, Axes>(j); return true;
    case 3: Loop<3, true, Axes>(j); return true;
    case 4: Loop<4, true, Axes>(j); return true;
    default: return false;
    }
}

// A missing stream counts as not float, which sends the job to the general loop, where the default
// vectors apply.
bool IsFloat(const void* p, uint32_t type) { return p && type == GL_FLOAT; }

} // namespace

void jbSkinVerticesGeneric(const jbSkinJob* job) { Loop<kRuntime, false, false>(*job); }

void jbSkinVerticesPNTB(const jbSkinJob* job)
{
    // The float-only loop never looks at the type fields, so one stream of bytes or shorts is
    // enough to rule it out for the whole job.
    const bool floats = IsFloat(job->position, job->positionType) && IsFloat(job->normal, job->normalType) &&
                        IsFloat(job->tangent, job->tangentType) && IsFloat(job->binormal, job->binormalType);
    if (!floats || !Unrolled<false>(*job)) {
        Loop<kRuntime, false, false>(*job);
    }
}

void jbSkinVerticesPN(const jbSkinJob* job)
{
    // The job belongs to the caller and is const, so the two destinations are cleared in a copy.
    // Null destinations make the loop skip tangents and binormals even when the caller supplied
    // buffers for them.
    jbSkinJob j = *job;
    j.dstTangent = nullptr;
    j.dstBinormal = nullptr;
    const bool floats = IsFloat(j.position, j.positionType) && IsFloat(j.normal, j.normalType);
    if (!floats || !Unrolled<false>(j)) {
        Loop<kRuntime, false, false>(j);
    }
}

void jbSkinVerticesBoneAxes(const jbSkinJob* job)
{
    // Only the position's type matters here, since the source vector streams are never read when
    // the bones' axes are used.
    if (!IsFloat(job->position, job->positionType) || !Unrolled<true>(*job)) {
        Loop<kRuntime, false, true>(*job);
    }
}

// ---- meshes -----------------------------------------------------------------------------------------

namespace {

const jbMatrix kZeroMatrix{};
// Fills palette slots that have no usable bone. The vertex loop dereferences bone and matrix
// without a test; zeros let it do so while the influence adds nothing to any sum.
const jbSkinBone kZeroBone{&kZeroMatrix, {0, 0, 0, 0, 0, 0, 0, 0, 0}};

const jbVertexStream* Find(const jbMesh* m, uint32_t kind)
{
    // The first stream of a kind wins if there are duplicates.
    for (int32_t s = 0; s < m->streamCount; ++s) {
        if (m->streams[s].kind == kind) {
            return &m->streams[s];
        }
    }
    return nullptr;
}

bool VectorType(uint32_t t) { return t == GL_BYTE || t == GL_SHORT || t == GL_FLOAT; }

// A source vector stream the readers accept: three packed components of an accepted type.
const jbVertexStream* SourceVector(const jbMesh* m, uint32_t kind)
{
    const jbVertexStream* s = Find(m, kind);
    return (s && VectorType(s->type) && s->components == 3) ? s : nullptr;
}

// Returns null for a layout the vertex loop can read, otherwise the name of the faulty part for
// the log. SkinMesh and jbCheckSkinData both ask here, so a mesh refused by one is refused by the
// other. The values of the blend indices are not examined.
const char* LayoutFault(const jbMesh* m)
{
    const jbVertexStream* pos = Find(m, kJbStreamPosition);
    const jbVertexStream* idx = Find(m, kJbStreamIndices);
    const jbVertexStream* wgt = Find(m, kJbStreamWeights);
    // Short positions need a fourth component because it is the divisor of the other three: 100,
    // 200, 300, 100 decodes to (1, 2, 3).
    if (!pos || !((pos->type == GL_FLOAT && pos->components == 3) || (pos->type == GL_SHORT && pos->components == 4))) {
        return "position stream";
    }
    // The upper limit of four matches the weight array in Loop and the cases in Unrolled.
    if (!idx || idx->components < 1 || idx->components > 4 || idx->stride < idx->components) {
        return "blend-index stream";
    }
    // Weights are required from two influences on; a single influence has an implied weight of 1.
    if (idx->components > 1 && (!wgt || wgt->stride < idx->components - 1)) {
        return "blend-weight stream";
    }
    for (uint32_t kind : {kJbStreamNormal, kJbStreamTangent, kJbStreamBinormal}) {
        const jbVertexStream* s = Find(m, kind);
        // A missing vector stream is fine, but one that is present in another format is a fault.
        // After this check a null SourceVector therefore means that the stream is absent.
        if (s && !SourceVector(m, kind)) {
            return "vector stream";
        }
    }
    // SkinMesh keeps its bones in an array of kJbMaxPalette entries, so a larger count would write
    // past its end.
    if (m->paletteCount < 0 || m->paletteCount > kJbMaxPalette || (m->paletteCount > 0 && !m->palette)) {
        return "palette";
    }
    return nullptr;
}

// Destination streams: float triples of at least the source's vertex count.
float* Destination(const jbMesh* m, uint32_t kind, const unsigned char* base, int32_t vertices)
{
    const jbVertexStream* s = Find(m, kind);
    // Null switches this output off: for a vector the loop skips it, for the position SkinMesh
    // skips the whole mesh. A copy with fewer vertices than the source would be overrun.
    if (!s || s->type != GL_FLOAT || s->components != 3 || m->vertexCount < vertices) {
        return nullptr;
    }
    return reinterpret_cast<float*>(Address(base, s->offset));
}

const void* Source(const jbVertexStream* s, const unsigned char* base)
{
    return s ? Address(base, s->offset) : nullptr;
}

// Skins one mesh entry of the model into the same entry of the copy. It checks the layout, maps
// whichever side lives in a buffer object, builds the bone table, fills a job and runs one vertex
// routine. An entry that cannot be skinned leaves the copy's vertices as they were.
void SkinMesh(const jbModel* model, int32_t i, jbDeformCopy* copy, const jbMatrix* skin)
{
    const jbMeshEntry& se = model->meshes[i];
    const jbMeshEntry& de = copy->meshes[i];
    if (!(se.kind & 0xFFFF) || !(se.kind & kJbEntryMesh) || !se.data || !de.data) {
        return;
    }
    const jbMesh* src = static_cast<const jbMesh*>(se.data);
    const jbMesh* dst = static_cast<const jbMesh*>(de.data);
    if (LayoutFault(src)) {
        return; // refused by jbCheckSkinData, which logs it; never read past the streams
    }

    // Source and destination are tested separately, as either may be in a buffer object or in
    // plain memory. For plain memory the base stays null.
    const bool srcMapped = (se.kind & kJbEntryMeshInBuffer) != 0;
    const unsigned char* sb = nullptr;
    if (srcMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, src->arrayBuffer);
        sb = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
    }
    const bool dstMapped = (de.kind & kJbEntryMeshInBuffer) != 0;
    unsigned char* db = nullptr;
    if (dstMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, dst->arrayBuffer);
        db = static_cast<unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_WRITE));
    }

    // A failed map skips the skinning but not the cleanup below, so that a side that did map is
    // still unmapped.
    if ((!srcMapped || sb) && (!dstMapped || db)) {
        const jbVertexStream* pos = Find(src, kJbStreamPosition);
        const jbVertexStream* idx = Find(src, kJbStreamIndices);
        const jbVertexStream* nrm = SourceVector(src, kJbStreamNormal);
        const jbVertexStream* tan = SourceVector(src, kJbStreamTangent);
        const jbVertexStream* bin = SourceVector(src, kJbStreamBinormal);
        const int32_t c = idx->components;

        jbSkinBone bones[kJbMaxPalette];
        const jbSkinBone* table[256];
        // Every slot starts at the zero bone, so an index past the palette or a skipped palette
        // entry reads valid memory.
        for (const jbSkinBone*& b : table) {
            b = &kZeroBone;
        }
        // Both flags must be set. Row 0 of a bone's normal matrix is the tangent axis, so negating
        // it once per bone flips the tangent of each vertex; positions use the separate matrix and
        // do not change.
        const bool negate =
            (src->flags & (kJbMeshTangentNegX | kJbMeshConstantFrame)) == (kJbMeshTangentNegX | kJbMeshConstantFrame);
        for (int32_t k = 0; k < src->paletteCount; ++k) {
            if (src->palette[k] >= model->skinMatrixCount) {
                continue; // no such skin matrix: the bone stays zero
            }
            bones[k].matrix = &skin[src->palette[k]];
            NormalMatrix3(bones[k].matrix->m, bones[k].normal);
            if (negate) {
                bones[k].normal[0] = -bones[k].normal[0];
                bones[k].normal[1] = -bones[k].normal[1];
                bones[k].normal[2] = -bones[k].normal[2];
            }
            table[k] = &bones[k];
        }

        jbSkinJob job{};
        job.vertexCount = src->vertexCount;
        job.position = Source(pos, sb);
        job.positionType = pos->type;
        job.normal = Source(nrm, sb);
        job.normalType = nrm ? nrm->type : 0;
        job.tangent = Source(tan, sb);
        job.tangentType = tan ? tan->type : 0;
        job.binormal = Source(bin, sb);
        job.binormalType = bin ? bin->type : 0;
        job.indices = static_cast<const uint8_t*>(Source(idx, sb));
        job.weights = c > 1 ? static_cast<const uint8_t*>(Source(Find(src, kJbStreamWeights), sb)) : nullptr;
        job.weightCount = c - 1;
        job.influences = c;
        job.bones = table;
        job.dstPosition = Destination(dst, kJbStreamPosition, db, src->vertexCount);
        job.dstNormal = Destination(dst, kJbStreamNormal, db, src->vertexCount);
        job.dstTangent = Destination(dst, kJbStreamTangent, db, src->vertexCount);
        job.dstBinormal = Destination(dst, kJbStreamBinormal, db, src->vertexCount);

        if (job.dstPosition) {
            const bool axes = (src->flags & kJbMeshConstantFrame) != 0;
            // The generic routine is the fallback because it copes with missing sources. A mesh
            // with normals but no tangents, whose copy wants all three vectors, ends up there and
            // gets its tangent from the default (1, 0, 0).
            void (*routine)(const jbSkinJob*) = jbSkinVerticesGeneric;
            if (!nrm || !job.dstNormal) {
                routine = axes ? jbSkinVerticesBoneAxes : jbSkinVerticesGeneric;
            } else if (!job.dstTangent) {
                // PN is chosen only when neither tangent nor binormal has a destination, since it
                // would leave a wanted binormal unwritten.
                routine = job.dstBinormal ? (axes ? jbSkinVerticesBoneAxes : jbSkinVerticesGeneric) : jbSkinVerticesPN;
            } else if (axes) {
                routine = jbSkinVerticesBoneAxes;
            } else if (tan && bin && job.dstBinormal) {
                routine = jbSkinVerticesPNTB;
            }
            routine(&job);
        }
    }

    // glUnmapBuffer acts on the bound buffer, and mapping the destination may have replaced the
    // source binding, so each buffer is bound again first.
    if (srcMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, src->arrayBuffer);
        if (sb) {
            Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
        }
    }
    if (dstMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, dst->arrayBuffer);
        if (db) {
            Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
        }
    }
}

} // namespace

// Skins the meshes of a copy. With null nodeFlags it does all of them and leaves the mesh words
// alone; otherwise bit 0 of a node's flags means hidden, and a mesh without a visible user keeps
// its earlier vertices.
void jbSkinMeshes(jbDeformCopy* copy, const jbMatrix* skin, const uint32_t* nodeFlags)
{
    const jbModel* model = copy->model;
    const int32_t meshes = model->meshCount < 0 ? 0 : model->meshCount;
    int32_t* words = jbDeformCopyMeshWords(copy);
    // The mesh words have two meanings: below version 3 they are visibility marks rebuilt on each
    // call, from version 3 on they hold the index of the node that owns the mesh.
    const bool marks = model->formatVersion < 3;
    if (nodeFlags && marks) {
        for (int32_t i = 0; i < meshes; ++i) {
            // Marks from the previous call live on in the copy and would keep a newly hidden mesh
            // active.
            words[i] = 0;
        }
        for (int32_t g = 0; g < model->drawGroupCount; ++g) {
            const jbDrawGroup& group = model->drawGroups[g];
            for (int32_t j = 0; j < group.entryCount; ++j) {
                const jbDrawEntry& e = group.entries[j];
                // One visible entry is enough to mark a mesh that several entries draw. Entries
                // with a node or mesh out of range are passed over before they can index an array.
                if (e.node >= 0 && e.node < model->nodeCount && !(nodeFlags[e.node] & 1) && e.mesh >= 0 &&
                    e.mesh < meshes) {
                    words[e.mesh] = 1;
                }
            }
        }
    }
    for (int32_t i = 0; i < meshes; ++i) {
        if (nodeFlags) {
            const int32_t owner = words[i];
            // An owner outside the node array counts as hidden, so its flags are never looked up.
            if (marks ? owner == 0 : (owner < 0 || owner >= model->nodeCount || (nodeFlags[owner] & 1))) {
                continue;
            }
        }
        SkinMesh(model, i, copy, skin);
    }
}

void jbSkinUpdate(jbDeformCopy* copy, const jbMatrix* skin) { jbSkinMeshes(copy, skin, nullptr); }

void jbSkinUpdateVisible(jbDeformCopy* copy, const jbMatrix* skin, const uint32_t* nodeFlags)
{
    jbSkinMeshes(copy, skin, nodeFlags);
}

// ---- checking skinned meshes of a model from a file -------------------------------------------------

int jbCheckSkinData(const jbModel* model)
{
    // Checking goes on after a fault so that one call logs the problems of all meshes; a single
    // fault makes the result -1.
    bool ok = true;
    for (int32_t i = 0; i < model->meshCount; ++i) {
        const jbMeshEntry& e = model->meshes[i];
        if (!(e.kind & kJbEntryMesh) || !e.data) {
            continue;
        }
        const jbMesh* m = static_cast<const jbMesh*>(e.data);
        if (!(m->flags & (kJbStreamWeights | kJbStreamIndices))) {
            continue;
        }
        if (const char* fault = LayoutFault(m)) {
            jbPrintMessage("skin check: mesh %d: bad %s\n", i, fault);
            ok = false;
            continue;
        }
        const jbVertexStream* idx = Find(m, kJbStreamIndices);
        const unsigned char* base = nullptr;
        if (e.kind & kJbEntryMeshInBuffer) {
            Gl().glBindBuffer(GL_ARRAY_BUFFER, m->arrayBuffer);
            base = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
            if (!base) {
                jbPrintMessage("skin check: mesh %d: buffer cannot be mapped\n", i);
                ok = false;
                continue;
            }
        }
        const uint8_t* bytes = static_cast<const uint8_t*>(Source(idx, base));
        // Widened before multiplying, as vertices times influences can exceed 32 bits: 600 million
        // times 4 is 2.4 billion.
        const int64_t n = static_cast<int64_t>(m->vertexCount) * idx->components;
        for (int64_t k = 0; k < n; ++k) {
            // Valid indices run from 0 to paletteCount - 1, so an empty palette refuses any index.
            if (bytes[k] >= m->paletteCount) {
                jbPrintMessage("skin check: mesh %d: blend index %d at %lld past the palette (%d)\n", i, bytes[k],
                               static_cast<long long>(k), m->paletteCount);
                ok = false;
                // Leaves only the index loop: one message per mesh is enough, and the buffer still
                // has to be unmapped below.
                break;
            }
        }
        if (base) {
            Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
            Gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
        }
    }
    return ok ? 0 : -1;
}
