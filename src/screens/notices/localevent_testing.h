// localevent_testing.h -- the local events for tests that need an event selected without writing
// localevent35.ini
#pragma once

#include <cstdint>

#include "screens/notices/localevent.h"

// Reads the settings from a text in the file's form (null: the file), creating the controller
// when there is none, then takes the selection as a reload does.
void LocalEventCtrl_ReadText(const char* text);

// One four-player event (Type 0) and one in-store event (Type 1); selects number 1 of list 0 or 1
// (on) or 0 (off) there.
inline void LocalEventTest_Select(int32_t list, int32_t on)
{
    if (LocalEventCtrl_GetEventCount() == 0) {
        LocalEventCtrl_ReadText("[Event00]\nType=0\nId=1\n[Event01]\nType=1\nId=2\n");
    }
    (list == 0 ? LocalEventCtrl_SetEventNo : LocalEventCtrl_SetStoreEventNo)(on != 0 ? 1 : 0);
}
