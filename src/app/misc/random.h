// random.h -- the game's random draws: shuffles, exclusions, percentages and ranges
//
// Which generator a helper uses is part of its contract. The jbRandom* ones draw from the graphics
// core's shared streams, which every cabinet of a match keeps in step; the Mt* ones draw from
// g_MtRandom and concern only the own cabinet.
#pragma once

#include <cstdint>

namespace WzMisc {

// Permutation of 0..n-1: every position swaps with a draw over the whole table (n draws).
void RandomIndexTable(int32_t* table, int32_t n);
// The same shuffle from a given 64-bit state; the shared stream continues as if untouched.
void RandomIndexTableSeed(int32_t* table, int32_t n, uint64_t seed);
void MtRandomIndexTable(int32_t* table, int32_t n);

// A value in [0, n) other than excluded (0 when n is 0 or there is no other value).
int32_t RandomSkip(int32_t n, int32_t excluded);
// A value in [0, n); a draw equal to excluded moves forward by 1..n-1 places.
int32_t RandomOther(int32_t n, int32_t excluded);
int32_t MtRandomOther(int32_t n, int32_t excluded);
// [0, n); 0 for n = 0.
int32_t MtRandom(int32_t n);

// 1 with the given chance; <= 0 and >= 100 (or 1.0) decide without a draw.
int32_t RandomPercent(int32_t percent);
int32_t MtRandomPercent(int32_t percent);
int32_t RandomRate(float rate);

// [a, b) when a < b as unsigned values, else a without a draw.
int32_t RandomRange(int32_t a, int32_t b);
float RandomRangeF(float a, float b);

} // namespace WzMisc
