// cabinet_minimal.cpp -- the least of the touch panel, card reader and lamps
#include "devices/cabinet.h"

// Minimal: no touch-panel manager yet.
void TouchPanel_Create(PnTask*) {}
// Minimal: see TouchPanel_Create.
void TouchPanel_Poll() {}

// Minimal: no lamp task yet.
void Lamp_Create(PnTask*) {}
// Minimal: see Lamp_Create.
void Lamp_Stop() {}
