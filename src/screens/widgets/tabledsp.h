// tabledsp.h -- the four answer tables as the quiz screen's 3D displays and the four-player
// quizzes ask them: hidden, in which draw layer, drawn now, deleted; wall effects, rank and points
#pragma once

#include <cstdint>

// Member 0-4's table draws nothing while hidden.
void TableDspMgr_SetHidden(int32_t member, int32_t flag);
// The table's draw layer (49 unless set; the split views draw the rival's in 7).
void TableDspMgr_SetDrawLayer(int32_t seat, int32_t layer);
int32_t TableDspMgr_GetDrawLayer(int32_t seat);
// The four tables drawn now, seat by seat, each in its layer.
void TableDspMgr_DrawTables();
// While set, the seat's table draws with the cut-in placement (into a cut-in shot); seats outside
// 0-3 are ignored.
void TableDspMgr_SetCutInMode(int32_t seat, int32_t flag);
// The display-mode word every table reads (the qualifying-result cameras set 3 while they run).
void TableDspMgr_SetDisplayMode(int32_t mode);
void TableDspMgr_DeleteTables();
// The wall effect of a seat's answer table (-1: all four): type 1 correct, 2 wrong, 4 cleared.
void TableDspMgr_SetWallEffect(int32_t table, int32_t type, int32_t kind);
// Holds (1) or releases the tables' rank display; a seat's shown points.
void TableDspMgr_SetRankSleep(int32_t flag);
void TableDspMgr_SetPoint(int32_t seat, int32_t points);
// The survival battle's life marks: the last n marks of every table showing them lose theirs; a
// table's marks jump to "out"; a table dropped out.
void TableDspMgr_PlayLifeLoss(int32_t n);
void TableDspMgr_SetLifeOut(int32_t member);
void TableDspMgr_SetDropOut(int32_t member);
