// booklog_minimal.cpp -- the least of the play log
#include "app/booklog.h"

// Minimal: no play-log object yet.
void BookLog_Create() {}
// Minimal: see BookLog_Create.
void BookLog_Delete() {}
