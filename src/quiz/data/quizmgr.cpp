// quizmgr.cpp -- CQuizMgr: question loading, quiz types, data-set lists
#include "quiz/data/quizmgr.h"

namespace {
QuizSubQueryFn g_subQuery;
}

// Minimal: the installed stand-in answers, else -1 as without a sub-manager.
int32_t QuizMgr_SubQuery(int32_t command, int32_t a, int32_t b)
{
    return g_subQuery != nullptr ? g_subQuery(command, a, b) : -1;
}

// Minimal: installs the stand-in sub-manager's query operation.
void QuizMgr_SetSubQuery(QuizSubQueryFn fn) { g_subQuery = fn; }
