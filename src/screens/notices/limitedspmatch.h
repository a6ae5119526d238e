// limitedspmatch.h -- the limited special match: its dated settings (spmatch35.ini), whether it is open
// for the own player, and the play's decision between it, the lottery and the standard special match
#pragma once

#include <cstdint>

#include "framework/prop/pnstring.h"
#include "framework/task/pntask.h"
#include "screens/screentask.h"

constexpr int32_t LIMITEDSPMATCH_ITEMS = 32;
constexpr int32_t LIMITEDSPMATCH_GROUPS = 6;

// One prize; every pair is indexed by the own character's sex (0 male, 1 female).
struct LimitedSpMatchPrize {
    int32_t kind[2]; // 0, 1, 3, 4, 5 costume-part kinds, 14 an item; 10, 12, 13 never offered
    int32_t id[2];   //
    // The texts are shared copies of the object's own (the empty text when none): a record copied
    // out keeps its texts across a reload and after the object is gone.
    PnString name[2];
    PnString text[2]; // the description, escapes decoded
};

// The decision of this play.
struct SpecialMatchState {
    int32_t kind;   // 0 none, 1 lottery, 2 standard, 3 limited special match
    int32_t target; // 1-3: the result value that clears the match
    int32_t reward; // kinds 1 and 2: SpMatchPrize_Tbl of the league group; 0 for kind 3
    LimitedSpMatchPrize prize;
};

// The parsed file; all zero without a valid one.
struct LimitedSpMatchSetting {
    int32_t dateOpen; // the game date at load time within StartDate..EndDate
    int32_t Vol;
    int32_t StartDate, EndDate; // yyyymmdd, inclusive
    int32_t StartTime, EndTime; // hours, shown only
    int32_t ItemVersion, CostumeVersion;
    int32_t itemCount; // 0-32
    LimitedSpMatchPrize prizes[LIMITEDSPMATCH_ITEMS];
    int32_t targets[LIMITEDSPMATCH_ITEMS][LIMITEDSPMATCH_GROUPS];
    int32_t MinLeague;
    int32_t hourOpen[24]; // index = hour of the day
};
static_assert(sizeof(SpecialMatchState) == 11 * 4);
static_assert(sizeof(LimitedSpMatchSetting) == 482 * 4);

// The one of its kind, resident under the game root, which makes and deletes it.
class CLimitedSpecialMatch : public CScreenTask<CLimitedSpecialMatch> {
public:
    explicit CLimitedSpecialMatch(PnTask* parent);
    ~CLimitedSpecialMatch() override;

    // Reads the file into the (zeroed) setting block: 1 taken, 0 missing or rejected.
    int32_t LoadSetting();
    // The first prize the own player does not possess while the match is open for them: 1 and out.
    int32_t FindOpenPrize(LimitedSpMatchPrize* out, int32_t useLocalClock);
    void Decide();
    // Decision, state, setting, lottery flag and last result cleared, the file read again.
    void Reload();

    int32_t m_iDecided = 0;
    SpecialMatchState m_State = {};
    int32_t m_iLotteryEnabled = 0;
    int32_t m_iLastResult = 0;
    LimitedSpMatchSetting m_Setting = {};
    PnString m_Names[LIMITEDSPMATCH_ITEMS * 2];
    PnString m_Texts[LIMITEDSPMATCH_ITEMS * 2];
};

// The file the settings come from.
const char* LimitedSpMatch_FilePath();

CLimitedSpecialMatch* LimitedSpMatch_Get();
void LimitedSpMatch_Create(PnTask* parent);
void LimitedSpMatch_Delete();
void LimitedSpMatch_Reload();
// The game start's and the game root's name of the reload.
inline void LimitedSpMatch_ResetPlay() { LimitedSpMatch_Reload(); }
void LimitedSpMatch_Decide();
int32_t LimitedSpMatch_IsOpen(int32_t useLocalClock = 1);
int32_t LimitedSpMatch_GetPrize(LimitedSpMatchPrize* out, int32_t useLocalClock);
int32_t LimitedSpMatch_IsEnabled();
// The setting block and the state block as words (null without the object).
const int32_t* LimitedSpMatch_GetSetting();
const int32_t* LimitedSpMatch_GetCurrent();
void LimitedSpMatch_SetResult(int32_t cleared);
// The period as its panels show it, cell by cell: the start's month, day, hour and 0, then the
// end's; false without the object.
bool LimitedSpMatch_GetPeriodCells(int32_t out[8]);
// Test hook: a state the queries answer in place of the object's decision (null: the object's).
void LimitedSpMatch_SetStandIn(const int32_t* current);

// The prize's pair member for the own character's sex; no object needed.
int32_t LimitedSpMatch_GetPrizeKind(const LimitedSpMatchPrize* prize);
int32_t LimitedSpMatch_GetPrizeId(const LimitedSpMatchPrize* prize);
const char* LimitedSpMatch_GetPrizeName(const LimitedSpMatchPrize* prize);
const char* LimitedSpMatch_GetPrizeText(const LimitedSpMatchPrize* prize);
