// resultawards_minimal.cpp -- the least of the title manager's result queries
#include "screens/items/resultawards.h"

#include <cstdio>
#include <cstring>

#include "app/debuglog.h"
#include "game/game.h"
#include "game/player/playerdata.h"
#include "screens/ingame/standins.h"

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
