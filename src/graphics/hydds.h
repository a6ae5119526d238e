// hydds.h -- DDS textures: the GL texture record (HyGLTexture), the pixel-format and filter tables
// (shared with the animation runtime's texture resources), the image size and the upload settings
//
// Images always come with their length: a header, wrapper or level that would need bytes past it
// is refused.
#pragma once

#include <cstdint>

#include "graphicscore/jbmesh.h" // jbTexListEntry: the 16-byte texture info

// One row of the pixel-format table: masks, the pixel size they span, GL formats.
struct HyDDSFormat {
    uint32_t alpha, red, green, blue;
    uint32_t bits;
    uint32_t internalFormat, format, type;
};
// Rows 0-11, then the end row (every mask 0xFFFFFFFF).
extern const HyDDSFormat HyDDSFormatTable[13];
constexpr int HYDDS_FORMAT_ROWS = 12;
// Compressed formats by index: 12 DXT1, 13 DXT3, 14 DXT5.
constexpr int HYDDS_FORMAT_DXT1 = 12;
constexpr int HYDDS_FORMAT_DXT3 = 13;
constexpr int HYDDS_FORMAT_DXT5 = 14;

// Filter kinds 0-14: minification filter, anisotropy and the kind a level count turns it into
// (fewer than 2 levels; 2 or more with trilinear on; 2 or more with it off).
struct HyDDSFilter {
    uint32_t minFilter;
    float anisotropy;
    uint8_t single, trilinear, bilinear;
};
extern const HyDDSFilter HyDDSFilterTable[15];
int32_t HyDDSAdjustFilter(int32_t kind, int32_t levels);

// What a header says (the decoder's description).
enum class HyDDSKind : int32_t { Flat = 0, Volume = 1, Cube = 2 };
struct HyDDSDesc {
    HyDDSKind kind;
    int32_t faces; // 6 for a cube map, else 1
    int32_t formatIndex;
    uint32_t width, height, depth; // depth at least 1
    int32_t levels;
    uint32_t bits;       // plain formats
    uint32_t blockBytes; // compressed formats: 8 or 16; 0 for plain
    uint32_t glTarget, internalFormat, format, type;
    const uint8_t* data; // the first level (header + 128)
};
// 1 and the description, or 0 for a rejected header (or one past bytes).
int32_t HyDDSDecodeHeader(const void* dds, uint32_t bytes, HyDDSDesc* out);

// Bytes the upload may read from the "DDS " header on, or 0 for a rejected header. bytes bounds
// only the header read; compare the result with what is there.
uint32_t HyDDSImageSize(const void* dds, uint32_t bytes);
// The "DDS " header inside "DDS ", "PVRT" or "DSCK" data, or null (error hook 3, 8). *ddsBytes gets
// what is left from the header on.
const void* HyUnwrapTexture(const void* data, uint32_t bytes, uint32_t* ddsBytes = nullptr);
uint32_t HyCubeFaceTarget(int32_t i);

// Process-wide settings.
void HySetTrilinear(int32_t on);
int32_t HyGetTrilinear();
void HySetTexParam8DEC(int32_t on);
int32_t HyGetTexParam8DEC();
void HySetTexLevelLimit(uint32_t bytes); // 0 = no limit
uint32_t HyGetTexLevelLimit();
void HyCreatePlaceholderTexture();
void HyDeletePlaceholderTexture();
uint32_t HyGetPlaceholderTexture();

// Uploads into the texture bound by the caller; levels uploaded, or -1 for a rejected image.
// Without a current GL context nothing reaches GL and the count is still computed.
int32_t HyDDSUpload(const void* dds, uint32_t bytes, int32_t subImage);

class HyGLTexture {
public:
    void Init();
    void InitKinds(int32_t filterKind, int32_t magKind);
    // 1, or 0 for rejected data (container or header).
    int32_t Create(const void* data, uint32_t bytes, jbTexListEntry* infoOut, int32_t filterKind, int32_t magKind);
    int32_t CreateDeferred(const void* data, uint32_t bytes, jbTexListEntry* infoOut, int32_t filterKind,
                           int32_t magKind);
    int32_t UploadNow(const void* data, uint32_t bytes);
    int32_t Update(const void* data, uint32_t bytes, jbTexListEntry* info, int32_t filterKind, int32_t magKind);
    // kind 0 2D, 1 volume, 2 cube map.
    int32_t CreateEmpty(jbTexListEntry* infoOut, uint32_t width, uint32_t height, int32_t kind, int32_t filterKind,
                        int32_t magKind);
    int32_t SetFilter(int32_t filterKind, int32_t magKind);
    void Release();
    jbTexListEntry* GetInfo() const { return m_pInfo; }

    jbTexListEntry* m_pInfo;
    uint32_t m_uTarget;
    uint32_t m_uWidth, m_uHeight;
    uint32_t m_uDepth;
    int32_t m_iMipLevels;
    uint16_t m_uMagKind;
    uint16_t m_uFilterKind;
    int16_t m_iAppliedMagKind, m_iAppliedFilterKind;

private:
    int32_t UploadInto(const void* data, uint32_t bytes, bool newName, uint32_t* nameOut);
    int32_t AllocInfo(const jbTexListEntry* from, jbTexListEntry* infoOut);
};
