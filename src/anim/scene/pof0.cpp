// pof0.cpp -- the relocation walk, its inverse, the record of images fixed up here, and the
// relocation list builder
#include "anim/scene/pof0.h"

#include <algorithm>
#include <cstring>
#include <vector>

#include "anim/draw/animmath.h" // Anim_Printf

namespace {

uint32_t ReadWord(const uint8_t* p)
{
    uint32_t v;
    memcpy(&v, p, 4);
    return v;
}

void WriteWord(uint8_t* p, uint32_t v) { memcpy(p, &v, 4); }

// Reads the entries of one list; the length word bounds every entry.
class Pof0Reader {
public:
    Pof0Reader(const void* list, uint32_t length)
        : m_p(static_cast<const uint8_t*>(list) + 4), m_remaining(int64_t(length) - 4)
    {
    }
    // The next distance in words; false at the end mark or the end of the list.
    bool Next(uint32_t* value)
    {
        if (m_remaining <= 0) {
            return false;
        }
        const uint8_t b = m_p[0];
        const uint32_t form = b >> 6;
        if (form == 0) {
            return false;
        }
        const int64_t len = form == 1 ? 1 : (form == 2 ? 2 : 4);
        if (len > m_remaining) {
            return false;
        }
        uint32_t v = b & 0x3Fu;
        for (int64_t i = 1; i < len; ++i) {
            v = v << 8 | m_p[i];
        }
        m_p += len;
        m_remaining -= len;
        *value = v;
        return true;
    }

private:
    const uint8_t* m_p;
    int64_t m_remaining;
};

// Adds delta to every word the list names; the positions were checked by the caller.
void Relocate(uint8_t* base, const void* list, uint32_t length, uint32_t delta)
{
    Pof0Reader r(list, length);
    uint64_t pos = 0;
    uint32_t v;
    while (r.Next(&v)) {
        pos += uint64_t(v) * 4;
        WriteWord(base + pos, ReadWord(base + pos) + delta);
    }
}

uintptr_t Addr(const void* p) { return reinterpret_cast<uintptr_t>(p); }

struct FixedImage {
    uintptr_t address;
    uint32_t size;
};
std::vector<FixedImage>& FixedImages()
{
    static auto* images = new std::vector<FixedImage>;
    return *images;
}

} // namespace

int32_t Anim_ApplyPof0(void* base, uint32_t size, const void* list, uint32_t listSize)
{
    if (base == nullptr || list == nullptr) {
        return 0;
    }
    auto* b = static_cast<uint8_t*>(base);
    const uint32_t length = listSize >= 4 ? ReadWord(static_cast<const uint8_t*>(list)) : 0;
    bool ok = listSize >= 4 && length <= listSize;
    // The list usually lies inside the image: a named word overlapping it would change the list
    // while it is walked (and for the walk back), so no entry may name one.
    const uint64_t listAt = Addr(list) >= Addr(base) ? uint64_t(Addr(list) - Addr(base)) : uint64_t(1) << 40;
    // Every named word inside the image, holding an offset into it, named once (a word listed
    // twice would be moved twice): checked in full before anything is written.
    if (ok) {
        Pof0Reader r(list, length);
        uint64_t pos = 0;
        bool first = true;
        uint32_t v;
        while (ok && r.Next(&v)) {
            ok = (first || v != 0) && (pos += uint64_t(v) * 4) + 4 <= size && ReadWord(b + pos) <= size &&
                 (pos + 4 <= listAt || pos >= listAt + length);
            first = false;
        }
    }
    if (!ok) {
        Anim_Printf("[Vdk][Err]POF0 entry is out of the chunk.\n");
        return 0;
    }
    Relocate(b, list, length, static_cast<uint32_t>(Addr(base)));
    return 1;
}

int32_t Anim_UnapplyPof0(void* base, const void* list)
{
    if (base == nullptr || list == nullptr) {
        return 0;
    }
    Relocate(static_cast<uint8_t*>(base), list, ReadWord(static_cast<const uint8_t*>(list)),
             0u - static_cast<uint32_t>(Addr(base)));
    return 1;
}

namespace {

// The list of the image's "POF0" chunk, or null with the line that says why.
const uint8_t* FindList(const uint8_t* b, uint32_t size, uint32_t at)
{
    if (uint64_t(at) + 12 > size || memcmp(b + at, "POF0", 4) != 0) {
        Anim_Printf("[Vdk][Err]Not found POF0.\n");
        return nullptr;
    }
    const uint32_t body = ReadWord(b + at + 8);
    if (uint64_t(at) + body + 4 > size) {
        Anim_Printf("[Vdk][Err]POF0 is out of the chunk.\n");
        return nullptr;
    }
    return b + at + body;
}

} // namespace

void* Anim_FixupImage(void* image, uint32_t size, const AnimImageKind& kind)
{
    if (image == nullptr) {
        Anim_Printf("[Vdk][Err]%s chunk is NULL.\n", kind.magic);
        return nullptr;
    }
    auto* b = static_cast<uint8_t*>(image);
    if (size < 32 || memcmp(b, kind.magic, 4) != 0) {
        Anim_Printf("[Vdk][Err]%s is wrong.\n", kind.magic);
        return nullptr;
    }
    uint16_t flags;
    memcpy(&flags, b + 12, 2);
    if (flags & 0x100) {
        // Only an image fixed up here holds pointers; the flag may also have come with the file. The
        // record of an image outlives the memory it lay in, so a file loaded where an earlier image
        // of its size lived is taken only when its records also lie inside it, as after a fix-up.
        if (Anim_FixedSize(image) == size && kind.checkFixed(b, size)) {
            return image;
        }
        // What was fixed up at this address is gone: the readers must not take the file either.
        Anim_ForgetFixed(image);
        Anim_Printf("[Vdk][Err]%s is not fixed up here.\n", kind.magic);
        return nullptr;
    }
    if (!kind.checkRaw(b, size)) {
        return nullptr;
    }
    const uint8_t* list = FindList(b, size, ReadWord(b + 24));
    if (list == nullptr || !Anim_ApplyPof0(image, size, list, static_cast<uint32_t>(b + size - list))) {
        return nullptr;
    }
    if (!kind.checkFixed(b, size)) {
        Anim_UnapplyPof0(image, list);
        Anim_Printf("[Vdk][Err]%s record is out of the chunk.\n", kind.magic);
        return nullptr;
    }
    flags = 0x100;
    memcpy(b + 12, &flags, 2);
    Anim_MarkFixed(image, size);
    return image;
}

void Anim_MarkFixed(const void* image, uint32_t size)
{
    Anim_ForgetFixed(image);
    FixedImages().push_back({Addr(image), size});
}

uint32_t Anim_FixedSize(const void* image)
{
    for (const FixedImage& f : FixedImages()) {
        if (f.address == Addr(image)) {
            return f.size;
        }
    }
    return 0;
}

void Anim_ForgetFixed(const void* image)
{
    std::vector<FixedImage>& v = FixedImages();
    for (size_t i = 0; i < v.size(); ++i) {
        if (v[i].address == Addr(image)) {
            v.erase(v.begin() + ptrdiff_t(i));
            return;
        }
    }
}

// ---------------------------------------------------------------------------------------------
// The list builder

CAnimPof0Builder::CAnimPof0Builder(void* base)
{
    if (base) {
        m_enabled = 1;
        m_base = static_cast<uint8_t*>(base);
    }
}

CAnimPof0Builder::~CAnimPof0Builder()
{
    while (m_records) {
        Record* next = m_records->next;
        Anim_Free(m_records);
        m_records = next;
    }
}

int32_t AnimPof0Builder_Contains(const CAnimPof0Builder* b, const void* address)
{
    for (const CAnimPof0Builder::Record* r = b->m_records; r; r = r->next) {
        if (r->address == Addr(address)) {
            return 1;
        }
    }
    return 0;
}

int32_t AnimPof0Builder_AddAddress(CAnimPof0Builder* b, const void* address)
{
    if (!b->m_enabled) {
        return 0;
    }
    if (address == nullptr) {
        return 1;
    }
    // Above every recorded address it cannot be recorded yet.
    const bool above = b->m_records == nullptr || Addr(address) > b->m_highest;
    if (!above && AnimPof0Builder_Contains(b, address)) {
        return 0;
    }
    auto* r = static_cast<CAnimPof0Builder::Record*>(Anim_Alloc(sizeof(CAnimPof0Builder::Record)));
    if (r == nullptr) {
        return 0;
    }
    *r = {nullptr, Addr(address), 0, 0, 0};
    if (b->m_tail) {
        b->m_tail->next = r;
    } else {
        b->m_records = r;
    }
    b->m_tail = r;
    b->m_sorted = b->m_sorted && above;
    if (above) {
        b->m_highest = Addr(address);
    }
    return 1;
}

int32_t AnimPof0Builder_AddPointer(CAnimPof0Builder* b, uint32_t offset)
{
    if (!b->m_enabled) {
        return 0;
    }
    uint8_t* word = b->m_base + offset;
    const uint32_t value = ReadWord(word);
    if (value == 0) {
        return 1;
    }
    WriteWord(word, value - static_cast<uint32_t>(Addr(b->m_base)));
    return AnimPof0Builder_AddAddress(b, word);
}

void AnimPof0Builder_Sort(CAnimPof0Builder* b)
{
    if (b->m_sorted) {
        return;
    }
    // A stable merge sort of the list: the same order as repeatedly taking the lowest address.
    using Record = CAnimPof0Builder::Record;
    std::vector<Record*> items;
    for (Record* r = b->m_records; r; r = r->next) {
        items.push_back(r);
    }
    std::vector<Record*> tmp(items.size());
    for (size_t width = 1; width < items.size(); width *= 2) {
        for (size_t lo = 0; lo < items.size(); lo += 2 * width) {
            const size_t mid = std::min(lo + width, items.size()), hi = std::min(lo + 2 * width, items.size());
            size_t i = lo, j = mid, k = lo;
            while (i < mid && j < hi) {
                tmp[k++] = items[j]->address < items[i]->address ? items[j++] : items[i++];
            }
            while (i < mid) {
                tmp[k++] = items[i++];
            }
            while (j < hi) {
                tmp[k++] = items[j++];
            }
        }
        items.swap(tmp);
    }
    for (size_t i = 0; i < items.size(); ++i) {
        items[i]->next = i + 1 < items.size() ? items[i + 1] : nullptr;
    }
    b->m_records = items.front();
    b->m_tail = items.back();
    b->m_sorted = true;
}

int32_t AnimPof0Builder_Measure(CAnimPof0Builder* b)
{
    AnimPof0Builder_Sort(b);
    uintptr_t previous = Addr(b->m_base);
    uint32_t bytes = 0;
    for (CAnimPof0Builder::Record* r = b->m_records; r; r = r->next) {
        r->value = static_cast<uint32_t>(static_cast<int32_t>(r->address - previous) >> 2);
        r->sizeClass = r->value < 64u ? 1 : (r->value < 16384u ? 2 : 3);
        bytes += r->sizeClass == 3 ? 4 : r->sizeClass;
        previous = r->address;
    }
    b->m_listSize = static_cast<int32_t>(4 + ((bytes + 3) & ~3u));
    return b->m_listSize;
}

int32_t AnimPof0Builder_MeasureEnabled(CAnimPof0Builder* b) { return b->m_enabled ? AnimPof0Builder_Measure(b) : 0; }

int32_t AnimPof0Builder_Write(CAnimPof0Builder* b, void* buffer)
{
    if (!b->m_enabled || b->m_records == nullptr) {
        return 0;
    }
    const uint32_t size = static_cast<uint32_t>(AnimPof0Builder_Measure(b));
    auto* out = static_cast<uint8_t*>(buffer);
    memset(out, 0, size);
    WriteWord(out, size);
    uint8_t* p = out + 4;
    for (CAnimPof0Builder::Record* r = b->m_records; r; r = r->next) {
        switch (r->sizeClass) {
        case 1: *p++ = static_cast<uint8_t>(0x40u | r->value); break;
        case 2:
            *p++ = static_cast<uint8_t>(0x80u | r->value >> 8);
            *p++ = static_cast<uint8_t>(r->value);
            break;
        default: {
            const uint32_t e = 0xC0000000u | r->value;
            for (int s = 24; s >= 0; s -= 8) {
                *p++ = static_cast<uint8_t>(e >> s);
            }
            break;
        }
        }
    }
    return 1;
}
