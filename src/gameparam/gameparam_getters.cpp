// gameparam_getters.cpp -- the bounds-testing getters over the parameter object
#include <cstddef>
#include <cstdint>

#include "app/debuglog.h"
#include "gameparam/gameparam.h"

namespace {

// Reads single values and table rows from a game parameter object, either the shared one behind
// g_pGameParam or one handed in by the caller. Macros stamp out the plain getters from the section
// list, and hand-written functions after them pick a table by game type, quiz kind, league or
// rank. The current game state comes through the function pointers in g_links, called at the time
// of the read, so an answer follows the state of that moment. A missing object gives a fixed
// fallback instead of a crash. Returned rows point into the object itself and last only as long as
// it does.
GameParamLinks g_links;

// The family rule: an index outside 0..n-1 is logged and read as 0.
int32_t Fix(int32_t i, int32_t n)
{
    if (i < 0 || i >= n) {
        // The log names the bad index, then the lowest and highest legal ones: Fix(50, 50) prints
        // 50, 0, 49. The result is the first entry, not the nearest one.
        DebugLog("This value is out of range!! %d, %d, %d", i, 0, n - 1);
        return 0;
    }
    return i;
}

// Takes the array by reference so that its size comes from the member's declared type. For an
// int32_t[2][4] member m, Dim(m) is 2 and Dim(m[0]) is 4; a plain pointer does not compile.
template <class T, size_t N>
constexpr int32_t Dim(const T (&)[N])
{
    return int32_t(N);
}

} // namespace

// Expands to nothing, so a section listed with gr 0 gets no generated getter.
#define GAMEPARAM_GET_0(g, m)
// The object is tested before the index, so without an object the answer is 0 and a bad index is
// not logged.
#define GAMEPARAM_GET_1(g, m)                                                                                          \
    int32_t GameParam_Get##g(int32_t a)                                                                                \
    {                                                                                                                  \
        const GameParam* p = g_pGameParam;                                                                             \
        return p != nullptr ? p->m[Fix(a, Dim(p->m))] : 0;                                                             \
    }
// Each index is fixed on its own: with a 2-row table, (2, 3) reads row 0 but keeps column 3. Both
// are fixed before the read, so the access stays inside the member.
#define GAMEPARAM_GET_2(g, m)                                                                                          \
    int32_t GameParam_Get##g(int32_t a, int32_t b)                                                                     \
    {                                                                                                                  \
        const GameParam* p = g_pGameParam;                                                                             \
        if (p == nullptr) {                                                                                            \
            return 0;                                                                                                  \
        }                                                                                                              \
        a = Fix(a, Dim(p->m));                                                                                         \
        b = Fix(b, Dim(p->m[0]));                                                                                      \
        return p->m[a][b];                                                                                             \
    }
// Works as the two-index form with one more dimension; several bad indexes log one line each, in
// argument order.
#define GAMEPARAM_GET_3(g, m)                                                                                          \
    int32_t GameParam_Get##g(int32_t a, int32_t b, int32_t c)                                                          \
    {                                                                                                                  \
        const GameParam* p = g_pGameParam;                                                                             \
        if (p == nullptr) {                                                                                            \
            return 0;                                                                                                  \
        }                                                                                                              \
        a = Fix(a, Dim(p->m));                                                                                         \
        b = Fix(b, Dim(p->m[0]));                                                                                      \
        c = Fix(c, Dim(p->m[0][0]));                                                                                   \
        return p->m[a][b][c];                                                                                          \
    }
// Pastes gr onto the macro name, so it must be a literal 0 to 3 that matches the member's number
// of dimensions. The sizes d0 to d2 are not used, because Dim takes the bounds from the member
// itself.
#define GAMEPARAM_GET(m, file, g, gr, rank, d0, d1, d2) GAMEPARAM_GET_##gr(g, m)
GAMEPARAM_SECTIONS(GAMEPARAM_GET)

#define GAMEPARAM_ROWGET(name, m)                                                                                      \
    const int32_t* GameParam_Get##name##Row(int32_t a)                                                                 \
    {                                                                                                                  \
        const GameParam* p = g_pGameParam;                                                                             \
        return p != nullptr ? p->m[Fix(a, Dim(p->m))] : nullptr;                                                       \
    }
GAMEPARAM_ROWGET(PartyJoinTimeOut4P, PartyJoinTimeOut4P_Tbl)
GAMEPARAM_ROWGET(PartyJoinRange14P, PartyJoinRange14P_Tbl)
GAMEPARAM_ROWGET(PartyJoinRange24P, PartyJoinRange24P_Tbl)
GAMEPARAM_ROWGET(PartyJoinHumanNum4P, PartyJoinHumanNum4P_Tbl)
GAMEPARAM_ROWGET(PartyJoinTimeOutEvent, PartyJoinTimeOutEvent_Tbl)
GAMEPARAM_ROWGET(PartyJoinRange1Event, PartyJoinRange1Event_Tbl)
GAMEPARAM_ROWGET(PartyJoinRange2Event, PartyJoinRange2Event_Tbl)
GAMEPARAM_ROWGET(PartyJoinHumanNum, PartyJoinHumanNum_Tbl)
GAMEPARAM_ROWGET(FakeCpu_PJTimeOut4P, FakeCpu_PJTimeOut4P_Tbl)
GAMEPARAM_ROWGET(FakeCpu_PJRange14P, FakeCpu_PJRange14P_Tbl)
GAMEPARAM_ROWGET(FakeCpu_PJRange24P, FakeCpu_PJRange24P_Tbl)
GAMEPARAM_ROWGET(FakeCpu_PJHumanNum4P, FakeCpu_PJHumanNum4P_Tbl)
GAMEPARAM_ROWGET(BattleTypeLot, BattleTypeLot_Tbl)

GameParamLinks& GameParam_Links() { return g_links; }

// Passing null puts back the pointer that a fresh GameParamLinks holds. The PRExp getters call
// cpuBattle without testing it, so null is not stored as given.
void GameParam_SetCpuBattleSource(int32_t (*cpuBattle)())
{
    g_links.cpuBattle = cpuBattle != nullptr ? cpuBattle : GameParamLinks().cpuBattle;
}

namespace {
// These are compared with the result of g_links.gameType(). A type that a switch below does not
// list takes its default branch.
enum { GT_REMATCH = 2, GT_SHOP2P = 3, GT_SHOP4P = 4, GT_EVENT = 5, GT_FOUR = 6, GT_DOUBLES = 7 };
} // namespace

int32_t GameParam_GetCurAnswerBaseTime()
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return 0;
    }
    const int32_t type = g_links.gameType();
    switch (type) {
    case GT_FOUR:
    case GT_SHOP4P: {
        // The league is asked for only in the branches whose table has a league dimension, so the
        // others log nothing about it.
        const int32_t league = Fix(g_links.gameLeague(), 6);
        // quizKind2() counts the four-player kinds from 16: kind 18 reads column 2. A kind outside
        // 16-31 is logged and reads column 0.
        return p->AnswerBaseTime4P_Tbl[league][Fix(g_links.quizKind2() - 16, 16)];
    }
    case GT_SHOP2P: return p->AnswerBaseTimeShop_Tbl[Fix(g_links.quizKind(), 13)];
    // The doubles kinds start at 32 in the same numbering, so 32-46 map to entries 0-14.
    case GT_DOUBLES: return p->W_AnswerBaseTime_Tbl[Fix(g_links.quizKind2() - 32, 15)];
    default: {
        const int32_t league = Fix(g_links.gameLeague(), 6);
        return p->AnswerBaseTime_Tbl[league][Fix(g_links.quizKind(), 13)];
    }
    }
}

// Follows the pattern of GameParam_GetCurAnswerBaseTime with fewer cases: the four-player and
// doubles types take the default branch here and are indexed by quizKind(), not quizKind2().
int32_t GameParam_GetCurAnswerPlayerTime()
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return 0;
    }
    switch (g_links.gameType()) {
    case GT_SHOP2P: return p->AnswerPlayerTimeShop_Tbl[Fix(g_links.quizKind(), 13)];
    case GT_EVENT: return p->AnswerPlayerTimeEvent_Tbl[Fix(g_links.quizKind(), 13)];
    default: {
        const int32_t league = Fix(g_links.gameLeague(), 6);
        return p->AnswerPlayerTime_Tbl[league][Fix(g_links.quizKind(), 13)];
    }
    }
}

int32_t GameParam_GetQueLvRatioSet()
{
    const int32_t type = g_links.gameType();
    // The result is 0, 1 or 2, which fits the first dimension of the [3][6][6] level-ratio tables,
    // the set argument of the kind row getters.
    return type == GT_REMATCH || type == GT_EVENT ? 1 : type == GT_SHOP2P ? 2 : 0;
}

namespace {
// The eleven two-player level-ratio tables in kind order, and their special-genre twins.
using LvTable = const int32_t (GameParam::*)[3][6][6];
// Pointers to members name no object, so one list serves whichever GameParam is handed in. The
// compiler rejects a table of another shape but not two swapped entries; the order has to be kept
// by hand.
const LvTable kKindTables[11] = {
    &GameParam::QueLvRatioHayaoshi_Tbl,    &GameParam::QueLvRatioTatou_Tbl,       &GameParam::QueLvRatioBakuha_Tbl,
    &GameParam::QueLvRatioGazou_Tbl,       &GameParam::QueLvRatioHayatori_Tbl,    &GameParam::QueLvRatioMushikui_Tbl,
    &GameParam::QueLvRatioTsumikasane_Tbl, &GameParam::QueLvRatioRensou_Tbl,      &GameParam::QueLvRatioInflation_Tbl,
    &GameParam::QueLvRatioChicken_Tbl,     &GameParam::QueLvRatioHayaoshiTech_Tbl};
// Entry k has to be the twin of entry k in kKindTables, since both lists are indexed with the same
// kind.
const LvTable kKindSpGTables[11] = {&GameParam::QueLvRatioHayaoshiSpG_Tbl,    &GameParam::QueLvRatioTatouSpG_Tbl,
                                    &GameParam::QueLvRatioBakuhaSpG_Tbl,      &GameParam::QueLvRatioGazouSpG_Tbl,
                                    &GameParam::QueLvRatioHayatoriSpG_Tbl,    &GameParam::QueLvRatioMushikuiSpG_Tbl,
                                    &GameParam::QueLvRatioTsumikasaneSpG_Tbl, &GameParam::QueLvRatioRensouSpG_Tbl,
                                    &GameParam::QueLvRatioInflationSpG_Tbl,   &GameParam::QueLvRatioChickenSpG_Tbl,
                                    &GameParam::QueLvRatioHayaoshiTechSpG_Tbl};

// The sixteen four-player tables (and twins) and the fifteen doubles tables lie back to back
// with one shape, so table t is the first one's row block plus t.
using RowBlock = const int32_t (*)[6][6];
// The pointer type is one whole 6x6 table, so adding 1 steps 36 words: table 2 starts 288 bytes
// after the first.
RowBlock FourTables(const GameParam* p) { return &p->QueLvRatio4PNo0_Tbl; }
RowBlock FourSpGTables(const GameParam* p) { return &p->QueLvRatio4PNo0SpG_Tbl; }
RowBlock DoublesTables(const GameParam* p) { return &p->W_QueLvRatioNo0_Tbl; }
// Indexing from the first table needs this layout. From table 0 to table 15 there must be 15
// tables of 36 four-byte words, 2160 bytes; a member added between them stops the build here.
static_assert(offsetof(GameParam, QueLvRatio4PNo15_Tbl) - offsetof(GameParam, QueLvRatio4PNo0_Tbl) == 15 * 36 * 4);
static_assert(offsetof(GameParam, QueLvRatio4PNo15SpG_Tbl) - offsetof(GameParam, QueLvRatio4PNo0SpG_Tbl) ==
              15 * 36 * 4);
static_assert(offsetof(GameParam, W_QueLvRatioNo14_Tbl) - offsetof(GameParam, W_QueLvRatioNo0_Tbl) == 14 * 36 * 4);

// set and league are used as they come, so the caller must keep them within 0-2 and 0-5. Only kind
// is checked, and a bad one reads kind 0 without a log line.
const int32_t* KindRow(const GameParam* p, const LvTable* tables, int32_t kind, int32_t set, int32_t league)
{
    if (p == nullptr) {
        return nullptr;
    }
    // The member pointer is bound to p first, giving a [3][6][6] array; the two indexes then leave
    // a row of six level ratios.
    return (p->*tables[kind >= 0 && kind <= 10 ? kind : 0])[set][league];
}
} // namespace

const int32_t* GameParam_GetQueLvRatioKindRow(const GameParam* p, int32_t kind, int32_t set, int32_t league)
{
    return KindRow(p, kKindTables, kind, set, league);
}

const int32_t* GameParam_GetQueLvRatioKindSpGRow(const GameParam* p, int32_t kind, int32_t set, int32_t league)
{
    return KindRow(p, kKindSpGTables, kind, set, league);
}

const int32_t* GameParam_GetQueLvRatioRow(int32_t type, int32_t league)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return nullptr;
    }
    type = Fix(type, 31);
    // Types 0-15 are the four-player tables and 16-30 the doubles ones, so type 30 reads doubles
    // table 14. league is not checked and must be 0-5.
    return type < 16 ? FourTables(p)[type][league] : DoublesTables(p)[type - 16][league];
}

const int32_t* GameParam_GetQueLvRatio4PSpGRow(int32_t type, int32_t league)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return nullptr;
    }
    type = Fix(type, 31);
    // Types 16-30 pass Fix without a log line but still read table 0, as there are only sixteen
    // tables here.
    return FourSpGTables(p)[type >= 1 && type <= 15 ? type : 0][league];
}

namespace {
const int32_t* FourRow(int32_t type, int32_t league)
{
    const GameParam* p = g_pGameParam;
    // Types count from 16 here, unlike in GameParam_GetQueLvRatioRow: type 18 here and type 2
    // there are the same table. Null comes back only when there is no object.
    return p != nullptr ? FourTables(p)[Fix(type - 16, 16)][Fix(league, 6)] : nullptr;
}
} // namespace

int32_t GameParam_GetQueLvRatio4PMaxLevel(int32_t type, int32_t league)
{
    const int32_t* row = FourRow(type, league);
    // Searches from the top for the first positive ratio: {0, 3, 0, 5, 0, 0} gives 3. The null
    // test sits in the loop condition, so a missing row falls through to 0.
    for (int32_t l = 5; row != nullptr && l >= 0; l--) {
        if (row[l] > 0) {
            return l;
        }
    }
    return 0;
}

int32_t GameParam_GetQueLvRatio4PMinLevel(int32_t type, int32_t league)
{
    const int32_t* row = FourRow(type, league);
    // The same search from the bottom: {0, 3, 0, 5, 0, 0} gives 1. A row with no positive ratio
    // gives 0, which a caller cannot tell from level 0.
    for (int32_t l = 0; row != nullptr && l <= 5; l++) {
        if (row[l] > 0) {
            return l;
        }
    }
    return 0;
}

int32_t GameParam_GetRankUpExpForRank(const GameParam* p, int32_t rank)
{
    if (p == nullptr || rank == 0) {
        return 0;
    }
    // Rank r is stored at r - 1, so rank 50 reads entry 49. Rank 0 was answered above without a
    // log line, while rank 51 is logged and reads entry 0.
    return p->RankUpExp_Tbl[Fix(rank - 1, 50)];
}

namespace {
// A null v writes zeros, so the callers' outputs are set on their early returns too. A null output
// pointer is skipped, which lets a caller ask for some of the values.
void Four(const int32_t* v, int32_t* v0, int32_t* v1, int32_t* v2, int32_t* v3)
{
    int32_t* out[4] = {v0, v1, v2, v3};
    for (int i = 0; i < 4; i++) {
        if (out[i] != nullptr) {
            *out[i] = v != nullptr ? v[i] : 0;
        }
    }
}
} // namespace

void GameParam_GetPRExpByRank(const GameParam* p, int32_t grade, int32_t row, int32_t* v0, int32_t* v1, int32_t* v2,
                              int32_t* v3, int32_t powerIndex)
{
    if (p == nullptr || g_links.cpuBattle() == 2) {
        Four(nullptr, v0, v1, v2, v3);
        return;
    }
    // Grades 41-49 pick the B-pro ... SuperStar tables, which follow the C-pro one in the object.
    const int32_t(*tables)[17][4] = &p->PRExp_CPro_Tbl;
    // Grade 47 reads table 7, and a grade outside 41-49 reads table 0. row is not checked and must
    // be 0-16.
    const int32_t* src = tables[grade >= 41 && grade <= 49 ? grade - 40 : 0][row];
    int32_t values[4];
    for (int i = 0; i < 4; i++) {
        const int32_t v = src[i];
        // The factor is in thousandths: 200 with a factor of 800 gives 160, any fraction being
        // dropped. The product is formed in 64 bits so that it cannot overflow before the
        // division. Zero and negative values pass unscaled, and powerIndex is not looked at for
        // them.
        values[i] = v > 0 ? int32_t(int64_t(v) * p->ComPowerKeisu_Tbl[Fix(powerIndex, 4)] / 1000) : v;
    }
    Four(values, v0, v1, v2, v3);
}
// Ten tables of 17 x 4 words must follow one another for the grade step above to hold.
static_assert(offsetof(GameParam, PRExp_SuperStar_Tbl) - offsetof(GameParam, PRExp_CPro_Tbl) == 9 * 68 * 4);

void GameParam_GetPRExpValues(const GameParam* p, int32_t row, int32_t* v0, int32_t* v1, int32_t* v2, int32_t* v3)
{
    if (p == nullptr) {
        Four(nullptr, v0, v1, v2, v3);
        return;
    }
    // A cpuBattle() result of 2 selects another table here, whereas GameParam_GetPRExpByRank
    // answers zeros for it. Nothing is scaled, and row goes unchecked.
    Four(g_links.cpuBattle() == 2 ? p->PRExpCpu_Tbl[row] : p->PRExp_Tbl[row], v0, v1, v2, v3);
}

int32_t GameParam_GetW_RoundPointYosen(int32_t type, int32_t league)
{
    const int32_t t = type;
    if (type < 0 || type > 3) {
        // Called only for its log line; a type outside 0-3 answers 0 rather than reading an entry.
        Fix(type, 4);
        return 0;
    }
    // The league is checked for the log alone and does not affect the result.
    Fix(league, 6);
    const GameParam* p = g_pGameParam;
    if (p == nullptr || (t != 1 && t != 2)) {
        return 0;
    }
    // Types 1 and 2 read entries 0 and 1; types 0 and 3 are legal but have no points and returned
    // 0 above.
    return p->W_RoundPointYosen_Tbl[t - 1];
}

int32_t GameParam_GetW_PairRankUpNeed(int32_t rank)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return 1999999999;
    }
    // The rank is clamped to 0-69 without a log line, unlike with Fix: rank 80 reads entry 69, not
    // entry 0. The huge fallback above keeps a missing object from looking like a need of 0.
    return p->W_PairRankUpNeed_Tbl[rank > 69 ? 69 : rank < 1 ? 0 : rank];
}

int32_t GameParam_GetPairPointThreshold() { return GameParam_GetW_PairRankUpNeed(69); }

int32_t GameParam_GetW_PairRankUpNeedOver(int32_t rank)
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return 1999999999;
    }
    // Each rank adds one more star step to the last table entry: with entry 69 at 1000 and a step
    // of 50, rank 0 needs 1050 and rank 2 needs 1150. The sum is formed in 64 bits and returned as
    // 32.
    return int32_t(int64_t(p->W_PairRankUpNeed_Tbl[69]) + int64_t(p->W_PairRankStar_Tbl[0]) * (int64_t(rank) + 1));
}

int32_t GameParam_GetW_KessyoStarPair()
{
    const GameParam* p = g_pGameParam;
    return p != nullptr ? p->W_KessyoStar_Tbl[g_links.hasPairFlag() ? 2 : 1] : 0;
}

int32_t GameParam_GetW_KessyoStarScaled()
{
    const GameParam* p = g_pGameParam;
    if (p == nullptr) {
        return 0;
    }
    const int32_t mode = g_links.pairMode();
    // Modes 2 and 3 multiply entry 0 by themselves; other modes leave it as it is. Entries 1 and 2
    // belong to GameParam_GetW_KessyoStarPair.
    return p->W_KessyoStar_Tbl[0] * (mode == 2 || mode == 3 ? mode : 1);
}

int32_t GameParam_GetLeagueRangeLow() { return g_pGameParam != nullptr ? g_pGameParam->leagueLow : 0; }

int32_t GameParam_GetLeagueRangeHigh() { return g_pGameParam != nullptr ? g_pGameParam->leagueHigh : 0; }

int32_t GameParam_GetOffsetDate(int32_t i)
{
    // A bad index gives 0 here, not entry 0 as with Fix, and is not logged.
    return g_pGameParam != nullptr && i >= 0 && i < 3 ? g_pGameParam->offsetdate[i] : 0;
}

namespace {
// The player data marks the four-player types 0-13 (the last two columns hold no mode).
constexpr int32_t kMarkedTypes = 14;
// Only sets marks and never clears them, so the caller must zero the array first, and several
// calls add up. marks needs at least 14 entries. One positive value in any of the tables is enough
// to mark a column.
void MarkPositive(const int32_t (*tables)[6][16], int32_t count, int32_t* marks, int32_t group)
{
    if (group < 0 || group > 5) {
        group = 0;
    }
    for (int32_t t = 0; t < count; t++) {
        for (int32_t k = 0; k < kMarkedTypes; k++) {
            if (tables[t][group][k] > 0) {
                marks[k] = 1;
            }
        }
    }
}
} // namespace

void GameParam_MarkFourQuizTypes(const GameParam* p, int32_t* marks, int32_t leagueGroup, int32_t cpu)
{
    if (p != nullptr && marks != nullptr) {
        // MarkPositive steps from the first table to the next two, so the three must stay adjacent
        // and of one shape in GameParam.
        MarkPositive(cpu ? &p->QuizTypeRatioCpuFour1_Tbl : &p->QuizTypeRatioFour1_Tbl, 3, marks, leagueGroup);
    }
}

// The last parameter is unnamed and ignored; the same six tables are read whatever it holds.
void GameParam_MarkFourSVQuizTypes(const GameParam* p, int32_t* marks, int32_t leagueGroup, int32_t)
{
    if (p != nullptr && marks != nullptr) {
        MarkPositive(&p->QuizTypeRatioFourSV1_Tbl, 6, marks, leagueGroup);
    }
}

// The weekly pro-ranking rewards are the bonus power of the weekly top ten (column 0) and the
// weekly first (column 1) of each ranking class: one table, read under both names.
int32_t GameParam_GetWeeklyReward(int32_t rankingClass, int32_t firstPlace)
{
    return g_pGameParam != nullptr ? GameParam_GetProRankBonusPow(rankingClass, firstPlace) : 0;
}

int32_t GameParam_GetGenreAdvantage(int32_t kind, int32_t level)
{
    // Without an object the answer is 1, so the test must come before the call: the generated
    // getters answer 0 in that case.
    return g_pGameParam != nullptr ? GameParam_GetBallNum(kind, level) : 1;
}
