// touch_testing.h -- touch-area archives for the tests and the fuzz seeds, written with the pack-archive writer; group
// records may carry a wrong count or size word
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "quizdata/packformat.h"
#include "quizdata/touchreader.h"
#include "quizpackwriter.h"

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

// Adler-32 of bytes 16.. into the word at 4.
inline void FixChecksum(std::vector<uint8_t>& b)
{
    if (b.size() < PackFormat::kSumStart) {
        return;
    }
    Put32(b, PackFormat::kChecksumOffset,
          PackFormat::Adler32(1, b.data() + PackFormat::kSumStart, b.size() - PackFormat::kSumStart));
}

inline std::vector<uint8_t> Build(const std::vector<Group>& groups)
{
    QuizPack::PackWriter w;
    for (const Group& g : groups) {
        std::vector<uint8_t> body = QuizPack::StoredText(g.name);
        const uint32_t count = g.countOverride >= 0 ? uint32_t(g.countOverride) : uint32_t(g.rects.size());
        body.push_back(uint8_t(count));
        body.push_back(uint8_t(count >> 8));
        for (const Rect& r : g.rects) {
            const std::vector<uint8_t> name = QuizPack::StoredText(r.name);
            body.insert(body.end(), name.begin(), name.end());
            for (int32_t v : {r.id, r.extra, r.left, r.top, r.right, r.bottom}) {
                for (int i = 0; i < 4; ++i) {
                    body.push_back(uint8_t(uint32_t(v) >> (8 * i)));
                }
            }
        }
        w.AddRaw(body, g.sizeWord);
    }
    return w.Build();
}

} // namespace touchtest
