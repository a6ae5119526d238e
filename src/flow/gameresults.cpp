// gameresults.cpp -- what a finished VS records into the players' records beyond its statistics:
// the league and play-off results with their title checks, the event floor's VS result
#include "app/debuglog.h"
#include "game/cgame.h"
#include "game/gamerecord.h"
#include "game/playlog.h"
#include "netcmd/netkinds.h"
#include "network/system/net_msg_header.h"
#include "quizdata/quizmgr.h"
#include "screens/events/eventfloor.h"
#include "screens/items/itemget.h"
#include "screens/items/titles.h"
#include "system/netmgr.h"
#include <cstring>

using namespace gamerecord;

namespace {

// The title-grant check of a record: flag 0 the own record, 1 the rival's.
void TitleCheck(CPlayerData* rec, int32_t flag)
{
    if (rec != nullptr) {
        NickNameMgr_CheckTitleGrant(rec, flag);
    }
}

// The title checks after a VS: the own record on a win; the rival's (a human) on a loss, after
// its defeat titles against the own record.
void TitleChecks(int32_t o)
{
    if (o == 1) {
        TitleCheck(Own(), 0);
    } else if (o == 0 && Rival() != nullptr && !ShownCpu(Rival())) {
        NickNameMgr_CheckDefeatTitles(Rival(), Own());
        TitleCheck(Rival(), 1);
    }
}

} // namespace

void Game_RecordLeagueResult(int32_t, int32_t o, int32_t perfect, int32_t mine, int32_t rival, int32_t diff)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    SetOpponentKind(g, g->m_VsNo);
    CPlayerData* other = Rival();
    const int32_t h = other != nullptr ? other->GetShownPlayerType() : 0;
    const int32_t k = VsQuizKind(g);
    if (h != PLAYERTYPE_CPU && o == 2) {
        if (k >= 0 && k < 11) {
            g->m_DrawCountByKind[k] += 1;
        }
    } else {
        TitleChecks(o);
    }
    const int32_t r = Game_CompareRankWithRival();
    CPlayerData& own = g->m_MyPlayerData;
    own.RecordVsResult(g->m_GameType, g->m_VsNo, 0, h, k, o, perfect, mine, rival, diff, r, other);
    if (other != nullptr && h != PLAYERTYPE_CPU) {
        other->RecordVsResult(g->m_GameType, g->m_VsNo, 0, PLAYERTYPE_HUMAN, k, Mirror(o), 0, rival, mine, -diff,
                              Mirror(r), &own);
    }
    if (g->m_GameType == GAMETYPE_LEAGUE) {
        g->m_League.SetOwnResult(mine, rival);
    }
}

void Game_RecordPlayOffResult(int32_t k, int32_t s, int32_t o, int32_t score, int32_t reached)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    SetOpponentKind(g, g->m_VsNo);
    TitleChecks(o);
    g->m_MyPlayerData.RecordPlayOffResult(k, s, o, score, reached);
}

void Game_SetEventVsResult(int32_t v)
{
    CGame* g = G();
    if (g == nullptr) {
        return;
    }
    if (v == 1) {
        TitleCheck(Own(), 0);
    }
    EventData_SetStageOutcome(v);
    UpdateOwnEventFloor(g);
}
