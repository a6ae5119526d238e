// dds.cpp -- DDS textures: header checks, the pixel-format and filter tables, the level walk of the
// upload and the GL texture record
#include "graphics/hydds.h"
#include "graphicscore/jbglcount.h"

#include <algorithm>
#include <cstring>

#include "graphics/hyframe.h"
#include "graphics/internal/glext.h"
#include "graphicscore/jberror.h"

#include <GL/glx.h> // after our headers: X defines None

namespace {

// Turns DDS images in memory into GL textures. HyDDSDecodeHeader checks the bytes and fills a
// HyDDSDesc whose data pointer still points into the caller's buffer; HyDDSUpload then walks faces
// and levels from there. Decoding, sizing and uploading all take their level sizes from LevelOf,
// so their offsets agree. HyGLTexture adds the GL name, the filters and an allocated info record.
// The settings below are shared by all textures and act on later calls. Without a current GL
// context the GL calls are left out, but headers, sizes and level counts are still worked out.
int32_t g_trilinear = 0;
int32_t g_param8DEC = 0;
// Largest size in bytes of one slice of a level that is still uploaded; 0 turns the limit off.
uint32_t g_levelLimit = 0;
// One GL name shared by the deferred textures; Release compares with it so that no single texture
// deletes it.
GLuint g_placeholder = 0;

constexpr GLenum kParam8DEC = 0x8DEC;
constexpr GLenum kMaxAnisotropy = 0x84FE; // GL_TEXTURE_MAX_ANISOTROPY_EXT
constexpr uint32_t kMipCountFlag = 0x20000;
// Bits of the header's caps2 word; kAllFaces is the six face bits together.
constexpr uint32_t kCube = 0x200, kAllFaces = 0xFC00, kVolume = 0x200000;

bool HasGL() { return glXGetCurrentContext() != nullptr; }

uint32_t Word(const uint8_t* p, uint32_t at)
{
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

uint64_t Round4(uint64_t n) { return (n + 3u) & ~uint64_t(3); }

struct Level {
    uint32_t w, h, d;
    uint64_t size; // one slice
    uint64_t step; // to the next level: rounded up to 4, times the depth of a volume
};

// Gives the dimensions and byte sizes of level i, halving each side down to at least 1. An 8 x 8
// DXT1 level is 2 x 2 blocks of 8 bytes, 32 in all. A 1 x 1 level of 8-bit pixels has size 1 and
// step 4.
Level LevelOf(const HyDDSDesc& desc, int32_t i)
{
    Level l;
    // Shifting a 32-bit value by 32 or more is undefined, and a header's level count may go beyond
    // that.
    const int32_t s = std::min(i, 31);
    l.w = std::max(1u, desc.width >> s);
    l.h = std::max(1u, desc.height >> s);
    // Only a volume has a depth that shrinks; other kinds count as one slice whatever the header's
    // depth says.
    l.d = desc.kind == HyDDSKind::Volume ? std::max(1u, desc.depth >> s) : 1u;
    if (desc.blockBytes) {
        l.size = uint64_t(std::max(1u, l.w / 4)) * std::max(1u, l.h / 4) * desc.blockBytes;
    } else {
        l.size = uint64_t(desc.bits) * l.w * l.h / 8;
    }
    l.step = Round4(l.size) * l.d;
    return l;
}

// Finds the pixel format from the header at h: by four-character code if the flags word at 80 is
// exactly 4, otherwise by the four masks. On failure it returns 0. The fields for size and layout
// are left to HyDDSDecodeHeader.
int32_t FindFormat(const uint8_t* h, HyDDSDesc* out)
{
    if (Word(h, 80) == 4) {
        static const char* const kCodes[] = {"DXT1", "DXT3", "DXT5"};
        for (int i = 0; i < 3; ++i) {
            if (std::memcmp(h + 84, kCodes[i], 4) == 0) {
                static const GLenum kFormats[] = {GL_COMPRESSED_RGBA_S3TC_DXT1_EXT, GL_COMPRESSED_RGBA_S3TC_DXT3_EXT,
                                                  GL_COMPRESSED_RGBA_S3TC_DXT5_EXT};
                out->formatIndex = HYDDS_FORMAT_DXT1 + i;
                out->blockBytes = i == 0 ? 8 : 16;
                out->bits = 0;
                out->internalFormat = kFormats[i];
                // Compressed uploads need only the internal format, so the other two are zero. A
                // nonzero blockBytes is what later code tests to tell the two kinds apart.
                out->format = out->type = 0;
                return 1;
            }
        }
        return 0;
    }
    const uint32_t bits = Word(h, 88);
    if (bits != 8 && bits != 16 && bits != 32) {
        return 0;
    }
    for (int i = 0; i < HYDDS_FORMAT_ROWS; ++i) {
        const HyDDSFormat& f = HyDDSFormatTable[i];
        // All four masks must match, alpha included: rows 7 and 8 differ only in alpha and lead to
        // GL_RGBA and GL_RGB.
        if (f.alpha == Word(h, 104) && f.red == Word(h, 92) && f.green == Word(h, 96) && f.blue == Word(h, 100)) {
            // The masks fix how many bytes GL reads per pixel: a different pixel size would read past the image.
            if (f.bits != bits) {
                return 0;
            }
            out->formatIndex = i;
            out->blockBytes = 0;
            out->bits = bits;
            out->internalFormat = f.internalFormat;
            out->format = f.format;
            out->type = f.type;
            return 1;
        }
    }
    return 0;
}

// Sets the filters of the texture bound to target, so the caller binds first. A filter kind
// outside the table gives GL_NEAREST and anisotropy 1.
void ApplyFilter(GLenum target, int32_t filterKind, int32_t magKind)
{
    const bool known = filterKind >= 0 && filterKind < 15;
    glTexParameteri(target, GL_TEXTURE_MIN_FILTER, known ? GLint(HyDDSFilterTable[filterKind].minFilter) : GL_NEAREST);
    glTexParameterf(target, kMaxAnisotropy, known ? HyDDSFilterTable[filterKind].anisotropy : 1.0f);
    glTexParameteri(target, GL_TEXTURE_MAG_FILTER, magKind == 1 ? GL_LINEAR : GL_NEAREST);
    glGetError(); // anisotropy is an extension: a driver without it only refuses that one call
}

// Sends one level to the bound texture. With sub set it overwrites storage that already exists;
// otherwise it creates the level. The functions taken from hyimpl::Ext() may be null, so each is
// tested before its call and a level without its function is passed over.
void UploadLevel(const HyDDSDesc& desc, GLenum target, int32_t level, const Level& l, const uint8_t* p, bool sub)
{
    const hyimpl::GlExt& gl = hyimpl::Ext();
    // Covers all slices of a volume level; for the other kinds l.d is 1 and this equals l.size.
    const GLsizei size = GLsizei(l.size * l.d);
    jbCountUpload(uint64_t(size));
    if (desc.kind == HyDDSKind::Volume) {
        if (desc.blockBytes) {
            if (sub && gl.glCompressedTexSubImage3D) {
                gl.glCompressedTexSubImage3D(target, level, 0, 0, 0, l.w, l.h, l.d, desc.internalFormat, size, p);
            } else if (!sub && gl.glCompressedTexImage3D) {
                gl.glCompressedTexImage3D(target, level, desc.internalFormat, l.w, l.h, l.d, 0, size, p);
            }
        } else if (sub && gl.glTexSubImage3D) {
            gl.glTexSubImage3D(target, level, 0, 0, 0, l.w, l.h, l.d, desc.format, desc.type, p);
        } else if (!sub && gl.glTexImage3D) {
            gl.glTexImage3D(target, level, GLint(desc.internalFormat), l.w, l.h, l.d, 0, desc.format, desc.type, p);
        }
        return;
    }
    if (desc.blockBytes) {
        if (sub && gl.glCompressedTexSubImage2D) {
            gl.glCompressedTexSubImage2D(target, level, 0, 0, l.w, l.h, desc.internalFormat, GLsizei(l.size), p);
        } else if (!sub && gl.glCompressedTexImage2D) {
            gl.glCompressedTexImage2D(target, level, desc.internalFormat, l.w, l.h, 0, GLsizei(l.size), p);
        }
    } else if (sub) {
        glTexSubImage2D(target, level, 0, 0, l.w, l.h, desc.format, desc.type, p);
    } else {
        glTexImage2D(target, level, GLint(desc.internalFormat), l.w, l.h, 0, desc.format, desc.type, p);
    }
}

} // namespace

// Columns are the alpha, red, green and blue masks, bits per pixel, then internal format, format
// and type for GL. A row's position is the formatIndex it yields. The last row has 0 bits, which
// equals none of the accepted pixel sizes, so it can never be chosen.
const HyDDSFormat HyDDSFormatTable[13] = {
    {0, 0xE0, 0x1C, 0x03, 8, GL_RGB, GL_RGB, GL_UNSIGNED_BYTE_3_3_2},
    {0xFF, 0, 0, 0, 8, GL_ALPHA, GL_ALPHA, GL_UNSIGNED_BYTE},
    {0, 0xF800, 0x07E0, 0x001F, 16, GL_RGB, GL_RGB, GL_UNSIGNED_SHORT_5_6_5},
    {0, 0x7C00, 0x03E0, 0x001F, 16, GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {0x8000, 0x7C00, 0x03E0, 0x001F, 16, GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_1_5_5_5_REV},
    {0xF000, 0x0F00, 0x00F0, 0x000F, 16, GL_RGBA, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {0, 0x0F00, 0x00F0, 0x000F, 16, GL_RGB, GL_BGRA, GL_UNSIGNED_SHORT_4_4_4_4_REV},
    {0xFF000000u, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 32, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {0, 0x00FF0000u, 0x0000FF00u, 0x000000FFu, 32, GL_RGB, GL_BGRA, GL_UNSIGNED_INT_8_8_8_8_REV},
    {0xC0000000u, 0x3FF00000u, 0x000FFC00u, 0x000003FFu, 32, GL_RGBA, GL_BGRA, GL_UNSIGNED_INT_2_10_10_10_REV},
    {0, 0xFF, 0, 0, 8, GL_LUMINANCE8, GL_LUMINANCE, GL_UNSIGNED_BYTE},
    {0xFF00, 0xFF, 0, 0, 16, GL_LUMINANCE8_ALPHA8, GL_LUMINANCE_ALPHA, GL_UNSIGNED_BYTE},
    {0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0, 0, 0},
};

// Columns are the min filter, the anisotropy, then the kinds that replace this one for a single
// level, for several levels with trilinear on, and for several levels with it off. The last three
// are row numbers of this same table, so moving a row means changing them too.
const HyDDSFilter HyDDSFilterTable[15] = {
    {GL_NEAREST, 1, 0, 2, 2},
    {GL_LINEAR, 1, 1, 5, 4},
    {GL_NEAREST_MIPMAP_NEAREST, 1, 0, 2, 2},
    {GL_NEAREST_MIPMAP_LINEAR, 1, 0, 3, 3},
    {GL_LINEAR_MIPMAP_NEAREST, 1, 1, 4, 4},
    {GL_LINEAR_MIPMAP_LINEAR, 1, 1, 5, 5},
    {GL_LINEAR, 2, 6, 8, 7},
    {GL_LINEAR_MIPMAP_NEAREST, 2, 6, 7, 7},
    {GL_LINEAR_MIPMAP_LINEAR, 2, 6, 8, 8},
    {GL_LINEAR, 4, 9, 11, 10},
    {GL_LINEAR_MIPMAP_NEAREST, 4, 9, 10, 10},
    {GL_LINEAR_MIPMAP_LINEAR, 4, 9, 11, 11},
    {GL_LINEAR, 8, 12, 14, 13},
    {GL_LINEAR_MIPMAP_NEAREST, 8, 9, 13, 13},
    {GL_LINEAR_MIPMAP_LINEAR, 8, 9, 14, 14},
};

// Swaps a filter kind for one that fits the number of levels, since a mipmap filter needs levels
// to read. Kind 1 stays 1 for one level and becomes 4 for several, or 5 with trilinear on. A count
// of 0 or -1 is treated as one level, and kinds outside the table come back unchanged.
int32_t HyDDSAdjustFilter(int32_t kind, int32_t levels)
{
    if (kind < 0 || kind >= 15) {
        return kind;
    }
    const HyDDSFilter& f = HyDDSFilterTable[kind];
    if (levels < 2) {
        return f.single;
    }
    return g_trilinear ? f.trilinear : f.bilinear;
}

// Checks that the header is understood and that every face and level lies within bytes. out may be
// null when only the check is wanted, and it is written only on success.
int32_t HyDDSDecodeHeader(const void* dds, uint32_t bytes, HyDDSDesc* out)
{
    const auto* h = static_cast<const uint8_t*>(dds);
    if (!h || bytes < 128 || std::memcmp(h, "DDS", 3) != 0) {
        return 0;
    }
    HyDDSDesc d{};
    if (!FindFormat(h, &d)) {
        return 0;
    }
    d.height = Word(h, 12);
    d.width = Word(h, 16);
    d.depth = std::max(1u, Word(h, 24));
    const uint32_t count = Word(h, 28);
    const uint32_t caps2 = Word(h, 112);
    // The volume bit is tested first, so a header with both bits set is a volume.
    if (caps2 & kVolume) {
        d.kind = HyDDSKind::Volume;
        d.glTarget = GL_TEXTURE_3D;
    } else if (caps2 & kCube) {
        // The walks always step through six faces, so a cube map with fewer is refused.
        if ((caps2 & kAllFaces) != kAllFaces) {
            return 0;
        }
        d.kind = HyDDSKind::Cube;
        d.glTarget = GL_TEXTURE_CUBE_MAP;
    } else {
        d.kind = HyDDSKind::Flat;
        d.glTarget = GL_TEXTURE_2D;
    }
    d.faces = d.kind == HyDDSKind::Cube ? 6 : 1;
    // Every level takes at least 4 bytes: a count the bytes cannot hold is refused before the walk.
    const uint64_t levels = (Word(h, 8) & kMipCountFlag) && count ? count : 1;
    if (levels * 4 * uint64_t(d.faces) > bytes - 128) {
        return 0;
    }
    // The check above keeps levels * 4 within a 32-bit byte count, so the value fits an int32_t.
    d.levels = int32_t(levels);
    d.data = h + 128;
    uint64_t total = 128;
    for (int32_t face = 0; face < d.faces; ++face) {
        for (int32_t i = 0; i < d.levels; ++i) {
            total += LevelOf(d, i).step;
            // Testing after every step ends the walk at the first level that does not fit.
            if (total > bytes) {
                return 0;
            }
        }
    }
    if (out) {
        *out = d;
    }
    return 1;
}

uint32_t HyDDSImageSize(const void* dds, uint32_t bytes)
{
    HyDDSDesc d;
    if (!HyDDSDecodeHeader(dds, bytes, &d)) {
        return 0;
    }
    uint64_t total = 128;
    for (int32_t face = 0; face < d.faces; ++face) {
        for (int32_t i = 0; i < d.levels; ++i) {
            total += LevelOf(d, i).step;
        }
    }
    // The decoder has already held this same sum to at most bytes, so the cast loses nothing.
    return uint32_t(total);
}

// Steps over a container header and returns a pointer into data, not a copy: nothing is skipped
// for a bare DDS, 8 bytes for PVRT, 16 for DSCK. Anything else, or a buffer shorter than the part
// to skip, is reported and gives null with ddsBytes untouched.
const void* HyUnwrapTexture(const void* data, uint32_t bytes, uint32_t* ddsBytes)
{
    const auto* p = static_cast<const uint8_t*>(data);
    uint32_t skip = 0;
    bool known = false;
    if (p && bytes >= 4) {
        if (std::memcmp(p, "DDS ", 4) == 0) {
            known = true;
        } else if (std::memcmp(p, "PVRT", 4) == 0) {
            known = true;
            skip = 8;
        } else if (std::memcmp(p, "DSCK", 4) == 0) {
            known = true;
            skip = 16;
        }
    }
    if (!known || bytes < skip) {
        jbReportError(3, 8);
        return nullptr;
    }
    if (ddsBytes) {
        *ddsBytes = bytes - skip;
    }
    return p + skip;
}

uint32_t HyCubeFaceTarget(int32_t i)
{
    // GL numbers the six face targets one after the other, starting at positive X.
    return i >= 0 && i < 6 ? GL_TEXTURE_CUBE_MAP_POSITIVE_X + uint32_t(i) : GL_TEXTURE_2D;
}

void HySetTrilinear(int32_t on) { g_trilinear = on; }
int32_t HyGetTrilinear() { return g_trilinear; }
void HySetTexParam8DEC(int32_t on) { g_param8DEC = on; }
int32_t HyGetTexParam8DEC() { return g_param8DEC; }
void HySetTexLevelLimit(uint32_t bytes) { g_levelLimit = bytes; }
uint32_t HyGetTexLevelLimit() { return g_levelLimit; }

void HyCreatePlaceholderTexture()
{
    // Does nothing when the name exists. Without a context it stays 0, and a later call can still
    // create it.
    if (g_placeholder || !HasGL()) {
        return;
    }
    glGenTextures(1, &g_placeholder);
    glBindTexture(GL_TEXTURE_2D, g_placeholder);
    ApplyFilter(GL_TEXTURE_2D, 1, 1);
}

void HyDeletePlaceholderTexture()
{
    if (g_placeholder && HasGL()) {
        glDeleteTextures(1, &g_placeholder);
    }
    // Cleared even without a context, so that the next create call makes a new name.
    g_placeholder = 0;
}

uint32_t HyGetPlaceholderTexture() { return g_placeholder; }

// Uploads all faces and levels to the texture bound by the caller and returns the levels kept per
// face, or -1 for a refused header. The count is the same without a context. A 256 x 128 DXT1
// image with nine levels gives 6, as the seventh is 4 x 2.
int32_t HyDDSUpload(const void* dds, uint32_t bytes, int32_t subImage)
{
    HyDDSDesc desc;
    if (!HyDDSDecodeHeader(dds, bytes, &desc)) {
        return -1;
    }
    const bool gl = HasGL();
    GLint alignment = 4;
    if (gl) {
        // Rows of 8- and 16-bit images need not end on 4 bytes.
        glGetIntegerv(GL_UNPACK_ALIGNMENT, &alignment);
        glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    }
    const uint8_t* p = desc.data;
    int32_t uploaded = 0;
    for (int32_t face = 0; face < desc.faces; ++face) {
        const GLenum target = desc.kind == HyDDSKind::Cube ? HyCubeFaceTarget(face) : desc.glTarget;
        int32_t skipped = 0;
        int32_t i = 0;
        for (; i < desc.levels; ++i) {
            const Level l = LevelOf(desc, i);
            if (desc.blockBytes && (l.w < 4 || l.h < 4)) {
                // Ends this face at the first level under four pixels on a side, but still moves p
                // past the remaining ones. Otherwise the next cube face would be read from the
                // wrong place.
                for (int32_t j = i; j < desc.levels; ++j) {
                    p += LevelOf(desc, j).step;
                }
                break;
            }
            // The last level is kept whatever its size, so the limit alone cannot leave a texture
            // empty.
            if (g_levelLimit && l.size > g_levelLimit && i < desc.levels - 1) {
                p += l.step;
                ++skipped;
                continue;
            }
            if (gl) {
                // Subtracting the skipped levels makes the first one kept GL level 0. With a limit
                // of 65536, a 512 x 512 image of 32-bit pixels loses levels 0 and 1, and its 128 x
                // 128 level becomes level 0.
                UploadLevel(desc, target, i - skipped, l, p, subImage != 0);
            }
            p += l.step;
        }
        uploaded = i - skipped;
    }
    if (gl) {
        glPixelStorei(GL_UNPACK_ALIGNMENT, alignment);
        // GL otherwise expects levels down to 1 x 1 and treats a shorter chain as incomplete under
        // a mipmap filter.
        glTexParameteri(desc.glTarget, GL_TEXTURE_MAX_LEVEL, std::max(0, uploaded - 1));
    }
    return uploaded;
}

// Sets every field for a new texture. It does not free m_pInfo, so a texture that already has one
// goes through Release first.
void HyGLTexture::Init()
{
    m_pInfo = nullptr;
    m_uTarget = GL_TEXTURE_2D;
    m_uWidth = m_uHeight = 0;
    m_uDepth = 0;
    m_iMipLevels = 1;
    m_uMagKind = 1;
    m_uFilterKind = 1;
    // No kind counts as applied yet, so the first SetFilter is not mistaken for a repeat.
    m_iAppliedMagKind = m_iAppliedFilterKind = -1;
}

void HyGLTexture::InitKinds(int32_t filterKind, int32_t magKind)
{
    // -1 asks for the default, kind 1. Other values are stored in 16 bits, and readers cast back
    // to int16_t to recover a negative kind.
    m_uFilterKind = uint16_t(filterKind == -1 ? 1 : filterKind);
    m_uMagKind = uint16_t(magKind == -1 ? 1 : magKind);
    m_iMipLevels = 1;
    m_iAppliedMagKind = m_iAppliedFilterKind = -1;
}

// Allocates the record this texture owns until Release and copies from into it; infoOut, if given,
// receives the same values.
int32_t HyGLTexture::AllocInfo(const jbTexListEntry* from, jbTexListEntry* infoOut)
{
    m_pInfo = static_cast<jbTexListEntry*>(HyWorkAlloc(sizeof(jbTexListEntry)));
    if (!m_pInfo) {
        return 0;
    }
    *m_pInfo = *from;
    if (infoOut) {
        *infoOut = *from;
    }
    return 1;
}

// The upload with what surrounds it: a GL name (new unless re-using the info's), the level count,
// filters, the driver parameter, volume wrapping; the sizes from the header.
int32_t HyGLTexture::UploadInto(const void* data, uint32_t bytes, bool newName, uint32_t* nameOut)
{
    uint32_t ddsBytes = 0;
    const void* dds = HyUnwrapTexture(data, bytes, &ddsBytes);
    HyDDSDesc desc;
    if (!dds || !HyDDSDecodeHeader(dds, ddsBytes, &desc)) {
        return 0;
    }
    const bool gl = HasGL();
    m_uTarget = desc.glTarget;
    // Only an update keeps the record's name, so its pixels go into the storage that name already
    // has.
    GLuint name = m_pInfo && !newName ? m_pInfo->name : 0;
    if (newName && gl) {
        glGenTextures(1, &name);
    }
    if (gl) {
        glBindTexture(m_uTarget, name);
    }
    m_iMipLevels = HyDDSUpload(dds, ddsBytes, newName ? 0 : 1);
    m_uWidth = desc.width;
    m_uHeight = desc.height;
    m_uDepth = desc.depth;
    // This has to follow the upload, because the number of levels kept decides the filter kind.
    // Kind 14 asked for a single level becomes 9.
    m_uFilterKind = uint16_t(HyDDSAdjustFilter(int16_t(m_uFilterKind), m_iMipLevels));
    if (gl) {
        ApplyFilter(m_uTarget, int16_t(m_uFilterKind), m_uMagKind);
        m_iAppliedFilterKind = int16_t(m_uFilterKind);
        m_iAppliedMagKind = int16_t(m_uMagKind);
        if (g_param8DEC) {
            glTexParameteri(m_uTarget, kParam8DEC, 1); // the driver refuses it unless it knows it
            glGetError();
        }
        if (desc.kind == HyDDSKind::Volume) {
            glTexParameteri(m_uTarget, GL_TEXTURE_WRAP_R, GL_CLAMP_TO_EDGE);
        }
        glBegin(GL_TRIANGLES);
        glEnd();
    }
    if (nameOut) {
        *nameOut = name;
    }
    // During Create there is no record yet; the name then leaves through nameOut and AllocInfo
    // stores it.
    if (m_pInfo) {
        m_pInfo->name = name;
        m_pInfo->words[0] = m_pInfo->words[1] = m_pInfo->words[2] = 0;
    }
    return 1;
}

int32_t HyGLTexture::Create(const void* data, uint32_t bytes, jbTexListEntry* infoOut, int32_t filterKind,
                            int32_t magKind)
{
    Init();
    InitKinds(filterKind, magKind);
    jbTexListEntry info{};
    if (!UploadInto(data, bytes, true, &info.name)) {
        return 0;
    }
    if (!AllocInfo(&info, infoOut)) {
        // Without a record nothing would hold the new name, so it is deleted before failing.
        if (info.name && HasGL()) {
            glDeleteTextures(1, &info.name);
        }
        return 0;
    }
    return 1;
}

// Checks the image and makes a record with the placeholder's name, but uploads nothing and keeps
// no pointer to data. UploadNow is called later with the bytes and puts a new name in the record.
int32_t HyGLTexture::CreateDeferred(const void* data, uint32_t bytes, jbTexListEntry* infoOut, int32_t filterKind,
                                    int32_t magKind)
{
    Init();
    InitKinds(filterKind, magKind);
    uint32_t ddsBytes = 0;
    const void* dds = HyUnwrapTexture(data, bytes, &ddsBytes);
    if (!dds || !HyDDSDecodeHeader(dds, ddsBytes, nullptr)) {
        return 0;
    }
    jbTexListEntry info{};
    info.name = g_placeholder;
    return AllocInfo(&info, infoOut);
}

int32_t HyGLTexture::UploadNow(const void* data, uint32_t bytes) { return UploadInto(data, bytes, true, nullptr); }

int32_t HyGLTexture::Update(const void* data, uint32_t bytes, jbTexListEntry* info, int32_t filterKind, int32_t magKind)
{
    InitKinds(filterKind, magKind);
    if (!m_pInfo || !info) {
        return 0;
    }
    return UploadInto(data, bytes, false, nullptr);
}

// Makes a named texture with filters but no image storage. kind 1 is a volume, 2 a cube map, and
// anything else a flat texture.
int32_t HyGLTexture::CreateEmpty(jbTexListEntry* infoOut, uint32_t width, uint32_t height, int32_t kind,
                                 int32_t filterKind, int32_t magKind)
{
    Init();
    InitKinds(filterKind, magKind);
    m_uTarget = kind == 1 ? GL_TEXTURE_3D : kind == 2 ? GL_TEXTURE_CUBE_MAP : GL_TEXTURE_2D;
    m_uWidth = width;
    m_uHeight = height;
    m_uDepth = 1;
    jbTexListEntry info{};
    if (HasGL()) {
        GLuint name = 0;
        glGenTextures(1, &name);
        glBindTexture(m_uTarget, name);
        ApplyFilter(m_uTarget, m_uFilterKind, m_uMagKind);
        m_iAppliedFilterKind = int16_t(m_uFilterKind);
        m_iAppliedMagKind = int16_t(m_uMagKind);
        info.name = name;
    }
    if (!AllocInfo(&info, infoOut)) {
        if (info.name && HasGL()) {
            glDeleteTextures(1, &info.name);
        }
        return 0;
    }
    return 1;
}

int32_t HyGLTexture::SetFilter(int32_t filterKind, int32_t magKind)
{
    // -1 takes the kind stored in the texture, while a given kind is fitted to the level count
    // first. The stored kinds are not changed here, so a later -1 returns to them.
    const int32_t f = filterKind == -1 ? m_uFilterKind : HyDDSAdjustFilter(filterKind, m_iMipLevels);
    const int32_t m = magKind == -1 ? m_uMagKind : magKind;
    if (f == m_iAppliedFilterKind && m == m_iAppliedMagKind) {
        return 1;
    }
    m_iAppliedFilterKind = int16_t(f);
    m_iAppliedMagKind = int16_t(m);
    if (HasGL() && m_pInfo) {
        glBindTexture(m_uTarget, m_pInfo->name);
        ApplyFilter(m_uTarget, f, m);
    }
    return 1;
}

void HyGLTexture::Release()
{
    if (m_pInfo) {
        // The placeholder's name is shared with other deferred textures and has to outlive this
        // one.
        if (m_pInfo->name && m_pInfo->name != g_placeholder && HasGL()) {
            glDeleteTextures(1, &m_pInfo->name);
        }
        HyWorkFree(m_pInfo);
        m_pInfo = nullptr;
    }
}
