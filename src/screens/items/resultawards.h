// resultawards.h -- what the end-of-game results use of the bonus lottery (its money thresholds
// and got-prize ring), the bonus chance, the title manager's genre levels, day bonuses and new
// titles, the title-get screen's result forms and the prize views
#pragma once

#include <cstdint>

#include "screens/items/bonuschancescreen.h"
#include "screens/items/nicknameget.h"
#include "screens/items/nicknamemgr.h"

class CPlayerData;
class PnTask;

constexpr int32_t BONUSLOTTERY_GOT = 32;
constexpr int32_t BONUSLOTTERY_MONEY = 64;
constexpr int32_t BONUSLOTTERY_KIND_GOLD = 7;

// A prize of a draw: kind, id, value and seven further words (40 bytes).
struct BonusLotteryPrize {
    int32_t kind, id, value;
    int32_t words[7];
};
static_assert(sizeof(BonusLotteryPrize) == 40);
// A got prize: the prize, the money threshold that earned it (0 for pair draws) and its source (0
// money threshold, 2 costume-part draw, 3 pair normal draw).
struct BonusLotteryGot {
    BonusLotteryPrize prize;
    int32_t threshold, source;
};
static_assert(sizeof(BonusLotteryGot) == 48);
// The got-prize ring: 32 entries, entries written and entries shown.
struct BonusLotteryGotRing {
    BonusLotteryGot entries[BONUSLOTTERY_GOT];
    int32_t count, shown;
};
// The money list: ascending gold thresholds.
struct BonusLotteryMoneyList {
    int32_t thresholds[BONUSLOTTERY_MONEY];
    int32_t count;
};
struct CBonusLottery {
    BonusLotteryMoneyList money;
    BonusLotteryGotRing got;
};

CBonusLottery* BonusLottery_Get();
// One prize of the normal lottery (weight column); 1 drawn.
int32_t BonusLottery_Draw(CBonusLottery* lottery, BonusLotteryPrize* out, int32_t column);
// A costume-part prize of the block; 0 when nothing can be drawn.
int32_t BonusLottery_DrawPart(CBonusLottery* lottery, int32_t block, BonusLotteryPrize* out);
// Appends the entry (unless 32 are not yet shown); grant 1 gives the prize to the own player.
int32_t BonusLottery_PushGot(BonusLotteryGotRing* ring, const BonusLotteryGot* entry, int32_t grant);
void BonusLottery_CopyGot(BonusLotteryGotRing* list, const BonusLotteryGotRing* ring);
// The entry; the first one when the index is outside 0 .. count - 1.
const BonusLotteryGot* BonusLottery_GetGotEntry(const BonusLotteryGotRing* ring, int32_t index);
// 0 when the first threshold lies above the value; else i with threshold i-1 <= value < threshold i;
// -1 when none.
int32_t BonusLottery_FindNextThreshold(const BonusLotteryMoneyList* money, int32_t value);
// The entry's display name ("賞金 %dＧ" for gold, "ＶＩＰ %d日" for VIP days ...), at most 128 bytes.
void BonusLottery_GetPrizeName(CBonusLottery* lottery, char* out, const BonusLotteryGot* entry);
// A test's lottery: the next draws' prizes (kind, value) in order, then kind 0.
void BonusLottery_SetDrawsForTest(const BonusLotteryPrize* prizes, int32_t count);

// Minimal: the result pages' got ring hands its next entry to the bonus chance screen's creation
// (counted as shown at once); 1 when one was pending.
int32_t BonusLottery_TakeGotForScreen();

// The day bonus's name into a buffer of 64; 0 and the buffer untouched when missing.
int32_t NickNameMgr_GetDayBonusName(int32_t id, char* out);
// The titles gained now, ascending, 0-terminated; 1 when the list is not empty.
int32_t NickNameMgr_CollectNewTitles(CPlayerData* player, uint16_t out[64], int32_t kind);
