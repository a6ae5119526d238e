// touchreader.cpp -- the touch-area archive over the pack-archive file object
#include "quizdata/touchreader.h"

#include <cstdio>

#include "quizdata/packfile.h"
#include "quizdata/packformat.h"

// Turns the entries of a pack archive into named groups of touch rectangles. The loader first
// verifies the whole file and its group count, then has each entry decoded in turn by the group
// reader, which seeks to the record and reads name, rectangle count and rectangles in file order.
// One failed entry costs only that group, whereas a failure before the reading starts leaves the
// caller's archive as it was.
int32_t TouchReader_ReadGroup(CPackFile& file, int32_t index, TouchAreaGroup* group)
{
    uint32_t offset = 0;
    uint32_t size = 0;
    // Record entries carry size 0.
    if (index < 0 || !file.ReadIndex(uint32_t(index), &offset, &size) || offset == 0 || size != 0 ||
        offset > 0x7FFFFFFFu || file.Seek(int32_t(offset), SEEK_SET) != 0) {
        return 0;
    }
    char text[PackFormat::kTextBuffer];
    auto readText = [&]() {
        // A failed read may leave anything in the shared buffer, so it is emptied before use.
        if (!file.ReadString(text, PackFormat::kTextBuffer)) {
            text[0] = 0;
        }
        return static_cast<const char*>(text);
    };
    group->name = readText();
    uint8_t n[2];
    if (file.Read(n, 1, 2) != 2) {
        return 0;
    }
    // Low byte first: the bytes 2 and 1 give 258.
    const int32_t count = int32_t(n[0]) | int32_t(n[1]) << 8;
    if (count > PackFormat::kMaxTouchRects) {
        return 0;
    }
    TouchAreaGroup_SetRects(group, count);
    for (int32_t i = 0; i < count; ++i) {
        TouchAreaRect& r = group->rects[i];
        r.name = readText();
        uint32_t w[6];
        for (uint32_t& v : w) {
            if (!file.ReadU32(&v)) {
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
    if (file.Verify() == 0 || file.ReadWordAt(PackFormat::kCountOffset, &count) == 0 || count < 1 ||
        count > uint32_t(TOUCHAREA_MAX_GROUPS)) {
        return 0;
    }
    // The old groups are let go only here, after the last check that can refuse the file.
    TouchAreaArchive_Release(archive);
    archive->groups = TouchAreaArchive_NewGroups(int32_t(count));
    int32_t kept = 0;
    for (int32_t i = 0; i < int32_t(count); ++i) {
        // Indexed by the kept count, not the entry number: if entry 1 of 3 fails, entry 2 is read
        // into slot 1 and no gap remains.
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
