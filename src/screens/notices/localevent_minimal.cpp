// localevent_minimal.cpp -- the least of the challenge events
#include "screens/notices/localevent.h"

// Minimal: no challenge-event task yet.
void ChallengeEvent_Create(PnTask*) {}
