// modetv.h -- the mode TV monitor, the answer-table display and the touch-reaction table, as the game flow drives them
#pragma once

#include <cstdint>

class PnTask;

void ModeTV_Create(PnTask* parent);
void ModeTV_SetMode(int32_t mode);
int32_t ModeTV_GetMode();
int32_t ModeTV_IsIdle();
void ModeTV_Delete();
void TableDspMgr_Create(PnTask* parent);
void TableDspMgr_Delete();
void TouchAct_ReloadTable(int32_t always);
