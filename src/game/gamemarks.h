// gamemarks.h -- the marks the mode select leaves on the play for the game flow, the game over and
// the next play: the national play the bookkeeping counts once, the event play and the event
// mode, the first or continued play, the event stamp bonus; the continues of a pair or a four
// that played on together; the own placing's entry into the own record
#pragma once

#include <cstdint>

// The bookkeeping's game-end count of a national play takes the mark once (Game_TakeFlag).
void Game_MarkNationalPlay();
// The own player's event-entry word; 1 also starts the player's event record for the current
// event when it holds none.
void Game_SetEventPlay(int32_t on);
// The game flow's event-mode word: the mode select entered the event.
void Game_SetEventModeFlag(int32_t on);
// 0 a first play, 1 a continue, 2 a free continue (the play kind the continue start sets).
int32_t Game_GetContinueKind();
// The event stamp bonus: the event play spent its stamps on the extra stage. The mode select sets
// or clears it at every event start.
void EventBonus_Clear();
void EventBonus_Set();
int32_t EventBonus_IsSet();

// The own member's four-player placing into the own record (result code 3 first .. 0 fourth, a
// doubles pair's result with it) and, in the store's four-player game, its placing statistics.
void Game_RecordOwnPlacing();
