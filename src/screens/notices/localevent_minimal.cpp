// localevent_minimal.cpp -- the least of the local and challenge events
#include "screens/notices/localevent.h"

// Minimal: no local-event settings yet.
void LocalEventCtrl_Create() {}
// Minimal: see LocalEventCtrl_Create.
void LocalEventCtrl_Destroy() {}
// Minimal: no challenge-event task yet.
void ChallengeEvent_Create(PnTask*) {}
