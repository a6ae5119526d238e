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

// ---- the local events as the test menu's LOCAL EVENT pages read and set them ----
// One event of the settings file (fields in this order).
struct LocalEventData {
    int32_t inUse;
    int32_t type; // 0, 2, 3 the four-player list; 1 the in-store list
    int32_t id;
    char title[64];
    char string1[128];
    char string2[128];
    char string3[128];
    int32_t difficulty;
    int32_t rounds[6];
};
// Reads the settings again and takes the selected numbers from the configuration.
void LocalEventCtrl_Reload();
void LocalEventCtrl_SetEventNo(int32_t n);
void LocalEventCtrl_SetStoreEventNo(int32_t n);
int32_t LocalEventCtrl_GetEventCount();
int32_t LocalEventCtrl_GetStoreEventCount();
// Event n (from 1) of the four-player / in-store list; null outside 1..count.
const LocalEventData* LocalEventCtrl_GetEventByNo(int32_t n);
const LocalEventData* LocalEventCtrl_GetStoreEventByNo(int32_t n);
