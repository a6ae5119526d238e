// pof0.h -- relocation lists ("POF0"): the one walk that turns a data image's offset words into
// pointers, its inverse, the list builder tools use, and the record of images fixed up here
//
// List layout:  off  size  field
//                 0    4   length in bytes, this word and any padding included (little-endian)
//                 4    .   entries: the distance in words from the previous listed word (the first
//                          from the image start); the top two bits of the first byte give the form:
//                            01xxxxxx                 1 byte,  distance = low 6 bits
//                            10xxxxxx b1              2 bytes, distance = low 6 bits << 8 | b1
//                            11xxxxxx b1 b2 b3        4 bytes, distance = low 6 bits << 24 | b1 b2 b3
//                            00xxxxxx                 end of the list
#pragma once

#include <cstdint>

#include "anim/core/animobject.h"

// Adds the image's address to every word the list names. The list is read only within
// listSize bytes; every named word must lie inside the image's size bytes, hold an offset no
// larger than the size and be named once: otherwise "[Vdk][Err]POF0 entry is out of the chunk."
// is printed and nothing is written. 1 when applied, 0 for a null argument or a refusal.
int32_t Anim_ApplyPof0(void* base, uint32_t size, const void* list, uint32_t listSize);
// A data image of the animation tool: four letters, two words, 16-bit flags at 12 (0x100 fixed
// up), the version at 16, the offset of its "POF0" chunk (tag, a word, the offset of the list)
// at 24. What each kind checks besides, before anything is written (printing its own line) and
// after the relocation (a failure puts the image back).
struct AnimImageKind {
    const char* magic;
    bool (*checkRaw)(const uint8_t* image, uint32_t size);
    bool (*checkFixed)(const uint8_t* image, uint32_t size);
};
// Checks and fixes up an image in place, once; the image, or null with a "[Vdk][Err]" line
// ("%s chunk is NULL.", "%s is wrong.", "%s is not fixed up here.", "Not found POF0.",
// "POF0 is out of the chunk.", "POF0 entry is out of the chunk.", "%s record is out of the
// chunk.") and nothing in it changed.
void* Anim_FixupImage(void* image, uint32_t size, const AnimImageKind& kind);
// Subtracts the image's address from every word the list names (the list read within its own
// length); 0 when either pointer is null, else 1.
int32_t Anim_UnapplyPof0(void* base, const void* list);

// Images fixed up by this process. A fix-up flag in an image this process did not fix up came
// with the data: such an image is never read as pointers.
void Anim_MarkFixed(const void* image, uint32_t size);
// The size the image had when it was fixed up here; 0 when it was not.
uint32_t Anim_FixedSize(const void* image);
// The owner of an image that was fixed up forgets it before freeing it.
void Anim_ForgetFixed(const void* image);

// Records the words of an image that hold pointers, turns them back into offsets and writes the
// matching relocation list.
class CAnimPof0Builder : public CAnimObject {
public:
    explicit CAnimPof0Builder(void* base);
    ~CAnimPof0Builder() override;

    struct Record {
        Record* next;
        uintptr_t address;
        uint32_t value;    // distance from the previous record in words (set by Measure)
        uint8_t sizeClass; // entry bytes: 1 -> 1, 2 -> 2, 3 -> 4
        uint8_t taken;
    };

    int32_t m_enabled = 0;
    uint8_t* m_base = nullptr;
    int32_t m_listSize = 0;
    Record* m_records = nullptr;
    // Kept beside the list so that adding in ascending order and sorting a sorted list stay cheap.
    Record* m_tail = nullptr;
    uintptr_t m_highest = 0;
    bool m_sorted = true;
};

// The word at base + offset points into the image: it becomes an offset and is recorded. A null
// word answers 1 and changes nothing; 1 when newly recorded, else 0.
int32_t AnimPof0Builder_AddPointer(CAnimPof0Builder* b, uint32_t offset);
// Records an address without touching it: 0 when not enabled or already recorded, 1 when
// recorded (and for a null address, which records nothing).
int32_t AnimPof0Builder_AddAddress(CAnimPof0Builder* b, const void* address);
int32_t AnimPof0Builder_Contains(const CAnimPof0Builder* b, const void* address);
void AnimPof0Builder_Sort(CAnimPof0Builder* b);
// Sorts and answers the list's size in bytes (4 for an empty list); the second form answers 0
// when the builder is not enabled.
int32_t AnimPof0Builder_Measure(CAnimPof0Builder* b);
int32_t AnimPof0Builder_MeasureEnabled(CAnimPof0Builder* b);
// Writes the list into a buffer of the measured size; 0 when not enabled or nothing is recorded.
int32_t AnimPof0Builder_Write(CAnimPof0Builder* b, void* buffer);
