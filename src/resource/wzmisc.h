// wzmisc.h -- the small helpers both the resource floor and the services above it use: the
// Shift-JIS lead-byte test and the inflation of compressed image blocks
#pragma once

#include <cstdint>

namespace WzMisc {

// 1 for a Shift-JIS lead byte (0x81-0x84, 0x87-0x9F, 0xE0-0xEA, 0xF0-0xFC).
int32_t IsSjisLead(uint8_t byte);

// Compressed image block:  off size
//                            0   8   n, unsigned little-endian: the image fits in n + 16 bytes
//                            8   n   zlib stream
constexpr uint32_t kInflateHeader = 8;
constexpr uint64_t kInflateSlack = 16;

// n + 16, or 0 for a null block.
uint64_t GetInflatedSize(const void* block);
// Inflates the block's stream into out; 1 only when the whole stream ended well. The block's
// own size and out's size bound every read and write.
int32_t InflateBlock(const void* block, uint64_t blockSize, void* out, uint64_t outSize);

} // namespace WzMisc
