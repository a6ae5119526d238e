// blanklist.cpp -- the "|" lists of fill-in-the-blank choices and their seeded placement
#include "quiz/submgr/blanklist.h"

#include <vector>

#include "app/misc/random.h"

// Turns one blank's text into a checked field list, then deals its correct word and wrong
// candidates to the items by seed. Split must succeed before Place has words to deal, and it drops
// the previous wrong order so that no other list can borrow a stale one.
int32_t CBlankList::Split(const char* text)
{
    m_Wrong.clear();
    const int32_t fields = m_List.Split(text, '|');
    if (fields < kMinFields || fields > kMaxFields) {
        m_List.Clear();
        return 0;
    }
    return 1;
}

void CBlankList::Place(int32_t n, int32_t orderSeed, int32_t wrongSeed, BlankWrongPick pick, const char** words,
                       int32_t* correct, const CBlankList* borrowed, int32_t borrowCount)
{
    m_Wrong.clear();
    const int32_t wrongs = WrongCount();
    // A refused call leaves words and correct untouched, so the caller must not rely on them being
    // filled.
    if (n < 1 || wrongs < 1 || n > wrongs + 1) {
        return;
    }
    if (borrowed != nullptr) {
        const int32_t have = int32_t(borrowed->m_Wrong.size());
        borrowCount = borrowCount < have ? borrowCount : have;
    }
    std::vector<int32_t> order(static_cast<size_t>(n));
    WzMisc::RandomIndexTableSeed(order.data(), n, uint64_t(int64_t(orderSeed)));
    if (borrowed != nullptr && borrowCount > 0) {
        std::vector<int32_t> perm(static_cast<size_t>(borrowCount));
        WzMisc::RandomIndexTableSeed(perm.data(), borrowCount, uint64_t(int64_t(wrongSeed)));
        for (int32_t p : perm) {
            m_Wrong.push_back(borrowed->m_Wrong[size_t(p)]);
        }
    } else {
        m_Wrong.resize(static_cast<size_t>(wrongs));
        WzMisc::RandomIndexTableSeed(m_Wrong.data(), wrongs, uint64_t(int64_t(wrongSeed)));
    }
    int32_t turn = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t k = order[size_t(i)];
        correct[i] = k == 0 ? 1 : 0;
        // With order {2, 0, 1}, ByOrder deals wrong entries 1 and 0 around the correct word, while
        // InTurn deals 0 and 1.
        const int32_t w = k == 0 ? -1 : pick == BlankWrongPick::ByOrder ? k - 1 : turn++;
        if (k == 0) {
            words[i] = Correct();
        } else {
            words[i] = w < int32_t(m_Wrong.size()) ? Wrong(m_Wrong[size_t(w)]) : "";
        }
    }
}
