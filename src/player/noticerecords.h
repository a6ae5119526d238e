// noticerecords.h -- what the notice screen reads and settles of a player's results: the special-genre
// result, the best weekly pro-ranking result, the first-place and top-ten counters, the last rewarded
// season, the weekly reward and prize-money slots (one per result entry) and the special-challenge
// flags (one per challenge number 0-127)
//
// Held in the player's data (CPlayerData::m_Notices), cleared with it.
#pragma once

#include <cstdint>

class CPlayerData;

constexpr int32_t NOTICE_RESULT_SLOTS = 10;
constexpr int32_t SPCHALLENGE_FLAGS = 128;

struct SpGenreResult {
    int32_t m_Id; // 0 none
    int32_t m_Score;
    int32_t m_CorrectRate;
    int32_t m_Rank; // 0-based
};

struct PlayerNoticeRecords {
    SpGenreResult SpGenre;
    // The best weekly result: ranking id, its further value, rank and percentile.
    int32_t BestWeeklyId, BestWeeklyValue, BestWeeklyRank, BestWeeklyPercentile;
    int32_t FirstPlaceCount, TopTenCount; // -1: not counted
    int32_t LastRewardedSeason;           // a multiple of 100
    int32_t WeeklyReward[NOTICE_RESULT_SLOTS];
    int32_t PrizeMoney[NOTICE_RESULT_SLOTS];
    uint8_t SpChallengeFlags[SPCHALLENGE_FLAGS / 8];
    // The last event result shown: its event id and three values.
    int32_t LastEventId, LastEventValues[3];

    // Numbers outside 0-127 have no flag: never set.
    int32_t IsSpChallengeFlag(int32_t number) const
    {
        return number >= 0 && number < SPCHALLENGE_FLAGS && (SpChallengeFlags[number / 8] >> (number % 8) & 1) != 0 ? 1
                                                                                                                    : 0;
    }
    void SetSpChallengeFlag(int32_t number)
    {
        if (number >= 0 && number < SPCHALLENGE_FLAGS) {
            SpChallengeFlags[number / 8] = uint8_t(SpChallengeFlags[number / 8] | 1u << (number % 8));
        }
    }
};

// The player's store-ranking check at a time (seconds since 1970): 1 when the ranking information
// has nothing to tell (no player, a rank (RankV3) below 15, the first day of the month or the second
// before 07:00 Japan time), else 0.
int32_t PlayerData_CheckStoreRanking(const CPlayerData* player, uint32_t now);
// 1 when the player's store-ranking check at the game's current time answers 0.
int32_t PlayerData_NeedsRankingInfo(const CPlayerData* player);
