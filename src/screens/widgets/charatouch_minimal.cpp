// charatouch_minimal.cpp -- the least of the character touch reactions
#include "screens/widgets/charatouch.h"

#include "screens/ingame/standins.h"

namespace {
CharaTouchHook g_hook;
CharaTouchTimerHook g_timerHook;
} // namespace

// Minimal: no touch reactions yet; the call goes to the test hook only.
void CharaTouch_SetSeatBlock(int32_t pos, int32_t flag)
{
    if (g_hook != nullptr) {
        g_hook(pos, flag);
    }
}
// Minimal: test hook.
void CharaTouch_SetTestHook(CharaTouchHook hook) { g_hook = hook; }
// Minimal: no reactions yet; the call goes to the test hook only.
void CharaTouch_SetSeatTimer(int32_t seat, int32_t flag, float frames)
{
    StandIn_Report("CharaTouch_SetSeatTimer", seat, flag, int32_t(frames));
    if (g_timerHook != nullptr) {
        g_timerHook(seat, flag, frames);
    }
}
// Minimal: test hook.
void CharaTouch_SetTimerHook(CharaTouchTimerHook hook) { g_timerHook = hook; }

// Minimal: recorded.
void CharaTouch_SetMode(int32_t mode, const void*) { StandIn_Report("CharaTouch_SetMode", mode); }
// The enable is the block flag's opposite.
void CharaTouch_SetSeatEnable(int32_t pos, int32_t on)
{
    if (pos >= 0 && pos < 4) {
        CharaTouch_SetSeatBlock(pos, on != 0 ? 0 : 1);
    }
}
// Minimal: the seats blocked; recorded.
void CharaTouch_ClearSeats()
{
    for (int32_t pos = 0; pos < 4; pos++) {
        CharaTouch_SetSeatBlock(pos, 1);
    }
    StandIn_Report("CharaTouch_ClearSeats");
}
// Minimal: nothing of its own yet.
// Minimal: no pair reaction yet; the call is reported.
void CharaTouch_SetReactionMode(int32_t mode) { StandIn_Report("CharaTouch_SetReactionMode", mode); }

void CharaTouch_Create(PnTask*) {}
// Minimal: the switch is every seat's block flag's opposite, so that a later enable lifts what a
// disable blocked.
void CharaTouch_SetEnable(int32_t flag)
{
    for (int32_t pos = 0; pos < 4; pos++) {
        CharaTouch_SetSeatBlock(pos, flag != 0 ? 0 : 1);
    }
}
// Minimal: nothing of its own yet.
void CharaTouch_Delete() {}
