// localevent.h -- the local-event control and the challenge-event task as the rest of the game
// reaches them
#pragma once

#include <cstdint>

class PnTask;
struct LocalEventRecord;

void LocalEventCtrl_Create();
void LocalEventCtrl_Destroy();
void ChallengeEvent_Create(PnTask* parent);

// Non-zero (and the event's record) while a local event is selected and active.
int32_t LocalEventCtrl_GetActiveEvent(const LocalEventRecord** record = nullptr);
void LocalEventCtrl_SetActive(int32_t active);
// The league (0-5) of the selected four-player and store two-player local event; 0 none.
int32_t LocalEventCtrl_GetFourLeague();
int32_t LocalEventCtrl_GetStoreLeague();
// The local-event settings' MatchingTime4P: seconds of the four-player wait (0 without settings).
int32_t LocalEventCtrl_GetMatchingTime4P();
