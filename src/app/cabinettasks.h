// cabinettasks.h -- the cabinet's resident tasks under the mode controller: daily reboot
// scheduler, closing time and credit
#pragma once

class PnTask;

void RebootScheduler_Create(PnTask* parent);
void CloseTime_Create(PnTask* parent);
void Credit_Create(PnTask* parent);
// Per-tick credit work, from the I/O gate.
void Credit_Update();
