// pressorder.cpp -- the local order of presses (see pressorder.h)
#include "quiz/modes4p/pressorder.h"

// Ranks a press by counting the seats ahead of it instead of sorting, so one seat can be ranked
// alone. The other functions adjust that rank, find duplicate first places and limit resends.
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
        // With equal times, CPU seat 0 against humans 1 and 3 and CPU 2 gets rank 2: both humans
        // precede it, the later CPU does not.
        const bool tieBefore = sameKind ? j < me : m.cpu != 0;
        if (o.time < m.time || (o.time == m.time && tieBefore)) {
            rank++;
        }
    }
    return rank;
}

int32_t PressOrder_SkipHeld(const PressOrderSeat* seats, int32_t count, int32_t me, int32_t rank, int32_t* moves)
{
    // The scan restarts after each move, since a lower-numbered seat may hold the new rank.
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

int32_t PressOrder_Local(const PressOrderSeat* seats, int32_t count, int32_t me, int32_t skipHeld, int32_t* moves)
{
    const int32_t rank = PressOrder_Rank(seats, count, me);
    // A rank of -1 must not reach the skip: it would match seats holding none and be raised to 0.
    if (rank < 0 || !skipHeld) {
        return rank;
    }
    return PressOrder_SkipHeld(seats, count, me, rank, moves);
}

uint32_t PressOrder_ExtraFirsts(const PressOrderSeat* seats, int32_t count)
{
    uint32_t extra = 0;
    bool first = false;
    // The mask has 32 bits, so later indexes cannot be reported.
    for (int32_t i = 0; i < count && i < 32; i++) {
        if (seats[i].rank != 0) {
            continue;
        }
        if (first) {
            extra |= 1u << i;
        }
        first = true;
    }
    return extra;
}

bool PressOrder_ResendDue(float clock, int32_t* resends)
{
    if (resends == nullptr || clock < PRESSORDER_RESEND_FRAMES || *resends >= PRESSORDER_RESENDS) {
        return false;
    }
    ++*resends;
    return true;
}
