// tutorial_minimal.cpp -- the least of the tutorial screens the voice modules ask about
#include "screens/flow/tutorial.h"

// Minimal: no tutorial screen exists yet.
int32_t Tutorial_IsRunning() { return 0; }
