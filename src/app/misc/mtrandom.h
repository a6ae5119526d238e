// mtrandom.h -- CMtRandom: the MT19937 generator for draws that concern only the own cabinet
#pragma once

#include <cstdint>

class CMtRandom {
public:
    CMtRandom();
    virtual ~CMtRandom();

    // The next tempered word; refreshes only the state word it is about to use.
    uint32_t Next();
    void Seed(uint32_t seed);                            // init_genrand
    void SeedArray(const uint32_t* key, int32_t length); // init_by_array

    static constexpr int32_t N = 624;
    uint32_t m_state[N];
    int32_t m_index; // word refreshed by the next draw
};

// The process-wide generator: seeded with 1 before main, reseeded at start-up.
extern CMtRandom g_MtRandom;

namespace WzMisc {
void MtSeed(uint32_t seed);
void MtSeedArray(const uint32_t* key, int32_t length);
} // namespace WzMisc
