// normals.cpp -- the mesh debug display: normal and tangent-frame lines of array-form meshes,
// computed in view space from the same streams and skinning rules as the surfaces, and the
// colours and lengths of the lines and of the wireframe mode
#include <cstring>

#include "graphicscore/internal/arrays.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbskin.h"
#include "graphicscore/jbtuple.h"
#include "graphicscore/jbvector.h"
#include "graphicscore/skin/decode.h"

using jbimpl::Gl;
using namespace jbskin;

namespace {

// Draws the normals, tangents and binormals of a mesh as coloured lines, using colours and lengths
// kept as settings for the whole file. jbDrawMeshNormals finds the vertex streams, maps the
// buffers that live in GL and walks the 16-bit index lists. Each referenced vertex is transformed
// on the CPU, by blended palette matrices or by the current modelview, and Emit sends one line per
// vector. GL's own modelview is identity meanwhile, so nothing is transformed twice. Setters
// affect only lines drawn after them.
struct Line {
    float color[4];
    float length;
};
Line g_normal{{1, 1, 1, 1}, 1.0f};
Line g_tangent{{1, 0, 0, 1}, 1.0f};
Line g_binormal{{0, 1, 0, 1}, 1.0f};
float g_wire[4] = {1, 1, 1, 1};

void SetColor(float* c, float r, float g, float b, float a)
{
    c[0] = r;
    c[1] = g;
    c[2] = b;
    c[3] = a;
}

} // namespace

void jbSetNormalLineColor(float r, float g, float b, float a) { SetColor(g_normal.color, r, g, b, a); }
void jbSetTangentLineColor(float r, float g, float b, float a) { SetColor(g_tangent.color, r, g, b, a); }
void jbSetBinormalLineColor(float r, float g, float b, float a) { SetColor(g_binormal.color, r, g, b, a); }
void jbSetWireColor(float r, float g, float b, float a) { SetColor(g_wire, r, g, b, a); }
void jbSetNormalLineLength(float length) { g_normal.length = length; }
void jbSetTangentLineLength(float length) { g_tangent.length = length; }
void jbSetBinormalLineLength(float length) { g_binormal.length = length; }
float jbGetNormalLineLength() { return g_normal.length; }
void jbApplyWireColor() { Gl().glColor4fv(g_wire); }

// ---- normal and tangent-frame lines of array-form meshes ------------------------------------------

namespace {

// Returns the first stream of that kind, or null; the pointer refers into the mesh's own array.
const jbVertexStream* Find(const jbMesh* m, uint32_t kind)
{
    for (int32_t s = 0; s < m->streamCount; ++s) {
        if (m->streams[s].kind == kind) {
            return &m->streams[s];
        }
    }
    return nullptr;
}

// Must run between glBegin(GL_LINES) and glEnd, since it adds exactly two vertices. The vector is
// normalised here, after transforming and blending, so scale in the matrices does not change the
// line's length.
void Emit(const Line& line, const V3& p, V3 v)
{
    jbVector in{v.x, v.y, v.z}, unit{};
    jbPointNormalize(&unit, &in);
    const float from[3] = {p.x, p.y, p.z};
    const float to[3] = {p.x + unit.x * line.length, p.y + unit.y * line.length, p.z + unit.z * line.length};
    Gl().glColor4fv(line.color);
    Gl().glVertex3fv(from);
    Gl().glVertex3fv(to);
}

V3 Times3(const V3& v, const float* r) // v x R, R a 4x4 whose upper 3x3 is used
{
    // The translation in r[12] to r[14] is left out, because a direction must not move with the
    // origin.
    return {v.x * r[0] + v.y * r[4] + v.z * r[8], v.x * r[1] + v.y * r[5] + v.z * r[9],
            v.x * r[2] + v.y * r[6] + v.z * r[10]};
}

} // namespace

void jbDrawMeshNormals(const jbMeshEntry* meshEntry, const jbPrimSetEntry* setEntry, const jbMatrix* skin, uint32_t low,
                       uint32_t /*high*/)
{
    if (!(meshEntry->kind & kJbEntryMesh) || !meshEntry->data || !(setEntry->kind & kJbEntryPrimSet) ||
        !setEntry->data) {
        return;
    }
    const jbMesh* mesh = static_cast<const jbMesh*>(meshEntry->data);
    const jbPrimSet* set = static_cast<const jbPrimSet*>(setEntry->data);
    jbimpl::DisableClientArrays();

    const bool meshMapped = (meshEntry->kind & kJbEntryMeshInBuffer) != 0;
    const unsigned char* base = nullptr;
    if (meshMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, mesh->arrayBuffer);
        // The vertices are read by the CPU, so a mesh held in a buffer object has to be mapped;
        // for other meshes base stays null. If mapping fails, nothing is drawn.
        base = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
        if (!base) {
            return;
        }
    }
    const bool frame = (mesh->flags & kJbMeshConstantFrame) != 0;
    const jbVertexStream* pos = Find(mesh, kJbStreamPosition);
    const jbVertexStream* wgt = Find(mesh, kJbStreamWeights);
    const jbVertexStream* idx = Find(mesh, kJbStreamIndices);
    // In low, bit 0x100 asks for normals and 0x200 for tangents and binormals.
    const jbVertexStream* nrm = (low & 0x100) ? Find(mesh, kJbStreamNormal) : nullptr;
    const jbVertexStream* tan = (low & 0x200) ? Find(mesh, kJbStreamTangent) : nullptr;
    const jbVertexStream* bin = (low & 0x200) ? Find(mesh, kJbStreamBinormal) : nullptr;
    // A bit without a stream is cleared unless the mesh has a constant frame, in which case the
    // loop fills in fixed axes. Either a tangent or a binormal stream is enough to keep 0x200; the
    // other vector then takes its fixed axis.
    if (!nrm && !frame) {
        low &= ~0x100u;
    }
    if (!tan && !bin && !frame) {
        low &= ~0x200u;
    }
    const bool skinned = mesh->paletteCount > 0 && skin;
    // Entries per vertex, 0 without a stream. A skinned mesh needs 1 to 4 indices and at least one
    // weight fewer than that: c = 3 passes with wc = 2 but not with wc = 1, and c = 1 needs no
    // weights. The palette limit in the same test keeps the normals array below within bounds.
    const int32_t c = idx ? idx->components : 0;
    const int32_t wc = wgt ? wgt->components : 0;
    // Meshes the readers cannot take draw no lines.
    const bool readable =
        pos && (pos->type == GL_FLOAT || pos->type == GL_SHORT) &&
        (!skinned || (c >= 1 && c <= 4 && (c == 1 || wc >= c - 1) && mesh->paletteCount <= kJbMaxPalette));
    // The vertex buffer is still the one bound, so this early exit can unmap it directly.
    if (!(low & 0x300) || !readable) {
        if (meshMapped) {
            Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
        }
        return;
    }
    const bool setMapped = (setEntry->kind & kJbEntryPrimSetInBuffer) != 0;
    const unsigned char* indexBase = nullptr;
    if (setMapped) {
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
        // If this fails, indexBase stays null and the loop draws no list, but the code after it
        // still restores the matrix and unmaps the vertex buffer.
        indexBase = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
    }

    jbMatrix modelview;
    // Read before identity is loaded, because the unskinned path multiplies by this matrix itself.
    Gl().glGetFloatv(GL_MODELVIEW_MATRIX, modelview.m);
    Gl().glMatrixMode(GL_MODELVIEW);
    Gl().glPushMatrix();
    Gl().glLoadIdentity();

    static const float kZero[16] = {};
    const float* matrix[256];
    const float* normalOf[256];
    float normals[kJbMaxPalette][9];
    jbMatrix cofactor = modelview;
    if (skinned) {
        // An index byte can name any of 256 slots while the palette may be shorter, so the slots
        // beyond it point to zeros and not to unset memory.
        for (int k = 0; k < 256; ++k) {
            matrix[k] = normalOf[k] = kZero;
        }
        for (int32_t k = 0; k < mesh->paletteCount; ++k) {
            // A slot goes through the palette: with palette[k] = 12, slot k uses skin[12]. The
            // modelview is not applied on this path, so the skin matrices must already lead to
            // view space.
            matrix[k] = skin[mesh->palette[k]].m;
            NormalMatrix3(matrix[k], normals[k]);
            normalOf[k] = normals[k];
        }
    } else {
        // The cofactor matrix keeps normals perpendicular to the surface under uneven scaling. Its
        // overall size does not matter, since Emit normalises.
        jbCofactorMatrix3(&cofactor);
    }
    const uint8_t* ib = static_cast<const uint8_t*>(At(base, idx));
    const uint8_t* wb = static_cast<const uint8_t*>(At(base, wgt));
    const bool normals_on = (low & 0x100) != 0;
    const bool frame_on = (low & 0x200) != 0;

    for (int32_t list = 0; list < set->listCount && (!setMapped || indexBase); ++list) {
        Gl().glBegin(GL_LINES);
        const unsigned char* indices = Address(indexBase, set->offsets[list]);
        for (int32_t i = 0; i < set->counts[list]; ++i) {
            uint16_t v;
            // Copying the two bytes puts no alignment demand on the index address. A vertex that
            // is listed several times gets its lines drawn each time.
            std::memcpy(&v, indices + 2 * i, 2);
            const V3 n = nrm ? Vector(At(base, nrm), nrm->type, v) : V3{0, 0, 1};
            const V3 t = tan ? Vector(At(base, tan), tan->type, v)
                             : ((mesh->flags & kJbMeshTangentNegX) ? V3{-1, 0, 0} : V3{1, 0, 0});
            const V3 b = bin ? Vector(At(base, bin), bin->type, v) : V3{0, 1, 0};
            const V3 p = Position(At(base, pos), pos->type, v);
            V3 P{0, 0, 0}, N{0, 0, 0}, T{0, 0, 0}, B{0, 0, 0};
            if (skinned && ib) {
                float w[4];
                // Indices and weights are read as packed bytes: with c = 4, vertex 10 has its
                // indices at bytes 40 to 43.
                Weights(wb ? wb + static_cast<size_t>(v) * wc : nullptr, c, w);
                for (int32_t k = 0; k < c; ++k) {
                    const uint8_t slot = ib[static_cast<size_t>(v) * c + k];
                    if (normals_on) {
                        AddVector(N, n, normalOf[slot], w[k]);
                    }
                    if (frame_on) {
                        AddVector(T, t, normalOf[slot], w[k]);
                        AddVector(B, b, normalOf[slot], w[k]);
                    }
                    // The position blends with the full matrices and the vectors with the normal
                    // matrices, under the same weights.
                    AddPoint(P, p, matrix[slot], w[k]);
                }
            } else {
                AddPoint(P, p, modelview.m, 1.0f);
                N = Times3(n, cofactor.m);
                T = Times3(t, cofactor.m);
                B = Times3(b, cofactor.m);
            }
            if (normals_on) {
                Emit(g_normal, P, N);
            }
            if (frame_on) {
                Emit(g_tangent, P, T);
                Emit(g_binormal, P, B);
            }
        }
        Gl().glEnd();
    }
    // Gives back the caller's modelview; the matrix mode stays GL_MODELVIEW and the current colour
    // is that of the last line.
    Gl().glPopMatrix();
    if (meshMapped) {
        // Unmapping acts on whichever buffer is bound, so each is bound again first. This has to
        // follow the loop, which reads through both mapped pointers.
        Gl().glBindBuffer(GL_ARRAY_BUFFER, mesh->arrayBuffer);
        Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    if (setMapped && indexBase) {
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
        Gl().glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
}
