// eventkit.cpp -- the rules the special challenge and the limited special match share
#include "screens/notices/internal/eventkit.h"

#include <algorithm>
#include <cstring>

#include "app/misc/calendar.h"
#include "game/game.h"
#include "network/system/net_time.h"
#include "player/playerdata.h"

namespace eventkit {

int32_t PrizeKind(int32_t field)
{
    // The clamp keeps the index inside the nine entries: a negative field gives 0, and 12 is read
    // as 8 and gives 5.
    static constexpr int32_t kKinds[9] = {0, 1, 3, 10, 12, 13, 14, 4, 5};
    return kKinds[std::clamp(field, 0, 8)];
}

int32_t OwnSex()
{
    const CPlayerData* me = Game_GetMyPlayerData();
    return me != nullptr && me->m_ICCardData.m_ICChrData.Sex != 0 ? 1 : 0;
}

bool InWindow(int32_t start, int32_t end)
{
    const int32_t today = WzMisc::GetUintDate();
    return start <= today && today <= end;
}

void ReadOpenHours(const char* info, int32_t hourOpen[24])
{
    const bool hours = info != nullptr && strlen(info) >= 24;
    for (int32_t i = 0; i < 24; ++i) {
        // The string starts at hour 7, so its character 17 lands on (17 + 7) % 24 = 0, midnight.
        // Text that is null or shorter than 24 characters opens every hour.
        hourOpen[(i + 7) % 24] = hours ? (info[i] != '.' ? 1 : 0) : 1;
    }
}

bool OpenThisHour(const int32_t hourOpen[24], bool useNow)
{
    CNetTimeValue when;
    if (useNow || Game_GetGameTime(&when) == 0) {
        when.SetNow();
    } else if (Game_GetCpuBattle() == 2) {
        // Reached only when the game's own time was obtained; with the clock's time the battle
        // kind is not asked.
        return false;
    }
    const int32_t hour = when.GetLocalTm().hour;
    // An hour outside 0 to 23 counts as open and never indexes the array.
    return hour < 0 || hour >= 24 || hourOpen[hour] != 0;
}

} // namespace eventkit
