// primtrace.cpp -- linked into the test programs that read what the drawing helpers queued: the
// primitives' trace is on before any test runs
#include "graphics/hyprim.h"

namespace {

const int g_traceOn = (HyPrimSetTrace(1), 1);

} // namespace
