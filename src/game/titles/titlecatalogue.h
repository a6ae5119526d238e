// titlecatalogue.h -- the title catalogue: the title manager's task with the title definition files
// it reads at its making, the lookup of a title's section, the title board, the version text, each
// title's texts and plate and whether it may be shown. The rest of the manager (conditions, progress,
// grants, awards) stands on it in screens/items (nicknamemgr.h).
//
// One manager at a time (a task). Without one every function answers its neutral value: 0, -1 or
// an empty text, as each says. Title ids are 16-bit; ids group by tens (id / 10 the family, the
// last digit the level).
#pragma once

#include <cstdint>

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
// The member class table of a four-player match (56 signed 16-bit values): seat 0 is the own
// player, seats 1-3 the players at display positions 1-3.
constexpr int32_t TITLE_SEATS = 4, TITLE_CLASS_TYPES = 5;
struct TitleMemberTable {
    int16_t classes[TITLE_SEATS][TITLE_CLASS_TYPES]; // class codes of the five types, 0 none
    int16_t reach[TITLE_SEATS][TITLE_CLASS_TYPES];   // the title the seat lets the own player reach
    int16_t weeklyMark[TITLE_SEATS];                 // 1 weekly pro-ranking first, 2 places 2-10
    int16_t unused[TITLE_SEATS];
    int16_t weeklyValue[TITLE_SEATS];
    int16_t weeklyClass[TITLE_SEATS];
};
static_assert(sizeof(TitleMemberTable) == 56 * 2);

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
// The game flow's name of the play's reset.
void NickNameMgr_ResetPlay();
// Known to the catalogue (the player data drops unknown titles).
int32_t NickNameMgr_IsKnownTitle(int32_t id);

// The got-this-play list (64 ids, 0 free); null without a manager.
const uint16_t* NickNameMgr_GetGotList();
// The manager's area 0 (after the card-in pass) or 1 (before it); null without a manager.
const TitleAwardArea* NickNameMgr_GetAwardArea(int32_t which);

// ---- [texts]

const char* NickNameMgr_GetName(int32_t id);
const char* NickNameMgr_GetNextStr1(int32_t id);
const char* NickNameMgr_GetNextStr2(int32_t id);
int32_t NickNameMgr_GetPlateName(int32_t id);
int32_t NickNameMgr_GetPlateNo(int32_t id);
const char* NickNameMgr_GetSelPreCom(int32_t id);
const char* NickNameMgr_GetSelCom(int32_t id);
const char* NickNameMgr_GetGetCom(int32_t id);
const char* NickNameMgr_GetExName(int32_t id);
// A day title's text (id / 10 = day kind 1-8, id % 10 its level index) from its day section:
// "name" (into 64 bytes) or "yokoku" (into 256) with the level's threshold "val<index>" (0 when
// missing) for its one "%d". 0 without the section or the key, and for a text holding any other
// conversion than that one "%d" (logged; "%%" is a plain "%").
int32_t NickNameMgr_GetDayTitleName(int32_t id, char out[64]);
int32_t NickNameMgr_GetDayNoticeText(int32_t id, char out[256]);
// Defined and not past its limit date (the game day begins at 07:00).
int32_t NickNameMgr_IsTitleValid(int32_t id);
// The game date lies after (year, month, day).
int32_t NickNameMgr_IsDatePassed(int32_t year, int32_t month, int32_t day);
