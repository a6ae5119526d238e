// cabinettasks_minimal.cpp -- the least of the reboot scheduler, closing time and credit tasks
#include "app/cabinettasks.h"

// Minimal: no scheduler yet; the cabinet never reboots by itself.
void RebootScheduler_Create(PnTask*) {}
// Minimal: no closing time yet.
void CloseTime_Create(PnTask*) {}
// Minimal: no credit task yet.
void Credit_Create(PnTask*) {}
// Minimal: see Credit_Create.
void Credit_Update() {}
