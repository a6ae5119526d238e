// localevent.h -- the local-event control as the rest of the game reaches it
#pragma once

#include <cstdint>

struct LocalEventRecord;

// Non-zero (and the event's record) while a local event is selected and active.
int32_t LocalEventCtrl_GetActiveEvent(const LocalEventRecord** record = nullptr);
void LocalEventCtrl_SetActive(int32_t active);
