// caps.h -- test access to the GL capabilities of the graphics core
#pragma once

#include <cstdint>

namespace jbimpl {

// Forget the query (the next jbInitGraphicsCaps asks the GL again) and go back to the values
// before any query.
void ResetCaps();
// Pretend a GL with these limits (tests of the unit-exhaustion rules).
void SetCaps(int32_t imageUnits, int32_t fixedUnits, float maxShininess);

} // namespace jbimpl
