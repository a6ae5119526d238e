// charatouch.h -- the character touch's switches as the quiz modes, the quiz screen and the genre
// select set them: seats blocked, seat flags with their countdowns, the announcement modes, the
// doubles pair mode, the result option; the task itself (quiz/game/charatouchtask.h) reads them
//
// Every function does nothing without the task. Positions are display positions 0-3 (0 = own).
#pragma once

#include <cstdint>

// The switches and timers of the character touch, the task's members.
struct CharaTouchState {
    int32_t exists;
    int32_t enabled;
    int32_t othersEnabled;
    int32_t mode;
    int32_t modeExceptionOff;
    int32_t option;
    int32_t seatBlock[4];
    int32_t seatFlag[4];
    float seatCountdown[4];
    float touchTimer;
    float cooldown[4];
    int32_t pairMode;
    int32_t optedOut;
    float optOutHold;
};
CharaTouchState* CharaTouch_State();

// Blocks (flag 1) or allows (flag 0) touching the avatar of a position 0-3.
void CharaTouch_SetSeatBlock(int32_t pos, int32_t flag);
// A position 0-3's seat flag and its countdown in frames.
void CharaTouch_SetSeatTimer(int32_t pos, int32_t flag, float frames);
// Mode non-zero: announcements are ignored but the doubles partner's (unless exceptionOff).
void CharaTouch_SetMode(int32_t mode, int32_t exceptionOff);
// Enables (on) or disables touching the avatar of a position 0-3: the block flag's opposite.
void CharaTouch_SetSeatEnable(int32_t pos, int32_t on);
// All four seat blocks and the mode back to 0.
void CharaTouch_ClearSeats();
// Doubles: any new touch starts the pair reaction.
void CharaTouch_SetReactionMode(int32_t mode);
void CharaTouch_SetEnable(int32_t flag);
void CharaTouch_SetOtherEnable(int32_t flag);
void CharaTouch_SetOption(int32_t flag);
