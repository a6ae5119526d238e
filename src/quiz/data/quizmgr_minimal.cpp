// quizmgr_minimal.cpp -- the least of the quiz manager's creation and loading
#include "quiz/data/quizmgr.h"

// Minimal: no quiz manager task yet.
CQuizMgr* QuizMgr_Create(PnTask*) { return nullptr; }
// Minimal: no quiz data to load yet.
void QuizMgr_LoadData(CQuizMgr*) {}
// Minimal: no special-genre table yet.
int32_t QuizMgr_GetSpGenreCode() { return 0; }

namespace {
QuizMgrStandIn g_standIn;
int32_t NotNegative(int32_t v) { return v < 0 ? -1 : v; }
} // namespace

// Minimal: tests set the values.
QuizMgrStandIn& QuizMgr_StandIn() { return g_standIn; }
// Minimal: see QuizMgr_StandIn.
uint64_t QuizMgr_GetDataSetMask() { return g_standIn.dataSetMask; }
// Minimal: see QuizMgr_StandIn.
int32_t QuizMgr_GetNewsQuizCount() { return g_standIn.newsQuizCount; }
// Minimal: see QuizMgr_StandIn.
int32_t QuizMgr_GetNewsQuizNum() { return NotNegative(g_standIn.newsQuizNum); }
// Minimal: see QuizMgr_StandIn.
int32_t QuizMgr_GetNewsQuizVer() { return NotNegative(g_standIn.newsQuizVer); }
