// net_pack.h -- PackVap/UnPackVap: the layout grammar every game-protocol message is written in
//
// A layout is a run of items, each an optional decimal count and one letter (either case); the
// letters are tabled at the top of net_pack.cpp. All numbers on the wire are big-endian.
//   "2P2P1P2P1P34EL1000M" = the 8-byte message header stepped over, command code 34, a 32-bit
//   integer and a 1000-byte block.
#pragma once

#include <cstdarg>
#include <cstdint>

// A B or Z field carries at most this many plain bytes (the receiving area's size).
constexpr int NET_PACK_BLOCK_MAX = 1312;
// A Z item whose count is above NET_PACK_BLOCK_MAX ("1600Z") carries up to count plain bytes, at
// most this many; smaller counts leave the limit at NET_PACK_BLOCK_MAX.
constexpr int NET_PACK_ZPLAIN_MAX = 4800;
// GetPackSize of any layout holding a B or Z item.
constexpr int NET_PACK_BLOCK_LAYOUT_SIZE = 1406;

// Writes the items into buffer (at most size bytes). The bytes from the start of the buffer to
// the end of the last item (skipped P bytes included), or -1 when the items do not fit in size
// or a Z field cannot be sent whole (over its plain limit -- NET_PACK_BLOCK_MAX, or the item's
// count -- or over NET_PACK_BLOCK_MAX compressed bytes).
int PackVap(void* buffer, int size, const char* layout, va_list ap);
int Pack(void* buffer, int size, const char* layout, ...);

// Reads the items of a message of length bytes. 1 when every item was read whole; 0 when the
// message is shorter than its layout or holds a B or Z field that cannot be delivered (longer than
// NET_PACK_BLOCK_MAX, a Z field inflating to more than its plain limit, or not inflating). Nothing is read past length:
// an item that cannot be read gets its neutral value (0, an empty text, a zeroed block, a block length of 0).
int UnPackVap(const void* buffer, int length, const char* layout, va_list ap);
int UnPack(const void* buffer, int length, const char* layout, ...);

// The packed size of a layout; NET_PACK_BLOCK_LAYOUT_SIZE as soon as a B or Z item is met.
int GetPackSize(const char* layout);

// The eight bytes of a 64-bit value in reverse order (host order to big-endian and back).
uint64_t NetSwap64(uint64_t value);
