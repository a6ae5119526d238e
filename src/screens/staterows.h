// staterows.h -- a table of rows for a thing that is no task and keeps its state and the state's
// frames itself (a display inside a screen's task, a record its owner steps), its frames counted
// before its step
//
//   // the state's frames counted (FrameTimer_GetFrameDelta), then:
//   RunStateRow(this, kRows, m_iState, m_fStateTime, m_pRunning);
//
// The row of the state runs its step; then, unless the step changed the state, once more than the
// row's frames have passed (never for a row of 0 frames, nor for one whose state after is itself),
// its leave and the state after, its frames from 0. A step reads the row it runs in (running) for
// its frames (StateRowOver) and goes on to the row's state after (StateRowOn); a change made
// elsewhere (a command, a touch) runs no leave.
#pragma once

#include <cstddef>
#include <cstdint>

#include "screens/screentask.h"

// More than the row's frames have passed (none without a row).
template <class T>
bool StateRowOver(const ScreenPhase<T>* row, float frames)
{
    return row != nullptr && row->frames > 0.0f && frames > row->frames;
}

// On to the row's state after, its leave first.
template <class T>
void StateRowOn(T* owner, const ScreenPhase<T>* row, int32_t& state, float& frames)
{
    if (row->leave != nullptr) {
        (owner->*(row->leave))();
    }
    state = row->next;
    frames = 0.0f;
}

// The row of the state, once a frame; `running` is that row while its step runs (null after).
template <class T, size_t N>
void RunStateRow(T* owner, const ScreenPhase<T> (&rows)[N], int32_t& state, float& frames,
                 const ScreenPhase<T>*& running)
{
    const ScreenPhase<T>* row = FindPhaseRow(rows, state);
    if (row == nullptr) {
        return;
    }
    running = row;
    if (row->step != nullptr) {
        (owner->*(row->step))();
    }
    running = nullptr;
    if (state == row->phase && row->next != row->phase && StateRowOver(row, frames)) {
        StateRowOn(owner, row, state, frames);
    }
}
