// answertable_testing.h -- what tests read of the answer tables: the manager and a seat's table
#pragma once

#include "screens/widgets/answertable.h"
#include "screens/widgets/internal/answertableobj.h"

// The seat's table, null without manager or table.
inline CAnswerTable* AnswerTable_Of(int32_t seat)
{
    TableDspMgr* m = TableDspMgr_Get();
    return m != nullptr ? m->Table(seat) : nullptr;
}
