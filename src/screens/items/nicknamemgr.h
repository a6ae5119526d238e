// nicknamemgr.h -- the title manager: the title definition files as a catalogue, the get
// conditions, each title's texts, progress and levels, the grants with their new marks, the award
// work areas and the card-in award
//
// One manager at a time (a task). Without one every function answers its neutral value: 0, -1 or
// an empty text, as each says. Title ids are 16-bit; ids group by tens (id / 10 the family, the
// last digit the level).
#pragma once

#include <cstdint>

class CPlayerData;
class PnTask;
struct CIniSection;

// ---- [awards]

// One cell of the title board as an award work area shows it (16 bytes).
struct TitleBoardCell {
    uint16_t shown; // the title shown in the cell
    uint16_t next;  // the next level to earn, 0 above level 9
    int32_t owned;
    int32_t isNew;
    int32_t reach;
};
static_assert(sizeof(TitleBoardCell) == 16);
// One of the player's other titles (16 bytes).
struct TitleResultRecord {
    uint16_t id;
    uint16_t zero;
    int32_t owned; // always 1
    int32_t isNew;
    int32_t zero2;
};
static_assert(sizeof(TitleResultRecord) == 16);
constexpr int32_t TITLE_BOARDS = 4, TITLE_BOARD_ROWS = 8, TITLE_BOARD_COLUMNS = 3, TITLE_LEVELS = 9;
constexpr int32_t TITLE_BOARD_CELLS = TITLE_BOARDS * TITLE_BOARD_ROWS * TITLE_BOARD_COLUMNS; // 96
constexpr int32_t TITLE_RESULT_ROWS = 200;
// An award work area: 96 cells (board x 24 + row x 3 + column), 200 rows of three other titles and
// the row count.
struct TitleAwardArea {
    TitleBoardCell cells[TITLE_BOARD_CELLS];
    TitleResultRecord results[TITLE_RESULT_ROWS][3];
    int32_t rowCount;
};
static_assert(sizeof(TitleAwardArea) == 96 * 16 + 600 * 16 + 4);
// A card-in get: the title got and the one it releases (always 0).
struct TitleGetPair {
    uint16_t get;
    uint16_t release;
};
constexpr int32_t TITLE_GET_PAIRS = 32;

// ---- [the manager and its files]

// 1 when made (the title files read), 0 when a manager exists already.
int32_t NickNameMgr_Create(PnTask* parent);
// 1 when a manager was killed, 0 without one.
int32_t NickNameMgr_Delete();
int32_t NickNameMgr_Exists();
// The section that defines the title, or null (ids 2080-2099 and from 10000 never).
CIniSection* NickNameMgr_FindSection(int32_t id);
// The i-th section of the main, etc1 and etc2 files (null out of range, without "id" or excluded).
CIniSection* NickNameMgr_GetMainSection(int32_t i);
CIniSection* NickNameMgr_GetEtc1Section(int32_t i);
CIniSection* NickNameMgr_GetEtc2Section(int32_t i);
// The twelve digits of the new, etc2 and first etc3 files' versions ("000000000000" before any).
const char* NickNameMgr_GetVersionText();
int32_t NickNameMgr_IsEtc3VersionAtLeast(int32_t v);
// 1 and the place on the title board; each output may be null.
int32_t NickNameMgr_FindBoardCell(int32_t id, int32_t* column, int32_t* row, int32_t* level, int32_t* board);
// Board 1-3; 0 outside the board or without a manager.
int32_t NickNameMgr_GetBoardTitle(int32_t board, int32_t column, int32_t row, int32_t level);
void NickNameMgr_InitAwardArea(TitleAwardArea* area);
// The per-play lists cleared and both award work areas anew.
void NickNameMgr_Reset();
// The game flow's names: the play's reset, and the equipped title kept only while owned.
void NickNameMgr_ResetPlay();
void NickNameMgr_RefreshNowTitle(CPlayerData* player);
// Known to the catalogue (the player data drops unknown titles).
int32_t NickNameMgr_IsKnownTitle(int32_t id);

// ---- [conditions]

int32_t NickNameMgr_GetMonthlyWork(const CPlayerData* player, int32_t* outGroup);
int32_t NickNameMgr_GetVersusTitle(const CPlayerData* player);
void NickNameMgr_GetSpTitles(const CPlayerData* player, int32_t n, int32_t out[3]);
void NickNameMgr_ReleaseExpired(CPlayerData* player);
int32_t NickNameMgr_TakeServerTitles(CPlayerData* player, uint16_t out[256]);
int32_t NickNameMgr_IsSpLevelTitle(int32_t id);
// A get_mode code 2-6 against the current game type.
int32_t NickNameMgr_IsGetMode(int32_t code);

// ---- [texts and progress]

const char* NickNameMgr_GetName(int32_t id);
const char* NickNameMgr_GetNextStr1(int32_t id);
const char* NickNameMgr_GetNextStr2(int32_t id);
int32_t NickNameMgr_GetPlateName(int32_t id);
int32_t NickNameMgr_GetPlateNo(int32_t id);
const char* NickNameMgr_GetSelPreCom(int32_t id);
const char* NickNameMgr_GetSelCom(int32_t id);
const char* NickNameMgr_GetGetCom(int32_t id);
const char* NickNameMgr_GetExName(int32_t id);
int32_t NickNameMgr_GetTitleValue(int32_t id, const CPlayerData* player);
int32_t NickNameMgr_GetGrade(int32_t id, const CPlayerData* player);

// ---- [count, levels and equipping]

int32_t NickNameMgr_GetTitleCount(const CPlayerData* player);
int32_t NickNameMgr_GetOwnedLevel(const CPlayerData* player, int32_t id);
void NickNameMgr_GetGenreTitleIds(int32_t genre, int32_t out[9]);
int32_t NickNameMgr_GetGenreTitle(const CPlayerData* player, int32_t genre);
int32_t NickNameMgr_GetGenreLevel(const CPlayerData* player, int32_t genre);
int32_t NickNameMgr_GetVal0(int32_t id);
void NickNameMgr_GetGenreThresholds(int32_t out[9]);
void NickNameMgr_CheckTitles(CPlayerData* player);
int32_t NickNameMgr_EquipNewTitle(CPlayerData* player, int32_t id);
void NickNameMgr_SetNowTitle(CPlayerData* player, int32_t id);

// ---- [grants]

void NickNameMgr_GiveTitle(CPlayerData* player, int32_t id);
int32_t NickNameMgr_MarkNew(CPlayerData* player, int32_t id);
int32_t NickNameMgr_IsTitleValid(int32_t id);
int32_t NickNameMgr_IsDatePassed(int32_t year, int32_t month, int32_t day);
int32_t NickNameMgr_AddToList(uint16_t list[32], int32_t id);
void NickNameMgr_GetTrainingTitle(int32_t flag);
void NickNameMgr_GiveRoundTitles(CPlayerData* player, int32_t flag);
void NickNameMgr_QueueExtraGrant(int32_t id);
// The got-this-play list (64 ids, 0 free); null without a manager.
const uint16_t* NickNameMgr_GetGotList();

// ---- [award work areas]

void NickNameMgr_BuildAwardArea(const CPlayerData* player, TitleBoardCell cells[TITLE_BOARD_CELLS],
                                TitleResultRecord results[TITLE_RESULT_ROWS][3], int32_t* rowCount);
int32_t NickNameMgr_IsReach(const CPlayerData* player, int32_t id);
// The manager's area 0 (after the card-in pass) or 1 (before it); null without a manager.
const TitleAwardArea* NickNameMgr_GetAwardArea(int32_t which);

// ---- [card-in award]

void NickNameMgr_StartGet(CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]);
void NickNameMgr_StartGetEvent(CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]);
void NickNameMgr_StartGetFinish(CPlayerData* player);
// The get list of the last NickNameMgr_CheckNewTitles for that player (granted already), taken
// once by the title get screen: 1 when there was one.
int32_t NickNameMgr_TakeCheckedCardInList(const CPlayerData* player, TitleGetPair list[TITLE_GET_PAIRS]);
// The card-in award as the game flow asks for it: 1 when titles were got (the title-get screen
// shows them), 2 when none; the pass runs at once, so never 0 (still running).
int32_t NickNameMgr_CheckNewTitles(CPlayerData* player);
