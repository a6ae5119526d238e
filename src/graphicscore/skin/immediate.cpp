// immediate.cpp -- drawing a skinned mesh with processor-skinned vertices in immediate mode, with
// colours and texture coordinates still taken from vertex arrays (the path without shader skinning
// or with a debug colour mode)
#include <cstdlib>

#include "graphicscore/internal/arrays.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/skin/decode.h"

using jbimpl::Gl;
using namespace jbskin;

namespace {

// Skins each strip vertex on the processor and sends it through glBegin and glEnd, while colours
// and texture coordinates come from client arrays through glArrayElement. The entry function maps
// any buffers, sets up the arrays, collects the streams, checks them, builds the bone palette and
// draws strip by strip. Stream and index addresses are computed from the mapped bases, so both
// mappings must last until the final strip is done.
constexpr float kRandScale = 4.656613e-10f; // 2^-31

// Points into the mesh's own stream list and owns nothing. A null member means the mesh lacks that
// stream.
struct Streams {
    const jbVertexStream* position = nullptr;
    const jbVertexStream* weights = nullptr;
    const jbVertexStream* indices = nullptr;
    const jbVertexStream* normal = nullptr;
    const jbVertexStream* tangent = nullptr;
    const jbVertexStream* binormal = nullptr;
};

// Colours and texture coordinates come from the arrays (unless a debug colour mode draws);
// positions and normals are given per vertex.
void SetClientArrays(const jbMesh* mesh, uint32_t debug)
{
    // With no array buffer bound, GL takes the pointers set in FindStreams as memory addresses.
    // With one bound it would read them as offsets into that buffer.
    Gl().glBindBuffer(GL_ARRAY_BUFFER, 0);
    // An enabled vertex array would make glArrayElement emit a vertex by itself, before the
    // skinned position is given.
    Gl().glDisableClientState(GL_VERTEX_ARRAY);
    Gl().glDisableClientState(GL_NORMAL_ARRAY);
    jbimpl::DisableStreamAttribArrays();
    auto state = [](GLenum array, bool on) {
        if (on) {
            Gl().glEnableClientState(array);
        } else {
            Gl().glDisableClientState(array);
        }
    };
    // A debug colour mode turns off only the two colour arrays. Texture coordinates depend on the
    // mesh flags alone.
    state(GL_COLOR_ARRAY, debug == 0 && (mesh->flags & kJbStreamColor));
    state(GL_SECONDARY_COLOR_ARRAY, debug == 0 && (mesh->flags & kJbStreamSecondary));
    for (uint32_t n = 0; n < 4; ++n) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + n);
        state(GL_TEXTURE_COORD_ARRAY, mesh->flags & (kJbStreamTexCoord0 << n));
    }
}

// The streams the skinning reads; the colour and texture-coordinate arrays are pointed at theirs.
Streams FindStreams(const jbMesh* mesh, const unsigned char* base)
{
    Streams s;
    for (int32_t i = 0; i < mesh->streamCount; ++i) {
        const jbVertexStream* st = &mesh->streams[i];
        const void* p = Address(base, st->offset);
        switch (st->kind) {
        case kJbStreamPosition: s.position = st; break;
        case kJbStreamWeights: s.weights = st; break;
        case kJbStreamIndices: s.indices = st; break;
        case kJbStreamNormal: s.normal = st; break;
        case kJbStreamTangent: s.tangent = st; break;
        case kJbStreamBinormal: s.binormal = st; break;
        case kJbStreamColor: Gl().glColorPointer(st->components, st->type, st->stride, p); break;
        case kJbStreamSecondary: Gl().glSecondaryColorPointer(st->components, st->type, st->stride, p); break;
        default:
            for (uint32_t n = 0; n < 4; ++n) {
                if (st->kind == (kJbStreamTexCoord0 << n)) {
                    // glTexCoordPointer applies to the selected client unit, so the unit is chosen
                    // first.
                    Gl().glClientActiveTexture(GL_TEXTURE0 + n);
                    Gl().glTexCoordPointer(st->components, st->type, st->stride, p);
                }
            }
            break;
        }
    }
    return s;
}

// Meshes that the readers cannot take (refused by the model checks) are not drawn.
bool Readable(const Streams& s, const jbMesh* mesh)
{
    // A missing index stream gives c = 0 and is refused. The last weight is derived, so 3
    // influences need at least 2 stored weights, and 1 influence needs no weight stream.
    const int32_t c = s.indices ? s.indices->components : 0;
    const int32_t wc = s.weights ? s.weights->components : 0;
    return s.position && c >= 1 && c <= 4 && (c == 1 || wc >= c - 1) &&
           (s.position->type == GL_FLOAT || s.position->type == GL_SHORT) && mesh->paletteCount >= 0 &&
           mesh->paletteCount <= kJbMaxPalette;
}

// The bones of the palette with their normal matrices; index bytes past it use a zero bone.
struct Palette {
    // Bone slots are bytes, so 256 pointers cover every possible value without a range check per
    // vertex. normalOf points into this object's own normal array, so a copied Palette would still
    // refer to the original.
    const float* matrix[256];
    float normal[kJbMaxPalette][9];
    const float* normalOf[256];

    // Needs a paletteCount that Readable has accepted, because normal has room for only
    // kJbMaxPalette matrices.
    Palette(const jbMesh* mesh, const jbMatrix* skin)
    {
        // Sixteen zeros serve as both the 4x4 and the 3x3. An influence on such a slot adds
        // nothing, and the other weights are not scaled up to make up for it.
        static const float kZero[16] = {};
        for (int k = 0; k < 256; ++k) {
            matrix[k] = kZero;
            normalOf[k] = kZero;
        }
        for (int32_t k = 0; k < mesh->paletteCount; ++k) {
            // Vertex slots go through the palette: with a palette of {1}, slot 0 uses skin[1].
            matrix[k] = skin[mesh->palette[k]].m;
            NormalMatrix3(matrix[k], normal[k]);
            normalOf[k] = normal[k];
        }
    }
};

// One vertex of a strip: its array element, then the normal, tangent and binormal (or the
// constant frame) and the position skinned by its bones.
void SkinVertex(const jbMesh* mesh, const Streams& s, const unsigned char* base, const Palette& pal, uint16_t v)
{
    const int32_t c = s.indices->components;
    const int32_t wc = s.weights ? s.weights->components : 0;
    const uint8_t* ib = static_cast<const uint8_t*>(At(base, s.indices));
    const uint8_t* wb = static_cast<const uint8_t*>(At(base, s.weights));
    const bool frame = (mesh->flags & kJbMeshConstantFrame) != 0;
    V3 P{0, 0, 0}, N{0, 0, 0}, T{0, 0, 0}, B{0, 0, 0};
    const V3 p = Position(At(base, s.position), s.position->type, v);
    const V3 n = s.normal ? Vector(At(base, s.normal), s.normal->type, v) : V3{0, 0, 0};
    const V3 t = s.tangent ? Vector(At(base, s.tangent), s.tangent->type, v) : V3{0, 0, 0};
    const V3 b = s.binormal ? Vector(At(base, s.binormal), s.binormal->type, v) : V3{0, 0, 0};
    float w[4];
    // The step is wc, not c - 1, as a stream may store more weights than are used. A null pointer
    // is fine here because Readable allows it only for c = 1, where no byte is read. Bytes 128 and
    // 64 with c = 3 give about 0.502, 0.251 and 0.247.
    Weights(wb ? wb + static_cast<size_t>(v) * wc : nullptr, c, w);
    for (int32_t k = 0; k < c; ++k) {
        const uint8_t slot = ib[static_cast<size_t>(v) * c + k];
        const float* nm = pal.normalOf[slot];
        if (s.normal) {
            AddVector(N, n, nm, w[k]);
        }
        if (s.tangent) {
            AddVector(T, t, nm, w[k]);
        }
        if (s.binormal) {
            AddVector(B, b, nm, w[k]);
        }
        // The constant frame is the unit axes carried through each bone: z becomes the normal, x
        // the tangent and y the binormal.
        if (frame) {
            AddRow(N, nm, 2, w[k]);
            AddRow(T, nm, 0, w[k]);
            AddRow(B, nm, 1, w[k]);
        }
        AddPoint(P, p, pal.matrix[slot], w[k]);
    }
    if (s.normal) {
        Gl().glNormal3fv(&N.x);
    }
    if (s.tangent) {
        Gl().glVertexAttrib3fvARB(kJbAttribTangent, &T.x);
    }
    if (s.binormal) {
        Gl().glVertexAttrib3fvARB(kJbAttribBinormal, &B.x);
    }
    if (frame) {
        if (mesh->flags & kJbMeshTangentNegX) {
            T = {-T.x, -T.y, -T.z};
        }
        Gl().glNormal3fv(&N.x);
        Gl().glVertexAttrib3fvARB(kJbAttribTangent, &T.x);
        Gl().glVertexAttrib3fvARB(kJbAttribBinormal, &B.x);
    }
    // glVertex3fv emits the vertex with the current attributes, so it must come last.
    Gl().glVertex3fv(&P.x);
}

// Every strip of the set; the per-list debug colour gives each strip two random shades.
void DrawStrips(const jbMesh* mesh, const jbPrimSet* set, const Streams& s, const unsigned char* base,
                const unsigned char* indexBase, const Palette& pal, uint32_t debug)
{
    jbDrawContext* ctx = jbGetDrawContext();
    for (int32_t list = 0; list < set->listCount; ++list) {
        float c0[3] = {0, 0, 0}, c1[3] = {0, 0, 0};
        if (debug == kJbDrawDebugPerList) {
            jbDebugColorFromInt3(list, ctx->entryIndex, ctx->groupIndex);
            for (float* col : {c0, c1}) {
                for (int k = 0; k < 3; ++k) {
                    // Where RAND_MAX is 2^31 - 1, this maps the result to 0 to 1.
                    col[k] = static_cast<float>(std::rand()) * kRandScale;
                }
            }
        }
        Gl().glBegin(GL_TRIANGLE_STRIP);
        const unsigned char* indices = Address(indexBase, set->offsets[list]);
        for (int32_t i = 0; i < set->counts[list]; ++i) {
            uint16_t v;
            // Indices are 16-bit and copied out bytewise, so the list needs no alignment.
            std::memcpy(&v, indices + 2 * i, 2);
            Gl().glArrayElement(v);
            if (debug == kJbDrawDebugPerList) {
                // Shades alternate by position in the strip, not by vertex number, so a vertex
                // used twice can get both.
                Gl().glColor3fv((i & 1) ? c1 : c0);
            }
            SkinVertex(mesh, s, base, pal, v);
        }
        Gl().glEnd();
    }
}

} // namespace

void jbDrawSkinnedImmediate(const jbMeshEntry* meshEntry, const jbPrimSetEntry* setEntry, const jbMatrix* skin,
                            uint32_t low, uint32_t /*high*/)
{
    if (!(meshEntry->kind & kJbEntryMesh) || !meshEntry->data || !(setEntry->kind & kJbEntryPrimSet) ||
        !setEntry->data || !skin) {
        return;
    }
    const jbMesh* mesh = static_cast<const jbMesh*>(meshEntry->data);
    const jbPrimSet* set = static_cast<const jbPrimSet*>(setEntry->data);
    const uint32_t debug = low & kJbDrawDebugColorMask;

    const unsigned char* base = nullptr;
    const bool meshMapped = (meshEntry->kind & kJbEntryMeshInBuffer) != 0;
    if (meshMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, mesh->arrayBuffer);
        base = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ARRAY_BUFFER, GL_READ_ONLY));
        // A failed map returns before any array state has been changed.
        if (!base) {
            return;
        }
    }
    // Must follow the mapping, because it unbinds the array buffer. The mapped pointer stays valid
    // after that.
    SetClientArrays(mesh, debug);
    const Streams s = FindStreams(mesh, base);
    const bool readable = Readable(s, mesh);

    const unsigned char* indexBase = nullptr;
    const bool setMapped = (setEntry->kind & kJbEntryPrimSetInBuffer) != 0;
    if (setMapped) {
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
        indexBase = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
    }
    // A null indexBase means a failed map only for a set in a buffer. Otherwise the offsets are
    // themselves addresses.
    if (readable && (!setMapped || indexBase)) {
        const Palette pal(mesh, skin);
        DrawStrips(mesh, set, s, base, indexBase, pal, debug);
    }

    // Reached for unreadable meshes too, so the mapping is always released. The buffer is bound
    // again because SetClientArrays left none bound.
    if (meshMapped) {
        Gl().glBindBuffer(GL_ARRAY_BUFFER, mesh->arrayBuffer);
        Gl().glUnmapBuffer(GL_ARRAY_BUFFER);
    }
    if (setMapped && indexBase) {
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
        Gl().glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
}
