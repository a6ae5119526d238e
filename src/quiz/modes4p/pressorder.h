// pressorder.h -- the local order of presses among the seats of a four-player or doubles quiz
//
// When the answer-order keeper cannot be asked (a tutorial, every other cabinet dropped, a remote
// human whose confirmed rank is still on its way) each cabinet orders the presses itself, and every
// cabinet must come to the same order from the same times: earlier first; on equal times a human
// before a CPU, then the lower member number.
#pragma once

#include <cstdint>

struct PressOrderSeat {
    int32_t time = -1; // press time in 1/100 s; negative: no press
    int32_t cpu = 0;   // played by the CPU
    int32_t rank = -1; // the rank the seat already holds (-1 none)
};

// The number of other seats among seats[0..count) that pressed before seats[me]; -1 when seats[me]
// has not pressed. The seat's index is its member number.
int32_t PressOrder_Rank(const PressOrderSeat* seats, int32_t count, int32_t me);

// Moves `rank` past the ranks other seats already hold, up to 3 (the last place); *moves (when
// given) counts the steps, which mean two cabinets disagreed about an order.
int32_t PressOrder_SkipHeld(const PressOrderSeat* seats, int32_t count, int32_t me, int32_t rank, int32_t* moves);
