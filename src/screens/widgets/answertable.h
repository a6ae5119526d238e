// answertable.h -- the answer tables of a one-against-one VS, as the match manager reaches them
#pragma once

#include <cstdint>

#include "screens/widgets/tabledsp.h" // TableDspMgr_DeleteTables

void TableDspMgr_NewTables(int32_t a, int32_t b);
int32_t TableDspMgr_IsReady();
void TableDspMgr_SetScore(int32_t seat, int32_t score);
