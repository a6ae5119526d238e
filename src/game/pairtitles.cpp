// pairtitles.cpp -- what the doubles title award asks of the pairs of a doubles game
#include "game/game.h"
#include "game/param/gameparam.h"
#include "game/player/playerdata.h"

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

// Minimal: the players keep no registered pair of their own yet; two present players are taken as
// one pair.
int32_t Game_IsNotSamePair(const CPlayerData* a, const CPlayerData* b) { return a == nullptr || b == nullptr ? 1 : 0; }
