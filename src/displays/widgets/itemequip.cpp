// itemequip.cpp -- the item manager on a player's data: the parts a seat shows (the ranking
// variants of the table frame), equipping, deadline expiry and the milestone items a card earns
//
// Table-frame variant o of frame t by standing (first that holds):
//   standing               t <= 30     t >= 244    31..243
//   national champion      t + 151     t + 2       151
//   top ten (1-9)          t + 182     t + 3       182
//   ranker (10-49)         t + 213     t + 4       213
//   a genre champion       t + 120     t + 1       120
// Milestones (get_type 4, index 1-8): the ItemStatus bit of the index, given once.
#include <cstring>

#include "app/debuglog.h"
#include "app/links.h"
#include "app/misc/calendar.h"
#include "displays/widgets/itemmgr.h"
#include "game/game.h"
#include "graphicscore/jbrandom.h"
#include "player/playerdata.h"

namespace {

constexpr const char* kLine = "-----------------------";
constexpr const char* kMilestoneNames[9] = {"",
                                            "ITEM_GAME_RANK_10KYU",
                                            "ITEM_GAME_RANK_5KYU",
                                            "ITEM_GAME_RANK_1DAN",
                                            "ITEM_GAME_RANK_PRO",
                                            "ITEM_GAME_RANK_PRO100",
                                            "ITEM_GAME_RANK_PRO1000",
                                            "ITEM_GAME_STORE_COM",
                                            "ITEM_GAME_STORE_RIVAL"};

void Open(const char* what)
{
    DebugLog("%s", kLine);
    DebugLog("%s", what);
    DebugLog("%s", kLine);
}

uint16_t* EquipField(CPlayerData* p, int32_t type)
{
    SCUSTOMIZEDATA& s = p->m_ICCardData.m_PlayerStatus.Customize;
    switch (type) {
    case 0: return &s.TableFrame;
    case 1: return &s.TableMark;
    case 2: return &s.BoardFrame;
    case 3: return &s.TableCore;
    case 4: return &s.BoardWallPaper;
    default: return nullptr;
    }
}

bool Bit(const CPlayerData* p, int32_t n)
{
    return n >= 0 && n < 200 && (p->m_ICCardData.m_PlayerStatus.ItemStatus[n / 8] >> (n % 8) & 1) != 0;
}
void SetBit(CPlayerData* p, int32_t n, bool on)
{
    if (n < 0 || n >= 200) {
        return;
    }
    uint8_t& b = p->m_ICCardData.m_PlayerStatus.ItemStatus[n / 8];
    b = on ? uint8_t(b | 1u << (n % 8)) : uint8_t(b & ~(1u << (n % 8)));
}

// The milestone's condition besides its bit.
bool MilestoneHolds(const CPlayerData* p, int32_t index)
{
    const int32_t rank = p->m_ICCardData.m_PlayerStatus.RankV3;
    switch (index) {
    case 1: return true;
    case 2: return rank >= 10;
    case 3: return rank >= 30;
    case 4: return rank >= 40;
    case 7: {
        const int32_t level = p->m_ICCardData.m_StoreFight.CpuLevel >= 29 ? 0 : p->m_ICCardData.m_StoreFight.CpuLevel;
        return level >= 19 && level <= 28;
    }
    case 8: return p->m_ICCardData.m_StoreFight.Entries[7].Id != 0;
    default: return false;
    }
}

int32_t Occasion(int32_t sequence, bool card)
{
    switch (sequence) {
    case GAMESEQ_INFORMATION: return 1;
    case GAMESEQ_RESULT: return 2;
    case GAMESEQ_DOUBLESRESULT:
    case GAMESEQ_EVENTRESULT: return card ? 2 : -1;
    case GAMESEQ_STOREFIGHTRESULT: return 3;
    default: return -1;
    }
}

bool Expired(int32_t deadline) { return deadline != 0 && WzMisc::GetUintDate() > deadline; }

// The deadline of the equipped entry; an index from the card beyond the catalogue has none.
int32_t EquippedDeadline(const CItemMgr& m, int32_t type, int32_t index) { return m.Item(type, index).deadline; }

int32_t FrameVariant(int32_t t, int32_t low, int32_t step) { return t <= 30 ? t + low : t >= 244 ? t + step : low; }

} // namespace

CPlayerData* CItemMgr::SetEquipDirect(int32_t type, int32_t index)
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || type < 1 || type > 4 || (type == 1 && index >= 120)) {
        return me;
    }
    *EquipField(me, type) = uint16_t(index);
    me->m_iAnswerBoxChanged = 1;
    return me;
}

void CItemMgr::AddBestOfKind(CItemData list[ITEMMGR_LIST], int32_t type, int32_t index)
{
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr || type < 0 || type >= ITEMMGR_TYPES || index < 0 || index >= ITEMMGR_ENTRIES) {
        return;
    }
    const CItemData& e = Item(type, index);
    for (int32_t i = 0; i < ITEMMGR_LIST; ++i) {
        if (list[i].get_type == e.get_type) {
            if (list[i].priority < e.priority) {
                SetBit(me, list[i].index, false);
                SetBit(me, e.index, true);
                list[i].CopyFrom(e);
            }
            return;
        }
    }
    SetBit(me, e.index, true);
    if (m_iListCount < ITEMMGR_LIST) {
        list[m_iListCount++].CopyFrom(e);
    }
}

void CItemMgr::AddBestOfKindNoCard(CItemData list[ITEMMGR_LIST], int32_t type, int32_t index)
{
    if (type < 0 || type >= ITEMMGR_TYPES || index < 0 || index >= ITEMMGR_ENTRIES) {
        return;
    }
    const CItemData& e = Item(type, index);
    for (int32_t i = 0; i < ITEMMGR_LIST; ++i) {
        if (list[i].get_type == e.get_type) {
            if (list[i].priority < e.priority) {
                list[i].CopyFrom(e);
            }
            return;
        }
    }
    if (m_iListCount < ITEMMGR_LIST) {
        list[m_iListCount++].CopyFrom(e);
    }
}

int32_t CItemMgr::GetTableMarkID(const CPlayerData* player) const
{
    if (player == nullptr) {
        return 0;
    }
    const int32_t genre = player->m_ICCardData.m_PlayerStatus.StrongGenre;
    int32_t best = 0, bestPriority = -1;
    for (int32_t t = 0; t < ITEMMGR_TYPES; ++t) {
        for (int32_t i = 0; i < ITEMMGR_ENTRIES; ++i) {
            const CItemData& e = Item(t, i);
            if (e.get_type == 3 && e.get_subtype == genre && player->GetGenreLevel(genre) >= e.get_num &&
                e.priority >= 0 && e.priority >= bestPriority) {
                best = i;
                bestPriority = e.priority;
                DebugLog("[CItemMgr]GetTableMarkID:%d", i);
            }
        }
    }
    return best;
}

void ItemMgr_GetEquipItem(CItemData out[ITEMMGR_TYPES], CPlayerData* player)
{
    CItemMgr* m = ItemMgr_Get();
    if (m == nullptr) {
        return;
    }
    Open("ItemMgr_GetEquipItem");
    CPlayerData* p = player != nullptr ? player : Game_GetMyPlayerData();
    if (p == nullptr) {
        for (int32_t t = 0; t < ITEMMGR_TYPES; ++t) {
            out[t].CopyFrom(m->Item(t, 0));
        }
        return;
    }
    if (p->IsPlainCpu()) {
        const int32_t set = int32_t(jbRandomInt(5)) + (p->m_ICCardData.m_ICChrData.Sex == 1 ? 5 : 0);
        DebugLog("CItemMgr COMSET:%d", set);
        m->GetTableMarkID(p);
        for (int32_t t = 0; t < 4; ++t) {
            out[t].CopyFrom(m->Item(t, 0));
        }
        out[4].CopyFrom(m->Item(4, 522));
        return;
    }
    auto pick = [&](int32_t type, int32_t e) {
        out[type].CopyFrom(m->Item(type, e >= 1 && e <= m->GetMaxIndex(type) ? e : 0));
    };
    // Table frame: the ranking variant first.
    const int32_t t = p->m_ICCardData.m_PlayerStatus.Customize.TableFrame;
    const int32_t national = p->m_iNationalRank;
    bool genreChampion = false;
    for (int32_t g : p->m_aGenreRank) {
        genreChampion = genreChampion || g == 0;
    }
    int32_t o = t;
    if (national == -1) {
        o = t;
    } else if (national == 0) {
        o = FrameVariant(t, 151, 2);
    } else if (national >= 1 && national <= 9) {
        o = FrameVariant(t, 182, 3);
    } else if (national >= 10 && national <= 49) {
        o = FrameVariant(t, 213, 4);
    } else if (genreChampion) {
        o = FrameVariant(t, 120, 1);
    }
    pick(0, o);
    pick(1, p->m_ICCardData.m_PlayerStatus.Customize.TableMark);
    pick(2, p->m_ICCardData.m_PlayerStatus.Customize.BoardFrame);
    pick(3, p->m_ICCardData.m_PlayerStatus.Customize.TableCore);
    int32_t w = p->m_ICCardData.m_PlayerStatus.Customize.BoardWallPaper;
    if (w == 0) {
        w = p->GetPlayerType() == PLAYERTYPE_MINE ? 0 : 522;
    }
    out[4].CopyFrom(m->Item(4, w <= m->GetMaxIndex(4) ? w : 0));
}

void ItemMgr_EquipItem(int32_t type, int32_t index)
{
    CItemMgr* m = ItemMgr_Get();
    if (m == nullptr) {
        return;
    }
    m->SetEquipDirect(type, index);
    DebugLog("%s", kLine);
    DebugLog("ItemMgr_EquipItem %d,%d", type, index);
    DebugLog("%s", kLine);
}

void ItemMgr_CheckDeadLine()
{
    CItemMgr* m = ItemMgr_Get();
    if (m == nullptr) {
        return;
    }
    Open("ItemMgr_CheckDeadLine");
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr) {
        return;
    }
    for (int32_t type = 0; type < ITEMMGR_TYPES; ++type) {
        uint16_t* field = EquipField(me, type);
        if (Expired(EquippedDeadline(*m, type, *field))) {
            DebugLog("[CItemMgr]%d:DEADLINE -> DEFAULT %d,%d", m->m_iListCount, type, 0);
            *field = 0;
            me->m_iAnswerBoxChanged = 1;
        }
    }
}

void ItemMgr_GetItemList(CItemData out[ITEMMGR_LIST])
{
    CItemMgr* m = ItemMgr_Get();
    if (m == nullptr) {
        return;
    }
    Open("ItemMgr_GetItemList");
    CPlayerData* me = Game_GetMyPlayerData();
    if (me == nullptr) {
        return;
    }
    for (int32_t i = 1; i <= 8; ++i) {
        DebugLog("[CItemMgr]%s:%d", kMilestoneNames[i], Bit(me, i) ? 1 : 0);
    }
    m->m_iListCount = 0;
    const int32_t sequence = Game_GetSequence();
    DebugLog("[CItemMgr]GameMode = %d", sequence);
    const bool card = Game_IsICCardUser() != 0;
    const int32_t occasion = Occasion(sequence, card);
    if (card && occasion == 1) {
        for (int32_t type = 0; type < ITEMMGR_TYPES && m->m_iListCount < ITEMMGR_LIST; ++type) {
            if (Expired(EquippedDeadline(*m, type, *EquipField(me, type)))) {
                DebugLog("[CItemMgr]%d:DEADLINE -> DEFAULT %d,%d", m->m_iListCount, type, 0);
                out[m->m_iListCount++].CopyFrom(m->Item(type, 0));
            }
        }
    }
    for (int32_t type = 0; type < ITEMMGR_TYPES; ++type) {
        for (int32_t i = 0; i < ITEMMGR_ENTRIES && m->m_iListCount < ITEMMGR_LIST; ++i) {
            const CItemData& e = m->Item(type, i);
            const int32_t index = e.index;
            const bool eligible = card ? index >= 1 && index <= 8 && !Expired(e.deadline) : index == 7;
            if (e.get != occasion || e.get_type != ITEM_GET_TYPE_GAME || !eligible || Bit(me, index) ||
                !MilestoneHolds(me, index)) {
                continue;
            }
            DebugLog("[CItemMgr]%d:ITEM_GET_TYPE_GAME %d,%d", m->m_iListCount, type, index);
            out[m->m_iListCount++].CopyFrom(e);
            SetBit(me, index, true);
        }
    }
    DebugLog("%s", kLine);
    DebugLog("ItemMgr_GetItemList");
    DebugLog("%s", kLine);
}
