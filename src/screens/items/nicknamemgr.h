// nicknamemgr.h -- the title manager: on the catalogue of the title files (game/titles), the get
// conditions, each title's progress and levels, the grants with their new marks, the award work
// areas and the card-in award
//
// Without a manager every function answers its neutral value: 0, -1 or an empty text, as each says.
#pragma once

#include <cstdint>

#include "game/titles/titlecatalogue.h"

class CPlayerData;

// ---- [conditions]

int32_t NickNameMgr_GetMonthlyWork(const CPlayerData* player, int32_t* outGroup);
int32_t NickNameMgr_GetVersusTitle(const CPlayerData* player);
void NickNameMgr_GetSpTitles(const CPlayerData* player, int32_t n, int32_t out[3]);
void NickNameMgr_ReleaseExpired(CPlayerData* player);
int32_t NickNameMgr_TakeServerTitles(CPlayerData* player, uint16_t out[256]);
int32_t NickNameMgr_IsSpLevelTitle(int32_t id);
// A get_mode code 2-6 against the current game type.
int32_t NickNameMgr_IsGetMode(int32_t code);

// ---- [progress]

int32_t NickNameMgr_GetTitleValue(int32_t id, const CPlayerData* player);
int32_t NickNameMgr_GetGrade(int32_t id, const CPlayerData* player);

// ---- [count, levels and equipping]

int32_t NickNameMgr_GetTitleCount(const CPlayerData* player);
int32_t NickNameMgr_GetOwnedLevel(const CPlayerData* player, int32_t id);
void NickNameMgr_GetGenreTitleIds(int32_t genre, int32_t out[9]);
int32_t NickNameMgr_GetGenreTitle(const CPlayerData* player, int32_t genre);
int32_t NickNameMgr_GetGenreLevel(const CPlayerData* player, int32_t genre);
int32_t NickNameMgr_GetVal0(int32_t id);
void NickNameMgr_GetGenreThresholds(int32_t out[9]);
void NickNameMgr_CheckTitles(CPlayerData* player);
int32_t NickNameMgr_EquipNewTitle(CPlayerData* player, int32_t id);
void NickNameMgr_SetNowTitle(CPlayerData* player, int32_t id);
// The game flow's name: the equipped title kept only while owned.
void NickNameMgr_RefreshNowTitle(CPlayerData* player);

// ---- [grants]

void NickNameMgr_GiveTitle(CPlayerData* player, int32_t id);
int32_t NickNameMgr_MarkNew(CPlayerData* player, int32_t id);
int32_t NickNameMgr_AddToList(uint16_t list[32], int32_t id);
void NickNameMgr_GetTrainingTitle(int32_t flag);
void NickNameMgr_GiveRoundTitles(CPlayerData* player, int32_t flag);
void NickNameMgr_QueueExtraGrant(int32_t id);
// The pending grants the versus screens report (out: 16 ids, cleared first): with a CPU shown at
// display position 2 or 3 only 9581-9589 stay pending; the untagged entries (untagged 1), then the
// tagged ones (skipTagged 0) are listed, granted to the own player and entered into the
// got-this-play list; the listed ids go into the match log. Always 0.
int32_t NickNameMgr_GetRoundTitles(uint16_t out[16], int32_t untagged, int32_t skipTagged);
// The 16 pending ids (a zeroed list without a manager).
const uint16_t* NickNameMgr_GetPendingList();
// The pending ids up to the first 0 into the match log's two-player titles, and with flag set
// into its four-player titles as well.
void NickNameMgr_LogPendingList(int32_t flag);
// Into the first free entry of a 16-id list; an id on the title board first clears the entries of
// its cell at its level and below.
void NickNameMgr_AddLevelTitle(uint16_t list[16], int32_t id);
// The new marks of the 24 cells of board 1-4, and the recent-title list, cleared.
void NickNameMgr_ClearBoardMarks(CPlayerData* player, int32_t board);
void NickNameMgr_ClearRecentTitles(CPlayerData* player);

// ---- [award work areas]

void NickNameMgr_BuildAwardArea(const CPlayerData* player, TitleBoardCell cells[TITLE_BOARD_CELLS],
                                TitleResultRecord results[TITLE_RESULT_ROWS][3], int32_t* rowCount);
int32_t NickNameMgr_IsReach(const CPlayerData* player, int32_t id);
// The manager's area 0 built anew for the player (the play's start and a continue).
void NickNameMgr_RebuildAwardArea(const CPlayerData* player);

// ---- [result award]

// The titles of this play for the result screens (result: 64 ids, sorted, cleared first), each
// granted to the player; pass kind 7 for doubles games, 4 for four-player store games, else 0. 1
// when the list is not empty.
int32_t NickNameMgr_GetResultTitles(CPlayerData* player, uint16_t result[64], int32_t kind);
int32_t NickNameMgr_GetResultTitlesShop4P(CPlayerData* player, uint16_t result[64]);
int32_t NickNameMgr_GetResultTitlesDoubles(CPlayerData* player, uint16_t result[64]);
// Result condition 16 of the current game type (the own player's match or pair result, an event
// win); 0 for any other value.
int32_t NickNameMgr_IsResultCondition(int32_t value);
// The player's monthly work of that decade in a fitting game type (variant 1-5), counted at least
// count times (count + 1 with flag set).
int32_t NickNameMgr_IsMonthlyWork(const CPlayerData* player, int32_t decade, int32_t variant, int32_t count,
                                  int32_t flag);

// ---- [day titles]

// After a play: the day counters advance and each day kind that reaches a level fills the next
// entry of out (day title id, rewarded title id, bonus value; all cleared first). 1 when out[0]
// holds a level.
int32_t NickNameMgr_UpdateDayTitles(CPlayerData* player, int32_t out[8][3]);
// The next day level one more result would reach (out as one entry of the update): 1 when found.
int32_t NickNameMgr_GetDayTitlePreview(CPlayerData* player, int32_t out[3]);

// ---- [member classes and the passes against other players]

// The class codes and reachable titles of the four seats (own player, display positions 1-3),
// kept as the manager's copy with the seats' player data. Always 1.
int32_t NickNameMgr_GetMemberClasses(TitleMemberTable* table, int32_t flag);
// The holder's owned levels of the ranking groups the subject's classes name (out cleared first).
int32_t NickNameMgr_GetRivalTitles(const CPlayerData* subject, const CPlayerData* holder, uint16_t out[5]);
// One special match counted per class code of seats 1-3.
void NickNameMgr_CountClassMatches(const TitleMemberTable* table);
// Before a doubles match: the titles the own player receives for meeting these opponents and for
// the pair's standing (list cleared first, kept as the pending grants with their tags). 1 when
// the list is not empty.
int32_t NickNameMgr_CheckDoublesGet(uint16_t list[16]);
// One award into a 16-id list and the pending grants at the same index: a higher level of a board
// cell empties its lower levels; the same id with the same tag is kept once.
void NickNameMgr_AddRoundTitle(int32_t id, uint16_t list[16], int32_t tag);
// The player's four-player grade 0-4 in a quiz kind, -1 without a placing.
int32_t NickNameMgr_Get4PGrade(const CPlayerData* player, int32_t kind);
// The four-player round's level of the current quiz kind (list and detail cleared first; the
// pending grants become the list); log flag 1 writes the match log. 1 when something was awarded.
int32_t NickNameMgr_CheckRoundGet(uint16_t list[16], int32_t logFlag, uint16_t detail[4]);
// The qualifying's titles through the met players (the four-player results 2 and 3; mode 0-1 both,
// 2 only the second): six slots, each listed title logged and granted. 1 when slot 1 or 4 is set.
int32_t NickNameMgr_CheckQualifyGet(uint16_t slots[6], int32_t mode);
// The end of a two-player match (flag set) or its title match's preview (flag 0, logged): the
// player's titles against the rival, which become the pending grants. 1 when something was.
int32_t NickNameMgr_CheckMatchEndGet(const CPlayerData* player, const CPlayerData* rival, uint16_t list[16],
                                     int32_t flag);
int32_t NickNameMgr_GetTitleValueC(int32_t id, const CPlayerData* player);

// ---- [card-in award]

void NickNameMgr_StartGet(CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]);
void NickNameMgr_StartGetEvent(CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]);
void NickNameMgr_StartGetFinish(CPlayerData* player);
// The get list of the last NickNameMgr_CheckNewTitles for that player (granted already), taken
// once by the title get screen: 1 when there was one.
int32_t NickNameMgr_TakeCheckedCardInList(const CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]);
// The card-in award as the game flow asks for it: 1 when titles were got (the title-get screen
// shows them), 2 when none; the pass runs at once, so never 0 (still running).
int32_t NickNameMgr_CheckNewTitles(CPlayerData* player);
// A non-zero title id into the first empty of the 32 places of the titles to award.
void NickNameMgr_AddAwardTitle(int32_t titleId);
// Whether the title tables are at least this version (0: none needed).
int32_t NickNameMgr_CheckVersion(int32_t version);
