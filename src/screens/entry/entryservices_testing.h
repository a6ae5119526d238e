// entryservices_testing.h -- what the least forms of entryservices.h kept, for the entry screens'
// tests (set before a screen reads them, read after it wrote them; Reset for a clean start)
#pragma once

#include <cstdint>

struct EntryLeastState {
    int32_t eventStamp = 0, eventStampsUsed = 0;
    int32_t national = 0, eventPlay = 0, eventModeFlag = 0;
};
EntryLeastState& EntryLeast();
inline void EntryLeast_Reset() { EntryLeast() = EntryLeastState{}; }
