// animchunk.cpp -- the runtime's model chunk file lookups, the object-kind selection and the chunk
// resources (model, camera, light, motion, material)
#include "anim/objects/animchunk.h"

#include <cstring>
#include <vector>

#include "anim/objects/animshader.h"
#include "anim/objects/animtexture.h"
#include "anim/objects/modelrenderer.h"
#include "graphics/chunkwalk.h"
#include "graphics/hychunk.h"
#include "graphicscore/jbcopy.h"
#include "graphicscore/jbmorph.h"
#include "graphicscore/jbnode.h"
#include "graphicscore/jbshader.h"

// Finds typed chunks in a model file held in memory and builds the resource objects that point at
// them. The lookups share one path: check the magic word, relocate the file in place so its
// offsets become addresses, then walk the chunks and hand back records inside the same buffer.
// AnimChunkRes_Create picks a resource class from the chunk tags without relocating, and the Load
// of that class then runs the lookup it needs. Chunk pointers kept by a loaded resource therefore
// stay valid only while the file's memory does. Relocated words hold real pointers, hence the
// 32-bit requirement.
static_assert(sizeof(void*) == 4, "chunk files hold 32-bit addresses once relocated");

namespace {

// Copies the word out because chunk data need not be aligned. It checks no bounds, so callers
// compare the offset with the size first; the 64-bit offset keeps their sums from wrapping.
uint32_t Word(const uint8_t* p, uint64_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

// The start of every lookup: 1 when the file was relocated and may be walked; otherwise *result
// holds what the lookup returns.
bool Prepare(void* file, uint32_t size, int32_t* result)
{
    const auto* p = static_cast<const uint8_t*>(file);
    if (!p || size < 4) {
        *result = 0;
        return false;
    }
    // Data with another magic is not an error of its own: its first word becomes the lookup's
    // return value, so a caller can see a result that is neither 0 nor 1.
    if (Word(p, 0) != HYCHUNK_MAGIC) {
        *result = static_cast<int32_t>(Word(p, 0));
        return false;
    }
    if (!HyChunkRelocate(file, size)) {
        *result = 0;
        return false;
    }
    *result = 1;
    return true;
}

// Walks the chunks; visit(tag, record) returns false to stop. Records that do not fit are skipped.
template <class F>
int32_t Lookup(void* file, uint32_t size, F visit)
{
    int32_t result;
    if (!Prepare(file, size, &result)) {
        return result;
    }
    hyimpl::WalkChunks(file, size, [&](const hyimpl::ChunkRef& c) { return c.record ? visit(c.tag, c.record) : true; });
    // 1 means the file was walked, not that a chunk matched. Callers learn about a match from
    // their output pointers.
    return 1;
}

// Returning false from the visitor ends the walk at the first match. Without a match *out is not
// written, so callers that need null for "none" clear it beforehand.
int32_t FindFirst(void** out, void* file, uint32_t size, uint32_t tag)
{
    return Lookup(file, size, [&](uint32_t t, void* record) {
        if (t != tag) {
            return true;
        }
        if (out) {
            *out = record;
        }
        return false;
    });
}

// Never stops early, so each later match overwrites the one before and the last one remains.
int32_t FindLast(void** out, void* file, uint32_t size, bool (*match)(uint32_t))
{
    return Lookup(file, size, [&](uint32_t t, void* record) {
        if (match(t) && out) {
            *out = record;
        }
        return true;
    });
}

// Each `first` chunk sets a; the first `second` chunk sets b and ends the walk.
int32_t FindPairUntil(void** a, void** b, void* file, uint32_t size, uint32_t first, uint32_t second)
{
    return Lookup(file, size, [&](uint32_t t, void* record) {
        // Order in the file matters: a `first` chunk that comes after the `second` one is not
        // seen. With JCCA, JCMC, JCCA the camera is the first JCCA, because the walk ends at JCMC.
        if (t == first && a) {
            *a = record;
        } else if (t == second) {
            if (b) {
                *b = record;
            }
            return false;
        }
        return true;
    });
}

constexpr uint32_t kJCOB = HyChunkTag("JCOB");
constexpr uint32_t kJCTL = HyChunkTag("JCTL");
constexpr uint32_t kJCMT = HyChunkTag("JCMT");
constexpr uint32_t kJCMA = HyChunkTag("JCMA");
constexpr uint32_t kJCMC = HyChunkTag("JCMC");
constexpr uint32_t kJCMM = HyChunkTag("JCMM");
constexpr uint32_t kJCMO = HyChunkTag("JCMO");
constexpr uint32_t kJCCA = HyChunkTag("JCCA");
constexpr uint32_t kJCLI = HyChunkTag("JCLI");
constexpr uint32_t kJCML = HyChunkTag("JCML");
constexpr uint32_t kJCNN = HyChunkTag("JCNN");

bool IsMaterial(uint32_t t) { return t == kJCMT; }
bool IsMotionM(uint32_t t) { return t == kJCMM; }
// JCML is left out: light motion is found only together with its light, through
// AnimChunk_FindLight.
bool IsAnyMotion(uint32_t t) { return t == kJCMA || t == kJCMC || t == kJCMM || t == kJCMO; }

} // namespace

// Clears the output even when the file is refused, unlike AnimChunk_FindCamera, which leaves the
// caller's old value in place when nothing matches.
int32_t AnimChunk_FindMotionA(void** out, void* file, uint32_t size)
{
    if (out) {
        *out = nullptr;
    }
    return FindFirst(out, file, size, kJCMA);
}

int32_t AnimChunk_FindCameraMotion(void** camera, void** motion, void* file, uint32_t size)
{
    return FindPairUntil(camera, motion, file, size, kJCCA, kJCMC);
}

int32_t AnimChunk_FindCamera(void** out, void* file, uint32_t size) { return FindFirst(out, file, size, kJCCA); }

int32_t AnimChunk_FindLight(void** light, void** motion, void* file, uint32_t size)
{
    return FindPairUntil(light, motion, file, size, kJCLI, kJCML);
}

int32_t AnimChunk_FindLightOnly(void** out, void* file, uint32_t size) { return FindFirst(out, file, size, kJCLI); }

int32_t AnimChunk_FindNodeNames(void** out, void* file, uint32_t size)
{
    if (out) {
        *out = nullptr;
    }
    return FindFirst(out, file, size, kJCNN);
}

int32_t AnimChunk_FindMaterial(void** out, void* file, uint32_t size) { return FindLast(out, file, size, IsMaterial); }
int32_t AnimChunk_FindMotionM(void** out, void* file, uint32_t size) { return FindLast(out, file, size, IsMotionM); }
int32_t AnimChunk_FindAnyMotion(void** out, void* file, uint32_t size)
{
    return FindLast(out, file, size, IsAnyMotion);
}

// Object and texture list may come in either order, so the walk covers the whole file; of several
// chunks with one tag, the last wins.
int32_t AnimChunk_FindObject(void** object, void** texList, void* file, uint32_t size)
{
    return Lookup(file, size, [&](uint32_t t, void* record) {
        if (t == kJCOB && object) {
            *object = record;
        } else if (t == kJCTL && texList) {
            *texList = record;
        }
        return true;
    });
}

// Turns offsets stored in the block into addresses. The list has a 16-byte header with the entry
// count at byte 8, followed by 32-bit positions of the words to change. Returns 0 if anything is
// out of range.
int32_t AnimChunk_Relocate(void* block, uint32_t blockBytes, const void* list, uint32_t listBytes)
{
    const auto* l = static_cast<const uint8_t*>(list);
    auto* b = static_cast<uint8_t*>(block);
    if (!b || !l || listBytes < 16 || blockBytes < 4) {
        return 0;
    }
    const uint32_t n = Word(l, 8);
    // Dividing the room instead of multiplying the count avoids overflow: a list of 24 bytes
    // admits at most (24 - 16) / 4 = 2 entries.
    if (n > (listBytes - 16) / 4) {
        return 0;
    }
    // Every entry is checked before any word changes: a refused list leaves the block as it was.
    std::vector<uint32_t> at(n);
    for (uint32_t k = 0; k < n; ++k) {
        // The low two bits of an entry are dropped, so 0x16 addresses the word at 0x14.
        at[k] = Word(l, 16 + 4 * uint64_t(k)) & ~3u;
        // The position must leave room for a whole word, and the offset stored there may equal
        // blockBytes, which points just past the end. The subtraction cannot wrap because
        // blockBytes is at least 4 here.
        if (at[k] > blockBytes - 4 || Word(b, at[k]) > blockBytes) {
            return 0;
        }
    }
    const auto base = static_cast<uint32_t>(reinterpret_cast<uintptr_t>(b));
    for (uint32_t k = 0; k < n; ++k) {
        const uint32_t v = Word(b, at[k]) + base;
        std::memcpy(b + at[k], &v, 4);
    }
    return 1;
}

// Reads only the headers and changes nothing, so it works on a const file. A JCOB anywhere in the
// walk decides the kind; otherwise the last chunk does: JCMT, JCOB, JCMM gives JCOB, while JCCA,
// JCMC gives JCMC.
uint32_t AnimChunk_SelectKind(const void* file, uint32_t size, const void** chunk)
{
    const auto* p = static_cast<const uint8_t*>(file);
    if (chunk) {
        *chunk = nullptr;
    }
    // 24 bytes are the 16-byte file header plus one 8-byte chunk header.
    if (!p || size < 24 || Word(p, 0) != HYCHUNK_MAGIC) {
        return 0;
    }
    const int32_t count = static_cast<int32_t>(Word(p, 8));
    uint64_t pos = Word(p, 12);
    uint32_t selected = 0;
    const uint8_t* at = nullptr;
    // A negative count runs no pass and yields 0. The bound covers both header words read in the
    // body.
    for (int32_t i = 0; i < count && pos + 8 <= size; ++i) {
        const uint32_t tag = Word(p, pos);
        if (count == 1 || tag == kJCOB) {
            selected = tag;
            at = p + pos;
            break;
        }
        selected = tag; // the last chunk's tag when no JCOB comes
        at = p + pos;
        // The size word excludes the 8-byte header: a chunk at 16 with 40 bytes of data puts the
        // next at 64. Even a size of 0 moves on, and the 64-bit position cannot wrap back.
        pos += 8 + uint64_t(Word(p, pos + 4));
    }
    if (chunk) {
        *chunk = at;
    }
    return selected;
}

// ---- resources --------------------------------------------------------------------------------

namespace {

// The file of a record: its data and size.
bool RecordFile(const void* record, void** file, uint32_t* size)
{
    const uint8_t* data;
    if (!AnimRes_RecordData(record, &data, size)) {
        return false;
    }
    *file = const_cast<uint8_t*>(data);
    return true;
}

} // namespace

CAnimCameraRes::~CAnimCameraRes()
{
    // Only a description allocated by SetCamera is freed; one found by Load lies inside the file.
    if (m_ownsDesc && m_pDesc) {
        Anim_Free(m_pDesc);
    }
    m_pDesc = nullptr;
}

int32_t CAnimCameraRes::Load(const void* record)
{
    void* file;
    uint32_t size;
    if (RecordFile(record, &file, &size)) {
        AnimChunk_FindCameraMotion(&m_pDesc, &m_pMotion, file, size);
    }
    // The tag is set and 1 returned even when no chunk was found, so success says nothing about
    // the pointers.
    m_tag = ANIM_TAG_JXMC;
    return 1;
}

// Replaces the camera by a zeroed 64-byte description of its own. The motion, and the parameters
// the description refers to, are not copied and must outlive this resource.
int32_t CAnimCameraRes::SetCamera(void* motion, const void* description)
{
    m_pMotion = motion;
    if (m_ownsDesc && m_pDesc) {
        Anim_Free(m_pDesc);
    }
    m_pDesc = Anim_Alloc(64);
    m_ownsDesc = m_pDesc ? 1 : 0;
    if (m_pDesc) {
        std::memset(m_pDesc, 0, 64);
        if (description) {
            std::memcpy(m_pDesc, description, 8); // kind and the parameters' address: shared
        }
    }
    m_tag = ANIM_TAG_JXMC;
    return 1;
}

int32_t CAnimLightRes::Load(const void* record)
{
    void* file;
    uint32_t size;
    if (RecordFile(record, &file, &size)) {
        AnimChunk_FindLight(&m_pDesc, &m_pMotion, file, size);
    }
    m_tag = ANIM_TAG_JXLD;
    return 1;
}

int32_t CAnimMotionRes::Load(const void* record)
{
    void* file;
    uint32_t size;
    if (RecordFile(record, &file, &size)) {
        // m_kind is the number AnimChunkRes_Create passes in: 0 takes the last motion of any kind,
        // 1 the last JCMM, 2 the first JCMA.
        if (m_kind == 0) {
            AnimChunk_FindAnyMotion(&m_pMotion, file, size);
        } else if (m_kind == 1) {
            AnimChunk_FindMotionM(&m_pMotion, file, size);
        } else if (m_kind == 2) {
            AnimChunk_FindMotionA(&m_pMotion, file, size);
        }
    }
    m_tag = ANIM_TAG_JXMO;
    return 1;
}

int32_t CAnimMaterialRes::Load(const void* record)
{
    void* file;
    uint32_t size;
    if (RecordFile(record, &file, &size)) {
        AnimChunk_FindMaterial(&m_pMaterial, file, size);
    }
    m_tag = ANIM_TAG_JXMT;
    return 1;
}

CAnimModelRes::CAnimModelRes() { m_tag = ANIM_TAG_JXOB; }

CAnimModelRes::~CAnimModelRes()
{
    // Three cases: a borrowed model is left alone, the file's own model only has its buffers
    // released, and a private copy is freed too, after the release that still needs it.
    if (m_pModel && !m_borrowed) {
        jbReleaseModelBuffers(m_pModel);
        if (m_pModel != m_pFileModel) {
            Anim_Free(m_pModel);
        }
    }
    m_pModel = nullptr;
    // These blocks come from Anim_Alloc in every case, so they are freed even when the model is
    // borrowed.
    for (void** p : {&m_pUnit48[0], &m_pUnit48[1], &m_pUnit48[2], &m_pUnit64, &m_pMatrices[0], &m_pMatrices[1],
                     &m_pMatrices[2], &m_pUnit4, &m_pMaterialData, &m_pMaterialSlots}) {
        if (*p) {
            Anim_Free(*p);
            *p = nullptr;
        }
    }
}

void CAnimModelRes::AllocArrays()
{
    const int32_t n = m_pModel ? m_pModel->skinMatrixCount : 0;
    const int32_t m = m_pModel ? m_pModel->nodeCount : 0;
    // Counts from the file: a count no array can hold leaves the arrays null.
    if (n > 0 && n < 0x100000) {
        for (void*& a : m_pMatrices) {
            a = Anim_Alloc(static_cast<uint32_t>(n) * 64u);
        }
    }
    if (m > 0 && m < 0x100000) {
        m_pUnit4 = Anim_Alloc(static_cast<uint32_t>(m) * 4u);
        for (void*& a : m_pUnit48) {
            a = Anim_Alloc(static_cast<uint32_t>(m) * 48u);
        }
        m_pUnit64 = Anim_Alloc(static_cast<uint32_t>(m) * 64u);
    }
}

// Needs m_pModel and m_pMaterial set, as it reads both without a check.
void CAnimModelRes::BuildMaterial()
{
    // The material's instance data (its work copy of the model, all ten components) and one slot
    // per material entry; a failed allocation leaves both null.
    constexpr uint32_t kAllComponents = 1023;
    const AnimModelRenderer* r = AnimModel_GetRenderer();
    const int32_t bytes = r->materialWorkSize(m_pModel, m_pMaterial, kAllComponents);
    const int32_t entries = static_cast<const jbMorphSet*>(m_pMaterial)->targetCount;
    m_pMaterialData = bytes > 0 ? Anim_Alloc(static_cast<uint32_t>(bytes)) : nullptr;
    if (entries > 0 && entries < 0x100000) {
        m_pMaterialSlots = Anim_Alloc(static_cast<uint32_t>(entries) * 4u);
        if (m_pMaterialSlots) {
            std::memset(m_pMaterialSlots, 0, static_cast<uint32_t>(entries) * 4u);
        }
    }
    if (m_pMaterialData) {
        r->initMaterialWork(m_pMaterialData, m_pModel, m_pMaterial, kAllComponents);
    }
}

int32_t CAnimModelRes::Load(const void* record)
{
    // Loading happens once. A record without data returns before the flag is set, so a later call
    // can still load.
    if (m_flags & ANIMMODELRES_LOADED) {
        return 0;
    }
    void* file;
    uint32_t size;
    if (!RecordFile(record, &file, &size)) {
        return 0;
    }
    void* object = nullptr;
    void* list = nullptr;
    // Must come before the second walk, since this lookup is what relocates the file.
    AnimChunk_FindObject(&object, &list, file, size);
    m_pTexList = list;
    // The relocated list is walked again without relocating: last JCMT, first JCNN.
    hyimpl::WalkChunks(file, size, [&](const hyimpl::ChunkRef& c) {
        if (c.record && c.tag == kJCMT) {
            m_pMaterial = c.record;
        } else if (c.record && c.tag == kJCNN && !m_pNodeNames) {
            m_pNodeNames = c.record;
        }
        return true;
    });
    m_pFileModel = static_cast<jbModel*>(object);
    if (m_pFileModel && m_pMaterial) {
        m_pModel = m_pFileModel; // the material's instance data is built for the file's model
        jbRequestModelShaders(m_pFileModel, 0x10000, 0);
        BuildMaterial();
        AnimStdShader_BuildVariants(static_cast<const jbModel*>(m_pMaterialData));
    } else if (m_pFileModel) {
        const int32_t bytes = jbModelCopySize(m_pFileModel);
        // If the copy cannot be made, m_pModel stays null and AllocArrays allocates nothing, yet
        // the resource still counts as loaded.
        void* copy = bytes > 0 ? Anim_Alloc(static_cast<uint32_t>(bytes)) : nullptr;
        if (copy) {
            jbCopyModel(copy, m_pFileModel);
            m_pModel = static_cast<jbModel*>(copy);
            AnimStdShader_BuildVariants(m_pModel);
        }
    }
    AnimStdShader_RebuildFromNamedData();
    AllocArrays();
    m_flags |= ANIMMODELRES_LOADED;
    return 1;
}

int32_t CAnimModelRes::SetupFromModel(jbModel* model, void* material, void* texList)
{
    if (m_flags & ANIMMODELRES_LOADED) {
        return 0;
    }
    // Marks the model as the caller's, so the destructor neither releases its buffers nor frees
    // it; the caller must keep model, material and texture list alive.
    m_borrowed = 1;
    m_pModel = model;
    m_pMaterial = material;
    m_pTexList = texList;
    if (m_pModel && m_pMaterial) {
        BuildMaterial();
        if (m_pMaterialData) {
            jbRequestModelShaders(static_cast<const jbModel*>(m_pMaterialData), 0, 0);
        }
    }
    AllocArrays();
    m_flags |= ANIMMODELRES_LOADED;
    return 1;
}

// Creates an empty resource that still needs its Load. Returns null when the record has no data or
// the deciding tag has no class, as with a file holding only a JCCA or JCNN chunk.
CAnimResource* AnimChunkRes_Create(const void* record)
{
    const uint8_t* data;
    uint32_t size;
    if (!AnimRes_RecordData(record, &data, &size)) {
        return nullptr;
    }
    switch (AnimChunk_SelectKind(data, size, nullptr)) {
    case kJCOB: return new CAnimModelRes();
    case kJCMC: return new CAnimCameraRes();
    case kJCLI:
    case kJCML: return new CAnimLightRes();
    case kJCMO: return new CAnimMotionRes(0);
    case kJCMM: return new CAnimMotionRes(1);
    case kJCMA: return new CAnimMotionRes(2);
    case kJCMT: return new CAnimMaterialRes();
    default: return nullptr;
    }
}
