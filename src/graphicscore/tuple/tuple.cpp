// tuple.cpp -- tuple meshes in immediate mode: every vertex a tuple of indices into up to four
// arrays, sent last array first so that the position's glVertex comes after its attributes; the
// skinned array kinds are blended on the processor with two or four skin matrices
#include <cstring>

#include "graphicscore/internal/arrays.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jbmesh.h"
#include "graphicscore/jbtuple.h"

using jbimpl::Gl;

namespace {

// Draws tuple lists, and lines along their normals, by walking the primitives and turning each
// tuple into GL calls. WalkList knows the list layouts and reports primitives and tuples through
// callbacks, so the surface draw and the normal lines share one traversal. For each tuple,
// jbTupleElement turns an index into a checked address, and jbTupleSkinned blends the position and
// normal where the kind carries skin data. The draw context supplies the model that bounds the
// skin slots, and the two draw functions own the glBegin and glEnd pairs around the vertices.
struct KindSize {
    int32_t kind;
    int32_t size;
};
// Elements are addressed by the fixed size of their kind.
constexpr KindSize kSizes[] = {{1, 12}, {2, 12},  {3, 24},    {8, 16},    {16, 16},   {32, 8},
                               {64, 8}, {96, 16}, {1025, 24}, {1027, 36}, {4097, 44}, {4099, 56}};

struct V3 {
    float x, y, z;
};

V3 Load3(const unsigned char* p)
{
    V3 v;
    // Copying the bytes puts no alignment demand on the source and relies on V3 being exactly
    // three packed floats.
    std::memcpy(&v, p, 12);
    return v;
}
int32_t LoadInt(const unsigned char* p)
{
    int32_t v;
    std::memcpy(&v, p, 4);
    return v;
}
float LoadFloat(const unsigned char* p)
{
    float v;
    std::memcpy(&v, p, 4);
    return v;
}

// acc += (p, 1) x M * w, or the upper 3x3 only.
void AddTransformed(V3& acc, const V3& p, const jbMatrix* s, float w, bool translate)
{
    const float* m = s->m;
    // Points are row vectors, so the translation sits in m[12] to m[14]. Normals skip it, because
    // a direction must not shift with position.
    V3 t{p.x * m[0] + p.y * m[4] + p.z * m[8], p.x * m[1] + p.y * m[5] + p.z * m[9],
         p.x * m[2] + p.y * m[6] + p.z * m[10]};
    if (translate) {
        t.x += m[12];
        t.y += m[13];
        t.z += m[14];
    }
    acc.x += t.x * w;
    acc.y += t.y * w;
    acc.z += t.z * w;
}

// Slots are checked against the skin matrices of the model the draw loops are drawing.
const jbMatrix* Slot(const jbMatrix* skin, int32_t slot)
{
    const jbModel* model = jbGetDrawContext()->model;
    // Without a current model there is no upper limit to compare with, and only negative slots are
    // refused.
    if (slot < 0 || (model && slot >= model->skinMatrixCount)) {
        return nullptr; // no such skin matrix: the pair adds nothing
    }
    return &skin[slot];
}

} // namespace

int32_t jbTupleElementSize(int32_t kind)
{
    for (const KindSize& k : kSizes) {
        if (k.kind == kind) {
            return k.size;
        }
    }
    // Zero stands for an unknown kind, and jbTupleElement relies on it to refuse the array.
    return 0;
}

const unsigned char* jbTupleElement(const jbTupleMesh* mesh, int32_t array, uint16_t index)
{
    if (array < 0 || array >= 4) {
        return nullptr;
    }
    const jbTupleArray& a = mesh->arrays[array];
    const int32_t size = jbTupleElementSize(a.kind);
    if (!a.data || size == 0 || index >= a.count) {
        return nullptr; // absent, unknown or out of range: nothing is read
    }
    // The index is widened before the multiplication. Element 5 of a kind 3 array starts at byte 5
    // * 24 = 120.
    return static_cast<const unsigned char*>(a.data) + static_cast<size_t>(index) * size;
}

// Writes the blended position to p and, unless n is null, the normal to n, which is zero for kinds
// without one. The return value says whether the kind carries a normal. The element e must be a
// non-null result of jbTupleElement for the same array.
bool jbTupleSkinned(const jbTupleMesh* mesh, int32_t array, const unsigned char* e, const jbMatrix* skin, float* p,
                    float* n)
{
    const int32_t kind = mesh->arrays[array].kind;
    const bool withNormal = kind == 1027 || kind == 4099;
    const V3 pos = Load3(e);
    const V3 nrm = withNormal ? Load3(e + 12) : V3{0, 0, 0};
    V3 P{0, 0, 0}, N{0, 0, 0};
    // Without skin matrices the stored position and normal pass through unblended.
    if (!skin) {
        P = pos;
        N = nrm;
    } else if (kind == 1025 || kind == 1027) {
        const unsigned char* q = e + (withNormal ? 24 : 12);
        // Only the first weight is stored; the second matrix gets the remainder. If the two
        // matrices move a point at the origin to x = 4 and x = 8 and w is 0.25, the result is 0.25
        // * 4 + 0.75 * 8 = 7.
        const float w = LoadFloat(q + 8);
        const jbMatrix* a = Slot(skin, LoadInt(q));
        const jbMatrix* b = Slot(skin, LoadInt(q + 4));
        if (withNormal) {
            if (a) AddTransformed(N, nrm, a, w, false);
            if (b) AddTransformed(N, nrm, b, 1.0f - w, false);
        }
        // A refused slot drops its share and the other weight is not raised to make up for it, so
        // the weights then add up to less than one.
        if (a) AddTransformed(P, pos, a, w, true);
        if (b) AddTransformed(P, pos, b, 1.0f - w, true);
    } else {
        const unsigned char* q = e + (withNormal ? 24 : 12);
        // Four pairs of slot and weight, 8 bytes each. The weights are used as stored and are not
        // brought to a sum of one. The step sits in the loop header so that a skipped pair still
        // advances q.
        for (int k = 0; k < 4; ++k, q += 8) {
            const jbMatrix* s = Slot(skin, LoadInt(q));
            const float w = LoadFloat(q + 4);
            if (!s) {
                continue;
            }
            if (withNormal) {
                AddTransformed(N, nrm, s, w, false);
            }
            AddTransformed(P, pos, s, w, true);
        }
    }
    std::memcpy(p, &P, 12);
    if (n) {
        std::memcpy(n, &N, 12);
    }
    return withNormal;
}

void jbEmitTupleVertex(const jbTupleMesh* mesh, int32_t tupleSize, const uint16_t* tuple, const jbMatrix* skin,
                       uint32_t low)
{
    // While a debug colour mode is on, the mesh's own colours are held back so that they do not
    // replace the debug colour.
    const bool plainColors = (low & kJbDrawDebugColorMask) == 0;
    // At most four indices are used, one per array; a tuple of six has its last two ignored here,
    // while WalkList still steps over all six.
    for (int32_t a = (tupleSize > 4 ? 4 : tupleSize) - 1; a >= 0; --a) {
        const unsigned char* e = jbTupleElement(mesh, a, tuple[a]);
        if (!e) {
            // An attribute that is skipped keeps its current GL value. A skipped position means
            // that no vertex is sent for this tuple.
            continue;
        }
        float tmp[8];
        switch (mesh->arrays[a].kind) {
        case 1:
            std::memcpy(tmp, e, 12);
            Gl().glVertex3fv(tmp);
            break;
        case 2:
            std::memcpy(tmp, e, 12);
            Gl().glNormal3fv(tmp);
            break;
        case 3:
            std::memcpy(tmp, e, 24);
            // The normal is stored after the position but must be sent first, because glVertex
            // emits the vertex with the attributes current at that moment.
            Gl().glNormal3fv(tmp + 3);
            Gl().glVertex3fv(tmp);
            break;
        case 8:
            if (plainColors) {
                std::memcpy(tmp, e, 16);
                Gl().glColor4fv(tmp);
            }
            break;
        case 16:
            if (plainColors) {
                // The element takes 16 bytes, but the secondary colour call reads three floats, so
                // only 12 are copied.
                std::memcpy(tmp, e, 12);
                Gl().glSecondaryColor3fv(tmp);
            }
            break;
        case 32:
        case 64:
            std::memcpy(tmp, e, 8);
            Gl().glMultiTexCoord2fv(mesh->arrays[a].kind == 32 ? GL_TEXTURE0 : GL_TEXTURE1, tmp);
            break;
        case 96:
            std::memcpy(tmp, e, 16);
            Gl().glMultiTexCoord2fv(GL_TEXTURE0, tmp);
            // One element holds both coordinate pairs: floats 0 and 1 for unit 0, floats 2 and 3
            // for unit 1.
            Gl().glMultiTexCoord2fv(GL_TEXTURE1, tmp + 2);
            break;
        case 1025:
        case 1027:
        case 4097:
        case 4099: {
            float p[3], n[3];
            if (jbTupleSkinned(mesh, a, e, skin, p, n)) {
                Gl().glNormal3fv(n);
            }
            Gl().glVertex3fv(p);
            break;
        }
        default: break;
        }
    }
}

namespace {

// Walks the tuples of a list, calling begin(primitive kind) and vertex(tuple) per primitive;
// shared by the surface draw and the normal lines.
template <class Begin, class Vertex, class End>
void WalkList(const jbPrimSetEntry* set, Begin begin, Vertex vertex, End end)
{
    // The callbacks see two patterns. A strip gets one begin with its mode and index, and its own
    // end. Triangles and quads get one begin with the mode and primitive -1, then a begin with
    // mode 0 before each primitive, and a single end for the batch.
    const uint32_t kind = set->kind;
    if (!set->data) {
        return;
    }
    if (kind & (kJbEntryTupleStripsCW | kJbEntryTupleStrips)) {
        const jbTupleStrips* s = static_cast<const jbTupleStrips*>(set->data);
        const uint16_t* t = s->tuples;
        for (int32_t i = 0; i < s->stripCount; ++i) {
            begin(GL_TRIANGLE_STRIP, i, true);
            // The pointer t runs on from strip to strip, since the tuples of a list lie back to
            // back. With a tuple size of 3 and lengths 4 and 5, the second strip starts at value
            // 12.
            for (int32_t v = 0; v < s->lengths[i]; ++v, t += s->tupleSize) {
                vertex(s->tupleSize, t);
            }
            end(true);
        }
    } else if (kind & (kJbEntryTupleTriangles | kJbEntryTupleQuads)) {
        const jbTupleTriangles* s = static_cast<const jbTupleTriangles*>(set->data);
        const int corners = (kind & kJbEntryTupleTriangles) ? 3 : 4;
        const uint16_t* t = s->tuples;
        begin(corners == 3 ? GL_TRIANGLES : GL_QUADS, -1, false);
        for (int32_t i = 0; i < s->count; ++i) {
            // Mode 0 announces the next primitive inside the batch that is already open; it must
            // not lead to another glBegin.
            begin(0, i, false);
            for (int c = 0; c < corners; ++c, t += s->tupleSize) {
                vertex(s->tupleSize, t);
            }
        }
        end(false);
    } else if (kind & kJbEntryTupleTriQuads) {
        const jbTupleTriQuads* s = static_cast<const jbTupleTriQuads*>(set->data);
        const struct {
            GLenum mode;
            int corners;
            int32_t count;
            const uint16_t* tuples;
        } parts[] = {{GL_TRIANGLES, 3, s->triangleCount, s->triangles}, {GL_QUADS, 4, s->quadCount, s->quads}};
        // The triangles and the quads are separate batches, because the mode cannot change between
        // glBegin and glEnd. A part with a count of zero still gets its begin and end.
        for (const auto& part : parts) {
            const uint16_t* t = part.tuples;
            begin(part.mode, -1, false);
            for (int32_t i = 0; i < part.count; ++i) {
                begin(0, i, false);
                for (int c = 0; c < part.corners; ++c, t += s->tupleSize) {
                    vertex(s->tupleSize, t);
                }
            }
            end(false);
        }
    }
}

constexpr uint32_t kTupleLists =
    kJbEntryTupleStripsCW | kJbEntryTupleStrips | kJbEntryTupleTriangles | kJbEntryTupleQuads | kJbEntryTupleTriQuads;

// The mask covers the bits that set the skinned kinds apart: 1025 is 0x401 and 4097 is 0x1001,
// while the kinds up to 96 have none of them. Only array 0 is looked at.
bool SkinnedMesh(const jbTupleMesh* t) { return (t->arrays[0].kind & 0x3E00) != 0; }

} // namespace

void jbDrawTupleMesh(const jbMeshEntry* meshEntry, const jbPrimSetEntry* set, const jbMatrix* skin, uint32_t low,
                     uint32_t /*high*/)
{
    const jbTupleMesh* mesh = static_cast<const jbTupleMesh*>(meshEntry->data);
    if (!mesh || !(set->kind & kTupleLists)) {
        return;
    }
    const jbDrawContext* ctx = jbGetDrawContext();
    jbimpl::DisableClientArrays();
    // Clockwise strips need the front face reversed while they are drawn. It goes back to GL_CCW
    // at the end, which assumes that this is the setting the other draws expect.
    if (set->kind & kJbEntryTupleStripsCW) {
        Gl().glFrontFace(GL_CW);
    }
    // The skin matrices already place the vertices, so a model-view matrix on top would transform
    // them twice. The identity stays loaded on return.
    if (SkinnedMesh(mesh) && skin) {
        Gl().glMatrixMode(GL_MODELVIEW);
        Gl().glLoadIdentity();
    }
    const bool debug = (low & kJbDrawDebugColorMask) == kJbDrawDebugPerList;
    WalkList(
        set,
        [&](GLenum mode, int32_t primitive, bool strip) {
            // The opening call of a batch has primitive -1 and takes no colour. The per-primitive
            // calls that follow choose one inside the open batch, where GL permits colour changes.
            if (primitive >= 0 && debug) {
                jbDebugColorFromInt3(primitive, ctx->entryIndex, ctx->groupIndex);
            }
            if (mode != 0 && (strip || primitive < 0)) {
                Gl().glBegin(mode);
            }
        },
        [&](int32_t size, const uint16_t* t) { jbEmitTupleVertex(mesh, size, t, skin, low); },
        [&](bool) { Gl().glEnd(); });
    if (set->kind & kJbEntryTupleStripsCW) {
        Gl().glFrontFace(GL_CCW);
    }
}

// ---- normal lines of tuple meshes -----------------------------------------------------------------

void jbEmitTupleNormalLine(const jbTupleMesh* mesh, int32_t tupleSize, const uint16_t* tuple, const jbMatrix* skin)
{
    bool haveNormal = false;
    // Holds the normal of a separate kind 2 array until the position turns up. As the arrays are
    // visited from last to first, this works when the normals have a higher array number than the
    // positions.
    float remembered[3] = {0, 0, 0};
    const float length = jbGetNormalLineLength();
    auto line = [length](const float* p, const float* n) {
        float unit[3];
        jbVector in{n[0], n[1], n[2]}, out{};
        // Normalising first makes the lines equally long whatever the stored or blended length of
        // the normal. A normal of (0, 0, 2) at the origin with a line length of 0.5 ends at (0, 0,
        // 0.5).
        jbPointNormalizeB(&out, &in);
        unit[0] = p[0] + out.x * length;
        unit[1] = p[1] + out.y * length;
        unit[2] = p[2] + out.z * length;
        Gl().glVertex3fv(unit);
        Gl().glVertex3fv(p);
    };
    for (int32_t a = (tupleSize > 4 ? 4 : tupleSize) - 1; a >= 0; --a) {
        const unsigned char* e = jbTupleElement(mesh, a, tuple[a]);
        if (!e) {
            continue;
        }
        float p[3], n[3];
        switch (mesh->arrays[a].kind) {
        case 2:
            std::memcpy(remembered, e, 12);
            haveNormal = true;
            break;
        case 1:
            // No line is drawn for a position whose normal is absent or out of range, as there is
            // no direction to show.
            if (haveNormal) {
                std::memcpy(p, e, 12);
                line(p, remembered);
            }
            break;
        case 3:
            std::memcpy(p, e, 12);
            std::memcpy(n, e + 12, 12);
            line(p, n);
            break;
        case 1025:
        case 4097:
            if (haveNormal) {
                // These kinds have no normal of their own, so null is passed for it and only the
                // position is blended.
                jbTupleSkinned(mesh, a, e, skin, p, nullptr);
                line(p, remembered);
            }
            break;
        case 1027:
        case 4099:
            jbTupleSkinned(mesh, a, e, skin, p, n);
            line(p, n);
            break;
        default: break;
        }
    }
}

void jbDrawTupleMeshNormals(const jbMeshEntry* meshEntry, const jbPrimSetEntry* set, const jbMatrix* skin)
{
    const jbTupleMesh* mesh = static_cast<const jbTupleMesh*>(meshEntry->data);
    if (!mesh || !(set->kind & kTupleLists)) {
        return;
    }
    // The same reset as in the surface draw, so that the lines start on the skinned vertices.
    if (SkinnedMesh(mesh) && skin) {
        Gl().glMatrixMode(GL_MODELVIEW);
        Gl().glLoadIdentity();
    }
    // One batch holds the lines of the whole list, two vertices for each. The begin and end
    // callbacks are therefore empty: glBegin inside an open batch is a GL error.
    Gl().glBegin(GL_LINES);
    WalkList(
        set, [](GLenum, int32_t, bool) {},
        [&](int32_t size, const uint16_t* t) { jbEmitTupleNormalLine(mesh, size, t, skin); }, [](bool) {});
    Gl().glEnd();
}
