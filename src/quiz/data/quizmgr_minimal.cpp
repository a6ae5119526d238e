// quizmgr_minimal.cpp -- the least of the quiz manager's creation and loading
#include "quiz/data/quizmgr.h"

// Minimal: no quiz manager task yet.
CQuizMgr* QuizMgr_Create(PnTask*) { return nullptr; }
// Minimal: no quiz data to load yet.
void QuizMgr_LoadData(CQuizMgr*) {}
// Minimal: no special-genre table yet.
int32_t QuizMgr_GetSpGenreCode() { return 0; }
