// animtexture.h -- the runtime's texture resources: texture lists as resources (CAnimTextureSet),
// one DDS image ('DDS ', CAnimTexture), texture packs ('DDM ', CAnimTexturePack), and the DDS upload
// they share
//
// The DDS header is read by the graphics objects' decoder (one pixel-format table); the runtime's
// own level rules (a compressed chain stops below 4x4, plain levels go down to 1x1) are planned here
// without GL, so they can be checked and fuzzed alone.
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"

struct jbTexList;
struct jbTexListEntry;

constexpr uint32_t ANIM_TAG_TEX = VqTag("TEX ");
constexpr uint32_t ANIM_KIND_DDS = AnimKind("DDS ");
constexpr uint32_t ANIM_KIND_DDM = AnimKind("DDM ");
constexpr uint32_t ANIM_KIND_GBIX = AnimKind("GBIX");

// At most this many levels are sent to GL; a header may count more.
constexpr int32_t ANIMDDS_MAX_LEVELS = 32;

struct AnimDdsLevel {
    int32_t width, height;
    uint32_t offset; // from the image's start
    uint32_t bytes;  // sent to GL (before the padding to 4)
};

// What the upload will send.
struct AnimDdsPlan {
    int32_t width, height;     // level 0
    int32_t headerLevels;      // the header's count: the upload's result
    int32_t levels;            // planned levels
    uint32_t compressedFormat; // GL_COMPRESSED_* or 0 for a plain image
    uint32_t internalFormat, format, type;
    AnimDdsLevel level[ANIMDDS_MAX_LEVELS];
};

// 1 and the plan, or 0 for a refused image (unknown FourCC, 24-bit or other pixel sizes, masks
// outside the table, levels past bytes).
int32_t AnimTex_PlanDds(const void* image, uint32_t bytes, AnimDdsPlan* out);

// Uploads the levels of a DDS image of bytes into the texture bound to GL_TEXTURE_2D; the header's
// level count, or -1 for a refused image. Width and height of level 0 are written first. Without a
// current GL context nothing reaches GL.
int32_t AnimTex_UploadDds(const void* image, uint32_t bytes, int32_t* width, int32_t* height);

// Deletes the GL texture of every entry; 1.
int32_t AnimTexList_DeleteTextures(jbTexList* list);

// A resource record's data and its size: the second word holds the size, the third the offset of
// the data from the record. False for a null record.
bool AnimRes_RecordData(const void* record, const uint8_t** data, uint32_t* bytes);

// A texture list as a resource; the game wraps its banks' lists in these.
class CAnimTextureSet : public CAnimResource {
public:
    CAnimTextureSet();
    ~CAnimTextureSet() override;
    uint32_t GetKind() const override { return ANIM_KIND_GBIX; }
    int32_t Load(const void* record) override;
    virtual int32_t GetWidth(int32_t entry) const;
    virtual int32_t GetHeight(int32_t entry) const;

    jbTexList* m_pList = nullptr;
    void* m_pListBlock = nullptr; // owned
    int32_t* m_pWidths = nullptr; // owned, may be null
    int32_t* m_pHeights = nullptr;
};

// One DDS image in one GL texture.
class CAnimTexture : public CAnimTextureSet {
public:
    CAnimTexture() = default;
    uint32_t GetKind() const override { return ANIM_KIND_DDS; }
    int32_t Load(const void* record) override;
    int32_t GetWidth(int32_t) const override { return m_width; }
    int32_t GetHeight(int32_t) const override { return m_height; }

    int32_t m_width = 0;
    int32_t m_height = 0;
};

// Several DDS images ("DSCK" chunks of a 'DDM ' pack) in one texture list.
class CAnimTexturePack : public CAnimTextureSet {
public:
    CAnimTexturePack() = default;
    uint32_t GetKind() const override { return ANIM_KIND_DDM; }
    int32_t Load(const void* record) override;
};

CAnimResource* AnimTexture_Create(const void* record);
CAnimResource* AnimTexturePack_Create(const void* record);

int32_t AnimTex_GetWidth(const CAnimTextureSet* texture, int32_t entry);
int32_t AnimTex_GetHeight(const CAnimTextureSet* texture, int32_t entry);

// ---- the file loader of texture lists -------------------------------------------------------------
// A descriptor: flags (0x100 no file, 0x200 no filtering, 0x400 keep a, 0x800 keep b), file name,
// filter type 0-14, magnification (1 linear), values a and b.
struct AnimTexFileDesc {
    uint32_t flags;
    const char* fileName;
    uint16_t filter;
    uint16_t magnification;
    uint32_t a, b;
};
struct AnimTexFileList {
    int32_t count;
    const AnimTexFileDesc* descs;
};
// At most 351 characters are kept; the path is the directory followed by the name, as they are.
void AnimTex_SetDirectory(const char* text);
// Entry gets (GL name, a, b, 0) by the flags; 1, or -1 (a path of 260 characters or more, a file
// that cannot be read whole, a refused image).
int32_t AnimTexList_LoadFile(jbTexListEntry* entry, const AnimTexFileDesc* desc);
// Descriptor i into entry i (at most the list's count); the first failure, else 1.
int32_t AnimTexList_LoadFiles(jbTexList* list, const AnimTexFileList* descs);

// ---- texture packs ----------------------------------------------------------------------------
// The texture count of a "DDM " (or "PVMH") header, -1 for any other data.
int32_t AnimTexPack_Count(const void* pack, uint32_t bytes);
// Calls visit(i, image, imageBytes) for the i-th "DSCK" image while i < count; the walk stays inside
// bytes. The number of images visited, or -1 when the magic is not "DDM ".
using AnimTexPackVisit = void (*)(int32_t index, const void* image, uint32_t bytes, void* user);
int32_t AnimTexPack_Walk(const void* pack, uint32_t bytes, AnimTexPackVisit visit, void* user);
// Uploads each image into its entry of list (a name generated for each), recording sizes when the
// arrays are given; 0, or -1 when the magic is not "DDM ".
int32_t AnimTexPack_Upload(jbTexList* list, const void* pack, uint32_t bytes, int32_t* widths, int32_t* heights);
// One "DSCK" chunk of bytes (its image 16 bytes in) into a texture name of its own, generated, bound,
// uploaded and filtered as a pack's images are, recording the size when asked; 0, or -1 when the
// chunk does not hold its image or the image is refused (a name generated stays, without an image).
int32_t AnimTexPack_UploadImage(uint32_t* name, const void* chunk, uint32_t bytes, int32_t* width, int32_t* height);
