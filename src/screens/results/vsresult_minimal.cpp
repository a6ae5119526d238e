// vsresult_minimal.cpp -- the least of the versus-result screen the voice modules ask about
#include "screens/results/vsresult.h"

// Minimal: no versus-result screen exists yet.
int32_t VsResult_IsClosed() { return 1; }
