// entryservices.h -- what the entry screens ask of other subsystems beside their public headers:
// the special challenge's panel data, the player's stamps and event stage, the prizes the item get
// screen grants (entryservices.cpp); the play's marks are the game's (game/gamemarks.h)
#pragma once

#include <cstdint>

#include "game/gamemarks.h"

class CEventData;
class CPlayerData;
struct HyTexture;

// The local events' list numbers: the in-store (2P) and the first (4P) list, 0 none.
int32_t LocalEventCtrl_GetStoreEventNo();
int32_t LocalEventCtrl_GetEventNo();

// The special challenge's period (yyyymmdd dates, hhmm times) and its picture.
struct SpChallengeInfo {
    int32_t StartDate, StartTime, EndDate, EndTime;
};
int32_t SpChallenge_GetInfo(int32_t volume, SpChallengeInfo* out);
HyTexture* SpChallenge_GetTexture(int32_t volume);
void SpChallenge_ReleaseTexture(int32_t volume);
const char* SpChallenge_GetDescription(int32_t kind);

// The limited special match's decision at a national start (LimitedSpMatch_Decide).
void LimitedSpMatch_Draw();

// The character trunks' reaction and busy flag: displays/chara/chrtrunk.h.

// The player's stamps and event stage (its server data and event record).
int32_t PlayerData_GetStampNum(const CPlayerData* player);
void PlayerData_SetStampNum(CPlayerData* player, int32_t n);
void PlayerData_AddEventStageLevel(CPlayerData* player, int32_t n);

// The prizes the item get screen's scenes grant: kind, id and the texts they bring.
struct ItemPrize {
    int32_t kind = 0, id = 0;
    char name[64] = {};
    char comment[256] = {};
};
// The limited special match's open prize for the own character (use local clock 0: the game's time); 1 when there is
// one.
int32_t LimitedSpMatch_GetPrize(int32_t useLocalClock, ItemPrize* out);
// The current event's result prize record i (0-7).
int32_t EventData_GetResultPrize(const CEventData* event, int32_t i, ItemPrize* out);
// The special challenge's prize for a volume and the player's rank (its description as comment).
int32_t SpChallenge_GetPrize(int32_t volume, int32_t rank, ItemPrize* out);
