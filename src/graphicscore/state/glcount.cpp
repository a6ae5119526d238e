// glcount.cpp -- the process's one count of GL clears, target switches, uploads and copies
#include "graphicscore/jbglcount.h"

jbGLCounts g_jbGLCounts;
