// kitformat.h -- the kit's own file formats: AFS archives, movies, and sound files
//
// All fields little-endian. The writers are in tools/kit/; the kit reads them.
//
// AFS archive ("bgm.afs" ...): a directory, then the member files, each starting on a
// 2048-byte sector and padded with zeros to the next one.
//   off size field
//    0   4   magic "WZAF"
//    4   4   version (1)
//    8   4   member count N (at most WZAF_MAX_MEMBERS)
//   12   4   zero
//   16  8N   per member: first sector (from the start of the archive), size in bytes
//
// Movie (".sfd"): a header sector, then frame records of the same size one after another.
//   off size field
//    0   4   magic "WZMV"
//    4   4   version (1)
//    8   4   width in pixels (even)
//   12   4   height in pixels (even)
//   16   4   frames per second x 1000
//   20   4   frame count
//   24   4   header size: offset of frame 0 (2048)
//   28   4   frame size: width x height x 3 / 2
//   32  16   zero
// Each frame is YUV 4:2:0 in planes: Y (width x height), then Cb, then Cr (each width/2 x
// height/2), rows top first with no padding. The container carries no sound.
//
// Sound (".adx" names): a RIFF WAVE file of 16-bit signed PCM, one or two channels, any rate;
// the chunks beside "fmt " and "data" are skipped.
#pragma once

#include <cstdint>

constexpr uint32_t KIT_SECTOR = 2048;

constexpr char WZAF_MAGIC[4] = {'W', 'Z', 'A', 'F'};
constexpr uint32_t WZAF_VERSION = 1;
constexpr uint32_t WZAF_MAX_MEMBERS = 65536;

struct WzAfsHeader {
    char magic[4];
    uint32_t version;
    uint32_t count;
    uint32_t zero;
};
static_assert(sizeof(WzAfsHeader) == 16);

struct WzAfsEntry {
    uint32_t sector;
    uint32_t size;
};
static_assert(sizeof(WzAfsEntry) == 8);

constexpr char WZMV_MAGIC[4] = {'W', 'Z', 'M', 'V'};
constexpr uint32_t WZMV_VERSION = 1;
constexpr uint32_t WZMV_HEADER_SIZE = KIT_SECTOR;
// Largest picture the kit accepts (each side).
constexpr uint32_t WZMV_MAX_SIDE = 4096;

struct WzMovieHeader {
    char magic[4];
    uint32_t version;
    uint32_t width;
    uint32_t height;
    uint32_t fps1000;
    uint32_t frameCount;
    uint32_t headerSize;
    uint32_t frameSize;
    uint32_t zero[4];
};
static_assert(sizeof(WzMovieHeader) == 48);

// Bytes of one YUV 4:2:0 frame.
constexpr uint32_t WzMovieFrameSize(uint32_t width, uint32_t height) { return width * height * 3 / 2; }
