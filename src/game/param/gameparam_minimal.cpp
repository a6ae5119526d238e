// gameparam_minimal.cpp -- least versions of the game-parameter accessors
#include "game/param/gameparam.h"

namespace {
int32_t g_offsetDate[3] = {0, 0, 0};
} // namespace

// Minimal: 0 until the parameter tables are read (tests may set a value).
int32_t GameParam_GetOffsetDate(int32_t i) { return i >= 0 && i < 3 ? g_offsetDate[i] : 0; }
// Minimal:
void GameParam_SetOffsetDate(int32_t days, int32_t hours, int32_t minutes)
{
    g_offsetDate[0] = days;
    g_offsetDate[1] = hours;
    g_offsetDate[2] = minutes;
}

// Minimal: tests point it at their own object.
CGameParam* GameParam = nullptr;

// Minimal: no parameter tables yet.
void GameParam_Init() {}
// Minimal: see GameParam_Init.
void GameParam_Destroy() {}

// Minimal: read from the object tests fill; no range log yet.
int32_t GameParam_GetRankUpExp(int32_t r)
{
    return GameParam != nullptr && r >= 0 && r < 50 ? GameParam->RankUpExp_Tbl[r] : 0;
}

namespace {
void MarkPositive(const int32_t (*tables)[6][14], int count, int32_t* marks, int32_t group)
{
    if (group < 0 || group > 5) {
        group = 0;
    }
    for (int t = 0; t < count; ++t) {
        for (int k = 0; k < 14; ++k) {
            if (tables[t][group][k] > 0) {
                marks[k] = 1;
            }
        }
    }
}
} // namespace

// Minimal: over the object's tables; a league group outside 0-5 reads row 0.
void GameParam_MarkFourQuizTypes(const CGameParam* params, int32_t* marks, int32_t leagueGroup, int32_t cpu)
{
    if (params != nullptr && marks != nullptr) {
        MarkPositive(cpu ? params->QuizTypeRatioCpuFour_Tbl : params->QuizTypeRatioFour_Tbl, 3, marks, leagueGroup);
    }
}

// Minimal: see GameParam_MarkFourQuizTypes.
void GameParam_MarkFourSVQuizTypes(const CGameParam* params, int32_t* marks, int32_t leagueGroup, int32_t)
{
    if (params != nullptr && marks != nullptr) {
        MarkPositive(params->QuizTypeRatioFourSV_Tbl, 6, marks, leagueGroup);
    }
}

namespace {
int32_t ProBonus(int32_t table, int32_t row, int32_t column)
{
    if (GameParam == nullptr || row < 0 || row > 1 || column < 0 || column > 9) {
        return 0;
    }
    return GameParam->ProBonusKeisu_Tbl[table][row][column];
}
} // namespace

// Minimal: over the object's table; no range log yet.
int32_t GameParam_GetCProBonusKeisu(int32_t row, int32_t column) { return ProBonus(0, row, column); }
// Minimal: see GameParam_GetCProBonusKeisu.
int32_t GameParam_GetBProBonusKeisu(int32_t row, int32_t column) { return ProBonus(1, row, column); }
// Minimal: see GameParam_GetCProBonusKeisu.
int32_t GameParam_GetAProBonusKeisu(int32_t row, int32_t column) { return ProBonus(2, row, column); }
// Minimal: see GameParam_GetCProBonusKeisu.
int32_t GameParam_GetSProBonusKeisu(int32_t row, int32_t column) { return ProBonus(3, row, column); }
// Minimal: see GameParam_GetCProBonusKeisu.
int32_t GameParam_GetSSProBonusKeisu(int32_t row, int32_t column) { return ProBonus(4, row, column); }
// Minimal: see GameParam_GetCProBonusKeisu.
int32_t GameParam_GetStarProBonusKeisu(int32_t row, int32_t column) { return ProBonus(5, row, column); }

// Minimal: see the table.
int32_t GameParam_GetQuizNumPlayOff(int32_t kind)
{
    return GameParam != nullptr && kind >= 0 && kind < 13 ? GameParam->QuizNumPlayOff_Tbl[kind] : 0;
}

// Minimal: see the table.
int32_t GameParam_GetQuizNumFour(int32_t row, int32_t index)
{
    return GameParam != nullptr && row >= 0 && row < 3 && index >= 0 && index < 16 ? GameParam->QuizNumFour_Tbl[row][index] : 0;
}

namespace {
const float (*g_cpuRows)[96] = nullptr;
int32_t g_cpuRowCount = 0;
} // namespace

// Minimal: test rows.
void CpuParam_SetRows(const float (*rows)[96], int32_t count)
{
    g_cpuRows = rows;
    g_cpuRowCount = rows != nullptr ? count : 0;
}

// Minimal: the current CPU is row 0 until the CPU parameters exist.
float CpuParam_GetRowValueF(int32_t row, int32_t n)
{
    if (g_cpuRows == nullptr || g_cpuRowCount <= 0 || n < 0 || n > 95) {
        return 0.0f;
    }
    return g_cpuRows[row >= 0 && row < g_cpuRowCount ? row : 0][n];
}

// Minimal: see CpuParam_GetRowValueF.
int32_t CpuParam_GetRowValue(int32_t row, int32_t n) { return int32_t(CpuParam_GetRowValueF(row, n)); }

// Minimal: see the table.
int32_t GameParam_GetBonusEventSensyu(int32_t row, int32_t leagueGroup)
{
    return GameParam != nullptr && row >= 0 && row < 2 && leagueGroup >= 0 && leagueGroup < 6
               ? GameParam->BonusEventSensyu_Tbl[row][leagueGroup]
               : 0;
}
