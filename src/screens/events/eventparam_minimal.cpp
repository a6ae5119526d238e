// eventparam_minimal.cpp -- the least of the event parameters
#include "screens/events/eventparam.h"

// Minimal: no event table yet.
void EventParam_Create() {}
// Minimal: see EventParam_Create.
void EventParam_Destroy() {}

namespace {
int32_t g_kind;
} // namespace

// Minimal: the event data's kind word is not built yet; a test sets it.
int32_t EventData_GetKind(const CEventData* data) { return data != nullptr ? g_kind : 0; }
// Minimal: test hook.
void EventData_SetStandInKind(int32_t kind) { g_kind = kind; }
