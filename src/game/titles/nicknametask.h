// nicknametask.h -- the title manager's task (its files, board and per-play lists) and the readers
// of a definition section, for the manager's own files: the catalogue here and the conditions,
// progress, grants and awards of screens/items
#pragma once

#include <cstdint>
#include <vector>

#include "framework/task/pntask.h"
#include "game/titles/titlecatalogue.h"

class CIniFile;
class CPlayerData;
struct CIniSection;

constexpr int32_t TITLE_ETC3_FILES = 10;
constexpr int32_t TITLE_GOT_MAX = 64;
constexpr int32_t TITLE_PENDING_MAX = 16;
constexpr int32_t TITLE_QUEUED_MAX = 32;
constexpr int32_t TITLE_CONDITIONS = 9; // "condr0" .. "condr8"

class NickNameMgr : public PnTask {
public:
    explicit NickNameMgr(PnTask* parent);
    ~NickNameMgr() override;

    CIniSection* FindSection(int32_t id);
    CIniSection* GetDaySection(int32_t n);
    CIniSection* GetEtc3Section(int32_t i);
    void ResetPlay();
    void BuildBoard();
    // Defined with the conditions, the threshold grants and the card-in award (screens/items).
    // The current game date and time lie in the window of the texts (empty or null: no bound).
    static int32_t IsInGetWindow(const char* startDate, const char* endDate, const char* startTime,
                                 const char* endTime);
    // Class predicate n (1-15) of the player; false for others and without a player.
    static bool CheckClassPredicate(const CPlayerData* p, int32_t n);
    // The main file's level titles whose threshold the player's progress has reached.
    static void GrantByThreshold(CPlayerData* p);
    // The card-in evaluation (mode 0 normal, 1 event) into at most 32 ids; the count.
    static int32_t CheckStartGet(CPlayerData* p, int32_t mode, uint16_t out[TITLE_GET_PAIRS]);
    // What the match earned (pass kind 7 doubles, 4 four-player store, else 0) into at most 32
    // ids; 1 when something was.
    static int32_t CheckResultGet(CPlayerData* p, uint16_t out[32], int32_t kind);
    // The member classes and the award passes against other players (screens/items titleawards.cpp).
    static int32_t GetClassCode(const CPlayerData* p, int32_t type, int32_t flag);
    static int32_t GetReachableTitle(int32_t code, const CPlayerData* p, int32_t type, int32_t specialId,
                                     const CPlayerData* member);
    static int32_t CheckDoublesGet(CPlayerData* own, const CPlayerData* partner, const CPlayerData* opp1,
                                   const CPlayerData* opp2, uint16_t list[16], int32_t mode);
    static int32_t CheckRoundGet(CPlayerData* own, CPlayerData* const others[3], uint16_t list[16], int32_t mode,
                                 uint16_t detail[4]);
    static int32_t CheckQualifyGet(CPlayerData* own, const CPlayerData* met1, const CPlayerData* met2,
                                   uint16_t slots[6], int32_t mode);
    static void AddQualifyTitle(int32_t id, int32_t which, int32_t counters[2], uint16_t slots[6], CPlayerData* own);
    static int32_t CheckMatchEndGet(const CPlayerData* p, const CPlayerData* rival, uint16_t list[16], int32_t mode);

    // The files: the new file and an etc3 file are null when no copy loaded.
    CIniFile* m_pMain = nullptr;
    CIniFile* m_pNew = nullptr;
    CIniFile* m_pEtc1 = nullptr;
    CIniFile* m_pEtc2 = nullptr;
    CIniFile* m_pEtc3[TITLE_ETC3_FILES] = {};
    CIniFile* m_pOneDay = nullptr;
    int32_t m_iMainCount = 0, m_iEtc1Count = 0, m_iEtc2Count = 0;
    int32_t m_aEtc3Count[TITLE_ETC3_FILES] = {};
    int32_t m_iEtc3Total = 0;
    // Each file's sections in file order, as the walks read them by index (a file's own list is
    // walked from its start on every indexed read).
    std::vector<CIniSection*> m_MainIndex, m_Etc1Index, m_Etc2Index, m_aEtc3Index[TITLE_ETC3_FILES];
    int32_t m_iMainVer = 0, m_iNewVer = 0, m_iEtc1Ver = 0, m_iEtc2Ver = 0;
    int32_t m_aEtc3Ver[TITLE_ETC3_FILES] = {};
    int32_t m_iOneDayVer = 0;
    int32_t m_iEtc3Files = TITLE_ETC3_FILES;
    uint16_t m_aGot[TITLE_GOT_MAX] = {};
    uint16_t m_aBoard[TITLE_BOARDS][TITLE_BOARD_ROWS][TITLE_BOARD_COLUMNS][TITLE_LEVELS] = {};
    uint16_t m_aPending[TITLE_PENDING_MAX] = {};
    int32_t m_aPendingTag[TITLE_PENDING_MAX] = {};
    TitleGetPair m_aGetList[TITLE_GET_PAIRS] = {};
    TitleAwardArea m_aArea[2] = {};
    int32_t m_aQueued[TITLE_QUEUED_MAX] = {};
    // The member class table's global copy and the player data of its four seats (none empty).
    TitleMemberTable m_MemberTable = {};
    const CPlayerData* m_aMemberSeat[TITLE_SEATS] = {};

private:
    void Load();
};

NickNameMgr* NickNameMgr_Get();

// ---- shared readers of a definition section (null sections read as absent)
bool TitleKey_Has(CIniSection* s, const char* key);
int32_t TitleKey_Int(CIniSection* s, const char* key);      // 0 when missing
const char* TitleKey_Text(CIniSection* s, const char* key); // "" when missing
// The section's integer "id", 0 without; an excluded id (2080-2099) reads 0 as well.
int32_t TitleSection_Id(CIniSection* s);
bool TitleId_IsExcluded(int32_t id);
// "limitdate" present and passed.
bool Title_LimitPassed(CIniSection* s);
// The game date as (year, month, day) lies after the given one.
bool Title_DateBefore(int32_t year, int32_t month, int32_t day);
// Blank-separated decimal integers into out (at most max); the count read.
int32_t Title_ParseInts(const char* text, int32_t* out, int32_t max);
