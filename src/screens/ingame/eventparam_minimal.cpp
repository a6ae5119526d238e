// eventparam_minimal.cpp -- the least of the event parameters
#include "screens/ingame/eventparam.h"

#include "screens/ingame/standins.h"

// Minimal: no event table yet.
void EventParam_Create() {}
// Minimal: see EventParam_Create.
void EventParam_Destroy() {}

// Minimal: no event data yet.
const int32_t* EventData_GetAreaWeights(int32_t) { return nullptr; }
// Minimal: no event yet: no condition holds.
void EventEntry_Conditions(CPlayerData*, int32_t out[7])
{
    for (int32_t i = 0; i < 7; ++i) {
        out[i] = 0;
    }
}
// Minimal: no event parameters yet.
int32_t EventParam_GetFirstWord() { return StandIn_Answer("EventParam_GetFirstWord", 0); }
// Minimal: no event parameters yet.
int32_t EventParam_GetCurrentEntry() { return StandIn_Answer("EventParam_GetCurrentEntry", 0); }
namespace {
int32_t g_kind;
} // namespace

// Minimal: the event data's kind word is not built yet; a test sets it.
int32_t EventData_GetKind(const CEventData* data) { return data != nullptr ? g_kind : 0; }
// Minimal: test hook.
void EventData_SetStandInKind(int32_t kind) { g_kind = kind; }

namespace {
CEventParam* g_event = nullptr;
} // namespace

// Minimal: no delivered pictures yet; the stand-in record's own.
HyTexture* CEventParam::GetEventTexture(CEventParam* record, int32_t picture)
{
    return record != nullptr && picture >= 0 && picture < 5 ? record->m_pPictures[picture] : nullptr;
}
// Minimal: no event list yet; the test's event.
CEventParam* EventParam_GetCurrentEvent() { return g_event; }
// Minimal: no event list to read yet; the test's event stays.
void EventParamMgr_Reload() {}
// Minimal: test hook.
void EventParam_SetStandInEvent(CEventParam* event) { g_event = event; }
