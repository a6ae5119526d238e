// pressorder.cpp -- the local order of presses (see pressorder.h)
#include "quiz/modes4p/pressorder.h"

int32_t PressOrder_Rank(const PressOrderSeat* seats, int32_t count, int32_t me)
{
    const PressOrderSeat& m = seats[me];
    if (m.time < 0) {
        return -1;
    }
    int32_t rank = 0;
    for (int32_t j = 0; j < count; j++) {
        const PressOrderSeat& o = seats[j];
        if (j == me || o.time < 0) {
            continue;
        }
        const bool sameKind = (o.cpu != 0) == (m.cpu != 0);
        const bool tieBefore = sameKind ? j < me : m.cpu != 0;
        if (o.time < m.time || (o.time == m.time && tieBefore)) {
            rank++;
        }
    }
    return rank;
}

int32_t PressOrder_SkipHeld(const PressOrderSeat* seats, int32_t count, int32_t me, int32_t rank, int32_t* moves)
{
    for (bool moved = true; moved && rank < 3;) {
        moved = false;
        for (int32_t j = 0; j < count; j++) {
            if (j != me && seats[j].rank == rank) {
                rank++;
                moved = true;
                if (moves != nullptr) {
                    ++*moves;
                }
                break;
            }
        }
    }
    return rank;
}
