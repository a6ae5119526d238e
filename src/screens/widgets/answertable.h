// answertable.h -- the answer tables of a one-against-one VS, as the match manager reaches them
#pragma once

#include <cstdint>

#include "screens/widgets/tabledsp.h" // TableDspMgr_DeleteTables

void TableDspMgr_NewTables(int32_t a, int32_t b);
int32_t TableDspMgr_IsReady();
void TableDspMgr_SetScore(int32_t seat, int32_t score);
// The four-player tables by seat (display position): round points (with the gain and its
// effect), the life figure (the point figure: TableDspMgr_SetPoint), the pair score; the round's
// change.
void TableDspMgr_SetRoundPoint(int32_t seat, int32_t value);
void TableDspMgr_AddRoundPoint(int32_t seat, int32_t value, int32_t diff, int32_t effect);
void TableDspMgr_SetLife(int32_t seat, int32_t value);
void TableDspMgr_SetPairScore(int32_t seat, int32_t value);
void TableDspMgr_RoundChange();
