// touchreader.cpp -- the touch-area archive over the pack-archive file object
#include "quiz/data/touchreader.h"

#include <cstdio>
#include <vector>

#include "quiz/data/packfile.h"

namespace {

// Fills a TouchAreaArchive from a pack archive whose numbers are stored lowest byte first.
// TouchAreaArchive_Load checks the body against its checksum, takes the group count at offset 16
// and has TouchReader_ReadGroup follow one index entry after another to its record. The helpers
// share the file's read position, so each read depends on the seek or read before it. Old groups
// are released only once checksum and count have passed.
constexpr int32_t kTextBuffer = 1024;

bool ReadU32(CPackFile& f, uint32_t* v)
{
    // Putting the value together from single bytes makes it independent of the host's byte order:
    // 01 02 00 00 gives 0x0201.
    uint8_t b[4];
    if (f.Read(b, 1, 4) != 4) {
        return false;
    }
    *v = uint32_t(b[0]) | uint32_t(b[1]) << 8 | uint32_t(b[2]) << 16 | uint32_t(b[3]) << 24;
    return true;
}

bool ReadU16(CPackFile& f, uint16_t* v)
{
    uint8_t b[2];
    if (f.Read(b, 1, 2) != 2) {
        return false;
    }
    *v = uint16_t(b[0] | b[1] << 8);
    return true;
}

// 1 read, 0 a text without its marker or too long for the buffer (handed on as empty), -1 the
// file ended.
int32_t ReadText(CPackFile& f, char* buffer, int32_t capacity)
{
    buffer[0] = 0;
    uint8_t mark[2];
    if (f.Read(mark, 1, 2) != 2) {
        return -1;
    }
    if (mark[0] != PACK_TEXT_MARK[0] || mark[1] != PACK_TEXT_MARK[1]) {
        return 0;
    }
    uint16_t n;
    if (!ReadU16(f, &n)) {
        return -1;
    }
    // The closing zero needs a byte too, so a 1024-byte buffer takes a text of at most 1023 bytes.
    if (n >= capacity) {
        return 0;
    }
    if (n > 0 && f.Read(buffer, 1, n) != n) {
        buffer[0] = 0;
        return -1;
    }
    // The key wraps at 256: the first three bytes use A7, E2 and 1D.
    uint8_t k = PACK_TEXT_KEY_START;
    for (int32_t i = 0; i < n; ++i) {
        buffer[i] = char(uint8_t(buffer[i]) ^ k);
        k = uint8_t(k + PACK_TEXT_KEY_STEP);
    }
    buffer[n] = 0;
    return 1;
}

} // namespace

int32_t TouchReader_Verify(CPackFile& file)
{
    uint32_t stored;
    if (file.Seek(4, SEEK_SET) != 0 || !ReadU32(file, &stored) || file.Seek(16, SEEK_SET) != 0) {
        return 0;
    }
    uint32_t a = 1, b = 0;
    std::vector<uint8_t> block(131072);
    for (;;) {
        const int32_t n = file.Read(block.data(), 1, int32_t(block.size()));
        for (int32_t i = 0; i < n; ++i) {
            // Reducing after every byte keeps both sums below 65521, so neither overflows and b
            // fits the upper 16 bits.
            a = (a + block[size_t(i)]) % 65521u;
            b = (b + a) % 65521u;
        }
        if (n < int32_t(block.size())) {
            break;
        }
    }
    return (b << 16 | a) == stored ? 1 : 0;
}

int32_t TouchReader_ReadGroup(CPackFile& file, int32_t index, TouchAreaGroup* group)
{
    uint32_t offset, size;
    // Index entries are 8 bytes from offset 20 on, so entry 3 lies at 44.
    if (index < 0 || file.Seek(20 + 8 * index, SEEK_SET) != 0 || !ReadU32(file, &offset) || !ReadU32(file, &size)) {
        return 0;
    }
    // Both words of an entry take the key of the entry's number; entry 1 uses 0xAB49D75E twice.
    offset ^= PackIndexKey(uint32_t(index));
    size ^= PackIndexKey(uint32_t(index));
    if (size > PACK_SIZE_LIMIT) {
        size = 0;
    }
    // Record entries carry size 0.
    if (offset == 0 || size != 0 || offset > 0x7FFFFFFFu || file.Seek(int32_t(offset), SEEK_SET) != 0) {
        return 0;
    }
    char text[kTextBuffer];
    // Only -1 stops the read; a result of 0 leaves an empty name and the group is still read.
    if (ReadText(file, text, kTextBuffer) < 0) {
        return 0;
    }
    group->name = text;
    uint16_t count;
    if (!ReadU16(file, &count) || count > TOUCHAREA_MAX_RECTS) {
        return 0;
    }
    TouchAreaGroup_SetRects(group, count);
    for (int32_t i = 0; i < count; ++i) {
        TouchAreaRect& r = group->rects[i];
        if (ReadText(file, text, kTextBuffer) < 0) {
            return 0;
        }
        r.name = text;
        uint32_t w[6];
        for (uint32_t& v : w) {
            if (!ReadU32(file, &v)) {
                return 0;
            }
        }
        r.id = int32_t(w[0]);
        r.extra = int32_t(w[1]);
        r.left = int32_t(w[2]);
        r.top = int32_t(w[3]);
        r.right = int32_t(w[4]);
        r.bottom = int32_t(w[5]);
    }
    return 1;
}

int32_t TouchAreaArchive_Load(TouchAreaArchive* archive, const char* path)
{
    if (archive == nullptr || path == nullptr) {
        return 0;
    }
    CPackFile file;
    if (file.Open(path, PACKFILE_READ | PACKFILE_BINARY) == 0) {
        return 0;
    }
    // A damaged file would replace good groups with broken ones.
    uint32_t count = 0;
    // The checksum pass leaves the position at the end of the file, hence the seek back to 16.
    if (TouchReader_Verify(file) == 0 || file.Seek(16, SEEK_SET) != 0 || !ReadU32(file, &count) || count < 1 ||
        count > uint32_t(TOUCHAREA_MAX_GROUPS)) {
        return 0;
    }
    TouchAreaArchive_Release(archive);
    archive->groups = TouchAreaArchive_NewGroups(int32_t(count));
    int32_t kept = 0;
    for (int32_t i = 0; i < int32_t(count); ++i) {
        // The next group reuses a failed one's place: if group 1 of 0-2 fails, group 2 lands at
        // index 1 and groupCount is 2.
        TouchAreaGroup& g = archive->groups[kept];
        if (TouchReader_ReadGroup(file, i, &g) == 1) {
            ++kept;
        } else {
            // A half-read group would be found by name with rectangles missing.
            g.name = "";
            TouchAreaGroup_SetRects(&g, 0);
        }
    }
    archive->groupCount = kept;
    return 1;
}
