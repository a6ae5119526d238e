// events_testing.h -- tests: an event list of ready records without reading any file
#pragma once

#include <cstdio>

#include "game/events/eventparam.h"

namespace eventtest {

// The list (created when missing) holds n fresh records: record i is named "ev<i>", has list id and
// id 100 + i, starts on day 1 and is open all day every day, in every shop.
inline CEventParam* MakeList(int32_t n)
{
    CEventParamMgr* m = EventParamMgr_Create();
    m->DestroyRecords();
    m->m_pRecords = new CEventParam[size_t(n)];
    m->m_iCount = n;
    for (int32_t i = 0; i < n; ++i) {
        CEventParam& e = m->m_pRecords[i];
        snprintf(e.m_szName, sizeof e.m_szName, "ev%d", i);
        e.m_iListId = e.m_Conf.id = 100 + i;
        e.m_iState = CEventParam::READY;
        e.m_Conf.start = 1;
        e.m_Conf.end = 99991231;
        e.m_Conf.entryFrom = 0;
        e.m_Conf.entryTo = 9999;
    }
    return m->m_pRecords;
}

// No list at all, as before start-up.
inline void DropList() { EventParamMgr_Finalize(); }

} // namespace eventtest
