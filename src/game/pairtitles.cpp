// pairtitles.cpp -- what the doubles title award asks of the pairs of a doubles game
#include "game/game.h"
#include "gameparam/gameparam.h"
#include "player/playerdata.h"

namespace {
bool Doubles() { return Game_GetGameType() == GAMETYPE_DOUBLES; }
} // namespace

int32_t Game_IsPartnerChampStreak()
{
    const CPlayerData* partner = Doubles() ? Game_GetPlayerDataByPos2(1) : nullptr;
    return partner != nullptr &&
                   int64_t(partner->m_ServData.m_DoublesData.WinContiNow) >= GameParam_GetPlayerStatusCheck(0)
               ? 1
               : 0;
}

int32_t Game_GetPairRankPos()
{
    const CPlayerData* own = Doubles() ? Game_GetMyPlayerData() : nullptr;
    return own != nullptr ? own->m_iPairRank : -1;
}

// Two players are one registered pair when both hold a pair id, neither is kept out of the pair
// records (a CPU partner's pair) and the low halves of their pair ids agree.
int32_t Game_IsNotSamePair(const CPlayerData* a, const CPlayerData* b)
{
    if (a == nullptr || b == nullptr || a->m_iPairId == 0 || b->m_iPairId == 0 || a->m_bPairByte != 0 ||
        b->m_bPairByte != 0) {
        return 1;
    }
    return (uint32_t(a->m_iPairId) & 0xFFFFu) == (uint32_t(b->m_iPairId) & 0xFFFFu) ? 0 : 1;
}
