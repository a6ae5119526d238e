// jbrandom.h -- the graphics library's random generators: two 64-bit linear congruential streams
// (integer and float) that every cabinet of a match steps identically, and a float wrapper over rand
#pragma once

#include <cstdint>

// Replace a stream's state and return the previous one. Swapping a caller's own state in and
// back out around its draws gives a private reproducible stream (the party seed).
uint64_t jbSetRandomSeed(uint64_t state);
uint64_t jbSetRandomFloatSeed(uint64_t state);
// Float stream state = the seed zero-extended; then srand(seed). Returns the seed.
int32_t jbSrand(int32_t seed);
// srand(0) and both states 0.
void jbResetRandom();

// [0, n) from the integer stream; 0 without stepping for n = 0.
uint32_t jbRandomInt(uint32_t n);
// [0, x] from the float stream; steps for every x.
float jbRandomFloat(float x);
// [0, x] from the system library's rand.
float jbRandFloat(float x);
