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
    // Minimal: the ranks, leagues, evaluation and doubles tables of the player data.
    int32_t leaguerange[2] = {}; // lowest and highest league
    int32_t PenaltyParam_Tbl[2] = {};
    int32_t FakeCpu_WinAv_Tbl[6] = {};
    int32_t FakeCpu_Num_Tbl[6] = {};
    int32_t GP_PenaltyKeisu_Tbl[6] = {};
    int32_t GP_LeagueKeisu_Tbl[6] = {};
    int32_t LeagueRange_Tbl[50][2] = {};
    int32_t LeagueUpParam_Tbl[16] = {};
    int32_t LeagueDownParam_Tbl[16] = {};
    int32_t BonusPow_Tbl[6][22] = {};
    int32_t BonusExp_Tbl[6][22] = {};
    int32_t BonusPowCpu_Tbl[6][22] = {};
    int32_t BonusExpCpu_Tbl[6][22] = {};
    int32_t BravoBonusParam_Tbl[3][4] = {}; // thresholds, experience, power
    int32_t BravoBonusParamCpu_Tbl[3][4] = {};
    int32_t PRExp_Tbl[17][4] = {};
    int32_t PRExpCpu_Tbl[17][4] = {};
    int32_t PRExpPro_Tbl[10][17][4] =
        {}; // PRExp_CPro_Tbl, _BPro, _APro, _SPro, _SSPro, _Bronze, _Silver, _Gold, _Platinum, _SuperStar
    int32_t ComPowerKeisu_Tbl[4] = {};
    int32_t EntryFee_Tbl[50] = {};
    int32_t ProRankUpPower_Tbl[10] = {};
    int32_t StartQuizPower_Tbl[10] = {};
    int32_t LicenceFailureExp_Tbl[10] = {};
    int32_t LicenceFailurePow_Tbl[10] = {};
    int32_t LicenceTestContents_Tbl[10] = {};
    int32_t LicenceTestMinLeague_Tbl[10] = {};
    int32_t PlayerStatusCheck_Tbl[2] = {};
    int32_t VipCardParam2_Tbl[3] = {};
    int32_t W_1234Exp_Tbl[4] = {};
    int32_t W_BonusExpKeisu_Tbl[7] = {};
    int32_t W_OtherBonusExp_Tbl[9] = {};
    int32_t W_1234Pow_Tbl[10][4] = {};
    int32_t W_OtherBonusPow_Tbl[16] = {};
    int32_t W_InnerPartnerBonus_Tbl[3][6] = {};
    int32_t W_OuterPartnerBonus_Tbl[3][6] = {};
    int32_t W_BravoBonus_Tbl[3][4] = {};
    int32_t W_PairRankUpNeed_Tbl[70] = {};
    int32_t W_PairRankUpMission_Tbl[70] = {};
    int32_t W_PairRankStar_Tbl[5] = {};
    int32_t W_PairRankMsnGauge_Tbl[2] = {};
    int32_t W_HumPairPt_Tbl[8][3] = {};
    int32_t W_ComPairPt_Tbl[8][3] = {};
    int32_t W_BonusPairPt_Tbl[16] = {};
    int32_t W_BonusAisyoPtTouch_Tbl[2][5] = {};
    int32_t W_BonusAisyoPtOther_Tbl[16] = {};
    int32_t W_AisyoUpNeed_Tbl[1] = {};
    int32_t W_AisyoPtKeisu_Tbl[5][2] = {};
    int32_t W_QuizTypeRatio_Tbl[3][6][15] = {};      // W_QuizTypeRatio1..3_Tbl
    int32_t Local4_QuizTypeRatio_Tbl[3][6][16] = {}; // 4Local_QuizTypeRatio1..3_Tbl
};

// The global parameter object, or null before it is created.
extern CGameParam* GameParam;

// Const offsetdate value i: 0 days, 1 hours, 2 minutes.
int32_t GameParam_GetOffsetDate(int32_t i);
void GameParam_SetOffsetDate(int32_t days, int32_t hours, int32_t minutes);

// Value getters: 0 without parameters; an index outside its dimension is logged "This value is out
// of range!! %d, %d, %d" (index, 0, last) and read as 0.
int32_t GameParam_GetRankUpExp(int32_t r);
int32_t GameParam_GetPenaltyParam(int32_t i);
int32_t GameParam_GetFakeCpu_WinAv(int32_t leagueGroup);
int32_t GameParam_GetFakeCpu_Num(int32_t leagueGroup);
int32_t GameParam_GetGP_PenaltyKeisu(int32_t leagueGroup);
int32_t GameParam_GetGP_LeagueKeisu(int32_t leagueGroup);
int32_t GameParam_GetLeagueRange(int32_t rank, int32_t column);
int32_t GameParam_GetLeagueUpParam(int32_t league);
int32_t GameParam_GetLeagueDownParam(int32_t league);
int32_t GameParam_GetBonusPow(int32_t row, int32_t kind);
int32_t GameParam_GetBonusExp(int32_t row, int32_t kind);
int32_t GameParam_GetBonusPowCpu(int32_t row, int32_t kind);
int32_t GameParam_GetBonusExpCpu(int32_t row, int32_t kind);
int32_t GameParam_GetBravoBonusParam(int32_t row, int32_t column);
int32_t GameParam_GetBravoBonusParamCpu(int32_t row, int32_t column);
int32_t GameParam_GetComPowerKeisu(int32_t seats);
int32_t GameParam_GetEntryFee(int32_t rank);
int32_t GameParam_GetProRankUpPower(int32_t k);
int32_t GameParam_GetStartQuizPower(int32_t k);
int32_t GameParam_GetLicenceFailureExp(int32_t k);
int32_t GameParam_GetLicenceFailurePow(int32_t k);
int32_t GameParam_GetLicenceTestContents(int32_t k);
int32_t GameParam_GetLicenceTestMinLeague(int32_t k);
int32_t GameParam_GetPlayerStatusCheck(int32_t i);
int32_t GameParam_GetVipCardParam2(int32_t i);
int32_t GameParam_GetW_1234Exp(int32_t result);
int32_t GameParam_GetW_BonusExpKeisu(int32_t i);
int32_t GameParam_GetW_OtherBonusExp(int32_t i);
int32_t GameParam_GetW_1234Pow(int32_t row, int32_t result);
int32_t GameParam_GetW_OtherBonusPow(int32_t i);
int32_t GameParam_GetW_InnerPartnerBonus(int32_t row, int32_t column);
int32_t GameParam_GetW_OuterPartnerBonus(int32_t row, int32_t column);
int32_t GameParam_GetW_BravoBonus(int32_t row, int32_t column);
int32_t GameParam_GetW_PairRankUpMission(int32_t level);
int32_t GameParam_GetW_PairRankStar(int32_t i);
int32_t GameParam_GetW_PairRankMsnGauge(int32_t i);
int32_t GameParam_GetW_HumPairPt(int32_t rank, int32_t result);
int32_t GameParam_GetW_ComPairPt(int32_t rank, int32_t result);
int32_t GameParam_GetW_BonusPairPt(int32_t i);
int32_t GameParam_GetW_BonusAisyoPtTouch(int32_t row, int32_t column);
int32_t GameParam_GetW_BonusAisyoPtOther(int32_t i);
int32_t GameParam_GetW_AisyoUpNeed(int32_t i);
int32_t GameParam_GetW_AisyoPtKeisu(int32_t row, int32_t column);
int32_t GameParam_GetW_QuizTypeRatio(int32_t table, int32_t leagueGroup, int32_t column); // table 0-2
int32_t GameParam_Get4Local_QuizTypeRatio(int32_t table, int32_t leagueGroup, int32_t column);
// W_PairRankUpNeed_Tbl[level clamped to 0-69]; 1,999,999,999 without parameters.
int32_t GameParam_GetW_PairRankUpNeed(int32_t level);
// W_PairRankUpNeed_Tbl[69] + W_PairRankStar_Tbl[0] x (level + 1); 1,999,999,999 without parameters.
int32_t GameParam_GetW_PairRankUpNeedOver(int32_t level);
// The Const "leaguerange" words (0 without parameters).
int32_t GameParam_GetLeagueRangeLow();
int32_t GameParam_GetLeagueRangeHigh();
// PRExp_Tbl row (PRExpCpu_Tbl in CPU-battle mode 2); the row is not tested.
void GameParam_GetPRExpValues(const CGameParam* params, int32_t row, int32_t* v0, int32_t* v1, int32_t* v2,
                              int32_t* v3);
// The pro table of the grade code (41 B-pro ... 49 SuperStar, other codes C-pro), each positive
// value x ComPowerKeisu_Tbl[powerIndex] / 1000; all 0 in CPU-battle mode 2.
void GameParam_GetPRExpByRank(const CGameParam* params, int32_t grade, int32_t row, int32_t* v0, int32_t* v1,
                              int32_t* v2, int32_t* v3, int32_t powerIndex);
// The CPU-battle mode the two PRExp getters look at (the game flow installs it; 0 until then).
void GameParam_SetCpuBattleSource(int32_t (*cpuBattle)());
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
// Minimal: the rows' names and affiliation texts (null: none).
void CpuParam_SetRowTexts(const char* const* names, const char* const* texts);
// Name and affiliation text of a row (row 0 beyond the rows, the current CPU's below 0); null
// when the CPU parameters are not loaded.
const char* CpuParam_GetRowName(int32_t row);
const char* CpuParam_GetRowText(int32_t row);
// The next row for a CPU seat of the rank class; 0 when the CPU parameters are not loaded.
int32_t CpuParam_PickRow(int32_t rankClass, int32_t fake);

// Creates the parameter objects, sets defaults, reads the parameter file and saves a copy.
void GameParam_Init();
void GameParam_Destroy();
