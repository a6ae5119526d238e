// noticerecords.cpp -- the store-ranking check the notice screen asks before the ranking information
#include "player/noticerecords.h"

#include "network/system/net_time.h"
#include "player/iccarddata.h"
#include "player/playerdata.h"

namespace {

// The lowest rank the ranking information tells anything (the fifth dan).
constexpr uint8_t kRankingInfoRank = 15;

} // namespace

// The check answers 1 when there is nothing to tell the player at that time: a rank below the fifth
// dan, or the month's provisional rankings starting over (its first day, its second before 07:00
// Japan time).
int32_t PlayerData_CheckStoreRanking(const CPlayerData* player, uint32_t now)
{
    if (player == nullptr || player->m_ICCardData.m_PlayerStatus.RankV3 < kRankingInfoRank) {
        return 1;
    }
    CNetTimeValue v;
    v.Set(int32_t(now), 0);
    const NetTm tm = v.GetLocalTm();
    return tm.mday0 == 0 || (tm.mday0 == 1 && tm.hour < 7) ? 1 : 0;
}

int32_t PlayerData_NeedsRankingInfo(const CPlayerData* player)
{
    return player != nullptr && PlayerData_CheckStoreRanking(player, PlayerClock_Now()) == 0 ? 1 : 0;
}
