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
// The wall effect of a seat's answer table (-1: all four): type 1 correct, 2 wrong, 4 cleared.
void TableDspMgr_SetWallEffect(int32_t table, int32_t type, int32_t kind);
// Holds (1) or releases the tables' rank display; a seat's shown points.
void TableDspMgr_SetRankSleep(int32_t flag);
void TableDspMgr_SetPoint(int32_t seat, int32_t points);
