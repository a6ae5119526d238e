// cpuparam.h -- CCpuParam: the CPU opponents' rows, parameter sets and adjustment tables, the row
// picker, and the answer plans the two-player quiz kinds draw for the CPU at each question
//
// One instance, reached through CpuParam_* free functions that answer 0 (null) without it. Every
// getter stays inside its tables: a row beyond the loaded rows reads row 0, a parameter set number
// outside the loaded sets reads set 0, and each parameter is clamped to its bounds.
#pragma once

#include <cstdint>

#include "framework/task/pntask.h"

constexpr int32_t CPUPARAM_ROWS = 256;
constexpr int32_t CPUPARAM_ROW_VALUES = 96;
constexpr int32_t CPUPARAM_SETS = 64;
constexpr int32_t CPUPARAM_PARAMS = 159;
constexpr int32_t CPUPARAM_ADJUST_ROWS = 64;
constexpr int32_t CPUPARAM_ADJUST_FIELDS = 160;
constexpr int32_t CPUPARAM_IDENTITIES = 256;

// Every value is one 32-bit word, an integer or a float by its number's kind.
struct CpuParamRow {
    char name[31];
    char text[41];
    int32_t values[CPUPARAM_ROW_VALUES];
    int32_t set; // copy of value 68
};
struct CpuParamSet {
    int32_t first; // copy of parameter 0
    int32_t params[CPUPARAM_PARAMS];
};
struct CpuParamAdjust {
    int32_t first; // copy of field 0
    int32_t fields[CPUPARAM_ADJUST_FIELDS];
};
struct CpuParamIdentity {
    int32_t a;
    int32_t b;
    char text[41];
};

// The answer plans (global records beside the object).
struct CpuBuzzerPlan {
    int32_t state; // 0 normal, 1 holds back, 2 quicker, 3 slower
    float pressTime;
};
struct CpuRacePlan {
    int32_t state; // 0 normal, 1 holds back, 2 slower, 3 quicker, 4 hasty
    float answerTime;
    int32_t zero;
};
struct CpuVisualPlan {
    int32_t pass;
    int32_t threshold[2];
    float delay[2];
    int32_t rate[2];
    int32_t time[2];
};
struct CpuAssocPlan {
    int32_t pass;
    int32_t rate[2];
    int32_t time[2];
};

class CCpuParam : public PnTask {
public:
    explicit CCpuParam(PnTask* parent);
    ~CCpuParam() override;

    int32_t LoadFile(const char* dir, int32_t kind);

    CpuParamRow m_aRows[CPUPARAM_ROWS];
    CpuParamSet m_aSets[CPUPARAM_SETS];
    CpuParamAdjust m_aGapRows[CPUPARAM_ADJUST_ROWS];
    CpuParamAdjust m_aLevelRows[CPUPARAM_ADJUST_ROWS];
    CpuParamIdentity m_aIdentities[CPUPARAM_IDENTITIES];
    int32_t m_iVersion = 0;
    int32_t m_iSubVersion = 0;
    int32_t m_iRowCount = 0;
    int32_t m_iSetCount = 0;
    int32_t m_iGapCount = 0;
    int32_t m_iLevelCount = 0;
    int32_t m_iIdentityCount = 0;
    int32_t m_iPickCursor = 0;
    int32_t m_iSeat = 0;
    int32_t m_iAnswerRate = -1;
    int32_t m_aOrder[CPUPARAM_ROWS];
};

extern CCpuParam* g_pCpuParam;

// What the CPU getters and plans need of the game, the match managers and the quiz manager. The
// game root and the program fill every entry (the program's hook test holds them to that); the
// defaults are the answers of no game, which the parameters' own tests run on. The game type comes
// from GameParam_Links().
struct CpuParamLinks {
    // The seats' and the rival's CPU rows and the seats' player types (no game: rows 0, no CPU seat).
    int32_t (*seatCpuRow)(int32_t seat) = [](int32_t) { return int32_t(0); };
    int32_t (*rivalCpuRow)() = [] { return int32_t(0); };
    int32_t (*seatPlayerType)(int32_t seat) = [](int32_t) { return int32_t(0); };
    // The match managers' scores and last round (no match: scores 0, no last round).
    int32_t (*seatScore)(int32_t seat) = [](int32_t) { return int32_t(0); };
    int32_t (*isLastRound)() = [] { return int32_t(0); };
    int32_t (*myScore)() = [] { return int32_t(0); };
    int32_t (*rivalScore)() = [] { return int32_t(0); };
    // The association buzzer system's mode (0 without it).
    int32_t (*assocMode)() = [] { return int32_t(0); };
    // The quiz manager's current kind (-1 none), the current question's index record (null
    // none), and attribute 2 and the byte length of the current question's text (0 when it
    // cannot be loaded).
    int32_t (*quizKind)() = [] { return int32_t(-1); };
    const uint8_t* (*indexRecord)() = [] { return (const uint8_t*)nullptr; };
    int32_t (*question)(int32_t* attr2, int32_t* textBytes) = [](int32_t*, int32_t*) { return int32_t(0); };
};
CpuParamLinks& CpuParam_Links();

void CpuParam_Create(PnTask* parent);
void CpuParam_Destroy();
// Play kind 0 normal, 1 store: the delivered pair, else the shipped pair; 1 when loaded.
int32_t CpuParam_Load(int32_t kind);
int32_t CpuParam_GetVersion();
int32_t CpuParam_GetSubVersion();
void CpuParam_ShuffleRows();
int32_t CpuParam_PickRow(int32_t rankClass, int32_t fake);
void CpuParam_SetSeat(int32_t seat);
int32_t CpuParam_GetAnswerRate();
void CpuParam_SetAnswerRate(int32_t rate);
// Parameter n (0-158) of the current CPU with its score-gap and level adjustments, clamped.
int32_t CpuParam_GetInt(int32_t n);
float CpuParam_GetFloat(int32_t n);
// Row value n + 10 (n = -10..85) of the current CPU's row: the genre factors for n = 0..7.
float CpuParam_GetValue(int32_t n);
int32_t CpuParam_GetCurRowValue(int32_t v);
float CpuParam_GetCurRowValueF(int32_t v);
// Row value v (0-95) of row r (r < 0: the current CPU's); a float truncates for the integer form.
int32_t CpuParam_GetRowValue(int32_t row, int32_t v);
float CpuParam_GetRowValueF(int32_t row, int32_t v);
const char* CpuParam_GetRowName(int32_t row);
const char* CpuParam_GetRowText(int32_t row);
int32_t CpuParam_GetIdentityCount();
const CpuParamIdentity* CpuParam_GetIdentity(int32_t i);
int32_t CpuParam_GetRowCount();
int32_t CpuParam_GetSetCount();

// For the player data's tests: rows given as floats (each stored by its value's kind) and their
// texts, in an instance of their own; null rows remove it.
void CpuParam_SetRows(const float (*rows)[96], int32_t count);
void CpuParam_SetRowTexts(const char* const* names, const char* const* texts);

// The answer plan of the current quiz kind, drawn at the start of each question (reveal pattern:
// the visual quiz's panel pattern 5-13, else 0).
void CpuParam_SetupQuiz(int32_t pattern);
CpuBuzzerPlan* CpuParam_GetBuzzerPlan();
CpuRacePlan* CpuParam_GetRacePlan();
CpuVisualPlan* CpuParam_GetVisualPlan();
CpuAssocPlan* CpuParam_GetAssocPlan();
