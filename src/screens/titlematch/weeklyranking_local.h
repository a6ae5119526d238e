// weeklyranking_local.h -- what the weekly result's sources share: the class bonus tables, the
// own player's pro-ranking values, the parts' helpers
#pragma once

#include <cstdint>

#include "netcmd/weeklysectorstatus.h"
#include "resource/soundmgr.h"

class CPlayerData;
struct ProRankingData;

namespace weekly {

// The pro bonus table of a class (row 0 border percent, row 1 rate in tenths; columns 0-9): 1 B,
// 2 A, 3 S, 4 SS, 5 star; 0 and any other class the C table.
using BonusTable = int32_t (*)(int32_t row, int32_t column);
BonusTable ClassBonusTable(int32_t cls);

// The player's win ratio of the week in hundredths of a percent (0 without games).
int32_t RatioPermyriad(const ProRankingData& r);
// The pro-ranking bonus total and the challenge bonus of the play.
int32_t ProRankingBonusTotal(const CPlayerData& p);
int32_t ChallengeBonus(const CPlayerData& p);
// The licence value of the card when the game began.
int32_t LicenceAtStart(const CPlayerData& p);

int32_t Clamp(int32_t v, int32_t lo, int32_t hi);

// A digit count 1-4 of a value 0-9999 (trunc(log10) + 1).
int32_t Digits(int32_t value);

// One 1-pixel band of a graph from (x0, y0) to (x1, y1): a five-vertex strip at depth z.
void DrawBand(int32_t x0, int32_t y0, int32_t x1, int32_t y1, uint32_t colour, float z);

// The graph's points in the 484 x 89 box (x 393-877, base line y 575): one per sector up to the
// last one with players and the end point standing for the first place's power (graphMax); n the
// end point's index, -1 when there is nothing to draw.
struct GraphPoints {
    int32_t n;
    float x[WEEKLY_SECTORS + 1], y[WEEKLY_SECTORS + 1];
};
void BuildGraphPoints(const int32_t counts[WEEKLY_SECTORS], int32_t graphMax, int32_t width, GraphPoints* out);
// The player's provisional rank from the answer's rank base, the counts of the player's sector and
// the powers of the tenth (target[1]) and the first place (target[2]); single precision.
int32_t ProvisionalRank(int32_t power, int32_t width, const int32_t counts[WEEKLY_SECTORS], const int32_t target[3],
                        int32_t base);

// The counter's cells for a total: k digits from clip 3 + k(k - 1)/2, from clip 13 + k(k - 1)/2 for
// a negative total; the value shown is cut to 9999.
struct CounterCells {
    int32_t firstClip, value, digits;
};
CounterCells CounterDigits(int32_t total);

// A sound of the pro-ranking screens: its file and volume-table entry, played on a free effect port
// (a voice on a voice port), pan 512.
using Cue = SoundCue;
inline void PlayCue(const Cue& cue, bool voice = false) { SoundMgr_PlayCue(cue, voice); }

} // namespace weekly
