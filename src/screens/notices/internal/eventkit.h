// eventkit.h -- what the special challenge and the limited special match read and test alike: the
// item lines' prize kinds, the own character's sex, the date window, the open hours and the hour the
// game is played in
#pragma once

#include <cstdint>

namespace eventkit {

// An item line's kind field (clamped to 0-8) as the prize kind of the item-get screen.
int32_t PrizeKind(int32_t field);
// The own character's sex: 0 male (also without own player data), 1 female.
int32_t OwnSex();
// Whether today lies in start-end (dates as yyyymmdd).
bool InWindow(int32_t start, int32_t end);
// "OpenInfo": 24 marks from 7 o'clock on, '.' closed; a shorter text leaves every hour open.
void ReadOpenHours(const char* info, int32_t hourOpen[24]);
// The open flag of the hour the game is played in (now with useNow, or when the game has no time);
// by the game's time a CPU battle of kind 2 is closed.
bool OpenThisHour(const int32_t hourOpen[24], bool useNow);

} // namespace eventkit
