// gameparam.h -- the game-parameter tables as the rest of the game reaches them
#pragma once

#include <cstdint>

// Minimal: the [Const] values the services read; every value 0 unless the file sets it.
struct CGameParam {
    int32_t maintetime[3] = {0, 0, 0}; // on/off, start hhmm, end hhmm
    int32_t reboot[2] = {0, 0};        // on/off, time hhmm
    // Minimal: the tables the player data reads so far (rows = league group 0-5, columns =
    // four-player quiz types 16-29); zero until the parameter file is read.
    int32_t RankUpExp_Tbl[50] = {};
    int32_t PartyJoinLeagueMatch_Tbl[1] = {};
    int32_t QuizTypeRatioFour_Tbl[3][6][14] = {};    // QuizTypeRatioFour1..3_Tbl
    int32_t QuizTypeRatioCpuFour_Tbl[3][6][14] = {}; // QuizTypeRatioCpuFour1..3_Tbl
    int32_t QuizTypeRatioFourSV_Tbl[6][6][14] = {};  // QuizTypeRatioFourSV1..6_Tbl
    // Pro-ranking bonus tables (row 0 thresholds, row 1 rates in tenths): C, B, A, S, SS, star.
    int32_t ProBonusKeisu_Tbl[6][2][10] = {};
    int32_t QuizNumPlayOff_Tbl[13] = {};
    int32_t QuizNumFour_Tbl[3][16] = {};
    int32_t BonusEventSensyu_Tbl[2][6] = {}; // row 0 amateurs' experience, row 1 pros' power
};

// The global parameter object, or null before it is created.
extern CGameParam* GameParam;

// Const offsetdate value i: 0 days, 1 hours, 2 minutes.
int32_t GameParam_GetOffsetDate(int32_t i);
void GameParam_SetOffsetDate(int32_t days, int32_t hours, int32_t minutes);

// RankUpExp_Tbl[r] (r 0-49); 0 for another r or without parameters.
int32_t GameParam_GetRankUpExp(int32_t r);
// marks[t] = 1 for every four-player quiz type t (0-13) whose ratio in the league group's row of
// the three QuizTypeRatioFour tables (the CPU ones when cpu is set) is positive; others untouched.
void GameParam_MarkFourQuizTypes(const CGameParam* params, int32_t* marks, int32_t leagueGroup, int32_t cpu);
// The same over the six QuizTypeRatioFourSV tables.
void GameParam_MarkFourSVQuizTypes(const CGameParam* params, int32_t* marks, int32_t leagueGroup, int32_t unused);

// Pro-ranking bonus thresholds (row 0) and rates in tenths (row 1), column 0-9; 0 outside.
int32_t GameParam_GetCProBonusKeisu(int32_t row, int32_t column);
int32_t GameParam_GetBProBonusKeisu(int32_t row, int32_t column);
int32_t GameParam_GetAProBonusKeisu(int32_t row, int32_t column);
int32_t GameParam_GetSProBonusKeisu(int32_t row, int32_t column);
int32_t GameParam_GetSSProBonusKeisu(int32_t row, int32_t column);
int32_t GameParam_GetStarProBonusKeisu(int32_t row, int32_t column);

// QuizNumPlayOff_Tbl[kind 0-12] and QuizNumFour_Tbl[row][kind - 16]; an index outside reads 0.
int32_t GameParam_GetQuizNumPlayOff(int32_t kind);
int32_t GameParam_GetQuizNumFour(int32_t row, int32_t index);

// BonusEventSensyu_Tbl[row 0-1][league group 0-5]; 0 outside.
int32_t GameParam_GetBonusEventSensyu(int32_t row, int32_t leagueGroup);

// CPU parameter n (0-95) of a CPU row, as an integer or a float: a row beyond the rows reads row
// 0, a negative row the current CPU's; 0 when the CPU parameters are not loaded.
int32_t CpuParam_GetRowValue(int32_t row, int32_t n);
float CpuParam_GetRowValueF(int32_t row, int32_t n);
// Minimal: the rows stand in for the CPU parameter file (null: not loaded).
void CpuParam_SetRows(const float (*rows)[96], int32_t count);

// Creates the parameter objects, sets defaults, reads the parameter file and saves a copy.
void GameParam_Init();
void GameParam_Destroy();
