// localevent.h -- local-event settings and the challenge-event task
#pragma once

class PnTask;

void LocalEventCtrl_Create();
void LocalEventCtrl_Destroy();
void ChallengeEvent_Create(PnTask* parent);
