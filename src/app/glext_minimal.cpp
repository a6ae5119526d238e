// glext_minimal.cpp -- the least of the extension loader
#include "app/glext.h"

namespace {
void* g_pContextWord = nullptr;
}

// Minimal: keeps the word; no entry point is needed yet.
void GlExt_Load(void* context) { g_pContextWord = context; }
