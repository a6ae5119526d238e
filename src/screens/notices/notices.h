// notices.h -- the notice screen, the limited special match, today's challenge event, the local events' lists and the
// store-fight record
#pragma once

#include <cstdint>

class PnTask;

void Information_Create(PnTask* parent);
void LimitedSpMatch_Create(PnTask* parent);
void LimitedSpMatch_Delete();
void LimitedSpMatch_ResetPlay();
void ChallengeEvent_SelectToday();
int32_t LocalEventCtrl_IsEventSet(int32_t list);
int32_t StoreFight_GetFigure(int32_t n);
