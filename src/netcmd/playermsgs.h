// playermsgs.h -- request records of the player-data messages: basic data, application, genre and
// quiz statistics, rankings, differences, play, custom and operation data; the tournament,
// special-challenge and weekly ranking records; the pair records
//
// Word 0 is the status word. The comments give the word each field starts at; blocks that a reply
// fills are as large as the most the parser keeps.
#pragma once

#include <cstddef>
#include <cstdint>

#include "player/requestbodies.h"

#define WZ_WORD(T, f, n) static_assert(offsetof(T, f) == (n)*4, #T "." #f)

// COMMIT_BASIC_DATA / UPDATE_BASIC_DATA (95, 96).
struct BasicDataRecord {
    int32_t Status;
    uint32_t UserId;
    char Name[64];       // 2-17
    int32_t CharaNo;     // 18
    int32_t ImageLength; // 19: 980 on commit, the kept length on update
    int32_t ReplyCode;   // 20
    uint8_t Image[1000]; // 21-270
};
WZ_WORD(BasicDataRecord, CharaNo, 18);
WZ_WORD(BasicDataRecord, Image, 21);

// COMMIT_APPLICATION_DATA / UPDATE_APPLICATION_DATA (97, 98).
struct AppDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Length;     // 2
    int32_t ReplyCode;  // 3
    uint8_t Data[1000]; // 4-253
};

// COMMIT_GENRE_DATA / UPDATE_GENRE_DATA (99, 100): one per genre slot.
struct GenreDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Genre;            // 2
    uint32_t GPMaxMonth;      // 3
    int32_t MonthCorrectRate; // 4
    int32_t ReplyCode;        // 5
    int32_t Length;           // 6
    uint8_t Data[200];        // 7-56
};
WZ_WORD(GenreDataRecord, Data, 7);

// COMMIT_QUIZ_DATA / UPDATE_QUIZ_DATA (102, 103): one per quiz kind.
struct QuizDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Kind;      // 2
    int32_t ReplyCode; // 3
    int32_t Length;    // 4
    uint8_t Data[200]; // 5-54
};

// UPDATE_RANKING_RESULT / UPDATE_RANKING_PROGRESSIVE (106, 107).
struct RankingRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Length;       // 2: 8
    int32_t Category;     // 3
    int32_t Value;        // 4
    int32_t ReplyCode;    // 5
    int32_t ResultLength; // 6
    uint8_t Result[1312]; // 7-
};

// COMMIT_ITEMDIFF_DATA and COMMIT_TITLEDIFF_DATA (121, 123).
struct ItemDiffRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Length;    // 2
    uint16_t Ids[250]; // 3-127
    int32_t ReplyCode; // 128
};
WZ_WORD(ItemDiffRecord, ReplyCode, 128);
struct TitleDiffRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Length;    // 2
    uint16_t Ids[100]; // 3-52
    int32_t ReplyCode; // 53
};
WZ_WORD(TitleDiffRecord, ReplyCode, 53);

// UPDATE_DEFEAT_DATA / COMMIT_DEFEAT_DATA (124, 125).
struct DefeatDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t ReplyCode; // 2
    int32_t Length;    // 3
    uint8_t Data[320]; // 4-
};

// UPDATE_CUSTOM_DATA / COMMIT_CUSTOM_DATA (126, 127).
struct CustomDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t ReplyCode; // 2
    int32_t Length;    // 3
    uint8_t Data[80];  // 4-23
};

// GET_OPERATION_DATA / PUT_OPERATION_DATA (128, 129).
struct OperationDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t ReplyCode; // 2
    int32_t Length;    // 3
    uint8_t Data[84];  // 4-24
};

// COMMIT_TAIKAI_DATA / UPDATE_TAIKAI_DATA (130, 131).
struct TaikaiDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t EventId;     // 2
    int32_t Spare[6];    // 3-8
    int32_t Floor;       // 9
    int32_t FloorMax;    // 10
    int32_t Stamp;       // 11
    int32_t ReplyCode;   // 12
    int32_t BlockLength; // 13
    uint8_t Block[72];   // 14-31: ten 7-byte position entries
    int32_t EventLength; // 32
    uint8_t Event[128];  // 33-64
};
WZ_WORD(TaikaiDataRecord, Floor, 9);
WZ_WORD(TaikaiDataRecord, Block, 14);
WZ_WORD(TaikaiDataRecord, Event, 33);

// UPDATE_TAIKAI_FLOOR_STATUS (132): 436 bytes.
struct TaikaiFloorRecord {
    int32_t Status;
    int32_t EventId;    // 1
    int32_t First;      // 2
    int32_t Last;       // 3
    int32_t Third;      // 4
    int32_t ReplyCode;  // 5
    int32_t ValueA;     // 6
    int32_t ValueB;     // 7
    int32_t Length;     // 8
    uint8_t Block[400]; // 9-108
};
static_assert(sizeof(TaikaiFloorRecord) == 436);

// The summaries in several parts (133, 138, 148).
struct SummaryArrays {
    int32_t Size1;
    uint8_t Array1[1600];
    int32_t Size2;
    uint8_t Array2[1600];
};
struct TaikaiSummaryRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Select[2]; // 2-3
    int32_t Present;   // 4
    int32_t Values[4]; // 5-8
    SummaryArrays A;   // 9-810
};
WZ_WORD(TaikaiSummaryRecord, A, 9);
struct SummaryRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Select[2]; // 2-3
    int32_t Present;   // 4
    SummaryArrays A;   // 5-806
};
WZ_WORD(SummaryRecord, A, 5);

// The close flags (134, 139, 149).
struct CloseFlagRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Id;        // 2
    int32_t ReplyCode; // 3
};

// COMMIT_SPECIAL_DATA / UPDATE_SPECIAL_DATA (135, 136).
struct SpecialDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Id;          // 2: the challenge id + 100
    int32_t Spare[2];    // 3-4
    uint32_t TotalPoint; // 5
    int32_t CorrectRate; // 6
    uint32_t PointStep;  // 7
    int32_t ReplyCode;   // 8
    int32_t Spare2[2];   // 9-10
    int32_t Length;      // 11
    uint8_t Data[256];   // 12-
};
WZ_WORD(SpecialDataRecord, ReplyCode, 8);
WZ_WORD(SpecialDataRecord, Data, 12);

// UPDATE_SPECIAL_SECTOR_STATUS (137): 6068 bytes.
struct SpecialSectorRecord {
    int32_t Status;
    int32_t Challenge;   // 1: id + 100
    int32_t First;       // 2
    int32_t Last;        // 3
    int32_t OwnSector;   // 4
    int32_t OwnPoints;   // 5
    int32_t OwnLength;   // 6
    uint8_t Own[1200];   // 7-306
    int32_t ReplyCode;   // 307
    int32_t Summary[6];  // 308-313
    int32_t ValueA;      // 314
    int32_t ValueB;      // 315
    int32_t Length;      // 316
    uint8_t Block[4800]; // 317-
};
WZ_WORD(SpecialSectorRecord, ReplyCode, 307);
static_assert(sizeof(SpecialSectorRecord) == 6068);

// COMMIT_WEEKLY_DATA and the weekly fetches (142-145).
struct WeeklyDataRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Word2;      // 2: the ranking id (term); the reply's second value
    int32_t Word3;      // 3: the reply's first value; the commit's zero byte
    int32_t Word4;      // 4
    uint32_t Point;     // 5
    int32_t WinRate;    // 6
    uint32_t PointStep; // 7
    int32_t ReplyCode;  // 8
    int32_t StartDate;  // 9: YYYYMMDD in Japan time
    int32_t EndDate;    // 10
    int32_t Length;     // 11
    uint8_t Data[256];  // 12-
};
WZ_WORD(WeeklyDataRecord, Data, 12);

// UPDATE_WEEKLY_SECTOR_STATUS and _NEW (146, 147): 5288 bytes, one record for the program.
struct WeeklySectorRecord {
    int32_t Status;
    int32_t Word1;        // 1: the ranking id
    int32_t First;        // 2
    int32_t Last;         // 3
    int32_t Word4;        // 4: a point value
    int32_t Word5;        // 5
    int32_t OwnLength;    // 6
    uint8_t Own[32];      // 7-14
    int32_t ReplyCode;    // 15
    int32_t Values[6];    // 16-21
    int32_t ValueA;       // 22
    int32_t ValueB;       // 23
    int32_t Length;       // 24
    uint8_t Block[4800];  // 25-1224
    int32_t BorderLength; // 1225
    uint8_t Border[384];  // 1226-
};
WZ_WORD(WeeklySectorRecord, ReplyCode, 15);
WZ_WORD(WeeklySectorRecord, BorderLength, 1225);
static_assert(sizeof(WeeklySectorRecord) == 5288);

// UPDATE_PAIR_BASIC_DATA / COMMIT_PAIR_BASIC_DATA (150, 151).
struct PairBasicRecord {
    int32_t Status;
    uint32_t UserId[2]; // 1-2
    char Name[64];      // 3-18
    int32_t PairId;     // 19
    int32_t Value;      // 20
    int32_t Length;     // 21
    int32_t ReplyCode;  // 22
    int32_t Leader;     // 23
    uint8_t Data[1000]; // 24-
};
WZ_WORD(PairBasicRecord, PairId, 19);
WZ_WORD(PairBasicRecord, Data, 24);

// UPDATE_PAIRMODE_DATA / COMMIT_PAIRMODE_DATA (152, 153).
struct PairModeRecord {
    int32_t Status;
    uint32_t UserId;
    int32_t Length;    // 2
    int32_t ReplyCode; // 3
    int32_t Words[2];  // 4-5
    uint8_t Data[128]; // 6-
};

// UPDATE_PAIRQUIZ_DATA / COMMIT_PAIRQUIZ_DATA (154, 155): 228 bytes.
struct PairQuizRecord {
    int32_t Status;
    uint32_t UserId[2]; // 1-2
    int32_t PairId;     // 3
    int32_t Kind;       // 4
    int32_t ReplyCode;  // 5
    int32_t Length;     // 6
    uint8_t Data[200];  // 7-
};
static_assert(sizeof(PairQuizRecord) == 228);

// UPDATE_PAIR_RANKING_RESULT (157): 44 bytes.
struct PairRankingRecord {
    int32_t Status;
    uint32_t UserId[2];   // 1-2
    int32_t Length;       // 3: 8
    int32_t Block[2];     // 4-5: 32, 0
    int32_t ReplyCode;    // 6
    int32_t ResultLength; // 7
    int32_t Result[3];    // 8-10: a flag, the pair's ranking value
};
static_assert(sizeof(PairRankingRecord) == 44);

#undef WZ_WORD
