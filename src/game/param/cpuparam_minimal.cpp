// cpuparam_minimal.cpp -- the least of the CPU opponents' rows the player data reads
#include "game/param/gameparam.h"

namespace {
const float (*g_cpuRows)[96] = nullptr;
int32_t g_cpuRowCount = 0;
const char* const* g_cpuNames = nullptr;
const char* const* g_cpuTexts = nullptr;
int32_t g_cpuPick = 0;
int32_t CpuRowIndex(int32_t row) { return row >= 0 && row < g_cpuRowCount ? row : 0; }
} // namespace

// Minimal: see CpuParam_SetRows.
void CpuParam_SetRowTexts(const char* const* names, const char* const* texts)
{
    g_cpuNames = names;
    g_cpuTexts = texts;
}

// Minimal: the texts tests set.
const char* CpuParam_GetRowName(int32_t row)
{
    return g_cpuRows != nullptr && g_cpuNames != nullptr ? g_cpuNames[CpuRowIndex(row)] : nullptr;
}

// Minimal: see CpuParam_GetRowName.
const char* CpuParam_GetRowText(int32_t row)
{
    return g_cpuRows != nullptr && g_cpuTexts != nullptr ? g_cpuTexts[CpuRowIndex(row)] : nullptr;
}

// Minimal: the rows in turn, whatever the rank class.
int32_t CpuParam_PickRow(int32_t, int32_t)
{
    if (g_cpuRows == nullptr || g_cpuRowCount <= 0) {
        return 0;
    }
    g_cpuPick = (g_cpuPick + 1) % g_cpuRowCount;
    return g_cpuPick;
}

// Minimal: test rows.
void CpuParam_SetRows(const float (*rows)[96], int32_t count)
{
    g_cpuRows = rows;
    g_cpuRowCount = rows != nullptr ? count : 0;
    g_cpuPick = -1;
}

// Minimal: the current CPU is row 0 until the CPU parameters exist.
float CpuParam_GetRowValueF(int32_t row, int32_t n)
{
    if (g_cpuRows == nullptr || g_cpuRowCount <= 0 || n < 0 || n > 95) {
        return 0.0f;
    }
    return g_cpuRows[CpuRowIndex(row)][n];
}

// Minimal: see CpuParam_GetRowValueF.
int32_t CpuParam_GetRowValue(int32_t row, int32_t n) { return int32_t(CpuParam_GetRowValueF(row, n)); }
