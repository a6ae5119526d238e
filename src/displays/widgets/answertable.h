// answertable.h -- the answer-table display manager: the up to four seats' podiums with their
// monitors, scores, ranks, round-point stars, pair totals, survival lives and wall effects, as the
// match managers, the quiz modes, the display handlers and the tutorial drive them
//
// A seat is a party member number 0-3; every function does nothing (or answers 0, null, or as
// said) without the manager or without a table on the seat.
#pragma once

#include <cstdint>

#include "displays/widgets/tabledsp.h"

class PnTask;
struct jbMatrix;

void new_TableDspMgr(PnTask* parent);
void delete_TableDspMgr();
// Before a play: the display mode back to 0, and a doubles match at its round's end keeps the
// final page.
void TableDspMgr_PrepareForGame();
// kind 0 two-player (own and rival seat only), 1 four-player, 2 survival (count = lives), 3 doubles.
void TableDspMgr_NewTables(int32_t kind, int32_t count);
void TableDspMgr_NewTables_TEST(int32_t kind, int32_t main, int32_t mark, int32_t back, int32_t mainBoard,
                                int32_t backBoard);
// The tables of the last TableDspMgr_NewTables made again (nothing before one): a player's
// four-player tutorial puts its own in their place for its lesson, with no monitors, no names and
// no parts of the players, and gives the match's back at its end.
void TableDspMgr_RestoreMatchTables();
// 1 without a manager or once every table has loaded.
int32_t TableDspMgr_IsReady();
void TableDspMgr_SetScore(int32_t seat, int32_t score);
void TableDspMgr_SetRank(int32_t seat, int32_t rank);
// Round points (clamped to -99..99), at once or counted in by the add sequence.
void TableDspMgr_SetRoundPoint(int32_t seat, int32_t value);
void TableDspMgr_AddRoundPoint(int32_t seat, int32_t total, int32_t added, int32_t bonus);
void TableDspMgr_SetPairScore(int32_t seat, int32_t value);
// The survival lives: animated to the count, or set at once.
void TableDspMgr_InitPoint(int32_t seat, int32_t lives);
void TableDspMgr_HoldLives(int32_t seat);
void TableDspMgr_PlayLifeFull(int32_t seat);
void TableDspMgr_ResetMonitorPage();
void TableDspMgr_SetLightSet(int32_t set);
void TableDspMgr_SetOverlayHidden(int32_t seat, int32_t flag);
// The table's model matrix of its last draw, null without table.
const jbMatrix* TableDspMgr_GetTableMatrix(int32_t seat);
void TableDspMgr_EndRound(int32_t value);
void TableDspMgr_NotifyQuiz();
void TableDspMgr_NotifySeat(int32_t seat);
