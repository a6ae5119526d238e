// costumepossess.cpp -- the own player's costume parts: granting (with the play log and the new
// mark), possession tests, the new-mark bits of every kind, whole costume sets, and the part-list
// blocks of the prizes and the profile exchanged between cabinets
//
// New-mark bit of a part (1400 bits in the player's application data, bit n in byte n / 8):
//   costume newflag_id + 1 (1-256), colour id - 3743 (257-288), accessory newflag_id + 289
//   (289-800), head + 801 (801-992), hand + 993 (993-1184), face part + 1185 (1185-1376).
#include <cstring>

#include "app/debuglog.h"
#include "displays/chara/chrscene.h"
#include "displays/chara/costume.h"
#include "game/game.h"
#include "game/playlog.h"
#include "player/playerdata.h"

namespace {

constexpr int32_t kNewBits = 1400;
constexpr int32_t kPlayLogPartGot = 61;

// Colours have no table of their own, so for them a range of ids stands in for the lookup. An
// unknown kind has no entries.
bool HasEntry(int32_t kind, int32_t id)
{
    switch (kind) {
    case CHRCOS_COSTUME: return ChrCosMgr_FindCostume(id) != nullptr;
    case CHRCOS_ACCESSORY: return ChrCosMgr_FindAccessory(id) != nullptr;
    case CHRCOS_COLOUR: return id >= 4000 && id <= 4999;
    case CHRCOS_HEAD: return ChrCosMgr_FindHead(id) != nullptr;
    case CHRCOS_HAND: return ChrCosMgr_FindHand(id) != nullptr;
    case CHRCOS_GLASS: return ChrCosMgr_FindGlass(id) != nullptr;
    default: return false;
    }
}

bool InPossessed(const CPlayerData* player, int32_t id)
{
    // Ids are stored in 16 bits, so -1 would be narrowed to 65535 and compared as if it were a
    // part; negative ids are turned away first.
    if (player == nullptr || id < 0) {
        return false;
    }
    const TitleLists& l = player->m_TitleLists;
    // The count comes with the player's data, so it is clamped to 0 and the size of the array
    // before it bounds the loop.
    const int32_t n = l.ItemPossessNum < 0                       ? 0
                      : l.ItemPossessNum > TitleLists::OWNED_MAX ? TitleLists::OWNED_MAX
                                                                 : l.ItemPossessNum;
    for (int32_t i = 0; i < n; i++) {
        if (l.Items[i] == uint16_t(id)) {
            return true;
        }
    }
    return false;
}

uint8_t* NewBits(CPlayerData* player) { return player->m_ServData.m_AppData.ItemNewFlag; }
// 1400 bits need 175 bytes. The functions below check a bit against kNewBits only, so the array
// must never become smaller than that.
static_assert(sizeof(AppData::ItemNewFlag) * 8 >= kNewBits);

} // namespace

// Grants one part to the own player. The order matters: an id without an entry stops before the
// log, and the new mark is set only once the part has been added to the possessed list.
int32_t CChrCosMgrInterface::SetItemPossess(int32_t kind, int32_t id)
{
    if (!HasEntry(kind, id)) {
        return 0;
    }
    if (kind == CHRCOS_COSTUME || kind == CHRCOS_ACCESSORY) {
        // Logged before the part is added, so the record is written even when there is no player
        // or the list does not take the part.
        PlayLog().AddRecordLL(kPlayLogPartGot, id, 0, 0, 0);
    }
    CPlayerData* me = Game_GetMyPlayerData();
    if (id < 0 || me == nullptr || !me->AddPossessedPart(id)) {
        return 0;
    }
    // The result is not looked at: a colour such as 4100 passes HasEntry but has no bit, and it is
    // possessed all the same, only without a mark.
    ChrCosMgr_SetNewFlag(kind, id, 1);
    DebugLog("[CChrCosMgrInterface::SetItemPossess] Kind:%d Id:%d", kind, id);
    return 1;
}

int32_t ChrCosMgr_SetItemPossess(int32_t kind, int32_t id) { return CChrCosMgrInterface::SetItemPossess(kind, id); }

// The kind is not needed, since the ids of the kinds do not overlap and the possessed list holds
// bare ids.
int32_t ChrCosMgr_IsPartPossessed(int32_t, int32_t id) { return InPossessed(Game_GetMyPlayerData(), id) ? 1 : 0; }

int32_t ChrCosMgr_IsPartInList(int32_t, int32_t id, const CPlayerData* player)
{
    return InPossessed(player, id) ? 1 : 0;
}

// The head and hand that go with the costume are looked up from its index. Each part is granted on
// its own, so one that is refused does not hold back the others. Accessories and face parts are
// not part of a set.
void ChrCosMgr_PossessCostumeSet(int32_t costumeId)
{
    const int32_t ci = ChrCosMgr_GetCostumeIndex(costumeId);
    if (ci < 0) {
        return;
    }
    ChrCosMgr_SetItemPossess(CHRCOS_COSTUME, costumeId);
    const int32_t head = ChrCosMgr_GetHeadIndexOfCostume(ci);
    if (head >= 0) {
        ChrCosMgr_SetItemPossess(CHRCOS_HEAD, ChrCosMgr_GetHeadByIndex(head)->id);
    }
    const int32_t hand = ChrCosMgr_GetHandIndexOfCostume(ci);
    if (hand >= 0) {
        ChrCosMgr_SetItemPossess(CHRCOS_HAND, ChrCosMgr_GetHandByIndex(hand)->id);
    }
}

int32_t ChrCosMgr_GetNewFlagBit(int32_t kind, int32_t id)
{
    // kind -> (offset, first valid, last valid).
    static constexpr int32_t kBits[6][3] = {{1, 1, 256},     {289, 289, 800},  {-3743, 257, 288},
                                            {801, 801, 992}, {993, 993, 1184}, {1185, 1185, 1376}};
    // Guards the index into kBits, and it also leaves the face part as the only kind that reaches
    // the default branch.
    if (kind < 0 || kind > CHRCOS_GLASS) {
        return -1;
    }
    int32_t flag = 0;
    switch (kind) {
    case CHRCOS_COSTUME: {
        const CostumeEntry* e = ChrCosMgr_FindCostume(id);
        if (e == nullptr) {
            return -1;
        }
        flag = e->newflag_id;
        break;
    }
    case CHRCOS_ACCESSORY: {
        const AccessoryEntry* e = ChrCosMgr_FindAccessory(id);
        if (e == nullptr) {
            return -1;
        }
        flag = e->newflag_id;
        break;
    }
    // A colour id is used as given, without a lookup. 4000 gives 4000 - 3743 = 257 and 4031 gives
    // 288; every other id falls outside the range below.
    case CHRCOS_COLOUR: flag = id; break;
    case CHRCOS_HEAD: {
        const HeadEntry* e = ChrCosMgr_FindHead(id);
        if (e == nullptr) {
            return -1;
        }
        flag = e->newflag_id;
        break;
    }
    case CHRCOS_HAND: {
        const HandEntry* e = ChrCosMgr_FindHand(id);
        if (e == nullptr) {
            return -1;
        }
        flag = e->newflag_id;
        break;
    }
    default: {
        const GlassEntry* e = ChrCosMgr_FindGlass(id);
        if (e == nullptr) {
            return -1;
        }
        flag = e->newflag_id;
        break;
    }
    }
    // Added in 64 bits because a colour id can be any 32-bit number, and a very low one minus 3743
    // would overflow.
    const int64_t bit = int64_t(flag) + kBits[kind][0];
    // The range check keeps a kind inside its own stretch. A costume with newflag_id 7 gets bit 8,
    // but one with 256 would give 257, the first colour's bit, and gets -1 instead.
    return bit >= kBits[kind][1] && bit <= kBits[kind][2] ? int32_t(bit) : -1;
}

int32_t ChrCosMgr_SetNewFlag(int32_t kind, int32_t id, int32_t on)
{
    const int32_t bit = ChrCosMgr_GetNewFlagBit(kind, id);
    CPlayerData* me = Game_GetMyPlayerData();
    if (bit < 0 || bit >= kNewBits || me == nullptr) {
        return 0;
    }
    // Bit 257, for instance, is bit 1 of byte 32, so the mask is 2.
    uint8_t& byte = NewBits(me)[bit / 8];
    const uint8_t mask = uint8_t(1u << (bit % 8));
    // Only the lowest bit of on is looked at, so 2 clears the mark just as 0 does.
    byte = (on & 1) != 0 ? uint8_t(byte | mask) : uint8_t(byte & ~mask);
    return 1;
}

int32_t ChrCosMgr_IsNewFlag(int32_t kind, int32_t id)
{
    const int32_t bit = id >= 0 ? ChrCosMgr_GetNewFlagBit(kind, id) : -1;
    CPlayerData* me = Game_GetMyPlayerData();
    // A mark counts only for a part the player possesses, so a bit set without possession reads as
    // 0.
    if (bit < 0 || bit >= kNewBits || me == nullptr || !InPossessed(me, id)) {
        return 0;
    }
    return (NewBits(me)[bit / 8] >> (bit % 8)) & 1;
}

// Takes the marks off everything the record wears. The record holds keys and not ids for costume,
// head, hand and face part, so these go through the catalogue, and a part that is not found is
// skipped.
void ChrCosMgr_ClearNewFlagsOfChrData(const CICCardChrData* record)
{
    if (record == nullptr) {
        return;
    }
    const int32_t ci = ChrCosMgr_GetCostumeIndexOfChrData(record);
    if (ci >= 0) {
        const CostumeEntry& e = *ChrCosMgr_GetCostumeByIndex(ci);
        ChrCosMgr_SetNewFlag(CHRCOS_COSTUME, e.id, 0);
        // The record holds the bare colour number, and the part id is 4000 above it. A part with a
        // fixed colour does not use that number, so its colour keeps the mark. Marks belong to the
        // colour and not to the part: clearing it for the costume clears it for the head as well.
        if (e.fix_color == 0) {
            ChrCosMgr_SetNewFlag(CHRCOS_COLOUR, 4000 + record->CostumeColor, 0);
        }
    }
    const int32_t hi = ChrCosMgr_GetHeadIndexOfChrData(record);
    if (hi >= 0) {
        const HeadEntry& e = *ChrCosMgr_GetHeadByIndex(hi);
        ChrCosMgr_SetNewFlag(CHRCOS_HEAD, e.id, 0);
        if (e.fix_color == 0) {
            ChrCosMgr_SetNewFlag(CHRCOS_COLOUR, 4000 + record->HeadColor, 0);
        }
    }
    const int32_t ni = ChrCosMgr_GetHandIndexOfChrData(record);
    if (ni >= 0) {
        const HandEntry& e = *ChrCosMgr_GetHandByIndex(ni);
        ChrCosMgr_SetNewFlag(CHRCOS_HAND, e.id, 0);
        if (e.fix_color == 0) {
            ChrCosMgr_SetNewFlag(CHRCOS_COLOUR, 4000 + record->HandColor, 0);
        }
    }
    const int32_t gi = ChrCosMgr_GetGlassIndexOfChrData(record);
    if (gi >= 0) {
        ChrCosMgr_SetNewFlag(CHRCOS_GLASS, ChrCosMgr_GetGlassByIndex(gi)->id, 0);
    }
    // The accessory is stored as an id, so no lookup by keys is needed. An unknown id has no bit
    // and changes nothing.
    ChrCosMgr_SetNewFlag(CHRCOS_ACCESSORY, record->Accessory, 0);
    ChrCosMgr_SetNewFlag(CHRCOS_COLOUR, 4000 + record->ColorA, 0);
    ChrCosMgr_SetNewFlag(CHRCOS_COLOUR, 4000 + record->ColorB, 0);
}

// ---- part-list blocks ----

namespace {

// Created on first use and owned here. Pointers to the list or its blocks are invalid after
// ChrCosPartList_Destroy, and the next access starts with a new list.
CChrCosPartList* g_partList = nullptr;

ChrCosPartBlock* Block(int32_t block)
{
    // Creates the list when needed, so even a query by block number brings it into being. Other
    // numbers give null, which the callers treat as nothing to do.
    return block == 0 || block == 1 ? &ChrCosPartList_GetInstance()->blocks[block] : nullptr;
}

// A part id as the own sex wears it: the variant of its pair, the accessory when it suits, else 0.
uint16_t ForOwnSex(int32_t id)
{
    const int32_t sex = ChrMgr_IsMale(0) ? 0 : 1;
    int32_t pair = -1;
    switch (ChrCosMgr_GetPartKind(id)) {
    case CHRCOS_COSTUME:
        // Failures pass down the chain: an unknown id gives index -1, that gives no pair, and the
        // result is 0. A costume without a pair_id has no pair index either and also becomes 0,
        // even when it suits both sexes.
        pair = ChrCosMgr_GetCostumePairIndex(ChrCosMgr_GetCostumeIndex(id), sex);
        return pair >= 0 ? uint16_t(ChrCosMgr_GetCostumeByIndex(pair)->id) : 0;
    case CHRCOS_HEAD:
        pair = ChrCosMgr_GetHeadPairIndex(ChrCosMgr_GetHeadIndex(id), sex);
        return pair >= 0 ? uint16_t(ChrCosMgr_GetHeadByIndex(pair)->id) : 0;
    case CHRCOS_HAND:
        pair = ChrCosMgr_GetHandPairIndex(ChrCosMgr_GetHandIndex(id), sex);
        return pair >= 0 ? uint16_t(ChrCosMgr_GetHandByIndex(pair)->id) : 0;
    case CHRCOS_GLASS:
        pair = ChrCosMgr_GetGlassPairIndex(ChrCosMgr_GetGlassIndex(id), sex);
        return pair >= 0 ? uint16_t(ChrCosMgr_GetGlassByIndex(pair)->id) : 0;
    // Accessories have no variants, so the id is either kept or dropped.
    case CHRCOS_ACCESSORY: return ChrCosMgr_IsAccessoryForSex(ChrCosMgr_GetAccessoryIndex(id), sex) ? uint16_t(id) : 0;
    default: return 0;
    }
}

} // namespace

CChrCosPartList* ChrCosPartList_GetInstance()
{
    if (g_partList == nullptr) {
        g_partList = new CChrCosPartList();
    }
    return g_partList;
}

void ChrCosPartList_Create() { ChrCosPartList_GetInstance(); }

void ChrCosPartList_Destroy()
{
    delete g_partList;
    g_partList = nullptr;
}

void ChrCosPartList_Clear(ChrCosPartBlock* b)
{
    // A locked block keeps its contents, and clearing never changes the lock itself.
    if (b != nullptr && !b->locked) {
        memset(b->ids, 0, sizeof(b->ids));
        memset(b->current, 0, sizeof(b->current));
        b->count = 0;
    }
}
void ChrCosPartList_Clear(int32_t block) { ChrCosPartList_Clear(Block(block)); }

void ChrCosPartList_Add(ChrCosPartBlock* b, int32_t id)
{
    // Once 64 ids are held, further ones are dropped without a sign to the caller. The id is
    // stored as given and is not exchanged for the variant of the own sex.
    if (b != nullptr && !b->locked && b->count >= 0 && b->count < 64) {
        b->ids[b->count++] = uint16_t(id);
    }
}
void ChrCosPartList_Add(int32_t block, int32_t id) { ChrCosPartList_Add(Block(block), id); }

void ChrCosPartList_SetFromList(int32_t block, const uint16_t source[64])
{
    ChrCosPartBlock* b = Block(block);
    if (b == nullptr || b->locked || source == nullptr) {
        return;
    }
    memset(b->ids, 0, sizeof(b->ids));
    b->count = 0;
    // The list ends at the first 0 or after 64 ids. The block was zeroed just before, so source
    // must not be its own ids. Unlike a clear, this leaves current alone.
    while (b->count < 64 && source[b->count] != 0) {
        b->ids[b->count] = source[b->count];
        b->count++;
    }
    // Done only after the copy, when the count is settled. A part with no variant for the own sex
    // becomes 0 in its place, so the list can have gaps and the count still includes them.
    for (int32_t i = 0; i < b->count; i++) {
        b->ids[i] = ForOwnSex(b->ids[i]);
    }
}

int32_t ChrCosPartList_Equals(int32_t block, const uint16_t ids[64])
{
    const ChrCosPartBlock* b = Block(block);
    // Compares all 64 places in order, including the zeros behind the count. The stored ids are
    // those after the exchange for the own sex, so a list just passed to
    // ChrCosPartList_SetFromList need not compare equal.
    return b != nullptr && ids != nullptr && memcmp(b->ids, ids, sizeof(b->ids)) == 0 ? 1 : 0;
}

int32_t ChrCosPartList_Contains(int32_t block, int32_t id)
{
    const ChrCosPartBlock* b = Block(block);
    if (b == nullptr) {
        return 0;
    }
    // Clamped because the loop indexes the array with it, whatever the block holds.
    const int32_t n = b->count < 0 ? 0 : b->count > 64 ? 64 : b->count;
    for (int32_t i = 0; i < n; i++) {
        if (b->ids[i] == uint16_t(id)) {
            return 1;
        }
    }
    // The parts being worn count as contained too, even when they are not in the list.
    for (uint16_t c : b->current) {
        if (c == uint16_t(id)) {
            return 1;
        }
    }
    return 0;
}

void ChrCosPartList_SetCurrentFromSeat(int32_t block, int32_t seat)
{
    ChrCosPartBlock* b = Block(block);
    if (b == nullptr) {
        return;
    }
    // Emptied before the record is fetched, so a seat without one leaves no parts of an earlier
    // player behind.
    memset(b->current, 0, sizeof(b->current));
    const CICCardChrData* r = reinterpret_cast<const CICCardChrData*>(ChrMgr_GetCustomDataPtr(seat));
    if (r == nullptr) {
        return;
    }
    const int32_t c = ChrCosMgr_GetCostumeIndexOfChrData(r);
    const int32_t h = ChrCosMgr_GetHeadIndexOfChrData(r);
    const int32_t n = ChrCosMgr_GetHandIndexOfChrData(r);
    const int32_t g = ChrCosMgr_GetGlassIndexOfChrData(r);
    // The slots are indexed by kind and hold ids, with 0 for a part that is not in the catalogue.
    // The colour slot is not filled here.
    b->current[CHRCOS_COSTUME] = c >= 0 ? uint16_t(ChrCosMgr_GetCostumeByIndex(c)->id) : 0;
    b->current[CHRCOS_ACCESSORY] = r->Accessory;
    b->current[CHRCOS_HEAD] = h >= 0 ? uint16_t(ChrCosMgr_GetHeadByIndex(h)->id) : 0;
    b->current[CHRCOS_HAND] = n >= 0 ? uint16_t(ChrCosMgr_GetHandByIndex(n)->id) : 0;
    b->current[CHRCOS_GLASS] = g >= 0 ? uint16_t(ChrCosMgr_GetGlassByIndex(g)->id) : 0;
    // The record may belong to a player of the other sex, so each id is replaced by the variant
    // the own character can wear, or by 0.
    for (uint16_t& id : b->current) {
        id = ForOwnSex(id);
    }
}

// The lock holds off clearing, adding and setting from a list. ChrCosPartList_SetCurrentFromSeat
// does not consult it, so the worn parts can still change.
void ChrCosPartList_SetLocked(int32_t block, int32_t locked)
{
    if (ChrCosPartBlock* b = Block(block)) {
        b->locked = locked != 0 ? 1 : 0;
    }
}
