// charatouch.cpp -- the character touch's switches: kept in one record the touch task owns while it
// exists, so that the quiz and the quiz screen set them without calling up to the task
#include "displays/widgets/charatouch.h"

namespace {
CharaTouchState g_state;

bool Pos(int32_t pos) { return g_state.exists && pos >= 0 && pos < 4; }
} // namespace

CharaTouchState* CharaTouch_State() { return &g_state; }

void CharaTouch_SetSeatBlock(int32_t pos, int32_t flag)
{
    if (Pos(pos)) {
        g_state.seatBlock[pos] = flag;
    }
}

void CharaTouch_SetSeatTimer(int32_t pos, int32_t flag, float frames)
{
    if (Pos(pos)) {
        g_state.seatFlag[pos] = flag;
        g_state.seatCountdown[pos] = frames;
    }
}

void CharaTouch_SetMode(int32_t mode, int32_t exceptionOff)
{
    if (g_state.exists) {
        g_state.mode = mode;
        g_state.modeExceptionOff = exceptionOff;
    }
}

void CharaTouch_SetSeatEnable(int32_t pos, int32_t on) { CharaTouch_SetSeatBlock(pos, on != 0 ? 0 : 1); }

void CharaTouch_ClearSeats()
{
    if (g_state.exists) {
        for (int32_t& b : g_state.seatBlock) {
            b = 0;
        }
        g_state.mode = 0;
    }
}

void CharaTouch_SetReactionMode(int32_t mode)
{
    if (g_state.exists) {
        g_state.pairMode = mode;
    }
}

void CharaTouch_SetEnable(int32_t flag)
{
    if (g_state.exists) {
        g_state.enabled = flag;
    }
}

void CharaTouch_SetOtherEnable(int32_t flag)
{
    if (g_state.exists) {
        g_state.othersEnabled = flag;
    }
}

void CharaTouch_SetOption(int32_t flag)
{
    if (g_state.exists) {
        g_state.option = flag;
    }
}
