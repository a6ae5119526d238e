// mtrandom.cpp -- MT19937 (Matsumoto and Nishimura) with a per-word state refresh
//
// The reference code regenerates all 624 words at once; here each draw regenerates just the word
// it returns. Word i depends only on words i, i + 1 and i + 397 of the previous generation, and
// those are still unrefreshed (or, for i + 397 wrapped, already refreshed exactly as the reference
// does), so the output stream is the reference one.
#include "app/misc/mtrandom.h"

namespace {
constexpr int32_t kM = 397;
constexpr uint32_t kMatrix = 0x9908B0DFu;
constexpr uint32_t kUpper = 0x80000000u;
constexpr uint32_t kLower = 0x7FFFFFFFu;
} // namespace

CMtRandom g_MtRandom;

CMtRandom::CMtRandom() : m_state{}, m_index(0) { Seed(1); }

CMtRandom::~CMtRandom() = default;

uint32_t CMtRandom::Next()
{
    const int32_t i = m_index;
    const int32_t next = i + 1 < N ? i + 1 : 0;
    const int32_t mid = i + kM < N ? i + kM : i + kM - N;
    const uint32_t y = (m_state[i] & kUpper) | (m_state[next] & kLower);
    m_state[i] = m_state[mid] ^ (y >> 1) ^ ((y & 1u) ? kMatrix : 0u);
    m_index = next;

    uint32_t r = m_state[i];
    r ^= r >> 11;
    r ^= (r << 7) & 0x9D2C5680u;
    r ^= (r << 15) & 0xEFC60000u;
    r ^= r >> 18;
    return r;
}

void CMtRandom::Seed(uint32_t seed)
{
    m_state[0] = seed;
    for (int32_t i = 1; i < N; i++) {
        m_state[i] = 1812433253u * (m_state[i - 1] ^ (m_state[i - 1] >> 30)) + uint32_t(i);
    }
    m_index = 0;
}

void CMtRandom::SeedArray(const uint32_t* key, int32_t length)
{
    Seed(19650218u);
    // An empty key mixes in zero words instead of reading past the caller's array.
    const bool hasKey = key != nullptr && length > 0;
    int32_t i = 1;
    int32_t j = 0;
    for (int32_t k = (N > length ? N : length); k > 0; k--) {
        m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1664525u)) + (hasKey ? key[j] : 0u) +
                     uint32_t(j);
        i++;
        j++;
        if (i >= N) {
            m_state[0] = m_state[N - 1];
            i = 1;
        }
        if (j >= length) {
            j = 0;
        }
    }
    for (int32_t k = N - 1; k > 0; k--) {
        m_state[i] = (m_state[i] ^ ((m_state[i - 1] ^ (m_state[i - 1] >> 30)) * 1566083941u)) - uint32_t(i);
        i++;
        if (i >= N) {
            m_state[0] = m_state[N - 1];
            i = 1;
        }
    }
    m_state[0] = kUpper;
    m_index = 0;
}

namespace WzMisc {

void MtSeed(uint32_t seed) { g_MtRandom.Seed(seed); }

void MtSeedArray(const uint32_t* key, int32_t length) { g_MtRandom.SeedArray(key, length); }

} // namespace WzMisc
