// answertable.h -- the answer tables of a one-against-one VS, as the match manager reaches them
#pragma once

#include <cstdint>


void TableDspMgr_NewTables(int32_t a, int32_t b);
void TableDspMgr_DeleteTables();
int32_t TableDspMgr_IsReady();
void TableDspMgr_SetScore(int32_t seat, int32_t score);
