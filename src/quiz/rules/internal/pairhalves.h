// pairhalves.h -- the halves of the doubles answer boards (only src/quiz/rules/*.cpp include
// this): one choice's "|" list split and its words placed on the half's items
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "quiz/submgr/blanklist.h"

// Seed k of half h's fill (order 2h, wrong words 2h + 1) from the question's seed, which comes
// from the party and may be any 32-bit value: it wraps instead of overflowing.
inline int32_t PairBoard_HalfSeed(int32_t seed, int32_t k) { return int32_t(uint32_t(seed) + uint32_t(k)); }

struct PairHalfFill {
    int32_t items;     // items of the half
    int32_t orderSeed; // the item order's seed
    int32_t wrongSeed; // the wrong words' seed
    BlankWrongPick pick;
    // The other half's list whose wrong order this half takes, and how many entries of it; null
    // (or a list that placed nothing) draws the half's own.
    const CBlankList* borrowed;
    int32_t borrowCount;
};

// Splits the text into list; with 5-127 fields the items' words and right flags and the blank's
// column and row are written and 1 is returned, otherwise nothing changes and 0.
int32_t PairBoard_FillHalf(CBlankList* list, const char* text, const PairHalfFill& fill, PnString* words,
                           int32_t* correct, float* column, float* row);
