// bonuschance_testing.h -- the bonus lottery as the result tests hold it (tests only): its
// parameters made without lottery files, the thresholds the test sets, draws of one money amount
// and prizes put in the ring as a draw leaves them
#pragma once

#include <cstring>
#include <vector>

#include "screens/items/bonuschance.h"

namespace bonuschancetest {

class Lottery {
public:
    // Whatever lottery files the test's folders hold are put aside: no thresholds, and every
    // draw is the preset money prize (100) until DrawMoney sets a list.
    Lottery()
    {
        BonusChance_DeleteParam();
        BonusChance_CreateParam();
        P().m_ConditionList.count = 0;
        P().m_iFirstCount = 0;
    }
    ~Lottery() { BonusChance_DeleteParam(); }
    Lottery(const Lottery&) = delete;
    Lottery& operator=(const Lottery&) = delete;

    CBonusChanceParam& P() { return *BonusChance_GetParam(); }
    BonusChanceResultRing& Ring() { return *P().m_pResultRing; }
    void Thresholds(const std::vector<int32_t>& money)
    {
        BonusChanceConditionList& l = P().m_ConditionList;
        l.count = int32_t(money.size());
        for (size_t i = 0; i < money.size(); ++i) {
            l.money[i] = money[i];
        }
    }
    // Every draw but a super chance's: money of that amount (one list of one money entry, the
    // amount in every League row and column).
    void DrawMoney(int32_t amount)
    {
        CBonusChanceParam& p = P();
        p.m_iFirstCount = 1;
        p.m_First[0] = {1, 1, 1, 1, 0};
        p.m_Lists[0].count = 1;
        p.m_Lists[0].entries[0] = {BONUSCHANCE_MONEY, 0, 0, 1, 1, 1, 1, 1, 0, 0};
        for (auto& row : p.m_Money) {
            for (int32_t& v : row) {
                v = amount;
            }
        }
    }
    // A result waiting in the ring (not granted), as a threshold chance leaves it.
    void Pending(int32_t threshold, int32_t type, int32_t amount)
    {
        BonusChanceResult r{};
        r.entry.type = type;
        r.entry.amount = amount;
        r.threshold = threshold;
        Ring().Add(&r, 0);
    }
};

} // namespace bonuschancetest
