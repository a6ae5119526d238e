// touchreader.h -- the touch-area archive ("../../data/touchpanel/touchpanel.tpc") read over the
// pack-archive file object: its checksum, the scrambled index and the touch-area group records
#pragma once

#include <cstdint>

#include "render/toucharea.h"

class CPackFile;

// The pack archive's shared keys: index word n is stored XOR (n x MUL + ADD); byte i of a stored
// text XOR (START + i x STEP) mod 256. The archive writer uses the same values.
constexpr uint32_t PACK_INDEX_KEY_MUL = 0x2F0B3A49u;
constexpr uint32_t PACK_INDEX_KEY_ADD = 0x7C3E9D15u;
constexpr uint8_t PACK_TEXT_KEY_START = 0xA7;
constexpr uint8_t PACK_TEXT_KEY_STEP = 0x3B;
constexpr uint8_t PACK_TEXT_MARK[2] = {0x15, 0x0B};
// Sizes above this read as 0.
constexpr uint32_t PACK_SIZE_LIMIT = 0x20000000u;
constexpr int32_t TOUCHAREA_MAX_GROUPS = 1279;
constexpr int32_t TOUCHAREA_MAX_RECTS = 1000;

constexpr uint32_t PackIndexKey(uint32_t n) { return n * PACK_INDEX_KEY_MUL + PACK_INDEX_KEY_ADD; }

// Adler-32 of the bytes from offset 16 to the end equals the word at offset 4.
int32_t TouchReader_Verify(CPackFile& file);
// Group i of an open archive: 1 read, 0 failed (the group may be partly filled).
int32_t TouchReader_ReadGroup(CPackFile& file, int32_t index, TouchAreaGroup* group);

// Loads the archive's groups in place of the archive's old ones: 1 loaded; 0 (the old groups stay)
// for a file that is missing, fails its checksum, or has fewer than 1 or more than 1279 groups. A
// group that fails to read is left out.
int32_t TouchAreaArchive_Load(TouchAreaArchive* archive, const char* path);
