// storefightrecord.h -- the pairing record of an in-store battle: the record classes, gap flag and
// meeting kind, the 2-bit histories, the StoreFight id of a player, the slot lookups, the check and
// reconciliation of the rival's card copy, and the round results
//
// History: up to eight 2-bit results, newest in bits 0-1; stored codes 1 win, 0 lose, 2 draw,
// 3 none (0xFFFF: no result yet). Display codes of the five history slots: 0 none, 1 win, 2 draw,
// 3 lose.
#pragma once

#include <cstdint>

#include "player/iccarddata.h"

class CPlayerData;

using StoreFightEntry = StoreFight::Entry;
constexpr int32_t STOREFIGHT_SLOTS = 8;
constexpr int32_t STOREFIGHT_HISTORY_SLOTS = 5;
constexpr int32_t STOREFIGHT_NAME_BYTES = 12;
constexpr int32_t STOREFIGHT_CLASSES = 7;

// Record classes (seen from the player whose wins are given).
enum StoreFightClass : int32_t {
    STOREFIGHT_CLASS_NEMESIS, // losses exceed wins by 3 or more
    STOREFIGHT_CLASS_ABOVE,   // by 1 or 2
    STOREFIGHT_CLASS_EVEN,    // even, fewer than 5 matches
    STOREFIGHT_CLASS_BELOW,   // wins exceed losses by 1 or 2
    STOREFIGHT_CLASS_EASY,    // by 3 or more
    STOREFIGHT_CLASS_RIVAL,   // even, 5-19 matches
    STOREFIGHT_CLASS_FATED,   // even, 20 or more
};

// Match and round results of the menu: 0 won, 1 lost, 2 draw, 3 not decided / not played.
enum StoreFightOutcome : int32_t { SF_WON, SF_LOST, SF_DRAW, SF_UNDECIDED };

int32_t StoreFight_Classify(int32_t wins, int32_t losses, int32_t draws);
// The title frame of a class on the class sprites (0 "カモ" ... 4 "天敵", 5, 6 the rivals).
int32_t StoreFight_TitleFrame(int32_t cls);
// 1 for a gap of 3 or more, 0 for 1 or 2, -1 for an even record.
int32_t StoreFight_GapFlag(int32_t cls);
// 0 first meeting, 4 rivals, else 1 last lost, 2 last won, 3 last drawn.
int32_t StoreFight_MeetingKind(int32_t cls, int32_t newestSlot);
// The newest five results as display codes, newest first.
void StoreFight_HistorySlots(uint16_t history, int32_t out[STOREFIGHT_HISTORY_SLOTS]);
// Every 2-bit code with win and lose exchanged (the rival's view).
uint16_t StoreFight_SwapHistory(uint16_t history);
// A code pushed in as the newest (kept to 16 bits).
uint16_t StoreFight_PushHistory(uint16_t history, int32_t code);
// The card's CPU level byte as the menu's level 0-18 (19-28 count as level - 10, 29 and up as 0).
int32_t StoreFight_CpuLevelOf(int32_t stored);
// Kind 1 the user id, 2 the second id word with bit 30, other kinds the first of them that is
// non-zero; 0 without player.
uint32_t StoreFight_GetId(const CPlayerData* player, int32_t kind = 0);
// The player's name on the card (12 bytes compared, maybe unterminated).
const char* StoreFight_NameOf(const CPlayerData* player);
bool StoreFight_SameName(const char* a, const char* b);
// The first slot 0-7 of the record with that id (0 matches free slots too when asked so) whose
// name equals the name (null: any name); -1 none.
int32_t StoreFight_FindSlot(const StoreFight& record, uint32_t id, const char* name);
// A slot of another cabinet's record is sound when its history holds only results followed by
// none codes and its results do not outnumber its counters.
bool StoreFight_IsSoundEntry(const StoreFightEntry& e);
// The rival's slot about the own player, as the own pairing from the own side: 1 when taken
// (wins and losses exchanged, the history converted, name and id the rival's), 0 when the own
// entry wins (larger total, or equal while this cabinet is the game master) or the slot is unsound.
int32_t StoreFight_Reconcile(StoreFightEntry* pairing, int32_t haveOwnEntry, const StoreFightEntry& rivalSlot,
                             const char* rivalName, uint32_t rivalId, int32_t gameMaster);
// 0 won when fewer rounds are marked lost than won, 1 lost when fewer won than lost, 2 draw.
int32_t StoreFight_MatchResult(const int32_t marks[3]);
// A fresh pairing entry: name (12 bytes), id, no matches.
StoreFightEntry StoreFight_FreshEntry(const char* name, uint32_t id);
uint32_t StoreFight_Total(const StoreFightEntry& e);
// The class title strings: "\lu[RRGGBBAA]\ld[RRGGBBAA]<title>\c0", writable (the handicap dialog
// writes its window alpha into both alpha digit pairs); null outside 0-6.
char* StoreFight_ClassTitle(int32_t cls);
// Writes the alpha (0-255) as two lowercase hex digits into both colours of the title.
void StoreFight_SetTitleAlpha(char* title, int32_t alpha);
