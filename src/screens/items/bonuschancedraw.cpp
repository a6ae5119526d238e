// bonuschancedraw.cpp -- the bonus lottery's draws for the own card: the weighted pick, the rules
// that decide which entries may be won, the two-stage draw, the pair present and the pair list
//
// Columns (first-stage weight / entry weight) by kind and border:
//   kind        below the border           at or above it
//   0, 3        normal_param / n1          firstplay_normal_param / n2
//   1           super_param / s1           firstplay_super_param / s2
//   2           present_chance / d1        present_chance / d1
//   other       normal_param / n1          normal_param / n1
#include <algorithm>

#include "app/debuglog.h"
#include "displays/chara/costume.h"
#include "displays/widgets/itemmgr.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"
#include "screens/items/bonuschance.h"

namespace {

CPlayerData* Me() { return Game_GetMyPlayerData(); }
int32_t MySex()
{
    const CPlayerData* p = Me();
    return p != nullptr ? p->m_ICCardData.m_ICChrData.Sex : 0;
}
// Without a player the rank counts as 0, so entries asking for rank 1 or more are then out of
// reach.
int32_t MyRank()
{
    const CPlayerData* p = Me();
    return p != nullptr ? p->m_ICCardData.m_PlayerStatus.RankV3 : 0;
}

// The catalogue lookups of the costume-part types, by type (item, VIP and money have none).
struct PartTable {
    // Turns a catalogue id into its index; BonusChanceEntry_IsValid reads -1 as an id the
    // catalogue lacks.
    int32_t (*index)(int32_t id);
    // Takes the index that the first lookup returns, not the prize's id.
    int32_t (*forSex)(int32_t index, int32_t sex);
};
const PartTable* PartTableOf(int32_t type)
{
    // Indexed directly by prize type, so the order is fixed. The null pair keeps the item type's
    // place, so that accessories land on index 5.
    static constexpr PartTable kTables[] = {{ChrCosMgr_GetCostumeIndex, ChrCosMgr_IsCostumeForSex},
                                            {ChrCosMgr_GetHeadIndex, ChrCosMgr_IsHeadForSex},
                                            {ChrCosMgr_GetGlassIndex, ChrCosMgr_IsGlassForSex},
                                            {ChrCosMgr_GetHandIndex, ChrCosMgr_IsHandForSex},
                                            {nullptr, nullptr},
                                            {ChrCosMgr_GetAccessoryIndex, ChrCosMgr_IsAccessoryForSex}};
    // Null means there is no catalogue to ask, and callers take that as no restriction. The item
    // type must be excluded by name, since its row holds null functions that would otherwise be
    // called.
    return type >= 0 && type < 6 && type != BONUSCHANCE_ITEM ? &kTables[type] : nullptr;
}

bool ItemBit(const CPlayerData* p, int32_t id)
{
    // One bit per item, low bit first, as BonusChance_GrantResult sets it: id 13 is bit 5 of byte
    // 1. The range test comes before the array is indexed.
    return p != nullptr && id >= 0 && id <= 199 && (p->m_ICCardData.m_PlayerStatus.ItemStatus[id / 8] >> (id % 8) & 1);
}

// The first-stage and entry weights of a kind.
int32_t FirstWeight(const BonusChanceFirstLottery& f, int32_t kind, int32_t below)
{
    switch (kind) {
    case 0:
    case 3: return below ? f.normal : f.firstplayNormal;
    case 1: return below ? f.super : f.firstplaySuper;
    case 2: return f.present;
    default: return f.normal;
    }
}
// Must be given the same kind and border result as FirstWeight in one draw, or the two stages
// would weigh by different columns.
int32_t EntryWeight(const BonusChanceEntry& e, int32_t kind, int32_t below)
{
    switch (kind) {
    case 0:
    case 3: return below ? e.n1 : e.n2;
    case 1: return below ? e.s1 : e.s2;
    case 2: return e.d1;
    default: return e.n1;
    }
}

} // namespace

// ---- [entry rules]

int32_t BonusChanceEntry_IsPossessed(const BonusChanceEntry* e)
{
    if (e->type == BONUSCHANCE_ITEM) {
        return ItemBit(Me(), e->id) ? 1 : 0;
    }
    // VIP and money have no part kind and so never count as possessed; they can be won again and
    // again, while an owned part or item drops out.
    const int32_t kind = BonusChance_PartKind(e->type);
    return kind >= 0 && ChrCosMgr_IsPartPossessed(kind, e->id) != 0 ? 1 : 0;
}

// Besides sex, this keeps the prizes of the draw kinds apart: VIP passes for kind 1 alone, money
// for every kind except 1. Types without a part table, such as items, suit either sex.
int32_t BonusChanceEntry_IsSexOk(const BonusChanceEntry* e, int32_t kind)
{
    if (e->type == BONUSCHANCE_VIP) {
        return kind == 1 ? 1 : 0;
    }
    if (e->type == BONUSCHANCE_MONEY) {
        return kind != 1 ? 1 : 0;
    }
    const PartTable* t = PartTableOf(e->type);
    return t == nullptr || t->forSex(t->index(e->id), MySex()) != 0 ? 1 : 0;
}

int32_t BonusChanceEntry_IsValid(const BonusChanceEntry* e)
{
    if (e->type == BONUSCHANCE_ITEM) {
        CItemData item;
        return e->id >= 0 && e->id <= 199 && ItemMgr_GetItem(&item, 4, e->id) ? 1 : 0;
    }
    const PartTable* t = PartTableOf(e->type);
    return t == nullptr || t->index(e->id) != -1 ? 1 : 0;
}

// VIP and money entries read from the lottery file carry rank 0, so the rank does not hold them
// back.
int32_t BonusChanceEntry_IsRankReached(const BonusChanceEntry* e) { return MyRank() >= e->rank ? 1 : 0; }

int32_t BonusChanceList_FindEntry(const BonusChanceList* list, int32_t id)
{
    for (int32_t i = 0; i < list->count; ++i) {
        const BonusChanceEntry& e = list->entries[i];
        // The type test is needed because items, VIP and money use ids of their own, which could
        // equal a part's. The first part entry with the id wins.
        if (e.id == id && BonusChance_PartKind(e.type) >= 0) {
            return i;
        }
    }
    return -1;
}

// ---- [weighted pick]

void BonusChanceCandidateList_Add(BonusChanceCandidateList* list, int32_t weight, int32_t index)
{
    // Candidates beyond the array's room are dropped, so count never passes BONUSCHANCE_LIST_MAX.
    if (list->count < BONUSCHANCE_LIST_MAX) {
        list->weight[list->count] = weight;
        list->index[list->count] = index;
        list->count += 1;
    }
}

// The sum runs in 64 bits, so no table can wrap the total. A negative weight takes part as it is:
// it lowers the sum and, passed, raises what the walk still has to cover.
int32_t BonusChanceCandidateList_Draw(const BonusChanceCandidateList* list)
{
    int64_t sum = 0;
    for (int32_t i = 0; i < list->count; ++i) {
        sum += list->weight[i];
    }
    // Nothing can be picked from an empty list or one whose weights add up to zero or less.
    // Callers take -1 as no prize.
    if (list->count == 0 || sum <= 0) {
        return -1;
    }
    int64_t r = 0;
    if (sum <= 0xFFFFFFFFLL) {
        // Counting from 1 keeps zero weights from being hit. With weights 3, 0, 2 the sum is 5: r
        // from 1 to 3 gives position 0, while r = 4 passes the first, becomes 1, passes the zero
        // and stops at position 2.
        r = int64_t(jbRandomInt(uint32_t(sum))) + 1;
    } else {
        // A total beyond 32 bits takes two draws, so every candidate keeps its share.
        const uint64_t hi = jbRandomInt(0xFFFFFFFFu), lo = jbRandomInt(0xFFFFFFFFu);
        r = int64_t((hi << 32 | lo) % uint64_t(sum)) + 1;
    }
    for (int32_t i = 0; i < list->count; ++i) {
        const int64_t w = list->weight[i];
        if (w >= r) {
            return i;
        }
        // Only a weight smaller than r is passed, so r stays at least 1 and a zero or negative
        // weight is never chosen.
        r -= w;
    }
    return -1;
}

// Closes the gap in both arrays together, so that each weight stays with its index and the order
// is kept. A position outside the list changes nothing.
int32_t BonusChanceCandidateList_Remove(BonusChanceCandidateList* list, int32_t position)
{
    if (position < 0 || position >= list->count) {
        return position;
    }
    for (int32_t i = position; i + 1 < list->count; ++i) {
        list->weight[i] = list->weight[i + 1];
        list->index[i] = list->index[i + 1];
    }
    list->count -= 1;
    return position;
}

// ---- [draws]

int32_t CBonusChanceParam::IsBelowBorder()
{
    const CPlayerData* p = Me();
    // A missing player counts as below the border. With a border of 10, PlayNum 9 is below and 10
    // is not.
    return p == nullptr || p->m_ICCardData.m_PlayData.PlayNum < uint32_t(m_iBorder) ? 1 : 0;
}

int32_t CBonusChanceParam::DrawFirstLottery(int32_t kind, int32_t belowBorder)
{
    // m_Candidates is one scratch list shared by all the draws of this object. Each stage empties
    // and refills it, so a stage's result must be taken out before the next one starts.
    m_Candidates.count = 0;
    for (int32_t c = 0; c < m_iFirstCount; ++c) {
        BonusChanceCandidateList_Add(&m_Candidates, FirstWeight(m_First[c], kind, belowBorder), c);
    }
    const int32_t at = BonusChanceCandidateList_Draw(&m_Candidates);
    return at >= 0 ? m_Candidates.index[at] : -1;
}

// Picks among the candidates until one names an entry of list that exists; its index or -1.
int32_t CBonusChanceParam::PickValid(int32_t list)
{
    // The caller must have filled m_Candidates with indexes into this same list. Each failed round
    // removes one candidate, so the loop ends, and those left are drawn again by their own
    // weights.
    for (;;) {
        const int32_t at = BonusChanceCandidateList_Draw(&m_Candidates);
        if (at < 0) {
            return -1;
        }
        const int32_t i = m_Candidates.index[at];
        if (BonusChanceEntry_IsValid(&m_Lists[list].entries[i]) != 0) {
            return i;
        }
        BonusChanceCandidateList_Remove(&m_Candidates, at);
    }
}

void CBonusChanceParam::DrawEntry(int32_t list, BonusChanceEntry* out, int32_t kind, int32_t belowBorder)
{
    // For a list number out of range, or when no candidate is left, out stays as the caller set
    // it. Draw relies on this to keep its preset prize.
    if (list < 0 || list >= m_iFirstCount) {
        return;
    }
    const BonusChanceList& l = m_Lists[list];
    m_Candidates.count = 0;
    for (int32_t i = 0; i < l.count; ++i) {
        const BonusChanceEntry& e = l.entries[i];
        if (BonusChanceEntry_IsPossessed(&e) == 0 && BonusChanceEntry_IsSexOk(&e, kind) != 0 &&
            BonusChanceEntry_IsRankReached(&e) != 0) {
            BonusChanceCandidateList_Add(&m_Candidates, EntryWeight(e, kind, belowBorder), i);
        }
    }
    const int32_t i = PickValid(list);
    if (i >= 0) {
        *out = l.entries[i];
    }
}

void CBonusChanceParam::GetAmount(BonusChanceEntry* e)
{
    const CPlayerData* p = Me();
    const bool pro = p != nullptr && p->m_ICCardData.m_PlayerStatus.RankV3 >= 40;
    // For VIP and money the id is the column within a group of five; the loader sets it to rare -
    // 1, so rare 3 gives column 2. The clamp keeps other ids inside the group.
    const int32_t level = p != nullptr ? std::clamp(e->id, 0, 4) : 0;
    const int32_t row = p != nullptr ? p->m_ICCardData.m_PlayerStatus.League : 0;
    if (e->type != BONUSCHANCE_MONEY && e->type != BONUSCHANCE_VIP) {
        e->amount = 0;
        return;
    }
    // The table has 16 rows; a League beyond them has no amount rather than a neighbour's.
    if (row < 0 || row >= BONUSCHANCE_MONEY_ROWS) {
        DebugLog("[CBonusChanceParam]League %d has no money row: no amount", row);
        e->amount = 0;
        return;
    }
    const int32_t* r = m_Money[row];
    // Columns 0-4 are money below rank 40, 5-9 money from rank 40 and 10-14 VIP. For id 2 at rank
    // 45, money reads column 7 and VIP column 12, whatever the rank.
    e->amount = e->type == BONUSCHANCE_MONEY ? r[(pro ? 5 : 0) + level] : r[10 + level];
}

int32_t CBonusChanceParam::Draw(BonusChanceEntry* out, int32_t kind)
{
    const int32_t below = IsBelowBorder();
    if (out == nullptr) {
        return 0;
    }
    // Preset prize, set before anything can fail. If the first stage finds no list, the caller
    // gets 0 but out still holds this money prize of 100.
    out->type = BONUSCHANCE_MONEY;
    out->id = 1;
    out->amount = 100;
    out->rare = 3;
    const int32_t c = DrawFirstLottery(kind, below);
    if (c < 0) {
        return 0;
    }
    DrawEntry(c, out, kind, below);
    // Runs even when DrawEntry left the preset in place; its 100 is then replaced by the table's
    // amount for id 1.
    GetAmount(out);
    return 1;
}

int32_t CBonusChanceParam::DrawPairPresent(BonusChanceEntry* out, const ChrCosPartBlock* partner)
{
    const int32_t c = DrawFirstLottery(2, 0);
    // The present comes up only if the first stage lands on the pair list itself, so that list's
    // share of the present_chance total is the chance: 30 out of 100 gives 30 percent. Kind 2
    // ignores the border argument.
    if (c < 0 || c != m_iDbls1st) {
        return 0;
    }
    m_Candidates.count = 0;
    if (partner == nullptr || partner->count == 0 || out == nullptr) {
        return 0;
    }
    const BonusChanceList& l = m_Lists[c];
    auto eligible = [&](int32_t i) {
        const BonusChanceEntry& e = l.entries[i];
        return BonusChanceEntry_IsPossessed(&e) == 0 && BonusChanceEntry_IsSexOk(&e, 2) != 0 &&
               BonusChanceEntry_IsRankReached(&e) != 0;
    };
    for (int32_t k = 0; k < std::min(partner->count, 64); ++k) {
        const int32_t i = BonusChanceList_FindEntry(&l, partner->ids[k]);
        if (i >= 0 && eligible(i) && l.entries[i].d1 > 0) {
            BonusChanceCandidateList_Add(&m_Candidates, l.entries[i].d1, i);
        }
    }
    for (uint16_t id : partner->current) {
        if (id == 0) {
            continue;
        }
        const int32_t i = BonusChanceList_FindEntry(&l, id);
        if (i >= 0 && eligible(i)) {
            // A part in current gets m_iDblsEquip percent of d1 as a further candidate, on top of
            // any it has from ids. With d1 50 and 30 percent that is 15, making 65 in all; d1 3
            // gives 0 and adds nothing. The product is taken in 64 bits so it cannot overflow.
            const int32_t weight = int32_t(int64_t(m_iDblsEquip) * l.entries[i].d1 / 100);
            if (weight >= 1) {
                BonusChanceCandidateList_Add(&m_Candidates, weight, i);
            }
        }
    }
    const int32_t i = PickValid(c);
    if (i < 0) {
        return 0;
    }
    *out = l.entries[i];
    return BonusChanceEntry_IsPossessed(out) == 0 ? 1 : 0;
}

void CBonusChanceParam::BuildPairList(ChrCosPartBlock* own)
{
    if (own == nullptr) {
        return;
    }
    ChrCosPartList_Clear(own);
    m_Candidates.count = 0;
    if (m_iDbls1st >= 0 && m_iDbls1st < m_iFirstCount) {
        const BonusChanceList& l = m_Lists[m_iDbls1st];
        for (int32_t i = 0; i < l.count; ++i) {
            const BonusChanceEntry& e = l.entries[i];
            // The reverse of the present's test: here the player must already own the entry. The
            // rank is not asked.
            if (BonusChanceEntry_IsPossessed(&e) != 0 && BonusChanceEntry_IsSexOk(&e, 0) != 0 && e.d1 != 0) {
                // Equal weights make the choice uniform, so with more than 64 candidates the ones
                // listed are a random sample without repeats.
                BonusChanceCandidateList_Add(&m_Candidates, 1, i);
            }
        }
        for (int32_t turn = 0; turn < 64 && m_Candidates.count > 0; ++turn) {
            const int32_t at = BonusChanceCandidateList_Draw(&m_Candidates);
            if (at < 0) {
                break;
            }
            const BonusChanceEntry& e = l.entries[m_Candidates.index[at]];
            // Removing the candidate prevents a second pick. The reference e stays good because it
            // points into the prize list, not into the candidates.
            BonusChanceCandidateList_Remove(&m_Candidates, at);
            // An owned item can be a candidate too; it uses up a turn but adds no id, as the list
            // carries parts only.
            if (BonusChance_PartKind(e.type) >= 0) {
                ChrCosPartList_Add(own, e.id);
            }
        }
    }
}

void ItemLottery_FillPartList(CBonusChanceParam* lottery, CChrCosPartList* list)
{
    if (lottery != nullptr && list != nullptr) {
        lottery->BuildPairList(&list->blocks[0]);
    }
}

int32_t BonusChance_PartKind(int32_t type)
{
    // Part kinds are numbered differently from prize types: glasses are type 2 but kind 5. Callers
    // use a result of 0 or more as the test for a costume part.
    static constexpr int32_t kKinds[] = {0, 3, 5, 4, -1, 1};
    return type >= 0 && type < 6 ? kKinds[type] : -1;
}
