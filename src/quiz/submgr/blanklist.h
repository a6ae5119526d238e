// blanklist.h -- one blank of a fill-in-the-blank choice: its "|" list (row, column, the correct
// word, the wrong candidates) and the seeded placement of its words on the buttons, the same on
// every cabinet for the same seeds
//
//   CBlankList list;
//   if (list.Split(choice->GetText())) list.Place(3, seed, seed + 1, BlankWrongPick::ByOrder, words, correct);
#pragma once

#include <cstdint>
#include <vector>

#include "resource/inifile.h"

// Which wrong candidate an item gets: by its place in the item order (item with order k takes
// wrong candidate k - 1), or in turn (the j-th item without the correct word takes candidate j).
enum class BlankWrongPick { ByOrder, InTurn };

class CBlankList {
public:
    static constexpr int32_t kMinFields = 5; // row, column, correct and two wrong candidates
    static constexpr int32_t kMaxFields = 127;

    // 1 when the text splits into 5-127 fields; otherwise the list is left empty.
    int32_t Split(const char* text);
    int32_t Row() { return m_List.GetInt(0, 0); }
    int32_t Column() { return m_List.GetInt(1, 0); }
    const char* Correct() { return m_List.GetText(2, ""); }
    int32_t WrongCount() const { return m_List.GetCount() - 3; }
    const char* Wrong(int32_t n) { return m_List.GetText(3 + n, ""); }
    // Words of n items (n <= the wrong candidates + 1): the item order is a permutation drawn
    // with orderSeed (order 0 carries the correct word), the wrong candidates are taken in an
    // order drawn with wrongSeed. Both seeds are sign-extended; the shared generator is left as
    // it was. The words point into the list.
    //
    // With a borrowed list that placed its words, the wrong candidates are instead the first
    // borrowCount entries of that list's wrong order, put in an order drawn with wrongSeed: the
    // same positions of this list's candidates (a position past them gives an empty word).
    void Place(int32_t n, int32_t orderSeed, int32_t wrongSeed, BlankWrongPick pick, const char** words,
               int32_t* correct, const CBlankList* borrowed = nullptr, int32_t borrowCount = 0);
    // The wrong order the last Place drew (empty before one, after Clear and when it placed nothing).
    const std::vector<int32_t>& WrongOrder() const { return m_Wrong; }
    void Clear()
    {
        m_List.Clear();
        m_Wrong.clear();
    }

private:
    CIniList m_List;
    std::vector<int32_t> m_Wrong;
};
