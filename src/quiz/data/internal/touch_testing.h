// touch_testing.h -- a writer of touch-area archives for the tests and the fuzz seeds: the pack
// archive's header with its checksum, the scrambled index and the group records
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quiz/data/touchreader.h"

namespace touchtest {

struct Rect {
    std::string name;
    int32_t id, extra, left, top, right, bottom;
};

struct Group {
    std::string name;
    std::vector<Rect> rects;
    int32_t countOverride = -1; // the stored count when not -1
    uint32_t sizeWord = 0;      // the entry's size word before scrambling
};

inline void Put32(std::vector<uint8_t>& b, size_t at, uint32_t v)
{
    for (int i = 0; i < 4; ++i) {
        b[at + size_t(i)] = uint8_t(v >> (8 * i));
    }
}

inline void Add32(std::vector<uint8_t>& b, uint32_t v)
{
    b.resize(b.size() + 4);
    Put32(b, b.size() - 4, v);
}

inline void AddText(std::vector<uint8_t>& b, const std::string& s)
{
    b.push_back(PACK_TEXT_MARK[0]);
    b.push_back(PACK_TEXT_MARK[1]);
    b.push_back(uint8_t(s.size()));
    b.push_back(uint8_t(s.size() >> 8));
    uint8_t k = PACK_TEXT_KEY_START;
    for (char c : s) {
        b.push_back(uint8_t(uint8_t(c) ^ k));
        k = uint8_t(k + PACK_TEXT_KEY_STEP);
    }
}

// Adler-32 of bytes 16.. into the word at 4.
inline void FixChecksum(std::vector<uint8_t>& b)
{
    if (b.size() < 16) {
        return;
    }
    uint32_t a = 1, s = 0;
    for (size_t i = 16; i < b.size(); ++i) {
        a = (a + b[i]) % 65521u;
        s = (s + a) % 65521u;
    }
    Put32(b, 4, s << 16 | a);
}

inline std::vector<uint8_t> Build(const std::vector<Group>& groups)
{
    std::vector<uint8_t> b(20 + 8 * groups.size(), 0);
    Put32(b, 16, uint32_t(groups.size()));
    for (size_t n = 0; n < groups.size(); ++n) {
        const Group& g = groups[n];
        Put32(b, 20 + 8 * n, uint32_t(b.size()) ^ PackIndexKey(uint32_t(n)));
        Put32(b, 24 + 8 * n, g.sizeWord ^ PackIndexKey(uint32_t(n)));
        AddText(b, g.name);
        const uint32_t count = g.countOverride >= 0 ? uint32_t(g.countOverride) : uint32_t(g.rects.size());
        b.push_back(uint8_t(count));
        b.push_back(uint8_t(count >> 8));
        for (const Rect& r : g.rects) {
            AddText(b, r.name);
            for (int32_t v : {r.id, r.extra, r.left, r.top, r.right, r.bottom}) {
                Add32(b, uint32_t(v));
            }
        }
    }
    FixChecksum(b);
    return b;
}

} // namespace touchtest
