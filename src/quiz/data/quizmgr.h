// quizmgr.h -- CQuizMgr: question loading, quiz types, data-set lists
#pragma once

#include <cstdint>

// The current quiz sub-manager's answer to a query; -1 when there is none.
int32_t QuizMgr_SubQuery(int32_t command, int32_t a, int32_t b);

// Minimal: stands in for the current sub-manager's query operation (null: no sub-manager).
using QuizSubQueryFn = int32_t (*)(int32_t command, int32_t a, int32_t b);
void QuizMgr_SetSubQuery(QuizSubQueryFn fn);

class CQuizMgr;
class PnTask;

// The quiz manager task under the parent, or the existing one.
CQuizMgr* QuizMgr_Create(PnTask* parent);
// (Re)loads special genres, quiz packs and files, the news quiz and the random order table.
void QuizMgr_LoadData(CQuizMgr* mgr);

// Today's special-genre code (the date's entry of the special-genre table).
int32_t QuizMgr_GetSpGenreCode();

// The 64 data-set flags as a bit mask (0 without a quiz manager).
uint64_t QuizMgr_GetDataSetMask();
// The news quiz: count, number and version (-1 for a negative value; 0 without a quiz manager).
int32_t QuizMgr_GetNewsQuizCount();
int32_t QuizMgr_GetNewsQuizNum();
int32_t QuizMgr_GetNewsQuizVer();

// Minimal: the values the four getters answer until the quiz manager loads its data.
struct QuizMgrStandIn {
    uint64_t dataSetMask = 0;
    int32_t newsQuizCount = 0;
    int32_t newsQuizNum = 0;
    int32_t newsQuizVer = 0;
};
QuizMgrStandIn& QuizMgr_StandIn();
