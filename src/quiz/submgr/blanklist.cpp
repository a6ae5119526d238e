// blanklist.cpp -- the "|" lists of fill-in-the-blank choices and their seeded placement
#include "quiz/submgr/blanklist.h"

#include <vector>

#include "app/misc/random.h"

int32_t CBlankList::Split(const char* text)
{
    const int32_t fields = m_List.Split(text, '|');
    if (fields < kMinFields || fields > kMaxFields) {
        m_List.Clear();
        return 0;
    }
    return 1;
}

void CBlankList::Place(int32_t n, int32_t orderSeed, int32_t wrongSeed, BlankWrongPick pick, const char** words,
                       int32_t* correct)
{
    const int32_t wrongs = WrongCount();
    if (n < 1 || wrongs < 1 || n > wrongs + 1) {
        return;
    }
    std::vector<int32_t> order(static_cast<size_t>(n));
    std::vector<int32_t> wrong(static_cast<size_t>(wrongs));
    WzMisc::RandomIndexTableSeed(order.data(), n, uint64_t(int64_t(orderSeed)));
    WzMisc::RandomIndexTableSeed(wrong.data(), wrongs, uint64_t(int64_t(wrongSeed)));
    int32_t turn = 0;
    for (int32_t i = 0; i < n; i++) {
        const int32_t k = order[size_t(i)];
        correct[i] = k == 0 ? 1 : 0;
        if (k == 0) {
            words[i] = Correct();
        } else {
            words[i] = Wrong(wrong[size_t(pick == BlankWrongPick::ByOrder ? k - 1 : turn++)]);
        }
    }
}
