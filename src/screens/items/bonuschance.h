// bonuschance.h -- the bonus lottery (ジンガーチャンス): its parameter files, the weighted draws for
// the own card, the ring of drawn results that wait for their screen, and the prize grant
//
//   BonusChance_CreateParam();                 // once at boot
//   CBonusChanceParam* p = BonusChance_GetParam();
//   p->Reload();                               // at every game root
//   BonusChanceResult r{};  p->Draw(&r.entry, 0);  r.threshold = 2000;
//   p->m_pResultRing->Add(&r, 1);              // queued and granted
#pragma once

#include <cstdint>

struct CChrCosPartList;
struct ChrCosPartBlock;
class CIniFile;

constexpr int32_t BONUSCHANCE_MONEY_ROWS = 16;
constexpr int32_t BONUSCHANCE_FIRST_MAX = 32;
constexpr int32_t BONUSCHANCE_LIST_MAX = 2048;
constexpr int32_t BONUSCHANCE_CONDITION_MAX = 4096;
constexpr int32_t BONUSCHANCE_RING = 32;

// Prize types of an entry.
enum : int32_t {
    BONUSCHANCE_COSTUME = 0,
    BONUSCHANCE_HEAD = 1,
    BONUSCHANCE_GLASS = 2,
    BONUSCHANCE_HAND = 3,
    BONUSCHANCE_ITEM = 4,
    BONUSCHANCE_ACCESSORY = 5,
    BONUSCHANCE_VIP = 6,
    BONUSCHANCE_MONEY = 7,
};

// One prize entry: ten words in this order.
struct BonusChanceEntry {
    int32_t type, id, amount, rare, n1, n2, s1, s2, d1, rank;
};
static_assert(sizeof(BonusChanceEntry) == 40);

// A drawn prize as it waits for its screen. kind: 0 threshold chance, 1 super chance, 2 pair
// present won, 3 pair chance without a present.
struct BonusChanceResult {
    BonusChanceEntry entry;
    int32_t threshold;
    int32_t kind;
};
static_assert(sizeof(BonusChanceResult) == 48);

struct BonusChanceConditionList {
    int32_t money[BONUSCHANCE_CONDITION_MAX]; // ascending
    int32_t count;
};

struct BonusChanceCandidateList {
    int32_t weight[BONUSCHANCE_LIST_MAX];
    int32_t index[BONUSCHANCE_LIST_MAX];
    int32_t count;
};

struct BonusChanceResultRing {
    BonusChanceResult slots[BONUSCHANCE_RING];
    int32_t write;
    int32_t read;

    BonusChanceResultRing();
    // Queues a copy (granted when grant is non-zero); 0 when 32 results are already waiting.
    int32_t Add(const BonusChanceResult* result, int32_t grant);
    BonusChanceResult* NewSlot();
    BonusChanceResult* GetCurrent();
    // The result most recently taken for a screen; null before any was taken.
    BonusChanceResult* GetPrevious();
    // Result n for 0 <= n < write, else slot 0.
    BonusChanceResult* GetAt(int32_t n);
    static void CopyFrom(BonusChanceResultRing* destination, const BonusChanceResultRing* source);
    void Grant(int32_t n);
    void Empty() { write = read = 0; }
};

struct BonusChanceFirstLottery {
    int32_t normal, firstplayNormal, super, firstplaySuper, present;
};

struct BonusChanceList {
    int32_t count;
    BonusChanceEntry entries[BONUSCHANCE_LIST_MAX];
};

class CBonusChanceParam {
public:
    CBonusChanceParam();
    ~CBonusChanceParam();
    CBonusChanceParam(const CBonusChanceParam&) = delete;
    CBonusChanceParam& operator=(const CBonusChanceParam&) = delete;

    void Load();
    int32_t Reload();
    int32_t LoadMainFile(const char* path);
    int32_t LoadBorderFile(const char* path);
    static int32_t ReadVersion(const char* path);

    // ---- draws (the own player's card) ----
    int32_t Draw(BonusChanceEntry* out, int32_t kind);
    int32_t DrawFirstLottery(int32_t kind, int32_t belowBorder);
    void DrawEntry(int32_t list, BonusChanceEntry* out, int32_t kind, int32_t belowBorder);
    int32_t DrawPairPresent(BonusChanceEntry* out, const ChrCosPartBlock* partner);
    void BuildPairList(ChrCosPartBlock* own);
    void GetAmount(BonusChanceEntry* entry);
    int32_t IsBelowBorder();

    int32_t m_iMainVersion;
    int32_t m_iBorderVersion;
    int32_t m_iFirstCount;
    BonusChanceFirstLottery m_First[BONUSCHANCE_FIRST_MAX];
    BonusChanceList m_Lists[BONUSCHANCE_FIRST_MAX];
    BonusChanceConditionList m_ConditionList;
    int32_t m_Money[BONUSCHANCE_MONEY_ROWS][15]; // rank-n0..4, rank-p0..4, vip-0..4
    BonusChanceCandidateList m_Candidates;
    int32_t m_iBorder;
    int32_t m_iDbls1st;
    int32_t m_iDblsEquip;
    BonusChanceResultRing* m_pResultRing;

private:
    void ReadMainTables(CIniFile& ini);
    void ReadBorderTables(CIniFile& ini);
    int32_t PickValid(int32_t list);
};

void BonusChance_CreateParam();
void BonusChance_DeleteParam();
CBonusChanceParam* BonusChance_GetParam();
// The pair matching's name: the own half of the pair list filled with the own pair-present parts.
void ItemLottery_FillPartList(CBonusChanceParam* lottery, CChrCosPartList* list);

void BonusChanceConditionList_SetDefault(BonusChanceConditionList* list);
int32_t BonusChanceConditionList_FindNext(const BonusChanceConditionList* list, int32_t money);

int32_t BonusChanceEntry_IsPossessed(const BonusChanceEntry* entry);
int32_t BonusChanceEntry_IsSexOk(const BonusChanceEntry* entry, int32_t kind);
int32_t BonusChanceEntry_IsValid(const BonusChanceEntry* entry);
int32_t BonusChanceEntry_IsRankReached(const BonusChanceEntry* entry);

int32_t BonusChanceList_FindEntry(const BonusChanceList* list, int32_t id);
// Position of the picked candidate, -1 when nothing is picked.
int32_t BonusChanceCandidateList_Draw(const BonusChanceCandidateList* list);
int32_t BonusChanceCandidateList_Remove(BonusChanceCandidateList* list, int32_t position);
void BonusChanceCandidateList_Add(BonusChanceCandidateList* list, int32_t weight, int32_t index);

// Gives the result's prize to the own player.
// The part kind of ChrCosMgr_IsPartPossessed / ChrCosMgr_SetItemPossess for a costume-part type;
// -1 for the other types.
int32_t BonusChance_PartKind(int32_t type);
void BonusChance_GrantResult(const BonusChanceResult* result);
// The prize's display name into a buffer of 128 bytes (Shift-JIS).
void BonusChance_GetPrizeName(char* buffer, const BonusChanceResult* result);
