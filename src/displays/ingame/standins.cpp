// standins.cpp -- the stand-ins' report and answer hooks
#include "displays/ingame/standins.h"

namespace {
StandInHook g_hook = nullptr;
StandInAnswerHook g_answers = nullptr;
} // namespace

StandInHook StandIn_SetHook(StandInHook hook)
{
    const StandInHook old = g_hook;
    g_hook = hook;
    return old;
}

void StandIn_Report(const char* fn, int32_t a, int32_t b, int32_t c)
{
    if (g_hook != nullptr) {
        g_hook(StandInCall{fn, a, b, c});
    }
}

StandInAnswerHook StandIn_SetAnswers(StandInAnswerHook answers)
{
    const StandInAnswerHook old = g_answers;
    g_answers = answers;
    return old;
}

int32_t StandIn_Answer(const char* fn, int32_t neutral, int32_t a, int32_t b, int32_t c)
{
    int32_t value = neutral;
    // What the hook wrote counts only when it returns true: with neutral 0, a hook that writes 5
    // and returns false still gives 0.
    if (g_answers != nullptr && g_answers(StandInCall{fn, a, b, c}, &value)) {
        return value;
    }
    return neutral;
}
