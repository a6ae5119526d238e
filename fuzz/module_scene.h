// module_scene.h -- what the module fuzz targets share: the block words and key lists of a module
// read from the input, and the seed writer that lays them out the same way
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstring>
#include <string>
#include <utility>
#include <vector>

#include "anim/modules/testing/moduleharness.h"
#include "fuzz/fuzz_support.h"

// A word from the table of words worth trying (bytes below 0xC0), else raw bits.
template <size_t N>
uint32_t WzFuzzModuleWord(WzFuzzInput& in, const uint32_t (&words)[N])
{
    const uint8_t b = in.Byte();
    if (b < 0xC0) {
        return words[b % N];
    }
    return static_cast<uint32_t>(in.Word()) | static_cast<uint32_t>(in.Word()) << 16;
}

// Up to maxWords block words, then up to four lists of up to maxKeys keys (1-20 words each) at
// some of those words, laid out validly by the scene writer.
template <size_t N>
void WzFuzzModuleBlock(WzFuzzInput& in, const uint32_t (&words)[N], int maxWords, int maxKeys, AnimModuleDesc* m)
{
    const int count = in.Pick(0, maxWords);
    for (int i = 0; i < count; ++i) {
        const uint32_t w = WzFuzzModuleWord(in, words);
        const uint8_t* p = reinterpret_cast<const uint8_t*>(&w);
        m->params.insert(m->params.end(), p, p + 4);
    }
    const int lists = count ? in.Pick(0, 4) : 0;
    for (int l = 0; l < lists; ++l) {
        std::vector<std::vector<AnimWord>> keys(in.Pick(0, maxKeys));
        for (auto& k : keys) {
            const int n = in.Pick(1, 20);
            for (int i = 0; i < n; ++i) {
                k.push_back(static_cast<int32_t>(WzFuzzModuleWord(in, words)));
            }
        }
        AnimModuleHarness::AddList(m, static_cast<uint32_t>(in.Pick(0, count - 1)), keys);
    }
}

// The index of a type in a factory table (0 when it is not there).
inline int WzFuzzTypeIndex(const AnimModuleFactory* factories, uint32_t count, uint32_t type)
{
    for (uint32_t i = 0; i < count; ++i) {
        if (factories[i].type() == type) {
            return static_cast<int>(i);
        }
    }
    return 0;
}

inline uint32_t WzFuzzFloatBits(float f)
{
    uint32_t w;
    std::memcpy(&w, &f, 4);
    return w;
}

// The bytes the readers above take, written by the seed makers.
struct WzFuzzModuleSeed {
    // A list of keys at a block word.
    using List = std::pair<int, std::vector<std::vector<uint32_t>>>;

    std::vector<uint8_t> bytes;
    void Pick(int index) { bytes.push_back(static_cast<uint8_t>(index)); }
    void Raw(uint32_t w)
    {
        bytes.push_back(0xFF);
        for (int i = 0; i < 4; ++i) {
            bytes.push_back(static_cast<uint8_t>(w >> (8 * i)));
        }
    }
    // What WzFuzzModuleBlock reads: the words, then the lists with their keys.
    void Block(const std::vector<uint32_t>& words, const std::vector<List>& lists)
    {
        Pick(static_cast<int>(words.size()));
        for (uint32_t w : words) {
            Raw(w);
        }
        if (!words.empty()) {
            Pick(static_cast<int>(lists.size()));
        }
        for (const auto& [word, keys] : lists) {
            Pick(static_cast<int>(keys.size()));
            for (const auto& k : keys) {
                Pick(static_cast<int>(k.size()) - 1);
                for (uint32_t w : k) {
                    Raw(w);
                }
            }
            Pick(word);
        }
    }
};

// Named seeds of a target's seed type, each followed by `tail` bytes of i x step (the frames'
// picks), written at the end.
template <class Seed>
class WzFuzzModuleSeeds {
public:
    WzFuzzModuleSeeds(int tail, int step) : m_tail(tail), m_step(step) {}
    template <class Build>
    void Add(const char* name, Build build)
    {
        Seed s;
        build(s);
        for (int i = 0; i < m_tail; ++i) {
            s.bytes.push_back(static_cast<uint8_t>(i * m_step));
        }
        m_seeds.emplace_back(name, std::move(s.bytes));
    }
    void Write() const
    {
        for (const auto& [name, bytes] : m_seeds) {
            WzFuzzSeed(name.c_str(), bytes.data(), bytes.size());
        }
    }

private:
    int m_tail, m_step;
    std::vector<std::pair<std::string, std::vector<uint8_t>>> m_seeds;
};
