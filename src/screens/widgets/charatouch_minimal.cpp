// charatouch_minimal.cpp -- the least of the character touch reactions
#include "screens/widgets/charatouch.h"

namespace {
CharaTouchHook g_hook;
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
