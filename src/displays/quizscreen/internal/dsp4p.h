// dsp4p.h -- what the four-player quiz screen's displays share: the avatars' reaction effects
// of the motion and reaction codes, and the seat checks
#pragma once

#include <cstdint>

namespace dsp4p {

// The avatar effect of a motion or reaction code: the female effect for a female avatar when the
// code has one, else the male effect; 0 for a code the table does not name.
int32_t ReactionEffect(int32_t code, int32_t male);

inline bool IsSeat(int32_t seat) { return seat >= 0 && seat < 4; }

} // namespace dsp4p
