// attractpages_minimal.cpp -- the least forms of the advert icon slideshow and the ranking display
// manager: no screen, so their pages end after their fixed waits
#include "screens/attract/attractpages.h"

// Minimal: no slideshow is made.
void AdIcon_Create(PnTask*) {}
// Minimal: without a slideshow the page ends at once (as every other page whose screen is missing).
int32_t AdIcon_IsFinished() { return 1; }
// Minimal: without a slideshow it is done.
int32_t AdIcon_IsDone() { return 1; }
// Minimal: nothing to kill.
void AdIcon_Kill() {}

// Minimal: no pro or pair ranking pages are made.
void RankingDspMgr_Create(PnTask*) {}
// Minimal: without the manager the page is finished (it ends after its 240 frames).
int32_t RankingDspMgr_IsFinished() { return 1; }
// Minimal: nothing to kill.
void RankingDspMgr_Kill() {}
