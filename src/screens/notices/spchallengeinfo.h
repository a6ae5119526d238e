// spchallengeinfo.h -- the record of one special challenge (its event file's settings and prize tables)
// and the lookups of what a final rank earns
#pragma once

#include <cstdint>

constexpr int32_t SPCHALLENGE_TABLE_ROWS = 32;

// A prize band by percent: ranks within the best percent of the participants.
struct MoneyEntry {
    int32_t percent, amount, secondAmount;
};
// A prize band by ranks first..last.
struct MoneyRankEntry {
    int32_t first, last, amount, secondAmount;
};
// An item or title of ranks first..last; a title has both kinds 0 and the title id as the male id.
struct PrizeEntry {
    int32_t first, last;
    int32_t kind[2]; // male, female
    int32_t id[2];
};

// 32-bit integers throughout; the loader zeroes the whole record before it reads.
struct TSPCHALLENGE_INFO {
    int32_t loaded = 0;
    int32_t dateOpen = 0;
    int32_t Vol = 0;
    int32_t Type = 0;
    int32_t PointRate[6] = {};
    int32_t PointRateOtameshi[6] = {};
    int32_t MinLeague = 0;
    int32_t SpGenrePack = 0;
    int32_t Picture = 0;
    int32_t PointCount = 0;
    int32_t StartDate = 0, EndDate = 0;
    int32_t StartTime = 0, EndTime = 0;
    int32_t ItemVersion = 0, CostumeVersion = 0, TitleVersion = 0;
    int32_t QuizTypeRatio[3][6][16] = {};
    int32_t hourOpen[24] = {};
    MoneyEntry Money[SPCHALLENGE_TABLE_ROWS] = {};
    MoneyRankEntry MoneyRank[SPCHALLENGE_TABLE_ROWS] = {};
    PrizeEntry Item[SPCHALLENGE_TABLE_ROWS] = {};
    PrizeEntry Title[SPCHALLENGE_TABLE_ROWS] = {};

    // The money of a rank among the participants: the larger of the percent and the rank bands
    // (a tie goes to the rank band); second: the second amounts (the player's RankV3 is at least 40).
    int32_t GetGiveMoney(int32_t rank, int32_t participants, int32_t second) const;
    // The first Money band holding the rank: its percent (wantPercent) or amount; 0 none.
    int32_t GetPercentMoney(int32_t rank, int32_t participants, int32_t second, int32_t wantPercent) const;
    // The first MoneyRank band holding the rank: its index (wantIndex) or amount; 0 none.
    int32_t GetRankMoney(int32_t rank, int32_t participants, int32_t second, int32_t wantIndex) const;
    // The first Item band holding the rank: its index, its kind or its id for the own character; -1 none.
    int32_t GetItemByRank(int32_t rank, int32_t wantKind, int32_t wantIndex) const;
    // The title of the first Title band holding the rank; -1 none.
    int32_t GetTitleByRank(int32_t rank) const;
    // A quiz-type ratio value; 0 outside the tables.
    int32_t GetQuizTypeRatio(int32_t table, int32_t group, int32_t index) const;
};
