// gamerange.h -- the game's checked indexes and the limits of what a peer's record may carry
#pragma once

#include <cstdint>

// v outside [lo, hi] logs "This value is out of range!! %d, %d, %d" (v, lo, hi) and gives lo.
int32_t Game_CheckRange(int32_t v, int32_t lo, int32_t hi);

// What a peer's record may carry. Each is checked where it is taken: a record outside these limits
// is dropped whole with a log line, so no sum of received values can leave its word.
constexpr int32_t GAME_ANSWER_TIME_MAX = 99999; // one answer, 1/100 s: far past any quiz's time limit
constexpr int32_t GAME_ANSWERS_MAX = 1000;      // answers counted for one member in a round or a league
constexpr int32_t GAME_ANSWER_TOTAL_MAX = GAME_ANSWER_TIME_MAX * GAME_ANSWERS_MAX;

// 1 when lo <= v <= hi; else logs "%s %d of member %d out of range, dropped" (record, v, member)
// and gives 0.
int32_t Game_PeerValueFits(const char* record, int32_t member, int32_t v, int32_t lo, int32_t hi);
