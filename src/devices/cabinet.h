// cabinet.h -- the touch panel, the IC-card reader and the button lamps as the mode controller and
// the frame call them
#pragma once

#include <cstdint>

#include "devices/iccardmgr.h" // IcCardMgr_RequestUnlock

class PnTask;

void TouchPanel_Create(PnTask* parent);
// Per-frame poll of the serial panel, from the end of the frame.
void TouchPanel_Poll();

// Creates the card manager task and opens the reader: 1; 0 on the LIVE cabinet or with one there.
int32_t IcCardMgr_Create(PnTask* parent);
// 3 without manager, 2 while the card module is busy, 0 card locked and read, 1 otherwise.
int32_t IcCardMgr_GetLockState();

void Lamp_Create(PnTask* parent);
// Stops blinking and turns the lamps off.
void Lamp_Stop();
