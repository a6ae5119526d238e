// event_list_fuzz.cpp -- libFuzzer target: any event35.ini as the delivered event list (the read, a
// reread of the same version, the choice over the records it made)
#include <cstdint>
#include <string>

#include "fuzz/fuzz_support.h"
#include "game/events/eventparam.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    WzFuzzSetup();
    WzFuzzWriteFile(EVENT_LIST_PATH, data, size);
    EventParamMgr_Create();
    EventParamMgr_Reload();
    EventParamMgr_Reload();
    EventParamMgr_GetCurrentEvent();
    EventParamMgr_GetNewestEvent();
    CEventParamMgr* m = EventParamMgr_Get();
    for (int32_t i = 0; m->m_pRecords != nullptr && i < m->m_iCount; ++i) {
        volatile char c = m->m_pRecords[i].m_szName[sizeof m->m_pRecords[i].m_szName - 1];
        (void)c;
        EventParamMgr_FindEvent(m->m_pRecords[i].m_iListId);
    }
    EventParamMgr_Finalize();
    return 0;
}

WZ_FUZZ_SEEDS
{
    WzFuzzSeed("event35.ini", "[Status]\nversion = 3\n[EventParam]\ntype = 0 3 0\n"
                              "0 = 1 2 tower 100\n1 = 0 0 toolongnameoftheevent 65535\n2 = 0 0 bad 63\n");
    WzFuzzSeed("noversion.ini", "[EventParam]\ntype = 0 1 0\n0 = 1 2 ev 100\n");
}
