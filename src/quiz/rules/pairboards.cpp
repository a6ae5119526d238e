// pairboards.cpp -- what both doubles answer boards share: a half filled from its choice's "|"
// list and the answer text of a selection mask
#include "quiz/rules/pairboards.h"

#include <cstring>
#include <string>

#include "quiz/rules/internal/pairhalves.h"

// Turns one choice's list into the words, right flags and blank position of a half, and joins
// picked words into one answer string. Splitting comes first, since column, row and placed items
// are read from the split list; when it fails, 0 is returned and no output is touched.
int32_t PairBoard_FillHalf(CBlankList* list, const char* text, const PairHalfFill& fill, PnString* words,
                           int32_t* correct, float* column, float* row)
{
    if (!list->Split(text)) {
        return 0;
    }
    *column = float(list->Column());
    *row = float(list->Row());
    const char* placed[PAIRBOARD_ITEMS / 2] = {};
    int32_t right[PAIRBOARD_ITEMS / 2] = {};
    // The local arrays hold three entries, so a larger fill.items is cut to 3.
    const int32_t n = fill.items < PAIRBOARD_ITEMS / 2 ? fill.items : PAIRBOARD_ITEMS / 2;
    list->Place(n, fill.orderSeed, fill.wrongSeed, fill.pick, placed, right, fill.borrowed, fill.borrowCount);
    for (int32_t i = 0; i < n; i++) {
        words[i] = placed[i] != nullptr && placed[i][0] != 0 ? PnString(placed[i]) : PnString();
        correct[i] = right[i];
    }
    return 1;
}

int32_t PairBoard_AnswerText(const PnString* words, int32_t mask, char* buffer)
{
    std::string t;
    // Going down puts item 0 in front of item 5: mask 33 (32 + 1) labels item 0's word Ａ and item
    // 5's Ｂ.
    for (int32_t item = PAIRBOARD_ITEMS - 1; item >= 0; item--) {
        if (!(mask & PairBoard_Bit(item))) {
            continue;
        }
        const std::string w = words[item].GetText();
        t = t.empty() ? w : "Ａ: " + w + "\nＢ: " + t;
    }
    if (buffer != nullptr) {
        const size_t n = t.size() < PAIRBOARD_TEXT_MAX - 1 ? t.size() : PAIRBOARD_TEXT_MAX - 1;
        memcpy(buffer, t.data(), n);
        buffer[n] = 0;
    }
    return 1;
}
