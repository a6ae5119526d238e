// gameparam_minimal.cpp -- least versions of the game-parameter accessors
#include "game/param/gameparam.h"

#include <cstddef>

#include "app/debuglog.h"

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

namespace {
// The family rule: an index outside its dimension is logged and read as 0.
int32_t Index(int32_t i, size_t n)
{
    if (i < 0 || size_t(i) >= n) {
        DebugLog("This value is out of range!! %d, %d, %d", i, 0, int32_t(n) - 1);
        return 0;
    }
    return i;
}
template <size_t N>
int32_t Get(const int32_t (CGameParam::*table)[N], int32_t i)
{
    return GameParam != nullptr ? (GameParam->*table)[Index(i, N)] : 0;
}
template <size_t R, size_t C>
int32_t Get(const int32_t (CGameParam::*table)[R][C], int32_t r, int32_t c)
{
    if (GameParam == nullptr) {
        return 0;
    }
    r = Index(r, R);
    return (GameParam->*table)[r][Index(c, C)];
}
template <size_t T, size_t R, size_t C>
int32_t Get(const int32_t (CGameParam::*table)[T][R][C], int32_t t, int32_t r, int32_t c)
{
    if (GameParam == nullptr) {
        return 0;
    }
    t = Index(t, T);
    r = Index(r, R);
    return (GameParam->*table)[t][r][Index(c, C)];
}
int32_t (*g_cpuBattle)() = nullptr;
int32_t CpuBattle() { return g_cpuBattle != nullptr ? g_cpuBattle() : 0; }
} // namespace

// Minimal: each getter reads the object tests fill, by the family rule.
int32_t GameParam_GetRankUpExp(int32_t r) { return Get(&CGameParam::RankUpExp_Tbl, r); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetPenaltyParam(int32_t i) { return Get(&CGameParam::PenaltyParam_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetFakeCpu_WinAv(int32_t g) { return Get(&CGameParam::FakeCpu_WinAv_Tbl, g); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetFakeCpu_Num(int32_t g) { return Get(&CGameParam::FakeCpu_Num_Tbl, g); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetGP_PenaltyKeisu(int32_t g) { return Get(&CGameParam::GP_PenaltyKeisu_Tbl, g); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetGP_LeagueKeisu(int32_t g) { return Get(&CGameParam::GP_LeagueKeisu_Tbl, g); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLeagueRange(int32_t rank, int32_t c) { return Get(&CGameParam::LeagueRange_Tbl, rank, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLeagueUpParam(int32_t l) { return Get(&CGameParam::LeagueUpParam_Tbl, l); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLeagueDownParam(int32_t l) { return Get(&CGameParam::LeagueDownParam_Tbl, l); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetBonusPow(int32_t r, int32_t k) { return Get(&CGameParam::BonusPow_Tbl, r, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetBonusExp(int32_t r, int32_t k) { return Get(&CGameParam::BonusExp_Tbl, r, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetBonusPowCpu(int32_t r, int32_t k) { return Get(&CGameParam::BonusPowCpu_Tbl, r, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetBonusExpCpu(int32_t r, int32_t k) { return Get(&CGameParam::BonusExpCpu_Tbl, r, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetBravoBonusParam(int32_t r, int32_t c) { return Get(&CGameParam::BravoBonusParam_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetBravoBonusParamCpu(int32_t r, int32_t c) { return Get(&CGameParam::BravoBonusParamCpu_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetComPowerKeisu(int32_t s) { return Get(&CGameParam::ComPowerKeisu_Tbl, s); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetEntryFee(int32_t r) { return Get(&CGameParam::EntryFee_Tbl, r); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetProRankUpPower(int32_t k) { return Get(&CGameParam::ProRankUpPower_Tbl, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetStartQuizPower(int32_t k) { return Get(&CGameParam::StartQuizPower_Tbl, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLicenceFailureExp(int32_t k) { return Get(&CGameParam::LicenceFailureExp_Tbl, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLicenceFailurePow(int32_t k) { return Get(&CGameParam::LicenceFailurePow_Tbl, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLicenceTestContents(int32_t k) { return Get(&CGameParam::LicenceTestContents_Tbl, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetLicenceTestMinLeague(int32_t k) { return Get(&CGameParam::LicenceTestMinLeague_Tbl, k); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetPlayerStatusCheck(int32_t i) { return Get(&CGameParam::PlayerStatusCheck_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetVipCardParam2(int32_t i) { return Get(&CGameParam::VipCardParam2_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_1234Exp(int32_t r) { return Get(&CGameParam::W_1234Exp_Tbl, r); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_BonusExpKeisu(int32_t i) { return Get(&CGameParam::W_BonusExpKeisu_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_OtherBonusExp(int32_t i) { return Get(&CGameParam::W_OtherBonusExp_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_1234Pow(int32_t r, int32_t c) { return Get(&CGameParam::W_1234Pow_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_OtherBonusPow(int32_t i) { return Get(&CGameParam::W_OtherBonusPow_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_InnerPartnerBonus(int32_t r, int32_t c)
{
    return Get(&CGameParam::W_InnerPartnerBonus_Tbl, r, c);
}
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_OuterPartnerBonus(int32_t r, int32_t c)
{
    return Get(&CGameParam::W_OuterPartnerBonus_Tbl, r, c);
}
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_BravoBonus(int32_t r, int32_t c) { return Get(&CGameParam::W_BravoBonus_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_PairRankUpMission(int32_t l) { return Get(&CGameParam::W_PairRankUpMission_Tbl, l); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_PairRankStar(int32_t i) { return Get(&CGameParam::W_PairRankStar_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_PairRankMsnGauge(int32_t i) { return Get(&CGameParam::W_PairRankMsnGauge_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_HumPairPt(int32_t r, int32_t c) { return Get(&CGameParam::W_HumPairPt_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_ComPairPt(int32_t r, int32_t c) { return Get(&CGameParam::W_ComPairPt_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_BonusPairPt(int32_t i) { return Get(&CGameParam::W_BonusPairPt_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_BonusAisyoPtTouch(int32_t r, int32_t c)
{
    return Get(&CGameParam::W_BonusAisyoPtTouch_Tbl, r, c);
}
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_BonusAisyoPtOther(int32_t i) { return Get(&CGameParam::W_BonusAisyoPtOther_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_AisyoUpNeed(int32_t i) { return Get(&CGameParam::W_AisyoUpNeed_Tbl, i); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_AisyoPtKeisu(int32_t r, int32_t c) { return Get(&CGameParam::W_AisyoPtKeisu_Tbl, r, c); }
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_GetW_QuizTypeRatio(int32_t t, int32_t g, int32_t c)
{
    return Get(&CGameParam::W_QuizTypeRatio_Tbl, t, g, c);
}
// Minimal: see GameParam_GetRankUpExp.
int32_t GameParam_Get4Local_QuizTypeRatio(int32_t t, int32_t g, int32_t c)
{
    return Get(&CGameParam::Local4_QuizTypeRatio_Tbl, t, g, c);
}

// Minimal: the level clamped into the table.
int32_t GameParam_GetW_PairRankUpNeed(int32_t level)
{
    if (GameParam == nullptr) {
        return 1999999999;
    }
    return GameParam->W_PairRankUpNeed_Tbl[level > 69 ? 69 : level < 1 ? 0 : level];
}

// Minimal: see GameParam_GetW_PairRankUpNeed.
int32_t GameParam_GetW_PairRankUpNeedOver(int32_t level)
{
    if (GameParam == nullptr) {
        return 1999999999;
    }
    return int32_t(int64_t(GameParam->W_PairRankUpNeed_Tbl[69]) +
                   int64_t(GameParam->W_PairRankStar_Tbl[0]) * (int64_t(level) + 1));
}

// Minimal: the Const words.
int32_t GameParam_GetLeagueRangeLow() { return GameParam != nullptr ? GameParam->leaguerange[0] : 0; }
// Minimal: see GameParam_GetLeagueRangeLow.
int32_t GameParam_GetLeagueRangeHigh() { return GameParam != nullptr ? GameParam->leaguerange[1] : 0; }

// Minimal: the source of the CPU-battle mode.
void GameParam_SetCpuBattleSource(int32_t (*cpuBattle)()) { g_cpuBattle = cpuBattle; }

namespace {
void Four(const int32_t* row, int32_t* v0, int32_t* v1, int32_t* v2, int32_t* v3)
{
    int32_t* const out[4] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; ++i) {
        *out[i] = row != nullptr ? row[i] : 0;
    }
}
} // namespace

// Minimal: the row is the caller's to keep within 0-16.
void GameParam_GetPRExpValues(const CGameParam* params, int32_t row, int32_t* v0, int32_t* v1, int32_t* v2, int32_t* v3)
{
    const int32_t* r = nullptr;
    if (params != nullptr && row >= 0 && row < 17) {
        r = CpuBattle() == 2 ? params->PRExpCpu_Tbl[row] : params->PRExp_Tbl[row];
    }
    Four(r, v0, v1, v2, v3);
}

// Minimal: see GameParam_GetPRExpValues.
void GameParam_GetPRExpByRank(const CGameParam* params, int32_t grade, int32_t row, int32_t* v0, int32_t* v1,
                              int32_t* v2, int32_t* v3, int32_t powerIndex)
{
    if (params == nullptr || row < 0 || row >= 17 || CpuBattle() == 2) {
        Four(nullptr, v0, v1, v2, v3);
        return;
    }
    const int32_t table = grade >= 41 && grade <= 49 ? grade - 40 : 0;
    int32_t values[4];
    for (int i = 0; i < 4; ++i) {
        const int32_t v = params->PRExpPro_Tbl[table][row][i];
        values[i] = v > 0 ? int32_t(int64_t(v) * params->ComPowerKeisu_Tbl[Index(powerIndex, 4)] / 1000) : v;
    }
    Four(values, v0, v1, v2, v3);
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
    return GameParam != nullptr && row >= 0 && row < 3 && index >= 0 && index < 16
               ? GameParam->QuizNumFour_Tbl[row][index]
               : 0;
}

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

// Minimal: see the table.
int32_t GameParam_GetBonusEventSensyu(int32_t row, int32_t leagueGroup)
{
    return GameParam != nullptr && row >= 0 && row < 2 && leagueGroup >= 0 && leagueGroup < 6
               ? GameParam->BonusEventSensyu_Tbl[row][leagueGroup]
               : 0;
}
