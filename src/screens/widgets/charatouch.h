// charatouch.h -- the touch reactions of the seats' characters, as the quiz manager blocks them
#pragma once

#include <cstdint>

// Blocks (flag 1) or allows (flag 0) touching the character of a seat position 0-3.
void CharaTouch_SetSeatBlock(int32_t pos, int32_t flag);

// Test hook of the stand-in: each call is handed to the hook (null: none).
using CharaTouchHook = void (*)(int32_t pos, int32_t flag);
void CharaTouch_SetTestHook(CharaTouchHook hook);
