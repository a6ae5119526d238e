// mesh.cpp -- binds an array-form mesh's streams to GL vertex arrays and draws a primitive set's
// index lists from them (with the per-list debug colouring)
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <initializer_list>

#include "graphicscore/internal/arrays.h"
#include "graphicscore/internal/gl.h"
#include "graphicscore/jbdebugcolor.h"
#include "graphicscore/jbdraw.h"
#include "graphicscore/jberror.h"
#include "graphicscore/jbmesh.h"

using jbimpl::Gl;

namespace {

// Scales a rand() result to a colour channel. Where RAND_MAX is 2147483647 the results run from 0
// to about 1, so 1073741824 gives 0.5.
constexpr float kRandScale = 4.656613e-10f; // 2^-31

void ClientState(GLenum array, bool on)
{
    if (on) {
        Gl().glEnableClientState(array);
    } else {
        Gl().glDisableClientState(array);
    }
}

void AttribArray(GLuint index, bool on)
{
    if (on) {
        Gl().glEnableVertexAttribArrayARB(index);
    } else {
        Gl().glDisableVertexAttribArrayARB(index);
    }
}

// GL takes this argument as a byte offset while a buffer is bound and as a client address while
// buffer 0 is bound, so one 32-bit field can serve both kinds of mesh.
const void* Pointer(uint32_t offset) { return reinterpret_cast<const void*>(static_cast<uintptr_t>(offset)); }

void Bind(const jbMeshEntry* entry, uint32_t low, uint32_t high, bool blendStreams)
{
    // An entry of another kind, or one without data, leaves the GL state exactly as it was.
    if (!(entry->kind & kJbEntryMesh) || !entry->data) {
        return;
    }
    const jbMesh* mesh = static_cast<const jbMesh*>(entry->data);
    const uint32_t f = mesh->flags;
    // In any debug colour mode both colour arrays stay off and their pointers stay null, so the
    // colours set by the debug drawing are not overridden by the mesh.
    const bool plainColors = (low & kJbDrawDebugColorMask) == 0;
    // Weights and matrix indices are fed only when the caller allows them and the draw asks for
    // shader skinning; otherwise their arrays are switched off below.
    const bool blend = blendStreams && (high & kJbDrawShaderSkinning);

    // This must come before the pointer calls: each of them records the buffer that is bound at
    // that moment, not the one bound when drawing.
    Gl().glBindBuffer(GL_ARRAY_BUFFER, mesh->arrayBuffer);
    ClientState(GL_VERTEX_ARRAY, f & kJbStreamPosition);
    ClientState(GL_NORMAL_ARRAY, f & kJbStreamNormal);
    ClientState(GL_COLOR_ARRAY, plainColors && (f & kJbStreamColor));
    ClientState(GL_SECONDARY_COLOR_ARRAY, plainColors && (f & kJbStreamSecondary));
    AttribArray(kJbAttribTangent, f & kJbStreamTangent);
    AttribArray(kJbAttribBinormal, f & kJbStreamBinormal);
    // The texture coordinate array is enabled per client unit, so the unit has to be chosen first.
    // Unit 2 tests the flag kJbStreamTexCoord0 << 2.
    for (uint32_t n = 0; n < 4; ++n) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + n);
        ClientState(GL_TEXTURE_COORD_ARRAY, f & (kJbStreamTexCoord0 << n));
    }
    // Such a mesh gets one frame for all its vertices: normal +Z, binormal +Y and tangent +X or
    // -X. GL uses these current values wherever the matching array is disabled.
    if (f & kJbMeshConstantFrame) {
        Gl().glNormal3f(0.0f, 0.0f, 1.0f);
        Gl().glVertexAttrib3fARB(kJbAttribTangent, (f & kJbMeshTangentNegX) ? -1.0f : 1.0f, 0.0f, 0.0f);
        Gl().glVertexAttrib3fARB(kJbAttribBinormal, 0.0f, 1.0f, 0.0f);
    }
    AttribArray(kJbAttribWeight, blend && (f & kJbStreamWeights));
    AttribArray(kJbAttribMtxIdx, blend && (f & kJbStreamIndices));

    // Defaults first, so that a mesh without a stream leaves no pointer of the previous mesh.
    Gl().glVertexPointer(3, GL_FLOAT, 0, nullptr);
    Gl().glVertexAttribPointerARB(kJbAttribWeight, 1, GL_UNSIGNED_BYTE, GL_TRUE, 0, nullptr);
    Gl().glVertexAttribPointerARB(kJbAttribMtxIdx, 1, GL_UNSIGNED_BYTE, GL_FALSE, 0, nullptr);
    Gl().glNormalPointer(GL_FLOAT, 0, nullptr);
    Gl().glVertexAttribPointerARB(kJbAttribTangent, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    Gl().glVertexAttribPointerARB(kJbAttribBinormal, 3, GL_FLOAT, GL_FALSE, 0, nullptr);
    Gl().glColorPointer(3, GL_FLOAT, 0, nullptr);
    Gl().glSecondaryColorPointer(3, GL_FLOAT, 0, nullptr);
    for (uint32_t n = 0; n < 4; ++n) {
        Gl().glClientActiveTexture(GL_TEXTURE0 + n);
        Gl().glTexCoordPointer(2, GL_FLOAT, 0, nullptr);
    }

    // Each stream the mesh has now replaces the null default set above; kinds not listed in the
    // switch are ignored.
    for (int32_t i = 0; i < mesh->streamCount; ++i) {
        const jbVertexStream& s = mesh->streams[i];
        const void* p = Pointer(s.offset);
        switch (s.kind) {
        case kJbStreamPosition: Gl().glVertexPointer(s.components, s.type, s.stride, p); break;
        case kJbStreamNormal: Gl().glNormalPointer(s.type, s.stride, p); break;
        case kJbStreamColor:
            if (plainColors) {
                Gl().glColorPointer(s.components, s.type, s.stride, p);
            }
            break;
        case kJbStreamSecondary:
            if (plainColors) {
                Gl().glSecondaryColorPointer(s.components, s.type, s.stride, p);
            }
            break;
        case kJbStreamTangent:
            // GL_TRUE scales integer components to the unit range, so a signed byte of 127 arrives
            // as 1.0; float components pass unchanged.
            Gl().glVertexAttribPointerARB(kJbAttribTangent, s.components, s.type, GL_TRUE, s.stride, p);
            break;
        case kJbStreamBinormal:
            Gl().glVertexAttribPointerARB(kJbAttribBinormal, s.components, s.type, GL_TRUE, s.stride, p);
            break;
        case kJbStreamTexCoord0:
        case kJbStreamTexCoord0 << 1:
        case kJbStreamTexCoord0 << 2:
        case kJbStreamTexCoord0 << 3: {
            // Turns the kind bit back into a unit number: 0x400, for example, selects unit 2.
            const uint32_t n = s.kind == kJbStreamTexCoord0 ? 0 : s.kind == 0x200 ? 1 : s.kind == 0x400 ? 2 : 3;
            Gl().glClientActiveTexture(GL_TEXTURE0 + n);
            Gl().glTexCoordPointer(s.components, s.type, s.stride, p);
            break;
        }
        case kJbStreamWeights:
            if (blend) {
                Gl().glVertexAttribPointerARB(kJbAttribWeight, s.components, s.type, GL_TRUE, s.stride, p);
            }
            break;
        case kJbStreamIndices:
            if (blend) {
                // GL_FALSE keeps the numbers as they are: index 5 must reach the shader as 5.0,
                // not as a fraction of 255 like the weights.
                Gl().glVertexAttribPointerARB(kJbAttribMtxIdx, s.components, s.type, GL_FALSE, s.stride, p);
            }
            break;
        default: break;
        }
    }
}

// Reads the i-th index of a list. A type other than byte or 32-bit is read as 16-bit, so i = 3
// then starts at byte 6.
uint32_t ReadIndex(const unsigned char* p, uint32_t type, int32_t i)
{
    switch (type) {
    case GL_UNSIGNED_BYTE: return p[i];
    case GL_UNSIGNED_INT: {
        uint32_t v;
        // memcpy avoids relying on the alignment of the list, which starts at an arbitrary byte
        // offset.
        std::memcpy(&v, p + 4 * i, sizeof v);
        return v;
    }
    default: {
        uint16_t v;
        std::memcpy(&v, p + 2 * i, sizeof v);
        return v;
    }
    }
}

float RandChannel() { return static_cast<float>(std::rand()) * kRandScale; }

// One colour pair per list, the same in every frame for the same list, entry and group.
void DrawListsColoured(const jbPrimSetEntry* entry, const jbPrimSet* set)
{
    const unsigned char* base = nullptr;
    // The index values are needed on the CPU for glArrayElement, so a list that lives in a buffer
    // has to be mapped before it can be read. jbDrawPrimSet has already bound that buffer.
    const bool mapped = (entry->kind & kJbEntryPrimSetInBuffer) != 0;
    if (mapped) {
        base = static_cast<const unsigned char*>(Gl().glMapBuffer(GL_ELEMENT_ARRAY_BUFFER, GL_READ_ONLY));
        if (!base) {
            jbPrintMessage("graphics core: element buffer %u cannot be mapped\n", set->elementBuffer);
            return;
        }
    }
    const jbDrawContext* ctx = jbGetDrawContext();
    for (int32_t k = 0; k < set->listCount; ++k) {
        // This has to come before the random draws below, since the colours that stay fixed for a
        // list, entry and group rest on it.
        jbDebugColorFromInt3(k, ctx->entryIndex, ctx->groupIndex);
        float c[2][3];
        for (auto& colour : c) {
            for (float& channel : colour) {
                channel = RandChannel();
            }
        }
        // Without a buffer the stored offset is already the address of the list.
        const unsigned char* list =
            mapped ? base + set->offsets[k] : reinterpret_cast<const unsigned char*>(Pointer(set->offsets[k]));
        Gl().glBegin(set->mode);
        for (int32_t i = 0; i < set->counts[k]; ++i) {
            // The colour alternates with the position in the list, not with the vertex number:
            // positions 0, 2 and 4 take the first colour, 1 and 3 the second. It must be set
            // before glArrayElement, which emits the vertex with the current colour.
            Gl().glColor3fv(c[i & 1]);
            Gl().glArrayElement(static_cast<GLint>(ReadIndex(list, set->indexType, i)));
        }
        Gl().glEnd();
    }
    if (mapped) {
        // glUnmapBuffer acts on whatever is bound, so the set's own buffer is bound again first.
        Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
        Gl().glUnmapBuffer(GL_ELEMENT_ARRAY_BUFFER);
    }
}

} // namespace

namespace jbimpl {

// Switches off the four generic attributes that Bind may have enabled; an array left enabled would
// be read by the next draw.
void DisableStreamAttribArrays()
{
    for (GLuint index : {kJbAttribTangent, kJbAttribBinormal, kJbAttribWeight, kJbAttribMtxIdx}) {
        Gl().glDisableVertexAttribArrayARB(index);
    }
}

void DisableClientArrays()
{
    for (GLenum a : {GL_VERTEX_ARRAY, GL_NORMAL_ARRAY, GL_COLOR_ARRAY, GL_SECONDARY_COLOR_ARRAY}) {
        Gl().glDisableClientState(a);
    }
    DisableStreamAttribArrays();
    jbDisableTexCoordArrays();
}

} // namespace jbimpl

// Skinning streams are still bound only if high contains kJbDrawShaderSkinning.
void jbBindMesh(const jbMeshEntry* entry, uint32_t low, uint32_t high) { Bind(entry, low, high, true); }

// Never feeds weights or matrix indices to the shader, whatever high says.
void jbBindMeshPlain(const jbMeshEntry* entry, uint32_t low, uint32_t high) { Bind(entry, low, high, false); }

void jbDrawPrimSet(const jbPrimSetEntry* entry, uint32_t low, uint32_t)
{
    if (!(entry->kind & kJbEntryPrimSet) || !entry->data) {
        return;
    }
    const jbPrimSet* set = static_cast<const jbPrimSet*>(entry->data);
    // Buffer 0 unbinds, and the offsets below are then taken as client addresses.
    Gl().glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, set->elementBuffer);
    // The whole mode field is compared, so other debug colour modes go on to the ordinary draw
    // calls.
    if ((low & kJbDrawDebugColorMask) == kJbDrawDebugPerList) {
        DrawListsColoured(entry, set);
    } else if (set->listCount == 1) {
        Gl().glDrawElements(set->mode, set->counts[0], set->indexType, Pointer(set->offsets[0]));
    } else {
        // The 32-bit offsets array is handed over as an array of pointers. With 8-byte pointers GL
        // would read two offsets as one pointer, so the build stops instead.
        static_assert(sizeof(void*) == sizeof(uint32_t), "list offsets are passed to GL as pointers");
        Gl().glMultiDrawElements(set->mode, set->counts, set->indexType,
                                 reinterpret_cast<const void* const*>(set->offsets), set->listCount);
    }
}
