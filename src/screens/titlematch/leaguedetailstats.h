// leaguedetailstats.h -- what a statistics page of the league details compares for the round's
// quiz type: the three statistic rows (label, unit clip, lower-is-better), the mark on the better
// player, and the number widgets' poses for the won/lost counts, the rates and the statistics
//
//   float v[6]; LeagueDetail_ReadStats(own, rival, quizType, v);   // own 1-3, then the opponent's
//   clip = LeagueDetail_StatMark(quizType, row, v[row], v[3 + row]); // 0 hidden, 8 own, 9 opponent
#pragma once

#include <cstdint>

#include "screens/titlematch/titlematchplayoff.h"

class CPlayerData;

using LeaguePose = PlayoffRatePose;

struct LeagueStatRow {
    const char* label; // null: the row is not shown
    int32_t unitClip;
    bool lower; // the lower value is the better one
};
constexpr int32_t LEAGUE_STAT_ROWS = 3;
constexpr int32_t LEAGUE_MARK_OWN = 8, LEAGUE_MARK_RIVAL = 9;

// The three rows of the quiz type; any type outside 0-10 is labelled like type 3.
const LeagueStatRow* LeagueDetail_StatRows(int32_t quizType);
// The mark of row 0-2: 0 hidden (equal values, a row not shown, or row 2's zero statistic 2 of
// the answer-time types 0, 2, 3, 4, 7), LEAGUE_MARK_OWN or LEAGUE_MARK_RIVAL.
int32_t LeagueDetail_StatMark(int32_t quizType, int32_t row, float own, float rival);
// The six values (own statistics 1-3, then the opponent's), all 0 unless both players' data exist;
// logged as the page refreshes them.
void LeagueDetail_ReadStats(const CPlayerData* own, const CPlayerData* rival, int32_t quizType, int32_t tab,
                            int32_t ownSeat, int32_t rivalSeat, float out[6]);

// wins x 10000 / (wins + losses), truncated; 0 without matches.
int32_t LeagueDetail_HumanWinRate(int32_t wins, int32_t losses);
// The poses of each widget, in order, clip 0 last; the count.
int32_t LeagueDetail_CountPoses(int32_t wins, int32_t losses, LeaguePose out[11]);
int32_t LeagueDetail_RatePoses(int32_t rate, LeaguePose out[7]);
int32_t LeagueDetail_StatPoses(int32_t value, int32_t noData, int32_t unitClip, LeaguePose out[7]);
