// ddswriter.h -- the project's one DDS writer: images of any row of the pixel-format table or
// DXT1/3/5 (2D, cube map, volume; with mip levels), the "PVRT" and "DSCK" wrappers, image
// containers (archive headers, index and skipped chunks) and "HTTB" texture tables
#pragma once

#include <cstdint>
#include <string>
#include <vector>

using DdsBytes = std::vector<uint8_t>;

// Masks and pixel size of a plain image, or a four-character code.
struct DdsPixelFormat {
    uint32_t bits = 32;
    uint32_t alpha = 0xFF000000u, red = 0x00FF0000u, green = 0x0000FF00u, blue = 0x000000FFu;
    std::string fourcc; // "DXT1", "DXT3", "DXT5" (any four letters): compressed, masks unused
};

// The rows of the reader's table by index, 0-11 (bits per pixel as the masks span them).
DdsPixelFormat DdsMaskRow(int index);
DdsPixelFormat DdsCompressed(const char* fourcc);

struct DdsSpec {
    uint32_t width = 4, height = 4;
    uint32_t depth = 0;  // volume depth (volume images only)
    uint32_t levels = 1; // written with the mip-count flag when above 1
    bool volume = false;
    uint32_t cubeFaces = 0; // face bits 0-5 (+X, -X, +Y, -Y, +Z, -Z); 0 = not a cube map
    DdsPixelFormat format;
    bool padLevels = true; // every level rounded up to 4 bytes, as the reader steps
};

// Bytes of one level of w x h (one slice).
uint32_t DdsLevelBytes(const DdsPixelFormat& f, uint32_t w, uint32_t h);

// A DDS file. Level data: the byte pattern (face * 64 + level * 8 + i) & 0xFF unless pixels gives
// the bytes of every level of every face in file order (then padLevels still applies).
DdsBytes DdsWrite(const DdsSpec& spec, const DdsBytes* pixels = nullptr);

// One solid colour per level (level 0 first) in a 32-bit BGRA image (row 7 of the table): the
// colours are 0xAARRGGBB.
DdsBytes DdsWriteSolid(uint32_t width, uint32_t height, const std::vector<uint32_t>& levelColours);

// The two wrappers: "PVRT" (8 bytes, size of what follows) and "DSCK" (16 bytes). The chunk data
// is padded to a multiple of 4 so the next chunk follows at once.
DdsBytes DdsWrapPVRT(const DdsBytes& dds);
DdsBytes DdsWrapDSCK(const DdsBytes& dds);
// An archive header ("PVMH" or "DDM ") holding count at offset 10; a "GBIX" or "DSFN" chunk.
DdsBytes DdsArchiveHeader(const char* tag, uint16_t count);
DdsBytes DdsPlainChunk(const char* tag, uint32_t dataBytes);
DdsBytes DdsConcat(const std::vector<DdsBytes>& parts);

// An "HTTB" block with the table right after the 12-byte head.
DdsBytes DdsTextureTable(const std::vector<uint32_t>& entries);
