// eventopening.h -- the event opening task as the event versus result drives it
#pragma once

#include <cstdint>

void EventOpening_Kill();
// The opening's state is its end (300).
int32_t EventOpening_IsDone();
// The opening's slide (state 100) with its sound and the own player's counter.
void EventOpening_StartSlide();
