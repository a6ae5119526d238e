// netport.cpp -- the installed neighbour tables
#include "netcmd/netport.h"

namespace {
// Both ports are kept as pointers, not copied, so an installed table must stay alive until it is
// replaced or removed.
const NetCmdManagerPort* g_manager = nullptr;
const NetCmdPushPort* g_push = nullptr;
} // namespace

const NetCmdManagerPort* NetCmd_SetManagerPort(const NetCmdManagerPort* port)
{
    const NetCmdManagerPort* old = g_manager;
    // The old table is handed back so that a caller can put it in place again later.
    g_manager = port;
    return old;
}
const NetCmdManagerPort* NetCmd_GetManagerPort() { return g_manager; }

int32_t NetCmd_Queue(int32_t kind, void* record, int32_t itemType)
{
    if (g_manager != nullptr) {
        return g_manager->request(kind, record, itemType);
    }
    // Without a network manager the request can never be answered: it has failed.
    if (record != nullptr) {
        // The first word of a record is its status. A caller that waits for it to leave 0 would
        // otherwise wait forever.
        static_cast<int32_t*>(record)[0] = -1;
    }
    return -1;
}

int32_t NetCmd_IsOnline() { return g_manager != nullptr ? g_manager->isOnline() : 0; }

void NetCmd_SetMode(int32_t mode)
{
    // setMode may be left null in a table. The request and isOnline entries are called without
    // such a check and must be set.
    if (g_manager != nullptr && g_manager->setMode != nullptr) {
        g_manager->setMode(mode);
    }
}

namespace {
int32_t NoSequence() { return 0; }
void Ignore(int32_t) {}
void NoStatus(int32_t, int32_t, int32_t, int32_t) {}
constexpr NetCmdGameServices kNoGame = {NoSequence, Ignore, Ignore, Ignore, NoStatus};
// The game services are copied entry by entry, so the caller's table need not outlive the call,
// and no entry here is ever null.
NetCmdGameServices g_game = kNoGame;
template <class F>
void Take(F& slot, F given, F neutral)
{
    slot = given != nullptr ? given : neutral;
}
} // namespace

// A null entry (or table) keeps the neutral answer.
void NetCmd_SetGameServices(const NetCmdGameServices* s)
{
    const NetCmdGameServices& g = s != nullptr ? *s : kNoGame;
    Take(g_game.sequence, g.sequence, kNoGame.sequence);
    Take(g_game.setCardSaveStep, g.setCardSaveStep, kNoGame.setCardSaveStep);
    Take(g_game.setServDataError, g.setServDataError, kNoGame.setServDataError);
    Take(g_game.setResultBusy, g.setResultBusy, kNoGame.setResultBusy);
    Take(g_game.proRankingSetStatus, g.proRankingSetStatus, kNoGame.proRankingSetStatus);
}
const NetCmdGameServices& NetCmd_Game() { return g_game; }

void NetCmd_SetPushPort(const NetCmdPushPort* port) { g_push = port; }
const NetCmdPushPort* NetCmd_GetPushPort() { return g_push; }
