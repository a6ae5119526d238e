// localevent.h -- the store's local events (localevent35.ini): the four-player and in-store lists,
// the selected numbers, the quiz-type draws and question levels, and the challenge-event task
#pragma once

#include <cstdint>

class PnTask;
struct LocalEventData;

// What LocalEventCtrl_GetActiveEvent hands back: the two selected records (null where none).
struct LocalEventRecord {
    const LocalEventData* fourPlayer;
    const LocalEventData* store;
};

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

    // The quiz-type name index (0-15) of round 0-2 as the test menu prints it; 15 a random draw.
    int32_t GetRoundNameIndex(int32_t round) const;
};

void LocalEventCtrl_Create();
// Reads the settings again and takes the selected numbers from the configuration.
void LocalEventCtrl_Reload();
void LocalEventCtrl_Destroy();
void ChallengeEvent_Create(PnTask* parent);

// 1 when the four-player or, failing that, the in-store number selects an event.
int32_t LocalEventCtrl_GetActiveEvent(const LocalEventRecord** record = nullptr);
// Test knob: a non-zero value answers GetActiveEvent whatever the lists hold (0: the lists decide).
void LocalEventCtrl_SetActive(int32_t active);
// 1 when list 0 (four-player) or 1 (in-store) has a valid selection.
int32_t LocalEventCtrl_IsEventSet(int32_t list);
int32_t LocalEventCtrl_GetEventNo();
int32_t LocalEventCtrl_GetStoreEventNo();
void LocalEventCtrl_SetEventNo(int32_t n);
void LocalEventCtrl_SetStoreEventNo(int32_t n);
int32_t LocalEventCtrl_GetEventCount();
int32_t LocalEventCtrl_GetStoreEventCount();
// The selected record of either list, null without a valid selection.
const LocalEventData* LocalEventCtrl_GetEvent();
const LocalEventData* LocalEventCtrl_GetStoreEvent();
// Event n (from 1) of the four-player / in-store list; null outside 1..count.
const LocalEventData* LocalEventCtrl_GetEventByNo(int32_t n);
const LocalEventData* LocalEventCtrl_GetStoreEventByNo(int32_t n);
// Of the selected four-player event: 1 survival (Type 2), 2 round robin (Type 3), else 0.
int32_t LocalEventCtrl_GetBattleStyle();
// The question level 0-5 of the selected four-player / in-store event (0 without one).
int32_t LocalEventCtrl_GetQuizLevel();
int32_t LocalEventCtrl_GetStoreQuizLevel();
// The quiz type of round 0-5 (four-player) or 0-2 (in-store); chosen holds the earlier rounds'.
int32_t LocalEventCtrl_PickQuizType(int32_t round, const int32_t* chosen);
int32_t LocalEventCtrl_PickStoreQuizType(int32_t round, const int32_t* chosen);
int32_t LocalEventCtrl_GetVersion();
// MatchingTime4P: seconds of the four-player wait (40 by default).
int32_t LocalEventCtrl_GetMatchingTime4P();
// The six MatchingTime2P values (null without the controller).
const int32_t* LocalEventCtrl_GetMatchingTime2P();
// The DAREDAZUV's LOCAL EVENT switch as read at the last selection (0 ON, 1 OFF).
int32_t LocalEventCtrl_GetDaredazuvSwitch();
// Title and String1 of the selected four-player / in-store event ("" without one).
const char* LocalEventCtrl_GetTitle(int32_t list);
const char* LocalEventCtrl_GetString1(int32_t list);

// The names the game floor uses: the battle style, the leagues (question levels).
inline int32_t LocalEventCtrl_GetBattleType() { return LocalEventCtrl_GetBattleStyle(); }
inline int32_t LocalEventCtrl_GetFourLeague() { return LocalEventCtrl_GetQuizLevel(); }
inline int32_t LocalEventCtrl_GetStoreLeague() { return LocalEventCtrl_GetStoreQuizLevel(); }
// The values the game's play log keeps: event number, store event number, version, battle style,
// the two question levels.
void LocalEventCtrl_GetInfo(int32_t out[6]);
