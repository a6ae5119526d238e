// attractpages.h -- the attract pages' screen that stands in its least form here: the advert icon
// slideshow
#pragma once

#include <cstdint>

class PnTask;

void AdIcon_Create(PnTask* parent);
// 1 when the slideshow has ended (and without one).
int32_t AdIcon_IsFinished();
// 1 once its last picture is leaving (the page fades out).
int32_t AdIcon_IsDone();
void AdIcon_Kill();
