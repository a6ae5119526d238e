// attractpages_minimal.cpp -- the least form of the advert icon slideshow: no screen, so its pages
// end at once
#include "screens/attract/attractpages.h"

// Minimal: no slideshow is made.
void AdIcon_Create(PnTask*) {}
// Minimal: without a slideshow the page ends at once (as every other page whose screen is missing).
int32_t AdIcon_IsFinished() { return 1; }
// Minimal: without a slideshow it is done.
int32_t AdIcon_IsDone() { return 1; }
// Minimal: nothing to kill.
void AdIcon_Kill() {}
