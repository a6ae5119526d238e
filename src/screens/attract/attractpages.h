// attractpages.h -- the attract pages' screens that stand in their least forms here: the advert
// icon slideshow and the ranking display manager (the pro and pair ranking pages)
#pragma once

#include <cstdint>

class PnTask;

void AdIcon_Create(PnTask* parent);
// 1 when the slideshow has ended (and without one).
int32_t AdIcon_IsFinished();
// 1 once its last picture is leaving (the page fades out).
int32_t AdIcon_IsDone();
void AdIcon_Kill();

void RankingDspMgr_Create(PnTask* parent);
// 1 when the pages have ended (and without the manager).
int32_t RankingDspMgr_IsFinished();
void RankingDspMgr_Kill();
