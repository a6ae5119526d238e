// texobjects.cpp -- texture objects: single textures (HyTexSetFile) and texture sets (HyTexture)
// from image containers, from single textures and from "HTTB" texture tables
#include <cstring>
#include <new>

#include "framework/heap/vqheap.h"
#include "graphics/hytexture.h"

namespace {

uint32_t Word(const uint8_t* p, uint64_t at)
{
    // Goes through memcpy because offsets in a file need not be multiples of 4. The caller must
    // have checked that four bytes from at lie inside the block.
    uint32_t v;
    std::memcpy(&v, p + at, 4);
    return v;
}

bool TagIs(const uint8_t* p, uint64_t at, const char* tag) { return std::memcmp(p + at, tag, 4) == 0; }

// Gives up one holder's reference and deletes the unit with the last one. Null is accepted, so
// destructors may pass slots that were never filled.
void ReleaseUnit(HyTexUnit* unit)
{
    if (unit && --unit->m_iRefCount <= 0) {
        delete unit;
    }
}

// A new unit of the current system, or null (a failed one is deleted).
HyTexUnit* NewUnit(jbTexListEntry* info, int32_t width, int32_t height, uint32_t kind, const void* data, uint32_t bytes)
{
    // The caller still has to add its own reference to the returned unit; nothing is counted here.
    // The nothrow form turns lack of memory into the same null as a failed unit.
    auto* unit = new (std::nothrow) HyTexUnit(HyTexSystemGet(), info, width, height, kind, data, bytes);
    if (unit && unit->IsFailed()) {
        delete unit;
        unit = nullptr;
    }
    return unit;
}

// The chunk walk of an image container: every read stays inside the block.
class ChunkWalk {
public:
    ChunkWalk(const void* image, uint32_t bytes) : m_p(static_cast<const uint8_t*>(image)), m_bytes(bytes) {}

    // A null image fails here, so each tag test is false for it and the set made from it becomes
    // unusable without a read.
    bool HasTag() const { return m_p && m_at + 4 <= m_bytes; }
    bool Is(const char* tag) const { return HasTag() && TagIs(m_p, m_at, tag); }
    bool IsImage() const { return Is("DSCK") || Is("PVRT") || Is("DDS "); }
    // Bytes of the current chunk (a bare "DDS " block: the rest), or 0 when it runs past the block.
    uint32_t ChunkBytes() const
    {
        // A bare DDS image carries no chunk length, so it is taken to reach the end of the block.
        if (Is("DDS ")) {
            return m_bytes - uint32_t(m_at);
        }
        if (m_at + 8 > m_bytes) {
            return 0;
        }
        // The sum is done in 64 bits: a length of 0xFFFFFFFC gives 4294967300 and fails the bound,
        // where 32 bits would wrap to 4 and pass it.
        const uint64_t n = 8 + uint64_t(Word(m_p, m_at + 4));
        return m_at + n <= m_bytes ? uint32_t(n) : 0;
    }
    // Steps over the 8-byte chunk header and its data, and returns false once no bytes are left.
    // Standing exactly at the end counts as false too, so a caller must not ask for a next chunk
    // after its last image.
    bool Next()
    {
        if (m_at + 8 > m_bytes) {
            return false;
        }
        // In 64 bits: a length near 2^32 would wrap back to this chunk and walk it forever.
        m_at += 8 + uint64_t(Word(m_p, m_at + 4) & ~3u);
        return m_at < m_bytes;
    }
    // From the current chunk to the first image chunk, skipping headers and index chunks.
    bool FindImage()
    {
        // Each pass moves at least 8 bytes forward, so the loop ends on any input.
        while (Is("DDM ") || Is("DSFN") || Is("GBIX") || Is("PVMH")) {
            if (!Next()) {
                return false;
            }
        }
        return Is("DSCK") || Is("PVRT");
    }
    const void* Here() const { return m_p + m_at; }
    // The archive's count sits in bytes 10 and 11 of the header, so 12 bytes must be present. Call
    // this before ArchiveCount, which does not check.
    bool HasCount() const { return m_at + 12 <= m_bytes; }
    int32_t ArchiveCount() const
    {
        const uint16_t raw = uint16_t(m_p[m_at + 10] | m_p[m_at + 11] << 8);
        // The same bits read differently by tag: 0xFFFF is -1 under PVMH, which the set
        // constructor takes as empty, and 65535 otherwise.
        return Is("PVMH") ? int32_t(int16_t(raw)) : int32_t(raw);
    }

private:
    const uint8_t* m_p;
    uint64_t m_bytes;
    uint64_t m_at = 0;
};

} // namespace

// Leaves the object without a unit. GetGLName and Bind then answer 0, and the destructor has
// nothing to release.
HyTexSetFile::HyTexSetFile() : HyBase() { m_uTag = HY_TAG_HTSF; }

// Takes one reference, given back in the destructor. The unit must not be null.
void HyTexSetFile::Adopt(HyTexUnit* unit)
{
    m_pUnit = unit;
    ++unit->m_iRefCount;
    m_iReleaseDelay = 0;
    m_uFlags |= HYTEX_LOADED;
}

HyTexSetFile::HyTexSetFile(int32_t width, int32_t height, uint32_t format, const void* pixels, uint32_t bytes)
    : HyBase()
{
    m_uTag = HY_TAG_HTSF;
    // The base may already have marked the object unusable, and a unit cannot be made without a
    // texture system.
    if (IsUnusable() || !HyTexSystemGet()) {
        SetUnusable();
        return;
    }
    // The unit is given the address of this object's own entry as its list entry, so the pair
    // works as a list of one texture, which the lines below set up.
    HyTexUnit* unit = NewUnit(&m_entry, width, height, format, pixels, bytes);
    if (!unit) {
        SetUnusable();
        return;
    }
    m_iListCount = 1;
    m_pListEntries = &m_entry;
    Adopt(unit);
}

HyTexSetFile::HyTexSetFile(HyTexture* set, int32_t index) : HyBase()
{
    m_uTag = HY_TAG_HTSF;
    // A null set gives a null unit and ends in the same refusal as an index without a unit.
    HyTexUnit* unit = set ? set->GetUnit(index) : nullptr;
    if (IsUnusable() || !unit) {
        SetUnusable();
        return;
    }
    if (const jbTexListEntry* info = unit->GetInfo()) {
        // Copies the entry as it stands now. GetGLName asks the unit instead, so it follows a
        // later upload while this copy does not.
        m_entry = *info;
    }
    m_pUnit = unit;
    ++unit->m_iRefCount;
}

HyTexSetFile::HyTexSetFile(const void* image, uint32_t bytes) : HyBase()
{
    m_uTag = HY_TAG_HTSF;
    if (IsUnusable() || !HyTexSystemGet()) {
        SetUnusable();
        return;
    }
    // Zero width, height and kind go with image data that describes itself.
    HyTexUnit* unit = NewUnit(&m_entry, 0, 0, 0, image, bytes);
    if (!unit) {
        SetUnusable();
        return;
    }
    Adopt(unit);
}

HyTexSetFile::~HyTexSetFile()
{
    ReleaseUnit(m_pUnit);
    m_pUnit = nullptr;
}

// Goes through the unit each time, so a unit still waiting for its upload gives the placeholder's
// name and later its own. Without a unit or its info the result is 0.
uint32_t HyTexSetFile::GetGLName() const
{
    const jbTexListEntry* info = m_pUnit ? m_pUnit->GetInfo() : nullptr;
    return info ? info->name : 0;
}

int32_t HyTexSetFile::Bind(int32_t arg) const { return m_pUnit ? m_pUnit->Touch(arg) : 0; }

// Returns the address of a name, not the name, and falls back to the texture's own entry so that
// the result is not null. The texture itself must not be null, and the address holds only as long
// as the object it points into.
const uint32_t* HyTexGetName(const HyTexSetFile* texture)
{
    const jbTexListEntry* info = texture->m_pUnit ? texture->m_pUnit->GetInfo() : nullptr;
    return info ? &info->name : &texture->m_entry.name;
}

HyTexture::HyTexture() : HyBase() { m_uTag = HY_TAG_HTEX; }

// Makes the texture list and the unit array together or neither. Callers pass a count above 0. On
// failure the set is already marked unusable, so they can simply return.
bool HyTexture::Allocate(int32_t count)
{
    const uint32_t listBytes = uint32_t(jbTexListSize(count));
    void* block = VqHeapAlloc(listBytes);
    m_ppUnits = static_cast<HyTexUnit**>(VqHeapAlloc(uint32_t(count) * sizeof(HyTexUnit*)));
    if (!block || !m_ppUnits) {
        // Either pointer may be the null one here; both go to VqHeapFree so that the block that
        // did succeed is not leaked.
        VqHeapFree(block);
        VqHeapFree(m_ppUnits);
        m_ppUnits = nullptr;
        SetUnusable();
        return false;
    }
    std::memset(block, 0, listBytes);
    // Null slots let the destructor run over a set whose loading stopped halfway.
    std::memset(m_ppUnits, 0, uint32_t(count) * sizeof(HyTexUnit*));
    jbInitTexList(&m_pTexList, count, block);
    m_iCount = count;
    return true;
}

HyTexture::HyTexture(const void* image, uint32_t bytes) : HyBase()
{
    m_uTag = HY_TAG_HTEX;
    if (IsUnusable()) {
        return;
    }
    ChunkWalk walk(image, bytes);
    int32_t count = 0;
    if (walk.Is("DDM ") || walk.Is("PVMH")) {
        // The header must be long enough before the count is read from it.
        if (!walk.HasCount()) {
            SetUnusable();
            return;
        }
        count = walk.ArchiveCount();
    } else if (walk.Is("GBIX") || walk.IsImage()) {
        count = 1;
    } else {
        SetUnusable();
        return;
    }
    // An empty archive gives a usable set with no units, and it is not marked as loaded.
    if (count <= 0) {
        return;
    }
    // An archive whose image chunks are missing has nothing to load from.
    if (!walk.IsImage() && !walk.FindImage()) {
        SetUnusable();
        return;
    }
    if (!Allocate(count)) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // A chunk that runs past the block reports 0 bytes and stops the load, so a truncated
        // archive gives an unusable set.
        const uint32_t chunkBytes = walk.ChunkBytes();
        HyTexUnit* unit =
            chunkBytes ? NewUnit(HyTexListEntry(m_pTexList, i), 0, 0, 0, walk.Here(), chunkBytes) : nullptr;
        if (!unit) {
            // Units already placed are not released here. The constructor returns normally, so the
            // destructor runs later and releases them.
            SetUnusable();
            return;
        }
        m_ppUnits[i] = unit;
        ++unit->m_iRefCount;
        // No step after the last image: Next returns false at the exact end of the data, which
        // would refuse a complete archive. Two images take one step.
        if (i + 1 < count && !walk.Next()) {
            SetUnusable();
            return;
        }
    }
    m_iReleaseDelay = 0;
    m_uFlags |= HYTEX_LOADED;
}

HyTexture::HyTexture(HyTexSetFile* const* objects, int32_t count) : HyBase()
{
    m_uTag = HY_TAG_HTEX;
    if (IsUnusable() || count < 0 || (count > 0 && !objects)) {
        SetUnusable();
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        // The whole array is checked before anything is allocated or counted, so a refusal leaves
        // the source textures' references as they were.
        if (!objects[i] || !objects[i]->m_pUnit) {
            SetUnusable(); // a set with a hole would hand out a null unit
            return;
        }
    }
    if (count == 0 || !Allocate(count)) {
        return;
    }
    for (int32_t i = 0; i < count; ++i) {
        HyTexUnit* unit = objects[i]->m_pUnit;
        if (const jbTexListEntry* info = unit->GetInfo()) {
            *HyTexListEntry(m_pTexList, i) = *info;
        }
        m_ppUnits[i] = unit;
        // The unit is shared, not duplicated: it now lives until both this set and the source
        // texture have let go of it.
        ++unit->m_iRefCount;
    }
}

HyTexture::HyTexture(const void* table, uint32_t bytes, HyTexture* defaultSet, HyTexture* const* sets, int32_t setCount)
    : HyBase()
{
    m_uTag = HY_TAG_HTEX;
    const auto* p = static_cast<const uint8_t*>(table);
    if (IsUnusable() || (!defaultSet && !sets) || !p || bytes < 12 || !TagIs(p, 0, "HTTB")) {
        SetUnusable();
        return;
    }
    // The word at 8 is the offset of the count, which is followed by one 32-bit word per texture.
    // Kept in 64 bits so that adding 4 to a huge offset cannot wrap past the check.
    const uint64_t at = Word(p, 8);
    if (at + 4 > bytes) {
        SetUnusable();
        return;
    }
    const uint32_t n = Word(p, at);
    if (n == 0) {
        return;
    }
    // A count of 3 at offset 12 needs 12 + 4 + 12 = 28 bytes.
    if (at + 4 + 4 * uint64_t(n) > bytes) {
        SetUnusable();
        return;
    }
    // With just a default set that has fewer units than the table has entries, the result is an
    // empty but usable set.
    if (!sets && (!defaultSet || uint32_t(defaultSet->m_iCount) < n)) {
        return;
    }
    // The bound is 134217727 entries, which keeps the count positive as an int32_t. An array of
    // that many 8-byte pointers takes 1073741816 bytes and still fits the 32-bit size used by
    // Allocate.
    if (n > 0x7FFFFFFFu / 16 || !Allocate(int32_t(n))) {
        SetUnusable();
        return;
    }
    for (uint32_t i = 0; i < n; ++i) {
        const uint32_t e = Word(p, at + 4 + 4 * uint64_t(i));
        HyTexture* from = nullptr;
        int32_t index = 0;
        // A zero top byte means the default set, with the unit's index in the low 24 bits.
        if (e < 0x1000000u) {
            from = defaultSet;
            index = int32_t(e & 0xFFFFFF);
        } else if (sets && setCount > 0) {
            // Otherwise bits 16 to 23 pick the set and the low 16 bits the unit: 0x01020005 is
            // unit 5 of sets[2].
            const int32_t k = int32_t((e >> 16) & 0xFF);
            if (k < setCount && sets[k]) {
                from = sets[k];
                index = int32_t(e & 0xFFFF);
            } else {
                from = sets[0]; // a set past the array, or a null one: unit 0 of set 0
            }
        }
        // The source is still null when the entry needs a default set or an array that was not
        // given. One such entry refuses the whole table.
        HyTexUnit* unit = from ? from->GetUnit(index) : nullptr;
        if (!unit) {
            SetUnusable();
            return;
        }
        *HyTexListEntry(m_pTexList, int32_t(i)) = *HyTexListEntry(from->m_pTexList, index);
        m_ppUnits[i] = unit;
        ++unit->m_iRefCount;
    }
}

HyTexture::~HyTexture()
{
    // The array is null if nothing was ever allocated, and then the loop does not run.
    for (int32_t i = 0; m_ppUnits && i < m_iCount; ++i) {
        ReleaseUnit(m_ppUnits[i]);
    }
    VqHeapFree(m_ppUnits);
    m_ppUnits = nullptr;
    if (m_pTexList) {
        VqHeapFree(m_pTexList);
        m_pTexList = nullptr;
    }
    m_iCount = 0;
}

HyTexUnit* HyTexSystem_GetUnit(int32_t n)
{
    HyTexSystem* s = HyTexSystemGet();
    // HyTexUnit_Next takes one step more than its argument, hence n - 1: unit 0 asks for -1 and
    // gets the head of the list, unit 2 takes two steps.
    return s && n >= 0 ? HyTexUnit_Next(s->m_pUnits, n - 1) : nullptr;
}

int32_t HyTexSystem_GetUnitCount()
{
    HyTexSystem* s = HyTexSystemGet();
    return s ? s->m_iUnitCount : 0;
}

// Moves n + 1 links along, so 0 gives the direct neighbour and a negative n gives the unit itself.
// Running off the end, or starting from null, gives null.
HyTexUnit* HyTexUnit_Next(HyTexUnit* unit, int32_t n)
{
    for (int32_t i = 0; unit && i <= n; ++i) {
        unit = unit->m_pNextUnit;
    }
    return unit;
}

void HyTexSystem_ResetGlobals()
{
    // The system itself goes with HyTexSystemDestroy.
    HySetTrilinear(0);
}

int32_t HyTexObjectsInit() { return 1; }
