// glext.h -- the OpenGL extension entry points, loaded by name once the context exists
#pragma once

// Stores the context word and loads the entry points; a missing one logs "WARNING: %s: 0 address.".
void GlExt_Load(void* context);
