// animtexture.cpp -- DDS level plan and upload, texture-list resources, DDS textures and texture packs
#include "anim/objects/animtexture.h"
#include "graphicscore/jbglcount.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "anim/core/animheap.h"
#include "framework/file/vqfileserver.h"
#include "graphics/hydds.h"
#include "graphicscore/jbmesh.h"

#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/glx.h> // after our headers: X defines None

namespace {

constexpr GLenum kMaxAnisotropy = 0x84FE; // GL_TEXTURE_MAX_ANISOTROPY_EXT

// Reads a 32-bit word in the host's byte order. The copy allows any alignment, which chunk offsets
// inside a pack need; the caller must have checked that four bytes exist at the offset.
uint32_t Word(const uint8_t* p, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

// Rounds up to a multiple of 4: 5 gives 8, and 8 stays 8.
uint32_t Round4(uint32_t n) { return (n + 3u) & ~3u; }

// Lets the loaders parse images and fill in sizes without a current context; the GL steps are then
// skipped.
bool HasGL() { return glXGetCurrentContext() != nullptr; }

struct Entry {
    PFNGLCOMPRESSEDTEXIMAGE2DPROC compressedTexImage2D;
    PFNGLUSEPROGRAMOBJECTARBPROC useProgramObject;
};

// The lookups run once, on the first call, and the result serves the whole process. Either pointer
// may be null, so callers test it before the call.
const Entry& Gl()
{
    static const Entry e = {
        reinterpret_cast<PFNGLCOMPRESSEDTEXIMAGE2DPROC>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glCompressedTexImage2D"))),
        reinterpret_cast<PFNGLUSEPROGRAMOBJECTARBPROC>(
            glXGetProcAddress(reinterpret_cast<const GLubyte*>("glUseProgramObjectARB"))),
    };
    return e;
}

// Acts on the texture bound to GL_TEXTURE_2D. Callers pass the header's level count, not the
// planned one: an 8x8 DXT5 image counting 4 levels gets trilinear filtering although 2 are
// uploaded.
void SetFilters(int32_t levels)
{
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, levels > 1 ? GL_LINEAR_MIPMAP_LINEAR : GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, 1.0f);
    glGetError(); // anisotropy is an extension: a driver without it refuses only that call
}

// A texture list of n entries in a runtime-heap block.
bool MakeList(CAnimTextureSet* set, int32_t n)
{
    // On failure the set is left as it was. On success the list is built in this block, so the
    // block is what the destructor frees, and the list's entries must be dealt with before that.
    void* block = Anim_Alloc(static_cast<uint32_t>(jbTexListSize(n)));
    if (!block) {
        return false;
    }
    jbInitTexList(&set->m_pList, n, block);
    set->m_pListBlock = block;
    return true;
}

// The bound texture is what the upload and the filter calls then work on, so this has to come
// first. Without a context the name keeps its value. An earlier name is overwritten, not deleted,
// so the caller passes an entry that owns no texture.
void GenAndBind(uint32_t* name)
{
    if (HasGL()) {
        glGenTextures(1, name);
        glBindTexture(GL_TEXTURE_2D, *name);
    }
}
void GenAndBind(jbTexListEntry* entry) { GenAndBind(&entry->name); }

} // namespace

bool AnimRes_RecordData(const void* record, const uint8_t** data, uint32_t* bytes)
{
    // Both outputs stay unwritten on this path, so callers test the result before they read them.
    if (!record) {
        return false;
    }
    const auto* r = static_cast<const uint8_t*>(record);
    *bytes = Word(r, 4);
    *data = r + Word(r, 8);
    return true;
}

// Turns the decoded header into a list of levels with offsets, touching no GL. An 8x8 DXT5 image
// counting 4 levels, its data at 128, plans 64 bytes at 128 and 16 bytes at 192, then stops at
// 2x2: levels is 2, headerLevels stays 4.
int32_t AnimTex_PlanDds(const void* image, uint32_t bytes, AnimDdsPlan* out)
{
    HyDDSDesc d;
    if (!HyDDSDecodeHeader(image, bytes, &d)) {
        return 0;
    }
    AnimDdsPlan p{};
    p.width = static_cast<int32_t>(d.width);
    p.height = static_cast<int32_t>(d.height);
    p.headerLevels = d.levels;
    p.compressedFormat = d.blockBytes ? d.internalFormat : 0;
    p.internalFormat = d.internalFormat;
    p.format = d.format;
    p.type = d.type;
    const auto* base = static_cast<const uint8_t*>(image);
    // Kept in 64 bits so that adding a level's size cannot wrap past the check against bytes.
    uint64_t at = static_cast<uint64_t>(d.data - base);
    // The cap bounds the level array and also keeps the shifts below 32, where they are defined.
    const int32_t n = std::min(d.levels, ANIMDDS_MAX_LEVELS);
    for (int32_t i = 0; i < n; ++i) {
        uint32_t w = d.width >> i, h = d.height >> i;
        uint64_t size;
        if (d.blockBytes) {
            // The chain stops before a level under one whole block.
            if (w < 4 || h < 4) {
                break;
            }
            size = uint64_t(d.blockBytes) * std::max(1u, w / 4) * std::max(1u, h / 4);
        } else {
            // A side that has shifted down to 0 counts as 1, so an 8x2 image runs 8x2, 4x1, 2x1,
            // 1x1.
            w = std::max(1u, w);
            h = std::max(1u, h);
            size = uint64_t(d.bits / 8) * w * h;
        }
        if (at + size > bytes) {
            break; // the decoder checked the chain; this only guards the rounding of odd sizes
        }
        p.level[i] = {static_cast<int32_t>(w), static_cast<int32_t>(h), static_cast<uint32_t>(at),
                      static_cast<uint32_t>(size)};
        // Updated per accepted level, so leaving the loop early keeps the levels planned so far.
        // It stays 0 when not even level 0 qualifies, and the function still returns 1.
        p.levels = i + 1;
        // The next level starts on a multiple of 4 from the start of this one, while the plan
        // records the unpadded size. A 6-byte level advances the offset by 8.
        at += Round4(static_cast<uint32_t>(size));
    }
    // A null out makes the call a plain check of the image.
    if (out) {
        *out = p;
    }
    return 1;
}

// Plans first, then sends the planned levels to the bound texture. The result is the header's
// count, which can exceed what was sent; callers use it to pick the filter and to detect refusal.
int32_t AnimTex_UploadDds(const void* image, uint32_t bytes, int32_t* width, int32_t* height)
{
    AnimDdsPlan plan;
    if (!AnimTex_PlanDds(image, bytes, &plan)) {
        return -1;
    }
    if (width) {
        *width = plan.width;
    }
    if (height) {
        *height = plan.height;
    }
    // The sizes are already written here, so a caller without a context still learns them.
    if (!HasGL()) {
        return plan.headerLevels;
    }
    const auto* base = static_cast<const uint8_t*>(image);
    // The caller's unpack alignment is read here and put back after the loop, since it is context
    // state that other uploads depend on. 4 is GL's own default.
    GLint alignment = 4;
    glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1); // rows of 8- and 16-bit levels need not end on 4 bytes
    for (int32_t i = 0; i < plan.levels; ++i) {
        const AnimDdsLevel& l = plan.level[i];
        jbCountUpload(l.bytes);
        if (plan.compressedFormat) {
            if (Gl().compressedTexImage2D) {
                Gl().compressedTexImage2D(GL_TEXTURE_2D, i, plan.compressedFormat, l.width, l.height, 0,
                                          static_cast<GLsizei>(l.bytes), base + l.offset);
            }
        } else {
            glTexImage2D(GL_TEXTURE_2D, i, static_cast<GLint>(plan.internalFormat), l.width, l.height, 0, plan.format,
                         plan.type, base + l.offset);
        }
    }
    glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
    // GL treats a mipmapped texture as incomplete when levels up to this limit are missing. With 4
    // levels in the header but 2 sent, the limit becomes 1 and the texture stays usable. The
    // maximum with 0 covers a plan without levels.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAX_LEVEL, std::max(0, plan.levels - 1));
    // An empty primitive with texturing on and no program makes the driver take the upload now.
    if (Gl().useProgramObject) {
        // This and the disables below are not undone: after an upload no program object is in use
        // and texturing is off, so a caller in the middle of drawing must set its state again.
        Gl().useProgramObject(0);
    }
    glDisable(GL_VERTEX_PROGRAM_ARB);
    glDisable(GL_FRAGMENT_PROGRAM_ARB);
    glEnable(GL_TEXTURE_2D);
    glBegin(GL_POLYGON);
    glEnd();
    glDisable(GL_TEXTURE_2D);
    glGetError(); // a context without ARB programs refuses only the disables
    return plan.headerLevels;
}

// Entries with name 0 hold no texture and are skipped. The names are not cleared, so after this
// call the remaining numbers no longer stand for textures of the list.
int32_t AnimTexList_DeleteTextures(jbTexList* list)
{
    if (list && HasGL()) {
        for (int32_t i = 0; i < list->count; ++i) {
            if (list->entries[i].name) {
                glDeleteTextures(1, &list->entries[i].name);
            }
        }
    }
    return 1;
}

// ---- the file loader ----------------------------------------------------------------------------

namespace {

char g_texDirectory[352] = "";

// The whole file in a process-heap buffer, or null.
uint8_t* ReadFile(const char* path, uint32_t* size)
{
    FILE* f = std::fopen(path, "rb");
    if (!f) {
        return nullptr;
    }
    uint8_t* buffer = nullptr;
    long n = -1;
    // The size is taken from the end position, then the file is rewound. Empty files and those of
    // 0x10000000 bytes or more are refused, which also makes the later cast to 32 bits lossless.
    if (std::fseek(f, 0, SEEK_END) == 0 && (n = std::ftell(f)) > 0 && n < 0x10000000 &&
        std::fseek(f, 0, SEEK_SET) == 0) {
        buffer = static_cast<uint8_t*>(std::malloc(size_t(n)));
        // A short read counts as failure: the partial buffer is freed and null returned. A buffer
        // that is returned belongs to the caller, who releases it with std::free.
        if (buffer && std::fread(buffer, 1, size_t(n), f) != size_t(n)) {
            std::free(buffer);
            buffer = nullptr;
        }
    }
    std::fclose(f);
    *size = buffer ? uint32_t(n) : 0;
    return buffer;
}

// Types 6-8, 9-11 and 12-14 repeat one run of three filters (linear, then the two linear mipmap
// modes), and AnisotropyOf tells the runs apart. Type 11 is trilinear with anisotropy 4. Type 0
// and values above 14 fall to nearest.
GLenum MinFilterOf(uint32_t type)
{
    switch (type) {
    case 1:
    case 6:
    case 9:
    case 12: return GL_LINEAR;
    case 2: return GL_NEAREST_MIPMAP_NEAREST;
    case 3: return GL_NEAREST_MIPMAP_LINEAR;
    case 4:
    case 7:
    case 10:
    case 13: return GL_LINEAR_MIPMAP_NEAREST;
    case 5:
    case 8:
    case 11:
    case 14: return GL_LINEAR_MIPMAP_LINEAR;
    default: return GL_NEAREST;
    }
}

float AnisotropyOf(uint32_t type)
{
    // Types 0 to 5 and values above 14 give 1, which is no anisotropy.
    return type >= 12 && type <= 14 ? 8.0f : type >= 9 && type <= 11 ? 4.0f : type >= 6 && type <= 8 ? 2.0f : 1.0f;
}

} // namespace

void AnimTex_SetDirectory(const char* text)
{
    // Null becomes an empty prefix, and names are then opened as they stand. Longer text is cut
    // but still terminated.
    std::snprintf(g_texDirectory, sizeof g_texDirectory, "%s", text ? text : "");
}

// Reads the file before making a texture name, so a bad path or an unreadable file leaves the
// entry untouched. An image refused later leaves the entry with a fresh name that has no image.
int32_t AnimTexList_LoadFile(jbTexListEntry* entry, const AnimTexFileDesc* desc)
{
    if (!entry || !desc) {
        return -1;
    }
    // No file is involved: the two values are stored whatever the other flags say, and the entry's
    // GL name is not written.
    if (desc->flags & 0x100) {
        entry->words[0] = desc->a;
        entry->words[1] = desc->b;
        entry->words[2] = 0;
        return 1;
    }
    char path[260];
    // The name comes with the data: it stays inside the texture folder.
    if (!VqFileServerNameStaysInside(desc->fileName) ||
        std::snprintf(path, sizeof path, "%s%s", g_texDirectory, desc->fileName) >= int(sizeof path)) {
        return -1;
    }
    uint32_t size = 0;
    uint8_t* image = ReadFile(path, &size);
    if (!image) {
        return -1;
    }
    GenAndBind(entry);
    const int32_t levels = AnimTex_UploadDds(image, size, nullptr, nullptr);
    // The upload has finished with the pixels by now, as GL copies them during the call, so the
    // buffer can go before the result is examined.
    std::free(image);
    if (levels < 0) {
        return -1;
    }
    // Flag 0x200 overrides both filter fields: a descriptor with filter 11 and magnification 1
    // still ends up nearest both ways, with anisotropy 1.
    const bool plain = (desc->flags & 0x200) != 0;
    const uint32_t type = plain ? 0 : desc->filter;
    // The filter comes from the descriptor, not from the level count as in SetFilters. A mipmap
    // filter works on a one-level image too, because the upload has set the level limit to match.
    if (HasGL()) {
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GLint(MinFilterOf(type)));
        glTexParameterf(GL_TEXTURE_2D, kMaxAnisotropy, AnisotropyOf(type));
        glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER,
                        !plain && desc->magnification == 1 ? GL_LINEAR : GL_NEAREST);
        glGetError();
    }
    // The flags act separately: with a = 7, b = 8 and only 0x400 set, the words become 7, 0, 0.
    entry->words[1] = (desc->flags & 0x800) ? desc->b : 0;
    entry->words[0] = (desc->flags & 0x400) ? desc->a : 0;
    entry->words[2] = 0;
    return 1;
}

int32_t AnimTexList_LoadFiles(jbTexList* list, const AnimTexFileList* descs)
{
    if (!list || !descs || !descs->descs) {
        return -1;
    }
    // Only as many descriptors as the list has entries.
    for (int32_t i = 0; i < descs->count && i < list->count; ++i) {
        const int32_t r = AnimTexList_LoadFile(&list->entries[i], &descs->descs[i]);
        // Entries loaded before the failure keep their textures, and the later ones are not
        // touched, so the owner of the list still has textures to delete.
        if (r != 1) {
            return r;
        }
    }
    return 1;
}

// ---- texture sets ---------------------------------------------------------------------------------

CAnimTextureSet::CAnimTextureSet() = default;

// The textures go first because their names are read from the list, which lives in the block freed
// next. Without a current context the GL deletion is skipped and just the memory is released.
CAnimTextureSet::~CAnimTextureSet()
{
    if (m_pList) {
        AnimTexList_DeleteTextures(m_pList);
    }
    for (void* p : {m_pListBlock, static_cast<void*>(m_pWidths), static_cast<void*>(m_pHeights)}) {
        if (p) {
            Anim_Free(p);
        }
    }
    m_pList = nullptr;
    m_pListBlock = nullptr;
    m_pWidths = m_pHeights = nullptr;
}

// The derived loaders call this as their last step, so the tag is set once everything else has
// succeeded.
int32_t CAnimTextureSet::Load(const void*)
{
    m_tag = ANIM_TAG_TEX;
    return 1;
}

// An index outside the list, a missing list or a missing array gives 0; the index is tested before
// the array is read.
int32_t CAnimTextureSet::GetWidth(int32_t entry) const
{
    const bool in = m_pList && entry >= 0 && entry < m_pList->count;
    return m_pWidths && in ? m_pWidths[entry] : 0;
}

int32_t CAnimTextureSet::GetHeight(int32_t entry) const
{
    const bool in = m_pList && entry >= 0 && entry < m_pList->count;
    return m_pHeights && in ? m_pHeights[entry] : 0;
}

int32_t CAnimTexture::Load(const void* record)
{
    const uint8_t* data;
    uint32_t bytes;
    // The tests run left to right: a null record or an already loaded object is refused before a
    // list is allocated, so a second Load cannot replace a list that owns textures.
    if (!AnimRes_RecordData(record, &data, &bytes) || m_pList || !MakeList(this, 1)) {
        return 0;
    }
    GenAndBind(&m_pList->entries[0]);
    const int32_t levels = AnimTex_UploadDds(data, bytes, &m_width, &m_height);
    // Refuses a header count of 0 as well as the upload's -1.
    if (levels <= 0) {
        return 0; // the name stays in the list; the destructor deletes it
    }
    if (HasGL()) {
        SetFilters(levels);
    }
    return CAnimTextureSet::Load(record);
}

// ---- texture packs ------------------------------------------------------------------------------

int32_t AnimTexPack_Count(const void* pack, uint32_t bytes)
{
    const auto* p = static_cast<const uint8_t*>(pack);
    if (!p || bytes < 12 || (std::memcmp(p, "DDM ", 4) != 0 && std::memcmp(p, "PVMH", 4) != 0)) {
        return -1;
    }
    // The count is a 16-bit little-endian number in bytes 10 and 11, hence the minimum of 12
    // bytes: the bytes 2, 1 mean 258.
    return p[10] | p[11] << 8;
}

// Accepts one magic, though AnimTexPack_Count takes two. Both the count and the data can end the
// walk, so the result may be lower than the count.
int32_t AnimTexPack_Walk(const void* pack, uint32_t bytes, AnimTexPackVisit visit, void* user)
{
    const auto* p = static_cast<const uint8_t*>(pack);
    if (!p || bytes < 12 || std::memcmp(p, "DDM ", 4) != 0) {
        return -1;
    }
    const int32_t count = AnimTexPack_Count(pack, bytes);
    int32_t i = 0;
    // Every step is checked against bytes: a pack with fewer images than it counts ends with its data.
    for (uint64_t at = 8 + uint64_t(Word(p, 4)); i < count && at + 8 <= bytes;) {
        // A chunk is a tag, a size word and that many bytes. The next offset is at least 8 further
        // on even for size 0, so the loop advances; the 64-bit sum cannot wrap.
        const uint64_t next = at + 8 + Word(p, static_cast<uint32_t>(at + 4));
        if (next > bytes) {
            break;
        }
        // Other chunks are stepped over without using up an index. An image chunk must hold its 8
        // header bytes and the 8-byte lead before the image.
        if (std::memcmp(p + at, "DSCK", 4) == 0 && next >= at + 16) {
            if (visit) {
                visit(i, p + at + 16, static_cast<uint32_t>(next - at - 16), user);
            }
            // Counted without a visitor too, so a null visit just counts the images present.
            ++i;
        }
        at = next;
    }
    return i;
}

namespace {

struct PackUpload {
    jbTexList* list;
    int32_t* widths;
    int32_t* heights;
};

// One image of a pack into a new texture name: the name is made and bound, the image uploaded and,
// with levels, filtered. The upload's level count (-1 refused: the name stays without an image).
int32_t UploadImage(uint32_t* name, const void* image, uint32_t bytes, int32_t* width, int32_t* height)
{
    GenAndBind(name);
    const int32_t r = AnimTex_UploadDds(image, bytes, width, height);
    if (r > 0 && HasGL()) {
        SetFilters(r);
    }
    return r;
}

void UploadOne(int32_t i, const void* image, uint32_t bytes, void* user)
{
    auto* u = static_cast<PackUpload*>(user);
    // The walk knows nothing of the list's length, so images past its entries are dropped here.
    if (!u->list || i >= u->list->count) {
        return;
    }
    UploadImage(&u->list->entries[i].name, image, bytes, u->widths ? &u->widths[i] : nullptr,
                u->heights ? &u->heights[i] : nullptr);
}

} // namespace

int32_t AnimTexPack_UploadImage(uint32_t* name, const void* chunk, uint32_t bytes, int32_t* width, int32_t* height)
{
    const auto* p = static_cast<const uint8_t*>(chunk);
    // The chunk's size word must stay inside bytes and leave room for the image's 8-byte lead.
    if (!name || !p || bytes < 16 || uint64_t(Word(p, 4)) + 8 > bytes || Word(p, 4) < 8) {
        return -1;
    }
    // The size word covers the 8-byte lead: a size of 136 means a 128-byte image and needs 144
    // bytes in all. A level count of 0 is still reported as success.
    return UploadImage(name, p + 16, Word(p, 4) - 8, width, height) < 0 ? -1 : 0;
}

int32_t AnimTexPack_Upload(jbTexList* list, const void* pack, uint32_t bytes, int32_t* widths, int32_t* heights)
{
    PackUpload u{list, widths, heights};
    // Images refused one by one do not change the result; their sizes stay as the caller
    // initialised them.
    return AnimTexPack_Walk(pack, bytes, UploadOne, &u) < 0 ? -1 : 0;
}

int32_t CAnimTexturePack::Load(const void* record)
{
    const uint8_t* data;
    uint32_t bytes;
    // The magic is compared here because AnimTexPack_Count would let the other one through, and
    // the walk would then refuse it. With these checks passed, the count cannot be -1.
    if (!AnimRes_RecordData(record, &data, &bytes) || m_pList || bytes < 12 || std::memcmp(data, "DDM ", 4) != 0) {
        return 0;
    }
    const int32_t n = AnimTexPack_Count(data, bytes);
    if (!MakeList(this, n)) {
        return 0;
    }
    const uint32_t arrayBytes = static_cast<uint32_t>(n) * 4u;
    // A pack counting no images still asks for 4 bytes rather than 0.
    m_pWidths = static_cast<int32_t*>(Anim_Alloc(std::max(4u, arrayBytes)));
    m_pHeights = static_cast<int32_t*>(Anim_Alloc(std::max(4u, arrayBytes)));
    for (int32_t* a : {m_pWidths, m_pHeights}) {
        // A failed size array is tolerated: the textures still load and the getter answers 0. The
        // zeroing matters when the pack holds fewer images than it counts, as those entries are
        // never written.
        if (a) {
            std::memset(a, 0, arrayBytes);
        }
    }
    // The result can be ignored: its one failure is a wrong magic, which was ruled out above.
    AnimTexPack_Upload(m_pList, data, bytes, m_pWidths, m_pHeights);
    return CAnimTextureSet::Load(record);
}

// The record is not read here; the object stays empty until its Load is called with it.
CAnimResource* AnimTexture_Create(const void*) { return new CAnimTexture(); }
CAnimResource* AnimTexturePack_Create(const void*) { return new CAnimTexturePack(); }

int32_t AnimTex_GetWidth(const CAnimTextureSet* texture, int32_t entry)
{
    // Goes through the virtual getter, so for a single DDS image the entry index is ignored.
    return texture ? texture->GetWidth(entry) : 0;
}

int32_t AnimTex_GetHeight(const CAnimTextureSet* texture, int32_t entry)
{
    return texture ? texture->GetHeight(entry) : 0;
}
