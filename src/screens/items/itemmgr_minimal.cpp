// itemmgr_minimal.cpp -- the least of the item manager and the prize records: the lists a test
// (or nothing) gives, no pictures
#include "screens/items/itemmgr.h"

#include "screens/items/itemmgr_testing.h"

namespace {
ItemMgrLeast g_items;
} // namespace

ItemMgrLeast& ItemMgr_Least() { return g_items; }

// Minimal: the equipped records the least form was given.
void ItemMgr_GetEquipItem(int32_t type, CItemData* out)
{
    *out = type >= 0 && type < 5 ? g_items.equipped[type] : CItemData{};
}
// Minimal: the gettable list the least form was given.
int32_t ItemMgr_GetItemList(CItemData out[32])
{
    for (int32_t i = 0; i < 32; ++i) {
        out[i] = g_items.gettable[i];
    }
    return g_items.gettableCount;
}
// Minimal: the records the least form was given (type 4 only).
void ItemMgr_GetItem(int32_t type, int32_t id, CItemData* out)
{
    *out = CItemData{};
    for (const CItemData& d : g_items.table) {
        if (d.type == type && d.id == id && id >= 0) {
            *out = d;
        }
    }
}
// Minimal: the last equip is kept.
void ItemMgr_EquipItem(int32_t type, int32_t id)
{
    g_items.equippedType = type;
    g_items.equippedId = id;
    ++g_items.equips;
}

// Minimal: the prize's kind and id only; no names or pictures yet.
void CPrizeItem::Set(int32_t kind, int32_t id)
{
    m_iKind = kind;
    m_iId = id;
}
// Minimal: no names yet.
const char* CPrizeItem::GetName() const { return ""; }
// Minimal: no pictures: ready at once.
int32_t CPrizeItem::LoadImage() { return 1; }
HyTexture* CPrizeItem::GetImage() const { return nullptr; }
void CPrizeItem::Release() { m_iKind = m_iId = -1; }
