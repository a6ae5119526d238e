// charatouch.h -- the touch reactions of the seats' characters, as the quiz manager blocks them
#pragma once

#include <cstdint>

// Blocks (flag 1) or allows (flag 0) touching the character of a seat position 0-3.
void CharaTouch_SetSeatBlock(int32_t pos, int32_t flag);

// Test hook of the stand-in: each call is handed to the hook (null: none).
using CharaTouchHook = void (*)(int32_t pos, int32_t flag);
void CharaTouch_SetTestHook(CharaTouchHook hook);

// A seat 0-3's reaction flag and its countdown in frames.
void CharaTouch_SetSeatTimer(int32_t seat, int32_t flag, float frames);
// Test hook of the stand-in: each timer call is handed to the hook (null: none).
using CharaTouchTimerHook = void (*)(int32_t seat, int32_t flag, float frames);
void CharaTouch_SetTimerHook(CharaTouchTimerHook hook);

// The touch mode word (0 off, 1 on while players answer) and its parameter.
void CharaTouch_SetMode(int32_t mode, const void* parameter);
// Enables (on) or disables touching the character of a position 0-3: the block flag's opposite.
void CharaTouch_SetSeatEnable(int32_t pos, int32_t on);
// Disables all four seats and clears the touch mode.
void CharaTouch_ClearSeats();
// The pair reaction mode word of a doubles match (1: any new touch starts the pair reaction).
void CharaTouch_SetReactionMode(int32_t mode);
class PnTask;
// The character-touch task of a four-player match, and its switch (0 blocks all four seats, 1
// allows them again).
void CharaTouch_Create(PnTask* parent);
void CharaTouch_SetEnable(int32_t flag);
void CharaTouch_Delete();
