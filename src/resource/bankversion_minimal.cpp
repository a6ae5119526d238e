// bankversion_minimal.cpp -- the least of the data banks' version text
#include "resource/databank.h"

// Minimal: the banks carry no version text yet.
const char* DataBank_GetVersionText() { return nullptr; }
