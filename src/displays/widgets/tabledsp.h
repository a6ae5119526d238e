// tabledsp.h -- the four answer tables as the quiz screen's 3D displays and the four-player
// quizzes ask them: in which draw layer, drawn now, deleted; wall effects, rank sleep, lives
#pragma once

#include <cstdint>

// The table's draw layer (49 unless set; the split views draw the rival's in 7); -1 without table.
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
// Seat 0-3 or -1 (all four): type 1 circle, 2 cross, 3 drop-out, 4 circle and cross; kind 0
// flash, 1 stays, 2 goes, 3 hidden.
void TableDspMgr_SetWallEffect(int32_t seat, int32_t type, int32_t kind);
// While set the tables stop taking their ranks from the match manager.
void TableDspMgr_SetRankSleep(int32_t flag);
// The survival lives of a seat, animated to the new count.
void TableDspMgr_SetPoint(int32_t seat, int32_t lives);
// Every survival table that is not holding plays the loss on its last n lit lives.
void TableDspMgr_PlayLifeLoss(int32_t n);
// The display queue's name for a seat in danger: its table holds its lives (TableDspMgr_HoldLives).
void TableDspMgr_SetLifeOut(int32_t member);
void TableDspMgr_SetDropOut(int32_t seat);
