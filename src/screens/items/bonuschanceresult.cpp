// bonuschanceresult.cpp -- drawn bonus-lottery results: the ring they wait in for their screen,
// the grant of a prize to the own player and the prize's display name
//
// Grant by prize type:  0 costume, 1 head, 2 glasses, 3 hand, 5 accessory: ChrCosMgr_SetItemPossess
//                       (part kinds 0, 3, 5, 4, 1); 4 item: ItemStatus bit; 6 VIP days; 7 prize money.
#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "displays/chara/costume.h"
#include "displays/widgets/itemmgr.h"
#include "game/game.h"
#include "player/playerdata.h"
#include "screens/items/bonuschance.h"

namespace {

// Name of a costume-part prize from its catalogue; null when the id is not there.
const char* PartName(int32_t type, int32_t id)
{
    switch (type) {
    case BONUSCHANCE_COSTUME: {
        const CostumeEntry* e = ChrCosMgr_FindCostume(id);
        return e != nullptr ? e->name : nullptr;
    }
    case BONUSCHANCE_HEAD: {
        const HeadEntry* e = ChrCosMgr_FindHead(id);
        return e != nullptr ? e->name : nullptr;
    }
    case BONUSCHANCE_GLASS: {
        const GlassEntry* e = ChrCosMgr_FindGlass(id);
        return e != nullptr ? e->name : nullptr;
    }
    case BONUSCHANCE_HAND: {
        const HandEntry* e = ChrCosMgr_FindHand(id);
        return e != nullptr ? e->name : nullptr;
    }
    case BONUSCHANCE_ACCESSORY: {
        const AccessoryEntry* e = ChrCosMgr_FindAccessory(id);
        return e != nullptr ? e->name : nullptr;
    }
    default: return nullptr;
    }
}

// The catalogue name fields are fixed arrays that may fill up to their last byte.
void CopyName(char* buffer, const char* name, size_t size)
{
    const size_t n = strnlen(name, size);
    std::memcpy(buffer, name, n < 127 ? n : 127);
    buffer[n < 127 ? n : 127] = 0;
}

} // namespace

// ---- [ring]

BonusChanceResultRing::BonusChanceResultRing()
{
    std::memset(slots, 0, sizeof slots);
    write = read = 0;
}

int32_t BonusChanceResultRing::Add(const BonusChanceResult* result, int32_t grant)
{
    if (write - read >= BONUSCHANCE_RING) {
        // No room to show it: the prize is still the player's, it only goes without its screen.
        DebugLog("[BonusChanceResultRing]full: type %d id %d amount %d granted without its screen", result->entry.type,
                 result->entry.id, result->entry.amount);
        if (grant != 0) {
            BonusChance_GrantResult(result);
        }
        return 0;
    }
    BonusChanceResult& slot = slots[write % BONUSCHANCE_RING];
    slot = *result;
    if (grant != 0) {
        BonusChance_GrantResult(&slot);
    }
    write += 1;
    return 1;
}

BonusChanceResult* BonusChanceResultRing::NewSlot() { return &slots[(write++) % BONUSCHANCE_RING]; }

BonusChanceResult* BonusChanceResultRing::GetCurrent() { return &slots[read % BONUSCHANCE_RING]; }

BonusChanceResult* BonusChanceResultRing::GetPrevious()
{
    return read >= 1 ? &slots[(read - 1) % BONUSCHANCE_RING] : nullptr;
}

BonusChanceResult* BonusChanceResultRing::GetAt(int32_t n)
{
    return n >= 0 && n < write ? &slots[n % BONUSCHANCE_RING] : &slots[0];
}

void BonusChanceResultRing::CopyFrom(BonusChanceResultRing* destination, const BonusChanceResultRing* source)
{
    *destination = *source;
}

void BonusChanceResultRing::Grant(int32_t n)
{
    if (n >= 0 && n < BONUSCHANCE_RING) {
        BonusChance_GrantResult(&slots[n]);
    }
}

// ---- [grant and name]

void BonusChance_GrantResult(const BonusChanceResult* result)
{
    const BonusChanceEntry& e = result->entry;
    CPlayerData* me = Game_GetMyPlayerData();
    switch (e.type) {
    case BONUSCHANCE_COSTUME:
    case BONUSCHANCE_HEAD:
    case BONUSCHANCE_GLASS:
    case BONUSCHANCE_HAND:
    case BONUSCHANCE_ACCESSORY: ChrCosMgr_SetItemPossess(BonusChance_PartKind(e.type), e.id); break;
    case BONUSCHANCE_ITEM:
        if (me != nullptr && e.id >= 0 && e.id <= 199) {
            me->m_ICCardData.m_PlayerStatus.ItemStatus[e.id / 8] |= uint8_t(1u << (e.id % 8));
        }
        break;
    case BONUSCHANCE_VIP:
        if (me != nullptr) {
            me->AddVipDays(e.amount, 0);
        }
        break;
    case BONUSCHANCE_MONEY:
        if (me != nullptr) {
            me->m_ICCardData.AddExp(e.amount);
        }
        break;
    default: break;
    }
}

void BonusChance_GetPrizeName(char* buffer, const BonusChanceResult* result)
{
    buffer[0] = 0;
    const BonusChanceEntry& e = result->entry;
    switch (e.type) {
    case BONUSCHANCE_ITEM: {
        CItemData item;
        if (ItemMgr_GetItem(&item, 4, e.id)) {
            CopyName(buffer, item.name, sizeof item.name);
        }
        break;
    }
    case BONUSCHANCE_VIP: std::snprintf(buffer, 128, "ＶＩＰ %d日", e.amount); break;
    case BONUSCHANCE_MONEY: std::snprintf(buffer, 128, "賞金 %dＧ", e.amount); break;
    default:
        if (const char* name = PartName(e.type, e.id)) {
            CopyName(buffer, name, 32);
        }
        break;
    }
}
