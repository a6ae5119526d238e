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

// PressOrder_Rank, then (with skipHeld, outside a tutorial) moved past the ranks others already
// hold; *moves as for PressOrder_SkipHeld.
int32_t PressOrder_Local(const PressOrderSeat* seats, int32_t count, int32_t me, int32_t skipHeld, int32_t* moves);

// Two cabinets both granted the first place: with seats[0..count) in display-position order, the
// mask of the indexes that must give rank 0 up (the first of them keeps it); 0 when at most one
// holds it.
uint32_t PressOrder_ExtraFirsts(const PressOrderSeat* seats, int32_t count);

// The own (or a CPU seat's) press and the keeper's confirmation: asked from 60 frames after the
// press, sent again every 240 frames without an answer, at most twice; 600 frames without one is
// network trouble.
constexpr float PRESSORDER_QUERY_FRAMES = 60.0f;
constexpr float PRESSORDER_RESEND_FRAMES = 240.0f;
constexpr int32_t PRESSORDER_RESENDS = 2;
constexpr float PRESSORDER_LIMIT_FRAMES = 600.0f;

// True (and *resends counted) when a press still unconfirmed after `clock` frames since it was
// last sent is due to go again; the caller restarts its clock.
bool PressOrder_ResendDue(float clock, int32_t* resends);
