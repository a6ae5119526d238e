// itemmgr.h -- the item manager and the prize records as the item get screen reads them: the
// equipped item of each type, the items the player may now get, an item by type and id, equipping
// one; a prize record's name and picture
#pragma once

#include <cstdint>

struct HyTexture;

struct CItemData {
    int32_t type = 0; // 0-4
    int32_t id = -1;  // -1 none
    char name[64] = {};
    char comment[256] = {};
    int32_t custom = 0;
    int32_t priority = 0;
    char image[64] = {};
    int32_t deadline = 0; // yyyymmdd, 0 none
};

void ItemMgr_GetEquipItem(int32_t type, CItemData* out);
// The gettable items, up to 32 records (an id of -1 leaves a hole); their count.
int32_t ItemMgr_GetItemList(CItemData out[32]);
// The record of that type and id (id -1 when there is none).
void ItemMgr_GetItem(int32_t type, int32_t id, CItemData* out);
void ItemMgr_EquipItem(int32_t type, int32_t id);

// A prize record: what is shown of a prize of a kind and id.
class CPrizeItem {
public:
    void Set(int32_t kind, int32_t id);
    const char* GetName() const;
    int32_t LoadImage(); // 1 once the picture is there
    HyTexture* GetImage() const;
    void Release();

    int32_t m_iKind = -1, m_iId = -1;
};
