// gameparam.h -- the game-parameter object: the Const block, 314 table sections and their getters
//
// Every balance value lives in one object of 13,429 signed 32-bit words, in a fixed order that a
// few callers read by position. It is filled from defaults and the shipped gameparam35.ini at
// start-up and takes the delivered file only on reload, all or nothing.
#pragma once

#include <cstddef>
#include <cstdint>

#include "gameparam/cpuparam.h"
#include "gameparam/gameparam_sections.h"

#define GAMEPARAM_DECL_1(m, d0, d1, d2) int32_t m[d0] = {};
#define GAMEPARAM_DECL_2(m, d0, d1, d2) int32_t m[d0][d1] = {};
#define GAMEPARAM_DECL_3(m, d0, d1, d2) int32_t m[d0][d1][d2] = {};
#define GAMEPARAM_DECL(m, file, g, gr, rank, d0, d1, d2) GAMEPARAM_DECL_##rank(m, d0, d1, d2)

// Every word is 0 until GameParam_SetDefaults or a file fills it.
struct GameParam {
    // The Const block (36 words).
    int32_t formatversion = 0;
    int32_t version[2] = {}; // major, minor
    int32_t gameversion = 0;
    int32_t openversion = 0;
    int32_t baseimagever = 0;
    int32_t maintetime[3] = {}; // on/off, start hhmm, end hhmm
    int32_t reboot[2] = {};     // on/off, hhmm
    int32_t leagueHigh = 0;     // "leaguerange": the upper league is word 11, the lower word 12
    int32_t leagueLow = 0;
    int32_t ordershuffle[7] = {};
    int32_t ssntime[2] = {};
    int32_t reftime[2] = {};
    int32_t quiztime = 0;
    int32_t ptssnparam[3] = {};
    int32_t chrlimit = 0;
    int32_t samestore = 0;
    int32_t tutorialplay = 0;
    int32_t tutorialmatching = 0;
    int32_t bravobonus = 0;
    int32_t offsetdate[3] = {}; // days, hours, minutes
    // The sections, back to back.
    GAMEPARAM_SECTIONS(GAMEPARAM_DECL)
    // Trailing words.
    int32_t todaysQuizId = 0;
    int32_t todaysQuizWorkId = 0;
    int32_t delivered = 0; // 0 after the shipped file, 1 after a delivered one
    int32_t fixed[3] = {}; // 10, 5, 150: no file sets them
};
static_assert(sizeof(GameParam) == 13429 * 4);
static_assert(offsetof(GameParam, maintetime) == 6 * 4);
static_assert(offsetof(GameParam, leagueHigh) == 11 * 4);
static_assert(offsetof(GameParam, offsetdate) == 33 * 4);
static_assert(offsetof(GameParam, PenaltyParam_Tbl) == 36 * 4);
static_assert(offsetof(GameParam, todaysQuizId) == 13423 * 4);

constexpr int32_t GAMEPARAM_SECTION_COUNT = 314;
constexpr int32_t GAMEPARAM_WORDS = 13429;

// Beside the object: the two paths, the shapes the shipped file declared and the values as they
// stood after its last read.
struct GameParamFileInfo {
    char shippedPath[200];
    char deliveredPath[200];
    int32_t status[GAMEPARAM_SECTION_COUNT][5]; // present, rows, columns, minimum, maximum
    GameParam saved;
};

extern GameParam* g_pGameParam;
extern GameParamFileInfo* g_pGameParamFileInfo;

// One section of the list: its name in the file, word offset in the object and capacity.
struct GameParamSection {
    const char* name;
    int32_t offset;
    int32_t capacity;
};
const GameParamSection& GameParam_GetSection(int32_t i);

// Creates both objects once, fills the defaults, reads the shipped file and saves a copy.
void GameParam_Init();
void GameParam_Finalize();
void GameParam_SetDefaults(GameParam* p);
void GameParam_SetPaths(GameParamFileInfo* info);
// Choice 1: the shipped file (records the section shapes); other: the delivered one (checks them).
// 1 when the file read without any error.
int32_t GameParam_Read(GameParam* p, int32_t choice);
void GameParam_ReloadShipped();
// The delivered file all or nothing: 0 on any error; the live format version when it differs
// (the object untouched); else nonzero after the object was replaced.
int32_t GameParam_Reload();

// Value getters, one per section of the list that has one: 0 without the object; an index outside
// its dimension logs "This value is out of range!! %d, %d, %d" and reads index 0.
#define GAMEPARAM_GETDECL_0(g)
#define GAMEPARAM_GETDECL_1(g) int32_t GameParam_Get##g(int32_t a);
#define GAMEPARAM_GETDECL_2(g) int32_t GameParam_Get##g(int32_t a, int32_t b);
#define GAMEPARAM_GETDECL_3(g) int32_t GameParam_Get##g(int32_t a, int32_t b, int32_t c);
#define GAMEPARAM_GETDECL(m, file, g, gr, rank, d0, d1, d2) GAMEPARAM_GETDECL_##gr(g)
GAMEPARAM_SECTIONS(GAMEPARAM_GETDECL)
// The doubles modes' name of the penalty-time getter.
inline constexpr auto& GameParam_GetWPenaltyTime = GameParam_GetW_PenaltyTime;

// Row pointers of the matching tables (6 values a row, 3 for BattleTypeLot); null without the object.
const int32_t* GameParam_GetPartyJoinTimeOut4PRow(int32_t a);
const int32_t* GameParam_GetPartyJoinRange14PRow(int32_t a);
const int32_t* GameParam_GetPartyJoinRange24PRow(int32_t a);
const int32_t* GameParam_GetPartyJoinHumanNum4PRow(int32_t a);
const int32_t* GameParam_GetPartyJoinTimeOutEventRow(int32_t a);
const int32_t* GameParam_GetPartyJoinRange1EventRow(int32_t a);
const int32_t* GameParam_GetPartyJoinRange2EventRow(int32_t a);
const int32_t* GameParam_GetPartyJoinHumanNumRow(int32_t a);
const int32_t* GameParam_GetFakeCpu_PJTimeOut4PRow(int32_t a);
const int32_t* GameParam_GetFakeCpu_PJRange14PRow(int32_t a);
const int32_t* GameParam_GetFakeCpu_PJRange24PRow(int32_t a);
const int32_t* GameParam_GetFakeCpu_PJHumanNum4PRow(int32_t a);
const int32_t* GameParam_GetBattleTypeLotRow(int32_t a);
inline constexpr auto& GameParam_GetBattleTypeWeights = GameParam_GetBattleTypeLotRow; // the game flow's name

// What the context getters need of the game flow and the match managers (the program fills it).
struct GameParamLinks {
    int32_t (*gameType)() = [] { return int32_t(0); };
    int32_t (*gameLeague)() = [] { return int32_t(0); };
    int32_t (*quizKind)() = [] { return int32_t(0); };  // two-player match manager
    int32_t (*quizKind2)() = [] { return int32_t(0); }; // four-player and doubles match manager
    int32_t (*cpuBattle)() = [] { return int32_t(0); };
    int32_t (*hasPairFlag)() = [] { return int32_t(0); };
    int32_t (*pairMode)() = [] { return int32_t(0); };
    // The quiz manager's check of a question id (it lives beside this library, on the same floor,
    // and links it): 0 until the program fills it.
    int32_t (*isValidQuizId)(int32_t id, int32_t slotOnly) = [](int32_t, int32_t) { return int32_t(0); };
};
GameParamLinks& GameParam_Links();
// The CPU-battle mode the PRExp getters look at (null: 0).
void GameParam_SetCpuBattleSource(int32_t (*cpuBattle)());

int32_t GameParam_GetCurAnswerBaseTime();
int32_t GameParam_GetCurAnswerPlayerTime();
// The in-store four-player match's waiting time in seconds (index 0): its table's one value; 0
// without the parameters.
inline constexpr auto& GameParam_GetShop4PMatchingTime = GameParam_Get4Local_PartyJoinTimeOut;
int32_t GameParam_GetQueLvRatioSet();
const int32_t* GameParam_GetQueLvRatioKindRow(const GameParam* p, int32_t kind, int32_t set, int32_t league);
const int32_t* GameParam_GetQueLvRatioKindSpGRow(const GameParam* p, int32_t kind, int32_t set, int32_t league);
const int32_t* GameParam_GetQueLvRatioRow(int32_t type, int32_t league);
const int32_t* GameParam_GetQueLvRatio4PSpGRow(int32_t type, int32_t league);
int32_t GameParam_GetQueLvRatio4PMaxLevel(int32_t type, int32_t league);
int32_t GameParam_GetQueLvRatio4PMinLevel(int32_t type, int32_t league);
int32_t GameParam_GetRankUpExpForRank(const GameParam* p, int32_t rank);
void GameParam_GetPRExpByRank(const GameParam* p, int32_t grade, int32_t row, int32_t* v0, int32_t* v1, int32_t* v2,
                              int32_t* v3, int32_t powerIndex);
void GameParam_GetPRExpValues(const GameParam* p, int32_t row, int32_t* v0, int32_t* v1, int32_t* v2, int32_t* v3);
int32_t GameParam_GetW_RoundPointYosen(int32_t type, int32_t league);
// The rank clamped into 0-69; 1,999,999,999 without the object.
int32_t GameParam_GetW_PairRankUpNeed(int32_t rank);
int32_t GameParam_GetW_PairRankUpNeedOver(int32_t rank);
int32_t GameParam_GetW_KessyoStarPair();
int32_t GameParam_GetW_KessyoStarScaled();
int32_t GameParam_GetLeagueRangeLow();
int32_t GameParam_GetLeagueRangeHigh();
// Const "offsetdate" value i: 0 days, 1 hours, 2 minutes.
int32_t GameParam_GetOffsetDate(int32_t i);

// marks[t] = 1 for every four-player quiz type t (0-15) whose weight in the league group's row of
// the three QuizTypeRatioFour tables (the CPU ones when cpu is set) is positive; others untouched.
void GameParam_MarkFourQuizTypes(const GameParam* p, int32_t* marks, int32_t leagueGroup, int32_t cpu);
// The same over the six QuizTypeRatioFourSV tables.
void GameParam_MarkFourSVQuizTypes(const GameParam* p, int32_t* marks, int32_t leagueGroup, int32_t unused);

// Quiz-type and answer-type draws (the shared generator) and the appear sets.
void GameParam_DrawShopQuizTypes(int32_t* out, int32_t level);
void GameParam_DrawTrialQuizTypes(int32_t* out, int32_t level);
void GameParam_DrawShopCpuQuizTypes(const GameParam* p, int32_t* out, int32_t level);
void GameParam_DrawFourSVQuizTypes(int32_t* out, int32_t level);
void GameParam_DrawFourQuizTypes(int32_t* out, int32_t level, int32_t cpu, int32_t maskSwitch);
void GameParam_Draw4LocalQuizTypes(int32_t* out, int32_t level, int32_t maskSwitch);
void GameParam_DrawPairQuizTypes(int32_t* out, int32_t level);
int32_t GameParam_DrawAnsType(int32_t level, int32_t type, int32_t n);
inline constexpr auto& GameParam_LotAnswerType = GameParam_DrawAnsType; // the managers' name
int32_t GameParam_IsPairQuizTypeWeighted(const GameParam* p, int32_t level, int32_t type);
int32_t GameParam_IsFourQuizTypeWeighted(const GameParam* p, int32_t level, int32_t type, int32_t cpu);
void GameParam_SetPairQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level);
void GameParam_Set4LocalQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level);
void GameParam_SetFourSVQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level);
void GameParam_SetFourQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level, int32_t cpu);
void GameParam_SetTrialQuizTypeFlags(const GameParam* p, int32_t* flags, int32_t level);

// The pair points a doubles record must reach: those that leave the last level below the star
// rank (W_PairRankUpNeed_Tbl[69]); 1999999999 without the object, out of every record's reach.
int32_t GameParam_GetPairPointThreshold();
// The genre-advantage entry of quiz kind 0-12 and level 0-2: the balls of a genre pick
// (BallNum_Tbl); 1 without the object.
int32_t GameParam_GetGenreAdvantage(int32_t kind, int32_t level);

// Today's quiz: the id chosen from the delivered list (also stored in the object) and the
// presentation seed of the time of day.
int32_t TodaysQuiz_Read(GameParam* p);
int32_t TodaysQuiz_GetTimeSeed(const GameParam* p, int32_t a);

// The weekly pro-ranking reward of a class (0-5) for first place (1) or places 2-10 (0).
int32_t GameParam_GetWeeklyReward(int32_t rankingClass, int32_t firstPlace);
