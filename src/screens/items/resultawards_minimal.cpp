// resultawards_minimal.cpp -- the least of the bonus lottery, the bonus chance, the title
// manager's result queries and the title-get screen's result forms
#include "screens/items/resultawards.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "game/game.h"
#include "game/player/playerdata.h"
#include "screens/ingame/standins.h"

namespace {

CBonusLottery g_lottery = {};
BonusLotteryPrize g_draws[64] = {};
int32_t g_drawCount = 0, g_drawNext = 0;

} // namespace

// Minimal: one lottery, its money list empty until a test or the lottery's own data fills it.
CBonusLottery* BonusLottery_Get() { return &g_lottery; }

void BonusLottery_SetDrawsForTest(const BonusLotteryPrize* prizes, int32_t count)
{
    g_drawCount = count < 0 ? 0 : count > 64 ? 64 : count;
    g_drawNext = 0;
    if (g_drawCount > 0) {
        std::memcpy(g_draws, prizes, sizeof(BonusLotteryPrize) * size_t(g_drawCount));
    }
}

// Minimal: the test's prizes in order, then an empty prize (kind 0).
int32_t BonusLottery_Draw(CBonusLottery*, BonusLotteryPrize* out, int32_t column)
{
    StandIn_Report("BonusLottery_Draw", column);
    *out = g_drawNext < g_drawCount ? g_draws[g_drawNext++] : BonusLotteryPrize{};
    return 1;
}

// Minimal: no costume-part list to draw from.
int32_t BonusLottery_DrawPart(CBonusLottery*, int32_t, BonusLotteryPrize* out)
{
    *out = BonusLotteryPrize{};
    return 0;
}

// A full ring (32 entries not yet shown) keeps its entries; the prize is granted all the same, so
// what the player was told he won is what he gets. Minimal: gold is the one kind granted (it
// raises the own player's Exp and the prize gold of the game); the others are reported.
int32_t BonusLottery_PushGot(BonusLotteryGotRing* ring, const BonusLotteryGot* entry, int32_t grant)
{
    int32_t pushed = 0;
    if (ring->count - ring->shown >= BONUSLOTTERY_GOT) {
        DebugLog("[BonusLottery] got-prize ring full: kind %d id %d not listed", entry->prize.kind, entry->prize.id);
    } else {
        ring->entries[ring->count % BONUSLOTTERY_GOT] = *entry;
        ring->count += 1;
        pushed = 1;
    }
    if (grant != 0) {
        CPlayerData* p = Game_GetMyPlayerData();
        if (entry->prize.kind == BONUSLOTTERY_KIND_GOLD && p != nullptr && entry->prize.value > 0) {
            p->m_ICCardData.m_PlayerStatus.Exp += uint64_t(entry->prize.value);
            p->m_iPrizeGold += entry->prize.value;
        } else {
            StandIn_Report("BonusLottery_Grant", entry->prize.kind, entry->prize.id, entry->prize.value);
        }
    }
    return pushed;
}

void BonusLottery_CopyGot(BonusLotteryGotRing* list, const BonusLotteryGotRing* ring) { *list = *ring; }

const BonusLotteryGot* BonusLottery_GetGotEntry(const BonusLotteryGotRing* ring, int32_t index)
{
    if (index < 0 || index >= ring->count) {
        index = 0;
    }
    return &ring->entries[index % BONUSLOTTERY_GOT];
}

int32_t BonusLottery_FindNextThreshold(const BonusLotteryMoneyList* money, int32_t value)
{
    const int32_t n = money->count < 0 ? 0 : money->count > BONUSLOTTERY_MONEY ? BONUSLOTTERY_MONEY : money->count;
    for (int32_t i = 0; i < n; ++i) {
        if (value < money->thresholds[i]) {
            return i;
        }
    }
    return -1;
}

// Minimal: gold and VIP days by their formats, other kinds by kind and id.
void BonusLottery_GetPrizeName(CBonusLottery*, char* out, const BonusLotteryGot* entry)
{
    const BonusLotteryPrize& p = entry->prize;
    if (p.kind == BONUSLOTTERY_KIND_GOLD) {
        std::snprintf(out, 128, "賞金 %dＧ", p.value);
    } else {
        std::snprintf(out, 128, "PRIZE %d-%d", p.kind, p.id);
    }
}

// Minimal: the pages' got prizes have no screen of their own; a pending one counts as shown at once.
int32_t BonusLottery_TakeGotForScreen()
{
    StandIn_Report("BonusChance_Create", 0);
    if (g_lottery.got.shown < g_lottery.got.count) {
        g_lottery.got.shown += 1;
        return 1;
    }
    return 0;
}

// Minimal: no day-bonus section is read yet.
int32_t NickNameMgr_GetDayBonusName(int32_t, char*) { return 0; }

// Minimal: a test may give the new titles (0 ends them); none otherwise.
int32_t NickNameMgr_CollectNewTitles(CPlayerData*, uint16_t out[64], int32_t)
{
    std::memset(out, 0, sizeof(uint16_t) * 64);
    int32_t n = 0;
    while (n < 64) {
        const int32_t id = StandIn_Answer("NickNameMgr_CollectNewTitles", 0, n);
        if (id <= 0) {
            break;
        }
        out[n++] = uint16_t(id);
    }
    return n > 0 ? 1 : 0;
}
