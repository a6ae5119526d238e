// itemmgr.h -- the item manager: the catalogue of answer-table items (item35.ini, 5 types x 1024
// entries), the item packages' delivery, what a seat shows, equipping, expiry and the milestone
// items a card earns; and the prize records' view of a prize
//
//   new_ItemMgr(root);                    // the game root and the attract; delete_ItemMgr() at their end
//   CItemData d;
//   if (ItemMgr_GetItem(&d, 4, 12)) ...   // entry [4][12], a copy
#pragma once

#include <cstdint>
#include <vector>

#include "framework/task/pntask.h"

struct HyTexture;
class VqFileHandle;
class CPlayerData;

constexpr int32_t ITEMMGR_TYPES = 5;
constexpr int32_t ITEMMGR_ENTRIES = 1024;
constexpr int32_t ITEMMGR_LIST = 32;
constexpr int32_t ITEM_GET_TYPE_GAME = 4;

// One catalogue entry and its picture loader.
class CItemData {
public:
    CItemData() { Clear(); }
    ~CItemData() { Release(); }
    // Copies the catalogue fields only: the picture state of each side stays its own.
    CItemData(const CItemData& other) : CItemData() { CopyFrom(other); }
    CItemData& operator=(const CItemData& other)
    {
        CopyFrom(other);
        return *this;
    }

    // The cleared state; the picture fields are overwritten without being given back.
    void Clear();
    // Gives back the picture texture and the file handle.
    void Release();
    void CopyFrom(const CItemData& other);
    // One step of the picture loader ("image/<image>.dds", delivered folder first); 1 when done.
    int32_t LoadImage();

    int32_t type;
    int32_t index; // -1: absent
    char name[64];
    char comment[256];
    int32_t get;
    int32_t get_type;
    int32_t get_subtype;
    int32_t get_num;
    int32_t get_num2;
    int32_t custom;
    int32_t priority;
    char model[64];
    char texture[64];
    char motion[64];
    char image[64];
    int32_t deadline; // yyyymmdd of the game date, 0 none
    HyTexture* m_pTexture;
    int32_t m_iShipped;
    int32_t m_iLoadStep;
    VqFileHandle* m_pFile;
};

class CItemMgr : public PnTask {
public:
    explicit CItemMgr(PnTask* parent);
    ~CItemMgr() override;
    void Update() override {}
    void Draw() override {}

    int32_t LoadIniFile(const char* path);
    bool GetItem(CItemData* out, int32_t type, int32_t index) const;
    int32_t GetMaxIndex(int32_t type) const;
    int32_t SetComSetTable();
    void Clear();
    CPlayerData* SetEquipDirect(int32_t type, int32_t index);
    void AddBestOfKind(CItemData list[ITEMMGR_LIST], int32_t type, int32_t index);
    void AddBestOfKindNoCard(CItemData list[ITEMMGR_LIST], int32_t type, int32_t index);
    int32_t GetTableMarkID(const CPlayerData* player) const;

    uint32_t m_uVersion;
    int32_t m_aMaxIndex[ITEMMGR_TYPES];
    int32_t m_iListCount;
    // Entry index of a type (0 to ITEMMGR_ENTRIES - 1): an index no table gave reads as a cleared
    // entry (index -1).
    const CItemData& Item(int32_t type, int32_t index) const;
    // Per type the entries a table gave, by their index (an entry a later table lacks stays, cleared
    // to type 0 and index -1): the catalogue's whole room of 1024 entries a type (3 MiB) would be
    // resident where the tables fill a few.
    struct Slot {
        int32_t at;
        CItemData item;
    };
    std::vector<Slot> m_Items[ITEMMGR_TYPES];
    int32_t m_ComSet[10][5];
};

CItemMgr* ItemMgr_Get();
void new_ItemMgr(PnTask* parent);
void delete_ItemMgr();

bool ItemMgr_GetItem(CItemData* out, int32_t type, int32_t index);
int32_t ItemMgr_GetMaxIndex(int32_t type);
bool ItemMgr_CheckTableVersion(int32_t version);
// flag 1 the shipped copy, 0 the delivered one; -1 no shipped copy, -2 a copy that cannot be read.
int32_t ItemMgr_GetTableVersion(int32_t flag);
void ItemMgr_CheckAndRequest();
int32_t ItemMgr_RequestPackage(int32_t n);

// out: five records, types 0-4; player null for the own player.
void ItemMgr_GetEquipItem(CItemData out[ITEMMGR_TYPES], CPlayerData* player);
void ItemMgr_EquipItem(int32_t type, int32_t index);
void ItemMgr_CheckDeadLine();
// out: 32 records the caller made cleared; the earned items from out[0] on.
void ItemMgr_GetItemList(CItemData out[ITEMMGR_LIST]);

// A prize record: the name, category label and picture of a prize of a kind and id.
//   kind 0 costume, 1 accessory, 2 none, 3 head accessory, 4 hand accessory, 5 face part,
//   6 wallpaper (item catalogue type 4)
class CPrizeItem {
public:
    CPrizeItem() { Clear(); }
    ~CPrizeItem() { Release(); }
    CPrizeItem(const CPrizeItem&) = delete;
    CPrizeItem& operator=(const CPrizeItem&) = delete;

    void Clear();
    void Release();
    void ResetFields();
    void Set(int32_t kind, int32_t id);
    void MakeImageName();
    const char* GetName() const;
    const char* GetCategoryName();
    // One step of the picture loader (delivered folder first); 1 once the texture exists.
    int32_t LoadImage();
    HyTexture* GetTexture() const { return m_pTexture; }
    HyTexture* GetImage() const { return m_pTexture; }

    int32_t m_iKind;
    int32_t m_iId;
    CItemData m_Item;
    char m_szCategory[128];
    char m_szImage[256];
    int32_t m_iLoadStep;
    int32_t m_iShipped;
    VqFileHandle* m_pFile;
    HyTexture* m_pTexture;
    int32_t m_iTableIndex;
};
